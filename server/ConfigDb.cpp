#include "server/ConfigDb.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace server {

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
        return std::stoi(query.Text(0));
    } catch (const std::exception& e) {
        engine::LogWarning("gameserver: configuration value {} unreadable ({}); using {}", name, e.what(),
                           fallback);
        return fallback;
    }
}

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

nlohmann::json ConfigDb::PlayerLevels() const {
    return ReadRows("DBPlayerLevel", "SELECT level, xp FROM DBPlayerLevel ORDER BY level", {"level", "xp"},
                    {false, false});
}

nlohmann::json ConfigDb::Upgrades() const {
    return ReadRows("DBUpgrade", "SELECT upgrade_name, level FROM DBUpgrade ORDER BY id",
                    {"upgrade_name", "level"}, {true, false});
}

nlohmann::json ConfigDb::UpgradePrices() const {
    return ReadRows("DBUpgradePrice", "SELECT price, unlock_level, force FROM DBUpgradePrice ORDER BY id",
                    {"price", "unlock_level", "force"}, {false, false, true});
}

nlohmann::json ConfigDb::HeroConfigs() const {
    return ReadRows("DBHeroConfig",
                    "SELECT hero_name_code, element_type, db_data FROM DBHeroConfig ORDER BY id",
                    {"hero_name_code", "element_type", "db_data"}, {true, false, true});
}

nlohmann::json ConfigDb::HeroUpgrades() const {
    return ReadRows("DBHeroUpgrade", "SELECT level, price, material FROM DBHeroUpgrade ORDER BY id",
                    {"level", "price", "material"}, {false, false, false});
}

nlohmann::json ConfigDb::HeroPromos() const {
    return ReadRows("DBHeroPromo", "SELECT name_code, level, medal FROM DBHeroPromo ORDER BY id",
                    {"name_code", "level", "medal"}, {true, false, false});
}

nlohmann::json ConfigDb::EquipmentUpgrades() const {
    return ReadRows("DBEquipmentUpgrade", "SELECT level, price, material FROM DBEquipmentUpgrade ORDER BY id",
                    {"level", "price", "material"}, {false, false, false});
}

nlohmann::json ConfigDb::LeagueCycles() const {
    return ReadRows("DBLeagueCycle", "SELECT name_code, start_date, duration, rewards FROM DBLeagueCycle ORDER BY id",
                    {"name_code", "start_date", "duration", "rewards"}, {true, true, false, true});
}

}  // namespace server
