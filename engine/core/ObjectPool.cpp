#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

ObjectPool& ObjectPool::Instance() {
    static ObjectPool pool;
    return pool;
}

void ObjectPool::Register(const std::shared_ptr<ObjectTemplate>& source, int prefill) {
    if (!source) {
        LogError("ObjectPool: cannot register an empty template");
        return;
    }
    const std::string& name = source->GetName();
    if (m_Pools.count(name)) return;
    Add(name, source);
    if (prefill > 0) Prefill(name, prefill);
}

ObjectPool::Pool& ObjectPool::Add(const std::string& name, const std::shared_ptr<ObjectTemplate>& source) {
    Pool& pool = m_Pools[name];
    pool.name = name;
    pool.source = source;
    return pool;
}

ObjectPool::Pool* ObjectPool::FindOrLoad(const std::string& name) {
    auto it = m_Pools.find(name);
    if (it != m_Pools.end()) return &it->second;
    auto source = Resources::Load<ObjectTemplate>(name);
    if (!source) {
        LogError("ObjectPool: no template for pool '{}'", name);
        return nullptr;
    }
    return &Add(name, source);
}

GameObject* ObjectPool::Holder(Pool& pool) {
    if (!m_Root) {
        GameObject* root = GameObject::Create("ObjectPool");
        DontDestroyOnLoad(root);
        m_Root = root;
    }
    if (!pool.holder) pool.holder = GameObject::Create(pool.name, m_Root->GetTransform());
    return pool.holder.Get();
}

void ObjectPool::Prune(Pool& pool) {
    std::erase_if(pool.parked, [](const Handle<GameObject>& h) { return h.IsEmpty(); });
}

GameObject* ObjectPool::MakeInstance(Pool& pool) {
    GameObject* object = Instantiate(pool.source);
    if (!object) return nullptr;
    m_Members[object->GetInstanceID()] = Member{&pool, 0, false};
    return object;
}

void ObjectPool::Prefill(const std::string& name, int count) {
    Pool* pool = FindOrLoad(name);
    if (!pool) return;
    Prune(*pool);
    while (static_cast<int>(pool->parked.size()) < count) {
        GameObject* object = MakeInstance(*pool);
        if (!object) return;
        Park(object, m_Members[object->GetInstanceID()]);
    }
}

GameObject* ObjectPool::Take(const std::shared_ptr<ObjectTemplate>& source, Vec3 position,
                             Transform* parent) {
    if (!source) {
        LogError("ObjectPool: Take with an empty template");
        return nullptr;
    }
    Register(source);
    return Take(source->GetName(), position, parent);
}

GameObject* ObjectPool::Take(const std::string& name, Vec3 position, Transform* parent) {
    Pool* pool = FindOrLoad(name);
    if (!pool) return nullptr;
    // A take runs for every shot fired and hands out the first live parked object: only the gone ones
    // ahead of it need dropping here, the full prune of a long pool is left to Prefill and ParkedCount.
    auto firstLive = std::find_if(pool->parked.begin(), pool->parked.end(),
                                  [](const Handle<GameObject>& h) { return !h.IsEmpty(); });
    pool->parked.erase(pool->parked.begin(), firstLive);
    GameObject* object = pool->parked.empty() ? MakeInstance(*pool) : Unpark(*pool);
    if (!object) return nullptr;
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetPosition(position);
    object->SetActive(true);
    return object;
}

GameObject* ObjectPool::Unpark(Pool& pool) {
    GameObject* object = pool.parked.front().Get();
    pool.parked.erase(pool.parked.begin());
    Member& member = m_Members[object->GetInstanceID()];
    member.parked = false;
    ++member.life;
    return object;
}

void ObjectPool::Park(GameObject* object, Member& member) {
    Pool& pool = *member.pool;
    object->SetActive(false);
    if (!Object::IsAlive(object)) return;  // a disable hook destroyed it
    object->GetTransform()->SetParent(Holder(pool)->GetTransform(), false);
    member.parked = true;
    pool.parked.emplace_back(object);
}

void ObjectPool::Return(GameObject* object) {
    if (!Object::IsAlive(object)) return;
    auto it = m_Members.find(object->GetInstanceID());
    if (it == m_Members.end()) {
        LogWarning("ObjectPool: '{}' was not taken from a pool; deactivated only", object->GetName());
        object->SetActive(false);
        return;
    }
    if (it->second.parked) return;
    Park(object, it->second);
}

void ObjectPool::Return(GameObject* object, float delaySeconds, bool realTime) {
    if (delaySeconds <= 0) {
        Return(object);
        return;
    }
    if (!Object::IsAlive(object)) return;
    auto it = m_Members.find(object->GetInstanceID());
    uint64_t life = it == m_Members.end() ? 0 : it->second.life;
    Handle<GameObject> handle(object);
    // The one pool is named rather than captured: the call then fits in the timer without a heap block
    // (effects are returned late on every shot and hit).
    Engine::Instance().Schedule(delaySeconds, realTime, [handle, life] {
        GameObject* target = handle.Get();
        if (!target) return;
        ObjectPool& pools = Instance();
        auto member = pools.m_Members.find(target->GetInstanceID());
        if (member != pools.m_Members.end() && member->second.life != life) return;
        pools.Return(target);
    });
}

int ObjectPool::ParkedCount(const std::string& name) {
    auto it = m_Pools.find(name);
    if (it == m_Pools.end()) return 0;
    Prune(it->second);
    return static_cast<int>(it->second.parked.size());
}

bool ObjectPool::IsParked(GameObject* object) const {
    if (!Object::IsAlive(object)) return false;
    auto it = m_Members.find(object->GetInstanceID());
    return it != m_Members.end() && it->second.parked;
}

bool ObjectPool::IsPooled(GameObject* object) const {
    return Object::IsAlive(object) && m_Members.count(object->GetInstanceID()) != 0;
}

void ObjectPool::Clear() {
    for (auto& [name, pool] : m_Pools) {
        for (auto& h : pool.parked) {
            if (GameObject* o = h.Get()) Destroy(o);
        }
    }
    m_Pools.clear();
    m_Members.clear();
}

}  // namespace engine
