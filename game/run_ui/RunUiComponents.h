#pragma once
// Registers the in-run interface, camera and physics-helper components with the engine. Call once after
// the engine runtime is installed.
void RegisterRunUiComponents();
