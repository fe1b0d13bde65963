#pragma once
// The way the advert SDK's events (raised on its own threads) reach game code: any thread appends with
// ExecuteInUpdate, and the engine's one main-thread queue runs the actions once per frame, in order; one
// that throws is logged and the rest of the batch still runs. The persistent object marks that the
// advert layer has started.
#include <functional>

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
    // Runs what is queued now instead of waiting for the frame; answers how many actions ran to the end
    // (skipped and failing ones are not counted). Main thread.
    static int RunQueued();
    static bool IsQueueEmpty();

    void OnDisable() override;

private:
    static inline engine::Handle<MainThreadExecutor> instance;
};
