/*
 * Answers yes-or-no questions about talents from the status of TalentRules and the player's owned
 * talents, working the status out afresh at each call.
 */
#include "progression/UpgradeUtils.h"

#include <exception>

#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "net/ErrorCode.h"
#include "progression/TalentRules.h"

bool UpgradeUtils::CanUpgrade() {
    return TalentRules::CheckUpgradeStatus().can_upgrade;
}

bool UpgradeUtils::ShouldShowNotiUpgrade() {
    // An exception here is logged and means no badge, whereas CanUpgrade lets it reach its caller.
    try {
        UpgradeStatus status = TalentRules::CheckUpgradeStatus();
        return status.can_upgrade || status.error_code == ErrorCode::UPGRADE_NOT_ENOUGH_GOLD;
    } catch (const std::exception& e) {
        engine::LogWarning("talent badge check failed: {}", e.what());
        return false;
    }
}

bool UpgradeUtils::HasStartPerk() {
    return DBHelper::GetPlayerUpgrade(START_PERK) != nullptr;
}
