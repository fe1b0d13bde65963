#pragma once
// One row per completed purchase of a shop item or stamina offer made on the device. Cache key: uid.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerShopItem : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    std::string item_code{};
    std::string status{};
    std::string msg{};
    std::string iap_id{};
    std::string receipt{};
    std::string type{};

    std::string getId() const override { return uid; }
    static const DBTable<DBPlayerShopItem>& Table();
};
