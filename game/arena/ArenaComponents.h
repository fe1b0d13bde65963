#pragma once
// The developer arena's components, registered by name for its scene.
void RegisterArenaComponents();
