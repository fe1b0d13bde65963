#include "services/ads/MainThreadExecutor.h"

#include "app/SimpleLog.h"
#include "engine/core/GameObject.h"

void MainThreadExecutor::Initialize() {
    if (IsActive()) return;
    engine::GameObject* host = engine::GameObject::Create("MainThreadExecutor");
    engine::DontDestroyOnLoad(host);
    instance = host->AddComponent<MainThreadExecutor>();
}

bool MainThreadExecutor::IsActive() {
    return static_cast<bool>(instance);
}

void MainThreadExecutor::ExecuteInUpdate(std::function<void()> action, std::function<bool()> targetAlive) {
    if (!action) return;
    std::lock_guard lock(s_Lock);
    adEventsQueue.push_back({std::move(action), std::move(targetAlive)});
    adEventsQueueEmpty = false;
}

int MainThreadExecutor::RunQueued() {
    if (adEventsQueueEmpty.load()) return 0;
    std::vector<Queued> batch;
    {
        std::lock_guard lock(s_Lock);
        batch.swap(adEventsQueue);
        adEventsQueueEmpty = true;
    }
    int ran = 0;
    for (Queued& q : batch) {
        if (q.targetAlive && !q.targetAlive()) continue;
        try {
            q.action();
            ++ran;
        } catch (const std::exception& e) {
            SimpleLog::LogError("MainThreadExecutor: queued action failed: ", e.what());
        } catch (...) {
            SimpleLog::LogError("MainThreadExecutor: queued action failed");
        }
    }
    return ran;
}

void MainThreadExecutor::Update() {
    RunQueued();
}

void MainThreadExecutor::OnDisable() {
    if (instance.Get() == this) instance = nullptr;
}
