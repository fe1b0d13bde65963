#include "app/Pooling.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

Pooling* Pooling::Instance() {
    if (!instance) {
        engine::GameObject* host = engine::GameObject::Create("Pooling");
        Pooling* created = host->AddComponent<Pooling>();
        if (!instance) instance = created;
    }
    engine::DontDestroyOnLoad(instance->GetGameObject());
    return instance.Get();
}

void Pooling::Awake() {
    if (!instance) instance = this;
}

void Pooling::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

engine::GameObject* Pooling::Holder(const std::string& name) {
    engine::Transform* own = GetTransform();
    for (engine::Transform* child : own->GetChildren()) {
        engine::GameObject* object = child->GetGameObject();
        if (engine::Object::IsAlive(object) && object->GetName() == name) return object;
    }
    return engine::GameObject::Create(name, own);
}

engine::GameObject* Pooling::SpawnObject(const std::string& name) {
    return Spawn(name, true, nullptr);
}

engine::GameObject* Pooling::SpawnObject(const std::string& name, bool isEnable) {
    return Spawn(name, isEnable, nullptr);
}

engine::GameObject* Pooling::SpawnObject(const std::string& name, bool isEnable, engine::Vec3 position) {
    return Spawn(name, isEnable, &position);
}

engine::GameObject* Pooling::Spawn(const std::string& name, bool isEnable, const engine::Vec3* position) {
    engine::GameObject* holder = Holder(name);
    engine::GameObject* object = nullptr;
    for (engine::Transform* child : holder->GetTransform()->GetChildren()) {
        if (engine::Object::IsAlive(child->GetGameObject())) {
            object = child->GetGameObject();
            break;
        }
    }
    if (!object) {
        auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/" + name);
        if (!source) return nullptr;  // the loader logged the miss
        object = position ? engine::Instantiate(source, *position) : engine::Instantiate(source);
        object->GetTransform()->SetRotationZ(0);
        object->SetName(name);
    } else {
        object->GetTransform()->SetParent(nullptr);
        if (position) object->GetTransform()->SetPosition(*position);
    }
    object->SetActive(isEnable);
    return object;
}

void Pooling::ReturnObject(const std::string& name, engine::GameObject* obj, float delay) {
    Holder(name);
    if (delay > 0) {
        StartCoroutine(DelayReturn(name, engine::Handle<engine::GameObject>(obj), delay));
        return;
    }
    ReturnImmediately(name, obj);
}

engine::Routine Pooling::DelayReturn(std::string name, engine::Handle<engine::GameObject> obj, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    ReturnImmediately(name, obj.Get());
}

void Pooling::ReturnImmediately(const std::string& name, engine::GameObject* obj) {
    if (!engine::Object::IsAlive(obj)) return;
    obj->SetName(name);
    obj->GetTransform()->SetParent(Holder(name)->GetTransform());
    obj->SetActive(false);
}

int Pooling::ParkedCount(const std::string& name) {
    int count = 0;
    for (engine::Transform* child : Holder(name)->GetTransform()->GetChildren())
        if (engine::Object::IsAlive(child->GetGameObject()) && !child->GetGameObject()->activeSelf()) ++count;
    return count;
}
