// The developers' tools around a run: the server-less play scene, the gold and skin-button panel, the
// in-run test overlay, the time-scale control and the world scene's test hook; and the run manager's two
// test calls that add gold and save the game data to the server.
#include "run/DevRunTools.h"

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Invariant.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "home/UIHeader.h"
#include "level/EnemyZoneController.h"
#include "rules/TaskCreator.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run_ui/GameCameraController.h"

namespace {
const char* RewardTypeLabel(RewardType type) {
    switch (type) {
        case RewardType::gold: return "gold";
        case RewardType::skin_button: return "skin_button";
        default: return "other";
    }
}
}  // namespace

// --- the server-less play scene ---------------------------------------------------------------------

void SceneCampaign::Awake() {
    // Awake works in dependency order. The control handler has to exist and the zone list has to
    // be filled before LoadHero, because LoadHero hands the handler to the hero and the hero to
    // each listed zone.
    if (!m_HeroControlEventHandler) {
        // The scene takes the shared control layer when it carries none of its own.
        auto layer = engine::Resources::Load<engine::ObjectTemplate>(InGameBase::kControlLayerTemplate);
        engine::GameObject* controls = layer ? engine::Instantiate(layer) : nullptr;
        m_HeroControlEventHandler = controls ? controls->GetComponent<HeroControlEventHandler>() : nullptr;
        // A control object already set on the scene is kept. The freshly made layer stands in only
        // when there is none, so StartMission has something to show.
        if (!m_UIHeroControl) m_UIHeroControl = controls;
    }
    if (!m_CameraController) m_CameraController = engine::FindObjectOfType<GameCameraController>();
    if (!m_TriggerDetectHero) m_TriggerDetectHero = GetGameObject()->GetComponent<engine::Collider2D>();
    if (m_UIHeroControl) m_UIHeroControl->SetActive(false);
    // The list is rebuilt from the zones found in the scene, so entries set beforehand are
    // dropped.
    m_ListWaveSpawn.clear();
    for (EnemyZoneController* zone : engine::FindObjectsOfType<EnemyZoneController>()) m_ListWaveSpawn.push_back(zone);
    LoadHero();
    // Until StartMission the camera follows this object and not the hero, who is still walking in.
    if (m_CameraController && m_ClockCameraCollider) m_CameraController->StartFollow(m_ClockCameraCollider.Get());
}

void SceneCampaign::Start() {
    MyScene::Start();
    if (m_UIGameOver) m_UIGameOver->SetActive(false);
    UIHeader::ForceHide();
}

void SceneCampaign::LoadHero() {
    // Heroes already in the scene go first, and m_Hero is emptied before anything can fail. An
    // early return below therefore leaves no hero, and StartMission then refuses to start.
    for (HeroController* old : engine::FindObjectsOfType<HeroController>()) engine::Destroy(old->GetGameObject());
    m_Hero = nullptr;
    if (m_HeroControlEventHandler) m_HeroControlEventHandler->ResetControl();
    GameDataManager* run = GameDataManager::getInstance();
    // The load runs only when the manager holds no hero yet. The second test catches a load that
    // produced none.
    if (!run->m_CurHero) run->LoadHeroData();
    if (!run->m_CurHero) {
        engine::LogError("campaign scene: there is no current hero to play");
        return;
    }
    // The scene plays a clone, so the controller is not given the manager's own hero object.
    std::shared_ptr<HeroModel> hero = run->m_CurHero->Clone();
    GameUtils::HeroTemplate prefab = GameUtils::LoadPrefabHero(InGameBase::HeroClassFolder(hero->m_HeroClass),
                                                               hero->m_NameCode, hero->m_SkinNameCode, "", true, "");
    engine::GameObject* object = prefab.prefab ? engine::Instantiate(prefab.prefab) : nullptr;
    HeroController* controller = object ? object->GetComponent<HeroController>() : nullptr;
    // This covers both a missing template and a template without a HeroController. In the second
    // case the object already made is destroyed, so no half-built hero stays behind.
    if (!controller) {
        engine::LogError("campaign scene: no hero template for {}", hero->m_NameCode);
        if (object) engine::Destroy(object);
        return;
    }
    m_Hero = controller;
    controller->SetHeroControl(m_HeroControlEventHandler.Get());
    controller->SetHeroData(hero);
    engine::Transform* transform = controller->GetTransform();
    if (m_HeroParent) transform->SetParent(m_HeroParent->GetTransform());
    transform->SetPosition(m_HeroStartPos ? m_HeroStartPos->GetTransform()->GetPosition() : engine::Vec3{0, 0, 0});
    // The listener holds a handle instead of a bare `this`, so a hero dying after the scene is
    // gone finds the handle empty and does nothing.
    engine::Handle<SceneCampaign> self(this);
    controller->m_OnDie.AddListener([self] {
        if (self && self->m_UIGameOver) self->m_UIGameOver->SetActive(true);
    });
    // Player control stays off while the hero walks right by itself. Its hit box entering the
    // scene's trigger is what calls StartMission and ends this phase.
    controller->StopControl();
    controller->DoAutoMove(MoveDirect::Right);
    for (const auto& zone : m_ListWaveSpawn)
        if (zone) zone->m_Hero = controller;
}

void SceneCampaign::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.GetGameObject()->CompareTag("HeroHitBox")) StartMission();
}

