/*
 * Runs each delayed action as its own coroutine on one shared host component, kept in a static
 * handle. CallFunc finds or creates the host, DoCallFunc starts the routine, and Run waits and
 * then calls the action. Awake claims the handle and OnDestroy releases it, so a later call can
 * make a new host.
 */
#include "app/CallFuncDelay.h"

#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

CallFuncDelay* CallFuncDelay::getInstance() {
    if (CallFuncDelay* existing = singleton_detail::Adopt<CallFuncDelay>(instance, false)) return existing;
    engine::GameObject* host = engine::GameObject::Create("CallFuncDelay");
    return host->AddComponent<CallFuncDelay>();
}

void CallFuncDelay::Awake() {
    // A second host destroys its own object and returns before touching the handle, which stays
    // with the first.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    GetGameObject()->SetName("CallFuncDelay");
}

void CallFuncDelay::OnDestroy() {
    // Only the stored host clears the handle; a duplicate on its way out must not drop the one in
    // use.
    if (instance.Get() == this) instance.Reset();
}

void CallFuncDelay::CallFunc(float delay, bool isRealTime, std::function<void()> function) {
    getInstance()->DoCallFunc(delay, isRealTime, std::move(function));
}

void CallFuncDelay::DoCallFunc(float delay, bool isRealTime, std::function<void()> function) {
    StartCoroutine(Run(delay, isRealTime, std::move(function)));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference could
// outlast the caller's object during the wait.
engine::Routine CallFuncDelay::Run(float delay, bool isRealTime, std::function<void()> function) {
    if (isRealTime) {
        co_await engine::WaitForSecondsRealtime(delay);
    } else {
        co_await engine::WaitForSeconds(delay);
    }
    if (function) function();
}
