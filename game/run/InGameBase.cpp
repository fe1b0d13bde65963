/*
 * Drives the play scene from creation to the end of the run. Awake clears leftovers and prepares
 * the mission, hero data and drop pools; the first frame requests the run start, and a positive
 * answer leads to LoadMap. LoadHero places the hero, whose touch on the start trigger opens
 * spawning, controls and the timer. Boss notifications pass through a warning and an intro before
 * the fight, while a death leads to DoMissionFail and a revive offer ends there or in a respawn.
 * IS_ENDED_GAME and the static InGameManager flags tie these paths together.
 */
#include "run/InGameBase.h"

#include <iterator>

#include "app/CallFuncDelay.h"
#include "app/GameConfigManager.h"
#include "app/GameEvent.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "enemies/ZombieController.h"
#include "level/EnemyZoneController.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "hero/CharacterBase.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "home/UIHeader.h"
#include "level/Breakables.h"
#include "rules/GameTracking.h"
#include "data/tables/DBGameData.h"
#include "run_ui/BloodScreen.h"
#include "run_ui/PopupRevive.h"
#include "rules/RulesForwards.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run_ui/BloodBar.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/PopupSettingInGame.h"
#include "run_ui/HudBanners.h"
#include "services/MVGameLog.h"

namespace {
GameDataManager& RunState() { return *GameDataManager::getInstance(); }

}  // namespace

std::string InGameBase::HeroClassFolder(HeroClass heroClass) {
    switch (heroClass) {
        case HeroClass::Tanker: return "Tanker";
        case HeroClass::Hitman: return "Hitman";
        case HeroClass::Sniper: return "Sniper";
        case HeroClass::Assault: return "Assault";
        case HeroClass::Merc: return "Merc";
        case HeroClass::Ship: return "Ship";
        default: return "None";
    }
}

InGameBase* InGameBase::Find() { return engine::FindObjectOfType<InGameBase>(); }

// OnAwake and OnTearDown both walk this one list, so a name added here is both registered and
// removed again.
const std::vector<std::string>& InGameBase::ObservedEvents() {
    static const std::vector<std::string> names{NotificationKey::OnHeroRespawn, NotificationKey::OnHeroRespawnFinish,
                                                NotificationKey::OnEnemyDie, NotificationKey::OnBossAppearFinish,
                                                NotificationKey::OnBossAppear};
    return names;
}

bool InGameBase::IsBoss(const ZombieController* enemy) { return enemy && enemy->IsBoss(); }

// The poster has to store a plain ZombieController pointer under "enemy"; without one the result
// is null, which the handlers below accept.
ZombieController* InGameBase::EnemyOf(const NotificationCenter::Notification& notification) {
    if (auto* const* enemy = notification.Get<ZombieController*>("enemy")) return *enemy;
    return nullptr;
}

// ---- Engine hooks ----

void InGameBase::Awake() { OnAwake(); }
void InGameBase::Start() { OnFirstFrame(); }
void InGameBase::OnDestroy() { OnTearDown(); }
void InGameBase::Update() { UpdateTimer(); }
void InGameBase::OnTriggerEnter2D(engine::Collider2D& other) { OnTriggerHero(other); }

// ---- Creation, first frame, tear-down ----

void InGameBase::FindSceneParts() {
    // Parts already assigned are kept; the search and the control layer only fill what is still
    // empty.
    if (!m_CameraController) m_CameraController = engine::FindObjectOfType<GameCameraController>();
    if (!m_TriggerDetectHero) m_TriggerDetectHero = GetGameObject()->GetComponent<engine::Collider2D>();
    if (m_HeroControlEventHandler) return;
    // The on-screen controls are one shared layer, made for the scene when it does not carry its own.
    auto layer = engine::Resources::Load<engine::ObjectTemplate>(kControlLayerTemplate);
    engine::GameObject* controls = layer ? engine::Instantiate(layer) : nullptr;
    m_HeroControlEventHandler = controls ? controls->GetComponent<HeroControlEventHandler>() : nullptr;
    if (!m_HeroControlEventHandler) {
        engine::LogError("play scene: the control layer {} is missing", kControlLayerTemplate);
        return;
    }
    // The new layer also serves as the object that is switched on and off as a whole, unless the
    // scene has set its own.
    if (!m_UIHeroControl) m_UIHeroControl = controls;
}

