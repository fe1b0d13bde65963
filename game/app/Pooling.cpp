/*
 * Reuses game objects by name instead of creating them each time. Under the pool's own object sits
 * one holder per name, and the children of a holder are the objects free for use. Spawn takes a
 * child out or instantiates the prefab; the return methods end in Park, which puts the object back
 * under its holder and deactivates it. Delayed returns run as coroutines that hold handles, since
 * either object may be destroyed during the wait. Prefill fills a holder ahead of need.
 */
#include "app/Pooling.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

Pooling* Pooling::Instance() {
    if (!instance) {
        engine::GameObject* host = engine::GameObject::Create("Pooling");
        Pooling* created = host->AddComponent<Pooling>();
        // Awake normally has set the handle by now; this covers the case where it has not.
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

// Finds the holder by name among live children and creates it when missing, so even a mere count
// leaves an empty holder behind.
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

// A null position means none was given: a reused object then stays where it was. The result is
// null only when the prefab cannot be loaded.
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
        // The object gets the pool name, by which a late return can find its holder again.
        object->SetName(name);
    } else {
        // Leaving the holder is what marks the object as taken; still parented there, it would be
        // handed out again by the next spawn.
        object->GetTransform()->SetParent(nullptr);
        if (position) object->GetTransform()->SetPosition(*position);
    }
    object->SetActive(isEnable);
    return object;
}

void Pooling::ReturnObject(const std::string& name, engine::GameObject* obj, float delay) {
    engine::GameObject* holder = Holder(name);
    // Zero or a negative delay parks at once, without a coroutine.
    if (delay > 0) {
        StartCoroutine(DelayReturn(engine::Handle<engine::GameObject>(holder), engine::Handle<engine::GameObject>(obj), delay));
        return;
    }
    Park(*holder, obj);
}

engine::Routine Pooling::DelayReturn(engine::Handle<engine::GameObject> holder, engine::Handle<engine::GameObject> obj,
                                     float delay) {
    // Waits in real time, so a changed game time scale does not stretch or shorten the delay.
    co_await engine::WaitForSecondsRealtime(delay);
    engine::GameObject* object = obj.Get();
    // Park ignores an object that died during the wait, so only the holder is tested here.
    if (engine::GameObject* home = holder.Get()) Park(*home, object);
    else if (object) ReturnImmediately(object->GetName(), object);  // the holder went meanwhile: made again
}

void Pooling::ReturnImmediately(const std::string& name, engine::GameObject* obj) {
    if (!engine::Object::IsAlive(obj)) return;
    Park(*Holder(name), obj);
}

void Pooling::Park(engine::GameObject& holder, engine::GameObject* obj) {
    if (!engine::Object::IsAlive(obj)) return;
    // The name is restored in case it was changed while the object was out.
    obj->SetName(holder.GetName());
    obj->GetTransform()->SetParent(holder.GetTransform());
    obj->SetActive(false);
}

void Pooling::Prefill(const std::string& name, int count) {
    ReserveDelayedReturns(count);
    // With 3 parked and a count of 5, the loop below takes those 3, makes 2 more and parks all 5.
    // With 5 or more parked nothing is spawned.
    if (ParkedCount(name) >= count) return;
    // Spawning takes the parked ones first and then makes new ones; all are parked again only once
    // `count` are out, or each would be taken again by the next spawn.
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object = Spawn(name, false, nullptr);
        if (!object) break;  // the loader logged the miss
        out.push_back(object);
    }
    engine::GameObject* holder = Holder(name);
    for (engine::GameObject* object : out) Park(*holder, object);
}

void Pooling::ReserveDelayedReturns(int count) {
    // A negative count would turn into a huge size_t in the casts below.
    if (count <= 0) return;
    engine::Engine::Instance().ReserveRoutines(static_cast<size_t>(count));
    // Returns made and dropped unstarted: their frames stay spare for the returns of the fight.
    std::vector<engine::Routine> returns;
    returns.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) returns.push_back(DelayReturn({}, {}, 0));
}

// Counts live, inactive children of the holder; objects in use sit elsewhere and are not included.
int Pooling::ParkedCount(const std::string& name) {
    int count = 0;
    for (engine::Transform* child : Holder(name)->GetTransform()->GetChildren())
        if (engine::Object::IsAlive(child->GetGameObject()) && !child->GetGameObject()->activeSelf()) ++count;
    return count;
}
