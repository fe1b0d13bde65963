/*
 * Declares the text row, whose `languages` map is optional, so a row without translations differs
 * from one with an empty map.
 */
#pragma once
// Localised texts by name code. Cache key: name_code.
#include <cstdint>
#include <optional>
#include <string>

#include <map>
#include "data/DBTable.h"

class DBGameLanguage : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code{};
    std::optional<std::map<std::string, std::string>> languages{};

    std::string getId() const override { return name_code; }
    static const DBTable<DBGameLanguage>& Table();
};
