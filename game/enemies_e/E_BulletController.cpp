// The enemy bullet's set-up and flight: creation, data from the gun, the start forms, the deploy delay,
// the flight modes of the physics step, the ground reflection and the release of secondary bullets.
#include "enemies_e/E_BulletController.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "enemies_e/LaserBoss.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PhysicsManager.h"

namespace {
constexpr float kMinBulletSpeed = 3;
// Compared with a squared distance, so homing by nearness starts within 4 units.
constexpr float kHomingDistanceSqr = 16;
constexpr float kReturnedSqrDistance = 0.5f;
constexpr float kReflectRayLength = 40;
// Turn rates used when homing is on but no rate is given: the first for data from a gun, the
// second for the bullet's own template data.
constexpr float kDefaultHomingTurnRate = 30, kTemplateHomingTurnRate = 10;
constexpr float kDegreesPerRadian = 57.29578f;

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetGameObject()->SetActive(active);
}

void StopParticles(const engine::Handle<engine::ParticleSystem>& particles, bool hide) {
    if (auto* system = particles.Get()) {
        system->Stop();
        if (hide) system->GetGameObject()->SetActive(false);
    }
}

void ShowParticles(const engine::Handle<engine::ParticleSystem>& particles) {
    if (auto* system = particles.Get()) {
        system->GetGameObject()->SetActive(true);
        system->Play();
    }
}

std::string InitialAnimation(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    auto* skeleton = anim.Get();
    return skeleton ? skeleton->InitialAnimation() : std::string();
}
}  // namespace

// --- creation and the engine hooks -------------------------------------------------------------------------

void E_BulletController::Awake() {
    for (auto* anim : {m_AnimDam.Get(), m_AnimImpact.Get(), m_AnimFly.Get()}) SetActive(anim, false);
    SetActive(m_SprFly.Get(), false);
    StopParticles(m_ImpactParticle, true);
    engine::GameObject* self = GetGameObject();
    if (!m_Rigibody) m_Rigibody = self->GetComponent<engine::Rigidbody2D>();
    if (!m_Trail) m_Trail = self->GetComponentInChildren<engine::TrailRenderer>(true);
    // The looks are built now, as the pool fills, rather than when a pooled bullet first hits something
    // in the middle of a fight.
    for (auto* anim : {m_AnimFly.Get(), m_AnimDam.Get(), m_AnimImpact.Get()}) {
        if (!anim) continue;
        anim->SetSortingOrder(kSortingOrder);
        anim->Initialize();
    }
    if (auto* sprite = m_SprFly.Get()) sprite->SetSortingOrder(kSortingOrder);
    m_LayerDam = engine::LayerMask::GetMask({PhysicsLayerName::HeroHitBox});
    if (m_AnimFly) m_StrAnimIdle = InitialAnimation(m_AnimFly);
    m_StrAnimDam = InitialAnimation(m_AnimDam);
    m_StrAnimImpact = InitialAnimation(m_AnimImpact);
    m_LayerGround = engine::LayerMask::GetMask({PhysicsLayerName::Ground});
    // AimAtTarget records a target only for AimShot, so a homing template is forced to that fire
    // type or it would have nothing to follow. SetData later overwrites these fields with the
    // gun's values.
    if (m_BulletData.m_Homing) {
        m_BulletData.m_FireType = FireType::AimShot;
        if (m_BulletData.m_AngleVelocity == 0) m_BulletData.m_AngleVelocity = kTemplateHomingTurnRate;
    }
    // Saved before any start form runs, because the delayed-explosion form overwrites m_ExistTime
    // and ResetLifeModes needs the template's value to restore it.
    m_TemplateExistTime = m_ExistTime;
    m_SpareData = std::make_shared<ZombieModel>();  // the room the first SetData copies the shooter's data in
}

void E_BulletController::OnEnable() {
    if (!m_CancelUpdate) SetActive(m_AnimFly.Get(), true);
}

void E_BulletController::OnDisable() {
    StopParticles(m_BurnParticle, false);
    SetActive(m_AnimFly.Get(), false);
}

// --- set-up ---------------------------------------------------------------------------------------------------