// The order matters: the controls must exist before ResetData resets them, the room must be set up
// before its mission is cloned, and the hero data must be loaded before power is checked against
// that mission.
void InGameBase::OnAwake() {
    FindSceneParts();
    m_EndGameType = EndGameType::None;
    ResetData();
    GameDataManager& run = RunState();
    // The answer is ignored and m_CurMission is read on the next line, so a mission that arrived
    // only through a later callback would be missed here.
    run.InitRoom([](bool) {});
    if (run.m_CurMission) m_CurMission = run.m_CurMission->Clone();
    run.LoadHeroData();
    if (run.m_CurHero && m_CurMission) InGameManager::CheckPowerToPlay(*run.m_CurHero, *m_CurMission);
    run.CalcEnemyScaleStats();
    InGameManager::ResumeGame(0);
    if (GamePrefabManager* pools = GamePrefabManager::getInstance()) pools->LoadPrefabs();
    LoadPrefabs();
    if (m_UITimerResume) m_UITimerResume->SetActive(false);
    if (m_UIBossWarning) m_UIBossWarning->Hide();
    if (m_BossBloodBar) m_BossBloodBar->GetGameObject()->SetActive(false);
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const std::string& name : ObservedEvents()) center->AddObserver(this, name);
    if (m_WallStart) m_WallStart->SetActive(false);
    if (m_AnimStartMission) m_AnimStartMission->GetGameObject()->SetActive(false);
    HideUIInGame();
}

void InGameBase::OnFirstFrame() {
    MyScene::Start();
    if (UIHeader* header = UIHeader::GetIfExists()) header->ClearButtonBack();
    if (InGameManager* manager = InGameManager::getInstance()) manager->Normalize();
    // Spawning stays shut while the server answers and the map loads; DoStartMission opens it.
    InGameManager::CAN_SPAWN_ENEMY = false;
    // A new run is announced to the server first; a resumed one answers at once. A failed start is
    // retried by the run state while the scene waits.
    engine::Handle<InGameBase> self(this);
    RunState().RequestRunStart([self](bool ok) {
        if (ok && self) self->LoadMap();
    });
}

// Undoes what outlives the scene object: pools, observers and static flags. An exception is logged
// and does not leave the destroy hook.
void InGameBase::OnTearDown() {
    try {
        InGameManager::ResetFakePower();
        if (GamePrefabManager* pools = GamePrefabManager::getInstance()) pools->ClearAllPrefabs();
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            for (const std::string& name : ObservedEvents()) center->RemoveObserver(this, name);
        // These flags are static, so without a reset the next play scene would start with the
        // values of this one.
        InGameManager::WAIT_SHOW_MISSION_COMPLETE = false;
        InGameManager::HAS_CHASM = false;
    } catch (const std::exception& error) {
        engine::LogWarning("play scene tear-down: {}", error.what());
    }
}

void InGameBase::LoadPrefabs() {
    // The member pointer lets one loop fill different prefab fields; count is the size asked for
    // the prefab's pool.
    struct Row {
        TemplatePtr InGameBase::*field;
        const char* path;
        int count;
    };
    std::vector<Row> rows{{&InGameBase::m_PrefabCoinDrop, kPathGoldDrop, 30},
                          {&InGameBase::m_PrefabGemDrop, kPathRubyDrop, 5},
                          {&InGameBase::m_PrefabHealthKitDrop, kPathHealthKitDrop, 5},
                          {&InGameBase::m_PrefabItemDrop, kPathItemDrop, 5}};
    // The event drop gets a prefab and a pool only while the season event is available to this
    // player.
    if (GameDataManager::CheckSeasonEventAvailable())
        rows.push_back({&InGameBase::m_PrefabEventItemDrop, kPathEventItemDrop, 30});
    for (const Row& row : rows) {
        TemplatePtr& prefab = this->*row.field;
        // A prefab already assigned takes precedence over the path, and one that fails to load is
        // passed over without a pool.
        if (!prefab) prefab = engine::Resources::Load<engine::ObjectTemplate>(row.path);
        if (prefab) GamePrefabManager::CreateRecyleBin(prefab, row.count);
    }
}

// Brings the scene back to its state before the run. The hero is destroyed and built anew later,
// while enemies go back to the object pool for reuse.
void InGameBase::ResetData() {
    UpdateHeroStartPos();
    m_Timer = 0;
    // The scene's own hero: one placed under its hero parent (a hero elsewhere is not the run's).
    if (!m_Hero && m_HeroParent) m_Hero = m_HeroParent->GetComponentInChildren<HeroController>(true);
    if (m_Hero) engine::Destroy(m_Hero->GetGameObject());
    m_Hero = nullptr;
    for (ZombieController* enemy : engine::FindObjectsOfType<ZombieController>())
        engine::ObjectPool::Instance().Return(enemy->GetGameObject());
    if (m_HeroControlEventHandler) m_HeroControlEventHandler->ResetControl();
    if (m_UIHeroControl) m_UIHeroControl->SetActive(false);
    IS_WAIT_REVIVE = false;
}

void InGameBase::UpdateHeroStartPos() {
    if (m_HeroStartPos) m_HeroStartPos->GetTransform()->SetPosition({0, 0, 0});
}

