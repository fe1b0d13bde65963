/*
 * Turns box ids, item names and reward strings into OfferData bundles, and works out what an enemy
 * drops. OpenGachaBox picks rows by weight, by chance or all of them, and Collect resolves each
 * row and adds it to one bundle. A row's name is tried as an item first; a name that is no item is
 * opened as a nested box, one level deeper. Draws go through RandomRange, which uses a replaceable
 * source shared by the whole program. Building a bundle grants nothing, though the first-drop path
 * saves a flag.
 */
#include "economy/GachaManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

#include "data/DBHelper.h"
#include "economy/AdBoostManager.h"
#include "data/RewardString.h"
#include "data/tables/EnemyTables.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/SeedRules.h"
#include "data/tables/WorldTables.h"
#include "economy/EconomyRandom.h"
#include "economy/MerchantManager.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Log.h"
#include "engine/platform/Invariant.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentUtils.h"
#include "rules/UserData.h"
#include "run/RoomModel.h"
#include "weapons/WeaponModelQueries.h"

namespace {

// Chances are counted in ten-thousandths: 2500 is 25 %.
constexpr int kChanceUnits = 10000;
// Random elements are drawn from classes 0 to 3.
constexpr int kElementClasses = 4;
// Compared with a row's tag to find the rows that receive the material bonus; the item name
// "Material" is handled separately in DrawnItem.
constexpr const char* kMaterialTag = "Material";
constexpr const char* kRainbowMaterial = "ComponentRainbow";

// Holds no function until one is set, and RandomRange then uses the rules' own source.
GachaManager::RandomSource& Source() {
    static GachaManager::RandomSource source;
    return source;
}

using OfferPtr = std::shared_ptr<OfferData>;

OfferPtr Empty() {
    return std::make_shared<OfferData>();
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, so each char is made
               // unsigned first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

std::shared_ptr<EquipmentItem> NewEntry(const std::string& code, int rarity) {
    auto entry = std::make_shared<EquipmentItem>();
    entry->e_name_code = code;
    entry->level = 1;
    entry->rarity = rarity;
    return entry;
}

// Makes a separate level 1 entry for each unit, so a count of 3 gives three objects that can later
// differ. A count of 0 or less gives an empty bundle.
OfferPtr Entries(const std::string& code, int count, int rarity) {
    auto offer = Empty();
    for (int i = 0; i < count; ++i) offer->equipments.push_back(NewEntry(code, rarity));
    return offer;
}

// The member pointer chooses which amount is filled, so one builder serves gold, ruby, spins and
// the rest.
OfferPtr Amount(int OfferData::*field, int count) {
    auto offer = Empty();
    (*offer).*field += count;
    return offer;
}

OfferPtr Material(const std::string& code, int count) {
    auto offer = Empty();
    offer->material[code] = count;
    return offer;
}

// "equipment" stands for every type; any other text must equal the row's type.
RowList<DBEquipment> ConfigsOfType(const std::string& type) {
    RowList<DBEquipment> configs;
    for (const auto& row : DBHelper::GetListEquipment())
        if (row && (type == "equipment" || row->type == type)) configs.push_back(row);
    return configs;
}

// A uniformly drawn material of the pool. Every config of the pool can come out, the last one included.
OfferPtr MaterialFromPool(const RowList<DBEquipment>& pool, int count) {
    // Must come before the draw: an empty range returns 0, which would index past the end of the
    // pool.
    if (pool.empty()) return Empty();
    int index = GachaManager::RandomRange(0, static_cast<int>(pool.size()));
    // The equipment's own code is the material's key, and the whole count goes to that one code.
    return Material(pool[index]->name_code, count);
}

// The hero codes a random shard may go to: heroes not marked special, and the special ones owned.
std::vector<std::string> HeroPool() {
    // Ownership is collected first because it decides whether a special hero may enter the pool.
    std::set<std::string> owned;
    for (const auto& hero : DBHelper::GetListPlayerHeros())
        if (hero) owned.insert(hero->hero_name_code);
    std::vector<std::string> pool;
    for (const auto& config : DBHelper::GetListHeroConfigs()) {
        if (!config) continue;
        // A hero without a data record counts as ordinary.
        bool ordinary = !config->data || config->data->special == 0;
        if (ordinary || owned.count(config->hero_name_code)) pool.push_back(config->hero_name_code);
    }
    return pool;
}

OfferPtr BpBoost(const std::string& stat, float value) {
    auto offer = Empty();
    offer->bp_boost[stat] = value;
    return offer;
}

// "bp_boost/stat[/...]" as a box item: the stat is the text between the first and the next "/".
OfferPtr BoxBpBoost(const std::string& itemName, int count) {
    size_t slash = itemName.find('/');
    if (slash == std::string::npos) {
        engine::LogError("Box item \"{}\" names no boost stat", itemName);
        return Empty();
    }
    // For "bp_boost/atk/x" the slashes are at 8 and 12, so three characters from 9 give "atk".
    // Without a second slash the stat runs to the end.
    size_t next = itemName.find('/', slash + 1);
    std::string stat =
        itemName.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
    // The row's count is a percentage: 20 becomes a boost of 0.2.
    return BpBoost(stat, static_cast<float>(count) / 100.0f);
}

// Takes the hero between the first two underscores: "Shard_abc_10" has them at 5 and 9, giving
// "abc". What follows the second is ignored, and the amount comes from count. The caller has
// already checked the "Shard_" prefix, so the first underscore exists.
OfferPtr HeroShardItem(const std::string& itemName, int count) {
    size_t first = itemName.find('_');
    size_t second = itemName.find('_', first + 1);
    std::string hero =
        itemName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return GachaManager::GetShard(hero, count);
}

// An empty tag or a negative number means a random class, text that is not a number means class 0,
// and any other number is used as the class without an upper limit.
OfferPtr ElementItem(const std::string& tag, int count, bool randomEach) {
    if (tag.empty()) return GachaManager::RandomElement(count, randomEach);
    auto value = RewardString::ReadInt(tag);
    if (!value) return GachaManager::GetElement(0, count);
    if (*value < 0) return GachaManager::RandomElement(count, randomEach);
    return GachaManager::GetElement(*value, count);
}

OfferPtr EquipmentItemByTag(const std::string& tag, int count, int rarity, bool hide) {
    if (tag.empty()) return GachaManager::RandomEquipmentType("equipment", count, rarity, hide);
    return GachaManager::GetSpecificEquipment(tag, count, rarity);
}

// A tag that names no known weapon falls back to a random one, whereas an unknown equipment tag
// gives an empty bundle.
OfferPtr WeaponItem(const std::string& tag, int count, int rarity, bool hide) {
    if (!tag.empty() && DBHelper::GetWeaponConfigByNameCode(tag))
        return GachaManager::GetSpecificWeapon(tag, count, rarity);
    return GachaManager::RandomEquipmentType("weapon", count, rarity, hide);
}

// The names with one fixed amount or key each; null for any other name.
OfferPtr FixedItem(const std::string& name, int count) {
    if (name == "Gold") return Amount(&OfferData::gold, count);
    if (name == "Ruby") return Amount(&OfferData::ruby, count);
    if (name == "Stamina") return Amount(&OfferData::stamina, count);
    if (name == "Revive") return Amount(&OfferData::revive, count);
    if (name == "HealthKit") return Amount(&OfferData::healthKit, count);
    if (name == "Medal") return Amount(&OfferData::medal, count);
    if (name == "Spin") return Amount(&OfferData::spin, count);
    if (name == "EventItem") return Amount(&OfferData::event_item, count);
    if (name == "KeyGold") return GachaManager::GetKeys("gold", count);
    if (name == "KeyWood") return GachaManager::GetKeys("wood", count);
    if (IsOneOf(name, {"EKey0", "EKey1", "EKey2", "EKey3"}))
        return GachaManager::GetKeys("ekey" + name.substr(4), count);
    if (name == kRainbowMaterial) return Material(kRainbowMaterial, count);
    if (IsOneOf(name, {"Element0", "Element1", "Element2", "Element3", "Element1000"}))
        return GachaManager::GetElement(std::atoi(name.c_str() + 7), count);
    return nullptr;
}

// The names whose content is drawn or qualified by the tag; null for any other name.
OfferPtr DrawnItem(const std::string& name, const std::string& tag, int count, int rarity, bool randomEach,
                   bool hide) {
    if (name == "Component" || name == "Material") return GachaManager::RandomMaterial(count);
    if (name == "ComponentWeapon") return GachaManager::RandomMaterialType("weapon", count);
    if (name == "ComponentArmor") return GachaManager::RandomMaterialType("armor", count);
    if (name == "ComponentGear") return GachaManager::RandomMaterialType("gear", count);
    // A tag is taken as the hero code without a lookup; the hero pool matters only to the random
    // case.
    if (name == "Shard")
        return tag.empty() ? GachaManager::RandomShard(count, randomEach)
                           : GachaManager::GetShard(tag, count);
    if (name == "Element") return ElementItem(tag, count, randomEach);
    if (name == "Weapon") return WeaponItem(tag, count, rarity, hide);
    if (name == "Armor") return GachaManager::RandomEquipmentType("armor", count, rarity, hide);
    if (name == "Gear") return GachaManager::RandomEquipmentType("gear", count, rarity, hide);
    if (name == "Equipment") return EquipmentItemByTag(tag, count, rarity, hide);
    if (name == "Skin") return GachaManager::GetSkin(tag, count, rarity, randomEach);
    return nullptr;
}

// Missing game data counts as level 0, which is below the default first-drop level.
int PlayerLevel() {
    auto gameData = DBHelper::GetGameData();
    return gameData ? gameData->level : 0;
}

// Walks the rows subtracting their weights from a draw in [1, total]; the row that brings it to 0 or below
// is the pick.
RowList<DBGachaBox> PickByWeight(const RowList<DBGachaBox>& rows, int draw) {
    for (const auto& row : rows) {
        // With weights 30, 50 and 20, a draw of 30 reaches 0 at the first row, while 31 leaves 1
        // and falls to the second. A row of weight 0 subtracts nothing, so it is never picked
        // while the draw is at least 1.
        draw -= std::max(row->weight, 0);
        if (draw <= 0) return {row};
    }
    return {};
}

// Counts negative weights as 0, exactly as PickByWeight does. If the two differed, some draws
// would run past the last row or some rows would lose their share.
int TotalWeight(const RowList<DBGachaBox>& rows) {
    int total = 0;
    for (const auto& row : rows) total += std::max(row->weight, 0);
    return total;
}

// Finds out which selection a box uses: one row with a positive value in the field is enough.
bool AnyPositive(const RowList<DBGachaBox>& rows, int DBGachaBox::*field) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return (*row).*field > 0; });
}

