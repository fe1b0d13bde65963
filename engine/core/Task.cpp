/*
 * Logs task errors that nobody observed, runs completion callbacks under a guard, and wraps the
 * delay awaiter in a task.
 */
#include "engine/core/Task.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {

TaskStateBase::~TaskStateBase() {
    if (!error || observed) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogError("task failed and no one awaited it: {}", e.what());
    } catch (...) {
        LogError("task failed with an unknown exception and no one awaited it");
    }
}

void TaskStateBase::RunCallbacks() {
    std::vector<std::function<void()>> pending;
    // The swap empties the shared list before anything runs, so a callback that registers another
    // cannot disturb this loop.
    pending.swap(callbacks);
    for (auto& callback : pending) Engine::Guard(nullptr, "task completion callback", callback);
}

}  // namespace detail

Task<void> Delay(double seconds, bool realTime) {
    co_await detail::DelayAwaiter{seconds, realTime};
}

}  // namespace engine
