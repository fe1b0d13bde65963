#pragma once
// Registers the shell's and the resource layer's components with the engine, so scene and template
// files can carry them. Call once after the engine runtime is installed (and again after Engine::Reset
// is harmless: registering a name again replaces its fields).
void RegisterAppComponents();