// Removes null rows here, since the pickers and ResolveWrapper dereference rows without a test.
RowList<DBGachaBox> BoxRows(const std::string& boxId) {
    RowList<DBGachaBox> rows;
    for (const auto& row : DBHelper::GetListGachaBox(boxId))
        if (row) rows.push_back(row);
    return rows;
}

// Rows kept by their own chance, in table order. A row keeps when the draw falls below its chance, so a
// chance of 0 never keeps and 10000 always does.
RowList<DBGachaBox> PickByChance(const RowList<DBGachaBox>& rows, int materialBonus) {
    RowList<DBGachaBox> kept;
    for (const auto& row : rows) {
        // The bonus is in the same ten-thousandths: a "Material" row of chance 1000 with a bonus
        // of 500 keeps on draws 0 to 1499. Each row draws separately, so a box can yield several
        // rows or none.
        int chance = row->chance + (row->tag == kMaterialTag ? materialBonus : 0);
        if (GachaManager::RandomRange(0, kChanceUnits) < chance) kept.push_back(row);
    }
    return kept;
}

// Every amount of the bundle times m. The bundle's own multiplication leaves spins and event items out, so
// those are set here from their values before it.
void MultiplyAll(OfferData& offer, int m) {
    // Read before Multiple runs and assigned afterwards, so the result is right whatever Multiple
    // does to them: 2 spins times 3 are 6.
    int spin = offer.spin;
    int eventItems = offer.event_item;
    offer.Multiple(m);
    offer.spin = spin * m;
    offer.event_item = eventItems * m;
}

