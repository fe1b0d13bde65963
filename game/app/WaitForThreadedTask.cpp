#include "app/WaitForThreadedTask.h"

#include <exception>
#include <thread>

#include "engine/core/Log.h"

WaitForThreadedTask::WaitForThreadedTask(std::function<void()> task, int /*priority*/)
    : m_Running(std::make_shared<std::atomic<bool>>(true)) {
    std::thread([running = m_Running, task = std::move(task)] {
        try {
            if (task) task();
        } catch (const std::exception& e) {
            engine::LogError("Threaded task failed: {}", e.what());
        } catch (...) {
            engine::LogError("Threaded task failed with an unknown error");
        }
        running->store(false, std::memory_order_release);
    }).detach();
}

engine::WaitWhile WaitForThreadedTask::Wait() const {
    return engine::WaitWhile([running = m_Running] { return running->load(std::memory_order_acquire); });
}
