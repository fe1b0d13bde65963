#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/LogBatch.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;  // float frame times summed in double

// The frame hooks in the order of Engine's hook lists: bit i of a component's hook mask is list i.
struct FrameHook {
    void (Component::*hook)();
    const char* name;
};
constexpr FrameHook kHooks[] = {{&Component::Update, "Update"},
                                {&Component::FixedUpdate, "FixedUpdate"},
                                {&Component::LateUpdate, "LateUpdate"}};

// The hierarchy hooks share the mask, above the hook lists' bits: pooled objects change parent on
// every take and park, and nearly no class listens, so the calls are skipped for those that do not.
constexpr uint8_t kParentChangedHook = 1 << 3;
constexpr uint8_t kChildrenChangedHook = 1 << 4;
// So do the activation hooks: pools wake, enable and disable every member on every fill, take and park.
constexpr uint8_t kAwakeHook = 1 << 5;
constexpr uint8_t kEnableHook = 1 << 6;
constexpr uint8_t kDisableHook = 1 << 7;
constexpr uint8_t kAllHooks = 0xff;

// How far ahead of the running hook a hook list walk fetches the component.
constexpr size_t kHookFetchAhead = 4;

// A component with no overrides: the reference for "does this class override a hook".
struct HookProbe : Component {};

uint8_t DetectFrameHooks(Component* c) {
#if defined(__GNUC__) && !defined(__clang__)
    // g++ resolves a bound pointer to a virtual member to the final overrider's address, which tells
    // whether the class replaced the empty default without calling it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Fn = void (*)(Component*);
    static HookProbe probe;
    auto differs = [c](void (Component::*hook)()) {
        return reinterpret_cast<Fn>(c->*hook) != reinterpret_cast<Fn>(probe.*hook);
    };
    uint8_t mask = 0;
    for (int list = 0; list < 3; ++list) {
        if (differs(kHooks[list].hook)) mask |= uint8_t(1 << list);
    }
    if (differs(&Component::OnTransformParentChanged)) mask |= kParentChangedHook;
    if (differs(&Component::OnTransformChildrenChanged)) mask |= kChildrenChangedHook;
    if (differs(&Component::Awake)) mask |= kAwakeHook;
    if (differs(&Component::OnEnable)) mask |= kEnableHook;
    if (differs(&Component::OnDisable)) mask |= kDisableHook;
    return mask;
#pragma GCC diagnostic pop
#else
    (void)c;
    return kAllHooks;
#endif
}

// The function that runs hook list `list` for c's class, called with c: the class's own override,
// so that a hook list walk calls it straight instead of looking it up in the class table each time.
void (*HookFunction(Component* c, int list))(Component*) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    return reinterpret_cast<void (*)(Component*)>(c->*kHooks[list].hook);
#pragma GCC diagnostic pop
#else
    (void)c;
    static constexpr void (*kCalls[])(Component*) = {[](Component* x) { x->Update(); },
                                                     [](Component* x) { x->FixedUpdate(); },
                                                     [](Component* x) { x->LateUpdate(); }};
    return kCalls[list];
#endif
}

// Moves `pending` into a local batch and hands `pending` the kept spare buffer; GiveBack returns the
// batch's buffer as the spare. A frame's destroys then reuse the last frame's buffers instead of growing
// new ones, and a destroy hook that flushes again works on buffers of its own.
template <typename T>
std::vector<T> TakeBatch(std::vector<T>& pending, std::vector<T>& spare) {
    std::vector<T> batch;
    batch.swap(pending);
    pending.swap(spare);
    return batch;
}
template <typename T>
void GiveBack(std::vector<T>& batch, std::vector<T>& spare) {
    batch.clear();
    if (batch.capacity() > spare.capacity()) batch.swap(spare);
}

// A frame's plain log lines reach the file together, with those of the frames near it (see LogBatch.h).
struct FrameLogBatch {
    FrameLogBatch() { BeginLogBatch(); }
    ~FrameLogBatch() { EndLogBatch(); }
    FrameLogBatch(const FrameLogBatch&) = delete;
    FrameLogBatch& operator=(const FrameLogBatch&) = delete;
};

}  // namespace

Engine& Engine::Instance() {
    // Never destroyed: game components must not run (or be freed) during static teardown, after the
    // singletons they use are gone.
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine() {
    SetClock(std::make_unique<ManualClock>());
}

Engine::~Engine() {
    // Static teardown: free without running hooks, the rest of the program may already be gone.
    for (auto& st : m_Routines) {
        if (st->handle) st->handle.destroy();
    }
    m_Routines.clear();
}

void Engine::Reset() {
    SceneManager::Instance().ResetState();
    for (auto& object : m_Objects) {
        if (!object->m_Transform.GetParent()) MarkDestroyed(object.get());
    }
    FlushDestroys();
    for (auto& st : m_Routines) {
        if (st->handle && !st->running) st->handle.destroy();
        st->handle = nullptr;
        *st->done = true;
    }
    m_Routines.clear();
    m_RoutineById.clear();
    m_FixedWaiters = m_EndWaiters = m_RoutinesFinished = false;
    m_Invokes.clear();
    m_NextInvokeDue = kNever;
    m_Timers.clear();
    m_NextTimerDue[0] = m_NextTimerDue[1] = kNever;
    m_TimedDestroys.clear();
    for (auto& handlers : m_PhaseHandlers) handlers.clear();
    for (bool& removed : m_PhaseRemovals) removed = false;
    m_StartQueue.clear();
    for (auto& list : m_HookLists) list.clear();
    for (int& holes : m_HookHoles) holes = 0;
    m_Accumulator = 0;
    m_StepsLastFrame = 0;
    m_MaxFrameDelta = 0.1f;
    m_MaxStepsPerFrame = 5;
    m_ActiveSceneId = m_LastSceneId = m_LastSceneId + 1;
    Time::ResetAll();
    SetClock(std::make_unique<ManualClock>());
}

// ---------------------------------------------------------------- clock and loop

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    m_Clock = std::move(clock);
    m_ManualClock = dynamic_cast<ManualClock*>(m_Clock.get());
    m_StartNow = m_LastNow = m_Clock->Now() - Time::RealTimeExact();
}

