#pragma once
// One row per owned equipment item (weapons, armours and gear). Cache key: uid.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerEquipmentItem : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    int level = 0;
    int rarity = 0;
    std::string e_name_code{};
    float lucky_stat = 0;

    std::string getId() const override { return uid; }
    static const DBTable<DBPlayerEquipmentItem>& Table();
};
