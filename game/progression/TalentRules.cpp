/*
 * Works out what the next talent purchase needs from the stored purchase count, the player's level
 * and gold, and picks a talent to show with it. CheckUpgradeStatus calls both pickers, and the
 * random one asks GetForceUpgrade for each talent's next level to build its candidates.
 */
#include "progression/TalentRules.h"

#include <algorithm>
#include <vector>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "net/ErrorCode.h"
#include "rules/RulesQueries.h"
#include "rules/UserData.h"

UpgradeStatus TalentRules::CheckUpgradeStatus() {
    UpgradeStatus status;
    int done = UserData::GetUpgradeNumber();
    // With 3 purchases done, number is 4, while the price row is looked up with 3.
    status.number = std::max(done + 1, 0);
    auto row = DBHelper::GetUpgradePrice(done);
    if (!row) {
        status.error_code = ErrorCode::UPGRADE_MAX_COUNT;
        return status;
    }
    auto gameData = DBHelper::GetGameData();
    int level = gameData ? gameData->level : 0;
    int64_t gold = gameData ? gameData->gold : 0;
    bool levelOk = level >= row->unlock_level;
    bool goldOk = gold >= row->price;
    status.price = row->price;
    status.can_upgrade = levelOk && goldOk;
    // When both fall short the level is reported, so the gold code implies that the level
    // suffices.
    if (!levelOk)
        status.error_code = ErrorCode::UPGRADE_NOT_ENOUGH_LEVEL;
    else if (!goldOk)
        status.error_code = ErrorCode::UPGRADE_NOT_ENOUGH_GOLD;
    if (!row->force.empty()) status.nextUpgrade = GetForceUpgrade(row->force);
    // Also reached when the forced talent has no further level.
    if (!status.nextUpgrade) status.nextUpgrade = GetNextRandomUpgrade();
    return status;
}

std::shared_ptr<DBUpgrade> TalentRules::GetForceUpgrade(const std::string& name) {
    auto owned = DBHelper::GetPlayerUpgrade(name);
    return DBHelper::GetUpgradeAt(name, owned ? owned->level + 1 : 1);
}

std::shared_ptr<DBUpgrade> TalentRules::GetNextRandomUpgrade() {
    std::vector<std::shared_ptr<DBUpgrade>> candidates;
    for (const auto& first : DBHelper::GetUniqueUpgrades()) {
        if (auto next = GetForceUpgrade(first->upgrade_name)) candidates.push_back(next);
    }
    // Must come before the draw: an empty list would make last -1.
    if (candidates.empty()) return nullptr;
    int last = static_cast<int>(candidates.size()) - 1;
    return candidates[static_cast<size_t>(RulesQueries::RandomInt(0, last))];
}
