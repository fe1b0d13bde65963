#pragma once
// Registers the boss controllers, their projectiles and the boss overlays with the component registry.
void RegisterBossComponents();
