#pragma once
// Components: the behaviour attached to a GameObject. Override the hooks you need; the engine only calls
// a frame hook (Update, FixedUpdate, LateUpdate) on components whose class overrides it.
//
// Hook order: Awake (the creation hook, inside AddComponent or Instantiate, before it returns; for an
// object that is inactive then, when it first becomes active), OnEnable, Start (once, before the first
// update or physics step), FixedUpdate / Update / LateUpdate while active and enabled, OnDisable,
// OnDestroy (at the end of the frame of the Destroy call); OnTransformParentChanged and
// OnTransformChildrenChanged when the hierarchy around the object changes. An exception thrown by a hook, a delayed call
// or a routine is logged with the component's type and object name and the frame goes on.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;   // defined by the physics module
class Collision2D;  // defined by the physics module

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return m_GameObject; }
    // Inline and kept with the component: game code asks for it all the time.
    Transform* GetTransform() const { return m_Transform; }
    // The registered type name, else the class name.
    const std::string& GetTypeName() const;
    // Name of the component's object, for logs.
    const std::string& GetName() const;

    // A disabled component keeps its object and state but gets no frame hooks (OnDisable runs when it
    // is disabled, OnEnable when it is enabled again). Routines and delayed calls go on.
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // --- hooks ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application hooks, called by the main loop on every component that is enabled on an active
    // object: the app went to the background (true) or came back (false); the window lost (false) or
    // gained (true) the input focus; the game is about to end (before the objects are destroyed).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionStay2D(Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(Collision2D& collision) { (void)collision; }
    // Hierarchy hooks, called on every component of the object whether it is active or not: the object
    // got another parent; a child joined or left the object (re-parented, or destroyed, from the Destroy
    // call on) or moved among its siblings.
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}

    // --- methods by name ---
    static const MethodTable& StaticMethodTable();
    virtual const MethodTable& GetMethodTable() const { return StaticMethodTable(); }

    // Calls the method `name` after `delay` seconds of game time, on a later frame (never inside this
    // call, even for 0). Pending calls keep counting while the object is inactive and die with it.
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate);
    void CancelInvoke(std::string_view name);  // every pending call of that name
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Calls the method `name` now, with an optional argument of any type. False (and one logged line)
    // when there is no such method or the argument does not fit.
    bool SendMessage(std::string_view name, std::any argument = {});
    template <typename Arg>
    bool CallMethod(std::string_view name, Arg&& argument) {
        return SendMessage(name, std::any(std::forward<Arg>(argument)));
    }
    bool HasMethod(std::string_view name) const { return GetMethodTable().Find(name) != nullptr; }

    // --- routines ---
    Coroutine StartCoroutine(Routine routine);
    Coroutine StartCoroutine(std::string_view methodName);
    void StopCoroutine(const Coroutine& routine);
    void StopCoroutine(std::string_view methodName);
    void StopAllCoroutines();

    // Set by the component registry to its own copy of the registered name, which outlives every
    // component: a component keeps only the address, so making one copies no string.
    void SetTypeName(const std::string& name) { m_TypeName = &name; }

    // Dense number of the component's own class (0, 1, ... in the order classes are first seen): the
    // key of the engine's lookups by type. Inline because every GetComponent asks it once per component
    // it passes; only the first call per component looks the class up.
    int ClassId() const { return m_ClassId >= 0 ? m_ClassId : LookUpClassId(); }

private:
    int LookUpClassId() const;
    friend class Engine;
    friend class GameObject;

    GameObject* m_GameObject = nullptr;
    Transform* m_Transform = nullptr;  // the object's, set with m_GameObject
    mutable const std::string* m_TypeName = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool m_Started = false;
    bool m_StartQueued = false;
    uint8_t m_FrameHooks = 0;  // which frame hooks the class overrides
    int m_ListIndex[3] = {-1, -1, -1};
    int m_RoutineCount = 0;
    int m_InvokeCount = 0;
    mutable int m_ClassId = -1;
    int m_ClassSlot = -1;     // place in the engine's list of live components of its class
    uint64_t m_AddOrder = 0;  // order of AddComponent calls: an object's components are in this order
};

namespace detail {
// The class number of a type, assigned on first sight.
int ClassIdOf(const std::type_info& type);

// For one queried type T: per class number, whether components of that class are T (1), are not (2) or
// have not been asked about yet (0). The answer never changes for a class, so each class is cast once.
template <typename T>
std::vector<int8_t>& KindTable() {
    static std::vector<int8_t> table;
    return table;
}

template <typename T>
bool IsKindOf(Component* c) {
    std::vector<int8_t>& table = KindTable<T>();
    const auto id = static_cast<size_t>(c->ClassId());
    if (id >= table.size()) table.resize(id + 1, 0);
    int8_t& known = table[id];
    if (known == 0) known = dynamic_cast<T*>(c) ? 1 : 2;
    return known == 1;
}
}  // namespace detail

// dynamic_cast<T*>(c) with the class hierarchy walked once per class instead of once per call: the
// type tests of GetComponent, the finders and the UI tree go through it.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c || !detail::IsKindOf<T>(c)) return nullptr;
        // A plain downcast where the class layout allows one; a virtual or repeated base needs the
        // full cast.
        if constexpr (requires(Component* p) { static_cast<T*>(p); }) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
}

// The name some modules use for enable-able components; the same thing.
using Behaviour = Component;

template <typename Self>
void MethodDef<Self>::StartRoutineFor(Component* c, Routine routine) {
    c->StartCoroutine(std::move(routine));
}

}  // namespace engine
