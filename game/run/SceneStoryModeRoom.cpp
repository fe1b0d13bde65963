// The room cycle of a story-mode run: the run start, the map of each room turned into a playable room
// (zones, exit gate, camera limits), the room start at the trigger, the clear, the next room and the
// run's end, won or lost, with its request to the server and the end screen.
#include <algorithm>
#include <cmath>
#include <random>

#include "app/CallFuncDelay.h"
#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "app/ScreenLoading.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/Text.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "home/UIHeader.h"
#include "level/EnemyZoneController.h"
#include "level/PlatformController.h"
#include "level/Scenery.h"
#include "level/SpawnRecords.h"
#include "level/ZoneTriggers.h"
#include "net/APIService.h"
#include "net/ErrorMgr.h"
#include "perks/PopupPerk.h"
#include "progression/UpgradeUtils.h"
#include "rules/GameTracking.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/LevelBucket.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"
#include "run/RunLogInfo.h"
#include "run/RunModel.h"
#include "run/SceneStoryMode.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/GuideText.h"
#include "run_ui/PopupRevive.h"
#include "run_ui/UIMissionComplete.h"
#include "services/MVGameLog.h"
#include "tutorial/InGameTutorialController.h"

namespace {
constexpr const char* kExitGateTemplate = "LevelDesign/TriggerZoneComplete";
constexpr const char* kFirstRoomPref = "load_first_room";
constexpr const char* kFirstRoomMap = "Story_1_AEasy_4";
constexpr const char* kFirstRoomFolder = "LevelDesign/Level/StoryMode/Act_1/AEasy";
// The hero's place across the room is held within these two bounds before it reaches the camera,
// so the view never frames the hero at its very edge.
constexpr float kRatioMin = 0.4f, kRatioMax = 0.6f;

// Dereferences the manager without a check: it has to exist before any of this room code runs.
GameDataManager& RunState() { return *GameDataManager::getInstance(); }

float WallX(const engine::Handle<engine::GameObject>& wall) { return wall->GetTransform()->GetPosition().x; }
float WallY(const engine::Handle<engine::GameObject>& wall) { return wall->GetTransform()->GetPosition().y; }
}  // namespace

// ---- Creation, first frame, tear-down ----

void SceneStoryMode::OnAwake() {
    // The base wakes first. The controls and the last-enemy warning are then hidden until the room
    // needs them.
    InGameBase::OnAwake();
    if (m_HeroControlEventHandler) m_HeroControlEventHandler->GetGameObject()->SetActive(false);
    if (m_WarningLastEnemy) m_WarningLastEnemy->SetActive(false);
    instance = this;
    UpdateEXP(0);
    if (m_LbCoinCollected) m_LbCoinCollected->SetText("0");
    GameDataManager& run = RunState();
    // Opens the stretch of play time that AddMissionTime closes at the run's end.
    run.m_TimeStartMission = engine::Time::time();
    run.m_OnLevelUp = [this](int level) { OnLevelUp(level); };
}

void SceneStoryMode::OnFirstFrame() {
    InGameBase::OnFirstFrame();
    // The play scene shows no hub header: it would also reload the stamina the run just spent.
    UIHeader::ForceHide();
}

void SceneStoryMode::OnTearDown() {
    InGameBase::OnTearDown();
    GameDataManager& run = RunState();
    // These callbacks capture this scene by plain pointer and sit in the run manager, which can be
    // called after the scene is gone. They must be emptied here.
    run.m_OnLevelUp = nullptr;
    run.m_OnUpdateCoin = nullptr;
    run.m_OnUpdateEXP = nullptr;
    // A newer play scene may already have put itself in instance, so the pointer is cleared only
    // if it is still this one.
    if (instance.Get() == this) instance = nullptr;
    // A scene that goes while the revive offer is waiting saves the run on its way out.
    if (IS_WAIT_REVIVE) run.SaveMission(true, RoomState::Start, false);
}

// ---- Loading a room's map ----