void SceneCampaign::StartMission() {
    // The flag makes the start happen once, however often the trigger fires. It is set only when a
    // hero exists, so a call made without one does not use up the start.
    if (m_IsStartMission || !m_Hero) return;
    m_IsStartMission = true;
    m_Hero->StartControl();
    if (m_CameraController) {
        // The lock is released before the follow target changes from the clock object to the hero.
        m_CameraController->StopLock();
        m_CameraController->StartFollow(m_Hero->GetGameObject());
    }
    if (m_TriggerDetectHero) m_TriggerDetectHero->SetEnabled(false);
    m_Hero->m_CanControl = true;
    m_Hero->DoIdle(false);
    if (m_UIHeroControl) m_UIHeroControl->SetActive(true);
}

void SceneCampaign::OnClickHome() { SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_HOME); }

// Replay leads to the equipment scene and does not reload this one.
void SceneCampaign::OnClickReplay() { SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_EQUIPMENT); }

// --- the gold and skin-button panel -------------------------------------------------------------------

TestGameManager* TestGameManager::getInstance() {
    // The kept instance is tried first, then one already in the scene, and only then is a new
    // object made. This method never assigns `instance`; Awake does that.
    if (TestGameManager* kept = instance.Get()) return kept;
    if (TestGameManager* found = engine::FindObjectOfType<TestGameManager>()) return found;
    engine::GameObject* object = engine::GameObject::Create("TestGameManager");
    return object->AddComponent<TestGameManager>();
}

void TestGameManager::Awake() {
    // A second panel destroys its whole object and returns before touching `instance`, so the
    // first one stays the kept one across scene loads.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    GetGameObject()->SetName("TestGameManager");
    engine::DontDestroyOnLoad(GetGameObject());
    if (m_LbAssetType) m_LbAssetType->SetText(RewardTypeLabel(m_RewardType));
}

void TestGameManager::Start() {
    if (!Constants::TEST_MODE) engine::Destroy(GetGameObject());
}

void TestGameManager::OnDestroy() {
    // A duplicate being destroyed also passes through here. The comparison keeps it from clearing
    // the handle of the panel that stays.
    if (instance.Get() == this) instance = nullptr;
}

void TestGameManager::OnClickAdd() {
    if (!Constants::TEST_MODE) return;
    int value = 0;
    // A number that parses replaces m_Value and stays there; text that does not parse leaves it
    // alone. Starting from 500, entering 200 adds 200, and a following "abc" adds 200 again.
    if (m_LbAssetValue && engine::TryParseInt(m_LbAssetValue->GetText(), value)) m_Value = value;
    switch (m_RewardType) {
        case RewardType::gold: AddGold(m_Value); break;
        case RewardType::skin_button: AddSkinButton(m_Value); break;
        default: break;
    }
}

void TestGameManager::AddGold(int value) {
    // The reply's result is ignored, so the views refresh after a failed update too. False leaves
    // the scene's money panels out of the refresh.
    GameDataManager::AddGoldTest(value, [](bool) { s_RefreshMoneyViews(false); });
}

void TestGameManager::AddSkinButton(int value) {
    // The stored balance changes at once, before the update is queued. The task carries the added
    // amount, not the new total: with 30 buttons and a value of 5, 35 is stored and 5 is sent.
    DBHelper::SetSkinButton(DBHelper::GetSkinButton() + value);
    TaskCreator::AddTaskUpdateGameData(kLocation, value, [](bool, int, auto) { s_RefreshMoneyViews(true); });
}

// --- the in-run test overlay ------------------------------------------------------------------------

void UITestInGame::Awake() {
    // Either condition removes the overlay: the preference above 0, or the build's test mode being
    // off. An unset preference reads as 0 and does not disable it.
    if (GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_CONFIG_DISABLE_TEST_MODE, 0) > 0 || !Constants::TEST_MODE) {
        engine::Destroy(GetGameObject());
        return;
    }
    if (m_LayoutTest) m_LayoutTest->SetActive(true);
    if (!m_InGameScene) m_InGameScene = InGameBase::Find();
}

void UITestInGame::OnClickFinishNow() {
    if (InGameBase* scene = m_InGameScene.Get()) scene->OnClickFinishNow();
}

void UITestInGame::OnClickHeroDie() {
    InGameBase* scene = m_InGameScene.Get();
    if (HeroController* hero = scene ? scene->m_Hero.Get() : nullptr) hero->DoDie();
}

// --- the time-scale control ---------------------------------------------------------------------------

void TestTimeScale::Awake() { m_TimeScale = engine::Time::timeScale(); }

void TestTimeScale::SetupTimeScale() { engine::Time::SetTimeScale(m_TimeScale); }

// --- the run manager's test calls -------------------------------------------------------------------------

void GameDataManager::AddGoldTest(int goldTest, const std::function<void(bool)>& onReply) {
    // The gold is added locally only when a game-data row exists, but the update is queued either
    // way, so onReply does not depend on the row.
    if (auto gameData = DBHelper::GetGameData()) DBHelper::IncreaseGold(*gameData, goldTest, TestGameManager::kLocation);
    TaskCreator::AddTaskUpdateGameData(TestGameManager::kLocation, goldTest, [onReply](bool ok, int, auto) {
        if (onReply) onReply(ok);
    });
}

void GameDataManager::TestSaveGameDataToServer() {
    // The row is saved before the update is queued, and the amount 0 means the update reports no
    // change.
    if (auto gameData = DBHelper::GetGameData()) DBHelper::SaveGameData(gameData);
    TaskCreator::AddTaskUpdateGameData(TestGameManager::kLocation, 0);
}