// ---- Hero ----

void InGameBase::LoadHero() {
    GameDataManager& run = RunState();
    if (!m_Hero && run.m_CurHero) {
        // Works on a clone, because the HP change below must not pile up in m_CurHero, which later
        // heroes are cloned from again.
        std::shared_ptr<HeroModel> hero = run.m_CurHero->Clone();
        hero->LoadDefaultGunIfMissing();
        // A share added on top: 200 HP with 0.5 becomes 300. It must come before SetHeroData hands
        // the model to the controller.
        hero->m_HP += hero->m_HP * InGameManager::FAKE_HP_HERO;
        GameUtils::HeroTemplate prefab = GameUtils::LoadPrefabHero(
            HeroClassFolder(hero->m_HeroClass), hero->m_NameCode, hero->m_SkinNameCode, "", true,
            DBHelper::GetUserSkin(hero->m_NameCode));
        // In a JetRace room the ship template replaces the hero's own, but the controller still
        // receives the hero's model.
        const bool craft = m_CurMission && m_CurMission->m_PlayType == PlayType::JetRace;
        if (craft) prefab = GameUtils::LoadPrefabShip();
        engine::GameObject* object = prefab.prefab ? engine::Instantiate(prefab.prefab) : nullptr;
        HeroController* controller = object ? object->GetComponent<HeroController>() : nullptr;
        if (!controller) {
            engine::LogError("play scene: no hero template for {}", hero->m_NameCode);
            // An instance without a controller is removed at once, and m_Hero stays null so that a
            // later call can try again.
            if (object) engine::Destroy(object);
            return;
        }
        m_Hero = controller;
        m_HeroIsCraft = craft;
        if (m_CurMission) controller->m_MissionData = m_CurMission->Clone();
        controller->IS_INGAME = true;
        controller->SetHeroControl(m_HeroControlEventHandler.Get());
        controller->SetHeroData(hero);
        controller->m_OnDie.AddListener([this] {
            if (!m_Hero) return;
            // The position is taken at the moment of death, before OnHeroDie starts the effects,
            // because DoHeroRespawn puts the hero back at this point.
            m_HeroDiePos = m_Hero->GetTransform()->GetPosition();
            OnHeroDie();
        });
        controller->m_Cam = m_CameraController;
        if (controller->m_HeroData) {
            // Sits inside the creation block so that it applies once per hero, not once per room:
            // 100 damage with a bonus of 0.25 becomes 125 and stays there. The current data gets
            // the same value so both agree.
            controller->m_HeroData->m_Dmg *= 1 + run.GetHeroAttackBonus();
            if (controller->m_HeroDataCurrent) controller->m_HeroDataCurrent->m_Dmg = controller->m_HeroData->m_Dmg;
        }
    }
    if (!m_Hero) return;
    engine::Transform* transform = m_Hero->GetTransform();
    if (m_HeroParent) transform->SetParent(m_HeroParent->GetTransform());
    const engine::Vec3 start = m_HeroStartPos ? m_HeroStartPos->GetTransform()->GetPosition() : engine::Vec3{0, 0, 0};
    transform->SetPosition(start);
    // The hero comes from the last room as it was (a boss's blast can have thrown it): it enters the new
    // room at rest, or its old motion can wedge it against the room's left wall before it walks in.
    if (engine::Rigidbody2D* body = m_Hero->m_RigidBody.Get()) {
        body->SetPosition({start.x, start.y});
        body->SetVelocity({0, 0});
    }
    m_Hero->StopControl();
    m_Hero->DoAutoMove(MoveDirect::Right);
    // Code outside the scene, such as AddEquipmentStat and FavouredAdBoost, reaches the hero
    // through this field.
    if (InGameManager* manager = InGameManager::getInstance()) manager->m_Hero = m_Hero;
    run.CalcEnemyScaleStats();
}

// ---- Room start ----

void InGameBase::OnTriggerHero(engine::Collider2D& other) {
    if (!m_TriggerDetectHero || !m_TriggerDetectHero->enabled()) return;
    if (!other.GetGameObject()->CompareTag("HeroHitBox")) return;
    StartMission();
}

// Runs once per set flag, so a second contact can't start the room again. UpdateTimer uses the
// same flag to begin counting.
void InGameBase::StartMission() {
    if (m_IsStartMission) return;
    m_IsStartMission = true;
    DoStartMission();
}

