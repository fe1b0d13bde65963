#pragma once
// Registers the level-content components with the engine. Call once after the engine runtime is
// installed.
void RegisterLevelComponents();
