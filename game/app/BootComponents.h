#pragma once
// Registers the boot scene's controller and the start-up caches with the engine, so the boot scene can
// carry them.
void RegisterBootComponents();
