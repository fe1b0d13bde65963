#pragma once
// Configuration rows of equipment items, their level costs and stat tables, and the account talents.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/HeroTables.h"
#include "data/tables/RowLookup.h"

// One row per equipment item, found by `name_code` (LookupKey). `type` is "armor", "weapon" or "gear";
// the first stat is the base stat that grows with level and rarity.
class DBEquipment : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    int special = 0;
    std::string perks;
    std::string weapon_code;
    std::string type;
    std::optional<std::vector<DBStat>> stats;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBEquipment>& Table();
};

// A stat table by type and level (LookupKey `type`_`level`).
class DBEquipmentStat : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string type;
    int level = 0;
    std::optional<std::vector<int>> values;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return type + "_" + KeyText(level); }
    static const DBTable<DBEquipmentStat>& Table();
};

// The cost of raising any equipment item from `level` (LookupKey "equipment_"`level`).
class DBEquipmentUpgrade : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int level = 0;
    int price = 0;
    int material = 0;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return MakeLookupKey(level); }
    static std::string MakeLookupKey(int level) { return "equipment_" + KeyText(level); }
    // The stand-in for a level without a row: price 1200 × level, material 50 × level; never stored.
    static std::shared_ptr<DBEquipmentUpgrade> GetDefault(int level);
    static const DBTable<DBEquipmentUpgrade>& Table();
};

// One account talent at one level (LookupKey `upgrade_name`_`level`).
class DBUpgrade : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string upgrade_name;
    int level = 0;
    std::shared_ptr<DBStat> stat;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return MakeLookupKey(upgrade_name, level); }
    static std::string MakeLookupKey(const std::string& name, int level) {
        return name + "_" + KeyText(level);
    }
    static const DBTable<DBUpgrade>& Table();
};

// The price of the account's talent purchase `number` (LookupKey); the price rule picks rows by position.
class DBUpgradePrice : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int number = 0;
    int price = 0;
    int unlock_level = 0;
    std::string force;
    std::string exclude;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(number); }
    static const DBTable<DBUpgradePrice>& Table();
};