void InGameBase::DoStartMission() {
    ShowUIInGame();
    Invoke("ShowAnimStartMission", 0.1f);
    if (m_WallStart) m_WallStart->SetActive(true);
    if (m_TriggerDetectHero) m_TriggerDetectHero->SetEnabled(false);
    if (m_UIHeroControl) m_UIHeroControl->SetActive(true);
    InGameManager::CAN_SPAWN_ENEMY = true;
    // A fixed-camera room of one zone is that zone's screen: the hero's arrival is its entry, which also
    // shows the zone's tutorial (the run waits on it) before its waves come in.
    EnemyZoneController* last = m_LastZoneController.Get();
    // All four conditions must hold; a room with two zones, for example, takes the following
    // camera even when its mission asks for a fixed one. The delay is set before the zone is
    // joined so that it is in place when the zone starts.
    if (last && m_CurMission && m_CurMission->m_IsFixedCam && m_ListEnemyZone.size() == 1) {
        last->m_DelaySpawnEnemies = kFixedCamSpawnDelay;
        last->OnHeroJoinZone();
    } else {
        SetupCameraStartMission();
    }
    if (m_Hero) m_Hero->StartMission();
    if (m_CurMission) {
        std::shared_ptr<RoomModel> mission = m_CurMission->Clone();
        NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnMissionStart,
                                                              {{"mission", mission}});
    }
}

void InGameBase::ShowAnimStartMission() {
    // Drops a call still pending from Invoke, so a direct call does not play the animation a
    // second time.
    CancelInvoke("ShowAnimStartMission");
    if (!m_AnimStartMission) return;
    m_AnimStartMission->GetGameObject()->SetActive(true);
    if (engine::anim::AnimationState* state = m_AnimStartMission->GetAnimationState()) {
        // Clearing the tracks first makes the animation start from nothing instead of mixing with
        // an earlier one; the last argument keeps it from looping.
        state->ClearTracks();
        state->SetAnimation(0, "mission_started", false);
    }
}

// Hands the camera from the lock collider that InitCamera may have followed over to the hero. The
// hero must already be loaded, otherwise the camera stays as it is.
void InGameBase::SetupCameraStartMission() {
    if (!m_CameraController || !m_Hero) return;
    m_CameraController->SetFixedCam(m_IsFixedCam);
    m_CameraController->StopLock();
    m_CameraController->StartFollow(m_Hero->GetGameObject());
    m_CameraController->SetupCameraProps();
    m_CameraController->SetCanMoveBack(false);
    m_CameraController->SetLockY(true);
}

void InGameBase::OnLoadMapFinish() {
    // The entries belong to the room before. Left in place, they would spoil the single-zone test
    // in DoStartMission.
    m_ListEnemyZone.clear();
    InitCamera();
    // Runners probe for gaps only in a room that has one, so the flag follows the placed map.
    InGameManager::HAS_CHASM = !engine::FindObjectsOfType<ChasmController>().empty();
    if (InGameManager::HAS_CHASM) SimpleLog::Log("The room has a chasm: runners hold at its edges");
    if (GamePrefabManager* pools = GamePrefabManager::getInstance()) pools->LoadAllPrefabs();
}

void InGameBase::InitCamera() {
    if (!m_CameraController) return;
    m_CameraController->SetFixedCam(m_IsFixedCam);
    // The walls of the room before stay behind with the camera: the hero walks in through them.
    m_CameraController->ShowWall(false);
    if (m_LockCameraCollider) {
        m_CameraController->StartFollow(m_LockCameraCollider.Get());
        // A reference to the controller's own properties, so the edits must be made before
        // SetupCameraProps below. With no damping and no locked axis, the camera goes to the
        // collider without easing.
        CameraProperty& props = m_CameraController->m_CamProps;
        props.m_LockX = props.m_LockY = false;
        props.m_Damping = 0;
    }
    m_CameraController->SetupCameraProps();
    m_CameraController->SetupCamera();
    m_CameraController->ForceUpdateOffset();
}

// ---- Respawn ----

void InGameBase::OnHeroRespawnEvent(NotificationCenter::Notification&) { OnHeroRespawn(); }
void InGameBase::OnHeroRespawnFinishEvent(NotificationCenter::Notification&) { OnHeroRespawnFinish(); }

// The view is corrected before the pause. The hero's control is not returned here but by
// OnHeroRespawnFinish.
void InGameBase::OnHeroRespawn() {
    if (m_CameraController) m_CameraController->BringTargetIntoView();
    InGameManager::PauseGame();
    InGameManager::ResumeGame(3);
}

void InGameBase::OnHeroRespawnFinish() {
    if (m_Hero) m_Hero->StartControl();
}

engine::Routine InGameBase::IFollowHeroRespawn() {
    // Nothing starts this routine: the respawn keeps the camera of the zone.
    co_return;
}

// ---- Enemies and bosses ----