// Resolves one row into a bundle that is never null. Multipliers stack through nesting: a nested
// box with count 3 inside an opening multiplied by 2 ends up with 6 times its drawn amounts. The
// row pointer must not be null.
OfferPtr ResolveWrapper(const GachaBoxWrapper& wrapper, int multiply, int depth) {
    const DBGachaBox& row = *wrapper.gachaBox;
    OfferPtr result = GachaManager::GetByBoxItemByName(row.item, row.tag, wrapper.count, row.rarity,
                                                       wrapper.randomEach, false);
    // Null means the name is not an item, which makes it a box id.
    if (!result) {
        // Stops boxes that name themselves or each other from recursing without end; such a row
        // contributes nothing.
        if (depth > GachaManager::kMaxDepth) {
            engine::LogError("Gache depth too high: {} (box \"{}\" not opened)", depth, row.item);
            result = Empty();
        } else {
            // The nested box is drawn once and its whole result multiplied by the row's count; drop data
            // stays with the top box.
            result = GachaManager::OpenGachaBox(row.item, wrapper.count, depth + 1, std::nullopt);
        }
    }
    // A multiplier of 1 or less leaves the amounts as resolved.
    if (multiply > 1) MultiplyAll(*result, multiply);
    return result;
}

OfferPtr Collect(const RowList<DBGachaBox>& rows, int multiply, int depth) {
    auto bundle = Empty();
    for (const auto& row : rows) {
        OfferPtr part = ResolveWrapper(GachaBoxWrapper(row), multiply, depth);
        bundle->AddOffer(part.get());
    }
    return bundle;
}

}  // namespace