void E_BulletController::SetData(const std::shared_ptr<ZombieModel>& zombieData,
                                 const std::shared_ptr<EnemyGunModel>& gunModel, ZombieController* zombie) {
    // SetData must come before StartMove: this call clears the homing, burst and link modes that
    // the start forms switch on, so a SetData made afterwards would undo them.
    ResetLifeModes();
    // A pooled bullet that alone holds its copy of the shooter's data refills it in place: a shot then
    // allocates nothing.
    if (!m_ZombieData) m_ZombieData = std::move(m_SpareData);
    // A count above 1 means something else still holds the record, such as a running
    // DoSpawnBullet2; overwriting it would change that holder's numbers, so a separate copy is
    // made. Both paths normalise a given record and turn a null one into default stats.
    if (m_ZombieData && m_ZombieData.use_count() == 1) {
        *m_ZombieData = zombieData ? *zombieData : ZombieModel{};
        m_ZombieData->Normalize();
    } else {
        m_ZombieData = zombieData ? zombieData->Clone() : std::make_shared<ZombieModel>();
    }
    m_Gun = gunModel ? gunModel : std::make_shared<EnemyGunModel>();
    const EnemyGunModel& gun = *m_Gun;
    m_BulletData.m_Dam = m_ZombieData->m_DamShot;
    m_BulletData.m_BulletSpeed = gun.m_BulletSpeed;
    m_BulletData.m_KnockBack = gun.m_KnockBack;
    m_BulletData.m_BulletAccelerate = gun.m_BulletAccelerate;
    m_BulletData.m_BulletGravityScale = gun.m_BulletGravityScale;
    m_BulletData.m_AngleVelocity = gun.m_AngleVelocity;
    m_BulletData.m_BulletAngleAccurency = gun.m_BulletAngleAccurency;
    m_BulletData.m_BoomAtImpact = gun.m_BoomAtImpact;
    m_BulletData.m_GroundReflect = gun.m_GroundReflect;
    m_BulletData.m_Homing = gun.m_Homing;
    m_BulletData.m_Piercing = gun.m_Piercing;
    m_BulletData.m_ReflectCount = gun.m_ReflectCount;
    m_BulletData.m_FireType = gun.m_FireType;
    m_BulletData.m_GunType = gun.m_GunType;
    m_BulletData.m_BeLaser = gun.m_BeLazer;
    m_BulletData.m_Phase1 = gun.m_Phase1;
    m_BulletData.m_Phase2 = gun.m_Phase2;
    m_BulletData.m_Phase3 = gun.m_Phase3;
    engine::LogInfo("{} {}", gun.m_NameCode, FireTypeText(gun.m_FireType));
    m_Zombie = zombie;
    m_DamAOE = m_BulletData.m_BoomAtImpact;
    // A homing gun with rate 0 would have no rate to turn by, so it gets 30. m_CurAngelVelocity
    // starts at the full rate and is the value that the time-based reduction lowers.
    if (m_BulletData.m_Homing && m_BulletData.m_AngleVelocity == 0) m_BulletData.m_AngleVelocity = kDefaultHomingTurnRate;
    m_CurAngelVelocity = m_BulletData.m_AngleVelocity;
}

void E_BulletController::ResetLifeModes() {
    // Every mode one start form or burst may have switched on in the bullet's last life: a bullet taken
    // from the pool again starts from its template's modes, never from its last flight's.
    m_DelayTimeHoming = false;
    m_HomingDelayTotalTime = 0;
    m_SpawnBulletOnBoom = false;
    m_ThreeExplosion = false;
    m_JerichoMissileMode = false;
    m_ExistTime = m_TemplateExistTime;
    m_ReduceAngelVelocityByTime = false;
    m_SpawnRound = true;
    m_LinkBullet = m_BeHost = false;
    m_LinkedBullet = nullptr;
    LowPosThreatDet = false;
    m_Bullet2Config = m_Bullet3Config = nullptr;
    m_Bullet2Pre = m_Bullet3Pre = nullptr;
    m_ParentEnemy = nullptr;
    flyDelay = 0;
    m_CancelUpdate = false;
    // Dropping the pointer lets RequestHoming queue afresh; an unserved request from the last life
    // would otherwise hold back the first turn.
    m_PendingHoming = nullptr;
    m_PendingReflectFace = false;
    NewVelocityApply = false;
}

void E_BulletController::SetManagers(InGameManager* inGame, SceneStoryMode* scene, SoundConfig* sound,
                                     PhysicsManager* physics) {
    m_InGameManager = inGame;
    m_SceneStoryMode = scene;
    m_SoundConfig = sound;
    m_PhysicsManager = physics;
}

// Counts Update calls, not seconds: 3 keeps the bullet hidden and out of the simulation until the
// third Update. Zero or less marks it deployed at once.
void E_BulletController::SetFrameWait(int frameWait) {
    WaitFrame = frameWait;
    if (WaitFrame <= 0) {
        WaitFrame = 0;
        Deploy = true;
        return;
    }
    Deploy = false;
    if (auto* holder = m_SpineHolder.Get()) holder->SetActive(false);
    SetSimulated(false);
}

void E_BulletController::Update() {
    if (Deploy) return;
    if (--WaitFrame > 0) return;
    WaitFrame = 0;
    Deploy = true;
    SetSimulated(true);
    if (auto* holder = m_SpineHolder.Get()) holder->SetActive(true);
}

void E_BulletController::SetLinkBullet(E_BulletController* linkbullet) {
    m_LinkedBullet = linkbullet;
    m_LinkBullet = linkbullet != nullptr;
}

// --- start forms -------------------------------------------------------------------------------------------------

void E_BulletController::ResetForStart() {
    // This is the shared first step of the start forms. It clears the target and the homing and
    // separation flags, so each form must set its own values after this call and before
    // DoStartMove reads them.
    m_TargetMove = nullptr;
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(true);
    IS_ALIVE = true;
    FlyWithRigi = ApplyForce = m_ReturnSequence = m_CancelUpdate = false;
    timeCount = ExistTimeCount = homingCalDelayCount = DecreaseAV = 0;
    m_ReflectCount = 0;
    GetTransform()->SetRotationZ(0);
    if (auto* holder = m_SpineHolder.Get()) holder->GetTransform()->SetLocalRotationZ(0);
    StopParticles(m_ImpactParticle, false);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    if (auto* manager = GetInGameManager()) m_DamInstanceID = manager->GenDamInstanceID();
    m_Seperate = m_Homing = false;
    if (auto* trail = m_Trail.Get()) trail->Clear();
    if (auto* burn = m_BurnParticle.Get()) {
        burn->GetGameObject()->SetActive(true);
        burn->Stop();
    }
    if (m_ParticleMode) StopParticles(m_FlyParticle, true);
    m_CurAngelVelocity = m_BulletData.m_AngleVelocity;
    if (auto* body = m_Rigibody.Get()) {
        body->SetGravityScale(0);
        body->SetAngularVelocity(0);
    }
}

