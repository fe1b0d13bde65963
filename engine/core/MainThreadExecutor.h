#pragma once
// The one locked queue between worker threads and the main thread. Workers Post actions; the frame loop
// calls RunPending once per frame on the main thread. An action that throws is logged and the rest of
// the batch still runs.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadExecutor {
public:
    static MainThreadExecutor& Instance();

    void Post(std::function<void()> action);
    // Runs every action posted before the call, in posting order. Returns how many ran.
    int RunPending();
    bool HasPending();

private:
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Queue;
    // Whether m_Queue may hold actions: most frames nothing was posted, and those skip the lock.
    std::atomic<bool> m_HasPending{false};
};

}  // namespace engine
