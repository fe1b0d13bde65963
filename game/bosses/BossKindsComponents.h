#pragma once
// Registers the boss controllers built on the enemy archetypes and the projectiles and markers of the
// bosses with the component registry, with the fields their templates set.
void RegisterBossKindComponents();
