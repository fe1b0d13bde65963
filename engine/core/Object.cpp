/*
 * Fills and frees the table slots that handles resolve through, reusing freed slots last in, first
 * out.
 */
#include "engine/core/Object.h"

namespace engine {

void ObjectTable::Add(Object* object) {
    uint32_t slot;
    if (!m_Free.empty()) {
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    m_Slots[slot].object = object;
    object->m_Slot = slot;
    object->m_Generation = m_Slots[slot].generation;
    object->m_InstanceId = m_NextInstanceId++;
    ++m_Live;
}

void ObjectTable::Remove(Object* object) {
    uint32_t slot = object->m_Slot;
    if (slot >= m_Slots.size() || m_Slots[slot].object != object) return;
    m_Slots[slot].object = nullptr;
    // A handle made at generation 1 stops matching once this reads 2, even after another object
    // moves into the slot.
    ++m_Slots[slot].generation;
    m_Free.push_back(slot);
    object->m_Slot = Object::kNoSlot;
    --m_Live;
}

}  // namespace engine
