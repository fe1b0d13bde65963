#pragma once
// The queue through which the advert SDK's events (raised on its own threads) reach game code: any
// thread appends with ExecuteInUpdate; the executor's object drains the queue once per frame on the
// main thread. A frame with nothing queued reads one flag and takes no lock. Actions run outside the
// lock, in queue order; one that throws is logged and the rest of the batch still runs.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MainThreadExecutor : public engine::Component {
public:
    // Creates the hidden persistent object "MainThreadExecutor" unless an instance is alive.
    static void Initialize();
    static bool IsActive();
    // `targetAlive`, when given, is asked on the main thread; a dead target's action is skipped.
    static void ExecuteInUpdate(std::function<void()> action, std::function<bool()> targetAlive = {});
    static void InvokeInUpdate(std::function<void()> raiseEvent) { ExecuteInUpdate(std::move(raiseEvent)); }
    // One frame's drain; answers how many actions ran. Main thread.
    static int RunQueued();
    static bool IsQueueEmpty() { return adEventsQueueEmpty.load(); }

    void Update() override;
    void OnDisable() override;

private:
    struct Queued {
        std::function<void()> action;
        std::function<bool()> targetAlive;
    };
    static inline engine::Handle<MainThreadExecutor> instance;
    static inline std::mutex s_Lock;
    static inline std::vector<Queued> adEventsQueue;
    static inline std::atomic<bool> adEventsQueueEmpty{true};
};
