/*
 * Builds in memory everything a new account starts with: the player row, game data, heroes,
 * equipment and optionally opened worlds. BuildStartingRecord settles the uid first, since the
 * rows carry it as their owner, then fills the record in steps. The game data and the equipment
 * row must exist before the starter equipment is given, because that step writes into both.
 * Nothing is stored here; the finished record goes back to the caller.
 */
#include "server/NewPlayer.h"

#include "engine/platform/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Guid.h"

namespace server {

namespace {

constexpr const char* kFirstHero = "Hank";

// The starter equipment: a full worn set and a few spare items (three copies of one, so that the fuse has
// something to fuse), with a little material for the first upgrades. Lucky stat 1: a known strength.
struct StarterItem {
    // Also serves as the key of the matching upgrade material for worn items.
    const char* nameCode;
    int rarity;
    // Must equal a slot key of the equipment row, and must not be null, since its first character
    // is read to tell worn from spare.
    const char* wornSlot;  // empty: in the inventory
};
constexpr StarterItem kStarterItems[] = {
    {"RifleRecruit", 0, "weapon"}, {"VestPadded", 0, "armor"}, {"RingLucky", 0, "gear1"},
    {"BootsRunner", 0, "gear2"},   {"JacketKevlar", 1, ""},    {"AmuletFang", 0, ""},
    {"BeltMedic", 0, ""},          {"BeltMedic", 0, ""},       {"BeltMedic", 0, ""},
};
constexpr int kStarterMaterial = 10;
constexpr const char* kRainbowMaterial = "ComponentRainbow";
// Shards enough to unlock a second hero from the hero cards.
constexpr const char* kStarterShardHero = "Jenny";
// Stored under "shards" in the game data, the map the hero unlock charges from.
constexpr int kStarterShards = 20;
// Elements of the first hero's element (0) for its first level-ups.
constexpr const char* kStarterElement = "element_0";
// Stored under "element" in the game data, where a level-up looks for the hero's own element
// first.
constexpr int kStarterElements = 20;

nlohmann::json StartingPlayer(const NewPlayerInfo& info, const std::string& uid) {
    // The same name fills both `username` and `game_id`, so a player without one is "Guest" in
    // both.
    std::string name = info.username.empty() ? "Guest" : info.username;
    return {{"uid", uid},
            {"username", name},
            {"game_id", name},
            {"email", info.email},
            {"auth_id", info.authId},
            {"avatar", info.avatar},
            {"device_id", ""},
            {"session_token", ""},
            {"config_set_name", info.configSetName.empty() ? "main" : info.configSetName},
            {"os_type", info.osType},
            {"country_code", info.countryCode},
            {"last_config", info.clientVersion},
            {"first_config", info.clientVersion}};
}

// This becomes the "data" object of the game data, to which the starter materials, shards,
// elements and world progress are added later.
nlohmann::json StartingUserProperty(const std::string& now) {
    return {{"ad_watched", 0},      {"gold_spent", 0},     {"ruby_spent", 0},
            {"login_day_count", 1}, {"purchase_count", 0}, {"keys", nlohmann::json::object()},
            {"init_time", now}};
}

nlohmann::json StartingGameData(const std::string& playerUid, const ConfigDb& config) {
    std::string now = engine::DateTime::UtcNow().ToIso8601();
    // Read once for both `gold` and `total_gold`, so the lifetime total starts equal to the
    // balance.
    int gold = config.GetInt("cf_init_gold", 0);
    // The game data has a uid of its own; the player is linked through `playerUid`.
    return {{"uid", engine::NewGuid()},
            {"gold", gold},
            {"ruby", config.GetInt("cf_init_ruby", 0)},
            {"exp", 0},
            {"level", 1},
            {"name_change_count", 0},
            {"playerUid", playerUid},
            {"revive", config.GetInt("init_revive", 0)},
            {"total_gold", gold},
            {"daily_reset_time", now},
            {"data", StartingUserProperty(now)},
            {"stamina", {{"type", 1}, {"value", config.GetInt("stamina_max", 45)}, {"time_remain", 0}}}};
}

// Evolve starts at 0, which EvolveHero treats as 1, so the first evolve takes the hero to 2.
nlohmann::json HeroRow(const std::string& playerUid, const std::string& nameCode) {
    return {{"uid", engine::NewGuid()}, {"level", 1}, {"evolve", 0}, {"playerUid", playerUid}, {"hero_name_code", nameCode}};
}

bool KnownHero(const ConfigDb& config, const std::string& nameCode) {
    const nlohmann::json heroes = config.HeroConfigs();
    // A server without a configuration database prices and checks nothing.
    if (!heroes.is_array() || heroes.empty()) return true;
    for (const auto& hero : heroes)
        if (hero.value("hero_name_code", "") == nameCode) return true;
    return false;
}

void GiveStarterEquipment(StartingRecord& record, const std::string& playerUid) {
    nlohmann::json materials = {{kRainbowMaterial, kStarterMaterial}};
    for (const StarterItem& item : kStarterItems) {
        nlohmann::json row = {{"uid", engine::NewGuid()}, {"playerUid", playerUid}, {"level", 1},
                              {"rarity", item.rarity}, {"e_name_code", item.nameCode}, {"lucky_stat", 1.0}};
        // A worn item puts its uid into its slot and brings 10 of its own material; spare items
        // get neither. With the four worn items and the rainbow material, the map ends with five
        // entries of 10.
        if (*item.wornSlot) {
            record.equipment[item.wornSlot] = row["uid"];
            materials[item.nameCode] = kStarterMaterial;
        }
        // The row is moved away here, so its uid has to be copied into the slot before this line.
        record.equipmentItems.push_back(std::move(row));
    }
    record.gameData["data"]["material"] = std::move(materials);
    record.gameData["data"]["shards"] = {{kStarterShardHero, kStarterShards}};
    record.gameData["data"]["element"] = {{kStarterElement, kStarterElements}};
}

// The user properties the game keeps its progress in: the tutorial done and the best world reached, so
// that the world map shows worlds 1 to `worlds` unlocked.
void OpenWorlds(StartingRecord& record, int worlds) {
    // An absent "user_property" appears as null here and becomes an object on the next line. The
    // values are stored as text: opening 3 worlds writes best world "3" and current world "1".
    nlohmann::json& props = record.gameData["data"]["user_property"];
    if (!props.is_object()) props = nlohmann::json::object();
    props["is_finish_tut"] = "1";
    props["best_world"] = std::to_string(worlds);
    props["cur_world"] = "1";
}

}  // namespace

StartingRecord BuildStartingRecord(const NewPlayerInfo& info, const ConfigDb& config,
                                   const std::vector<std::string>& startingHeroes, int unlockWorlds) {
    // A uid supplied by the caller is kept; otherwise a new one is made. Later steps use this
    // variable, not info.uid, which may be empty.
    std::string uid = info.uid.empty() ? engine::NewGuid() : info.uid;
    StartingRecord record;
    record.player = StartingPlayer(info, uid);
    record.gameData = StartingGameData(uid, config);
    // The first hero is given without a look at the configuration, unlike the ones in the list.
    record.firstHero = HeroRow(uid, kFirstHero);
    for (const std::string& code : startingHeroes) {
        // Skips the first hero and repeats, so a list of Hank, Jenny, Jenny adds a single Jenny
        // row.
        bool given = code == kFirstHero;
        for (const auto& hero : record.moreHeroes) given = given || hero["hero_name_code"] == code;
        if (given) continue;
        // An unknown name is logged and left out, so a mistake in the list does not stop the
        // account from being built.
        if (!KnownHero(config, code)) {
            engine::LogWarning("gameserver: starting hero '{}' is not in the hero configuration; not given", code);
            continue;
        }
        record.moreHeroes.push_back(HeroRow(uid, code));
    }
    // Must come before GiveStarterEquipment: assigning the whole row afterwards would wipe the
    // worn uids it puts into the slots.
    record.equipment = {{"uid", engine::NewGuid()},
                        {"playerUid", uid},
                        {"weapon", ""},
                        {"armor", ""},
                        {"gear1", ""},
                        {"gear2", ""},
                        {"lucky_stat", 0}};
    GiveStarterEquipment(record, uid);
    // With 0 or less no world progress is written, so the tutorial is not marked as done either.
    if (unlockWorlds > 0) OpenWorlds(record, unlockWorlds);
    return record;
}

}  // namespace server
