#pragma once
// How log lines reach the file (see Log.h). Each line is written at once, with a write of its own,
// except inside a batch (the engine opens one around every frame): there plain lines wait in a buffer
// and go out together, in order. The end of the outermost batch writes them out when the last write
// is older than the batch wait (a frame's lines join those of the frames after it for that long, so a
// fast run does not pay a write per frame), when the buffer is half full, or when nothing has been
// written to the file yet. A warning or an error writes out everything waiting at once, as do a full
// buffer, closing the file, exit and a crash (a fatal signal), so a log read after the fact is complete;
// only a kill that runs no code (SIGKILL) loses the last batch wait's lines.
#include <chrono>

namespace engine {

// Batches nest; the lines go out when the outermost one ends (see above).
void BeginLogBatch();
void EndLogBatch();
// Writes out what waits in the buffer now.
void FlushLog();

// Long enough to save the writes of many frames, short enough that a log followed while the game runs
// lags it by no more than a blink.
inline constexpr std::chrono::milliseconds kDefaultLogBatchWait{100};
// How long the lines of ended batches may wait for later ones; zero writes at every batch end.
void SetLogBatchWait(std::chrono::milliseconds wait);

}  // namespace engine
