#pragma once
// How log lines reach the file (see Log.h). Each line is written at once, with a write of its own,
// except inside a batch (the engine opens one around every frame): there plain lines wait in a buffer
// and go out together, in order. The end of the outermost batch writes them out when the last write
// is at least the batch wait old (with a wait set, a frame's lines join those of the frames after it
// for that long), when the buffer is half full, or when nothing has been written to the file yet. A
// warning or an error writes out everything waiting at once, as do a full buffer, closing the file,
// exit and a crash (a fatal signal), so a log read after the fact is complete; only a kill that runs
// no code (SIGKILL) loses the lines of the last batch wait.
#include <chrono>

namespace engine {

// Batches nest; the lines go out when the outermost one ends (see above).
void BeginLogBatch();
void EndLogBatch();
// Writes out what waits in the buffer now.
void FlushLog();

// How long the lines of ended batches may wait for later ones; zero, the default, writes them at every
// batch end. A game that runs many frames a second sets one, so that it no longer pays a write per frame.
void SetLogBatchWait(std::chrono::milliseconds wait);

}  // namespace engine
