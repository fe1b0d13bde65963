/*
 * Post appends under the mutex and raises an atomic flag; RunPending reads that flag without the
 * lock, takes the whole queue in one swap and runs it unlocked.
 */
#include "engine/core/MainThreadExecutor.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

MainThreadExecutor& MainThreadExecutor::Instance() {
    static MainThreadExecutor executor;
    return executor;
}

void MainThreadExecutor::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(m_Mutex);
    m_Queue.push_back(std::move(action));
    m_HasPending.store(true, std::memory_order_release);
}

bool MainThreadExecutor::HasPending() {
    std::lock_guard lock(m_Mutex);
    return !m_Queue.empty();
}

int MainThreadExecutor::RunPending() {
    if (!m_HasPending.load(std::memory_order_acquire)) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_Mutex);
        batch.swap(m_Queue);
        // Cleared under the same lock as the swap, so no Post can come between them and have its
        // flag wiped.
        m_HasPending.store(false, std::memory_order_relaxed);
    }
    // The mutex is free here, so an action may call Post itself; what it adds waits for the next
    // RunPending.
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            LogError("main-thread action failed: {}", e.what());
        } catch (...) {
            LogError("main-thread action failed with an unknown exception");
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace engine
