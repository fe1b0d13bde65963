#include "run/GameDataManager.h"

#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "enemies/ZombieModel.h"

bool GameDataManager::IsPvP() {
    if (!instance) return false;
    GameMode mode = instance->m_GameMode;
    return mode == GameMode::PvP || mode == GameMode::Arena;
}

std::shared_ptr<ZombieModel> GameDataManager::GetEnemyData(const std::string& nameCode) {
    SimpleLog::Log("Get enemy", nameCode);
    GameDataManager* manager = getInstance();
    if (!manager) return nullptr;
    auto& cache = manager->m_EnemyDataCache;
    auto it = cache.find(nameCode);
    if (it == cache.end()) it = cache.emplace(nameCode, DBHelper::GetZombieModelByNameCode(nameCode)).first;
    return it->second ? it->second->Clone() : nullptr;
}
