/*
 * Holds the services a play scene shares: pausing, slow motion, camera shake, warning markers,
 * parent objects for spawned things, and the power check that sets the handicap for a weak hero.
 * The static calls reach one live manager, which is created on demand. Pausing is split with the
 * play scene: the manager raises the pause flag, and the scene's count-down lowers it. Pause and
 * slow motion both write the one global time scale directly, without remembering its earlier
 * value.
 */
#include "run/InGameManager.h"

#include <cmath>

#include "app/GameConfigManager.h"
#include "app/GameSetting.h"
#include "app/Singleton.h"
#include "content/GamePrefabManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroModel.h"
#include "level/WarningSingle.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/RoomModel.h"
#include "run_ui/GameCameraController.h"

namespace {
constexpr float kSlowMotionScale = 0.15f;
constexpr float kWarningShowSeconds = 3;
}  // namespace

// Adopts a live manager if there is one, otherwise creates a host object for a new one. Normalize
// runs on every call, so an empty camera handle is looked up again at the next access.
InGameManager* InGameManager::getInstance() {
    InGameManager* live = singleton_detail::Adopt(instance, false);
    if (!live) {
        engine::GameObject* host = engine::GameObject::Create("InGameManager");
        live = host->AddComponent<InGameManager>();
        // Awake may already have registered the new component, so the handle is set only while it
        // is still empty, and the result is then read back from it.
        if (!instance) instance = live;
        live = instance.Get();
    }
    live->Normalize();
    return live;
}

void InGameManager::Awake() {
    if (singleton_detail::Register<InGameManager>(instance, this)) Normalize();
}

void InGameManager::Normalize() {
    if (!m_Cam) m_Cam = engine::FindObjectOfType<GameCameraController>();
    if (s_FindHero) s_FindHero(*this);
}

void InGameManager::PauseGame() {
    // A second pause while one is running does nothing, so the scene is not paused twice.
    if (IS_PAUSE) return;
    IS_PAUSE = true;
    engine::TweenManager::Instance().PauseAll();
    if (InGameBase* scene = InGameBase::Find()) scene->PauseGame();
    engine::Time::SetTimeScale(0);
}

// The wait counts only when the game is paused and a play scene exists. Otherwise time and tweens
// run again at once and timeWait is ignored.
void InGameManager::ResumeGame(float timeWait) {
    InGameBase* scene = IS_PAUSE ? InGameBase::Find() : nullptr;
    if (scene) {
        scene->ResumeGame(timeWait);  // it clears the pause when its count-down ends
        return;
    }
    IS_PAUSE = false;
    engine::Time::SetTimeScale(1);
    engine::TweenManager::Instance().PlayAll();
}

void InGameManager::DoSlowMotionStart() {
    // Every skeleton follows the scaled game time, so the whole scene slows down together.
    engine::anim::SkeletonAnimation::SetForceScaledTime(true);
    engine::anim::SkeletonAnimation::SetForceUnscaledTime(false);
    engine::Time::SetTimeScale(kSlowMotionScale);
}

void InGameManager::DoSlowMotionEnd() {
    engine::anim::SkeletonAnimation::SetForceScaledTime(false);
    engine::anim::SkeletonAnimation::SetForceUnscaledTime(false);
    engine::Time::SetTimeScale(1);
}

// The player's setting is checked first, so with shaking switched off no manager is looked up or
// created.
void InGameManager::ShakeCam(float intensity, int shakes, float speed) {
    GameSetting* setting = GameSetting::getInstance();
    if (!setting || !setting->SHAKE_CAM) return;
    InGameManager* self = getInstance();
    if (!self->m_Cam) self->m_Cam = engine::FindObjectOfType<GameCameraController>();
    GameCameraController* cam = self->m_Cam.Get();
    // A shake asked for while one runs is dropped.
    if (!cam || cam->IsShaking()) return;
    cam->ShakeCam(intensity, shakes, speed);
}

void InGameManager::VibrateDevice() { engine::Input::Instance().Vibrate(); }

void InGameManager::ShowWarning(float x, float y, float delayTime, float scale) {
    getInstance()->DoShowWarning(x, y, delayTime, scale);
}

void InGameManager::DoShowWarning(float x, float y, float delayTime, float scale) {
    StartCoroutine(DoShowWarningRoutine(WarningRequest{x, y, delayTime, scale}));
}

// The request is taken by value because the coroutine outlives its caller: the copy must last
// through the delay.
engine::Routine InGameManager::DoShowWarningRoutine(WarningRequest request) {
    co_await engine::WaitForSeconds(request.delay);
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    if (!prefabs || !prefabs->m_PrefWarningSingle) co_return;
    engine::GameObject* marker =
        engine::ObjectPool::Instance().Take(prefabs->m_PrefWarningSingle, engine::Vec3{request.x, request.y, 0});
    if (!marker) co_return;
    if (WarningSingle* warning = marker->GetComponent<WarningSingle>()) {
        warning->Show(request.scale, false, kWarningShowSeconds);
    } else {
        // A marker without a WarningSingle cannot be given its show time, so the pool receives the
        // same three seconds instead.
        engine::ObjectPool::Instance().Return(marker, kWarningShowSeconds);
    }
}

