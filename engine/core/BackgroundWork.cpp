/*
 * Runs a function on a new detached thread or on the caller's, as one atomic flag decides.
 */
#include "engine/core/BackgroundWork.h"

#include <atomic>
#include <exception>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<bool> g_RunsInline{false};

// Nothing may escape here: an exception leaving a thread's function would end the program through
// std::terminate.
void RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        LogError("background work failed: {}", e.what());
    } catch (...) {
        LogError("background work failed with an unknown exception");
    }
}

}  // namespace

void BackgroundWork::Run(std::function<void()> work) {
    // An empty function is dropped, since calling it would throw.
    if (!work) return;
    if (RunsInline()) {
        RunGuarded(work);
        return;
    }
    std::thread([work = std::move(work)] { RunGuarded(work); }).detach();
}

void BackgroundWork::SetInline(bool runsInline) {
    g_RunsInline.store(runsInline);
}

bool BackgroundWork::RunsInline() {
    return g_RunsInline.load();
}

}  // namespace engine
