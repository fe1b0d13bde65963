#pragma once
// Work that leaves the main thread: by default a detached worker thread; in a deterministic run, the
// calling thread. A headless run of the game runs it inline, so the frame in which a reply or a result
// reaches the game depends only on the inputs, never on how fast the network or the disk answered.
// Results still reach the main thread through MainThreadExecutor, so the caller sees them on a later
// frame in either mode and never from inside its own call.
#include <functional>

namespace engine {

class BackgroundWork {
public:
    static void Run(std::function<void()> work);

    // Set once at start-up, before any work runs.
    static void SetInline(bool runsInline);
    static bool RunsInline();
};

}  // namespace engine