void InGameBase::OnEnemyDie(NotificationCenter::Notification& notification) {
    ZombieController* enemy = EnemyOf(notification);
    if (!enemy) return;
    if (IsBoss(enemy)) {
        OnBossDie(enemy);
        return;
    }
    if (enemy == m_Boss.Get() && m_BossBloodBar) m_BossBloodBar->GetGameObject()->SetActive(false);
    OnZombieDie(enemy);
}

// Spawning closes with the boss's death. The end of slow motion is scheduled in both cases, also
// when the finisher had started it.
void InGameBase::OnBossDie(ZombieController*) {
    // The kill plays in slow motion, whatever dealt it; the hero's finisher may have started it already.
    if (engine::Time::timeScale() == 1) InGameManager::DoSlowMotionStart();
    InGameManager::ShakeCam(0.35f, 8, 9);
    InGameManager::CAN_SPAWN_ENEMY = false;
    CallFuncDelay::CallFunc(0.5f, true, [] { InGameManager::DoSlowMotionEnd(); });
    if (m_BossBloodBar) m_BossBloodBar->GetGameObject()->SetActive(false);
}

void InGameBase::OnBossAppearEvent(NotificationCenter::Notification& notification) {
    ZombieController* enemy = EnemyOf(notification);
    if (IsBoss(enemy)) OnBossAppear(enemy);
    else if (IsBossRank(enemy)) ShowBossRankBar(enemy);
}

// Reads the rank from the enemy's data, while IsBoss asks the controller; an enemy can therefore
// have boss rank without the boss class's entrance.
bool InGameBase::IsBossRank(const ZombieController* enemy) {
    return enemy && enemy->m_ZombieData && enemy->m_ZombieData->m_EnemyRank == EnemyRank::Boss;
}

void InGameBase::ShowBossRankBar(ZombieController* enemy) {
    // Its health shows on the boss bar; the entrance, the intro and the room's end stay the boss class's.
    if (!m_BossBloodBar || m_Boss.Get() == enemy) return;
    // A living boss of the boss class keeps the bar; a dead one, or an enemy with boss rank only,
    // gives way to the newcomer.
    if (ZombieController* shown = m_Boss.Get(); shown && shown->IsBoss() && shown->IS_ALIVE) return;
    m_Boss = enemy;
    // The enemy keeps this callback and may outlive the scene object, hence the handle.
    engine::Handle<InGameBase> self(this);
    enemy->m_OnHitted = [self](ZombieController* hit) {
        if (self) self->OnBossHitted(hit);
    };
    m_BossBloodBar->GetGameObject()->SetActive(true);
    m_BossBloodBar->Show();
    // Sets the bar to the present health at once, instead of leaving an earlier value until the
    // first hit.
    OnBossHitted(enemy);
}

// m_Boss must be set first, since the effects and the hit callback both work on it. The bar's
// object is switched on here, but its Show waits for DoBossIntroFinish.
void InGameBase::OnBossAppear(ZombieController* boss) {
    m_Boss = boss;
    if (m_BossBloodBar) m_BossBloodBar->GetGameObject()->SetActive(true);
    engine::Handle<InGameBase> self(this);
    boss->m_OnHitted = [self](ZombieController* hit) {
        if (self) self->OnBossHitted(hit);
    };
    if (m_Hero) m_Hero->m_Boss = boss;
    ShowBossAppearFX();
}

void InGameBase::ShowBossAppearFX() {
    // A repeated appearance while the flag is set does not restart the warning.
    if (IS_SHOW_WARNING) return;
    IS_SHOW_WARNING = true;
    // Without a target the boss has nobody to attack during its entrance; BossIntroFinish gives
    // the target back.
    if (m_Boss) m_Boss->m_TargetAttack = nullptr;
    HideUIInGame();
    if (m_UIBossWarning) m_UIBossWarning->ShowWarning();
}

void InGameBase::OnBossAppearFinishEvent(NotificationCenter::Notification& notification) {
    ZombieController* enemy = EnemyOf(notification);
    if (IsBoss(enemy)) OnBossAppearFinish(enemy);
}

void InGameBase::OnBossAppearFinish(ZombieController*) {
    if (m_UIBossWarning) m_UIBossWarning->Hide();
    ShowBossIntro();
}

// The hero's attack target is disabled for the intro and enabled again only in BossIntroFinish, so
// each way out of the intro has to lead there. When there is no UIFight, the next step is called
// directly for that reason.
void InGameBase::ShowBossIntro() {
    if (m_Hero && m_Hero->m_ZombieTargetAttack) m_Hero->m_ZombieTargetAttack->CAN_ATTACK = false;
    engine::Handle<InGameBase> self(this);
    if (UIFight* fight = UIFight::getInstance()) fight->Show([self] {
        if (self) self->DoBossIntroFinish();
    });
    else DoBossIntroFinish();
}

