/*
 * Answers whether a hero can be unlocked, levelled up or evolved right now, with the costs and
 * error code a screen needs. CheckLevelUpStatus hands a locked hero to UnlockStatus; for an
 * unlocked one it weighs the upgrade row of the current level and an optional promo row against
 * the player's balances. CheckEvolveStatus does the same for shards, and LevelUpProgress turns a
 * finished level-up status into bar numbers. The checks only read: they spend nothing.
 */
#include "progression/HeroUpgradeRules.h"

#include <algorithm>
#include <optional>

#include "app/GameConstants.h"
#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "hero/HeroModel.h"
#include "net/ErrorCode.h"

int64_t HeroUpgradeRules::Gold(const DBGameData* gameData) {
    return gameData ? gameData->gold : 0;
}

int HeroUpgradeRules::Medals(const DBGameData* gameData) {
    return gameData && gameData->data ? gameData->data->medal : 0;
}

int HeroUpgradeRules::OwnElements(const DBGameData* gameData, int elementType) {
    return MyUtils::GetElement(gameData, elementType);
}

int HeroUpgradeRules::RainbowElements(const DBGameData* gameData, int elementType) {
    // A rainbow hero with 6 elements must count 6, not 12: OwnElements has already returned them.
    if (elementType == GameConstants::HeroConstant::HERO_ELEMENT_RAINBOW) return 0;
    return MyUtils::GetElement(gameData, GameConstants::HeroConstant::HERO_ELEMENT_RAINBOW);
}

int HeroUpgradeRules::MaxLevel() {
    return DBHelper::GetConfigInt("hero_max_level", kDefaultMaxLevel);
}

HeroLevelUpStatus HeroUpgradeRules::UnlockStatus(const HeroModel& hero) {
    HeroLevelUpStatus status;
    status.hero_status = HeroStatus::Unlock;
    status.current_shard = DBHelper::GetHeroShard(hero.m_NameCode);
    if (!hero.m_Data) {
        // Without its config block the price is unknown: the hero is not offered for nothing.
        engine::LogError("hero {} has no config data; it cannot be unlocked", hero.m_NameCode);
        status.error_code = ErrorCode::HERO_NOT_ENOUGH_SHARD;
        return status;
    }
    status.shard_require = hero.m_Data->unlock_shard;
    status.can_upgrade = status.current_shard >= status.shard_require;
    status.error_code = status.can_upgrade ? ErrorCode::NONE : ErrorCode::HERO_NOT_ENOUGH_SHARD;
    return status;
}

HeroLevelUpStatus HeroUpgradeRules::CheckLevelUpStatus(const HeroModel& hero) {
    if (!hero.m_IsUnlock) return UnlockStatus(hero);
    HeroLevelUpStatus status;
    int level = std::max(hero.m_Level, 1);
    auto row = DBHelper::GetHeroUpgradeAt(level);
    // The row is looked up by the level being left, so with a cap of 80 a level 79 hero is still
    // priced and a level 80 hero is not. A missing row ends levelling the same way, with the costs
    // and the error code left at 0.
    if (level >= MaxLevel() || !row) {
        status.hero_status = HeroStatus::MaxLevel;
        return status;
    }
    auto gameData = DBHelper::GetGameData();
    auto promo = DBHelper::GetHeroPromoAt(hero.m_NameCode, level);
    int price = row->price;
    int need = row->material;
    int medalNeed = promo ? promo->medal : 0;
    int own = OwnElements(gameData.get(), hero.m_ElementType);
    int rainbow = RainbowElements(gameData.get(), hero.m_ElementType);
    bool elementShort = own + rainbow < need;
    bool goldShort = Gold(gameData.get()) < price;
    bool medalShort = Medals(gameData.get()) < medalNeed;

    // One error code is reported though several things may be short: gold goes before elements,
    // elements before medals. can_upgrade tests all three.
    if (goldShort)
        status.error_code = ErrorCode::HERO_LEVEL_UP_NOT_ENOUGH_GOLD;
    else if (elementShort)
        status.error_code = ErrorCode::HERO_LEVEL_UP_NOT_ENOUGH_ELEMENT;
    else if (medalShort)
        status.error_code = ErrorCode::HERO_LEVEL_UP_NOT_ENOUGH_MEDAL;
    status.can_upgrade = !elementShort && !goldShort && !medalShort;
    // With 7 own, 5 rainbow and a need of 10 this gives 7 own and 3 rainbow. With only 2 rainbow
    // the two together fall short and the rainbow share stays 0, so it is not a count of what is
    // missing.
    status.element_need = std::min(own, need);
    status.element_rainbow_need = !elementShort && need > own ? need - own : 0;
    status.current_element = own;
    status.gold_require = price;
    status.element_require = need;
    status.medal_require = medalNeed;
    status.hero_status = HeroStatus::LevelUp;
    return status;
}

HeroEvolveStatus HeroUpgradeRules::CheckEvolveStatus(const HeroModel& hero) {
    HeroEvolveStatus status;
    // The index stays within 0 to 4. A hero at evolve 5 gets 4, so need_shard and current_evolve
    // then describe the last step, not a next one; a locked hero gets the first step.
    int index = hero.m_IsUnlock && hero.m_Evolve >= 0 ? std::min(hero.m_Evolve, kMaxEvolve - 1) : 0;
    std::optional<int> need =
        hero.m_Data ? DBHeroData::At(hero.m_Data->evolve_shard, index) : std::optional<int>();
    status.need_shard = need.value_or(0);
    status.current_shard = DBHelper::GetHeroShard(hero.m_NameCode);
    if (!hero.m_IsUnlock) {
        status.isLock = true;
        status.error_code = ErrorCode::HERO_EVOLVE_LOCKED;
        return status;
    }
    status.current_evolve = index;
    // Tested before the missing entry, so a fully evolved hero is reported as such even when its
    // shard list is short.
    if (hero.m_Evolve >= kMaxEvolve) {
        status.error_code = ErrorCode::HERO_EVOLVE_REACH_MAX;
    } else if (!need) {
        // A missing entry in the shard list must not make the evolve free.
        engine::LogError("hero {} has no evolve shard need for index {}", hero.m_NameCode, index);
        status.error_code = ErrorCode::HERO_NOT_ENOUGH_SHARD;
    } else if (status.current_shard < *need) {
        status.error_code = ErrorCode::HERO_NOT_ENOUGH_SHARD;
    } else {
        status.can_evolve = true;
    }
    return status;
}

bool HeroUpgradeRules::ShouldShowNotice(const HeroModel& hero) {
    return CheckLevelUpStatus(hero).can_upgrade || CheckEvolveStatus(hero).can_evolve;
}

HeroLevelUpProgress HeroUpgradeRules::LevelUpProgress(const HeroLevelUpStatus& status,
                                                      const HeroModel& hero) {
    // Balances are read again here while the requirements come from the status, so pass a status
    // just built for the same hero.
    auto gameData = DBHelper::GetGameData();
    HeroLevelUpProgress progress;
    if (status.element_require > 0) {
        progress.current = OwnElements(gameData.get(), hero.m_ElementType) +
                           RainbowElements(gameData.get(), hero.m_ElementType);
        progress.required = status.element_require;
    } else if (status.medal_require <= 0) {
        // Reached when there is nothing to collect, as for a locked or maxed hero: required is 0
        // and cannot serve as a divisor.
        progress.current = status.current_element;
        progress.required = status.element_require;
    } else {
        progress.kind = HeroLevelUpProgress::Kind::Medal;
        progress.current = Medals(gameData.get());
        progress.required = status.medal_require;
    }
    return progress;
}