SceneStoryMode::TemplatePtr SceneStoryMode::LoadRoomTemplate() {
    GameDataManager& run = RunState();
    TemplatePtr prefab;
    const bool substitute = run.m_CurRoomIndex == 0 && run.m_CurWorld == 1 && !run.m_ListRooms.empty() &&
                            run.m_ListRooms.front()->m_LevelBucket != LevelBucket::Start &&
                            GamePlayerPrefs::GetInt(kFirstRoomPref, 1) >= 1;
    if (substitute) {
        // The first room of an installation is always the same easy map: the two rooms swap maps.
        const std::string keptName = m_CurMission->m_FileName, keptPath = m_CurMission->m_FilePath;
        // The mark is cleared before the load is tried, so the substitution happens at most once
        // even if the map fails to load.
        GamePlayerPrefs::SetInt(kFirstRoomPref, 0);
        m_CurMission->m_FileName = kFirstRoomMap;
        m_CurMission->m_FilePath = kFirstRoomFolder;
        for (const std::shared_ptr<RoomModel>& room : run.m_ListRooms) {
            if (room->m_FileName != kFirstRoomMap) continue;
            room->m_FileName = keptName;
            room->m_FilePath = keptPath;
            break;
        }
        prefab = GameUtils::LoadMapStory(m_CurMission->GetFullFilePath(), m_CurMission->m_WorldID,
                                         m_CurMission->m_RoomNumber);
        if (!prefab) {
            // The room takes back its own map name, which the load below then uses.
            m_CurMission->m_FileName = keptName;
            m_CurMission->m_FilePath = keptPath;
        }
    }
    // The path check covers the room's own map; the substitute comes from constants and does not
    // pass through it.
    if (!prefab && GameDataManager::IsMapPathAllowed(m_CurMission->m_FilePath))
        prefab = GameUtils::LoadMapStory(m_CurMission->GetFullFilePath(), m_CurMission->m_WorldID,
                                         m_CurMission->m_RoomNumber);
    return prefab;
}

// Ends a run whose map cannot be played: reports the cancel, clears the local run data and goes to
// the splash scene.
void SceneStoryMode::CancelRun() {
    GameDataManager& run = RunState();
    engine::LogError("play scene: the map of room {} ({}) cannot be loaded; the run is cancelled",
                     m_CurMission ? m_CurMission->m_RoomNumber : 0, m_CurMission ? m_CurMission->GetFullFilePath() : "");
    // The reply's result is ignored, so the player leaves the broken room even when the server
    // could not be reached.
    auto done = [](bool, int, auto) {
        GameDataManager::getInstance()->ClearMissionData();
        UIHeader::ForceHide();
        SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_SPLASH);
    };
    if (run.m_CurRunModel) {
        APIService::getInstance().V2_RunRequestStat(DataServices::API::RunStatus::Cancel, *run.m_CurRunModel,
                                                    static_cast<const RunModelStatChange*>(nullptr), done);
    } else {
        // With no run model there is nothing to report, so the same clean-up is called directly.
        done(false, 0, nullptr);
    }
}

// Replaces the old room by the next one. The order matters: the room data is settled first, then
// the map is built, then the hero is chosen for the room's play type, and only then are zones,
// gate and camera set up. A failure on the way cancels the run and returns at once.
void SceneStoryMode::LoadMap() {
    ClearEnemyBullets();
    ClearHeroBullet();
    ClearPetBullet();
    GameDataManager& run = RunState();
    if (!run.m_CurMission) {
        CancelRun();
        return;
    }
    // The scene works on a clone, so the map's settings and the coin countdown change this copy
    // and not the run's room.
    m_CurMission = run.m_CurMission->Clone();
    m_CurMission->Normalize();
    if (m_MapParent) {
        engine::Transform* parent = m_MapParent->GetTransform();
        // Goes from the last child to the first, so the indexes still to visit stay valid should
        // the child list shrink.
        for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->GetGameObject());
    }
    TemplatePtr prefab = LoadRoomTemplate();
    if (!prefab) {
        CancelRun();
        return;
    }
    engine::GameObject* map = engine::Instantiate(prefab, m_MapParent ? m_MapParent->GetTransform() : nullptr);
    map->SetName(prefab->GetName());
    m_MissionController = map->GetComponent<MissionStoryModeController>();
    ClearItemDrop();
    ClearEnemyBullets();
    ClearHeroBullet();
    ClearPetBullet();
    m_ListPlatform.clear();
    m_ListGround.clear();
    // Sorts the map's platforms into those the hero can drop through and solid ground.
    for (PlatformController* platform : map->GetComponentsInChildren<PlatformController>(true)) {
        if (platform->CanJumpDown()) m_ListPlatform.emplace_back(platform);
        else m_ListGround.emplace_back(platform);
    }
    m_ListSteam.clear();
    for (SteamController* steam : map->GetComponentsInChildren<SteamController>(true)) m_ListSteam.emplace_back(steam);
    if (!m_MissionController) {
        engine::LogError("play scene: map {} carries no room controller", prefab->GetName());
        CancelRun();
        return;
    }
    MissionStoryModeController& controller = *m_MissionController;
    if (controller.m_RoomModel) {
        // The camera, play type and environment come from the map and override the run's values.
        // This must come before ChangeHeroForRoom, which reads the play type.
        m_CurMission->m_IsFixedCam = controller.m_RoomModel->m_IsFixedCam;
        m_CurMission->m_PlayType = controller.m_RoomModel->m_PlayType;
        m_CurMission->m_EvnType = controller.m_RoomModel->m_EvnType;
    }
    // The enemy data lives in the map's own model, which the clone below replaces, so it is kept
    // aside and put back for ExtractMapData.
    const std::string enemyData = controller.m_RoomModel ? controller.m_RoomModel->m_EnemyData : "";
    controller.m_RoomModel = m_CurMission->Clone();
    controller.m_RoomModel->m_EnemyData = enemyData;
    ChangeHeroForRoom();
    LoadHero();
    controller.m_Hero = m_Hero;
    ExtractMapData();
    if (run.CurrentRoom()) m_CurMission->m_RoomNumber = run.CurrentRoom()->m_RoomNumber;
    m_RoomHeroHittedCount = 0;
}

