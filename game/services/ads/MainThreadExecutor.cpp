/*
 * Posts game actions to the engine's main-thread queue, each wrapped so that a dead target skips
 * it and a finished run is counted for RunQueued. The queue belongs to the engine, so posting
 * works without the persistent object created here.
 */
#include "services/ads/MainThreadExecutor.h"

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadExecutor.h"

namespace {
// Actions that ran to the end during the current RunQueued; main thread only.
int g_Completed = 0;
}  // namespace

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
    engine::MainThreadExecutor::Instance().Post(
        [action = std::move(action), targetAlive = std::move(targetAlive)] {
            if (targetAlive && !targetAlive()) return;
            action();
            // Reached only when the action returned normally: of three queued, one skipped and one
            // throwing, RunQueued answers 1.
            ++g_Completed;
        });
}

int MainThreadExecutor::RunQueued() {
    g_Completed = 0;
    engine::MainThreadExecutor::Instance().RunPending();
    return g_Completed;
}

bool MainThreadExecutor::IsQueueEmpty() {
    return !engine::MainThreadExecutor::Instance().HasPending();
}

void MainThreadExecutor::OnDisable() {
    // Disabling another instance must not clear the handle of the current one.
    if (instance.Get() == this) instance = nullptr;
}
