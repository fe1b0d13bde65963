#pragma once
// Read-only view of the shipped configuration database: the table versions the client syncs against and
// the few configuration values a new player's starting record needs. A missing or unreadable file gives
// an empty list and the built-in defaults.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Database.h"

namespace server {

// One "DBRoom" row: a room of a world with the ranges its rewards are drawn from, each from min (included)
// to max (excluded), the minimum itself when the maximum is not above it.
struct RoomRow {
    int64_t worldId = 0;
    int64_t roomNumber = 0;
    double ehpi = 0;
    double edmgi = 0;
    std::string levelBucket;
    int64_t goldMin = 0, goldMax = 0;
    int64_t coreXpMin = 0, coreXpMax = 0;
    int64_t playerXpMin = 0, playerXpMax = 0;
};

// One "DBAchievement" row: the player value it reads, how it is compared, the target and the box it pays.
struct AchievementRow {
    std::string achieveId;
    std::string variable;
    std::string comparison;
    int64_t value = 0;
    std::string gachabox;
};

// One "DBGachaBox" line: an item and the range its amount is drawn from (min included, max excluded, the
// minimum itself when the maximum is not above it).
struct BoxLine {
    std::string item;
    int64_t min = 0, max = 0;
};

class ConfigDb {
public:
    explicit ConfigDb(const std::string& path);  // empty path: no configuration database

    // The "DBConfigVersion" rows of one configuration set (rows without a set name belong to every set).
    nlohmann::json Versions(const std::string& configSetName) const;
    int GetInt(const std::string& name, int fallback) const;
    // The "DBPlayerLevel" rows as (level, xp) in level order.
    nlohmann::json PlayerLevels() const;
    // The "DBUpgrade" rows (upgrade_name, level) and "DBUpgradePrice" rows (price, unlock_level, force), in
    // table order.
    nlohmann::json Upgrades() const;
    nlohmann::json UpgradePrices() const;
    // The rows the hero routes price their actions with, in table order: "DBHeroConfig" as
    // (hero_name_code, element_type, db_data as text), "DBHeroUpgrade" as (level, price, material) and
    // "DBHeroPromo" as (name_code, level, medal).
    nlohmann::json HeroConfigs() const;
    nlohmann::json HeroUpgrades() const;
    nlohmann::json HeroPromos() const;
    // The "DBEquipmentUpgrade" rows as (level, price, material), in table order.
    nlohmann::json EquipmentUpgrades() const;
    // The "DBRoom" rows of one world in room-number order; reward figures out of range read as 0.
    std::vector<RoomRow> Rooms(int64_t worldId) const;
    // The "type" of the "DBWorldConfig" row with this index ("story", "endless", ...), empty when none.
    std::string WorldType(int64_t index) const;
    // The "DBAchievement" row of this id, if any.
    std::optional<AchievementRow> Achievement(const std::string& achieveId) const;
    // The "DBGachaBox" lines of one box, in table order; amounts out of range read as 0.
    std::vector<BoxLine> BoxLines(const std::string& boxId) const;
    // The "DBLeagueCycle" rows as (name_code, start_date, duration, rewards), in table order.
    nlohmann::json LeagueCycles() const;

private:
    nlohmann::json ReadRows(const char* table, const char* sql, const std::vector<const char*>& names,
                            const std::vector<bool>& isText) const;

    std::unique_ptr<Database> m_Db;
};

}  // namespace server
