/*
 * Turns a treasure row into a perk or a reward bundle for one world. GetRandomTreasure draws a row
 * and hands it to OpenTreasure, which tests the item name in order: the exact word, then the perk
 * prefix, then the reward lookup. A result with both pointers null means nothing was won.
 */
#include "economy/TreasureUtils.h"

#include "data/DBHelper.h"
#include "data/tables/RewardTables.h"
#include "economy/EconomyEvents.h"
#include "economy/GachaManager.h"
#include "engine/core/Log.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"

std::shared_ptr<DBTreasure> TreasureUtils::CanShowTreasure() {
    return nullptr;
}

TreasureResult TreasureUtils::OpenTreasure(const DBTreasure& row, int worldId) {
    TreasureResult result;
    if (row.item == "Perk") {
        EconomyEvents::PerkList perks = EconomyEvents::LevelUpPerks()();
        if (perks.empty()) {
            engine::LogWarning("treasure {}: the run has no level-up perk to give", row.id);
            return result;
        }
        // The size is passed as the upper bound, so the index stays valid because RandomRange
        // leaves that bound out.
        result.perk = perks[GachaManager::RandomRange(0, static_cast<int>(perks.size()))];
        return result;
    }
    // The prefix alone does not decide: a name that starts this way but matches no perk falls
    // through to the reward lookup.
    if (row.item.rfind("Perk", 0) == 0) {
        if (auto perk = DBHelper::GetPerkModelByNameCode(row.item)) {
            result.perk = perk;
            return result;
        }
    }
    if (row.worlds && (worldId < 0 || worldId >= static_cast<int>(row.worlds->size())))
        engine::LogError("treasure {} lists no amount for world {}; it gives none", row.id, worldId);
    result.offer =
        GachaManager::GetByBoxItemByName(row.item, "", row.CountForWorld(worldId), 0, false, false);
    if (!result.offer) engine::LogError("treasure {}: \"{}\" is no reward item", row.id, row.item);
    return result;
}

TreasureResult DBHelper::GetRandomTreasure(int worldId) {
    auto rows = GetList<DBTreasure>();
    if (rows.empty()) {
        engine::LogError("No treasure rows to draw for world {}", worldId);
        return {};
    }
    const auto& row = rows[GachaManager::RandomRange(0, static_cast<int>(rows.size()))];
    if (!row) return {};
    return TreasureUtils::OpenTreasure(*row, worldId);
}
