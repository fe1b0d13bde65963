#pragma once
// Every component type of the game, registered by name so scenes and templates can build them. The game
// executable, the arena harness and the scripted player all register through this one list.
void RegisterGameComponents();