engine::Vec3 E_BulletController::HyperPoint(engine::Vec3 targetPos) const {
    // Raises the aim by 2 units for bullets with the flag set. The start forms that take a target
    // object do not use it.
    if (m_HyperPoint) targetPos.y += 2;
    return targetPos;
}

void E_BulletController::StartMove(engine::Vec3 targetPos) {
    ResetForStart();
    m_TargetPos = HyperPoint(targetPos);
    // m_Seperate makes DoStartMove aim at m_TargetPos and ignore any target or aim position, so
    // the bullet leaves along the given direction.
    m_Seperate = true;
    DoStartMove();
}

void E_BulletController::AimAtTarget(engine::GameObject* target) {
    // Does nothing for other fire types or a null target. An AimShot remembers where the target is
    // now; only a homing bullet also keeps the object itself and can follow it later.
    if (m_BulletData.m_FireType != FireType::AimShot || !target) return;
    m_AimPosition = target->GetTransform()->GetPosition();
    if (m_BulletData.m_Homing) m_TargetMove = target;
}

void E_BulletController::StartMove(engine::Vec3 targetPos, engine::GameObject* target) {
    ResetForStart();
    m_TargetPos = targetPos;
    AimAtTarget(target);
    m_Homing = m_BulletData.m_Homing;
    DoStartMove();
}

void E_BulletController::StartMove(engine::Vec3 targetPos, engine::Vec3 aimPosition) {
    ResetForStart();
    m_TargetPos = HyperPoint(targetPos);
    if (m_BulletData.m_FireType == FireType::AimShot) m_AimPosition = aimPosition;
    DoStartMove();
}

// The caller chooses separation and homing. Passing homing as false on a homing gun delays the
// steering: SteeredFlight switches it on when a recorded target comes within 4 units, or
// AimAfterSeperate does.
void E_BulletController::StartMove(engine::Vec3 targetPos, engine::GameObject* target, bool seperate, bool homing) {
    ResetForStart();
    m_TargetPos = targetPos;
    AimAtTarget(target);
    m_Seperate = seperate;
    m_Homing = homing;
    DoStartMove();
}

// Flies without steering first: SteeredFlight leaves m_Homing off until timeCount reaches
// homingDelayTime, and this matters only for a gun that homes.
void E_BulletController::StartMove(engine::Vec3 targetPos, engine::GameObject* target, float homingDelayTime,
                                   bool seperate) {
    ResetForStart();
    m_TargetPos = targetPos;
    AimAtTarget(target);
    m_HomingDelayTotalTime = homingDelayTime;
    m_Seperate = seperate;
    m_Homing = false;
    m_DelayTimeHoming = true;
    SetVelocity({0, 0});
    timeCount = 0;
    DoStartMove();
}

void E_BulletController::SpawnLaser(engine::Vec3 targetPos, engine::Vec3 startPos) {
    ResetForStart();
    m_TargetPos = targetPos;
    m_StartPosition = startPos;
    DoStartMove();
}

// Leaves towards targetPos and, for a homing gun with a recorded target, begins to follow it after
// 0.01 s with a working turn rate that weakens over time. The second gun and its prefab are stored
// here for ReleaseSecondary.
void E_BulletController::StartMove(engine::Vec3 targetPos, engine::GameObject* target,
                                   const std::shared_ptr<EnemyGunModel>& bullet2Config,
                                   const std::shared_ptr<engine::ObjectTemplate>& bullet2Prefab,
                                   engine::GameObject* parentEnemy) {
    ResetForStart();
    m_TargetPos = m_AimPosition = targetPos;
    AimAtTarget(target);
    m_Homing = false;
    m_DelayTimeHoming = true;
    m_HomingDelayTotalTime = 0.01f;
    SetVelocity({0, 0});
    m_Bullet2Config = bullet2Config;
    m_Bullet2Pre = bullet2Prefab;
    m_ParentEnemy = parentEnemy;
    DecreaseAV = 0;
    m_ReduceAngelVelocityByTime = true;
    m_SpawnBulletOnBoom = true;
    m_Seperate = true;
    DoStartMove();
}