void Engine::AdvanceRealTime(double seconds) {
    if (m_ManualClock) m_ManualClock->Advance(seconds);
}

void Engine::Frame(float realSeconds) {
    if (m_ManualClock) {
        m_ManualClock->Advance(realSeconds);
    } else {
        LogWarning("Frame(dt) with a real clock: the frame time comes from the clock");
    }
    Frame();
}

void Engine::Frame() {
    const FrameLogBatch logBatch;
    double now = m_Clock->Now();
    double unscaled = std::max(0.0, now - m_LastNow);
    m_LastNow = now;
    Time::s_FrameCount++;
    Time::s_UnscaledDeltaTime = static_cast<float>(unscaled);
    Time::s_UnscaledTime += unscaled;
    Time::s_Realtime = now - m_StartNow;
    double clamped = std::min(unscaled, static_cast<double>(m_MaxFrameDelta));
    double scaled = clamped * Time::s_TimeScale;
    Time::s_DeltaTime = static_cast<float>(scaled);
    Time::s_Time += scaled;
    float dt = Time::s_DeltaTime, udt = Time::s_UnscaledDeltaTime;

    RunPhase(Phase::Input, dt, udt);

    m_StepsLastFrame = 0;
    if (Time::s_TimeScale > 0) {
        m_Accumulator += scaled;
        const double step = Time::kFixedDeltaTime;
        while (m_Accumulator + kTimeEpsilon >= step && m_StepsLastFrame < m_MaxStepsPerFrame) {
            m_Accumulator -= step;
            ++m_StepsLastFrame;
            PhysicsStep(udt);
        }
        // Past the cap the game slows down instead of spiralling into ever longer frames.
        if (m_Accumulator >= step) m_Accumulator = 0;
    }

    RunStarts();
    RunHookList(kUpdateList);

    ResumeRoutines(ResumePhase::Frame);
    RunInvokes();
    RunTimers();
    MainThreadExecutor::Instance().RunPending();
    RunPhase(Phase::AfterDelayedCalls, dt, udt);

    RunHookList(kLateList);
    RunPhase(Phase::Render, dt, udt);

    ++m_EndPass;
    ResumeRoutines(ResumePhase::End);
    RunPhase(Phase::EndOfFrame, dt, udt);

    SceneManager::Instance().Step();
    RunTimedDestroys();
    FlushDestroys();
    CompactRoutines();
}

void Engine::RenderOnly() {
    RunPhase(Phase::Render, 0, 0);
}

void Engine::PhysicsStep(float unscaledDt) {
    Time::s_InFixedStep = true;
    Time::s_FixedTime += Time::kFixedDeltaTime;
    RunStarts();
    RunHookList(kFixedList);
    RunPhase(Phase::PhysicsWorldStep, Time::kFixedDeltaTime, unscaledDt);
    RunPhase(Phase::PhysicsContacts, Time::kFixedDeltaTime, unscaledDt);
    ++m_FixedPass;
    ResumeRoutines(ResumePhase::Fixed);
    Time::s_InFixedStep = false;
}

int Engine::AddPhaseHandler(Phase phase, PhaseHandler handler, int order) {
    int id = m_NextPhaseId++;
    PhaseEntry entry{id, order, std::make_unique<PhaseHandler>(std::move(handler))};
    std::vector<PhaseEntry>& handlers = m_PhaseHandlers[static_cast<size_t>(phase)];
    auto pos = std::upper_bound(handlers.begin(), handlers.end(), entry,
                                [](const PhaseEntry& a, const PhaseEntry& b) { return a.order < b.order; });
    handlers.insert(pos, std::move(entry));
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        for (auto& entry : m_PhaseHandlers[phase]) {
            if (entry.id != id || !entry.handler) continue;
            // Inside a pass it may be running: then it is freed once no pass runs. Its entry is swept
            // after its phase's next pass.
            if (m_PhaseDepth > 0) {
                m_RetiredPhaseHandlers.push_back(std::move(entry.handler));
            } else {
                entry.handler.reset();
            }
            m_PhaseRemovals[phase] = true;
        }
    }
}

