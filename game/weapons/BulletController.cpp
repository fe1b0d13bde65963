/*
 * Carries a pooled bullet from launch to its return. StartMove resets all flight state, aims and
 * registers the bullet with the scene; FixedUpdate then keeps heading and body velocity in step,
 * ages the flight and runs the movement, snowball and homing steps. m_MoveDirect is the shared
 * heading that rotation and velocity are derived from. Flights normally end through ForceDestroy
 * and EndMove, which undo what the launch set up before DoDisappear returns the object. Weapon
 * data, hero and position must be set before StartMove, and per-shot changes to reset fields after
 * it.
 */
#include "weapons/BulletController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/GameConstants.h"
#include "app/GameSetting.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/GunEffect.h"

namespace {
constexpr float kStartScaleFactor = 0.2f;
constexpr float kStartScaleSeconds = 0.1f;
constexpr float kMinSqrSpeed = 0.25f;  // a bullet at 0.5 units per second or slower has stopped
// One above the trail, so the bullet is drawn over its own streak.
constexpr int kMeshSortingOrder = 121;
constexpr int kTrailSortingOrder = 120;
constexpr float kHarmlessSeconds = 0.2f;
constexpr float kPreTargetSeconds = 0.1f;
constexpr int kPoolCritBullet = 5;
constexpr int kPoolImpact = 50;
constexpr int kPoolDam = 50;
// A squared distance: the limit is about 3.16 units.
constexpr float kSqrDistanceCheck = 10;
constexpr float kLongLife = 1000;

// Angle from the positive x axis, so (0,1) gives 90 degrees. A zero heading gives 0.
float HeadingDegrees(engine::Vec2 heading) { return std::atan2(heading.y, heading.x) * engine::kRad2Deg; }
}  // namespace

// Draws 0 to 99, both included. Compared strictly below chance * 100, a chance of 0 never succeeds
// and a chance of 1 always does.
int BulletController::RollPercent() {
    std::uniform_int_distribution<int> draw(0, 99);
    return draw(GameUtils::Random());
}

// ---- cached singletons ----

InGameManager* BulletController::GetInGameManager() {
    // The getters here share one pattern: the handle is filled on first use and looked up again
    // once it is empty. The result can still be null when no instance exists.
    if (!m_InGameManager) m_InGameManager = InGameManager::getInstance();
    return m_InGameManager.Get();
}
SceneStoryMode* BulletController::GetSceneStoryMode() {
    if (!m_SceneStoryMode) m_SceneStoryMode = SceneStoryMode::GetInstance();
    return m_SceneStoryMode.Get();
}
PhysicsManager* BulletController::GetPhysicManager() {
    if (!m_PhysicManager) m_PhysicManager = PhysicsManager::getInstance();
    return m_PhysicManager.Get();
}
GamePrefabManager* BulletController::GetGamePrefabManager() {
    if (!m_GamePrefabManager) m_GamePrefabManager = GamePrefabManager::getInstance();
    return m_GamePrefabManager.Get();
}
SoundConfig* BulletController::GetSoundConfig() {
    if (!m_Soundconfig) m_Soundconfig = SoundConfig::getInstance();
    return m_Soundconfig.Get();
}
GameSetting* BulletController::GetGameSetting() {
    if (!m_GameSetting) m_GameSetting = GameSetting::getInstance();
    return m_GameSetting.Get();
}

// ---- creation and the life of the object ----

void BulletController::Awake() {
    UpdateRenderOrder();
    m_LayerDam = engine::LayerMask::GetMask({PhysicsLayerName::Zombie});
    m_LayerShootableObj = engine::LayerMask::GetMask({PhysicsLayerName::ShootableObject});
    m_LayerDamHero = engine::LayerMask::GetMask({PhysicsLayerName::HeroHitBox});
    m_LayerGround = engine::LayerMask::GetMask({PhysicsLayerName::Ground});
    // The full size that the launch growth works towards, read before StartMove shrinks the
    // sprite.
    if (_BulletSprite) m_FirstScale = _BulletSprite->GetTransform()->GetLocalScale();
    // A body assigned beforehand is kept; the search covers only this object.
    if (!m_RB) m_RB = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (m_RB) {
        m_RB->SetBodyType(engine::BodyType::Dynamic);
        m_RB->SetGravityScale(0);  // bullets fly straight
    }
    // Later methods read m_WeaponData without a null check, so an empty model stands in until
    // SetWeaponData fills it.
    if (!m_WeaponData) m_WeaponData = std::make_shared<WeaponModel>();
}

void BulletController::OnEnable() {
    if (_BulletSprite) _BulletSprite->SetEnabled(true);
}

