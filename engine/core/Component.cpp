/*
 * Forwards a component's requests for delayed calls, routines and enabling to the Engine
 * singleton, which keeps the pending work. Calls by name go through the class's method table, and
 * what they throw is caught and logged here. The type name and class number are looked up on first
 * use and then cached in the component. The second half serves coroutines: their frames come from
 * per-thread pools, and each awaited value is turned into a RoutineWait that BeginWait hands to
 * the engine.
 */
#include "engine/core/Component.h"

#include <array>
#include <vector>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    // A name that cannot be demangled is used as it is.
    std::string result = status == 0 && out ? out.get() : name;
    // Logs name the class, not its namespaces.
    if (result.find('<') == std::string::npos) {
        // "engine::Foo" becomes "Foo". Template names stay whole, because their last "::" may lie
        // inside the arguments.
        size_t colon = result.rfind("::");
        if (colon != std::string::npos) result = result.substr(colon + 2);
    }
    return result;
}
const std::string kNoName = "(no object)";

// The class names of unregistered types, made once per type and kept for the program's life.
const std::string& DemangledName(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    // Components keep the address of this string; that works because an unordered_map does not
    // move its elements when it grows.
    if (it == names.end()) it = names.emplace(type, Demangle(type.name())).first;
    return it->second;
}
}  // namespace

const MethodTable& Component::StaticMethodTable() {
    static const MethodTable table;
    return table;
}

const std::string& Component::GetTypeName() const {
    if (!m_TypeName) {
        const ComponentTypeInfo* info = ComponentRegistry::Instance().FindByType(typeid(*this));
        // A registered name wins over the class name. Both strings outlive the component, so the
        // pointer is enough.
        m_TypeName = info ? &info->name : &DemangledName(typeid(*this));
    }
    return *m_TypeName;
}

namespace detail {
int ClassIdOf(const std::type_info& type) {
    // Every new component asks once. A type_index hashes the whole mangled name, so the answers are
    // first kept by the address of the type's info; the by-name table stays the authority, because one
    // type may have more than one info object (one per shared library).
    static std::unordered_map<const std::type_info*, int> byAddress;
    static std::unordered_map<std::type_index, int> ids;
    if (auto known = byAddress.find(&type); known != byAddress.end()) return known->second;
    // The size is taken before the insertion, so with two classes known a new one gets 2. A type
    // already present under another address keeps its number and the new value is dropped.
    auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<int>(ids.size()));
    byAddress.emplace(&type, it->second);
    return it->second;
}
}  // namespace detail

// typeid gives the class under construction while a constructor runs, so asking from a base
// constructor would cache the base's number for good.
int Component::LookUpClassId() const {
    m_ClassId = detail::ClassIdOf(typeid(*this));
    return m_ClassId;
}

const std::string& Component::GetName() const {
    return m_GameObject ? m_GameObject->GetName() : kNoName;
}

void Component::SetEnabled(bool value) {
    // Without an object there is nothing to notify, so just the flag changes.
    if (!m_GameObject) {
        m_Enabled = value;
        return;
    }
    Engine::Instance().SetComponentEnabled(this, value);
}

bool Component::isActiveAndEnabled() const {
    return m_Enabled && m_GameObject && m_GameObject->activeInHierarchy() && !IsDestroyed();
}

void Component::Invoke(std::string_view name, float delay) {
    if (!IsAlive(this)) return;
    Engine::Instance().AddInvoke(this, name, delay, 0);
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    if (!IsAlive(this)) return;
    if (repeatRate <= 0) {
        LogWarning("InvokeRepeating '{}' on {}: repeat rate {} is not positive, calling once", name,
                   GetTypeName(), repeatRate);
        // A rate of 0 marks a single call, the same value Invoke passes.
        repeatRate = 0;
    }
    Engine::Instance().AddInvoke(this, name, delay, repeatRate);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Instance().CancelInvoke(this, name, false);
}
void Component::CancelInvoke() {
    Engine::Instance().CancelInvoke(this, {}, true);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Instance().IsInvoking(this, name, false);
}
bool Component::IsInvoking() const {
    return Engine::Instance().IsInvoking(this, {}, true);
}

// The result tells whether the call was accepted, not whether the method succeeded: apart from
// std::invalid_argument, an exception from it is logged and still returns true.
bool Component::SendMessage(std::string_view name, std::any argument) {
    const MethodEntry* entry = GetMethodTable().Find(name);
    if (!entry) {
        LogError("no method '{}' on {} of '{}'", name, GetTypeName(), GetName());
        return false;
    }
    bool ok = true;
    try {
        // The method gets a pointer to this function's own copy, valid until the call returns;
        // null means no argument was given.
        entry->call(this, argument.has_value() ? &argument : nullptr);
    } catch (const std::invalid_argument& e) {
        Engine::LogComponentError(this, "message", e.what());
        ok = false;
    } catch (const std::exception& e) {
        Engine::LogComponentError(this, std::string("method ") + std::string(name), e.what());
    } catch (...) {
        Engine::LogComponentError(this, std::string("method ") + std::string(name), "unknown exception");
    }
    return ok;
}