// Swaps the hero when the room asks for the other form, craft or on foot; otherwise the same hero
// walks on. Health is read before the old hero is destroyed.
void SceneStoryMode::ChangeHeroForRoom() {
    HeroController* old = m_Hero.Get();
    if (!old || !m_CurMission) return;
    const bool craft = m_CurMission->m_PlayType == PlayType::JetRace;
    if (craft == m_HeroIsCraft) return;
    const float hpMax = old->m_HeroData ? old->m_HeroData->m_HP : 0;
    const float hp = old->m_HeroDataCurrent ? old->m_HeroDataCurrent->m_HP : 0;
    engine::Destroy(old->GetGameObject());
    // The reference is dropped at once, so that LoadHero finds no hero and the check below cannot
    // take the old one for the new.
    m_Hero = nullptr;
    LoadHero();
    HeroController* hero = m_Hero.Get();
    if (!hero) {
        engine::LogError("play scene: the hero of room {} could not be built", m_CurMission->m_FileName);
        return;
    }
    engine::LogInfo("play scene: the hero {} for room {}", craft ? "boards the jet craft" : "is back on foot",
                    m_CurMission->m_FileName);
    // The perks were applied to the hero that left; the new one takes them again, passive ones first.
    for (const auto& perk : RunState().GetListActivePerks()) hero->ApplyPerk(perk);
    // Health comes after the perks, because a perk applied again may change the values. A hero at
    // 120 of 200 arrives with 120 of 200, and the current value is capped at the maximum.
    if (hpMax > 0 && hero->m_HeroData && hero->m_HeroDataCurrent) {
        hero->m_HeroData->m_HP = hpMax;
        hero->m_HeroDataCurrent->m_HP = std::min(hp, hpMax);
        hero->UpdateHP();
    }
}

// Turns the loaded map into a playable room. The last zone must be known first, since the camera
// limits, the enemy total and the wave display are taken from it. Unreadable room data is logged
// and the setup goes on.
void SceneStoryMode::ExtractMapData() {
    MissionStoryModeController& controller = *m_MissionController;
    if (!controller.ExtractMapData())
        engine::LogError("play scene: the room data of {} could not be read; the room has no enemies",
                         m_CurMission->GetFullFilePath());
    // The zone named by the map wins; the search is the fallback. Both may give null, and the
    // steps after this check for it.
    EnemyZoneController* last = controller.m_LastZone.Get();
    if (!last) last = controller.FindLastZone();
    m_LastZoneController = last;
    ReplaceExitGate();
    OnLoadMapFinish();
    SetupCamLimit();
    SetupGameMode();
    GameDataManager& run = RunState();
    if (run.m_CurWorld != 0) {
        // Reaching a world other than 0 marks the tutorial as finished and releases it. The flag
        // is set before ShowRoomTitle, which picks its text by it.
        UserData::SaveIsFinishTut(true);
        IS_ON_TUTORIAL = false;
        InGameTutorialController::ReleaseTutorial();
    } else {
        IS_ON_TUTORIAL = true;
    }
    ShowRoomTitle();
}

// Puts a gate made from the shared template in place of the map's own, at the same spot and under
// the same parent. A map without a gate is left alone.
void SceneStoryMode::ReplaceExitGate() {
    MissionStoryModeController& controller = *m_MissionController;
    TriggerZoneComplete* old = controller.m_TriggerZoneComplete.Get();
    if (!old) return;
    // Position, parent and wall length are read before the old gate is destroyed.
    const engine::Vec3 at = old->GetTransform()->GetPosition();
    engine::Transform* parent = old->GetTransform()->GetParent();
    const WallLength length = old->m_WallLength;
    engine::Destroy(old->GetGameObject());
    // The template is loaded once and kept for later rooms.
    if (!m_PrefabOutPort) m_PrefabOutPort = engine::Resources::Load<engine::ObjectTemplate>(kExitGateTemplate);
    engine::GameObject* gate = m_PrefabOutPort ? engine::Instantiate(m_PrefabOutPort, parent) : nullptr;
    TriggerZoneComplete* door = gate ? gate->GetComponent<TriggerZoneComplete>() : nullptr;
    if (!door) {
        engine::LogError("play scene: the exit gate template {} is missing", kExitGateTemplate);
        // The old gate is already going, so the controller must not keep pointing to it.
        controller.m_TriggerZoneComplete = nullptr;
        return;
    }
    gate->GetTransform()->SetPosition({at.x, at.y, 0});
    // Walking through the gate ends the room by this callback; a boss's death reaches
    // DoRoomComplete by itself.
    door->m_OnRoomComplete.push_back([this] { DoRoomComplete(); });
    door->m_WallLength = length;
    // The view is refreshed after the wall length is set.
    door->UpdateView();
    controller.m_TriggerZoneComplete = door;
}