// Draws the count at construction, so making a wrapper uses up a random number when the row has a
// real range. A null row keeps the default members.
GachaBoxWrapper::GachaBoxWrapper(std::shared_ptr<DBGachaBox> row) : gachaBox(std::move(row)) {
    if (!gachaBox) return;
    // The upper bound is excluded: min 2 and max 5 give 2 to 4. Equal bounds give that fixed
    // amount without a draw.
    count = GachaManager::RandomRange(gachaBox->min, gachaBox->max);
    randomEach = gachaBox->random_each > 0;
}

// Replaces the source for all later draws; passing an empty function returns to the default one.
void GachaManager::SetRandomSource(RandomSource source) {
    Source() = std::move(source);
}

int GachaManager::RandomRange(int low, int high) {
    // Returns before the source is asked, so a source never sees an empty range and a scripted
    // sequence is not advanced by a fixed amount.
    if (high <= low) return low;
    return Source() ? Source()(low, high) : EconomyRandom::Range(low, high);
}

// --- items -------------------------------------------------------------------------------------------

std::shared_ptr<OfferData> GachaManager::GetByBoxItemByName(const std::string& itemName,
                                                            const std::string& tag, int count, int rarity,
                                                            bool randomEach, bool hideEquipment) {
    // An empty name counts as handled, so ResolveWrapper does not go on to open a box for it.
    if (itemName.empty()) return Empty();
    // The order matters: exact names come before prefixes, and equipment codes come last. A box
    // whose id equals an item name would be resolved as the item, since only null sends the caller
    // on to boxes.
    if (OfferPtr fixed = FixedItem(itemName, count)) return fixed;
    if (OfferPtr drawn = DrawnItem(itemName, tag, count, rarity, randomEach, hideEquipment)) return drawn;
    if (StartsWith(itemName, "Shard_")) return HeroShardItem(itemName, count);
    if (StartsWith(itemName, "bp_boost")) return BoxBpBoost(itemName, count);
    if (EquipmentUtils::IsEquipment(itemName)) return Entries(itemName, count, rarity);
    return nullptr;
}

