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
        engine::LogWarning("gameserver: configuration value {} unreadable ({}); using {}", name, e.what(), fallback);
        return fallback;
    }
}

nlohmann::json ConfigDb::PlayerLevels() const {
    nlohmann::json list = nlohmann::json::array();
    if (!m_Db) return list;
    try {
        if (!m_Db->HasTable("DBPlayerLevel")) return list;
        Statement query = m_Db->Prepare("SELECT level, xp FROM DBPlayerLevel ORDER BY level");
        while (query.Step()) list.push_back({{"level", query.Int(0)}, {"xp", query.Int(1)}});
    } catch (const DatabaseError& e) {
        engine::LogError("gameserver: reading player levels failed: {}", e.what());
    }
    return list;
}

}  // namespace server