void Engine::RunPhase(Phase phase, float dt, float unscaledDt) {
    std::vector<PhaseEntry>& handlers = m_PhaseHandlers[static_cast<size_t>(phase)];
    ++m_PhaseDepth;
    for (size_t i = 0; i < handlers.size(); ++i) {
        // The handler lives on the heap and a removed one is kept (see RemovePhaseHandler): a handler
        // may add or remove handlers, itself included, while it runs.
        PhaseHandler* handler = handlers[i].handler.get();
        if (!handler) continue;
        const int running = handlers[i].id;
        Guard(nullptr, "phase handler", [&] { (*handler)(dt, unscaledDt); });
        // One added ahead of the running handler moved it on: it waits for the next pass, and the
        // running one does not run twice. (A removed entry stays until the sweep, so it is found.)
        while (handlers[i].id != running) ++i;
    }
    if (--m_PhaseDepth != 0) return;  // an outer pass may still be walking these entries
    if (!m_RetiredPhaseHandlers.empty()) {
        // Moved out first: freeing a handler may remove another.
        auto retired = std::move(m_RetiredPhaseHandlers);
    }
    bool& removed = m_PhaseRemovals[static_cast<size_t>(phase)];
    if (!removed) return;
    removed = false;
    std::erase_if(handlers, [](const PhaseEntry& e) { return !e.handler; });
}

// Handles first, so a hook that destroys or deactivates objects cannot pull the list from under us.
template <typename Hook>
void Engine::BroadcastApplicationHook(const char* name, Hook hook) {
    std::vector<Handle<Component>> targets;
    for (auto& object : m_Objects) {
        if (!object->activeInHierarchy() || object->IsDestroyed()) continue;
        for (auto& c : object->m_Components) {
            if (c->m_EnableCalled) targets.emplace_back(c.get());
        }
    }
    for (auto& h : targets) {
        if (Component* c = h.Get()) Guard(c, name, [&] { hook(*c); });
    }
}

void Engine::SetApplicationPaused(bool paused) {
    BroadcastApplicationHook("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    BroadcastApplicationHook("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::ApplicationQuit() {
    BroadcastApplicationHook("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// ---------------------------------------------------------------- frame hooks

void Engine::RunStarts() {
    while (!m_StartQueue.empty()) {
        // With a kept spare buffer (see TakeBatch), so that a pooled object taken again before its first
        // Start queues it without a heap allocation.
        std::vector<Handle<Component>> batch = TakeBatch(m_StartQueue, m_SpareStartQueue);
        for (auto& h : batch) {
            Component* c = h.Get();
            if (!c) continue;
            c->m_StartQueued = false;
            if (!c->m_EnableCalled || c->m_Started) continue;
            c->m_Started = true;
            Guard(c, "Start", [c] { c->Start(); });
        }
        GiveBack(batch, m_SpareStartQueue);
    }
}

void Engine::RunHookList(HookList list) {
    auto& entries = m_HookLists[list];
    const char* const what = kHooks[list].name;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Read afresh each turn: a hook may add components to the list, which may move it.
        const HookEntry* at = entries.data() + i;
        // The components lie all over the heap and most hooks are short: the one a few turns on is
        // fetched while this one runs, instead of the walk waiting for each in turn.
        if (i + kHookFetchAhead < count) __builtin_prefetch(at[kHookFetchAhead].component);
        Component* c = at->component;
        if (!c || !c->m_Started || c->m_DestroyRequested) continue;
        Guard(c, what, [c, call = at->call] { call(c); });
    }
    if (m_HookHoles[list] > 0) CompactHookList(list);
}

void Engine::CompactHookList(HookList list) {
    auto& entries = m_HookLists[list];
    size_t out = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].component) continue;
        entries[i].component->m_ListIndex[list] = static_cast<int>(out);
        entries[out++] = entries[i];
    }
    entries.resize(out);
    m_HookHoles[list] = 0;
}

void Engine::AddToHookLists(Component* c) {
    for (int list = 0; list < 3; ++list) {
        if (!(c->m_FrameHooks & (1 << list)) || c->m_ListIndex[list] >= 0) continue;
        c->m_ListIndex[list] = static_cast<int>(m_HookLists[list].size());
        m_HookLists[list].push_back({c, HookFunction(c, list)});
    }
}

void Engine::RemoveFromHookLists(Component* c) {
    for (int list = 0; list < 3; ++list) {
        int index = c->m_ListIndex[list];
        if (index < 0) continue;
        m_HookLists[list][index] = {nullptr, nullptr};
        c->m_ListIndex[list] = -1;
        ++m_HookHoles[list];
    }
}

void Engine::LogComponentError(const Component* c, std::string_view what, std::string_view error) {
    if (!c) {
        LogError("{} failed: {}", what, error);
        return;
    }
    LogError("{} of {} on '{}' failed: {}", what, c->GetTypeName(), c->GetName(), error);
}

// ---------------------------------------------------------------- objects and activation

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    ObjectTable::Instance().Add(raw);
    raw->m_EngineIndex = static_cast<int>(m_Objects.size());
    raw->m_SceneId = m_ActiveSceneId;
    m_Objects.push_back(std::move(object));
    raw->m_ActiveInHierarchy = true;
    if (parent) raw->m_Transform.SetParent(parent, false);
    return raw;
}

std::vector<GameObject*> Engine::RootObjects(bool includePersistent) const {
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects) {
        if (object->IsDestroyed() || object->m_Transform.GetParent()) continue;
        if (!includePersistent && object->m_SceneId == 0) continue;
        roots.push_back(object.get());
    }
    return roots;
}

Component* Engine::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_GameObject = object;
    c->m_Transform = object->GetTransform();
    c->m_FrameHooks = DetectFrameHooks(c);
    ObjectTable::Instance().Add(c);
    object->m_Components.push_back(std::move(component));
    object->NoteComponentsChanged();
    IndexComponent(c);
    if (object->m_ActiveInHierarchy && !object->IsDestroyed()) ActivateComponent(c);
    return c;
}

