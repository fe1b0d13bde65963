#pragma once
// Base of everything the engine hands out by handle: game objects and components. Each live object sits
// in one slot of the object table; a Handle remembers the slot and its generation, so a handle to an
// object that was destroyed (or whose slot was reused) reads as empty instead of pointing at freed memory.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    int GetInstanceID() const { return m_InstanceId; }
    // True from the Destroy call on, although the memory stays valid until the end of the frame.
    bool IsDestroyed() const { return m_DestroyRequested; }
    // "Empty means null or destroyed": the test every handle and pointer check goes through.
    static bool IsAlive(const Object* object) { return object && !object->m_DestroyRequested; }

private:
    friend class ObjectTable;
    friend class Engine;
    template <typename T>
    friend class Handle;

    static constexpr uint32_t kNoSlot = std::numeric_limits<uint32_t>::max();
    uint32_t m_Slot = kNoSlot;
    uint32_t m_Generation = 0;
    int m_InstanceId = 0;
    bool m_DestroyRequested = false;
};

// Slot table of live objects. Main thread only.
class ObjectTable {
public:
    // Inline: every handle read goes through here. Never destroyed: handles may be read by destructors
    // running at exit.
    static ObjectTable& Instance() {
        static ObjectTable* table = new ObjectTable;
        return *table;
    }

    void Add(Object* object);
    void Remove(Object* object);  // frees the slot; later handles to it read empty
    Object* Get(uint32_t slot, uint32_t generation) const {
        if (slot >= m_Slots.size()) return nullptr;
        const Slot& s = m_Slots[slot];
        if (s.generation != generation || !s.object || s.object->m_DestroyRequested) return nullptr;
        return s.object;
    }
    std::size_t LiveCount() const { return m_Live; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_Slots;
    std::vector<uint32_t> m_Free;
    std::size_t m_Live = 0;
    int m_NextInstanceId = 1;
};

// A weak reference to a GameObject or a component: empty once its target is destroyed.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit on purpose, handles are taken from pointers everywhere
        if (object) {
            const Object* base = object;
            m_Slot = base->m_Slot;
            m_Generation = base->m_Generation;
        }
    }
    template <typename U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const {
        Object* o = ObjectTable::Instance().Get(m_Slot, m_Generation);
        return o ? static_cast<T*>(o) : nullptr;
    }
    bool IsEmpty() const { return Get() == nullptr; }
    explicit operator bool() const { return !IsEmpty(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return m_Slot == o.m_Slot && m_Generation == o.m_Generation; }
    bool operator==(std::nullptr_t) const { return IsEmpty(); }

private:
    uint32_t m_Slot = Object::kNoSlot;
    uint32_t m_Generation = 0;
};

}  // namespace engine
