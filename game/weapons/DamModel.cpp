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

DamHistory::DamHistory() { m_ListDam.reserve(kHistoryReserve); }

bool DamHistory::ReceiveDam(int32_t instanceID) {
    if (!CheckCanReceiveDam(instanceID)) return false;
    m_ListDam.push_back(instanceID);
    return true;
}

bool DamHistory::CheckCanReceiveDam(int32_t instanceID) const {
    // Recent ids sit at the back: search from there.
    return std::find(m_ListDam.rbegin(), m_ListDam.rend(), instanceID) == m_ListDam.rend();
}