void Engine::IndexComponent(Component* c) {
    const auto id = static_cast<size_t>(c->ClassId());
    if (id >= m_ByClass.size()) m_ByClass.resize(id + 1);
    c->m_ClassSlot = static_cast<int>(m_ByClass[id].size());
    c->m_AddOrder = m_NextAddOrder++;
    m_ByClass[id].push_back(c);
}

void Engine::UnindexComponent(Component* c) {
    if (c->m_ClassSlot < 0) return;
    std::vector<Component*>& members = m_ByClass[static_cast<size_t>(c->ClassId())];
    Component* last = members.back();
    members[c->m_ClassSlot] = last;
    last->m_ClassSlot = c->m_ClassSlot;
    members.pop_back();
    c->m_ClassSlot = -1;
}

void Engine::GatherComponents(const std::vector<int>& classes, bool includeInactive, bool firstOnly) {
    m_Gathered.clear();
    auto before = [](const Component* a, const Component* b) {
        const int ia = a->m_GameObject->m_EngineIndex, ib = b->m_GameObject->m_EngineIndex;
        return ia != ib ? ia < ib : a->m_AddOrder < b->m_AddOrder;
    };
    for (int id : classes) {
        for (Component* c : m_ByClass[id]) {
            const GameObject* object = c->m_GameObject;
            if (c->IsDestroyed() || object->IsDestroyed()) continue;
            if (!includeInactive && !object->m_ActiveInHierarchy) continue;
            if (!firstOnly) {
                m_Gathered.push_back(c);
            } else if (m_Gathered.empty()) {
                m_Gathered.push_back(c);
            } else if (before(c, m_Gathered.front())) {
                m_Gathered.front() = c;
            }
        }
    }
    if (m_Gathered.size() > 1) std::sort(m_Gathered.begin(), m_Gathered.end(), before);
}

void Engine::OnParentChanged(GameObject* object, Transform* oldParent) {
    Transform* parent = object->m_Transform.GetParent();
    if (!parent) object->m_SceneId = m_ActiveSceneId;
    bool parentActive = !parent || parent->GetGameObject()->m_ActiveInHierarchy;
    PropagateActive(object, parentActive && object->m_ActiveSelf);
    auto& components = object->m_Components;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!(c->m_FrameHooks & kParentChangedHook) || c->IsDestroyed()) continue;
        Guard(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    }
    OnChildrenChanged(oldParent);
    OnChildrenChanged(parent);
}

void Engine::OnChildrenChanged(Transform* parent) {
    if (!parent) return;
    auto& components = parent->GetGameObject()->m_Components;
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!(c->m_FrameHooks & kChildrenChangedHook) || c->IsDestroyed()) continue;
        Guard(c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
    }
}

void Engine::SetObjectActive(GameObject* object, bool active) {
    if (object->m_ActiveSelf == active) return;
    object->m_ActiveSelf = active;
    Transform* parent = object->m_Transform.GetParent();
    bool parentActive = !parent || parent->GetGameObject()->m_ActiveInHierarchy;
    PropagateActive(object, parentActive && active);
}

void Engine::PropagateActive(GameObject* object, bool state) {
    if (object->m_ActiveInHierarchy == state) return;
    object->m_ActiveInHierarchy = state;
    auto& components = object->m_Components;
    for (size_t i = 0; i < components.size() && object->m_ActiveInHierarchy == state; ++i) {
        Component* c = components[i].get();
        if (state) {
            ActivateComponent(c);
        } else {
            DisableComponent(c);
            // Routines end with their object's deactivation; delayed calls keep their time.
            if (c->m_RoutineCount != 0) StopRoutines(c, nullptr);
        }
    }
    const std::vector<Transform*>& children = object->m_Transform.GetChildren();
    if (children.empty()) return;
    // The children as they are now (hooks may move them), kept on one shared stack instead of a copy per
    // object, so that taking pooled objects does not allocate. Nested calls push above `last`.
    const size_t first = m_ActivationStack.size();
    m_ActivationStack.insert(m_ActivationStack.end(), children.begin(), children.end());
    const size_t last = m_ActivationStack.size();
    for (size_t i = first; i < last; ++i) {
        if (object->m_ActiveInHierarchy != state) break;
        Transform* child = m_ActivationStack[i];
        if (child->GetParent() != &object->m_Transform) continue;
        GameObject* go = child->GetGameObject();
        PropagateActive(go, state && go->m_ActiveSelf);
    }
    m_ActivationStack.resize(first);
}

void Engine::ActivateComponent(Component* c) {
    if (c->IsDestroyed()) return;
    if (!c->m_Awoken) {
        c->m_Awoken = true;
        if (c->m_FrameHooks & kAwakeHook) Guard(c, "Awake", [c] { c->Awake(); });
    }
    GameObject* object = c->m_GameObject;
    if (c->m_Enabled && !c->m_EnableCalled && object->m_ActiveInHierarchy && !c->IsDestroyed()) {
        EnableComponent(c);
    }
}

