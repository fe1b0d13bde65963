#pragma once
// Purchases of one stamina offer within one time frame. Cache key: staminaId "_" time_frame.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerStamina : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    int staminaId = 0;
    std::string time_frame{};
    int count = 0;

    std::string getId() const override { return std::to_string(staminaId) + "_" + time_frame; }
    static const DBTable<DBPlayerStamina>& Table();
};