void BulletController::OnDisable() {
    if (_BulletSprite) _BulletSprite->SetEnabled(false);
}

// Copies the weapon into the bullet's own model instead of keeping the caller's. The flight
// changes that model, for example by Normalize in StartMove. The reference returned is to the
// copy, so a caller can adjust this one bullet.
WeaponModel& BulletController::SetWeaponData(const WeaponModel& weapon) {
    if (!m_WeaponData) m_WeaponData = std::make_shared<WeaponModel>();
    weapon.CloneInto(*m_WeaponData);
    return *m_WeaponData;
}

engine::Vec2 BulletController::Position2D() const {
    engine::Vec3 p = GetTransform()->GetPosition();
    return {p.x, p.y};
}

void BulletController::SetBodySimulated(bool on) {
    // Asked on every physics step of a flying bullet: one handle look-up.
    engine::Rigidbody2D* body = m_RB.Get();
    if (body && body->simulated() != on) body->SetSimulated(on);
}

void BulletController::UpdateRenderOrder() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetSortingOrder(kMeshSortingOrder);
    if (m_Trail) m_Trail->SetSortingOrder(kTrailSortingOrder);
}

// Prepares pools for the critical bullet, impact and damage effects ahead of use.
void BulletController::LoadSubPrefabs() {
    if (m_PrefabCritBullet) {
        GamePrefabManager::CreateRecyleBin(m_PrefabCritBullet, kPoolCritBullet);
        // The critical bullet may have templates of its own, so one instance is borrowed to call
        // the same method on it. The descent stops at a bullet without a critical template, and
        // the probe goes back even if it has no controller.
        if (engine::GameObject* probe = engine::ObjectPool::Instance().Take(m_PrefabCritBullet, {})) {
            if (auto* crit = probe->GetComponent<BulletController>()) crit->LoadSubPrefabs();
            engine::ObjectPool::Instance().Return(probe);
        }
    }
    if (m_ImpactPrefab) GamePrefabManager::CreateRecyleBin(m_ImpactPrefab, kPoolImpact);
    if (m_DamPrefab) GamePrefabManager::CreateRecyleBin(m_DamPrefab, kPoolDam);
}

// Clears what the last flight left on the pooled object and shows the parts EndMove hid. StartMove
// calls it first, so homing, target, damage or harmless state set earlier is lost.
void BulletController::ResetData() {
    IS_ACTIVE = false;
    m_TargetMove.Reset();
    m_ReflectCount = 0;
    EndReflection = false;
    m_ExistTimeCount = 0;
    isMoveBack = false;
    m_LastDamObj.Reset();
    m_PierceCount = m_BounceCount = m_DmgCount = 0;
    IS_FIRST_OF_ROUND = false;
    // Back to the weapon's value, because hits in the last flight may have reduced it.
    m_Dmg = m_WeaponData ? m_WeaponData->m_Dmg : 0;
    GetTransform()->SetLocalScale({1, 1, 1});
    ActivateHoming = hasNextTarget = m_Reflectable = m_Predead = false;
    AllowSpawnFrag = true;
    // The body may have been left switched off by the perk popup or by DistanceCheck.
    SetBodySimulated(true);
    m_FirstHit = true;
    if (m_Trail) m_Trail->Clear();
    engine::TweenManager::Instance().Kill(GetGameObject()->GetInstanceID());
    if (_BulletSprite) _BulletSprite->SetEnabled(true);
    if (m_Particle) m_Particle->GetGameObject()->SetActive(true);
    RefreshDamInstanceID();
    // Cancels a pending TurnOffHarmless too, which is why Harmless is cleared by hand below.
    CancelInvoke();
    m_FlightTime = 0;
    // Negative means no growth is running; StartMove sets 0 to begin one.
    m_ScaleUpTime = -1;
    timeCount = snowTimeCount = 0;
    m_TimeHoming = m_DeltaTimeHoming;
    Harmless = false;
}

// ---- starting a flight ----

void BulletController::StartMove(engine::Transform* target, engine::Vec3 targetPos) {
    // Comes first because its reset clears m_TargetMove and ActivateHoming, which are set below.
    StartMove(targetPos, 2, true);
    m_TargetMove = target ? target->GetGameObject() : nullptr;
    HeroController* hero = m_Hero.Get();
    if (hero && hero->ActivateHomingShot &&
        m_WeaponData->m_PositionType != WeaponModel::BulletPositionType::side_bullet)
        ActivateHoming = true;
}