void InGameBase::DoBossIntroFinish() {
    if (m_BossBloodBar) m_BossBloodBar->Show();
    // The bar and the HUD return first, and the fight itself opens a quarter of a second later.
    Invoke("BossIntroFinish", 0.25f);
    ShowUIInGame();
}

void InGameBase::BossIntroFinish() {
    if (m_Hero && m_Hero->m_ZombieTargetAttack) {
        m_Hero->m_ZombieTargetAttack->CAN_ATTACK = true;
        // This reverses the clearing in ShowBossAppearFX and must come before the boss is told
        // that its intro is over.
        if (m_Boss) m_Boss->m_TargetAttack = m_Hero->m_ZombieTargetAttack;
    }
    if (m_Boss) m_Boss->OnBossIntroFinish();
}

// Uses m_Boss and not the enemy passed in, so a late hit on an enemy tracked earlier only
// refreshes the bar of the present one.
void InGameBase::OnBossHitted(ZombieController*) {
    if (m_BossBloodBar && m_Boss) m_BossBloodBar->SetValue(m_Boss->GetHPRatio(), true);
}

void InGameBase::OnBossIntroFinish() {
    // The coroutine waits on game time, so the game must run again first; with time stopped its
    // second would not pass.
    InGameManager::ResumeGame(0);
    StartCoroutine(IScheduleBossAppear());
}

engine::Routine InGameBase::IScheduleBossAppear() {
    co_await engine::WaitForSeconds(1);
    DoBossIntroFinish();
}

// ---- End of a room ----

bool InGameBase::DoRoomComplete() {
    if (IS_ENDED_GAME) return false;
    IS_ENDED_GAME = true;
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->StopAllMusic();
    m_EndGameType = EndGameType::MissionComplete;
    HideUIInGame();
    InGameManager::CAN_SPAWN_ENEMY = false;
    ForceKillAllZombies();
    NextRoom();
    return true;
}

void InGameBase::ForceKillAllZombies() {
    // A direct call replaces one still scheduled, so the sweep does not run again later over the
    // next room's enemies.
    CancelInvoke("ForceKillAllZombies");
    for (ZombieController* enemy : engine::FindObjectsOfType<ZombieController>()) {
        if (enemy->IS_ALIVE) {
            enemy->DoDie(1000, DamType::Bullet, false);
        } else if (!enemy->IsDie()) {
            // One still appearing (a boss in its intro, say) would come in after its room: stop its steps.
            engine::TweenManager::Instance().Kill(enemy->GetInstanceID());
            enemy->StopAllCoroutines();
            enemy->CancelInvoke();
        }
    }
}

void InGameBase::OnRoomClear() { ForceKillAllZombies(); }

bool InGameBase::DoMissionComplete() {
    // Set before the notification goes out, so observers already see it; OnTearDown clears it.
    InGameManager::WAIT_SHOW_MISSION_COMPLETE = true;
    NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnMissionComplete,
                                                          {{"mission", m_CurMission}});
    OnMissionComplete();
    return true;
}

void InGameBase::OnMissionComplete() {
    InGameManager::CAN_SPAWN_ENEMY = false;
    if (m_Hero) m_Hero->DoWin();
    SimpleLog::Log("base on mission complete");
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundMissionComplete();
    RequestMissionComplete();
}

void InGameBase::UpdateTimer() {
    // Counts only from the start trigger to the end of the room, and pauses add nothing.
    if (m_IsStartMission && !InGameManager::IS_PAUSE && !IS_ENDED_GAME) m_Timer += engine::Time::deltaTime();
}

// Replaces the hero in place. m_Hero must be null for LoadHero to build a new one, and because
// LoadHero puts it at the start and makes it walk, the position and the control are restored
// afterwards.
void InGameBase::ReloadHeroTest() {
    if (!m_Hero) return;
    const engine::Vec3 position = m_Hero->GetTransform()->GetPosition();
    engine::Destroy(m_Hero->GetGameObject());
    m_Hero = nullptr;
    GameDataManager& run = RunState();
    if (run.m_CurHero) InGameManager::CheckPowerToPlay(*run.m_CurHero);
    LoadHero();
    if (!m_Hero) return;
    m_Hero->GetTransform()->SetPosition(position);
    m_Hero->StartControl();
    if (m_CameraController) m_CameraController->StartFollow(m_Hero->GetGameObject());
}

// ---- Death, loss and revive ----

void InGameBase::OnHeroDie() {
    // The delay below runs on game time, so a slow motion still active at the death would stretch
    // it.
    engine::Time::SetTimeScale(1);
    if (m_Hero) m_Hero->DoDieFX();
    Invoke("DoHeroDieAction", kHeroDieDelay);
}

void InGameBase::DoHeroDieAction() { DoMissionFail(); }

