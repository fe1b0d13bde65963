#pragma once
// The players the server keeps: the player row, the game data and the worn equipment per player, and the
// player's other rows (heroes, equipment items, upgrades, stamina, shop items, ...) by kind and key. Rows
// are kept as the JSON objects the client sends, with the owner's id forced onto them.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ConfigDb.h"
#include "server/Database.h"
#include "server/NewPlayer.h"

namespace server {

// Row kinds of the player_rows table.
namespace RowKind {
inline constexpr const char* kHero = "hero";
inline constexpr const char* kEquipmentItem = "equipment_item";
inline constexpr const char* kUpgrade = "upgrade";
inline constexpr const char* kStamina = "stamina";
}  // namespace RowKind

class Players {
public:
    Players(Database& db, const ConfigDb& config);

    bool Exists(const std::string& uid);
    std::optional<nlohmann::json> Player(const std::string& uid);
    nlohmann::json Create(const NewPlayerInfo& info, std::optional<int64_t> hubAccountId);
    std::optional<std::string> PlayerOfHubAccount(int64_t accountId);
    std::optional<int64_t> HubAccountOf(const std::string& uid);
    void LinkHubAccount(const std::string& uid, int64_t accountId);

    nlohmann::json GameData(const std::string& uid);
    void SaveGameData(const std::string& uid, nlohmann::json gameData);
    // The whole player as the player-data load answers it.
    nlohmann::json Gears(const std::string& uid);

    // A game-data push: the pushed row replaces the stored one, except that gold is the stored gold plus
    // the reported change. Answers the gold the server now holds.
    int64_t ApplyGameDataPush(const std::string& uid, const nlohmann::json& body);
    // Player fields from a text-to-text map; identity fields are never blanked by an empty value.
    nlohmann::json UpdatePlayerFields(const std::string& uid, const nlohmann::json& fields);
    bool NameTaken(const std::string& name, const std::string& exceptUid);

    // One row or an array of rows of a kind; a row's key is its `keyField` (a new GUID when missing).
    void UpsertRows(const std::string& uid, const std::string& kind, const nlohmann::json& rows,
                    const std::string& keyField = "uid");
    nlohmann::json Rows(const std::string& uid, const std::string& kind);
    std::optional<nlohmann::json> Row(const std::string& uid, const std::string& kind,
                                      const std::string& key);
    void DeleteRow(const std::string& uid, const std::string& kind, const std::string& key);
    void SetEquipment(const std::string& uid, nlohmann::json equipment);

private:
    std::optional<nlohmann::json> ReadColumn(const std::string& uid, const char* column);
    void WriteColumn(const std::string& uid, const char* column, const nlohmann::json& value);
    void PutRow(const std::string& uid, const std::string& kind, const std::string& key,
                const nlohmann::json& row);

    Database& m_Db;
    const ConfigDb& m_Config;
};

}  // namespace server