bool InGameManager::CheckPointInsideCamera(float x, float y) { return CheckPointInsideCamera(x, y, 0); }

// The offset comes off the full width and height before halving, so each edge moves in by half of
// it. With a view 20 wide and an offset of 2, a point counts up to 9 units from the center, edge
// included. Without a camera no point is inside.
bool InGameManager::CheckPointInsideCamera(float x, float y, float disOffset) {
    InGameManager* self = getInstance();
    GameCameraController* cam = self->m_Cam.Get();
    if (!cam) return false;
    engine::Vec3 center = cam->GetTransform()->GetPosition();
    return std::fabs(x - center.x) <= (cam->m_WidthToView - disOffset) * 0.5f &&
           std::fabs(y - center.y) <= (cam->m_HeightToView - disOffset) * 0.5f;
}

engine::Transform* InGameManager::ParentOf(engine::Handle<engine::GameObject> InGameManager::*field, const char* name) {
    // Using the registered instance directly skips the Normalize that getInstance runs on each
    // call.
    InGameManager* self = instance ? instance.Get() : getInstance();
    // This must stay a reference, so that a newly created parent is stored in the manager and
    // reused by the next call.
    engine::Handle<engine::GameObject>& parent = self->*field;
    if (!parent) parent = engine::GameObject::Create(name);
    return parent->GetTransform();
}

engine::Transform* InGameManager::GetEnemyParent() { return ParentOf(&InGameManager::m_EnemyParent, "Enemies"); }
engine::Transform* InGameManager::GetItemDropParent() { return ParentOf(&InGameManager::m_ItemDropParent, "ItemDrop"); }
engine::Transform* InGameManager::GetBulletParent() { return ParentOf(&InGameManager::m_BulletParent, "BulletParent"); }
engine::Transform* InGameManager::GetEnemyBulletParent() {
    return ParentOf(&InGameManager::m_EnemyBulletParent, "EnemyBullets");
}
engine::Transform* InGameManager::GetPetBulletParent() {
    return ParentOf(&InGameManager::m_PetBulletParent, "PetBullets");
}
engine::Transform* InGameManager::GetHeroFXParent() { return ParentOf(&InGameManager::m_HeroFXParent, "HeroFX"); }
engine::Transform* InGameManager::GetEnemyFXParent() {
    return ParentOf(&InGameManager::m_EnemyFXParent, "EnemyFXParent");
}

// Besides answering whether the hero is strong enough, this sets the handicap values, so calling
// it changes state.
bool InGameManager::CheckPowerToPlay(const HeroModel& hero, const RoomModel& mission) {
    const float required = static_cast<float>(mission.GetPowerRequire());
    if (required <= 0) return true;
    if (hero.m_TotalPower >= required) {
        ResetFakePower();
        return true;
    }
    GameDataManager* run = GameDataManager::getInstance();
    if (run->m_GameMode == GameMode::StoryMode && mission.m_WorldID == 1 &&
        run->m_Difficulty == MissionDifficulty::Normal) {
        // The first world on normal difficulty forgives a weak hero.
        FAKE_DAM_ENEMY = FAKE_HP_ENEMY = FAKE_HP_HERO = 0;
        // The answer is still false here: the hero counts as too weak, only without a penalty.
        return false;
    }
    const GameConfigManager& config = GameConfigManager::getInstance();
    // The shortfall is measured in thousands and keeps its fraction: 5000 required against 3500
    // gives 1.5, so one and a half times the per-thousand rate is added to each enemy base value.
    const float deficit = (required - hero.m_TotalPower) / 1000.0f;
    FAKE_DAM_ENEMY = config.CF_FAKE_DAM_ENEMY + deficit * config.CF_FAKE_DAM_ENEMY_PER_THOUSAND;
    FAKE_HP_ENEMY = config.CF_FAKE_HP_ENEMY + deficit * config.CF_FAKE_HP_ENEMY_PER_THOUSAND;
    // Unlike the enemy values, this one is flat and does not grow with the shortfall.
    FAKE_HP_HERO = config.CF_FAKE_HP_HERO;
    return false;
}

bool InGameManager::CheckPowerToPlay(const HeroModel& hero) {
    GameDataManager* run = GameDataManager::getInstance();
    // Without a current room there is nothing to compare with, so the hero passes and the handicap
    // stays as it was.
    if (!run->m_CurMission) return true;
    return CheckPowerToPlay(hero, *run->m_CurMission);
}

void InGameManager::ResetFakePower() { FAKE_DAM_ENEMY = FAKE_HP_ENEMY = FAKE_HP_HERO = FAKE_SPEED_ENEMY = 0; }

void InGameManager::OnLeavePlayScene() {
    ResetFakePower();
    WAIT_SHOW_MISSION_COMPLETE = false;
    HAS_CHASM = false;
}
