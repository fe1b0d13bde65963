#pragma once
// Registers the in-run tutorial's popup and level volumes with the engine. Call once after the engine
// runtime is installed.
void RegisterInRunTutorialComponents();