// The early return makes a second death, or one after a completed room, harmless to the result
// already set.
void InGameBase::DoMissionFail() {
    if (IS_ENDED_GAME) return;
    IS_ENDED_GAME = true;
    InGameManager::CAN_SPAWN_ENEMY = false;
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->StopAllMusic();
    m_EndGameType = EndGameType::MissionFail;
    HideUIInGame();
    // Ends a slow motion that may still be running, so it doesn't carry over into the end of the
    // run.
    InGameManager::DoSlowMotionEnd();
    NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnMissionFail, {{"mission", m_CurMission}});
    ShowUIMissionFail();
    UserData::SaveCurWorldID(RunState().m_CurWorld);
}

// Shows nothing itself: a loss and a win both go through SendRunEnd and differ only in the flag.
void InGameBase::ShowUIMissionFail() { SendRunEnd(false); }

void InGameBase::RequestMissionComplete() { SendRunEnd(true); }

void InGameBase::ShowSaveMe(float delay) {
    // Set when the offer is scheduled, not when it opens, so the delay already counts as waiting
    // for a revive.
    IS_WAIT_REVIVE = true;
    Invoke("DoShowSaveMe", delay);
}

// Builds a label such as "Survival_2_7" for mission type 3, world 2 and room 7. Without a room it
// is "StoryMode_0_0", and a type beyond the table also reads as StoryMode. The table is indexed by
// the enum's number, so its order must follow the enum.
std::string InGameBase::ReviveLocation(const RoomModel* room) {
    static constexpr const char* kTypes[] = {"StoryMode", "DailyMission", "Bunker", "Survival", "Challenge", "Strike"};
    const int type = room ? static_cast<int>(room->m_MissionType) : 0;
    const char* name = type >= 0 && type < static_cast<int>(std::size(kTypes)) ? kTypes[type] : "StoryMode";
    return fmt::format("{}_{}_{}", name, room ? room->m_WorldID : 0, room ? room->m_RoomNumber : 0);
}

void InGameBase::DoShowSaveMe() {
    GameDataManager& run = *GameDataManager::getInstance();
    const std::string location = ReviveLocation(m_CurMission.get());
    std::shared_ptr<DBGameData> data = DBHelper::GetGameData();
    engine::Handle<InGameBase> self(this);
    // Tickets go first, without a popup, as long as one is left and the revives of this run are
    // below the limit. Otherwise the player gets the offer.
    if (data && data->revive >= 1 && run.m_CountSaveMe < PopupRevive::kMaxTicketRevives) {
        // A ticket is used locally and answers at once; the hero comes back whatever the answer.
        RulesForwards::UsingRevive(location, [self](bool ok, int error, std::shared_ptr<OfflineLogic::UsingReviveResponse>) {
            // This is the first value GetRefundData returns. It is raised through the run manager,
            // so it counts even when the scene is gone.
            GameDataManager::getInstance()->m_ReviveCount += 1;
            SimpleLog::Log("Using revive ", ok ? "ok" : "failed", " ", error);
            MVGameLog::LogEvent("revive_free", nullptr);
            if (self) self->OnSaveMeSuccess(true);
        });
        return;
    }
    InGameManager::PauseGame();
    PopupRevive* popup = PopupRevive::getInstance();
    // Without a popup nobody could answer and the run would wait for good, so this is treated like
    // a declined offer.
    if (!popup) {
        engine::LogError("play scene: the revive offer cannot open; the run ends");
        OnSaveMeSkip();
        return;
    }
    popup->Show(
        location,
        [self] {
            if (self) self->OnSaveMeSuccess(false);
        },
        [self] {
            if (self) self->OnSaveMeFail();
        },
        [self] {
            if (self) self->OnSaveMeSkip();
        },
        kReviveOfferSeconds, run.m_CountSaveMe);
}

// The waiting flag is cleared before the failure runs, so the end of the run is not seen as a
// pending revive.
void InGameBase::OnSaveMeSkip() {
    IS_WAIT_REVIVE = false;
    DoMissionFail();
}

void InGameBase::OnSaveMeSuccess(bool autoRevive) {
    IS_WAIT_REVIVE = false;
    // Counts ticket and popup revives alike; DoShowSaveMe checks it against the ticket limit and
    // passes it to the popup.
    GameDataManager::getInstance()->m_CountSaveMe += 1;
    if (m_Hero && m_Hero->m_HeroData && m_Hero->m_HeroDataCurrent) {
        const float ratio = GameConfigManager::getInstance().CF_SAVE_ME_HP_RATIO;
        // A share of full health, not of what was left: 240 HP with a ratio of 0.5 gives 120. The
        // bar takes the ratio, while the blood screen takes the HP value itself.
        m_Hero->m_HeroDataCurrent->m_HP = m_Hero->m_HeroData->m_HP * ratio;
        if (m_Hero->m_BloodBar) {
            m_Hero->m_BloodBar->SetValue(ratio, true);
            m_Hero->m_BloodBar->Show();
        }
        m_Hero->ShowUIInfo(true);
        if (HeroControlEventHandler* input = m_Hero->m_HeroControlEventHandler.Get())
            if (input->m_BloodScreen) input->m_BloodScreen->UpdateHP(m_Hero->m_HeroDataCurrent->m_HP);
    }
    DoHeroRespawn(autoRevive);
}

