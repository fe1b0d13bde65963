#pragma once
// The equipped slots of a player, one row per player. Cache key: playerUid (not uid).
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerEquipment : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    std::string weapon{};
    std::string armor{};
    std::string gear1{};
    std::string gear2{};
    float lucky_stat = 1.0f;

    // The item uid in an EquipmentSlot (weapon 0, armor 1, gear1 2, gear2 3); "" for any other slot.
    std::string GetItem(int slot) const;

    std::string getId() const override { return playerUid; }
    static const DBTable<DBPlayerEquipment>& Table();
};
