#include "weapons/DamModel.h"

#include <algorithm>

namespace {
// Room for a character's first hits in a block small enough for the allocator's quick lists: enemies are
// made by the hundred and most take few hits, while the histories of those under steady fire grow a
// few times until they hold the events still in flight (see Forget) and stay at that size.
constexpr int kHistoryReserve = 32;
}

const char* DamEffectName(DamEffect effect) {
    switch (effect) {
        case DamEffect::Fire: return "Fire";
        case DamEffect::Ice: return "Ice";
        case DamEffect::Poison: return "Poison";
        case DamEffect::Electric: return "Electric";
        case DamEffect::Normal: return "Normal";
        case DamEffect::SmallElectric: return "SmallElectric";
        case DamEffect::Firework: return "Firework";
        case DamEffect::None: break;
    }
    return "None";
}

const DamEffectList::Items& DamEffectList::Empty() {
    static const Items empty;
    return empty;
}

DamHistory::DamHistory() { m_Slots.assign(kHistoryReserve * 2, 0); }

namespace {
uint64_t Key(int32_t instanceID) { return static_cast<uint64_t>(static_cast<uint32_t>(instanceID)) + 1; }
}  // namespace

size_t DamHistory::Slot(uint64_t key) const {
    // Fibonacci hashing: ids are handed out one after another, and this spreads such runs evenly.
    const uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed >> 32) & (m_Slots.size() - 1);
}

bool DamHistory::ReceiveDam(int32_t instanceID) {
    if (!CheckCanReceiveDam(instanceID)) return false;
    // At most half full, so a probe soon meets an empty slot.
    if ((m_Count + 1) * 2 > m_Slots.size()) Rehash(std::max<size_t>(m_Slots.size() * 2, kHistoryReserve * 2));
    Insert(Key(instanceID));
    ++m_Count;
    return true;
}

size_t DamHistory::Find(uint64_t key) const {
    size_t i = Slot(key);
    while (m_Slots[i] != key && m_Slots[i] != 0) i = (i + 1) & (m_Slots.size() - 1);
    return i;
}

bool DamHistory::CheckCanReceiveDam(int32_t instanceID) const {
    if (m_Slots.empty()) return true;
    return m_Slots[Find(Key(instanceID))] == 0;
}

bool DamHistory::Forget(int32_t instanceID) {
    if (m_Count == 0) return false;
    const size_t mask = m_Slots.size() - 1;
    size_t gap = Find(Key(instanceID));
    if (m_Slots[gap] == 0) return false;
    // Each later entry of the run moves into the gap unless its home slot lies after the gap (cyclically
    // in (gap, at]): moved past its home, a probe from there would stop at the gap and miss it.
    for (size_t at = (gap + 1) & mask; m_Slots[at] != 0; at = (at + 1) & mask) {
        const size_t home = Slot(m_Slots[at]);
        const bool staysPut = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (staysPut) continue;
        m_Slots[gap] = m_Slots[at];
        gap = at;
    }
    m_Slots[gap] = 0;
    --m_Count;
    return true;
}

void DamHistory::ResetData() {
    if (m_Count == 0) return;  // without tombstones an empty history has nothing but empty slots
    m_Count = 0;
    std::fill(m_Slots.begin(), m_Slots.end(), 0);
}

void DamHistory::Insert(uint64_t key) {
    size_t i = Slot(key);
    while (m_Slots[i] != 0) i = (i + 1) & (m_Slots.size() - 1);
    m_Slots[i] = key;
}

void DamHistory::Rehash(size_t slots) {
    std::vector<uint64_t> old(slots, 0);
    old.swap(m_Slots);
    for (uint64_t key : old)
        if (key != 0) Insert(key);
}
