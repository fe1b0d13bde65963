#pragma once
// Runs the game: sets the folders and the log, opens the devices, starts the first scene and steps the
// frame loop until the window closes, the time limit passes or the exit scene has started.
#include "GameOptions.h"

// Exit codes: 0 normal end (or --exit-on-scene reached), 3 the time limit came first, 2 bad start.
int RunGame(const GameOptions& options);
