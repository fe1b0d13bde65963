/*
 * Rolls a merchant's stock and resolves boxes to merchant ids. RandomMerchant walks the stock
 * rows: RollPerk may replace a row's goods with a perk, and either kind of offer is priced through
 * UnitPrice with one shared reduction factor. An offer that cannot be built or priced is left out,
 * so the stock may be shorter than the table. OpenMerchantBox works separately, following weighted
 * boxes until one yields a merchant id.
 */
#include "economy/MerchantManager.h"

#include <memory>
#include <optional>

#include "data/DBHelper.h"
#include "data/tables/GachaTables.h"
#include "data/tables/WorldTables.h"
#include "economy/EconomyEvents.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "progression/EquipmentUtils.h"
#include "run_ui/PerkModel.h"

namespace {

constexpr int kChanceRange = 10000;

// The unit price less the reduction, truncated toward zero; none (logged) when the table has no row.
std::optional<std::pair<int, std::string>> UnitPrice(const std::string& kind, int rarity,
                                                     const std::string& unit, float factor) {
    auto row = DBHelper::GetMerchantPrice(kind, rarity, unit);
    if (!row) {
        engine::LogError("merchant price missing for \"{}\" rarity {} in \"{}\"; offer left out", kind,
                         rarity, unit);
        return std::nullopt;
    }
    // The price row's amount comes first and its unit second; PerkOffer and GoodsOffer rely on
    // that order.
    return std::make_pair(static_cast<int>(factor * static_cast<float>(row->price)), row->price_unit);
}

// The perk a stock row sells instead of its goods: its chance hit and a level-up perk can be selected.
std::shared_ptr<PerkModel> RollPerk(const DBMerchantShop& row) {
    // A chance of 0 needs its own test, because a draw of 0 would otherwise count as a hit. A
    // perk_chance of 2500 hits on draws up to 2500, about one in four.
    if (row.perk_chance <= 0 || row.perk_chance < GachaManager::RandomRange(0, kChanceRange)) return nullptr;
    EconomyEvents::PerkList levelUp;
    for (const auto& perk : EconomyEvents::SelectablePerks()())
        if (perk && perk->m_LevelUp) levelUp.push_back(perk);
    // With no level-up perk to sell, the row falls back to its goods even though the chance hit.
    if (levelUp.empty()) return nullptr;
    // Relies on RandomRange leaving out its upper bound: three perks give index 0, 1 or 2.
    return levelUp[GachaManager::RandomRange(0, static_cast<int>(levelUp.size()))];
}

std::optional<MerchantData> PerkOffer(const PerkModel& perk, const DBMerchantShop& row, float factor) {
    // Perks are priced under rarity 0 and sold singly, whatever the row's min and max say.
    auto price = UnitPrice("Perk", 0, row.price_unit, factor);
    if (!price) return std::nullopt;
    return MerchantData{"Perk", perk.m_NameCode, price->second, price->first, 0, 1};
}

std::optional<MerchantData> GoodsOffer(const DBMerchantShop& row, float factor) {
    int n = GachaManager::RandomRange(row.min, row.max);
    MerchantData offer;
    std::string kind;
    if (row.type == "Equipment" || row.type == "ComponentAny") {
        auto config = EquipmentUtils::GetRandomEquipment();
        if (!config) {
            engine::LogError("merchant stock row {}: no equipment to offer", row.id);
            return std::nullopt;
        }
        // The same random equipment is sold whole or as its material. For type "Sword" the price
        // is looked up under "Sword" or "ComponentSword", while item_id is the equipment's code
        // either way. Rarity comes from the stock row.
        bool whole = row.type == "Equipment";
        kind = whole ? config->type : "Component" + config->type;
        offer = MerchantData{whole ? "Equipment" : "Material", config->name_code, "", 0, row.rarity, n};
    } else if (row.type == "ComponentRainbow") {
        kind = "ComponentRainbow";
        offer = MerchantData{"ComponentRainbow", "ComponentRainbow", "", 0, 0, n};
    } else {
        // A row of another type gives no offer and logs nothing.
        return std::nullopt;
    }
    auto price = UnitPrice(kind, offer.rarity, row.price_unit, factor);
    if (!price) return std::nullopt;
    // The reduction was truncated per piece: price 15 at factor 0.75 gives 11, so four pieces cost
    // 44, not 45.
    offer.price = n * price->first;
    offer.price_unit = price->second;
    return offer;
}

}  // namespace

std::vector<MerchantData> MerchantManager::RandomMerchant(const std::string& merchantId) {
    // Read once, so the whole stock shares one reduction; 0.25 gives a factor of 0.75.
    float factor = 1.0f - EconomyEvents::HeroShopPriceReduce()();
    std::vector<MerchantData> stock;
    for (const auto& row : DBHelper::GetListMerchantShop(merchantId)) {
        if (!row) continue;
        if (auto perk = RollPerk(*row)) {
            // The row gives the perk or, when it cannot be priced, nothing.
            if (auto offer = PerkOffer(*perk, *row, factor)) stock.push_back(*offer);
            continue;
        }
        if (auto goods = GoodsOffer(*row, factor)) stock.push_back(*goods);
    }
    return stock;
}

bool MerchantManager::isMerchant(const std::string& boxId) {
    return boxId.find("Merchant") != std::string::npos;
}

std::pair<bool, std::string> MerchantManager::CanShowMerchant(const DBRoom& room) {
    engine::LogInfo("MerchantError {}", room.level_bucket);
    auto gameData = DBHelper::GetGameData();
    int level = gameData ? gameData->level : 0;
    if (level < DBHelper::GetConfigInt(LEVEL_CONFIG, LEVEL_DEFAULT)) return {false, ""};
    if (!room.gachabox) return {false, ""};
    // The first box id containing "Merchant" settles the answer; later ones are not looked at,
    // even when its table is empty.
    for (const std::string& boxId : *room.gachabox) {
        if (!isMerchant(boxId)) continue;
        auto rows = DBHelper::GetListGachaBox(boxId);
        if (rows.empty() || !rows.front()) return {false, ""};
        GachaManager::RandomRange(0, kChanceRange);  // drawn as the stall's roll; the stall never shows
        return {false, rows.front()->item};
    }
    return {false, ""};
}

std::string MerchantManager::OpenMerchantBox(const std::string& boxId, int depth) {
    auto rows = DBHelper::GetListGachaBox(boxId);
    int r = GachaManager::RandomRange(1, 101);
    std::shared_ptr<DBGachaBox> picked;
    for (const auto& row : rows) {
        if (!row) continue;
        // Weighted pick: with weights 30, 50, 20 and a draw of 45, the first row leaves 15, which
        // the second covers. Weights summing below the draw pick nothing, giving an empty result.
        if (row->weight >= r) {
            picked = row;
            break;
        }
        r -= row->weight;
    }
    if (!picked) return "";
    // Stops boxes that lead back to themselves from recursing forever. The test precedes the
    // merchant check, so an id found at this depth is dropped too.
    if (depth >= MAX_BOX_DEPTH) {
        engine::LogWarning("Too deep: merchant box \"{}\" at depth {}", boxId, depth);
        return "";
    }
    if (DBHelper::IsMerchantId(picked->item)) return picked->item;
    // An item that is no merchant id is taken as another box, with a fresh draw; if it has no
    // rows, the result is empty.
    return OpenMerchantBox(picked->item, depth + 1);
}
