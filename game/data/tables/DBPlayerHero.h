#pragma once
// One row per owned hero. Cache key: uid.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBPlayerHero : public CachableObject {
public:
    std::string uid{};
    int level = 0;
    int evolve = 0;
    int current_skin = 0;
    std::string playerUid{};
    std::string hero_name_code{};
    int busy_status = 0;
    int power = 0;

    // A level or evolve of 0 or below becomes 1; the stored row keeps its values until written.
    void Normalize() {
        if (level <= 0) level = 1;
        if (evolve <= 0) evolve = 1;
    }

    std::string getId() const override { return uid; }
    static const DBTable<DBPlayerHero>& Table();
};