void Engine::EnableComponent(Component* c) {
    c->m_EnableCalled = true;
    AddToHookLists(c);
    if (!c->m_Started && !c->m_StartQueued) {
        c->m_StartQueued = true;
        m_StartQueue.emplace_back(c);
    }
    if (c->m_FrameHooks & kEnableHook) Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void Engine::DisableComponent(Component* c) {
    if (!c->m_EnableCalled) return;
    c->m_EnableCalled = false;
    RemoveFromHookLists(c);
    if (c->m_FrameHooks & kDisableHook) Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
    if (c->m_Enabled == enabled) return;
    c->m_Enabled = enabled;
    GameObject* object = c->m_GameObject;
    if (!object || !object->m_ActiveInHierarchy || c->IsDestroyed()) return;
    if (enabled) {
        ActivateComponent(c);
    } else {
        DisableComponent(c);
    }
}

// ---------------------------------------------------------------- destruction

void Engine::MarkDestroyed(GameObject* object) {
    if (object->m_DestroyRequested) return;
    object->m_DestroyRequested = true;
    for (auto& c : object->m_Components) c->m_DestroyRequested = true;
    for (Transform* child : object->m_Transform.GetChildren()) MarkDestroyed(child->GetGameObject());
    m_PendingObjectDestroys.push_back(object);
}

void Engine::Destroy(GameObject* object, float delay) {
    if (!Object::IsAlive(object)) return;
    if (delay > 0) {
        m_TimedDestroys.push_back({Handle<Object>(object), true, Time::GameTimeExact() + delay});
        return;
    }
    MarkDestroyed(object);
    OnChildrenChanged(object->m_Transform.GetParent());
}

void Engine::Destroy(Component* component, float delay) {
    if (!Object::IsAlive(component)) return;
    if (delay > 0) {
        m_TimedDestroys.push_back({Handle<Object>(component), false, Time::GameTimeExact() + delay});
        return;
    }
    component->m_DestroyRequested = true;
    m_PendingComponentDestroys.push_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object || object->m_Slot == Object::kNoSlot) return;
    MarkDestroyed(object);
    OnChildrenChanged(object->m_Transform.GetParent());
    FlushDestroys();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!Object::IsAlive(object)) return;
    object->m_Transform.GetRoot()->GetGameObject()->m_SceneId = 0;
}