std::shared_ptr<OfferData> GachaManager::GetBPOffer(const std::string& rewardItem) {
    auto isEquipment = [](const std::string& code) { return EquipmentUtils::IsEquipment(code) != nullptr; };
    std::string problem;
    auto item = ParseRewardItem(rewardItem, isEquipment, &problem);
    // Without an item the problem is an error and the result is null; with one it is only a
    // warning and the item is still used.
    if (!item) {
        engine::LogError("Reward item \"{}\" skipped: {}", rewardItem, problem);
        return nullptr;
    }
    if (!problem.empty()) engine::LogWarning("Reward item \"{}\": {}", rewardItem, problem);
    switch (item->form) {
        case RewardStringItem::Form::Count:
            // A name that is no item comes back null here, because this route does not open boxes.
            return GetByBoxItemByName(item->name, "", item->count, 0, false, false);
        case RewardStringItem::Form::Shard:
            // With no hero named, one random hero receives the whole count.
            return item->hero.empty() ? RandomShard(item->count, false) : GetShard(item->hero, item->count);
        case RewardStringItem::Form::TypedEquipment:
            // Hides the drawn equipment, unlike a box opening, where the entry carries the code
            // that was drawn.
            return GetByBoxItemByName(item->name, "", item->count, item->rarity, false, true);
        case RewardStringItem::Form::EquipmentCode:
            return Entries(item->name, item->count, item->rarity);
        case RewardStringItem::Form::BpBoost:
            // The percentage becomes a fraction, as for a boost inside a box.
            return BpBoost(item->stat, item->percent / 100.0f);
    }
    return nullptr;
}

// Items are separated by ";" and added in order into one bundle; empty text gives an empty bundle,
// not null.
std::shared_ptr<OfferData> GachaManager::GetListBPOffer(const std::string& rewardString) {
    auto bundle = Empty();
    if (rewardString.empty()) return bundle;
    for (const std::string& item : SeedRules::Split(rewardString, ';')) {
        OfferPtr part = GetBPOffer(item);
        bundle->AddOffer(part.get());
    }
    return bundle;
}

// --- single-item builders ----------------------------------------------------------------------------

std::shared_ptr<OfferData> GachaManager::GetKeys(const std::string& keyName, int count) {
    auto offer = Empty();
    offer->keys[keyName] = count;
    return offer;
}

// Stores the code as given, without checking that such a hero exists.
std::shared_ptr<OfferData> GachaManager::GetShard(const std::string& heroCode, int count) {
    auto offer = Empty();
    offer->shards[heroCode] = count;
    return offer;
}

std::shared_ptr<OfferData> GachaManager::GetElement(int elementClass, int count) {
    auto offer = Empty();
    offer->element[elementClass] = count;
    return offer;
}

// Without randomEach a single draw decides the hero for the full count. With it each shard is
// drawn alone, so 5 shards may fall as 2 and 3 on two heroes.
std::shared_ptr<OfferData> GachaManager::RandomShard(int count, bool randomEach) {
    std::vector<std::string> pool = HeroPool();
    auto offer = Empty();
    if (pool.empty()) return offer;
    int size = static_cast<int>(pool.size());
    if (!randomEach) {
        offer->shards[pool[RandomRange(0, size)]] = count;
        return offer;
    }
    // The map entry starts at 0 when first touched, so repeated draws of a hero add up.
    for (int i = 0; i < count; ++i) offer->shards[pool[RandomRange(0, size)]] += 1;
    return offer;
}