Coroutine Component::StartCoroutine(Routine routine) {
    return Engine::Instance().StartRoutine(this, routine.Release(), {});
}

Coroutine Component::StartCoroutine(std::string_view methodName) {
    const MethodEntry* entry = GetMethodTable().Find(methodName);
    // A method can be in the table without being a routine; its routine entry is then empty and it
    // is refused here.
    if (!entry || !entry->routine) {
        LogError("StartCoroutine: {} on '{}' has no routine '{}'", GetTypeName(), GetName(), methodName);
        return {};
    }
    // The name goes along with the routine, so that StopCoroutine can find it by name.
    return Engine::Instance().StartRoutine(this, entry->routine(this).Release(), std::string(methodName));
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (routine) Engine::Instance().StopRoutine(routine.Id());
}

void Component::StopCoroutine(std::string_view methodName) {
    std::string name(methodName);
    Engine::Instance().StopRoutines(this, &name);
}

void Component::StopAllCoroutines() {
    // Null in place of a name selects all of this component's routines.
    Engine::Instance().StopRoutines(this, nullptr);
}

// ---------------------------------------------------------------- Routine promise

namespace {
constexpr std::size_t kFrameGrain = 64;   // frames are pooled by size in steps of this many bytes
constexpr std::size_t kFrameClasses = 64;  // larger frames go to the heap directly

// Never destroyed: frames may be released during static teardown, after any pool object would be gone.
std::vector<void*>& SpareFrames(std::size_t sizeClass) {
    // Each thread has its own lists, so no lock is needed.
    thread_local auto* spares = new std::array<std::vector<void*>, kFrameClasses>();
    return (*spares)[sizeClass];
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up: 200 bytes fall in class 4, which holds blocks of 256. The largest pooled size is
    // 4032 bytes, class 63.
    const std::size_t sizeClass = (size + kFrameGrain - 1) / kFrameGrain;
    if (sizeClass >= kFrameClasses) return ::operator new(size);
    std::vector<void*>& spares = SpareFrames(sizeClass);
    // Allocates the full class size rather than the requested one, so the block can later serve
    // any frame of its class.
    if (spares.empty()) return ::operator new(sizeClass * kFrameGrain);
    void* frame = spares.back();
    spares.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // Must match the computation in operator new, or a block would land in a list whose frames are
    // larger than it is.
    const std::size_t sizeClass = (size + kFrameGrain - 1) / kFrameGrain;
    if (sizeClass >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    // Growing the list can throw, and this function is noexcept; the frame then goes back to the
    // heap.
    try {
        SpareFrames(sizeClass).push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

void Routine::promise_type::BeginWait(RoutineWait w) {
    Engine::Instance().BeginWait(*this, std::move(w));
}

namespace {
// Each await_transform overload starts from this and fills in the one field its kind uses.
Routine::WaitAwaiter MakeWait(Routine::promise_type& p, RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    return {p, std::move(w)};
}
}  // namespace

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds s) {
    auto a = MakeWait(*this, RoutineWait::Kind::Seconds);
    // This is the length of the wait in seconds, not yet a point in time.
    a.wait.until = s.seconds;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime s) {
    auto a = MakeWait(*this, RoutineWait::Kind::Realtime);
    a.wait.until = s.seconds;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return MakeWait(*this, RoutineWait::Kind::Frame);
}
// Lets a routine co_await nullptr to wait one frame, as with NextFrame.
Routine::WaitAwaiter Routine::promise_type::await_transform(std::nullptr_t) {
    return MakeWait(*this, RoutineWait::Kind::Frame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFrames f) {
    auto a = MakeWait(*this, RoutineWait::Kind::Frames);
    a.wait.frames = f.frames;
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return MakeWait(*this, RoutineWait::Kind::FixedUpdate);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return MakeWait(*this, RoutineWait::Kind::EndOfFrame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil u) {
    auto a = MakeWait(*this, RoutineWait::Kind::Until);
    a.wait.predicate = std::move(u.predicate);
    return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile u) {
    auto a = MakeWait(*this, RoutineWait::Kind::While);
    a.wait.predicate = std::move(u.predicate);
    return a;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    auto a = MakeWait(*this, RoutineWait::Kind::Until);
    // The lambda's copy of the pointer keeps the operation alive while the routine waits. A null
    // operation counts as done.
    a.wait.predicate = [op] { return !op || op->isDone; };
    return a;
}

// Starts the child under this routine's id and suspends the parent until the child's shared flag
// reports the end. Returning false resumes the parent at once.
bool Routine::ChildAwaiter::await_suspend(HandleType) {
    std::shared_ptr<bool> done = Engine::Instance().StartChildRoutine(promise.routineId, child);
    if (!done) return false;  // finished at once: go on without waiting a frame
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.childDone = std::move(done);
    // The wait has to be handed over before true is returned, since the parent then stays
    // suspended until the engine resumes it.
    promise.BeginWait(std::move(w));
    return true;
}

}  // namespace engine
