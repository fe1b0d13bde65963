#pragma once
// The tunable name/value settings of the game; the typed getters of DBHelper parse `value`.
#include <string>

#include "data/DBTable.h"

class DBGameConfig : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name;
    std::string value;

    std::string getId() const override { return name; }
    static const DBTable<DBGameConfig>& Table();
};
