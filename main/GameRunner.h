#pragma once
// Runs the game: sets the folders and the log, opens the devices, starts the first scene and steps the
// frame loop until the window closes, a stop signal arrives, the time limit passes or the exit scene has
// started.
#include <functional>
#include <optional>

#include "GameOptions.h"

// Called after every frame; answering a code ends the run with it. The scripted player reads the scene
// and feeds the input layer from here.
using AfterFrameHook = std::function<std::optional<int>()>;

// Exit codes: see GameExitCode. SIGINT and SIGTERM end the run at the end of a frame with the game data
// saved, exit 0.
int RunGame(const GameOptions& options, AfterFrameHook afterFrame = {});

// Starts every source of chance the game draws from at `seed` (the game's --seed, the scripted player's).
void SeedRandomSources(uint32_t seed);

// Asks the running frame loop to stop at the end of the frame (what the signal handlers do).
void RequestGameStop();