void SceneStoryMode::ShowRoomTitle() {
    GameDataManager& run = RunState();
    if (IS_ON_TUTORIAL) {
        // The tutorial world shows itself as world 1 with a fixed total, so its room 3 reads
        // "World 1 - Room 3/30".
        m_RoomTitle = "World 1 - Room " + std::to_string(m_CurMission->m_RoomNumber) + "/30";
    } else {
        m_RoomTitle = run.GetWorldName() + " - Room " + std::to_string(m_CurMission->m_RoomNumber) + "/" +
                      std::to_string(GameDataManager::GetMaxRoom(run.m_CurWorld));
    }
    SimpleLog::Log("Room:", m_RoomTitle);
    if (GuideText* guide = GuideText::getInstance()) {
        // The guide text takes the title when it exists; otherwise the scene's own label shows it
        // and a timed call hides it after the same time.
        guide->ShowGuide(m_RoomTitle, kRoomTitleSeconds);
    } else if (m_LbRoomTitle) {
        m_LbRoomTitle->SetText(m_RoomTitle);
        m_LbRoomTitle->GetGameObject()->SetActive(true);
        Invoke("HideRoomTitle", kRoomTitleSeconds);
    }
}

void SceneStoryMode::HideRoomTitle() {
    if (m_LbRoomTitle) m_LbRoomTitle->GetGameObject()->SetActive(false);
}

void SceneStoryMode::OnLoadMapFinish() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlayMusicInGame();
    // Copied before the base call and kept in the scene, where InitCamera reads it.
    m_IsFixedCam = m_CurMission->m_IsFixedCam;
    InGameManager::FAKE_SPEED_ENEMY = 0;
    InitQuestInGameCounter();
    InGameBase::OnLoadMapFinish();
    for (EnemyZoneController* zone : engine::FindObjectsOfType<EnemyZoneController>()) {
        // Zones are searched in the whole scene and given the current hero, which may have been
        // rebuilt for this room.
        zone->m_Hero = m_Hero;
        m_ListEnemyZone.emplace_back(zone);
    }
    if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimHide();
    CheckShowInGameTut();
    UpdateWaveInfo("");
    UIHeader::ForceHide();
}

// A fixed camera needs the last zone and its camera properties; if one is missing the base setup
// is used. The camera moves to the zone's x and keeps its own height and depth.
void SceneStoryMode::InitCamera() {
    EnemyZoneController* last = m_LastZoneController.Get();
    if (m_CameraController && m_IsFixedCam && last && last->m_ZoneData && last->m_ZoneData->m_CamProps) {
        m_CameraController->SetFixedCam(true);
        m_CameraController->ShowWall(false);
        engine::Transform* cam = m_CameraController->GetTransform();
        const engine::Vec3 p = cam->GetPosition();
        cam->SetPosition({last->GetTransform()->GetPosition().x, p.y, p.z});
        // The properties are stored first because the setup calls after it work from them.
        m_CameraController->m_CamProps = *last->m_ZoneData->m_CamProps;
        m_CameraController->SetupCameraProps();
        m_CameraController->SetupCamera();
        m_CameraController->ForceUpdateOffset();
        return;
    }
    InGameBase::InitCamera();
}

// Resets the fight for the new room. Clearing m_IsStartMission lets StartMission run in full
// again, and the kill count must restart because the reward kill is numbered within the room.
void SceneStoryMode::SetupGameMode() {
    m_IsStartMission = false;
    IS_ENDED_GAME = false;
    m_KilledEnemies = 0;
    EnemyZoneController* last = m_LastZoneController.Get();
    m_TotalEnemies = last && last->m_ZoneData ? last->m_ZoneData->m_TotalEnemies : 0;
    m_RandomEnemyDropItem = DrawRewardKill(m_TotalEnemies);
    UpdateEnemiesCount();
    GameDataManager& run = RunState();
    run.m_OnUpdateCoin = [this](float coin) { UpdateCoinCollected(coin); };
    run.m_OnUpdateEXP = [this](float exp) { UpdateEXP(exp); };
    if (m_LbWaveInfo) m_LbWaveInfo->GetGameObject()->SetActive(last && last->m_ListWave.size() > 1);
    UpdateEXP(0);
    if (last) last->SetupCamera(true);
    if (MissionStoryModeController* map = m_MissionController.Get()) {
        // The map keeps this function, so it holds a checked handle: once the scene is gone it
        // answers that no fight is pending. A room without enemies gives the same answer.
        engine::Handle<SceneStoryMode> self(this);
        map->m_FightPending = [self] {
            return self && self->m_TotalEnemies > 0 && self->m_KilledEnemies < self->m_TotalEnemies;
        };
    }
    // The zone may correct its total later. The counter follows, while the reward kill stays as it
    // was drawn above.
    if (last) last->m_OnTotalChanged = [this](int total) {
        m_TotalEnemies = total;
        UpdateEnemiesCount();
    };
}

