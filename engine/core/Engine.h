#pragma once
// The world: owns every GameObject, runs the frame loop, the scheduler (delayed calls, routines, timers)
// and deferred destruction. One instance, reached with Engine::Instance(); tests call Reset() between
// cases and step frames with Frame(dt) on the default manual clock.
//
// One frame, in this order:
//   1 Phase::Input handlers;
//   2 zero or more physics steps of Time::fixedDeltaTime game time from an accumulator (what one frame
//     adds is clamped, steps per frame are capped, none while timeScale is 0), each: Start hooks of new
//     components, FixedUpdate hooks, Phase::PhysicsWorldStep, Phase::PhysicsContacts, routines waiting
//     for the physics step;
//   3 Start hooks of new components, then Update hooks;
//   4 routines waiting for a frame, N frames, game or real seconds, a predicate, a child routine or a
//     task; delayed calls that are due; timers; MainThreadExecutor::RunPending; then
//     Phase::AfterDelayedCalls handlers (tweens, animation);
//   5 LateUpdate hooks;
//   6 Phase::Render handlers;
//   7 routines waiting for the end of the frame, then Phase::EndOfFrame handlers;
//   8 scene loads advance, deferred destroys are flushed (OnDisable, OnDestroy, memory freed).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

enum class Phase { Input, PhysicsWorldStep, PhysicsContacts, AfterDelayedCalls, Render, EndOfFrame };

// dt is the game (scaled) time the phase covers: the frame's deltaTime, or fixedDeltaTime for the two
// physics phases. unscaledDt is the frame's real time.
using PhaseHandler = std::function<void(float dt, float unscaledDt)>;

class Engine {
public:
    static Engine& Instance();

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Destroys every object (with OnDisable/OnDestroy), drops routines, delayed calls, timers, phase
    // handlers and scene state, resets Time and installs a fresh manual clock. Object handles taken before
    // stay empty.
    void Reset();

    // --- loop and clock ---
    void Frame();
    // Headless step: moves the manual clock by `realSeconds`, then runs one frame.
    void Frame(float realSeconds);
    // Draws the current state once more without stepping anything: the Render phase with no time
    // passing (a headless run that skips drawing its frames draws the one it writes to a screenshot).
    void RenderOnly();
    void SetClock(std::unique_ptr<Clock> clock);
    ManualClock* GetManualClock() { return m_ManualClock; }
    // Moves the manual clock without running a frame (real-time waits see it on the next frame).
    void AdvanceRealTime(double seconds);
    void SetMaxFrameDelta(float seconds) { m_MaxFrameDelta = seconds; }
    void SetMaxPhysicsStepsPerFrame(int steps) { m_MaxStepsPerFrame = steps < 1 ? 1 : steps; }
    int PhysicsStepsLastFrame() const { return m_StepsLastFrame; }
    // Application events: each calls its hook (OnApplicationPause, OnApplicationFocus,
    // OnApplicationQuit) on every enabled component of an active object, in hierarchy order.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);
    void ApplicationQuit();

    int AddPhaseHandler(Phase phase, PhaseHandler handler, int order = 0);
    void RemovePhaseHandler(int id);

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }
    std::vector<GameObject*> RootObjects(bool includePersistent = true) const;
    void Destroy(GameObject* object, float delay);
    void Destroy(Component* component, float delay);
    // Destroys at once (hooks run now). For scene unloads and Reset; game code uses Destroy.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    void FlushDestroys();
    // The live components that are T, in scene order (objects in the order of Objects(), each object's
    // components in the order they were added), skipping destroyed ones and, unless asked, those of
    // inactive objects. A lookup in the per-class lists, not a walk over every object. With `firstOnly`
    // just the first of them.
    template <typename T>
    std::vector<T*> ComponentsOfType(bool includeInactive, bool firstOnly = false);
    int ActiveSceneId() const { return m_ActiveSceneId; }
    int NewSceneId() { return ++m_LastSceneId; }
    void SetActiveSceneId(int id) { m_ActiveSceneId = id; }

    // --- scheduling ---
    // Runs `action` from step 4 of a later frame once `seconds` of game (or real) time have passed.
    void Schedule(double seconds, bool realTime, std::function<void()> action);
    size_t PendingTimers() const { return m_Timers.size(); }
    size_t LiveRoutines() const;
    // Makes room for `count` routines alive at once beyond those running now, so that a burst of them
    // (a sound for every hit of a volley) starts without a heap allocation. Their frames are the
    // caller's to warm: see Routine::promise_type.
    void ReserveRoutines(size_t count);
    // Components called for Update / FixedUpdate / LateUpdate (only classes that override the hook).
    size_t UpdateHookCount() const { return CountHooks(kUpdateList); }
    size_t FixedUpdateHookCount() const { return CountHooks(kFixedList); }
    size_t LateUpdateHookCount() const { return CountHooks(kLateList); }

    // --- internals used by GameObject, Component, Transform and Routine ---
    void OnParentChanged(GameObject* object, Transform* oldParent);
    void OnChildrenChanged(Transform* parent);
    void SetObjectActive(GameObject* object, bool active);
    void SetComponentEnabled(Component* component, bool enabled);
    Component* AttachComponent(GameObject* object, std::unique_ptr<Component> component);
    void AddInvoke(Component* c, std::string_view name, float delay, float rate);
    void CancelInvoke(Component* c, std::string_view name, bool all);
    bool IsInvoking(const Component* c, std::string_view name, bool all) const;
    Coroutine StartRoutine(Component* owner, Routine::HandleType handle, std::string name);
    std::shared_ptr<bool> StartChildRoutine(uint64_t parentId, Routine::HandleType child);
    void StopRoutine(uint64_t id);
    void StopRoutines(Component* owner, const std::string* name);
    void BeginWait(Routine::promise_type& promise, RoutineWait wait);
    static void LogComponentError(const Component* c, std::string_view what, std::string_view error);

    template <typename F>
    static void Guard(Component* c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogComponentError(c, what, e.what());
        } catch (...) {
            LogComponentError(c, what, "unknown exception");
        }
    }