// Follows the same rule as RandomShard: one class for everything, or a draw per unit.
std::shared_ptr<OfferData> GachaManager::RandomElement(int count, bool randomEach) {
    auto offer = Empty();
    if (!randomEach) {
        offer->element[RandomRange(0, kElementClasses)] = count;
        return offer;
    }
    for (int i = 0; i < count; ++i) offer->element[RandomRange(0, kElementClasses)] += 1;
    return offer;
}

std::shared_ptr<OfferData> GachaManager::RandomMaterial(int count) {
    return MaterialFromPool(GetListCanRandom(DBHelper::GetListEquipment()), count);
}

std::shared_ptr<OfferData> GachaManager::RandomMaterialType(const std::string& type, int count) {
    return MaterialFromPool(GetListCanRandom(ConfigsOfType(type)), count);
}

std::shared_ptr<OfferData> GachaManager::RandomEquipmentType(const std::string& type, int count, int rarity,
                                                             bool hideEquipment) {
    // The pool is filtered once and drawn from with replacement, so the same item can appear
    // several times.
    RowList<DBEquipment> pool = GetListCanRandom(ConfigsOfType(type));
    auto offer = Empty();
    if (pool.empty()) return offer;
    for (int i = 0; i < count; ++i) {
        const auto& config = pool[RandomRange(0, static_cast<int>(pool.size()))];
        // With hideEquipment the entry does not receive the drawn code, but the draw is still
        // made.
        offer->equipments.push_back(NewEntry(hideEquipment ? "" : config->name_code, rarity));
    }
    return offer;
}

std::shared_ptr<OfferData> GachaManager::GetSkin(const std::string& tag, int count, int /*rarity*/,
                                                 bool randomEach) {
    RowList<DBSkin> pool = DBHelper::GetListSkinsForGachaBox();
    auto offer = Empty();
    int size = static_cast<int>(pool.size());
    // Drawing each skin separately ignores the tag altogether.
    if (randomEach) {
        // The size test guards the index, as a draw from an empty range returns 0.
        for (int i = 0; i < count && size > 0; ++i) offer->skins[pool[RandomRange(0, size)]->name_code] += 1;
        return offer;
    }
    // A known skin wins even if the random pool lacks it; otherwise one random skin takes the
    // whole count, and an empty pool gives nothing.
    if (DBHelper::GetSkinByNameCode(tag)) {
        offer->skins[tag] = count;
    } else if (size > 0) {
        offer->skins[pool[RandomRange(0, size)]->name_code] = count;
    }
    return offer;
}

std::shared_ptr<OfferData> GachaManager::GetHeroSkin(const std::string& skinCode, int count) {
    auto offer = Empty();
    auto skin = DBHelper::GetSkinByNameCode(skinCode);
    if (!skin) {
        engine::LogError("No skin \"{}\" to give", skinCode);
        return offer;
    }
    // Uses the code from the table row that was found, not the text passed in.
    offer->skins[skin->name_code] = count;
    return offer;
}

std::shared_ptr<OfferData> GachaManager::GetWeaponSkin(const std::string& skinCode, int count) {
    // Weapon skins are looked up in the same table as hero skins.
    return GetHeroSkin(skinCode, count);
}

std::shared_ptr<OfferData> GachaManager::GetSpecificWeapon(const std::string& weaponCode, int count,
                                                           int rarity) {
    // An unknown weapon gives null, while GetSpecificEquipment gives an empty bundle, so callers
    // have to test this result.
    if (!DBHelper::GetWeaponConfigByNameCode(weaponCode)) return nullptr;
    return Entries(weaponCode, count, rarity);
}

