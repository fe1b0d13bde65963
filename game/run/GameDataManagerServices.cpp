// The services of the run manager that outlive a run: the current hero with its skins, the day's date,
// the season-event switch, world names, act index and revive limits.
#include "hero/HeroModelQueries.h"
#include "run/GameDataManager.h"

#include "app/GameConfigManager.h"
#include "app/LanguageUtils.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/WorldTables.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"

void GameDataManager::LoadHeroData() {
    std::shared_ptr<HeroModel> hero = DBHelper::GetCurrentHero();
    if (!hero) return;
    hero->LoadEquipments();
    if (m_ChangeSkinRequest) {
        m_ChangeSkinRequest = false;
        hero->m_SkinNameCode = m_SelectedHeroSkinName;
        hero->m_SkinName = m_SelectedHeroSkin;
        hero->m_SkinWeaponName = m_SelectedWeaponSkin;
    }
    m_CurHero = hero->CalcStats();
}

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

void GameDataManager::SetToday() {
    LoadServerTime([](bool ok, const engine::DateTime& date) {
        getInstance()->m_ServerTime = ok ? date : engine::DateTime::Now();
    });
}

bool GameDataManager::CheckSeasonEventAvailable() {
    GameDataManager* manager = getInstance();
    return manager && manager->CheckSeasonEvent() == SeasonEventStats::Available;
}

std::string GameDataManager::GetWorldName() const {
    switch (m_CurWorld) {
        case 333: return "Xmas Story";
        case 444: return "Xmas Endless";
        case 1000: return "Endless Tower";
        default: break;
    }
    if (m_CurWorld > 1000) {
        if (auto world = DBHelper::GetWorldByIndex(m_CurWorld)) return LanguageUtils::GetLocalizeShort(world->name_code);
    }
    return "World " + std::to_string(m_CurWorld);
}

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

void GameDataManager::SetCurMission(const std::shared_ptr<RoomModel>& mission) {
    if (!mission) return;
    m_CurMission = mission->Clone();
    m_CurWorld = mission->m_WorldID;
}