// Launches from wherever the transform stands now, so the caller has to place the bullet
// beforehand. A timeLife of zero or less means no time limit.
void BulletController::StartMove(engine::Vec3 targetPos, float timeLife, bool needScale) {
    ResetData();
    m_PosStart = GetTransform()->GetPosition();
    m_TargetPos = targetPos;
    m_TimeLife = timeLife;
    // Not normalised; the speed comes from the weapon. A start of (1,1) and a target of (4,5) give
    // (3,4), which at speed 10 becomes a velocity of (6,8).
    m_MoveDirect = targetPos - m_PosStart;
    m_Reflectable = m_WeaponData->m_Stat_GroundReflect > 0;
    // Moving by velocity.
    m_WeaponData->Normalize();
    if (m_Trail) {
        m_Trail->Clear();
        m_Trail->SetEnabled(true);
    }
    IS_ACTIVE = true;
    if (needScale && _BulletSprite) {
        // Starts at a fifth of full size, and StepStartScale grows it back.
        _BulletSprite->GetTransform()->SetLocalScale(m_FirstScale * kStartScaleFactor);
        m_ScaleUpTime = 0;
    }
    const int roll = RollPercent();
    // The launch has its own critical roll, which only has an effect for weapons with
    // m_IsBoomAtShoot. Hits roll separately.
    if (m_CritChance * 100 > static_cast<float>(roll) && m_CritValue > 1) DoCritEffect();
    // Must be set before the next call, which otherwise gives no starting velocity unless
    // m_Stat_GroundReflect is negative.
    m_startmove = true;
    UpdateBulletVelocity(360);
    if (SceneStoryMode* scene = GetSceneStoryMode()) scene->AddHeroBullet(this);
}

void BulletController::DoCritEffect() {
    if (m_WeaponData->m_IsBoomAtShoot) SpawnSubBulletCrit(m_Dmg);
}

// Keeps a bullet alive for kLongLife seconds. m_TimeLife is raised as well, or the age check in
// FixedUpdate would end the flight sooner. EndMove stops this routine if the bullet ends earlier.
engine::Routine BulletController::IEndMove() {
    m_TimeLife = kLongLife;
    co_await engine::WaitForSeconds(kLongLife);
    EndMove();
}

void BulletController::TurnToHeading() { GetTransform()->SetRotationZ(HeadingDegrees(Heading2D())); }

// Sets the velocity by the first case that fits: a chosen next target, a returning boomerang, then
// the push at launch. With none of them the body keeps the velocity it has.
void BulletController::UpdateBulletVelocity(float) {
    HeroController* hero = m_Hero.Get();
    if (!hero || !m_RB) {
        ForceDestroy();
        return;
    }
    const float speed = m_WeaponData->m_BulletSpeed;
    if (hasNextTarget) {
        engine::GameObject* target = m_TargetMove.Get();
        // The flag stays set and the velocity is untouched when the target is gone.
        if (!target) return;
        // Used up here, so the bullet aims once at the target's present position and then flies
        // straight.
        hasNextTarget = false;
        m_TargetPos = target->GetTransform()->GetPosition();
        m_MoveDirect = m_TargetPos - GetTransform()->GetPosition();
        TurnToHeading();
        m_RB->SetVelocity(Heading2D().Normalized() * speed);
        ActivateHoming = false;
        return;
    }
    if (m_WeaponData->m_Stat_Boomerang && isMoveBack && !ActivateHoming) {
        UpdateBoomerang();
        return;
    }
    // The launch push happens once; a negative m_Stat_GroundReflect renews the velocity on each
    // call that gets this far.
    if (m_startmove || m_WeaponData->m_Stat_GroundReflect < 0) {
        m_startmove = false;
        TurnToHeading();
        m_RB->SetVelocity(Heading2D().Normalized() * speed);
    }
}

// ---- the physics step ----

