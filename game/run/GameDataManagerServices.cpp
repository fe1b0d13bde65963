// The services of the run manager that outlive a run: the current hero with its skins, the day's date,
// the season-event switch, world names, act index and revive limits, event refunds, the offer queries of
// the current room and the wipe of the player's data.
#include "hero/HeroModelQueries.h"
#include "run/GameDataManager.h"

#include "app/GameConfigManager.h"
#include "app/LanguageUtils.h"
#include "app/SimpleLog.h"
#include "content/AssetBundleManager.h"
#include "data/tables/EventTables.h"
#include "engine/platform/PreferenceStore.h"
#include "net/APIHelper.h"
#include "progression/EquipmentStat.h"
#include "data/DBHelper.h"
#include "data/tables/WorldTables.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "liveops/BLSeason.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"

// Rebuilds m_CurHero from the stored hero, its equipment and then CalcStats. When no current hero
// is found, the old m_CurHero and a waiting skin request both stay as they were.
void GameDataManager::LoadHeroData() {
    std::shared_ptr<HeroModel> hero = DBHelper::GetCurrentHero();
    if (!hero) return;
    hero->LoadEquipments();
    // The request is used once: the flag drops here, and the chosen names are set on the model
    // before CalcStats yields m_CurHero.
    if (m_ChangeSkinRequest) {
        m_ChangeSkinRequest = false;
        hero->m_SkinNameCode = m_SelectedHeroSkinName;
        hero->m_SkinName = m_SelectedHeroSkin;
        hero->m_SkinWeaponName = m_SelectedWeaponSkin;
    }
    m_CurHero = hero->CalcStats();
}

// The flag must be set before LoadHeroData, which applies it in the same call. If no hero is
// found, the choice waits for the next load.
void GameDataManager::EquipedSkin(const std::string& heroSkin, const std::string& weaponSkin,
                                  const std::string& heroSkinName) {
    m_SelectedHeroSkin = heroSkin;
    m_SelectedWeaponSkin = weaponSkin;
    m_SelectedHeroSkinName = heroSkinName;
    m_ChangeSkinRequest = true;
    LoadHeroData();
}

float GameDataManager::GetHeroAttackBonus() const {
    float bonus = m_GameMode == GameMode::Event ? m_EventAttackBonus : 0;
    SimpleLog::Log("Hero Attack Bonus:", bonus);
    return bonus;
}

// The time arrives through a callback, so m_ServerTime keeps its earlier value until then. A
// failed request falls back to the device clock.
void GameDataManager::SetToday() {
    LoadServerTime([](bool ok, const engine::DateTime& date) {
        getInstance()->m_ServerTime = ok ? date : engine::DateTime::Now();
    });
}

// The tester switch wins over both season conditions, so testers see the event even when it is not
// public or not running.
bool GameDataManager::CheckSeasonEventAvailable() {
    if (BLTester::IsOn()) return true;
    return BLSeason::IsPublic() && BLSeason::IsRunning();
}

std::string GameDataManager::GetWorldName() const {
    switch (m_CurWorld) {
        case 333: return "Xmas Story";
        case 444: return "Xmas Endless";
        case 1000: return "Endless Tower";
        default: break;
    }
    if (m_CurWorld > 1000) {
        // Only worlds above 1000 are looked up; one without a row falls through to the plain
        // numbered name, such as "World 1007".
        if (auto world = DBHelper::GetWorldByIndex(m_CurWorld)) return LanguageUtils::GetLocalizeShort(world->name_code);
    }
    return "World " + std::to_string(m_CurWorld);
}

// Weaves both difficulties into one sequence. Normal worlds 1, 2, 3, 4, 5 give 1, 2, 3, 5, 7, and
// Hard worlds 1, 2, 3 give 4, 6, 8, so from world 1 on no two share an index.
int GameDataManager::GetStoryModeActIndex() const {
    if (m_Difficulty == MissionDifficulty::Hard) return m_CurWorld * 2 + 2;
    return m_CurWorld < 4 ? m_CurWorld : m_CurWorld * 2 - 3;
}

