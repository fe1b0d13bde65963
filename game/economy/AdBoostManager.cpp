/*
 * Decides whether a room offers an advert boost and which one. CanShowAdBoost checks the account
 * level, then rolls for each fitting box of the room and leaves the choice to RandomAdBoost. The
 * two draws are separate, so a passed roll can still yield nothing, and the search then goes on to
 * the next box.
 */
#include "economy/AdBoostManager.h"

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/GachaTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/WorldTables.h"
#include "economy/EconomyRandom.h"

bool AdBoostManager::IsAdBoost(const std::string& gachaBoxId) {
    return gachaBoxId.find("AdBoost") != std::string::npos;
}

bool AdBoostManager::IsAdBoost(const DBGachaBox& gachaBox) { return gachaBox.item == kBoostRewardItem; }

std::shared_ptr<DBAdBoost> AdBoostManager::CanShowAdBoost(const DBRoom& room, const std::string& increaseChanceBoost) {
    auto gameData = DBHelper::GetGameData();
    // Without game data the level counts as 0.
    int level = gameData ? gameData->level : 0;
    if (level < DBHelper::GetConfigInt(kLevelConfig, kDefaultLevel)) return nullptr;
    if (!room.gachabox) return nullptr;
    for (const std::string& boxId : *room.gachabox) {
        auto rows = DBHelper::GetListGachaBox(boxId);
        if (rows.size() != 1 || !rows[0] || !IsAdBoost(*rows[0])) continue;
        int r = EconomyRandom::Range(0, 10000);
        // Equality passes: a chance of 2500 accepts draws 0 to 2500.
        if (rows[0]->chance < r) continue;
        if (auto boost = RandomAdBoost(room, increaseChanceBoost)) return boost;
    }
    return nullptr;
}

std::shared_ptr<DBAdBoost> AdBoostManager::RandomAdBoost(const DBRoom&, const std::string& increaseChanceBoost) {
    int r = EconomyRandom::Range(1, 101);
    for (const auto& boost : DBHelper::GetListAdBoost()) {
        if (!boost) continue;
        int weight = boost->weight;
        if (!increaseChanceBoost.empty() && boost->name_code == increaseChanceBoost) weight *= 2;
        if (weight >= r) return boost;
        // With weights 30 and 50, a draw of 45 leaves 15 after the first boost and picks the
        // second; a draw of 81 or more outlasts both.
        r -= weight;
    }
    return nullptr;
}