void Engine::RunTimedDestroys() {
    if (m_TimedDestroys.empty()) return;
    double now = Time::GameTimeExact();
    std::vector<TimedDestroy> due;
    std::erase_if(m_TimedDestroys, [&](const TimedDestroy& d) {
        if (d.due > now + kTimeEpsilon) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        Object* target = d.target.Get();
        if (!target) continue;
        if (d.isObject) {
            Destroy(static_cast<GameObject*>(target), 0);
        } else {
            Destroy(static_cast<Component*>(target), 0);
        }
    }
}

void Engine::FlushDestroys() {
    while (!m_PendingObjectDestroys.empty() || !m_PendingComponentDestroys.empty()) {
        std::vector<Component*> components = TakeBatch(m_PendingComponentDestroys, m_SpareComponentDestroys);
        for (Component* c : components) {
            if (c->m_GameObject && c->m_GameObject->m_DestroyRequested) continue;  // goes with its object
            DestroyComponentNow(c);
        }
        GiveBack(components, m_SpareComponentDestroys);
        std::vector<GameObject*> objects = TakeBatch(m_PendingObjectDestroys, m_SpareObjectDestroys);
        for (GameObject* object : objects) {
            // Children are freed with their top-most destroyed ancestor.
            Transform* parent = object->m_Transform.GetParent();
            if (parent && parent->GetGameObject()->m_DestroyRequested) continue;
            DestroyObjectNow(object);
        }
        GiveBack(objects, m_SpareObjectDestroys);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    DisableComponent(c);
    StopRoutines(c, nullptr);
    if (c->m_Awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    RemoveFromHookLists(c);
    UnindexComponent(c);
    ObjectTable::Instance().Remove(c);
    auto& components = c->m_GameObject->m_Components;
    auto it = std::find_if(components.begin(), components.end(), [c](auto& p) { return p.get() == c; });
    if (it != components.end()) {
        components.erase(it);
        c->m_GameObject->NoteComponentsChanged();
    }
}

void Engine::DestroyObjectNow(GameObject* object) {
    if (object->m_Slot == Object::kNoSlot) return;  // already freed
    PropagateActive(object, false);
    // OnDestroy, top-down, for components that ever woke. The subtree list reuses a kept buffer (an
    // OnDestroy that destroys at once gets a fresh one).
    std::vector<GameObject*> subtree;
    subtree.swap(m_SpareSubtree);
    subtree.push_back(object);
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->m_Transform.GetChildren())
            subtree.push_back(child->GetGameObject());
    }
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->m_Components.size(); ++i) {
            Component* c = go->m_Components[i].get();
            StopRoutines(c, nullptr);
            if (c->m_Awoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    if (Transform* parent = object->m_Transform.GetParent()) {
        auto& siblings = parent->m_Children;
        std::erase(siblings, &object->m_Transform);
        object->m_Transform.m_Parent = nullptr;
        object->m_Transform.MarkMoved();
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) FreeObject(*it);
    GiveBack(subtree, m_SpareSubtree);
}

void Engine::FreeObject(GameObject* object) {
    for (auto& c : object->m_Components) {
        RemoveFromHookLists(c.get());
        UnindexComponent(c.get());
        ObjectTable::Instance().Remove(c.get());
    }
    ObjectTable::Instance().Remove(object);
    int index = object->m_EngineIndex;
    if (index < 0 || index >= static_cast<int>(m_Objects.size()) || m_Objects[index].get() != object) return;
    std::unique_ptr<GameObject> owned = std::move(m_Objects[index]);
    if (index != static_cast<int>(m_Objects.size()) - 1) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_EngineIndex = index;
    }
    m_Objects.pop_back();
    owned->m_Transform.m_Children.clear();
    owned.reset();
}

// ---------------------------------------------------------------- delayed calls and timers

void Engine::AddInvoke(Component* c, std::string_view name, float delay, float rate) {
    const MethodEntry* entry = c->GetMethodTable().Find(name);
    if (!entry) {
        LogError("Invoke: {} on '{}' has no method '{}'", c->GetTypeName(), c->GetName(), name);
        return;
    }
    if (entry->takesArgument) {
        LogError("Invoke: method '{}' of {} takes an argument", name, c->GetTypeName());
        return;
    }
    const double due = Time::GameTimeExact() + std::max(0.0f, delay);
    m_Invokes.push_back({Handle<Component>(c), entry, due, rate, Time::s_FrameCount, m_NextSeq++, false});
    m_NextInvokeDue = std::min(m_NextInvokeDue, due);
    ++c->m_InvokeCount;
}

void Engine::CancelInvoke(Component* c, std::string_view name, bool all) {
    if (c->m_InvokeCount == 0) return;
    Handle<Component> target(c);
    for (auto& inv : m_Invokes) {
        if (inv.cancelled || !(inv.target == target)) continue;
        if (!all && inv.entry->name != name) continue;
        inv.cancelled = true;
        --c->m_InvokeCount;
    }
}

bool Engine::IsInvoking(const Component* c, std::string_view name, bool all) const {
    if (c->m_InvokeCount == 0) return false;
    if (all) return true;
    Handle<Component> target(const_cast<Component*>(c));
    for (const auto& inv : m_Invokes) {
        if (!inv.cancelled && inv.target == target && inv.entry->name == name) return true;
    }
    return false;
}

void Engine::RunInvokes() {
    const double now = Time::GameTimeExact();
    // Most frames no call is due yet: they skip the list (and its sweep) altogether.
    if (m_Invokes.empty() || m_NextInvokeDue > now + kTimeEpsilon) return;
    const int64_t frame = Time::s_FrameCount;
    // The list of due calls keeps its room from frame to frame (taken out while it runs, so a nested run
    // gets a list of its own).
    std::vector<size_t> due = std::move(m_DueInvokes);
    due.clear();
    for (size_t i = 0; i < m_Invokes.size(); ++i) {
        const auto& inv = m_Invokes[i];
        if (!inv.cancelled && inv.frame < frame && inv.due <= now + kTimeEpsilon) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        const auto &x = m_Invokes[a], &y = m_Invokes[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    for (size_t i : due) {
        if (m_Invokes[i].cancelled) continue;
        Component* c = m_Invokes[i].target.Get();
        if (!c) {
            m_Invokes[i].cancelled = true;
            continue;
        }
        const MethodEntry* entry = m_Invokes[i].entry;
        if (m_Invokes[i].rate > 0) {
            m_Invokes[i].due += m_Invokes[i].rate;
            m_Invokes[i].frame = frame;
        } else {
            m_Invokes[i].cancelled = true;
            --c->m_InvokeCount;
        }
        Guard(c, "delayed call", [&] { entry->call(c, nullptr); });
    }
    // Calls of a component destroyed meanwhile die with it.
    double nextDue = kNever;
    std::erase_if(m_Invokes, [&nextDue](const PendingInvoke& inv) {
        if (inv.cancelled || !inv.target.Get()) return true;
        nextDue = std::min(nextDue, inv.due);
        return false;
    });
    m_NextInvokeDue = nextDue;
    m_DueInvokes = std::move(due);
}

void Engine::Schedule(double seconds, bool realTime, std::function<void()> action) {
    double base = realTime ? Time::RealTimeExact() : Time::GameTimeExact();
    const double due = base + std::max(0.0, seconds);
    m_Timers.push_back({due, realTime, Time::s_FrameCount, m_NextSeq++, std::move(action)});
    double& next = m_NextTimerDue[realTime ? 1 : 0];
    next = std::min(next, due);
}

void Engine::RunTimers() {
    if (m_Timers.empty()) return;
    // Most frames no timer is due yet: they skip the list.
    if (m_NextTimerDue[0] > Time::GameTimeExact() + kTimeEpsilon &&
        m_NextTimerDue[1] > Time::RealTimeExact() + kTimeEpsilon)
        return;
    const int64_t frame = Time::s_FrameCount;
    auto isDue = [&](const Timer& t) {
        double now = t.realTime ? Time::RealTimeExact() : Time::GameTimeExact();
        return t.frame < frame && t.due <= now + kTimeEpsilon;
    };
    std::vector<Timer> due = std::move(m_DueTimers);
    due.clear();
    double nextDue[2] = {kNever, kNever};
    std::erase_if(m_Timers, [&](Timer& t) {
        if (!isDue(t)) {
            double& next = nextDue[t.realTime ? 1 : 0];
            next = std::min(next, t.due);
            return false;
        }
        due.push_back(std::move(t));
        return true;
    });
    // Before the actions run: those they schedule lower the bounds themselves.
    m_NextTimerDue[0] = nextDue[0];
    m_NextTimerDue[1] = nextDue[1];
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& t : due) {
        if (t.action) Guard(nullptr, "timed action", t.action);
    }
    due.clear();
    m_DueTimers = std::move(due);
}

namespace detail {
void ScheduleTaskResume(double seconds, bool realTime, std::coroutine_handle<> handle) {
    Engine::Instance().Schedule(seconds, realTime, [handle] { handle.resume(); });
}
}  // namespace detail

// ---------------------------------------------------------------- routines

size_t Engine::LiveRoutines() const {
    size_t n = 0;
    for (const auto& st : m_Routines) n += st->stopped ? 0 : 1;
    return n;
}

void Engine::ReserveRoutines(size_t count) {
    const auto unwatched = static_cast<size_t>(std::count_if(
        m_SpareRoutines.begin(), m_SpareRoutines.end(),
        [](const std::unique_ptr<RoutineState>& spare) { return spare->done.use_count() == 1; }));
    for (size_t i = unwatched; i < count; ++i) m_SpareRoutines.push_back(std::make_unique<RoutineState>());
    // Every state, live or spare, may come back to the spares at once, and each live one needs a node.
    const size_t states = m_Routines.size() + m_SpareRoutines.size();
    m_Routines.reserve(states);
    m_SpareRoutines.reserve(states);
    m_SpareRoutineNodes.reserve(states);
    m_RoutineById.reserve(states);
    // Routine ids start at 1: key 0 only carries a node out of the map.
    while (m_SpareRoutineNodes.size() < m_SpareRoutines.size()) {
        m_RoutineById.emplace(0, nullptr);
        m_SpareRoutineNodes.push_back(m_RoutineById.extract(0));
    }
}

Engine::RoutineState* Engine::AddRoutine(Component* owner, Routine::HandleType handle, std::string name,
                                         uint64_t parentId) {
    std::unique_ptr<RoutineState> state;
    // A finished routine's flag may still be watched by whoever started it (a kept Coroutine) and only
    // an unwatched one can be reset for the new routine: take the latest spare nobody watches. Watched
    // spares wait in the pool until their handles are dropped, so a game that keeps a few old handles
    // still starts routines without allocating once warm.
    auto unwatched = std::find_if(m_SpareRoutines.rbegin(), m_SpareRoutines.rend(),
                                  [](const std::unique_ptr<RoutineState>& spare) { return spare->done.use_count() == 1; });
    if (unwatched != m_SpareRoutines.rend()) {
        std::iter_swap(unwatched, m_SpareRoutines.rbegin());
        state = std::move(m_SpareRoutines.back());
        m_SpareRoutines.pop_back();
        state->stopped = state->running = false;
        *state->done = false;
    } else {
        state = std::make_unique<RoutineState>();
    }
    RoutineState* st = state.get();
    st->id = m_NextRoutineId++;
    st->handle = handle;
    st->owner = owner;
    st->name = std::move(name);
    st->parentId = parentId;
    handle.promise().routineId = st->id;
    ++owner->m_RoutineCount;
    if (!m_SpareRoutineNodes.empty()) {
        auto node = std::move(m_SpareRoutineNodes.back());
        m_SpareRoutineNodes.pop_back();
        node.key() = st->id;
        node.mapped() = st;
        m_RoutineById.insert(std::move(node));
    } else {
        m_RoutineById[st->id] = st;
    }
    m_Routines.push_back(std::move(state));
    return st;
}

Coroutine Engine::StartRoutine(Component* owner, Routine::HandleType handle, std::string name) {
    if (!handle) return {};
    if (!Object::IsAlive(owner) || !owner->m_GameObject || !owner->m_GameObject->m_ActiveInHierarchy) {
        LogWarning("routine not started: {} on '{}' is inactive or destroyed",
                   owner ? owner->GetTypeName() : std::string("?"),
                   owner ? owner->GetName() : std::string("?"));
        handle.destroy();
        return {};
    }
    RoutineState* st = AddRoutine(owner, handle, std::move(name), 0);
    Coroutine result(st->id, st->done);
    ResumeRoutine(st);
    return result;
}

std::shared_ptr<bool> Engine::StartChildRoutine(uint64_t parentId, Routine::HandleType child) {
    auto it = m_RoutineById.find(parentId);
    if (it == m_RoutineById.end()) {
        child.destroy();
        return nullptr;
    }
    RoutineState* st = AddRoutine(it->second->owner, child, {}, parentId);
    auto done = st->done;
    ResumeRoutine(st);
    return *done ? nullptr : done;
}

void Engine::BeginWait(Routine::promise_type& promise, RoutineWait wait) {
    wait.frame = Time::s_FrameCount;
    switch (wait.kind) {
        case RoutineWait::Kind::Seconds:
            wait.until += Time::GameTimeExact();
            break;
        case RoutineWait::Kind::Realtime:
            wait.until += Time::RealTimeExact();
            break;
        case RoutineWait::Kind::FixedUpdate:
            wait.marker = m_FixedPass;
            m_FixedWaiters = true;
            break;
        case RoutineWait::Kind::EndOfFrame:
            wait.marker = m_EndPass;
            m_EndWaiters = true;
            break;
        default:
            break;
    }
    promise.wait = std::move(wait);
}

void Engine::ResumeRoutine(RoutineState* st) {
    RoutineState* previous = m_CurrentRoutine;
    m_CurrentRoutine = st;
    st->running = true;
    st->handle.resume();
    st->running = false;
    m_CurrentRoutine = previous;
    if (st->handle.done()) {
        if (auto error = st->handle.promise().error) {
            Guard(st->owner, "routine", [&error] { std::rethrow_exception(error); });
        }
        FinishRoutine(st);
        ResumeWaitingParent(st);
    }
}

// A parent waiting for a child goes on as soon as the child returns, like a call.
void Engine::ResumeWaitingParent(RoutineState* child) {
    if (!child->parentId) return;
    auto it = m_RoutineById.find(child->parentId);
    if (it == m_RoutineById.end()) return;
    RoutineState* parent = it->second;
    if (parent->stopped || parent->running || !parent->handle) return;
    const RoutineWait& w = parent->handle.promise().wait;
    if (w.kind == RoutineWait::Kind::Child && w.childDone == child->done) ResumeRoutine(parent);
}

void Engine::FinishRoutine(RoutineState* st) {
    if (st->stopped) return;
    st->stopped = true;
    m_RoutinesFinished = true;
    *st->done = true;
    if (st->owner) --st->owner->m_RoutineCount;
    std::vector<uint64_t> children;
    for (auto& other : m_Routines) {
        if (other->parentId == st->id && !other->stopped) children.push_back(other->id);
    }
    for (uint64_t id : children) StopRoutine(id);
}

void Engine::StopRoutine(uint64_t id) {
    auto it = m_RoutineById.find(id);
    if (it != m_RoutineById.end()) FinishRoutine(it->second);
}

void Engine::StopRoutines(Component* owner, const std::string* name) {
    if (!owner || owner->m_RoutineCount == 0) return;
    // A kept scratch, so parking a pooled object with routines allocates nothing once warm. It is taken
    // for the call (and handed back after), so a nested stop gets a list of its own.
    static std::vector<uint64_t> s_Stopping;
    std::vector<uint64_t> ids;
    ids.swap(s_Stopping);
    ids.clear();
    for (auto& st : m_Routines) {
        if (st->owner != owner || st->stopped) continue;
        if (name && st->name != *name) continue;
        ids.push_back(st->id);
    }
    for (uint64_t id : ids) StopRoutine(id);
    ids.clear();
    if (ids.capacity() > s_Stopping.capacity()) ids.swap(s_Stopping);
}

bool Engine::RoutineReady(RoutineState& st, ResumePhase phase) {
    RoutineWait& w = st.handle.promise().wait;
    using K = RoutineWait::Kind;
    switch (w.kind) {
        case K::FixedUpdate:
            return phase == ResumePhase::Fixed && m_FixedPass > w.marker;
        case K::EndOfFrame:
            return phase == ResumePhase::End && m_EndPass > w.marker;
        default:
            break;
    }
    if (phase != ResumePhase::Frame) return false;
    if (w.kind == K::Child) return !w.childDone || *w.childDone;
    const int64_t frame = Time::s_FrameCount;
    if (frame <= w.frame) return false;
    switch (w.kind) {
        case K::Frame:
            return true;
        case K::Frames:
            return frame >= w.frame + std::max<int64_t>(1, w.frames);
        case K::Seconds:
            return Time::GameTimeExact() + kTimeEpsilon >= w.until;
        case K::Realtime:
            return Time::RealTimeExact() + kTimeEpsilon >= w.until;
        case K::Until:
        case K::While: {
            // A predicate that throws ends its routine, whatever it throws.
            bool value = false, failed = true;
            Guard(st.owner, "routine wait predicate", [&] {
                value = w.predicate ? w.predicate() : true;
                failed = false;
            });
            if (failed) {
                FinishRoutine(&st);
                return false;
            }
            return w.kind == K::Until ? value : !value;
        }
        default:
            return false;
    }
}

void Engine::ResumeRoutines(ResumePhase phase) {
    // The physics step's and the frame end's passes resume only routines waiting for them, and most
    // frames none does. The flag is raised again below, or by BeginWait, for each that still waits.
    bool* waiters = phase == ResumePhase::Fixed ? &m_FixedWaiters
                    : phase == ResumePhase::End ? &m_EndWaiters
                                                : nullptr;
    const RoutineWait::Kind waitedFor =
        phase == ResumePhase::Fixed ? RoutineWait::Kind::FixedUpdate : RoutineWait::Kind::EndOfFrame;
    if (waiters) {
        if (!*waiters) return;
        *waiters = false;
    }
    const size_t count = m_Routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState* st = m_Routines[i].get();
        if (st->stopped || st->running) continue;
        // Most routines sleep on: a wait that only compares times or counters is read before the owner,
        // which then need not be fetched. A predicate is asked only of a routine whose owner stays.
        const RoutineWait::Kind kind = st->handle.promise().wait.kind;
        if (waiters && kind == waitedFor) *waiters = true;
        const bool asks = kind == RoutineWait::Kind::Until || kind == RoutineWait::Kind::While;
        auto ownerGoes = [st] { return st->owner && st->owner->m_DestroyRequested; };
        if (asks && ownerGoes()) continue;
        if (!RoutineReady(*st, phase) || st->stopped) continue;
        if (!asks && ownerGoes()) continue;
        ResumeRoutine(st);
    }
}

void Engine::CompactRoutines() {
    if (!m_RoutinesFinished) return;
    m_RoutinesFinished = false;
    size_t kept = 0;
    for (size_t i = 0; i < m_Routines.size(); ++i) {
        std::unique_ptr<RoutineState>& st = m_Routines[i];
        if (!st->stopped || st->running) {
            // One stopped while it runs goes at a later compaction.
            if (st->stopped) m_RoutinesFinished = true;
            if (kept != i) m_Routines[kept] = std::move(st);
            ++kept;
            continue;
        }
        if (st->handle) st->handle.destroy();
        st->handle = nullptr;
        st->owner = nullptr;
        if (auto node = m_RoutineById.extract(st->id)) m_SpareRoutineNodes.push_back(std::move(node));
        m_SpareRoutines.push_back(std::move(st));
    }
    m_Routines.resize(kept);
}

}  // namespace engine