// Draws the number of the kill that drops the bundle. For 8 enemies the draw is 0 to 7 and the
// result 1 to 8; an empty room gives 1, which also avoids a distribution with a negative upper
// bound.
int SceneStoryMode::DrawRewardKill(int total) {
    if (total <= 0) return 1;
    return std::uniform_int_distribution<int>(0, total - 1)(GameUtils::Random()) + 1;
}

// ---- Camera limits ----

void SceneStoryMode::SetupCamLimit() {
    MissionStoryModeController* map = m_MissionController.Get();
    if (!map || !m_CameraController) return;
    EnemyZoneController* last = m_LastZoneController.Get();
    // The visible width comes from the last zone, or from the camera's own setting when the map
    // has none; the height follows from it.
    const float width = last ? last->GetCamWidth() : m_CameraController->m_WidthToView;
    const float height = GameCameraController::CalcCamHeight(width);
    CamLimits limits{m_CamMinPosX, m_CamMaxPosX, m_CamMinPosY, m_CamMaxPosY};
    std::optional<float> left, right, top, bottom;
    if (map->m_WallLeft) left = WallX(map->m_WallLeft);
    if (map->m_WallRight) right = WallX(map->m_WallRight);
    if (map->m_WallTop) {
        top = WallY(map->m_WallTop);
        // The map's top wall bounds the camera only; the hero may jump through it.
        if (auto* collider = map->m_WallTop->GetComponent<engine::Collider2D>()) collider->SetTrigger(true);
    }
    if (map->m_WallBottom) bottom = WallY(map->m_WallBottom);
    limits = ComputeCamLimits(limits, width, height, left, right, top, bottom);
    m_CamMinPosX = limits.minX;
    m_CamMaxPosX = limits.maxX;
    m_CamMinPosY = limits.minY;
    m_CamMaxPosY = limits.maxY;
    if (MyCamera2DFollow* follow = m_CameraController->m_CameraFollow.Get()) follow->m_MinPos = {m_CamMinPosX, m_CamMinPosY};
    engine::Transform* cam = m_CameraController->GetTransform();
    const engine::Vec3 p = cam->GetPosition();
    // The camera starts at the room's left limit, keeping its height and depth.
    cam->SetPosition({m_CamMinPosX, p.y, p.z});
}

// Moves each limit half a view inward from its wall, so the view's edge stops at the wall. With
// walls at 0 and 50 and a width of 20, x runs from 10 to 40. The left and right walls count only
// as a pair.
SceneStoryMode::CamLimits SceneStoryMode::ComputeCamLimits(CamLimits limits, float width, float height,
                                                         std::optional<float> left, std::optional<float> right,
                                                         std::optional<float> top, std::optional<float> bottom) {
    if (left && right) {
        limits.minX = *left + width / 2;
        limits.maxX = *right - width / 2;
    }
    if (top) limits.maxY = *top - height / 2;
    if (bottom) limits.minY = *bottom + height / 2;
    // Keeps the vertical range open in a low room. With a top at 4, a bottom at -4 and a height of
    // 10 the limits come out as 1 and -1, and the maximum becomes 2.
    if (limits.maxY <= limits.minY) limits.maxY = limits.minY + 1;
    return limits;
}

// Gives the hero's place as a share of the room's width. In a room 50 wide, 25 from the left wall
// gives 0.5 and 10 gives 0.2, raised to 0.4. A width of 0 gives the middle instead of a division
// by zero.
float SceneStoryMode::CameraRatioX(float heroX, float leftWallX, float roomWidth) {
    if (roomWidth <= 0) return 0.5f;
    const float ratio = std::fabs(heroX - leftWallX) / roomWidth;
    return std::clamp(ratio, kRatioMin, kRatioMax);
}

void SceneStoryMode::FixedUpdate() { UpdateKeepCamPos(); }

// Runs on each fixed step: holds the camera inside its limits, then shifts its horizontal ratio
// with the hero's place in the room.
void SceneStoryMode::UpdateKeepCamPos() {
    if (!m_CameraController) return;
    engine::Transform* cam = m_CameraController->GetTransform();
    const engine::Vec3 p = cam->GetPosition();
    // In a room narrower than the view the maximum x lies below the minimum. Taking the larger of
    // the two as the upper bound keeps the clamp valid, and the camera then stays at the minimum.
    cam->SetPosition({std::clamp(p.x, m_CamMinPosX, std::max(m_CamMinPosX, m_CamMaxPosX)),
                      std::clamp(p.y, m_CamMinPosY, std::max(m_CamMinPosY, m_CamMaxPosY)), p.z});
    MissionStoryModeController* map = m_MissionController.Get();
    if (!m_Hero || !map || !map->m_WallLeft || !map->m_WallRight) return;
    // The hero's place across the room, measured from the room's left wall.
    const float width = std::fabs(WallX(map->m_WallLeft) - WallX(map->m_WallRight));
    CameraProperty props = m_CameraController->m_CamProps;
    const float ratio = CameraRatioX(m_Hero->GetTransform()->GetPosition().x, WallX(map->m_WallLeft), width);
    // Changes under a thousandth are ignored, so a hero standing still does not set the properties
    // again on each step.
    if (std::fabs(props.m_RatioX - ratio) < 0.001f) return;
    props.m_RatioX = ratio;
    m_CameraController->SetCameraProperties(props, false);
}

