/*
 * Keeps instances of templates for reuse, so that a take can wake a parked object instead of
 * building one. A take ends in TakeFrom, which wakes the first live parked object or makes a new
 * one; a return ends in Park, which deactivates the object and moves it under its pool's holder.
 * Both meet in the member table, which tells by instance id which pool an object belongs to,
 * whether it is parked and how often it was reused. Hooks run inside these calls and may call back
 * into the pools.
 */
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

ObjectPool::Member* ObjectPool::MemberTable::Find(int id) {
    // The mask below would wrap round on an empty table. Past this test the probe always ends,
    // because the table is at most half full and so has an unused slot.
    if (m_Entries.empty()) return nullptr;
    for (size_t slot = SlotOf(id);; slot = (slot + 1) & (m_Entries.size() - 1)) {
        Entry& entry = m_Entries[slot];
        if (!entry.used) return nullptr;
        if (entry.id == id) return &entry.member;
    }
}

ObjectPool::Member& ObjectPool::MemberTable::operator[](int id) {
    if (Member* member = Find(id)) return *member;
    // The first member grows the table from 0 to 64 entries; the 32nd still fits (2 * 32 = 64) and
    // the 33rd doubles it to 128. The slot is computed after this, since growing changes the mask.
    if (2 * (m_Used + 1) > m_Entries.size()) Grow();
    size_t slot = SlotOf(id);
    while (m_Entries[slot].used) slot = (slot + 1) & (m_Entries.size() - 1);
    Entry& entry = m_Entries[slot];
    entry.id = id;
    entry.used = true;
    ++m_Used;
    return entry.member;
}

void ObjectPool::MemberTable::Clear() {
    m_Entries.clear();
    m_Used = 0;
}

// With 64 entries the ids 1, 2 and 3 land in slots 49, 34 and 19. The mask works as a modulo
// because the size is a power of two.
size_t ObjectPool::MemberTable::SlotOf(int id) const {
    // Instance ids are handed out in sequence; the multiplication spreads neighbours over the table.
    return (static_cast<uint32_t>(id) * 2654435761u) & (m_Entries.size() - 1);
}

void ObjectPool::MemberTable::Grow() {
    std::vector<Entry> old(std::max<size_t>(64, m_Entries.size() * 2));
    old.swap(m_Entries);
    // A slot depends on the table size, so each entry is placed anew. The ids are distinct
    // already, so no lookup is needed and m_Used stays as it was.
    for (const Entry& entry : old) {
        if (!entry.used) continue;
        size_t slot = SlotOf(entry.id);
        while (m_Entries[slot].used) slot = (slot + 1) & (m_Entries.size() - 1);
        m_Entries[slot] = entry;
    }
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

// Members keep the address of their pool. An unordered_map does not move its elements when it
// grows, so adding pools leaves those addresses valid.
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

// Handles read empty once their object is destroyed, so a lost root or holder is made again on the
// next park.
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
    // Starts as taken, with life 0: TakeFrom hands the object out directly, while Prefill parks it
    // next.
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
        Park(object, *pool);
    }
}

GameObject* ObjectPool::Take(const std::shared_ptr<ObjectTemplate>& source, Vec3 position,
                             Transform* parent) {
    if (!source) {
        LogError("ObjectPool: Take with an empty template");
        return nullptr;
    }
    // Every shot takes by template: one lookup both registers the pool and finds it.
    auto it = m_Pools.find(source->GetName());
    // A pool already under this name is used even when it was made from another template object.
    Pool& pool = it != m_Pools.end() ? it->second : Add(source->GetName(), source);
    return TakeFrom(pool, position, parent);
}

GameObject* ObjectPool::Take(const std::string& name, Vec3 position, Transform* parent) {
    Pool* pool = FindOrLoad(name);
    if (!pool) return nullptr;
    return TakeFrom(*pool, position, parent);
}

GameObject* ObjectPool::TakeFrom(Pool& pool, Vec3 position, Transform* parent) {
    // A take runs for every shot fired and hands out the first live parked object: only the gone ones
    // ahead of it need dropping here, the full prune of a long pool is left to Prefill and ParkedCount.
    auto firstLive = std::find_if(pool.parked.begin(), pool.parked.end(),
                                  [](const Handle<GameObject>& h) { return !h.IsEmpty(); });
    // With gone, gone, A, gone parked, the first two are dropped and A comes to the front, where
    // Unpark takes it. With none alive the list ends up empty and a new instance is made.
    pool.parked.erase(pool.parked.begin(), firstLive);
    GameObject* object = pool.parked.empty() ? MakeInstance(pool) : Unpark(pool);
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
    // From here on, a delayed return scheduled during an earlier use no longer matches.
    ++member.life;
    return object;
}

void ObjectPool::Park(GameObject* object, Pool& pool) {
    object->SetActive(false);
    if (!Object::IsAlive(object)) return;  // a disable hook destroyed it
    object->GetTransform()->SetParent(Holder(pool)->GetTransform(), false);
    // Looked up after the hooks: one that took from a pool may have moved the members.
    if (Member* member = m_Members.Find(object->GetInstanceID())) member->parked = true;
    pool.parked.emplace_back(object);
}

void ObjectPool::Return(GameObject* object) {
    if (!Object::IsAlive(object)) return;
    const Member* member = m_Members.Find(object->GetInstanceID());
    if (!member) {
        LogWarning("ObjectPool: '{}' was not taken from a pool; deactivated only", object->GetName());
        object->SetActive(false);
        return;
    }
    // Parking twice would list the object twice and hand it to two takers.
    if (member->parked) return;
    Park(object, *member->pool);
}

void ObjectPool::Return(GameObject* object, float delaySeconds, bool realTime) {
    if (delaySeconds <= 0) {
        Return(object);
        return;
    }
    if (!Object::IsAlive(object)) return;
    const Member* member = m_Members.Find(object->GetInstanceID());
    uint64_t life = member ? member->life : 0;
    Handle<GameObject> handle(object);
    // The one pool is named rather than captured: the call then fits in the timer without a heap block
    // (effects are returned late on every shot and hit).
    Engine::Instance().Schedule(delaySeconds, realTime, [handle, life] {
        GameObject* target = handle.Get();
        if (!target) return;
        ObjectPool& pools = Instance();
        const Member* member = pools.m_Members.Find(target->GetInstanceID());
        // Scheduled at life 0, then returned early and taken again, the object is at life 1 when
        // the timer fires, so its new user keeps it.
        if (member && member->life != life) return;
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
    const Member* member = m_Members.Find(object->GetInstanceID());
    return member && member->parked;
}

bool ObjectPool::IsPooled(GameObject* object) const {
    return Object::IsAlive(object) && m_Members.Find(object->GetInstanceID()) != nullptr;
}

void ObjectPool::Clear() {
    for (auto& [name, pool] : m_Pools) {
        for (auto& h : pool.parked) {
            if (GameObject* o = h.Get()) Destroy(o);
        }
    }
    m_Pools.clear();
    // Objects still in use live on but lose their membership: returning one later just deactivates
    // it, with a warning.
    m_Members.Clear();
}

}  // namespace engine