void E_BulletController::StartMove(engine::Vec3, engine::GameObject* target,
                                   const std::shared_ptr<EnemyGunModel>& bullet2Config,
                                   const std::shared_ptr<engine::ObjectTemplate>& bullet2Prefab,
                                   const std::shared_ptr<EnemyGunModel>& bullet3Config,
                                   const std::shared_ptr<engine::ObjectTemplate>& bullet3Prefab,
                                   engine::GameObject* parentEnemy) {
    ResetForStart();
    // The position argument is unused; the target's current position serves instead, or the
    // bullet's own when there is no target.
    const engine::Vec3 targetPos = target ? target->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    m_TargetPos = m_AimPosition = targetPos;
    AimAtTarget(target);
    // Set after AimAtTarget, which keeps the target only for homing AimShots. The release aims its
    // round at m_TargetMove, so this form keeps it whatever the gun.
    m_TargetMove = target;
    m_Homing = false;
    m_DelayTimeHoming = true;
    m_HomingDelayTotalTime = 0.01f;
    SetVelocity({0, 0});
    m_Bullet2Config = bullet2Config;
    m_Bullet2Pre = bullet2Prefab;
    m_Bullet3Config = bullet3Config;
    m_Bullet3Pre = bullet3Prefab;
    // Marks a chain of three: this bullet releases bullets of gun 2, each of which starts with gun
    // 3 as its own secondary gun, and those last bullets start in the plain form, which releases
    // nothing.
    m_ThreeExplosion = true;
    m_ParentEnemy = parentEnemy;
    DecreaseAV = 0;
    m_ReduceAngelVelocityByTime = true;
    m_SpawnBulletOnBoom = true;
    m_Seperate = true;
    DoStartMove();
}

void E_BulletController::StartMove(engine::Vec3 targetPos, const std::shared_ptr<EnemyGunModel>& bullet2Config,
                                   const std::shared_ptr<engine::ObjectTemplate>& bullet2Prefab, engine::GameObject*,
                                   float explosionDelay) {
    ResetForStart();
    m_TargetPos = targetPos;
    // Replaces the template's lifetime with the delay; ResetLifeModes restores it at the next
    // SetData. m_JerichoMissileMode makes the lifetime count even when the delay is 0, so such a
    // bullet bursts in its first counted step.
    m_ExistTime = explosionDelay;
    m_JerichoMissileMode = true;
    m_Bullet2Config = bullet2Config;
    m_Bullet2Pre = bullet2Prefab;
    m_SpawnBulletOnBoom = true;
    m_SpawnRound = false;
    m_Homing = m_BulletData.m_Homing;
    DoStartMove();
}

void E_BulletController::AimAfterSeperate() {
    if (m_BulletData.m_Homing) m_Homing = true;
}

void E_BulletController::AimAfterDelay() {
    if (m_BulletData.m_Homing) m_Homing = true;
}

// --- starting ------------------------------------------------------------------------------------------------------

float E_BulletController::GetBulletSpeed() const {
    // Scaled by the game's enemy bullet factor, then held to at least 3: a gun speed of 2 with a
    // factor of 1.2 gives 2.4, so 3 is used.
    return std::max(kMinBulletSpeed, m_BulletData.m_BulletSpeed * GameDataManager::CalcEnemyBulletSpeed());
}