int GameDataManager::GetMaxReviveCount() const {
    const GameConfigManager& config = GameConfigManager::getInstance();
    switch (m_GameMode) {
        case GameMode::StoryMode: return config.CF_SAVE_ME_STORYMODE_MAX;
        case GameMode::Survival: return config.CF_SAVE_ME_SURVIVAL_MAX;
        case GameMode::Challenge: return config.CF_SAVE_ME_CHALLENGE_MAX;
        case GameMode::Strike: return config.CF_SAVE_ME_STRIKE_MAX;
        default: return 1;
    }
}

// A null mission changes nothing. Otherwise the world moves together with the mission, so
// m_CurWorld and m_CurMission agree.
void GameDataManager::SetCurMission(const std::shared_ptr<RoomModel>& mission) {
    if (!mission) return;
    m_CurMission = mission->Clone();
    m_CurWorld = mission->m_WorldID;
}

// Applies the same mapping to the act passed in; the run's current m_Difficulty picks the branch.
int GameDataManager::GetStoryModeActIndex(int act_number, int, MissionDifficulty) const {
    if (m_Difficulty == MissionDifficulty::Hard) return act_number * 2 + 2;
    return act_number < 4 ? act_number : act_number * 2 - 3;
}

void GameDataManager::AddEquipmentStat(const EquipmentStat& stat) {
    InGameManager* manager = InGameManager::getInstance();
    if (HeroController* hero = manager ? manager->m_Hero.Get() : nullptr) hero->ApplyBoost(stat);
}

bool GameDataManager::IsExpiredEvent() const {
    return m_GameMode == GameMode::Event && EventUtils::IsExpiredEvent(m_DBEvent ? m_DBEvent->name_code : "");
}

// The order is revive count, stamina, revive rubies. The stamina is read afresh from the event
// table and stays 0 when there is no event or no row.
std::tuple<int, int, int> GameDataManager::GetRefundData() const {
    int stamina = 0;
    if (m_DBEvent)
        if (auto row = DBHelper::GetEventByNameCode(m_DBEvent->name_code)) stamina = row->stamina;
    return {m_ReviveCount, stamina, m_ReviveRuby};
}

std::shared_ptr<DBTreasure> GameDataManager::CanShowTreasure() { return s_CanShowTreasure(); }

std::pair<bool, std::string> GameDataManager::CanShowShop() const {
    auto row = m_CurMission ? DBHelper::GetDBRoom(m_CurMission->m_WorldID, m_CurMission->m_RoomNumber) : nullptr;
    if (!row) return {false, ""};
    return s_CanShowMerchant(*row);
}

// The order of the tests is the priority, and the first match wins. Damage still equal to the
// original asks for attack first; with a full HP of 200, DefenseBoost needs 100 or less. An empty
// result means no preference.
std::string GameDataManager::FavouredAdBoost() const {
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    if (!hero || !hero->m_HeroDataCurrent) return "";
    const HeroModel& current = *hero->m_HeroDataCurrent;
    const HeroModel* original = hero->m_HeroDataOriginal.get();
    if (original && current.m_Dmg == original->m_Dmg) return "AttackBoost";
    if (m_ReviveCountByRuby >= 2) return "ExtraLife";
    if (hero->m_HeroData && current.m_HP <= hero->m_HeroData->m_HP * 0.5f) return "DefenseBoost";
    if (original && current.m_HP == original->m_HP) return "HpBoost";
    return "";
}

std::shared_ptr<DBAdBoost> GameDataManager::CanShowAds() const {
    auto row = m_CurMission ? DBHelper::GetDBRoom(m_CurMission->m_WorldID, m_CurMission->m_RoomNumber) : nullptr;
    if (!row) return nullptr;
    return s_CanShowAdBoost(*row, FavouredAdBoost());
}

void GameDataManager::ClearAllData() {
    DBHelper::ClearAllPlayerData();
    APIHelper::ClearPlayerToken();
    AssetBundleManager::ClearCaches();
    engine::PreferenceStore::Instance().DeleteAll();
}