private:
    template <typename Hook>
    void BroadcastApplicationHook(const char* name, Hook hook);
    std::vector<Transform*> m_ActivationStack;  // PropagateActive's children, see there
    enum HookList { kUpdateList = 0, kFixedList = 1, kLateList = 2 };
    enum class ResumePhase { Fixed, Frame, End };

    struct PhaseEntry {
        int id;
        int order;
        std::unique_ptr<PhaseHandler> handler;  // null once removed
    };
    // A component in a hook list with the function its class runs for the hook (null: a hole).
    struct HookEntry {
        Component* component;
        void (*call)(Component*);
    };
    static constexpr size_t kPhaseCount = static_cast<size_t>(Phase::EndOfFrame) + 1;
    static constexpr double kNever = 1e300;
    struct PendingInvoke {
        Handle<Component> target;
        const MethodEntry* entry;
        double due;
        float rate;
        int64_t frame;
        uint64_t seq;
        bool cancelled;
    };
    struct Timer {
        double due;
        bool realTime;
        int64_t frame;
        uint64_t seq;
        std::function<void()> action;
    };
    struct RoutineState {
        uint64_t id;
        Routine::HandleType handle;
        Component* owner;
        std::string name;
        uint64_t parentId;
        bool stopped = false;
        bool running = false;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
    };
    struct TimedDestroy {
        Handle<Object> target;
        bool isObject;
        double due;
    };

    // Per queried type: the class numbers whose components are of that type, and those not yet decided
    // (a class is decided on the first query that finds one of its components alive).
    struct ClassMatches {
        std::vector<int> matching;
        std::vector<int> undecided;
        size_t seen = 0;
    };
    template <typename T>
    static ClassMatches& MatchesOf() {
        static ClassMatches matches;
        return matches;
    }
    template <typename T>
    const std::vector<int>& ClassesOfType();
    // The live components of these classes in scene order (see ComponentsOfType), into m_Gathered.
    void GatherComponents(const std::vector<int>& classes, bool includeInactive, bool firstOnly);
    void IndexComponent(Component* c);
    void UnindexComponent(Component* c);

    void RunPhase(Phase phase, float dt, float unscaledDt);
    size_t CountHooks(HookList list) const {
        return m_HookLists[list].size() - static_cast<size_t>(m_HookHoles[list]);
    }
    void PhysicsStep(float unscaledDt);
    void RunStarts();
    void RunHookList(HookList list);
    void CompactHookList(HookList list);
    void AddToHookLists(Component* c);
    void RemoveFromHookLists(Component* c);
    void PropagateActive(GameObject* object, bool state);
    void ActivateComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void MarkDestroyed(GameObject* object);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void FreeObject(GameObject* object);
    void RunTimedDestroys();
    void RunInvokes();
    void RunTimers();
    // Registers a routine (not yet run) with its owner; parentId 0 for a top-level one.
    RoutineState* AddRoutine(Component* owner, Routine::HandleType handle, std::string name,
                             uint64_t parentId);
    void ResumeRoutines(ResumePhase phase);
    bool RoutineReady(RoutineState& st, ResumePhase phase);
    void ResumeRoutine(RoutineState* st);
    void FinishRoutine(RoutineState* st);
    void ResumeWaitingParent(RoutineState* child);
    void CompactRoutines();

    std::unique_ptr<Clock> m_Clock;
    ManualClock* m_ManualClock = nullptr;
    double m_StartNow = 0;
    double m_LastNow = 0;
    double m_Accumulator = 0;
    float m_MaxFrameDelta = 0.1f;
    int m_MaxStepsPerFrame = 5;
    int m_StepsLastFrame = 0;

    // Each phase's handlers in the order they run, so that a pass reads only its own. A removed handler
    // stays as an empty entry until a pass of its phase ends.
    std::vector<PhaseEntry> m_PhaseHandlers[kPhaseCount];
    bool m_PhaseRemovals[kPhaseCount] = {};
    // Removed handlers, freed once no pass runs: a handler may remove itself, or one of a pass that
    // runs it further up the stack.
    std::vector<std::unique_ptr<PhaseHandler>> m_RetiredPhaseHandlers;
    int m_PhaseDepth = 0;
    int m_NextPhaseId = 1;

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<std::vector<Component*>> m_ByClass;  // live components by class number, in no order
    std::vector<Component*> m_Gathered;
    uint64_t m_NextAddOrder = 1;
    std::vector<HookEntry> m_HookLists[3];
    int m_HookHoles[3] = {0, 0, 0};
    std::vector<Handle<Component>> m_StartQueue;
    std::vector<Handle<Component>> m_SpareStartQueue;  // see RunStarts
    std::vector<GameObject*> m_PendingObjectDestroys;
    std::vector<Component*> m_PendingComponentDestroys;
    // Spare buffers of FlushDestroys and DestroyObjectNow, see TakeBatch in Engine.cpp.
    std::vector<GameObject*> m_SpareObjectDestroys;
    std::vector<Component*> m_SpareComponentDestroys;
    std::vector<GameObject*> m_SpareSubtree;
    std::vector<TimedDestroy> m_TimedDestroys;
    int m_ActiveSceneId = 1;
    int m_LastSceneId = 1;

    std::vector<PendingInvoke> m_Invokes;
    // No pending call is due before this game time (a bound: cancelled calls may still count).
    double m_NextInvokeDue = kNever;
    std::vector<Timer> m_Timers;
    // No timer is due before these game [0] and real [1] times (bounds, as m_NextInvokeDue).
    double m_NextTimerDue[2] = {kNever, kNever};
    std::vector<size_t> m_DueInvokes;  // scratch of RunInvokes
    std::vector<Timer> m_DueTimers;    // scratch of RunTimers
    uint64_t m_NextSeq = 1;

    std::vector<std::unique_ptr<RoutineState>> m_Routines;
    std::unordered_map<uint64_t, RoutineState*> m_RoutineById;
    // Finished routines' states and map nodes, taken again by the next start so that starting a routine
    // costs no heap allocation once the game has warmed up.
    std::vector<std::unique_ptr<RoutineState>> m_SpareRoutines;
    std::vector<std::unordered_map<uint64_t, RoutineState*>::node_type> m_SpareRoutineNodes;
    RoutineState* m_CurrentRoutine = nullptr;
    uint64_t m_NextRoutineId = 1;
    uint64_t m_FixedPass = 0;
    uint64_t m_EndPass = 0;
    // Whether a routine may wait for the next physics step / end of frame: false only when none does,
    // and then that pass need not walk the routines.
    bool m_FixedWaiters = false;
    bool m_EndWaiters = false;
    bool m_RoutinesFinished = false;  // some in m_Routines are stopped: CompactRoutines has work
};

template <typename T>
const std::vector<int>& Engine::ClassesOfType() {
    ClassMatches& m = MatchesOf<T>();
    for (; m.seen < m_ByClass.size(); ++m.seen) m.undecided.push_back(static_cast<int>(m.seen));
    std::erase_if(m.undecided, [&](int id) {
        const std::vector<Component*>& members = m_ByClass[id];
        if (members.empty()) return false;
        if (detail::IsKindOf<T>(members.front())) m.matching.push_back(id);
        return true;
    });
    return m.matching;
}

template <typename T>
std::vector<T*> Engine::ComponentsOfType(bool includeInactive, bool firstOnly) {
    GatherComponents(ClassesOfType<T>(), includeInactive, firstOnly);
    std::vector<T*> out;
    out.reserve(m_Gathered.size());
    for (Component* c : m_Gathered) out.push_back(ComponentCast<T>(c));
    return out;
}

template <typename T>
T* FindObjectOfType(bool includeInactive) {
    std::vector<T*> first = Engine::Instance().ComponentsOfType<T>(includeInactive, true);
    return first.empty() ? nullptr : first.front();
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    return Engine::Instance().ComponentsOfType<T>(includeInactive);
}

}  // namespace engine
