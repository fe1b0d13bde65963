// Equipment configuration and owned-item rows, equipment upgrade costs, talents and their prices.
#include <random>

#include "data/DBHelper.h"
#include "data/RowQuery.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "engine/core/SharedRandom.h"

// Looks up equipment, talent and price rows by scanning whole lists from GetList, which loads a
// table on first use and turns a database failure into an empty list. A miss gives a null row or
// an empty list, except for upgrade costs, which fall back to a default row. Owned items and
// talents are read the same way as configuration; nothing here writes.
std::shared_ptr<DBPlayerEquipmentItem> DBHelper::GetDBPlayerEquipmentFromDB(const std::string& uid) {
    return FirstRow(GetList<DBPlayerEquipmentItem>(),
                    [&](const DBPlayerEquipmentItem& r) { return r.uid == uid; });
}

std::shared_ptr<DBEquipment> DBHelper::GetEquipmentByNameCode(const std::string& nameCode) {
    return FirstRow(GetList<DBEquipment>(), [&](const DBEquipment& r) { return r.name_code == nameCode; });
}

RowList<DBEquipment> DBHelper::GetEquipmentBySpecial(int special) {
    return FilterRows(GetList<DBEquipment>(), [&](const DBEquipment& r) { return r.special == special; });
}

RowList<DBEquipment> DBHelper::GetListEquipment() {
    return GetList<DBEquipment>();
}

RowList<DBEquipmentUpgrade> DBHelper::GetListEquipmentUpgrades() {
    return GetList<DBEquipmentUpgrade>();
}

std::shared_ptr<DBEquipmentUpgrade> DBHelper::GetEquipmentUpgradeByLevel(int level) {
    if (auto row = FirstRow(GetListEquipmentUpgrades(),
                            [&](const DBEquipmentUpgrade& r) { return r.level == level; }))
        return row;
    return DBEquipmentUpgrade::GetDefault(level);
}

RowList<DBUpgrade> DBHelper::GetListUpgrades() {
    return GetList<DBUpgrade>();
}

// Talent rows repeat per level, so the level 1 row stands for the whole talent; a talent without
// one is not listed.
RowList<DBUpgrade> DBHelper::GetUniqueUpgrades() {
    return FilterRows(GetListUpgrades(), [](const DBUpgrade& r) { return r.level == 1; });
}

std::shared_ptr<DBUpgrade> DBHelper::GetUpgradeAt(const std::string& upgradeName, int level) {
    return FirstRow(GetListUpgrades(),
                    [&](const DBUpgrade& r) { return r.upgrade_name == upgradeName && r.level == level; });
}

RowList<DBPlayerUpgrade> DBHelper::GetListPlayerUpgrades() {
    return GetList<DBPlayerUpgrade>();
}

std::shared_ptr<DBPlayerUpgrade> DBHelper::GetPlayerUpgrade(const std::string& upgradeName) {
    return FirstRow(GetListPlayerUpgrades(),
                    [&](const DBPlayerUpgrade& r) { return r.upgrade_name == upgradeName; });
}

// Prices go by position, not by a field: with 10 rows, a count of 0 takes the first, 9 the last,
// and 10 or a negative count gives null. Reordering the rows changes the prices.
std::shared_ptr<DBUpgradePrice> DBHelper::GetUpgradePrice(int boughtCount) {
    auto rows = GetList<DBUpgradePrice>();
    if (boughtCount < 0 || static_cast<size_t>(boughtCount) >= rows.size()) return nullptr;
    return rows[static_cast<size_t>(boughtCount)];
}

int DBHelper::randomLevel() {
    auto gameData = GetGameData();
    // Player level 1 returns before the draw, so it takes no number from the shared generator.
    if (!gameData || gameData->level < 2) return 1;
    return std::uniform_int_distribution<int>(1, 9)(engine::SharedRandom());
}