void BulletController::FixedUpdate() {
    if (!IS_ACTIVE) return;
    // Without a direction there is nothing to fly along.
    if (m_MoveDirect.x == 0 && m_MoveDirect.y == 0) {
        ForceDestroy();
        return;
    }
    if (EndReflection) {
        EndReflection = false;
        CheckRotationAndVelocity();
        if (!IS_ACTIVE) return;
    }
    if (const engine::Rigidbody2D* body = m_RB.Get()) {
        const engine::Vec2 velocity = body->velocity();
        // True on the first step as well: a heading of (3,4) meets a velocity of (6,8) and takes
        // its value. After that they differ only when something changes one of them, such as a
        // collision deflecting the body.
        if (velocity.x != m_MoveDirect.x || velocity.y != m_MoveDirect.y) {
            CheckRotationAndVelocity();
            if (!IS_ACTIVE) return;
        }
    }
    if (RequestVelovity) {
        RequestVelovity = false;
        ReApplyVelocity();
        // The rest of this step is skipped, ageing included.
        return;
    }
    if (InGameManager::IS_SHOWING_POPUP_PERK) {
        SetBodySimulated(false);  // frozen in place while the player chooses a perk
        // Leaving before the age is counted means the popup uses up neither life time nor growth
        // time.
        return;
    }
    SetBodySimulated(true);
    StepStartScale();
    // Every flight ends: one that hits nothing goes back to its pool at the end of its life.
    m_FlightTime += engine::Time::fixedDeltaTime();
    if (m_TimeLife > 0 && m_FlightTime >= m_TimeLife) {
        ForceDestroy();
        return;
    }
    // Frag bullets get no steering, but they have been aged above and so still expire.
    if (m_WeaponData->m_PositionType == WeaponModel::BulletPositionType::frag_bullet) return;
    UpdateBulletMovement();
    UpdateSnowBallEffect();
    UpdateHoming();
}

// Grows the sprite evenly to full size. At 0.05 s of 0.1 s, t is 0.5 and the factor is 0.2 + 0.8 *
// 0.5 = 0.6. The cap at 1 keeps a long step from overshooting.
void BulletController::StepStartScale() {
    if (m_ScaleUpTime < 0 || !_BulletSprite) return;
    m_ScaleUpTime += engine::Time::fixedDeltaTime();
    const float t = std::min(1.0f, m_ScaleUpTime / kStartScaleSeconds);
    const float factor = kStartScaleFactor + (1 - kStartScaleFactor) * t;
    _BulletSprite->GetTransform()->SetLocalScale(m_FirstScale * factor);
    if (t >= 1) m_ScaleUpTime = -1;
}

// Makes the heading follow the body's real velocity, and ends the flight when the bullet has all
// but stopped. A missing body counts as standing still.
void BulletController::CheckRotationAndVelocity() {
    if (!GetGameObject()->activeInHierarchy()) return;
    const engine::Vec2 velocity = m_RB ? m_RB->velocity() : engine::Vec2{};
    if (velocity.x != 0 || velocity.y != 0) {
        m_MoveDirect = {velocity.x, velocity.y, 0};
        TurnToHeading();
        // The comparison is strict: (0.3,0.4) squares to 0.25 and ends the flight.
        if (velocity.SqrLength() > kMinSqrSpeed) return;
    }
    ForceDestroy();
}

// Keeps the heading and restores the weapon's speed, for instance after a collision has slowed the
// body.
void BulletController::ReApplyVelocity() {
    if (m_RB) m_RB->SetVelocity(Heading2D().Normalized() * m_WeaponData->m_BulletSpeed);
}

void BulletController::DoFly() {
    // Moves by the whole heading vector in one call, with no scaling by time.
    GetTransform()->SetPosition(GetTransform()->GetPosition() + m_MoveDirect);
    TurnToHeading();
    ReApplyVelocity();
}

// ---- ending a flight ----

void BulletController::ForceDestroy() {
    CancelInvoke("EndMove");
    EndMove();
}

// The common end of a flight. IS_ACTIVE drops first, so FixedUpdate and hero hits ignore the
// bullet from here on; visuals, timers and velocity are cleared next, and the pool return comes
// last.
void BulletController::EndMove() {
    IS_ACTIVE = false;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.KillTarget(GetTransform());
    tweens.Kill(GetGameObject()->GetInstanceID());
    StopAllCoroutines();
    CancelInvoke();
    if (_BulletSprite) _BulletSprite->SetEnabled(false);
    if (m_Particle) m_Particle->GetGameObject()->SetActive(false);
    if (m_Trail) {
        // Old trail points would otherwise draw a streak to the next launch position.
        m_Trail->Clear();
        m_Trail->SetEnabled(false);
    }
    if (m_RB) m_RB->SetVelocity({0, 0});
    // Has to happen before the object is pooled, so the scene does not go on listing a bullet that
    // is waiting for reuse.
    if (SceneStoryMode* scene = GetSceneStoryMode()) scene->RemoveHeroBullet(this);
    DoDisappear();
}

void BulletController::DoDisappear() {
    // An inactive bullet is left alone, which keeps a second end from returning it twice.
    if (!GetGameObject()->activeInHierarchy()) return;
    engine::LogLine(engine::LogLevel::Info, "On Doing Disappear: ");
    // The next user of this object must not inherit the callback, so it has to be set again for
    // each shot.
    m_OnBulletHitEnemy = nullptr;
    CancelInvoke();
    engine::ObjectPool::Instance().Return(GetGameObject());
}

