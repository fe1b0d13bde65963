#pragma once
// Pools of reusable objects keyed by template name. Parked objects are inactive children of a holder
// object per pool, under one persistent "ObjectPool" object, so they survive scene loads. Take hands
// out a parked object (or a new instance) at the top level of the active scene, at the given position
// and active again, so its components get OnEnable as on first use. Return deactivates and parks; a
// second return, or the return of an object that is gone, does nothing.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

class ObjectPool {
public:
    static ObjectPool& Instance();

    // Manages `source` under its name, parking `prefill` instances; a second registration of a name
    // already managed is ignored.
    void Register(const std::shared_ptr<ObjectTemplate>& source, int prefill = 0);
    bool IsRegistered(const std::string& name) const { return m_Pools.count(name) != 0; }
    // Makes sure `count` objects are parked. An unknown name is loaded as a template resource path.
    void Prefill(const std::string& name, int count);
    // nullptr (and one logged line) when the name has no template.
    GameObject* Take(const std::string& name, Vec3 position, Transform* parent = nullptr);
    GameObject* Take(const std::shared_ptr<ObjectTemplate>& source, Vec3 position,
                     Transform* parent = nullptr);
    void Return(GameObject* object);
    // Parks the object after `delaySeconds` of game (or real) time, unless it is gone, already parked
    // or taken again by then.
    void Return(GameObject* object, float delaySeconds, bool realTime = false);

    int ParkedCount(const std::string& name);
    bool IsParked(GameObject* object) const;
    // Whether the object was handed out by a pool (parked or taken), so that returning it parks it.
    bool IsPooled(GameObject* object) const;
    // Forgets every pool (parked objects are destroyed).
    void Clear();

private:
    struct Pool {
        std::string name;
        std::shared_ptr<ObjectTemplate> source;
        Handle<GameObject> holder;
        std::vector<Handle<GameObject>> parked;
    };
    struct Member {
        Pool* pool = nullptr;  // pools are never erased one by one, so the address holds until Clear
        uint64_t life = 0;  // counts takes, so a stale delayed return is ignored
        bool parked = false;
    };
    // The members by instance id, looked up on every take and return. The entries sit in one open
    // addressed array, so a lookup is about one cache line rather than a walk through hash nodes. Entries
    // are only ever added (until Clear), and the array may move when it grows: hold no Member across a
    // hook.
    class MemberTable {
    public:
        Member* Find(int id);
        const Member* Find(int id) const { return const_cast<MemberTable*>(this)->Find(id); }
        // The member of `id`, a default one when it had none.
        Member& operator[](int id);
        void Clear();

    private:
        struct Entry {
            int id = 0;
            bool used = false;
            Member member;
        };
        size_t SlotOf(int id) const;
        void Grow();

        std::vector<Entry> m_Entries;  // a power of two in size, at most half full
        size_t m_Used = 0;
    };
    Pool& Add(const std::string& name, const std::shared_ptr<ObjectTemplate>& source);
    Pool* FindOrLoad(const std::string& name);
    GameObject* Holder(Pool& pool);
    GameObject* MakeInstance(Pool& pool);
    void Park(GameObject* object, Pool& pool);
    // The first parked object (still inactive), counted as taken.
    GameObject* Unpark(Pool& pool);
    GameObject* TakeFrom(Pool& pool, Vec3 position, Transform* parent);
    void Prune(Pool& pool);

    std::unordered_map<std::string, Pool> m_Pools;
    MemberTable m_Members;
    Handle<GameObject> m_Root;
};

}  // namespace engine
