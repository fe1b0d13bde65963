#pragma once
// The tutorial's components and hooks, installed once at boot.

// Registers the tutorial popups and the typewriter label with their template fields.
void RegisterTutorialComponents();
// Re-shows the running tutorial's step after every scene load (the loading screen's finish and the
// scene-loaded hook both report one).
void InstallTutorialHooks();
