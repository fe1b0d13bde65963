#include "run/GameDataManager.h"

bool GameDataManager::IsPvP() {
    if (!instance) return false;
    GameMode mode = instance->m_GameMode;
    return mode == GameMode::PvP || mode == GameMode::Arena;
}
