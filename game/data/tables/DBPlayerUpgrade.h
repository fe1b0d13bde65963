#pragma once
// One row per owned talent upgrade. Cache key: uid.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerUpgrade : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    std::string upgrade_name{};
    int level = 0;

    std::string getId() const override { return uid; }
    static const DBTable<DBPlayerUpgrade>& Table();
};
