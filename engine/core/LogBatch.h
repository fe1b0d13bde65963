#pragma once
// How log lines reach the file (see Log.h). Each line is written at once, with a write of its own,
// except inside a batch (the engine opens one around every frame): there plain lines wait in a buffer
// and go out together, in order, when the batch ends. A warning or an error writes out everything
// waiting at once, as do a full buffer, exit and a crash (a fatal signal), so a log read after the fact
// is complete.
namespace engine {

// Batches nest; the lines go out when the outermost one ends.
void BeginLogBatch();
void EndLogBatch();
// Writes out what waits in the buffer now.
void FlushLog();

}  // namespace engine