std::shared_ptr<OfferData> GachaManager::GetSpecificEquipment(const std::string& code, int count,
                                                              int rarity) {
    // "random" in any letter case makes entries without drawing an item or looking one up.
    if (EqualsIgnoreCase(code, "random")) return Entries("", count, rarity);
    if (!DBHelper::GetEquipmentByNameCode(code)) return Empty();
    return Entries(code, count, rarity);
}

RowList<DBEquipment> GachaManager::GetListCanRandom(const RowList<DBEquipment>& configs) {
    std::set<std::string> owned;
    bool ownedRead = false;
    RowList<DBEquipment> pool;
    for (const auto& config : configs) {
        if (!config) continue;
        // The player's items are read only once a config with special 1 turns up. A separate flag
        // records this, because an empty set may also mean that the player owns nothing.
        if (config->special == 1 && !ownedRead) {
            for (const auto& item : DBHelper::GetListPlayerEquipmentItems())
                if (item) owned.insert(item->m_NameCode);
            ownedRead = true;
        }
        // 0 is open to everybody and 1 only to owners; any other value keeps the config out of
        // random draws.
        if (config->special == 0 || (config->special == 1 && owned.count(config->name_code)))
            pool.push_back(config);
    }
    return pool;
}

// --- boxes -------------------------------------------------------------------------------------------

std::shared_ptr<OfferData> GachaManager::OpenGachaBox(const std::string& boxId, int multiply, int depth,
                                                      const std::optional<DropData>& dropData) {
    RowList<DBGachaBox> rows = BoxRows(boxId);
    if (rows.empty()) engine::LogWarning("Gacha box \"{}\" has no rows", boxId);
    // One positive weight makes the whole box weighted, and chances are then ignored: exactly one
    // row comes out. Chances are looked at next, and a box with neither gives all its rows.
    if (AnyPositive(rows, &DBGachaBox::weight)) {
        int total = TotalWeight(rows);
        // The range excludes its end, so total + 1 lets the draw reach total and the last weighted
        // row keep its full share.
        return Collect(PickByWeight(rows, RandomRange(1, total + 1)), multiply, depth);
    }
    if (AnyPositive(rows, &DBGachaBox::chance)) {
        // The fraction is cut off, so 150.9 adds 150. Drop data has no effect on weighted boxes or
        // on boxes that give every row.
        int bonus = dropData ? static_cast<int>(std::trunc(dropData->materialChance)) : 0;
        return Collect(PickByChance(rows, bonus), multiply, depth);
    }
    return Collect(rows, multiply, depth);
}

std::shared_ptr<OfferData> GachaManager::GetMaxRewardGachaBox(const std::string& boxId, int multiply,
                                                              int depth,
                                                              const std::optional<DropData>& /*dropData*/) {
    // Skips the selection for the top box only: nested boxes are still drawn, and each row's count
    // is still a draw between its bounds.
    return Collect(BoxRows(boxId), multiply, depth);
}

// Makes the same choice as an opening but returns the chosen rows unresolved, so no counts are
// drawn and no nested boxes opened. A later opening draws afresh and may differ.
RowList<DBGachaBox> GachaManager::GetRandomGachaBoxes(const std::string& boxId, int /*depth*/) {
    RowList<DBGachaBox> rows = BoxRows(boxId);
    if (AnyPositive(rows, &DBGachaBox::weight)) {
        // Drawn over the weights' real total, as an opening draws: every weighted row can be picked.
        int total = TotalWeight(rows);
        return PickByWeight(rows, RandomRange(1, total + 1));
    }
    if (AnyPositive(rows, &DBGachaBox::chance)) return PickByChance(rows, 0);
    return rows;
}

// --- drops -------------------------------------------------------------------------------------------

