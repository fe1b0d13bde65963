#pragma once
// Runs an action once after a delay in game or real seconds, on a host object that survives scene
// changes. There is no cancel: an action whose owner may be gone by then must check for itself.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CallFuncDelay : public engine::Component {
public:
    // Starts one routine on the shared host; returns at once. The action never runs inside this call,
    // even for a delay of 0.
    static void CallFunc(float delay, bool isRealTime, std::function<void()> function);
    void DoCallFunc(float delay, bool isRealTime, std::function<void()> function);

    // The stored host, else one found among the live objects, else a new one.
    static CallFuncDelay* getInstance();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Run(float delay, bool isRealTime, std::function<void()> function);

    static inline engine::Handle<CallFuncDelay> instance;
};
