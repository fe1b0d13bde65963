#pragma once
// Registers the play scene and run-state components with the engine and installs the run state's
// hooks into the layers beneath. Call once after the engine runtime is installed.
void RegisterRunComponents();
