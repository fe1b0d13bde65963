#pragma once
// The pacing of one advert placement. Cache key: placement (not id).
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBMediation : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string placement{};
    int cap = 0;
    int pace = 0;
    int chance = 0;

    std::string getId() const override { return placement; }
    static const DBTable<DBMediation>& Table();
};
