/*
 * Answers questions about the game's configuration from database tables, as JSON lists, structs or
 * single values. The constructor opens the database if it can, and the other methods read from it
 * without writing. A database that did not open, a table that is absent or a failed read yields an
 * empty result or the caller's fallback instead of an exception from the database. Lists that fail
 * midway keep the rows read so far. The simple tables share ReadRows; those that need filtering or
 * range checks run their own queries.
 */
#include "server/ConfigDb.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/JsonLimits.h"
#include "server/Numbers.h"

namespace server {

// m_Db stays null for an empty path, an absent file or a failed open, and the methods below test
// for that first. An empty path is accepted silently, while the other two are logged.
ConfigDb::ConfigDb(const std::string& path) {
    if (path.empty()) return;
    if (!std::filesystem::exists(path)) {
        engine::LogWarning("gameserver: configuration database {} not found; no versions served", path);
        return;
    }
    try {
        m_Db = std::make_unique<Database>(path);
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: cannot read configuration database {}: {}", path, e.what());
    }
}

// Rows with no set name belong to every set and are reported under the requested one. Asked for
// "A", with rows marked NULL, "A" and "B", the list holds the first two, both with config_set_name
// "A".
nlohmann::json ConfigDb::Versions(const std::string& configSetName) const {
    nlohmann::json list = nlohmann::json::array();
    if (!m_Db) return list;
    try {
        if (!m_Db->HasTable("DBConfigVersion")) return list;
        Statement query = m_Db->Prepare(
            "SELECT id, name, version, config_set_name FROM DBConfigVersion"
            " WHERE config_set_name IS NULL OR config_set_name = '' OR config_set_name = ? ORDER BY id");
        query.Bind(1, configSetName);
        while (query.Step()) {
            // Null and empty both mean no set here, in step with the WHERE clause above.
            std::string set = query.IsNull(3) || query.Text(3).empty() ? configSetName : query.Text(3);
            list.push_back({{"id", query.Int(0)},
                            {"name", query.Text(1)},
                            {"version", query.Int(2)},
                            {"config_set_name", set}});
        }
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading configuration versions failed: {}", e.what());
    }
    return list;
}

int ConfigDb::GetInt(const std::string& name, int fallback) const {
    if (!m_Db) return fallback;
    try {
        if (!m_Db->HasTable("DBGameConfig")) return fallback;
        Statement query = m_Db->Prepare("SELECT value FROM DBGameConfig WHERE name = ?");
        query.Bind(1, name);
        if (!query.Step()) return fallback;
        // The value is stored as text. std::stoi takes leading digits, so "12abc" gives 12, while
        // "abc" or a number too large for int throws. That is why this method catches
        // std::exception and not just DatabaseError.
        return std::stoi(query.Text(0));
    } catch (const std::exception& e) {
        engine::LogWarning("gameserver: configuration value {} unreadable ({}); using {}", name, e.what(),
                           fallback);
        return fallback;
    }
}

// Builds one JSON object per row, keyed by `names`. The three descriptions must agree: column i of
// the SELECT goes under names[i], as text if isText[i] is true and as an integer otherwise. For
// {"level", "xp"} with {false, false}, a row 2, 150 becomes level 2 and xp 150. `isText` needs at
// least as many entries as `names`, since its index is not checked. `table` serves only the
// existence test and the log.
nlohmann::json ConfigDb::ReadRows(const char* table, const char* sql, const std::vector<const char*>& names,
                                  const std::vector<bool>& isText) const {
    nlohmann::json list = nlohmann::json::array();
    if (!m_Db) return list;
    try {
        if (!m_Db->HasTable(table)) return list;
        Statement query = m_Db->Prepare(sql);
        while (query.Step()) {
            nlohmann::json row = nlohmann::json::object();
            for (size_t i = 0; i < names.size(); ++i) {
                int column = static_cast<int>(i);
                row[names[i]] =
                    isText[i] ? nlohmann::json(query.Text(column)) : nlohmann::json(query.Int(column));
            }
            list.push_back(row);
        }
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading {} failed: {}", table, e.what());
    }
    return list;
}

// Sorted by level, where the other lists built through ReadRows follow the row id.
nlohmann::json ConfigDb::PlayerLevels() const {
    return ReadRows("DBPlayerLevel", "SELECT level, xp FROM DBPlayerLevel ORDER BY level", {"level", "xp"},
                    {false, false});
}

nlohmann::json ConfigDb::Upgrades() const {
    return ReadRows("DBUpgrade", "SELECT upgrade_name, level FROM DBUpgrade ORDER BY id",
                    {"upgrade_name", "level"}, {true, false});
}

// The id sets the order but is not part of the rows, so a price's place in the list is the only
// trace of it. `force` is passed on as text.
nlohmann::json ConfigDb::UpgradePrices() const {
    return ReadRows("DBUpgradePrice", "SELECT price, unlock_level, force FROM DBUpgradePrice ORDER BY id",
                    {"price", "unlock_level", "force"}, {false, false, true});
}

// db_data goes out as the stored string, unparsed, so the receiver has to parse it; Rooms, by
// contrast, parses its own db_data here.
nlohmann::json ConfigDb::HeroConfigs() const {
    return ReadRows("DBHeroConfig",
                    "SELECT hero_name_code, element_type, db_data FROM DBHeroConfig ORDER BY id",
                    {"hero_name_code", "element_type", "db_data"}, {true, false, true});
}

nlohmann::json ConfigDb::HeroUpgrades() const {
    return ReadRows("DBHeroUpgrade", "SELECT level, price, material FROM DBHeroUpgrade ORDER BY id",
                    {"level", "price", "material"}, {false, false, false});
}

// Promotions of different name codes come in one list by id, not grouped, so a reader has to
// select by name_code.
nlohmann::json ConfigDb::HeroPromos() const {
    return ReadRows("DBHeroPromo", "SELECT name_code, level, medal FROM DBHeroPromo ORDER BY id",
                    {"name_code", "level", "medal"}, {true, false, false});
}

nlohmann::json ConfigDb::EquipmentUpgrades() const {
    return ReadRows("DBEquipmentUpgrade", "SELECT level, price, material FROM DBEquipmentUpgrade ORDER BY id",
                    {"level", "price", "material"}, {false, false, false});
}

namespace {

// The largest reward figure a configuration row may give.
constexpr int64_t kMaxFigure = 1000000000;

// A reward figure of a room's data: whole, from 0 to a billion; anything else reads as 0.
int64_t RoomFigure(const nlohmann::json& data, const char* name) {
    // Data that is not a JSON object is caught here and gives 0, so one badly written row does not
    // stop the others from loading.
    auto it = data.is_object() ? data.find(name) : data.end();
    if (!data.is_object() || it == data.end()) return 0;
    // With the limit of a billion, 1500 stays 1500, while -1 and 2000000000 both become 0 and are
    // not clamped to the nearest bound.
    return WholeNumber(*it, 0, kMaxFigure).value_or(0);
}

}  // namespace

// Rows sharing a room number are all kept, in id order within that number, so callers can meet
// several entries for one room.
std::vector<RoomRow> ConfigDb::Rooms(int64_t worldId) const {
    std::vector<RoomRow> rooms;
    if (!m_Db) return rooms;
    try {
        if (!m_Db->HasTable("DBRoom")) return rooms;
        Statement query = m_Db->Prepare(
            "SELECT worldId, room_number, ehpi, edmgi, level_bucket, db_data FROM DBRoom WHERE worldId = ?"
            " ORDER BY room_number, id");
        query.Bind(1, worldId);
        while (query.Step()) {
            RoomRow row;
            row.worldId = query.Int(0);
            row.roomNumber = query.Int(1);
            row.ehpi = query.Real(2);
            row.edmgi = query.Real(3);
            row.levelBucket = query.Text(4);
            // Parsed once per row and then searched for six figures. Each is checked on its own: a
            // gold_min of 100 beside a gold_max of -5 comes out as 100 and 0, so a minimum may
            // exceed its maximum.
            const nlohmann::json data = engine::json::ParseWithin(query.Text(5));
            row.goldMin = RoomFigure(data, "gold_min");
            row.goldMax = RoomFigure(data, "gold_max");
            row.coreXpMin = RoomFigure(data, "core_xp_min");
            row.coreXpMax = RoomFigure(data, "core_xp_max");
            row.playerXpMin = RoomFigure(data, "player_xp_min");
            row.playerXpMax = RoomFigure(data, "player_xp_max");
            rooms.push_back(row);
        }
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading the rooms of world {} failed: {}", worldId, e.what());
    }
    return rooms;
}

// An empty answer can mean an unknown world, an absent table, a failed read or an empty type;
// callers cannot tell these apart.
std::string ConfigDb::WorldType(int64_t index) const {
    if (!m_Db) return {};
    try {
        if (!m_Db->HasTable("DBWorldConfig")) return {};
        // `index` is an SQL keyword, so the column name must stay in quotes. If several rows share
        // the index, the lowest id wins.
        Statement query = m_Db->Prepare("SELECT type FROM DBWorldConfig WHERE \"index\" = ? ORDER BY id LIMIT 1");
        query.Bind(1, index);
        return query.Step() ? query.Text(0) : std::string();
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading the type of world {} failed: {}", index, e.what());
        return {};
    }
}

// With duplicate ids in the table, the row with the lowest `id` is used. The value is handed on as
// stored, without the range check that box amounts get.
std::optional<AchievementRow> ConfigDb::Achievement(const std::string& achieveId) const {
    if (!m_Db) return std::nullopt;
    try {
        if (!m_Db->HasTable("DBAchievement")) return std::nullopt;
        Statement query = m_Db->Prepare(
            "SELECT achieveId, variable, comparison, value, gachabox FROM DBAchievement WHERE achieveId = ?"
            " ORDER BY id LIMIT 1");
        query.Bind(1, achieveId);
        if (!query.Step()) return std::nullopt;
        return AchievementRow{query.Text(0), query.Text(1), query.Text(2), query.Int(3), query.Text(4)};
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading achievement {} failed: {}", achieveId, e.what());
        return std::nullopt;
    }
}

// An unknown box gives an empty list, the same as a failed open. Repeated items stay separate
// lines, in id order.
std::vector<BoxLine> ConfigDb::BoxLines(const std::string& boxId) const {
    std::vector<BoxLine> lines;
    if (!m_Db) return lines;
    try {
        if (!m_Db->HasTable("DBGachaBox")) return lines;
        Statement query = m_Db->Prepare("SELECT item, min, max FROM DBGachaBox WHERE boxId = ? ORDER BY id");
        query.Bind(1, boxId);
        while (query.Step()) {
            // Amounts outside 0 to a billion become 0, the rule RoomFigure applies to rooms: 250
            // stays 250, -3 turns into 0.
            auto amount = [&](int column) {
                int64_t value = query.Int(column);
                return value < 0 || value > kMaxFigure ? 0 : value;
            };
            lines.push_back({query.Text(0), amount(1), amount(2)});
        }
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading gacha box {} failed: {}", boxId, e.what());
    }
    return lines;
}

// start_date and rewards are passed on as stored text and only duration becomes a number, so the
// reader has to interpret the date and the rewards.
nlohmann::json ConfigDb::LeagueCycles() const {
    return ReadRows("DBLeagueCycle", "SELECT name_code, start_date, duration, rewards FROM DBLeagueCycle ORDER BY id",
                    {"name_code", "start_date", "duration", "rewards"}, {true, true, false, true});
}

}  // namespace server
