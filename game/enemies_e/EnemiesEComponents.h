#pragma once
// Registers the E-family enemy components with the engine. Call once after the engine runtime is
// installed.
void RegisterEnemiesEComponents();
// The gunners with weapon images and the poggy mini-bosses (called by RegisterEnemiesEComponents).
void RegisterGunnerAndPoggyKinds();
// The turtles, teleporters, snake and worm, penguins and the aiming, fanning and bouncing mini-bosses
// (called by RegisterEnemiesEComponents).
void RegisterChargerAndMiniBossKinds();
