#pragma once
// Lets a routine on the main thread wait for a task run on a worker thread:
//
//     WaitForThreadedTask wait([] { LoadPendingRows(); });
//     co_await wait.Wait();
//
// The routine resumes on the first frame after the task ended, whether it returned or threw (the error
// is logged). The task must not touch engine objects. The priority is accepted and not applied.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"

class WaitForThreadedTask {
public:
    explicit WaitForThreadedTask(std::function<void()> task, int priority = 0);

    bool isRunning() const { return m_Running->load(std::memory_order_acquire); }
    engine::WaitWhile Wait() const;

private:
    std::shared_ptr<std::atomic<bool>> m_Running;
};