void InGameBase::DoHeroRespawn(bool autoRevive) {
    if (!m_Hero) return;
    // The position saved by the death listener in LoadHero has to be set before DoRespawn begins.
    m_Hero->SetRespawnPos(m_HeroDiePos.x, m_HeroDiePos.y, m_HeroDiePos.z, true);
    m_Hero->DoRespawn(0, true, autoRevive);
}

// ---- HUD and settings ----

void InGameBase::HideUIInGame() {
    if (m_UIInGame) m_UIInGame->SetActive(false);
}

void InGameBase::ShowUIInGame() {
    if (m_UIInGame) m_UIInGame->SetActive(true);
}

void InGameBase::ShowSettings() {
    SimpleLog::Log("InGameBase show popup Setting");
    PopupSettingInGame::OpenFromPlayScene();
}

// ---- Pause and resume ----

void InGameBase::PauseGame() {
    if (m_CountDown.IsRunning()) StopCoroutine(m_CountDown);
    for (CharacterBase* character : engine::FindObjectsOfType<CharacterBase>()) character->DoPause();
    HideUIInGame();
}

// A new request replaces a running count-down. Zero or less resumes within the call, and if the
// app had lost focus, the settings open shortly afterwards.
void InGameBase::ResumeGame(float timeWait) {
    if (isPaused) Invoke("ShowSettingAfterPause", 0.05f);
    if (m_CountDown.IsRunning()) StopCoroutine(m_CountDown);
    if (timeWait <= 0) {
        ResumeNow();
        return;
    }
    m_CountDown = StartCoroutine(IDoResumeGame(timeWait));
}

// A wait of 3 shows 3, 2, 1 and resumes after three seconds. A wait of 2.5 also takes three steps
// and shows 2, 1, 0, because the text drops the fraction.
engine::Routine InGameBase::IDoResumeGame(float timeWait) {
    if (timeWait > 0 && m_UITimerResume) m_UITimerResume->SetActive(true);
    m_TimerResume = timeWait;
    while (m_TimerResume > 0) {
        if (m_LbTimerResume) m_LbTimerResume->SetText(std::to_string(static_cast<int>(m_TimerResume)));
        // Time is stopped while paused: the count-down runs on real time.
        co_await engine::WaitForSecondsRealtime(1);
        m_TimerResume -= 1;
    }
    ResumeNow();
}

// The common end of both ways to resume. It also hides the count-down, which may still be on
// screen when a direct resume has cut it short.
void InGameBase::ResumeNow() {
    m_TimerResume = 0;
    if (m_UITimerResume) m_UITimerResume->SetActive(false);
    InGameManager::IS_PAUSE = false;
    engine::Time::SetTimeScale(1);
    engine::TweenManager::Instance().PlayAll();
    for (CharacterBase* character : engine::FindObjectsOfType<CharacterBase>()) character->DoResume();
    ShowUIInGame();
}

void InGameBase::ShowSettingAfterPause() {
    // The perk popup has priority: while it is open, the settings are not laid over it.
    if (!InGameManager::IS_SHOWING_POPUP_PERK) ShowSettings();
}

// Only logs and tracks the session change; it does not stop the game. The time spent in the room
// is reported when leaving, not when coming back.
void InGameBase::DoPause(bool isPause) {
    if (!isPause) {
        MVGameLog::LogEvent("session_resume", nullptr);
        return;
    }
    MVGameLog::LogEvent("session_pause", nullptr);
    GameTracking::TrackingRunTime(DBHelper::GetGameData().get(), GetTimeRoom());
}

void InGameBase::OnApplicationFocus(bool focus) {
    // Focus is the opposite of paused, hence the negation. ResumeGame reads this flag to decide
    // whether to open the settings.
    isPaused = !focus;
    DoPause(!focus);
}

void InGameBase::OnApplicationPause(bool paused) {
    SimpleLog::Log("Out Of App");
    // Once the room has ended, leaving the app changes nothing and opens no settings on return.
    if (IS_ENDED_GAME) return;
    isPaused = paused;
    DoPause(paused);
    if (!paused) Invoke("ShowSettingAfterPause", 0.05f);
}

void InGameBase::OnApplicationQuit() { MVGameLog::LogEvent("session_quit", nullptr); }
