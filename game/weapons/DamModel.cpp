#include "weapons/DamModel.h"

#include <algorithm>

namespace {
constexpr int kHistoryReserve = 256;  // a character's first hits cost no reallocation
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

bool DamHistory::CheckCanReceiveDam(int32_t instanceID) const {
    if (m_Slots.empty()) return true;
    const uint64_t key = Key(instanceID);
    for (size_t i = Slot(key);; i = (i + 1) & (m_Slots.size() - 1)) {
        if (m_Slots[i] == key) return false;
        if (m_Slots[i] == 0) return true;
    }
}

void DamHistory::ResetData() {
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