// ---- Room start ----

void SceneStoryMode::ShowSkillButtonsForFight() {
    // The room start hides every control and gives back the stick and the jump; the fight that begins
    // now needs both skills. The in-run tutorial reveals its controls step by step itself.
    if (IS_ON_TUTORIAL || !m_Hero || !m_Hero->m_HeroControlEventHandler) return;
    HeroControlEventHandler* input = m_Hero->m_HeroControlEventHandler.Get();
    input->ShowBtnSkill1(true);
    input->ShowBtnSkill2(true);
}

// Starts the room when the trigger is reached. It runs in full once per room, then either opens a
// room that was saved as cleared or starts the fight.
void SceneStoryMode::StartMission() {
    UIHeader::ForceHide();
    // The flag is read before the base call, which may set it; SetupGameMode clears it for the
    // next room.
    const bool first = !m_IsStartMission;
    InGameBase::StartMission();
    if (!first) return;
    GameDataManager& run = RunState();
    HeroController* hero = m_Hero.Get();
    GameTracking::TrackCurrentMission(DBHelper::GetGameData().get(), m_CurMission->m_WorldID,
                                      m_CurMission->m_RoomNumber, m_CurMission->m_FileName);
    MVGameLog::LogRoomStart(RoomLogOf(m_CurMission.get()), HeroLogOf(hero));
    UpdateEXP(0);
    UpdateCoinCollected(run.m_CoinCollected);
    run.m_TimeStartRoom = engine::Time::time();
    run.m_CoinCollectedAtRoom = 0;
    if (m_HeroControlEventHandler) m_HeroControlEventHandler->DoHideGoArrow();
    EnemyZoneController* last = m_LastZoneController.Get();
    if (last) last->SetupCamera(true);
    // Saved perks and health are restored in the first room of a resumed run only; OnNextRoom
    // clears IS_FIRST_ROOM.
    const bool resumed = run.IS_PLAY_SAVED_MISSION && IS_FIRST_ROOM;
    if (hero) hero->StartRoomReset();
    if (resumed) {
        run.ApplyPassivePerk();
        run.ApplyCollectedPerks();
        if (hero && run.m_CurRunModel && run.m_CurRunModel->addition_data &&
            run.m_CurRunModel->addition_data->hp >= 1 && hero->m_HeroData && hero->m_HeroDataCurrent) {
            // Health is restored after the perks, so the saved numbers stand as they were. Saved
            // health below 1 is ignored and the hero keeps the current values.
            hero->m_HeroData->m_HP = static_cast<float>(run.m_CurRunModel->addition_data->hp_max);
            hero->m_HeroDataCurrent->m_HP = static_cast<float>(run.m_CurRunModel->addition_data->hp);
            hero->UpdateHP();
        }
        run.m_CountResume += 1;
        GameTracking::TrackCurrentResume(DBHelper::GetGameData().get(), run.m_CountResume);
        // The room was already cleared when the run was saved: spawning stays off, the door opens
        // and the start ends here, so its enemies do not return.
        if (run.m_CurRoomState == RoomState::Clear && m_MissionController) {
            InGameManager::CAN_SPAWN_ENEMY = false;
            m_MissionController->RemoveDisplay();
            m_MissionController->IS_CLEAR = true;
            m_MissionController->DoOpenDoor();
            if (run.m_IsLevelUp) OnLevelUp(run.m_Level);
            LogStartSkin();
            return;
        }
    }
    if (m_MissionController) m_MissionController->StartRoom();
    ShowSkillButtonsForFight();
    // Spawning is allowed before the last zone is told to start.
    InGameManager::CAN_SPAWN_ENEMY = true;
    run.m_CurRoomState = RoomState::Start;
    if (last) last->m_DelaySpawnEnemies = 0;
    const bool hasItems = m_MissionController && !m_MissionController->m_ListItemController.empty();
    if (last && m_TotalEnemies != 0) {
        last->StartSpawnEnemies();
    } else if (!hasItems && m_CurMission->m_LevelBucket != LevelBucket::Start) {
        OnRoomClear();
    }
    if (IS_ON_TUTORIAL) {
        // While the setting locks the double jump and the tutorial step is not marked as done, the
        // hero's jump count is held at 1.
        if (hero && GameConfigManager::getInstance().CF_LOCK_DOUBLE_JUMP &&
            GamePlayerPrefs::GetInt("start_tut_double_jump", 0) == 0)
            hero->m_JumpCount = 1;
    } else if (run.m_CurRoomIndex == 0 && m_CurMission->m_LevelBucket == LevelBucket::Start) {
        run.ApplyPassivePerk();
        if (hero) hero->IS_IMMORTAL = false;
        if (UpgradeUtils::HasStartPerk()) {
            OpenStartPerkOffer();
        } else {
            OnRoomClear();
        }
    }
    LogStartSkin();
}

