/*
 * Runs a task on a background worker and lets a routine wait on a shared flag that turns false
 * once the task has ended.
 */
#include "app/WaitForThreadedTask.h"

#include <exception>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

WaitForThreadedTask::WaitForThreadedTask(std::function<void()> task, int /*priority*/)
    : m_Running(std::make_shared<std::atomic<bool>>(true)) {
    // The lambda shares ownership of the flag, so clearing it stays valid after this object is
    // destroyed.
    engine::BackgroundWork::Run([running = m_Running, task = std::move(task)] {
        try {
            if (task) task();
        } catch (const std::exception& e) {
            engine::LogError("Threaded task failed: {}", e.what());
        } catch (...) {
            engine::LogError("Threaded task failed with an unknown error");
        }
        running->store(false, std::memory_order_release);
    });
}

engine::WaitWhile WaitForThreadedTask::Wait() const {
    return engine::WaitWhile([running = m_Running] { return running->load(std::memory_order_acquire); });
}
