/*
 * Sells a player the next talent level. The levels owned are summed to find how many purchases
 * were made, which selects the price row; account level and gold are checked against it, a talent
 * is picked, and then the game data and the talent row are saved. Refusals return an error code
 * before anything is written. The helpers work on JSON rows and read missing or mistyped fields as
 * 0 or empty text.
 */
#include "server/Talents.h"


#include "engine/platform/Guid.h"
#include "server/Draws.h"

namespace server {

namespace {

constexpr int kUpgradeNotEnoughGold = 3000;
constexpr int kUpgradeNotEnoughLevel = 3001;
constexpr int kUpgradeMaxCount = 3002;

// A number held as text or as a float also reads as 0, since only JSON integers are accepted.
int64_t IntOf(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string TextOf(const nlohmann::json& row, const char* name) {
    auto it = row.find(name);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A talent not owned has level 0, which makes level 1 its next.
int64_t OwnedLevel(const nlohmann::json& owned, const std::string& name) {
    for (const auto& row : owned) {
        if (TextOf(row, "upgrade_name") == name) return IntOf(row, "level");
    }
    return 0;
}

// The configuration row of the talent's next level, or null at its last level.
nlohmann::json NextLevelRow(const nlohmann::json& upgrades, const nlohmann::json& owned,
                            const std::string& name) {
    int64_t next = OwnedLevel(owned, name) + 1;
    for (const auto& row : upgrades) {
        if (TextOf(row, "upgrade_name") == name && IntOf(row, "level") == next) return row;
    }
    return nullptr;
}

// A forced talent wins while it has a next level; once it is at its last, the choice falls through
// to the random draw.
nlohmann::json PickTalent(const nlohmann::json& upgrades, const nlohmann::json& owned,
                          const std::string& force) {
    if (!force.empty()) {
        nlohmann::json forced = NextLevelRow(upgrades, owned, force);
        if (!forced.is_null()) return forced;
    }
    std::vector<nlohmann::json> candidates;
    for (const auto& row : upgrades) {
        // Level 1 rows stand for the talents, so each enters the draw once however many levels it
        // has. With A owned at 2 of 3 and B unowned, the candidates are A's level 3 and B's level
        // 1.
        if (IntOf(row, "level") != 1) continue;
        nlohmann::json next = NextLevelRow(upgrades, owned, TextOf(row, "upgrade_name"));
        if (!next.is_null()) candidates.push_back(next);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(DrawBetween(0, static_cast<int64_t>(candidates.size())))];
}

nlohmann::json RaisedRow(const nlohmann::json& owned, const std::string& name, const std::string& playerUid) {
    for (const auto& row : owned) {
        if (TextOf(row, "upgrade_name") != name) continue;
        // Copying the row keeps its uid and other fields; only the level changes.
        nlohmann::json raised = row;
        raised["level"] = IntOf(row, "level") + 1;
        return raised;
    }
    return {{"uid", engine::NewGuid()}, {"playerUid", playerUid}, {"upgrade_name", name}, {"level", 1}};
}

// The client prices its next purchase from the user property "upgrade_number"; the server keeps it with
// the purchase, so a reload before the client's next push does not take the count back.
void StorePurchaseCount(nlohmann::json& gameData, int64_t count) {
    // A missing or non-object level of the nesting becomes an empty object; existing properties
    // beside the count are kept.
    nlohmann::json& props = gameData["data"];
    if (!props.is_object()) props = nlohmann::json::object();
    nlohmann::json& values = props["user_property"];
    if (!values.is_object()) values = nlohmann::json::object();
    values["upgrade_number"] = std::to_string(count);
}

}  // namespace

TalentUpgrade UpgradeTalent(Players& players, const ConfigDb& config, const std::string& playerUid) {
    nlohmann::json owned = players.Rows(playerUid, RowKind::kUpgrade);
    int64_t done = 0;
    // Each purchase adds exactly one level, so the sum is the number of purchases. Levels 2 and 1
    // give 3, which selects prices[3], the fourth row.
    for (const auto& row : owned) done += IntOf(row, "level");
    nlohmann::json prices = config.UpgradePrices();
    // Guards the index below; the gold is reported as 0 because the game data has not been read
    // yet.
    if (done >= static_cast<int64_t>(prices.size())) return {kUpgradeMaxCount, 0, nullptr};
    const nlohmann::json& price = prices[static_cast<size_t>(done)];
    nlohmann::json gameData = players.GameData(playerUid);
    int64_t gold = IntOf(gameData, "gold");
    if (IntOf(gameData, "level") < IntOf(price, "unlock_level"))
        return {kUpgradeNotEnoughLevel, gold, nullptr};
    if (gold < IntOf(price, "price")) return {kUpgradeNotEnoughGold, gold, nullptr};
    nlohmann::json chosen = PickTalent(config.Upgrades(), owned, TextOf(price, "force"));
    // Price rows can remain when no talent has a further level, so this is a second way to reach
    // the maximum.
    if (chosen.is_null()) return {kUpgradeMaxCount, gold, nullptr};

    nlohmann::json talent = RaisedRow(owned, TextOf(chosen, "upgrade_name"), playerUid);
    gold -= IntOf(price, "price");
    gameData["gold"] = gold;
    // The count goes into the same save as the reduced gold, so the two stay in step.
    StorePurchaseCount(gameData, done + 1);
    players.SaveGameData(playerUid, gameData);
    players.UpsertRows(playerUid, RowKind::kUpgrade, talent, "upgrade_name");
    return {0, gold, talent};
}

}  // namespace server
