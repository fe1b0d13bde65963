/*
 * Prices a hero step from the configuration, spends its cost and writes the hero row. Each public
 * function validates first, then loads the player's game data into a local copy, on which the
 * spending helpers check and deduct. The copy is saved, and the hero row upserted after it, once
 * the whole cost has been met; a refusal returns before that, so a half-deducted copy is simply
 * dropped. Gold sits at the top of the game data, while shards, elements and medals sit under its
 * "data" object, which Props creates on demand.
 */
#include "server/Heroes.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Guid.h"
#include "server/RouteKit.h"

namespace server {

namespace {

// Refusal codes answered in HeroChange::errorCode, where 0 means done, so none of these may become
// 0.
constexpr int kNotEnoughGold = 32;
constexpr int kNotEnoughElement = 33;
constexpr int kNotEnoughMedal = 34;
constexpr int kNotEnoughShard = 35;
constexpr int kLevelMax = 36;
constexpr int kDefaultMaxLevel = 80;
// The last paid step goes from evolve 4 to 5; a hero at 5 is refused before any price is looked
// up.
constexpr int kMaxEvolve = 5;
constexpr int kRainbowElement = 1000;

// One hero's config. `priced` is false when the configuration holds no hero configs at all.
struct HeroConfig {
    bool priced = false;
    // False while `priced` is true means an unknown name, which the public functions refuse. While
    // `priced` is false, a name missing here is let through.
    bool found = false;
    int64_t elementType = 0;
    nlohmann::json data = nlohmann::json::object();
};

HeroConfig FindHeroConfig(const ConfigDb& config, const std::string& nameCode) {
    HeroConfig result;
    nlohmann::json rows = config.HeroConfigs();
    result.priced = !rows.empty();
    for (const auto& row : rows) {
        if (TextMember(row, "hero_name_code") != nameCode) continue;
        result.found = true;
        result.elementType = IntMember(row, "element_type");
        // The hero data is JSON kept as text. Parsing without exceptions gives a discarded value
        // for bad text, so `data` stays an empty object and the hero still counts as found;
        // EvolveHero then refuses it because ListAt finds no shard entry.
        nlohmann::json data = nlohmann::json::parse(TextMember(row, "db_data"), nullptr, false);
        if (data.is_object())
            result.data = data;
        else
            engine::LogError("gameserver: hero config {} has unreadable data", nameCode);
        break;
    }
    return result;
}

// The entry `index` of a list member of the hero data; none when the list is missing or short.
std::optional<int64_t> ListAt(const nlohmann::json& data, const char* name, int64_t index) {
    auto it = data.find(name);
    // The range is checked before the cast, because a negative index would become a huge size_t
    // and reading a const array past its end is undefined.
    if (it == data.end() || !it->is_array() || index < 0 || index >= static_cast<int64_t>(it->size()))
        return std::nullopt;
    const nlohmann::json& entry = (*it)[static_cast<size_t>(index)];
    return entry.is_number() ? std::optional<int64_t>(entry.get<int64_t>()) : std::nullopt;
}

nlohmann::json& Props(nlohmann::json& gameData) {
    // An absent "data" is inserted as null here, and the next line turns it, or a value of another
    // type, into an object. The returned reference points into gameData, so writes through it
    // change the caller's copy.
    nlohmann::json& props = gameData["data"];
    if (!props.is_object()) props = nlohmann::json::object();
    return props;
}

int64_t Count(nlohmann::json& gameData, const char* map, const std::string& key) {
    nlohmann::json& props = Props(gameData);
    // Looking up with find leaves an absent map absent and counts it as 0; operator[] would insert
    // a null entry that might later be saved.
    auto it = props.find(map);
    return it != props.end() ? IntMember(*it, key.c_str()) : 0;
}

void SetCount(nlohmann::json& gameData, const char* map, const std::string& key, int64_t value) {
    nlohmann::json& entries = Props(gameData)[map];
    if (!entries.is_object()) entries = nlohmann::json::object();
    entries[key] = value;
}

std::string ElementKey(int64_t element) {
    return "element_" + std::to_string(element);
}

// The first row of `rows` whose `field` equals `value` (and whose name code matches, when given).
std::optional<nlohmann::json> FindRow(const nlohmann::json& rows, const char* field, int64_t value,
                                      const std::string& nameCode = "") {
    for (const auto& row : rows) {
        if (IntMember(row, field) != value) continue;
        if (!nameCode.empty() && TextMember(row, "name_code") != nameCode) continue;
        // The row is returned as a copy, so it stays valid after the list passed in, often a
        // temporary, is gone.
        return row;
    }
    return std::nullopt;
}

// The shards of `nameCode` are spent when the player holds `need`.
bool SpendShards(nlohmann::json& gameData, const std::string& nameCode, int64_t need) {
    int64_t shards = Count(gameData, "shards", nameCode);
    if (shards < need) return false;
    // With 25 shards held and 20 needed, 5 is written back. A need of 0 writes nothing, so no
    // entry is created for a free step.
    if (need > 0) SetCount(gameData, "shards", nameCode, shards - need);
    return true;
}

// Spends `need` elements: the hero's own first, rainbow ones for the rest. False when both fall short.
bool SpendElements(nlohmann::json& gameData, int64_t elementType, int64_t need) {
    std::string ownKey = ElementKey(elementType);
    std::string rainbowKey = ElementKey(kRainbowElement);
    int64_t own = Count(gameData, "element", ownKey);
    // For a hero whose own element is the rainbow one, both keys name the same pile. Counting it
    // twice would let 8 held elements pass for 16.
    int64_t rainbow = elementType == kRainbowElement ? 0 : Count(gameData, "element", rainbowKey);
    if (own + rainbow < need) return false;
    // With 7 own, 10 rainbow and a need of 12, all 7 own are taken and the other 5 come from
    // rainbow, leaving 0 and 5. The total was checked above, so neither pile goes below zero.
    int64_t fromOwn = std::min(own, need);
    if (fromOwn > 0) SetCount(gameData, "element", ownKey, own - fromOwn);
    if (need - fromOwn > 0) SetCount(gameData, "element", rainbowKey, rainbow - (need - fromOwn));
    return true;
}

struct LevelCost {
    int64_t gold = 0;
    int64_t elements = 0;
    int64_t medals = 0;
};

// Checks run in the order gold, elements, medals, which decides the code a player short of several
// gets. The elements are already deducted when the medal check refuses, so after an error the
// caller must throw gameData away, as LevelUpHero does by returning before the save.
HeroChange ChargeLevelUp(nlohmann::json& gameData, const HeroConfig& hero, const LevelCost& cost) {
    int64_t gold = IntMember(gameData, "gold");
    int64_t medals = IntMember(Props(gameData), "medal");
    if (gold < cost.gold) return {kNotEnoughGold, "Not enough gold.", nullptr};
    if (!SpendElements(gameData, hero.elementType, cost.elements))
        return {kNotEnoughElement, "Not enough elements.", nullptr};
    if (medals < cost.medals) return {kNotEnoughMedal, "Not enough medals.", nullptr};
    gameData["gold"] = gold - cost.gold;
    if (cost.medals > 0) Props(gameData)["medal"] = medals - cost.medals;
    return {};
}

}  // namespace

HeroChange UnlockHeroWithShards(Players& players, const ConfigDb& config, const std::string& playerUid,
                                const std::string& nameCode) {
    if (nameCode.empty()) return {Code::kClientDataInvalid, "No hero named.", nullptr};
    // A hero already owned is answered as it is, and nothing is charged again.
    for (const auto& hero : players.Rows(playerUid, RowKind::kHero)) {
        if (TextMember(hero, "hero_name_code") == nameCode) return {0, "", hero};
    }
    HeroConfig hero = FindHeroConfig(config, nameCode);
    if (hero.priced && !hero.found) return {Code::kClientDataInvalid, "No such hero.", nullptr};
    nlohmann::json gameData = players.GameData(playerUid);
    if (!SpendShards(gameData, nameCode, IntMember(hero.data, "unlock_shard")))
        return {kNotEnoughShard, "Not enough shards.", nullptr};
    players.SaveGameData(playerUid, gameData);
    nlohmann::json row = {
        {"uid", engine::NewGuid()}, {"level", 1}, {"evolve", 0}, {"hero_name_code", nameCode}};
    players.UpsertRows(playerUid, RowKind::kHero, row);
    // Added after the upsert, so the row handed to storage does not carry it but the answer does.
    row["playerUid"] = playerUid;
    return {0, "", row};
}

HeroChange LevelUpHero(Players& players, const ConfigDb& config, const std::string& playerUid,
                       const std::string& heroUid) {
    std::optional<nlohmann::json> row = players.Row(playerUid, RowKind::kHero, heroUid);
    if (!row) return {Code::kClientDataInvalid, "No such hero.", nullptr};
    std::string nameCode = TextMember(*row, "hero_name_code");
    HeroConfig hero = FindHeroConfig(config, nameCode);
    if (hero.priced && !hero.found) return {Code::kClientDataInvalid, "No such hero.", nullptr};
    int64_t level = std::max<int64_t>(IntMember(*row, "level"), 1);
    // The row of the current level prices the step to the next: at level 9 the level 9 row is
    // charged and the hero becomes level 10. No name code is passed, so heroes of the same level
    // share this row.
    std::optional<nlohmann::json> costRow = FindRow(config.HeroUpgrades(), "level", level);
    // With a limit of 80 the last step allowed is from 79 to 80. A missing cost row also ends
    // levelling, instead of making the step free.
    if (!costRow || level >= config.GetInt("hero_max_level", kDefaultMaxLevel))
        return {kLevelMax, "The hero is at its last level.", nullptr};
    // Medals depend on both hero and level; without a matching row the step costs none.
    std::optional<nlohmann::json> promo = FindRow(config.HeroPromos(), "level", level, nameCode);
    LevelCost cost{IntMember(*costRow, "price"), IntMember(*costRow, "material"),
                   promo ? IntMember(*promo, "medal") : 0};
    nlohmann::json gameData = players.GameData(playerUid);
    HeroChange charged = ChargeLevelUp(gameData, hero, cost);
    if (charged.errorCode != 0) return charged;
    players.SaveGameData(playerUid, gameData);
    (*row)["level"] = level + 1;
    players.UpsertRows(playerUid, RowKind::kHero, *row);
    return {0, "", *row};
}

HeroChange EvolveHero(Players& players, const ConfigDb& config, const std::string& playerUid,
                      const std::string& heroUid) {
    std::optional<nlohmann::json> row = players.Row(playerUid, RowKind::kHero, heroUid);
    if (!row) return {Code::kClientDataInvalid, "No such hero.", nullptr};
    std::string nameCode = TextMember(*row, "hero_name_code");
    // The client reads a stored evolve of 0 or less as 1 (its hero rows are normalised on load), so the
    // server prices and raises from the same step; otherwise the two would charge different shard needs.
    int64_t evolve = std::max<int64_t>(IntMember(*row, "evolve"), 1);
    if (evolve >= kMaxEvolve) return {Code::kHeroEvolveReachMax, "The hero cannot go further.", nullptr};
    HeroConfig hero = FindHeroConfig(config, nameCode);
    if (hero.priced && !hero.found) return {Code::kClientDataInvalid, "No such hero.", nullptr};
    // Evolve is 1 to 4 here, so a hero stored at 0 pays entry 1 and becomes 2, while one at 4 pays
    // entry 4 and becomes 5.
    std::optional<int64_t> need =
        ListAt(hero.data, "evolve_shard", std::min<int64_t>(evolve, kMaxEvolve - 1));
    // A configured hero with a missing or short list is refused rather than evolved for free.
    // Without hero configs the need falls back to 0 below.
    if (hero.priced && !need)
        return {kNotEnoughShard, "The hero has no shard need for this evolve.", nullptr};
    nlohmann::json gameData = players.GameData(playerUid);
    if (!SpendShards(gameData, nameCode, need.value_or(0)))
        return {kNotEnoughShard, "Not enough shards.", nullptr};
    players.SaveGameData(playerUid, gameData);
    (*row)["evolve"] = evolve + 1;
    players.UpsertRows(playerUid, RowKind::kHero, *row);
    return {0, "", *row};
}

}  // namespace server
