#pragma once
// Which version of one configuration the local tables hold. Cache key: id as decimal text.
#include <cstdint>
#include <optional>
#include <string>

#include "data/DBTable.h"

class DBConfigVersion : public CachableObject {
public:
    int id = 0;
    std::string name{};
    int version = 0;
    std::string config_set_name{};

    DBConfigVersion() = default;
    DBConfigVersion(std::string name_, int version_) : name(std::move(name_)), version(version_) {}

    std::string getId() const override { return std::to_string(id); }
    static const DBTable<DBConfigVersion>& Table();
};
