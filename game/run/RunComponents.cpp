#include "run/TestWeaponController.h"
#include "run/RunComponents.h"

#include "content/GamePrefabManager.h"
#include "engine/core/ComponentRegistry.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "level/ZoneTriggers.h"
#include "run/MissionStoryModeController.h"
#include "run/SceneStoryMode.h"

void RegisterRunComponents() {
    engine::RegisterComponent<TestWeapon>("TestWeapon");
    engine::RegisterComponent<TestWeaponController>("TestWeaponController")
        .Field("m_WeaponCode1", &TestWeaponController::m_WeaponCode1)
        .Field("m_WeaponCode2", &TestWeaponController::m_WeaponCode2)
        .Field("m_Evn1", &TestWeaponController::m_Evn1)
        .Field("m_Evn2", &TestWeaponController::m_Evn2)
        .Field("m_Evn3", &TestWeaponController::m_Evn3);
    engine::RegisterComponent<InGameManager>("InGameManager");
    engine::RegisterComponent<InGameBase>("InGameBase");
    engine::RegisterComponent<SceneStoryMode>("SceneStoryMode")
        .Field("m_WallLeft", &SceneStoryMode::m_WallLeft)
        .Field("m_WallRight", &SceneStoryMode::m_WallRight)
        .Field("m_WallTop", &SceneStoryMode::m_WallTop)
        .Field("m_WallBottom", &SceneStoryMode::m_WallBottom);
    engine::RegisterComponent<GameDataManager>("GameDataManager")
        .Field("m_GameMode", &GameDataManager::m_GameMode)
        .Field("m_Difficulty", &GameDataManager::m_Difficulty);
    engine::RegisterComponent<MissionStoryModeController>("MissionStoryModeController")
        .Field("m_TriggerZoneComplete", &MissionStoryModeController::m_TriggerZoneComplete)
        .Field("m_WallLeft", &MissionStoryModeController::m_WallLeft)
        .Field("m_WallRight", &MissionStoryModeController::m_WallRight)
        .Field("m_WallTop", &MissionStoryModeController::m_WallTop)
        .Field("m_WallBottom", &MissionStoryModeController::m_WallBottom)
        .Field("m_TrapParent", &MissionStoryModeController::m_TrapParent)
        .Field("m_ItemParent", &MissionStoryModeController::m_ItemParent)
        .Field("GEN_TRAP", &MissionStoryModeController::GEN_TRAP)
        .Field("m_ZoneParent", &MissionStoryModeController::m_ZoneParent)
        .Field("m_EnemyData", &MissionStoryModeController::m_EnemyData)
        .Field("m_WorldID", &MissionStoryModeController::m_WorldID)
        .Field("m_RoomNumber", &MissionStoryModeController::m_RoomNumber)
        .Field("m_LevelBucket", &MissionStoryModeController::m_LevelBucket)
        .Field("m_IsFixedCam", &MissionStoryModeController::m_IsFixedCam)
        .Field("m_PlayType", &MissionStoryModeController::m_PlayType)
        .Field("m_EvnType", &MissionStoryModeController::m_EvnType);
    GamePrefabManager::s_IsPvP = &GameDataManager::IsPvP;
}
