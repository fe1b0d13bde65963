/*
 * Gives the play scenes, run-state classes and developer test tools their text names in the
 * engine's component registry. Each registration pairs a class with a string, then chains calls
 * that pair further strings with pointers to that class's members. The statements share no state
 * here and none uses another's result. The compiler checks the member pointers but not the
 * strings, so a renamed member breaks the build while a mistyped string does not.
 */
#include "run/TestWeaponController.h"
#include "run/DevRunTools.h"
#include "run/DevRoomView.h"
#include "run/RunComponents.h"

#include "content/GamePrefabManager.h"
#include "engine/core/ComponentRegistry.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "level/ZoneTriggers.h"
#include "run/MissionStoryModeController.h"
#include "run/SceneStoryMode.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/render/TextMesh.h"
#include "hero/HeroControlEventHandler.h"
#include "run_ui/BloodBar.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/HudBanners.h"
#include "run_ui/HudQuestWidgets.h"
#include "engine/ui/StateAnimator.h"
#include "progression/heroes/HeroWidgets.h"

// Being a free function, this needs access to every member it names: making a registered member
// private stops the build unless the function is a friend. Strings and members carry the same
// spelling throughout, and a new entry should keep to that, because the string is a separate key
// that no rename of the member will follow.
void RegisterRunComponents() {
    // Several member names here, such as m_HeroParent, m_HeroStartPos and m_CameraController, come
    // back under SceneStoryMode. The class in the member pointer keeps them apart, so changing one
    // registration leaves the other as it was.
    engine::RegisterComponent<SceneCampaign>("SceneCampaign")
        .Field("m_UIGameOver", &SceneCampaign::m_UIGameOver)
        .Field("m_UIHeroControl", &SceneCampaign::m_UIHeroControl)
        .Field("m_HeroParent", &SceneCampaign::m_HeroParent)
        .Field("m_HeroStartPos", &SceneCampaign::m_HeroStartPos)
        .Field("m_CameraController", &SceneCampaign::m_CameraController)
        .Field("m_ClockCameraCollider", &SceneCampaign::m_ClockCameraCollider)
        .Field("m_TriggerDetectHero", &SceneCampaign::m_TriggerDetectHero);
    // The test classes from here to TestWeaponController stand under no build switch, so any build
    // that runs this function registers them along with the play classes.
    engine::RegisterComponent<TestGameManager>("TestGameManager")
        .Field("m_Value", &TestGameManager::m_Value)
        .Field("m_RewardType", &TestGameManager::m_RewardType)
        .Field("m_LbAssetType", &TestGameManager::m_LbAssetType)
        .Field("m_LbAssetValue", &TestGameManager::m_LbAssetValue);
    engine::RegisterComponent<UITestInGame>("UITestInGame").Field("m_LayoutTest", &UITestInGame::m_LayoutTest);
    engine::RegisterComponent<TestTimeScale>("TestTimeScale").Field("m_TimeScale", &TestTimeScale::m_TimeScale);
    engine::RegisterComponent<TestWorld>("TestWorld").Field("m_SceneWorld", &TestWorld::m_SceneWorld);
    // Registered by name alone: no member of this class is exposed through the registry here. A
    // member that needs a text key has to be added with a Field call.
    engine::RegisterComponent<TestWeapon>("TestWeapon");
    // The chain is one statement that ends at its last Field call, so a field added at the end
    // takes the semicolon with it.
    engine::RegisterComponent<SceneRoomView>("SceneRoomView")
        .Field("m_MapFolder", &SceneRoomView::m_MapFolder)
        .Field("m_PanSpeed", &SceneRoomView::m_PanSpeed)
        .Field("m_ShowInfo", &SceneRoomView::m_ShowInfo)
        .Field("m_LbHelp", &SceneRoomView::m_LbHelp);
    // The numbered members are bound one by one, each under its own key, not as a list. A further
    // slot therefore needs a new member and a new Field call.
    engine::RegisterComponent<TestWeaponController>("TestWeaponController")
        .Field("m_WeaponCode1", &TestWeaponController::m_WeaponCode1)
        .Field("m_WeaponCode2", &TestWeaponController::m_WeaponCode2)
        .Field("m_Evn1", &TestWeaponController::m_Evn1)
        .Field("m_Evn2", &TestWeaponController::m_Evn2)
        .Field("m_Evn3", &TestWeaponController::m_Evn3);
    // This class and InGameBase get a name but no fields. Registering a member under one class
    // adds nothing to another's statement, so fields listed for SceneStoryMode below do not appear
    // under either of them.
    engine::RegisterComponent<InGameManager>("InGameManager");
    engine::RegisterComponent<InGameBase>("InGameBase");
    // m_LockCameraCollider here and m_ClockCameraCollider in SceneCampaign differ by one letter
    // and are separate keys, so neither string can stand in for the other. The four wall names
    // from m_WallLeft to m_WallBottom are also registered for MissionStoryModeController, where
    // they point at that class's own members; m_WallStart is registered only here.
    engine::RegisterComponent<SceneStoryMode>("SceneStoryMode")
        .Field("m_WallStart", &SceneStoryMode::m_WallStart)
        .Field("m_MapParent", &SceneStoryMode::m_MapParent)
        .Field("m_CameraController", &SceneStoryMode::m_CameraController)
        .Field("m_TriggerDetectHero", &SceneStoryMode::m_TriggerDetectHero)
        .Field("m_LockCameraCollider", &SceneStoryMode::m_LockCameraCollider)
        .Field("m_UIHeroControl", &SceneStoryMode::m_UIHeroControl)
        .Field("m_HeroStartPos", &SceneStoryMode::m_HeroStartPos)
        .Field("m_HeroParent", &SceneStoryMode::m_HeroParent)
        .Field("m_HeroControlEventHandler", &SceneStoryMode::m_HeroControlEventHandler)
        .Field("m_PrefabCoinDrop", &SceneStoryMode::m_PrefabCoinDrop)
        .Field("m_PrefabGemDrop", &SceneStoryMode::m_PrefabGemDrop)
        .Field("m_PrefabHealthKitDrop", &SceneStoryMode::m_PrefabHealthKitDrop)
        .Field("m_PrefabItemDrop", &SceneStoryMode::m_PrefabItemDrop)
        .Field("m_LbTimer", &SceneStoryMode::m_LbTimer)
        .Field("m_LbTimerResume", &SceneStoryMode::m_LbTimerResume)
        .Field("m_BossBloodBar", &SceneStoryMode::m_BossBloodBar)
        .Field("m_UIInGame", &SceneStoryMode::m_UIInGame)
        .Field("m_UITimerResume", &SceneStoryMode::m_UITimerResume)
        .Field("m_UIBossWarning", &SceneStoryMode::m_UIBossWarning)
        .Field("m_AnimStartMission", &SceneStoryMode::m_AnimStartMission)
        .Field("m_WarningLastEnemy", &SceneStoryMode::m_WarningLastEnemy)
        .Field("m_LbCoinCollected", &SceneStoryMode::m_LbCoinCollected)
        .Field("m_LbLevel", &SceneStoryMode::m_LbLevel)
        .Field("m_LbWaveInfo", &SceneStoryMode::m_LbWaveInfo)
        .Field("m_PrgEXP", &SceneStoryMode::m_PrgEXP)
        .Field("m_LayoutEventItemCollected", &SceneStoryMode::m_LayoutEventItemCollected)
        .Field("m_LbEventItemCollected", &SceneStoryMode::m_LbEventItemCollected)
        .Field("m_ItemHero", &SceneStoryMode::m_ItemHero)
        .Field("m_UIHeroClass", &SceneStoryMode::m_UIHeroClass)
        .Field("m_AnimStarPanel", &SceneStoryMode::m_AnimStarPanel)
        .Field("m_IsShowStarPanel", &SceneStoryMode::m_IsShowStarPanel)
        .Field("m_ListStarInGame", &SceneStoryMode::m_ListStarInGame)
        .Field("m_LbRoomTitle", &SceneStoryMode::m_LbRoomTitle)
        .Field("m_PrefabOutPort", &SceneStoryMode::m_PrefabOutPort)
        .Field("m_WallLeft", &SceneStoryMode::m_WallLeft)
        .Field("m_WallRight", &SceneStoryMode::m_WallRight)
        .Field("m_WallTop", &SceneStoryMode::m_WallTop)
        .Field("m_WallBottom", &SceneStoryMode::m_WallBottom);
    // Just these two members get a text key; anything else the class holds has to be set by code.
    engine::RegisterComponent<GameDataManager>("GameDataManager")
        .Field("m_GameMode", &GameDataManager::m_GameMode)
        .Field("m_Difficulty", &GameDataManager::m_Difficulty);
    // The keys from m_EnemyData to m_EvnType repeat names found in RoomModel, yet they bind this
    // controller's own members. RoomModel is not registered in this function, so a change to these
    // keys does not alter how a room is read or written. GEN_TRAP has no m_ prefix, and its key
    // follows the member's exact spelling.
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
}