// The delay and the open offer can both outlast the scene, so each callback checks its handle
// before it touches the scene.
void SceneStoryMode::OpenStartPerkOffer() {
    engine::Handle<SceneStoryMode> self(this);
    // The room clears when the offer closes, as it would at once without the upgrade.
    CallFuncDelay::CallFunc(kStartPerkDelay, true, [self] {
        if (!self) return;
        PopupPerkStart* offer = PopupPerkStart::getInstance();
        if (!offer) {
            engine::LogError("play scene: the start-perk offer cannot open; the start room clears without it");
            self->OnRoomClear();
            return;
        }
        offer->Show(nullptr, [self] {
            if (self) self->OnRoomClear();
        }, nullptr);
    });
}

// ---- Room end ----

void SceneStoryMode::OnRoomClear() {
    if (m_RoomCleared) {
        // Enemies the clear itself killed raise the count again; the room clears once.
        InGameBase::OnRoomClear();
        return;
    }
    // The flag is set before the base call, so a clear that comes back in from there takes the
    // short path above.
    m_RoomCleared = true;
    InGameBase::OnRoomClear();
    UpdateWaveInfo("");
    ClearEnemyBullets();
    ClearHeroBullet();
    ClearPetBullet();
    if (m_Hero) {
        // Set for the time between the clear and the next room.
        m_Hero->IS_IMMORTAL = true;
        m_Hero->m_SqrRangeMagnetItem = 1000000;
        m_Hero->ApplyEffectRoomClear();
    }
    if (m_MissionController) m_MissionController->OnRoomClear();
    // The log comes last: it also resets the hero for the cleared room, after the clear effect has
    // been applied.
    LogRoomClear();
}

void SceneStoryMode::OnBossDie(ZombieController* boss) {
    InGameBase::OnBossDie(boss);
    // Spawning stops before the room is completed, so no enemy joins after the boss. The room then
    // ends without a walk to the gate.
    InGameManager::CAN_SPAWN_ENEMY = false;
    DoRoomComplete();
}

bool SceneStoryMode::DoRoomComplete() {
    // The gate and a boss's death can both lead here. The base tells whether this call ended the
    // room, and the room end is logged only then.
    const bool ended = InGameBase::DoRoomComplete();
    if (m_WarningLastEnemy) m_WarningLastEnemy->SetActive(false);
    if (ended)
        MVGameLog::LogRoomEnd(RoomLogOf(m_CurMission.get()), HeroLogOf(m_Hero.Get()),
                              engine::Time::time() - RunState().m_TimeStartRoom);
    return ended;
}

void SceneStoryMode::NextRoom() {
    if (m_Hero) m_Hero->StopControl();
    GameDataManager& run = RunState();
    // The run decides which callback follows: the mission's completion or the move to another
    // room.
    run.NextRoom([this] { DoMissionComplete(); }, [this] { OnNextRoom(); });
}

void SceneStoryMode::OnNextRoom() {
    GameDataManager& run = RunState();
    std::shared_ptr<RoomModel> room = run.CurrentRoom();
    // The run already points at the new room while m_CurWorld still holds the old world; that
    // difference shows the step out of world 0.
    if (room && room->m_WorldID != 0 && run.m_CurWorld == 0) {
        // The tutorial world is left for good.
        IS_ON_TUTORIAL = false;
        run.m_CurWorld = room->m_WorldID;
        UserData::SaveIsFinishTut(true);
        InGameTutorialController::ReleaseTutorial();
        if (m_Hero && m_Hero->m_HeroData) m_Hero->ResetJumpCount();
        if (m_Hero && m_Hero->m_HeroControlEventHandler)
            m_Hero->m_HeroControlEventHandler->ApplyTouchControlsSetting();
    }
    PopupLoading::Hide();
    IS_FIRST_ROOM = false;
    // A clear still pending for the room just left (its last kill came as the hero reached the open door)
    // would land in the next room and swallow that room's own clear.
    CancelInvoke("OnRoomClear");
    // Reset after the pending call is cancelled, so the next room can clear once again.
    m_RoomCleared = false;
    if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimShow(false);
    // The run is saved with the new room as started before its map loads, so a quit during the
    // loading resumes there.
    run.SaveMission(false, RoomState::Start, false);
    m_RoomHeroHittedCount = 0;
    // The map is changed after a delay, behind the loading screen shown above.
    Invoke("LoadMap", kNextMapDelay);
    // The trigger is armed again so that the hero can start the next room.
    if (m_TriggerDetectHero) m_TriggerDetectHero->SetEnabled(true);
}