void BulletController::DistanceCheck() {
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    const engine::Vec3 offset = GetTransform()->GetPosition() - hero->GetTransform()->GetPosition();
    // Compares squares to avoid a root: an offset of (3,1,0) gives 10 and stays, (3,2,0) gives 13
    // and is removed.
    if (offset.SqrLength() <= kSqrDistanceCheck) return;
    if (_BulletSprite) _BulletSprite->SetEnabled(true);
    if (m_Particle) m_Particle->GetGameObject()->SetActive(false);
    if (m_Trail) {
        m_Trail->Clear();
        m_Trail->SetEnabled(false);
    }
    if (m_RB) {
        m_RB->SetVelocity({0, 0});
        // ResetData switches the body on again at the next launch.
        m_RB->SetSimulated(false);
    }
    if (SceneStoryMode* scene = GetSceneStoryMode()) scene->RemoveHeroBullet(this);
    engine::ObjectPool::Instance().Return(GetGameObject());
}

// ---- small timed switches ----

void BulletController::ShortHarmless() {
    Harmless = true;
    Invoke("TurnOffHarmless", kHarmlessSeconds);
}

void BulletController::RemovePreTar() { Invoke("ClearPreTar", kPreTargetSeconds); }

void BulletController::RefreshDamInstanceID() {
    // The old id is released before m_DamInstanceID is overwritten, as it would be lost
    // afterwards.
    ReleaseDamInstanceID();
    m_LastDamObj.Reset();
    m_DamInstanceID = GetInGameManager()->GenDamInstanceID();
}

// ---- effects ----

engine::Vec3 BulletController::GetCollidePoint(engine::Collider2D&) { return GetTransform()->GetPosition(); }

// Returns null when impact effects are switched off or nothing could be spawned, so callers have
// to check the result.
engine::GameObject* BulletController::SpawnDamFX(engine::Vec3 collidePoint, float scale) {
    GameSetting* setting = GetGameSetting();
    if (!setting || !setting->SHOW_IMPACT_EFFECT) return nullptr;
    // Looked up by weapon code only while the field is empty; a template assigned earlier takes
    // priority.
    if (!m_DamPrefab) m_DamPrefab = GetGamePrefabManager()->GetPrefabBulletDam(m_WeaponData->m_NameCode);
    return SpawnDamFX(m_DamPrefab, {collidePoint.x, collidePoint.y, 0}, scale);
}

engine::GameObject* BulletController::SpawnDamFX(const TemplatePtr& prefab, engine::Vec3 position, float scale) {
    GameSetting* setting = GetGameSetting();
    if (!setting || !setting->SHOW_IMPACT_EFFECT || !prefab) return nullptr;
    engine::GameObject* effect = engine::ObjectPool::Instance().Take(prefab, position);
    if (!effect) return nullptr;
    if (GunEffect* gun = effect->GetComponent<GunEffect>()) gun->StartEffect(m_MoveDirect, m_WeaponData->m_BulletColor, false);
    effect->GetTransform()->SetRotationZ(GetTransform()->GetRotationZ());
    // Scales from the template, not from the instance, so reuse does not multiply old scales: a
    // root scale of 0.5 and a factor of 2 give 1 every time.
    effect->GetTransform()->SetLocalScale(prefab->Root().scale * scale);
    effect->GetTransform()->SetParent(InGameManager::GetBulletParent());
    return effect;
}

void BulletController::SpawnImpactFX() {
    GameSetting* setting = GetGameSetting();
    if (!setting || !setting->SHOW_IMPACT_EFFECT) return;
    const auto type = m_WeaponData->m_PositionType;
    // Side and frag bullets show no impact effect.
    if (type == WeaponModel::BulletPositionType::side_bullet || type == WeaponModel::BulletPositionType::frag_bullet)
        return;
    // Kept in the field, so later shots from this bullet skip the look-up.
    if (!m_ImpactPrefab) m_ImpactPrefab = GetGamePrefabManager()->GetPrefabBulletImpact(m_WeaponData->m_NameCode);
    if (!m_ImpactPrefab) return;
    engine::GameObject* effect = engine::ObjectPool::Instance().Take(m_ImpactPrefab, GetTransform()->GetPosition());
    if (!effect) return;
    if (GunEffect* gun = effect->GetComponent<GunEffect>()) gun->StartEffect(m_MoveDirect, m_WeaponData->m_BulletColor, false);
    effect->GetTransform()->SetParent(InGameManager::GetBulletParent(), true);
}

