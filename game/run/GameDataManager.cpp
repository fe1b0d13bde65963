#include "engine/core/Log.h"
#include "run/GameDataManager.h"

bool GameDataManager::IsPvP() {
    if (!instance) return false;
    GameMode mode = instance->m_GameMode;
    return mode == GameMode::PvP || mode == GameMode::Arena;
}

void GameDataManager::OnHero_ChangeHP(float newHP, float valueChange) {
    m_ListHeroChangeHP.push_back(static_cast<int>(valueChange));
    engine::LogInfo("StatChange: hero change HP: {} {}", static_cast<int>(newHP), static_cast<int>(valueChange));
}

void GameDataManager::OnHero_ChangeDMG(float newDMG) {
    m_ListHeroChangeDMG.push_back(static_cast<int>(newDMG));
    engine::LogInfo("StatChange: hero change DMG: {}", static_cast<int>(newDMG));
}

void GameDataManager::OnHero_ReceiveDMG(float receiveDMG) {
    m_ListHeroReceiveDMG.push_back(static_cast<int>(receiveDMG));
    engine::LogInfo("StatChange: hero receive DMG: {}", static_cast<int>(receiveDMG));
}