void SceneStoryMode::OnMissionComplete() {
    GameDataManager& run = RunState();
    // Time and tasks are recorded for both endings below, before the tutorial branch changes the
    // saved world.
    AddMissionTime();
    RecordAchievementClearWorld();
    std::shared_ptr<RoomModel> room = run.CurrentRoom();
    if (room && room->m_WorldID != 0) {
        InGameBase::OnMissionComplete();
        return;
    }
    // The tutorial leads straight into world 1.
    UserData::SaveIsFinishTut(true);
    UserData::SaveCurWorldID(1);
    MVGameLog::LogRunComplete(RoomLogOf(room.get()), HeroLogOf(m_Hero.Get()), true);
    if (ScreenLoading* loading = ScreenLoading::getInstance()) loading->AnimShow(true);
    // The scene opens again for the new world half a second later, with the loading screen already
    // up.
    CallFuncDelay::CallFunc(0.5f, true, [] { SceneStoryMode::Open(true); });
}

void SceneStoryMode::AddMissionTime() {
    // The run's play time is counted once: the run-save text already adds the time since the scene
    // woke each time it is written, so the end of the run only closes the open stretch.
    GameDataManager& run = RunState();
    const float now = engine::Time::time();
    run.m_TotalTimeMission += now - run.m_TimeStartMission;
    // Moving the start forward makes a second call harmless to the total: with a start at 100 and
    // now at 160, the first call adds 60 and another at the same moment adds 0.
    run.m_TimeStartMission = now;
}

void SceneStoryMode::DoMissionFail() {
    // The base may be called again after the game has ended, so time is added only while it has
    // not.
    if (!IS_ENDED_GAME) AddMissionTime();
    InGameBase::DoMissionFail();
}

void SceneStoryMode::OnHeroDie() {
    // The revive offer answers no in this game, so a death ends the run 2 s later; with the offer on, the
    // ticket or the popup would come first.
    if (PopupRevive::CanShowRevive() && !IS_ENDED_GAME) {
        ShowSaveMe(2);
        return;
    }
    InGameBase::OnHeroDie();
}

// ---- The run end request and the end screen ----

void InGameBase::SendRunEnd(bool isWin) {
    PopupLoading::Show("Loading");
    GameDataManager& run = RunState();
    // A run without a model gets an empty one, because the request takes it by reference.
    if (!run.m_CurRunModel) run.m_CurRunModel = std::make_shared<RunModel>();
    run.m_CurRunModel->client_data = run.GenRunData(RoomState::Clear);
    run.m_CurRunModel->player_info = MakeRunPlayerInfo(run.m_CurHero.get());
    // The stat changes go along with a lost run only; a win sends null.
    const RunModelStatChange* change = isWin ? nullptr : run.m_RunStatChange.get();
    // The reply may come after the play scene is gone (a scene change, a quit): it is reached through a
    // checked handle, and the run's reward is still recorded without it.
    engine::Handle<InGameBase> scene(this);
    APIService::getInstance().V2_RunRequestStat(
        DataServices::API::RunStatus::RunEnd, *run.m_CurRunModel, change,
        [scene, isWin](bool ok, int, std::shared_ptr<DataServices::API::Response::RunResponse> reply) {
            // Hidden for either result, before the error popup or the end screen appears.
            PopupLoading::Hide();
            GameDataManager& state = RunState();
            if (ok && reply && reply->data) {
                // The server's record replaces the local one when it can be read; otherwise the
                // local model stays and the reward is still parsed.
                if (auto record = reply->data->As<RunModel>()) {
                    state.m_CurRunModel = record;
                    state.m_CurRunModel->Normalize();
                }
                state.ParseGameReward(true);
                if (!scene) return;
                scene->ShowEndScreen(isWin);
                if (!isWin)
                    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundMissionFail();
                return;
            }
            if (!scene) return;
            engine::Handle<InGameBase> self = scene;
            ErrorMgr::ShowWithRetry(reply.get(), [self, isWin] {
                PopupLoading::Show("Loading");
                // The request is built anew after the delay, so the run data is generated again,
                // and the handle is checked once more because the scene may have closed while the
                // player decided.
                CallFuncDelay::CallFunc(kRetryDelay, true, [self, isWin] {
                    if (self) self->SendRunEnd(isWin);
                });
            });
        });
}

// Passes the room, perks and room list as the run holds them now, so the run data must not be
// cleared before this call.
void InGameBase::ShowEndScreen(bool isWin) {
    GameDataManager& run = RunState();
    if (UIMissionComplete* screen = UIMissionComplete::getInstance())
        screen->Show(isWin, run.CurrentRoom(), run.GetListActivePerks(), run.m_ListRooms);
}
