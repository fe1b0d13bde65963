#pragma once
// Registers the gun, bullet, damage and damage-number components with the engine. Call once after the
// engine runtime is installed.
void RegisterWeaponsComponents();