void E_BulletController::DoStartMove() {
    if (auto* scene = GetSceneStoryMode()) scene->OnEnemyBulletSpawned(this);
    engine::Transform* transform = GetTransform();
    if (m_BulletData.m_BeLaser) {
        if (auto* laser = m_LaserControl.Get()) {
            laser->m_BulletData = m_BulletData;
            if (auto* start = laser->m_StartPos.Get()) start->GetTransform()->SetPosition(m_StartPosition);
            // Stretches the ray to ten times the distance, so it passes the target: from (0, 0)
            // towards (2, 1) it ends at (20, 10).
            if (auto* end = laser->m_EndPos.Get())
                end->GetTransform()->SetPosition(m_StartPosition + (m_TargetPos - m_StartPosition) * 10);
            laser->m_EndlessRay = true;
            laser->DoOn();
        }
        Invoke("DoLaserEnd", kLaserOnTime);
        return;
    }
    DoIdle();
    timeCount = 0;
    const engine::Vec3 position = transform->GetPosition();
    // A later line overrides an earlier one: the target's position replaces m_TargetPos, and an
    // AimShot's stored position replaces both, unless m_Seperate keeps the first value.
    engine::Vec3 aim = m_TargetPos;
    if (m_TargetMove && !m_Seperate) aim = m_TargetMove->GetTransform()->GetPosition();
    if (m_BulletData.m_FireType == FireType::AimShot && !m_Seperate) aim = m_AimPosition;
    aim.z = position.z;
    m_MoveDirect = engine::Vec3((aim - position).xy().Normalized());
    const float gravity = m_BulletData.m_BulletGravityScale;
    // Guns that home (at once or after a delay) steer along their own axis; the others fly on the body.
    if (!m_BulletData.m_Homing && gravity == 0) {
        FlyWithRigi = true;
        SetVelocity(m_MoveDirect.xy() * GetBulletSpeed());
    }
    if (gravity > 0) {
        if (auto* body = m_Rigibody.Get()) body->SetGravityScale(gravity);
        // The arc's own step rule carries it from the first deployed step on; the body stays still.
        m_ArcVelocity = m_MoveDirect.xy() * (1 + GetBulletSpeed());
    }
    Face(m_MoveDirect.xy());
    const float spread = m_BulletData.m_BulletAngleAccurency;
    // A spread of 1 or less is ignored; 10 draws an angle from -5 to 5. Direction, arc velocity
    // and facing all follow the same draw, or the look and the path would disagree.
    if (spread > 1) {
        std::uniform_real_distribution<float> draw(-spread / 2, spread / 2);
        const float angle = draw(GameUtils::Random());
        m_MoveDirect = engine::Vec3(MyUtils::RotateVector2(m_MoveDirect.xy(), -angle));
        m_ArcVelocity = MyUtils::RotateVector2(m_ArcVelocity, -angle);
        Face(m_MoveDirect.xy());
        if (FlyWithRigi || m_PhysicsBullet) SetVelocity(m_MoveDirect.xy() * GetBulletSpeed());
    }
    if (auto* smoke = m_Smoke.Get()) {
        smoke->SetActive(true);
        if (auto* particles = smoke->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    StopParticles(m_BurnParticle, true);
    if (m_ParticleMode) ShowParticles(m_FlyParticle);
}

void E_BulletController::DoIdle() {
    SetActive(m_AnimDam.Get(), false);
    SetActive(m_AnimImpact.Get(), false);
    if (auto* fly = m_AnimFly.Get()) {
        fly->GetGameObject()->SetActive(true);
        const std::string idle = GetAnimIdle();
        // The name is checked first because a skeleton may lack the idle clip; mix duration 0
        // starts it without blending from the clip of an earlier use.
        if (auto* state = fly->GetAnimationState(); state && fly->HasAnimation(idle))
            if (auto entry = state->SetAnimation(0, idle, true)) entry->SetMixDuration(0);
    }
    SetActive(m_SprFly.Get(), true);
}

// --- the physics step ------------------------------------------------------------------------------------------------

void E_BulletController::FixedUpdate() {
    if (!IS_ALIVE || !Deploy) return;
    OnPhysicsStep();
}

void E_BulletController::OnPhysicsStep() {
    const float dt = engine::Time::fixedDeltaTime();
    // The checks run in a fixed order: cancelled, paused, laser, physics-driven, reflecting,
    // expired, then flight. Each one that returns keeps the later ones from moving the bullet in
    // that step.
    if (m_CancelUpdate) {
        SetVelocity({0, 0});
        return;
    }
    timeCount += dt;
    // While the perk popup shows, the body leaves the simulation and ExistTimeCount stands still.
    // For bullets other than lasers, SetSimulated(true) below brings the body back in the first
    // step afterwards.
    if (InGameManager::IS_SHOWING_POPUP_PERK) {
        SetSimulated(false);
        return;
    }
    if (m_LinkBullet) UpdateLink();
    if (m_BulletData.m_BeLaser) {
        UpdateLaser();
        return;
    }
    SetSimulated(true);
    if (m_PhysicsBullet) {
        if (auto* collider = m_Collider.Get()) {
            collider->SetTrigger(false);
            collider->SetEnabled(true);
        }
        ExistTimeCount += dt;
        if (ExistTimeCount > m_ExistTime) DoBoomOnAir();
        return;
    }
    if (m_PendingReflectFace) {
        // The step after a reflection: face the mirrored direction from the contact point.
        m_PendingReflectFace = false;
        Face(m_MoveDirect.xy());
        GetTransform()->SetPosition(m_PosStart);
        SetVelocity({0, 0});
        engine::TweenManager::Instance().Kill(GetInstanceID());
        if (auto* manager = GetInGameManager()) m_DamInstanceID = manager->GenDamInstanceID();
        // The new velocity waits one more step: this one faces and stops the bullet, the next
        // reads Right() and sets it moving.
        NewVelocityApply = true;
        return;
    }
    if (NewVelocityApply) {
        NewVelocityApply = false;
        SetVelocity(Right() * GetBulletSpeed());
    }
    // A lifetime of 0 means no limit here, except in the delayed-explosion mode. The test is
    // strict, so a life of 0.05 with steps of 0.02 ends in the third step.
    if (m_JerichoMissileMode || m_ExistTime > 0) {
        ExistTimeCount += dt;
        if (ExistTimeCount > m_ExistTime) {
            DoBoomOnAir();
            return;
        }
    }
    if (!FlyWithRigi) {
        if (m_BulletData.m_BulletGravityScale <= 0)
            SteeredFlight(dt);
        else
            ArcFlight(dt);
        return;
    }
    if (m_ReturnSequence) {
        ReturnFlight();
        return;
    }
    const float turnRate = m_BulletData.m_AngleVelocity;
    if (turnRate != 0) {
        // The body turns and the velocity is set along its facing in each step, which bends the
        // path into a curve; with acceleration, the block below sets the velocity instead.
        if (auto* body = m_Rigibody.Get()) body->SetAngularVelocity(-turnRate);
        if (m_BulletData.m_BulletAccelerate == 0) SetVelocity(Right() * GetBulletSpeed());
    }
    if (m_BulletData.m_BulletAccelerate != 0) {
        if (m_PhysicCollider) {
            ApplyForce = true;
        } else {
            // The gain grows with the square of time: speed 5 and acceleration 4 give 7 after 1 s
            // and 13 after 2 s. MinSpeed is the floor when a negative acceleration slows the
            // bullet.
            const float speed = GetBulletSpeed() + 0.5f * m_BulletData.m_BulletAccelerate * timeCount * timeCount;
            SetVelocity(Right() * std::max(MinSpeed, speed));
        }
    }
}

void E_BulletController::SteeredFlight(float dt) {
    SetVelocity({0, 0});
    const bool gunHomes = m_BulletData.m_Homing;
    // Steering starts by time or by nearness: without a delay, the target must come within 4
    // units. Once on, m_Homing is not switched off here, so the bullet keeps steering when the
    // target moves away.
    if (gunHomes && !m_Homing) {
        if (m_DelayTimeHoming) {
            if (timeCount >= m_HomingDelayTotalTime) m_Homing = true;
        } else if (auto* target = m_TargetMove.Get()) {
            const engine::Vec2 offset = target->GetTransform()->GetPosition().xy() - GetTransform()->GetPosition().xy();
            if (offset.SqrLength() < kHomingDistanceSqr) m_Homing = true;
        }
    }
    const float turnRate = m_BulletData.m_AngleVelocity;
    if (m_ReduceAngelVelocityByTime) {
        // The sum grows faster the longer the bullet flies, as the whole timeCount is added in
        // each step: with a reduce speed of 1 and steps of 0.02 it is 0.02, 0.06, 0.12. Once it
        // reaches the turn rate, the last positive working rate is kept.
        DecreaseAV += m_AngelVelocityReduceSpeed * timeCount;
        if (DecreaseAV < turnRate) m_CurAngelVelocity = turnRate - DecreaseAV;
    }
    engine::Transform* transform = GetTransform();
    if (!gunHomes || !m_TargetMove) {
        // Clockwise, as a bullet on its body turns (its angular velocity is the negated turn rate).
        transform->SetRotationZ(transform->GetRotationZ() - turnRate * 0.017453292f);
    } else if (m_Homing) {
        RequestHoming(dt);
    }
    // Linear in time, unlike the flight on the body: speed 5 and acceleration 4 give 9 after 1 s.
    const float speed = std::max(MinSpeed, m_BulletData.m_BulletAccelerate * timeCount + GetBulletSpeed());
    const engine::Vec2 step = Right() * speed * dt;
    transform->SetPosition(transform->GetPosition() + engine::Vec3(step));
    // Keeps the last step as the direction, so a later reflection or release works from the path
    // really flown. Its length is not 1, so the code that reads it for those normalises it.
    m_MoveDirect = engine::Vec3(step);
}

void E_BulletController::RequestHoming(float dt) {
    SceneStoryMode* scene = GetSceneStoryMode();
    if (!scene) return;
    scene->StartHoming();
    // Step times are added up until they pass the interval. The counter restarts even when the
    // request is then held back, so the next attempt waits a full interval again.
    homingCalDelayCount += dt;
    if (homingCalDelayCount <= kHomingRequestInterval) return;
    homingCalDelayCount = 0;
    // One queued turn per bullet: the next is asked only once the scene has served the last, so the queue
    // holds at most one request per homing bullet however many fly.
    if (m_PendingHoming && !m_PendingHoming->m_Served) return;
    engine::GameObject* target = m_TargetMove.Get();
    // The request takes the target's position now, not the object, so the turn is asked for where
    // the target stood at this moment. The bullet keeps the same request to see when it has been
    // served.
    m_PendingHoming = std::make_shared<HomingRequestModel>(
        this, target ? target->GetTransform()->GetPosition() : m_TargetPos, RotateType::Whole);
    scene->AddRequest(m_PendingHoming);
}

void E_BulletController::ArcFlight(float dt) {
    if (auto* scene = GetSceneStoryMode()) scene->StartHoming();
    SetVelocity({0, 0});
    // The arc is the parabola of its launch velocity under the world's gravity times the gun's gravity
    // scale; acceleration adds speed along the launch direction.
    const float gravity = std::abs(engine::Physics2D::gravity().y) * m_BulletData.m_BulletGravityScale;
    // Velocity is updated before position. With gravity 10, scale 0.5 and a step of 0.02, y falls
    // by 0.1 in each step.
    m_ArcVelocity.y -= gravity * dt;
    engine::Vec2 velocity = m_ArcVelocity;
    // Added to a local copy, because it is computed from the whole flight time; adding it to
    // m_ArcVelocity would count it again in each step.
    if (m_BulletData.m_BulletAccelerate != 0) velocity += m_MoveDirect.xy() * (m_BulletData.m_BulletAccelerate * timeCount);
    engine::Transform* transform = GetTransform();
    const engine::Vec3 next = transform->GetPosition() + engine::Vec3(velocity * dt);
    if (auto* holder = m_SpineHolder.Get()) holder->GetTransform()->SetRotationZ(MyUtils::LookToTarget2D(velocity, 1));
    transform->SetPosition(next);
}

void E_BulletController::ReturnFlight() {
    ZombieController* zombie = m_Zombie.Get();
    // The shooter can be gone before the bullet is back; then there is no home to reach and the
    // flight ends here.
    if (!zombie) {
        EndMove();
        return;
    }
    const engine::Vec2 home = zombie->GetHitPosition();
    const engine::Vec2 offset = home - GetTransform()->GetPosition().xy();
    Face(offset);
    SetVelocity(Right() * GetBulletSpeed());
    if (offset.SqrLength() < kReturnedSqrDistance) EndMove();
}

// --- reflection ------------------------------------------------------------------------------------------------------------

engine::Routine E_BulletController::DoReflectWithGround(engine::Collider2D*) {
    completeReflect = false;
    const engine::Vec2 direction = m_MoveDirect.xy().Normalized();
    // The ray starts one unit behind the bullet, which may already overlap the ground; from there
    // it can meet the surface from outside.
    const engine::Vec2 from = GetTransform()->GetPosition().xy() - direction;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, direction, kReflectRayLength, m_LayerGround);
    if (!hit) co_return;
    completeReflect = true;
    ++m_ReflectCount;
    const engine::Vec2 n = hit.normal.Normalized();
    // Mirrors the direction on the surface. For (0.6, -0.8) on a floor with normal (0, 1) the dot
    // is -0.8, and subtracting -1.6 of the normal gives (0.6, 0.8).
    m_MoveDirect = engine::Vec3(direction - n * (2 * engine::Vec2::Dot(direction, n)));
    m_PosStart = GetTransform()->GetPosition();
    m_PendingReflectFace = true;
}

bool E_BulletController::DoReflectWithGround(engine::Collision2D& collision) {
    // The collision form turns at once from the contact's normal and needs no ray. It leaves
    // m_ReflectCount and the velocity as they are, and answers false when there is no contact to
    // read.
    if (collision.contactCount() == 0) return false;
    const engine::Vec2 n = collision.GetContact(0).normal.Normalized();
    const engine::Vec2 direction = m_MoveDirect.xy().Normalized();
    m_MoveDirect = engine::Vec3(direction - n * (2 * engine::Vec2::Dot(direction, n)));
    Face(m_MoveDirect.xy());
    if (auto* manager = GetInGameManager()) m_DamInstanceID = manager->GenDamInstanceID();
    return true;
}

// --- secondary bullets ---------------------------------------------------------------------------------------------------------

void E_BulletController::ReleaseSecondary(bool groundBurst) {
    if (!m_SpawnBulletOnBoom || !m_Bullet2Config || !m_Bullet2Pre) return;
    const engine::Vec2 left = -Right();
    // Moves the release point back against the facing, 0.5 units for a burst on the ground and
    // 0.25 otherwise.
    const engine::Vec2 release = GetTransform()->GetPosition().xy() + left * (groundBurst ? 0.5f : 0.25f);
    // The routine must outlive this bullet's return to the pool: it runs on the firing enemy when there is
    // one, else on the bullet itself.
    engine::Component* runner = m_Zombie.Get();
    if (!runner || !runner->GetGameObject()->activeInHierarchy()) runner = this;
    // A handle is passed because the routine waits between releases and the bullet may be pooled
    // meanwhile.
    runner->StartCoroutine(DoSpawnBullet2(engine::Handle<E_BulletController>(this), release, m_SpawnDir));
}

engine::Routine E_BulletController::DoSpawnBullet2(engine::Handle<E_BulletController> self, engine::Vec2 releasePoint,
                                                   engine::Vec2 spawnDir) {
    E_BulletController* bullet = self.Get();
    if (!bullet) co_return;
    // Everything the releases need, copied now: the bullet itself goes back to its pool meanwhile.
    const auto gun = bullet->m_Bullet2Config;
    const auto prefab = bullet->m_Bullet2Pre;
    const auto third = bullet->m_Bullet3Config;
    const auto thirdPrefab = bullet->m_Bullet3Pre;
    const bool round = bullet->m_SpawnRound, triple = bullet->m_ThreeExplosion;
    // Sharing the record raises its use count, which makes SetData on this bullet clone instead of
    // overwriting it while the releases are still running.
    const auto zombieData = bullet->m_ZombieData;
    const engine::Handle<ZombieController> zombie = bullet->m_Zombie;
    const engine::Handle<engine::GameObject> target = bullet->m_TargetMove;
    const engine::Vec2 reverse = -bullet->m_MoveDirect.xy().Normalized();
    const engine::Handle<InGameManager> inGame = bullet->m_InGameManager;
    const engine::Handle<SceneStoryMode> scene = bullet->m_SceneStoryMode;
    const engine::Handle<SoundConfig> sound = bullet->m_SoundConfig;
    const engine::Handle<PhysicsManager> physics = bullet->m_PhysicsManager;
    const engine::Handle<engine::GameObject> parent(bullet->GetGameObject());
    const int n = gun->m_BulletsPerShot;
    const float a = gun->m_BulletDeltaAngle;
    const int batches = std::max(1, gun->m_BatchCount);
    // A fan is centred on the reverse of the burst direction.
    const engine::Vec2 fanStart = MyUtils::RotateVector2(-spawnDir.Normalized(), -a * static_cast<float>(n - 1) * 0.5f);
    for (int batch = 0; batch < batches; ++batch) {
        for (int i = 0; i < n; ++i) {
            engine::Vec2 base = fanStart;
            // A round starts at the target, or against the flight when there is none, and adds the
            // angle per bullet: 4 bullets 90 apart give 0, 90, 180 and 270. The target is read for
            // each bullet, as it may move or vanish during the waits.
            if (round) {
                if (auto* aim = target.Get())
                    base = (aim->GetTransform()->GetPosition().xy() - releasePoint) * 0.1f;
                else
                    base = reverse;
            }
            const engine::Vec2 direction = MyUtils::RotateVector2(base, a * static_cast<float>(i));
            engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, engine::Vec3(releasePoint));
            auto* next = object ? object->GetComponent<E_BulletController>() : nullptr;
            if (next) {
                // SetData comes first as it clears the modes; StartMove then sets those of the
                // chosen form.
                next->SetData(zombieData, gun, zombie.Get());
                next->SetManagers(inGame.Get(), scene.Get(), sound.Get(), physics.Get());
                object->GetTransform()->SetPosition(engine::Vec3(releasePoint));
                const engine::Vec3 aimPoint(releasePoint + direction);
                if (triple && third && thirdPrefab)
                    next->StartMove(aimPoint, target.Get(), third, thirdPrefab, parent.Get());
                else
                    next->StartMove(aimPoint);
            } else if (object) {
                engine::ObjectPool::Instance().Return(object);
            }
            // Waits after the last bullet of a batch too: with 0.1 between bullets and 0.5 between
            // batches, the next batch starts 0.6 after the last bullet. With both at 0, the
            // bullets are released without a pause.
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        if (batch + 1 < batches && gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
    }
}

// --- linked pair and laser -------------------------------------------------------------------------------------------------------

void E_BulletController::UpdateLink() {
    E_BulletController* partner = m_LinkedBullet.Get();
    if (!partner || !partner->IS_ALIVE) {
        m_LinkBullet = false;
        return;
    }
    if (!m_BeHost) return;
    E_BulletLinkCollision* link = m_LinkedCollision.Get();
    if (!link) return;
    const engine::Vec3 host = m_SpineHolder ? m_SpineHolder->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    const engine::Vec3 other = partner->m_SpineHolder ? partner->m_SpineHolder->GetTransform()->GetPosition()
                                                      : partner->GetTransform()->GetPosition();
    engine::Transform* segment = link->GetTransform();
    engine::Transform* holder = segment->GetParent() ? segment->GetParent() : segment;
    holder->GetGameObject()->SetActive(true);
    // The holder sits halfway and turns, while the segment is stretched: for ends at (0, 0) and
    // (4, 0) the centre is (2, 0) and the y scale 4. Taking 90 off turns the segment's y axis
    // along the span.
    holder->SetPosition((host + other) * 0.5f);
    const engine::Vec2 span = (host - other).xy();
    holder->SetRotationZ(MyUtils::LookToTarget2D(span, 1) - 90);
    const engine::Vec3 scale = segment->GetLocalScale();
    segment->SetLocalScale({scale.x, span.Length(), scale.z});
    if (auto* line = link->m_LinkLine.Get()) {
        line->SetPositionCount(2);
        line->SetPosition(0, host);
        line->SetPosition(1, other);
    }
}

void E_BulletController::UndoLink() {
    E_BulletLinkCollision* link = m_LinkedCollision.Get();
    if (!link) return;
    engine::Transform* parent = link->GetTransform()->GetParent();
    if (parent) parent->GetGameObject()->SetActive(false);
    // The living partner forgets the link first, so its own UndoLink finds nothing and the shared
    // object is not returned to the pool twice.
    if (auto* partner = m_LinkedBullet.Get(); partner && partner->IS_ALIVE) partner->m_LinkedCollision = nullptr;
    link->ResetLink();
    link->GetGameObject()->SetActive(false);
    if (parent) engine::ObjectPool::Instance().Return(parent->GetGameObject());
    m_LinkedCollision = nullptr;
}

void E_BulletController::UpdateLaser() {
    if (auto* laser = m_LaserControl.Get()) laser->UpdateLaser();
}

void E_BulletController::DoLaserEnd() {
    // Reached through the timer that DoStartMove sets; the ray is switched off before the bullet
    // itself is ended.
    if (auto* laser = m_LaserControl.Get()) laser->DoOff();
    engine::TweenManager::Instance().Kill(GetInstanceID());
    EndMove();
}

// --- small helpers --------------------------------------------------------------------------------------------------------------

void E_BulletController::Face(engine::Vec2 direction) {
    // A zero vector has no angle, so the present rotation is kept.
    if (direction.SqrLength() <= 0) return;
    GetTransform()->SetRotationZ(MyUtils::LookToTarget2D(direction, 1));
}

engine::Vec2 E_BulletController::Right() const { return const_cast<E_BulletController*>(this)->GetTransform()->GetRight(); }

void E_BulletController::SetVelocity(engine::Vec2 velocity) {
    if (auto* body = m_Rigibody.Get()) body->SetVelocity(velocity);
}

void E_BulletController::SetSimulated(bool simulated) {
    if (auto* body = m_Rigibody.Get()) body->SetSimulated(simulated);
}

InGameManager* E_BulletController::GetInGameManager() {
    // Looks the manager up when none is held, and can still answer null, so callers test the
    // result. The two getters below work alike.
    if (!m_InGameManager) m_InGameManager = InGameManager::getInstance();
    return m_InGameManager.Get();
}

SceneStoryMode* E_BulletController::GetSceneStoryMode() {
    if (!m_SceneStoryMode) m_SceneStoryMode = SceneStoryMode::GetInstance();
    return m_SceneStoryMode.Get();
}

SoundConfig* E_BulletController::GetSoundConfig() {
    if (!m_SoundConfig) m_SoundConfig = SoundConfig::getInstance();
    return m_SoundConfig.Get();
}
