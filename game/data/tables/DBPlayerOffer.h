#pragma once
// A record of an offer bought by the player. Cache key: offer_ref_id as decimal text.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerOffer : public CachableObject {
public:
    std::string uid{};
    std::string playerUid{};
    int offer_ref_id = 0;
    std::string status{};
    std::string msg{};
    std::string iap_id{};
    std::string receipt{};

    std::string getId() const override { return std::to_string(offer_ref_id); }
    static const DBTable<DBPlayerOffer>& Table();
};
