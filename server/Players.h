#pragma once
// The players the server keeps: the player row, the game data and the worn equipment per player, and the
// player's other rows (heroes, equipment items, upgrades, stamina, shop items, ...) by kind and key. Rows
// are kept as the JSON objects the client sends, with the owner's id forced onto them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The largest amount of a currency or count: the largest integer every JSON reader keeps exactly, far from
// where 64-bit arithmetic wraps.
inline constexpr int64_t kMaxAmount = (int64_t{1} << 53) - 1;
inline constexpr int kCodeNotEnoughGold = 7;
inline constexpr int kCodeClientDataInvalid = 13;

// The outcome of a game-data push: error code 0 when stored, else the refusal; `gold` is what is held.
struct GameDataPush {
    int errorCode = 0;
    std::string message;
    int64_t gold = 0;
};

class Players {
public:
    Players(Database& db, const ConfigDb& config);
    // Heroes every account created from now on owns besides the first (the server's start-up setting).
    void SetStartingHeroes(std::vector<std::string> heroes) { m_StartingHeroes = std::move(heroes); }
    // Worlds 1 to `worlds` open for every account created from now on, the tutorial done (0: none).
    void SetUnlockWorlds(int worlds) { m_UnlockWorlds = worlds; }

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
    // the reported change. Refused (nothing stored) when a count is not a whole number in range or the
    // change would take the gold below 0 or past the limit.
    GameDataPush ApplyGameDataPush(const std::string& uid, const nlohmann::json& body);
    // Player fields from a text-to-text map; identity fields are never blanked by an empty value.
    nlohmann::json UpdatePlayerFields(const std::string& uid, const nlohmann::json& fields);
    bool NameTaken(const std::string& name, const std::string& exceptUid);

    // Values nested past the stored-row limit are refused (std::invalid_argument) and never stored.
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
    std::vector<std::string> m_StartingHeroes;
    int m_UnlockWorlds = 0;
};

}  // namespace server
