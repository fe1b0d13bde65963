#pragma once
// Registers the home hub's components (screens, popups, tutorials and the UI kit) with the component
// registry so templates and scenes can carry them, and installs the hand-offs the lower layers call
// (the level-up popup after a player-data reload, the advert ruby reward). Call once after the engine
// runtime is installed; calling it again is harmless.
void RegisterHomeComponents();

// The UI kit's part: widgets, shared popups, reward presenter and animation helpers.
void RegisterHomeKitComponents();
