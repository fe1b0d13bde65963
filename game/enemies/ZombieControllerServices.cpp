// The services an enemy caches, and the blood it leaves at its death.
#include <random>

#include "app/GameConfigManager.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"

void ZombieController::SpawnBlood() {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    auto blood = prefabs ? prefabs->GetZombieBloodFX(m_BloodFXType) : nullptr;
    if (!blood) return;
    // Shifts the blood by up to 0.2 sideways and 0.3 up or down around the hit point, so that
    // deaths in one spot do not look identical.
    std::uniform_real_distribution<float> dy(-0.3f, 0.3f), dx(-0.2f, 0.2f);
    const float offsetY = dy(GameUtils::Random());
    const float offsetX = dx(GameUtils::Random());
    engine::Vec2 at = GetHitPosition() + engine::Vec2(offsetX, offsetY);
    engine::GameObject* object = engine::ObjectPool::Instance().Take(blood, engine::Vec3(at));
    if (!object) return;
    engine::ObjectPool::Instance().Return(object, 3);
    // The blood hangs under the common enemy parent, not under this enemy, because the enemy
    // itself soon goes back to the pool and would take it along.
    if (auto* parent = InGameManager::GetEnemyParent()) object->GetTransform()->SetParent(parent, true);
}

// --- cached services -----------------------------------------------------------------------------------------

InGameManager* ZombieController::GetInGameManager() {
    // Looked up on first use and again whenever the handle is empty. The result can still be null,
    // so callers test it; the getters below for prefabs, sound and physics work the same way.
    if (!m_InGameManager) m_InGameManager = InGameManager::getInstance();
    return m_InGameManager.Get();
}

GamePrefabManager* ZombieController::GetGamePrefabManager() {
    if (!m_GamePrefabManager) m_GamePrefabManager = GamePrefabManager::getInstance();
    return m_GamePrefabManager.Get();
}

SoundConfig* ZombieController::GetSoundConfig() {
    if (!m_SoundConfig) m_SoundConfig = SoundConfig::getInstance();
    return m_SoundConfig.Get();
}

PhysicsManager* ZombieController::GetPhysicsManager() {
    if (!m_PhysicsManager) m_PhysicsManager = PhysicsManager::getInstance();
    return m_PhysicsManager.Get();
}

GameConfigManager* ZombieController::GetGameConfigManager() {
    // getInstance returns a reference here, so its address is kept and this getter does not return
    // null.
    if (!m_GameConfigManager) m_GameConfigManager = &GameConfigManager::getInstance();
    return m_GameConfigManager;
}

GameDataManager* ZombieController::GetGameDataManager() {
    // Asks again on each call until an instance exists; CalcScaleStats copes with null by using
    // neutral factors.
    if (!m_GameDataManager) m_GameDataManager = GameDataManager::getInstance();
    return m_GameDataManager;
}