std::shared_ptr<OfferData> GachaManager::GetDropOffer(const RoomModel& roomModel,
                                                      const ZombieModel& enemyModel,
                                                      const std::optional<DropData>& dropData,
                                                      bool /*isFirstKillOfRoom*/) {
    auto room = DBHelper::GetDBRoom(roomModel.m_WorldID, roomModel.m_RoomNumber);
    auto enemy = DBHelper::GetDBEnemyByNameCode(EnemyNameCodeText(enemyModel.m_EnemyNameCode));
    return GetDropOffer(room, enemy, dropData);
}

bool GachaManager::isFirstDrop(const DBRoom& room) {
    // The saved flag ends the first drop for good, so it is tested before the room and the level.
    if (UserData::GetDataInt(UserData::FIRST_DROP_FINISH, 0) > 0) return false;
    // By default this is room 3 of a world with a positive id, for a player of level 3 or more.
    return room.worldId > 0 && room.room_number == DBHelper::GetConfigInt("first_drop_room", 3) &&
           PlayerLevel() >= DBHelper::GetConfigInt("first_drop_level", 3);
}

std::shared_ptr<OfferData> GachaManager::GetDropOffer(const std::shared_ptr<DBRoom>& room,
                                                      const std::shared_ptr<DBEnemy>& enemy,
                                                      const std::optional<DropData>& dropData) {
    if (!room || !enemy) return nullptr;
    // The first drop replaces the normal one: room boxes, the enemy's box and the ruby draw are
    // all skipped.
    if (isFirstDrop(*room)) {
        auto first =
            OpenGachaBox(DBHelper::GetConfigString("first_drop_box", "FirstDrop"), 1, 0, std::nullopt);
        // Saved here and not in isFirstDrop, so asking whether it is due does not use it up.
        UserData::SetDataInt(UserData::FIRST_DROP_FINISH, 1);
        return first;
    }
    std::vector<std::string> boxIds;
    // Below this level the room's boxes are ignored and only the enemy's own box counts. From it
    // on, a room without boxes ends the drop with null.
    if (PlayerLevel() >= DBHelper::GetConfigInt("first_drop_level", 3)) {
        if (!room->gachabox || room->gachabox->empty()) return nullptr;
        boxIds = *room->gachabox;
    }
    if (!enemy->drop.empty()) boxIds.push_back(enemy->drop);
    auto bundle = Empty();
    for (const std::string& boxId : boxIds) {
        // Advert-boost and merchant boxes are offered by their own features, never dropped.
        if (AdBoostManager::IsAdBoost(boxId) || MerchantManager::isMerchant(boxId)) continue;
        // Each box is drawn separately with the same drop data, so the material bonus applies to
        // every one that works by chance.
        OfferPtr part = OpenGachaBox(boxId, 1, 0, dropData);
        bundle->AddOffer(part.get());
    }
    if (dropData && dropData->rateRuby > 0) {
        int draw = RandomRange(0, kChanceUnits);
        // The rate is a fraction: 0.25 makes 2500, and draws from 0 to 2500 add one ruby. It is
        // never more than one per drop.
        if (dropData->rateRuby * kChanceUnits >= static_cast<float>(draw)) bundle->ruby += 1;
    }
    return bundle;
}

// Opens the enemy's own box alone, with no room boxes, first drop, box filter or ruby draw.
std::shared_ptr<OfferData> GachaManager::GetDropOffer(const ZombieModel& enemyModel) {
    auto enemy = DBHelper::GetDBEnemyByNameCode(EnemyNameCodeText(enemyModel.m_EnemyNameCode));
    if (!enemy) return nullptr;
    return OpenGachaBox(enemy->drop, 1, 0, std::nullopt);
}

// Opens the named box as a plain drop; an unknown id gives an empty bundle and a warning, not
// null.
std::shared_ptr<OfferData> GachaManager::GetDropOffer(const std::string& boxId) {
    return OpenGachaBox(boxId, 1, 0, std::nullopt);
}
