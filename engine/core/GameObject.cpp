/*
 * Forwards creation, activation, component attachment and destruction to the single Engine, which
 * owns the objects, while layer changes and message delivery are handled on the object itself. The
 * static searches scan the engine's object list on each call, so a changed name, tag or active
 * flag counts at once. They skip destroyed and inactive objects and answer raw pointers that the
 * caller does not own.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Instance().CreateObject(std::move(name), parent);
}

GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Transform(this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogError("layer {} of '{}' is outside 0..31", layer, m_Name);
        return;
    }
    if (layer == m_Layer) return;
    // Stored before the watchers are told, so one that reads the layer sees the new value; a
    // refused or unchanged layer notifies nobody.
    m_Layer = layer;
    m_Transform.NotifyWatchers();
}

void GameObject::SetActive(bool active) {
    // Most calls restate the current flag (game code shows and hides every frame): they return here.
    if (m_ActiveSelf == active) return;
    Engine::Instance().SetObjectActive(this, active);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    return Engine::Instance().AttachComponent(this, std::move(component));
}

bool GameObject::SendMessage(std::string_view name, std::any argument) {
    bool found = false;
    // Walked by index with the size read again each turn: a called method may add a component, and
    // the growing vector would invalidate iterators. One added this way is visited too.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i].get();
        if (c->IsDestroyed() || !c->HasMethod(name)) continue;
        found = true;
        c->SendMessage(name, argument);
    }
    return found;
}

bool GameObject::IsPersistent() const {
    const Transform* t = &m_Transform;
    while (t->GetParent()) t = t->GetParent();
    // The topmost ancestor decides; a child's own scene id is not looked at.
    return t->GetGameObject()->m_SceneId == 0;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& engine = Engine::Instance();
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& object : engine.Objects()) {
            if (!object->IsDestroyed() && object->activeInHierarchy() && object->GetName() == nameOrPath) {
                return object.get();
            }
        }
        return nullptr;
    }
    // For "a/b/c" the root name is "a" and the rest is "b/c". A root of that name without an
    // active object at the path does not end the search, since another root may share the name.
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    for (GameObject* root : engine.RootObjects()) {
        if (root->GetName() != rootName) continue;
        Transform* t = root->GetTransform()->Find(rest);
        if (t && t->GetGameObject()->activeInHierarchy() && !t->GetGameObject()->IsDestroyed()) {
            return t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Engine::Instance().Objects()) {
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->m_Tag == tag)
            return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& object : Engine::Instance().Objects()) {
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->m_Tag == tag) {
            out.push_back(object.get());
        }
    }
    return out;
}

void Destroy(GameObject* object, float delay) {
    Engine::Instance().Destroy(object, delay);
}
void Destroy(Component* component, float delay) {
    Engine::Instance().Destroy(component, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    Engine::Instance().DontDestroyOnLoad(object);
}

}  // namespace engine
