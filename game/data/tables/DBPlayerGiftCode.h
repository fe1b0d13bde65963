#pragma once
// A gift code the player has entered. Cache key: name_code.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerGiftCode : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    std::string name_code{};
    bool is_receive = false;

    std::string getId() const override { return name_code; }
    static const DBTable<DBPlayerGiftCode>& Table();
};
