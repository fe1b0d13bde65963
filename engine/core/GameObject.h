#pragma once
// A node of the scene: name, tag, layer (0..31; the layer names and the collision matrix belong to the
// physics module), active flag, a Transform and components. Objects are made with GameObject::Create or
// Instantiate and owned by the engine; hold other objects by Handle, never by raw pointer across frames.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
public:
    // A new, active object at the top level of the active scene (or under `parent`, local values zero).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& GetTag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);

    // Activation and deactivation take effect at once, with their hooks, on the whole subtree.
    void SetActive(bool active);
    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }

    Transform* GetTransform() { return &m_Transform; }
    const Transform* GetTransform() const { return &m_Transform; }
    Transform& transform() { return m_Transform; }

    // Adds a component; its Awake (and OnEnable) run before this returns when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        AddComponentInstance(std::move(component));
        return raw;
    }
    Component* AddComponentInstance(std::unique_ptr<Component> component);
    // Makes room for `count` components in all, so a template's object grows its list once.
    void ReserveComponents(size_t count) { m_Components.reserve(count); }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_Components) {
            if (c->IsDestroyed()) continue;
            if (T* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components) {
            if (c->IsDestroyed()) continue;
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Self first, then children depth-first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform.GetChildren()) {
            if (T* t = child->GetGameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_Transform; t; t = t->GetParent()) {
            if (T* c = t->GetGameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_Components; }
    // Called after a component joined or left an object's list (the engine's one watcher is the
    // physics scene, which keeps which contact hooks each collider's objects have).
    using ComponentsChangedHook = void (*)(GameObject& object);
    static void SetComponentsChangedHook(ComponentsChangedHook hook) { s_ComponentsChanged = hook; }

    // Calls the method `name` on every component of this object that has one. False when none has it.
    bool SendMessage(std::string_view name, std::any argument = {});

    // The active object with this name, or, for "a/b/c", the object at that path from a top-level
    // object "a". nullptr when there is none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Kept through scene loads (set on the top-level object by DontDestroyOnLoad).
    bool IsPersistent() const;
    int GetSceneId() const { return m_SceneId; }

private:
    friend class Engine;
    void NoteComponentsChanged() {
        if (s_ComponentsChanged) s_ComponentsChanged(*this);
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : m_Transform.GetChildren()) {
            child->GetGameObject()->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    int m_SceneId = 0;  // 0: the persistent scene
    int m_EngineIndex = -1;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    static inline ComponentsChangedHook s_ComponentsChanged = nullptr;
};

// Free functions in the spirit of the object API.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

template <typename T>
T* FindObjectOfType(bool includeInactive = false);
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

// The finder templates above are defined with the engine's object list; pulling it in here means a
// caller that only includes this header still links.
#include "engine/core/Engine.h"
