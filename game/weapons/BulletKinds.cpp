/*
 * Moves, ends and applies hits for the special bullets, on top of the shared BulletController
 * state: IS_ACTIVE, m_Dmg, m_MoveDirect, m_DamInstanceID and m_WeaponData. A flight begins in
 * StartMove, which calls ResetData or the base StartMove before it sets its own state. The curve,
 * follow and boomerang shots then compute their path in FixedUpdate. Collision handlers let the
 * base judge the hit and add their burst, blast or turn for home only if it was taken. Delayed
 * callbacks hold handles and check the bullet again before they touch it.
 */
#include "weapons/BulletKinds.h"

#include <cmath>
#include <random>

#include "app/AudioSource.h"
#include "app/CallFuncDelay.h"
#include "app/MyUtils.h"
#include "app/GameConstants.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PhysicsManager.h"
#include "weapons/AOEDamFX.h"

namespace {
constexpr float kCritLife = 1;
constexpr float kCurveLife = 4;
// A squared distance, compared with SqrLength to spare a root: 0.01 means the shot has arrived
// once it is within 0.1 units of its end point.
constexpr float kSqrCurveArrive = 0.01f;
constexpr float kCurveScaleFrom = 0.1f, kCurveScaleSeconds = 0.15f;
constexpr float kFollowTurnDegrees = 10;
constexpr int kBoomerangMeshOrder = 123, kBoomerangTrailOrder = 122;
constexpr float kBoltHitScale = 0.5f;

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
engine::Vec3 XYZ(engine::Vec2 v, float z = 0) { return {v.x, v.y, z}; }
// Angle from the positive x axis, between -180 and 180: {0, 1} gives 90 and {0, -1} gives -90.
float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

// The square root spreads the points evenly over the area; a plain radius would crowd them near
// the centre. A draw of 0.25 becomes radius 0.5, and the disc of radius 0.5 does hold a quarter of
// the area.
engine::Vec2 RandomInUnitDisc() {
    std::uniform_real_distribution<float> angle(0, 2 * engine::kPi), radius(0, 1);
    const float a = angle(GameUtils::Random());
    const float r = std::sqrt(radius(GameUtils::Random()));
    return {std::cos(a) * r, std::sin(a) * r};
}

// Prefers the hit box and falls back to the hero's own transform. A null hero yields a default
// vector that looks like any other position, so callers must test the hero themselves.
engine::Vec3 HeroHitBoxPosition(HeroController* hero) {
    if (!hero) return {};
    if (HeroHitboxController* box = hero->m_HitBox.Get()) return box->GetTransform()->GetPosition();
    return hero->GetTransform()->GetPosition();
}
}  // namespace

// ---------------------------------------------------------------- critical blast

void CritBulletController::StartMove(engine::Vec3 targetPos, float, bool) {
    // Runs before the fields below are set, so that the reset cannot wipe this flight's values.
    // The time and scale arguments are ignored: the life is always kCritLife.
    ResetData();
    m_WeaponData->m_IsAura = true;
    m_MoveDirect = targetPos - GetTransform()->GetPosition();
    TurnToHeading();
    IS_ACTIVE = true;
    // The callback captures a handle, not this, because the object may be gone when the interval
    // runs out. The IS_ACTIVE test keeps a blast that has already ended from being ended again.
    engine::Handle<CritBulletController> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->AppendInterval(kCritLife);
    sequence->AppendCallback([self] {
        if (CritBulletController* bullet = self.Get(); bullet && bullet->IS_ACTIVE) bullet->EndMove();
    });
    // The instance ID is the key by which this object's tweens can be killed together, as the
    // boomerang and the firecracker do for theirs.
    sequence->SetId(GetGameObject()->GetInstanceID());
    if (GetGameObject()->activeInHierarchy()) StartCoroutine(IEndMove());
}

// ---------------------------------------------------------------- curve shot

void CurveBulletController::StartMove(engine::Vec3 targetPos, float, bool needScale) {
    // The order matters: MoveByCurve measures from m_StartPos and prefers a live m_TargetMove to
    // m_TargetPos, and UpdatePosition measures time from m_StartTime, so all of these must be in
    // place before the flight is switched on. The caller's time argument is not used.
    ResetData();
    m_StartPos = m_OldPos = Position2D();
    m_TargetPos = targetPos;
    m_StartTime = engine::Time::time();
    m_TimeLife = kCurveLife;
    m_WeaponData->m_CollideWithGround = false;
    RandomColor();
    MoveByCurve(needScale);
}

void CurveBulletController::RandomColor() {
    // Nine equally likely draws fold onto three looks, three draws each: 3, 6 and 9 give purple,
    // 1, 4 and 7 blue, 2, 5 and 8 pink. Changing the range to one that is not a multiple of three
    // would favour some colours.
    std::uniform_int_distribution<int> draw(1, 9);
    const int k = draw(GameUtils::Random());
    struct Look {
        WeaponModel::BulletColor color;
        const char* name;
        const char* from;
        const char* to;
    };
    static const Look looks[] = {{WeaponModel::BulletColor::purple, "purple", "#D700FFAA", "#0096FF00"},
                                 {WeaponModel::BulletColor::blue, "blue", "#0096FFAA", "#FF00BA00"},
                                 {WeaponModel::BulletColor::pink, "pink", "#FF00BAAA", "#0096FF00"}};
    const Look& look = looks[k % 3];
    m_WeaponData->m_BulletColor = look.color;
    // Set together with the bullet colour and trail so that the three agree, and before
    // MoveByCurve calls DoIdle.
    m_CurAnimName = look.name;
    if (m_Trail) {
        m_Trail->SetStartColor(MyUtils::ParseColor(look.from));
        m_Trail->SetEndColor(MyUtils::ParseColor(look.to));
    }
}

// Fixes the whole path once: end point, control point and duration. A target that moves afterwards
// is not followed, since the later steps only evaluate the stored curve.
void CurveBulletController::MoveByCurve(bool needScale) {
    DoIdle();
    CURVE_MOVING = IS_ACTIVE = true;
    engine::Vec2 aimed = XY(m_TargetPos);
    if (engine::GameObject* target = m_TargetMove.Get()) aimed = XY(target->GetTransform()->GetPosition());
    const engine::Vec2 d = aimed - m_StartPos;
    float length = d.Length();
    m_EndPos = aimed;
    // Keeps the straight distance between 2 and 20 units along the aimed direction. A target 1
    // unit away is overshot to 2; one 30 units away is approached only up to 20. Both length and
    // m_EndPos must change together, or the duration would not fit the path.
    if (length < kMinDistance) {
        m_EndPos = m_StartPos + d.Normalized() * kMinDistance;
        length = kMinDistance;
    } else if (length > kMaxDistance) {
        m_EndPos = m_StartPos + d.Normalized() * kMaxDistance;
        length = kMaxDistance;
    }
    GetTransform()->SetLocalScale({1, 1, 1});
    // The control point lies within 5 units of the start, not of the midpoint, so shots at the
    // same target leave in different directions and bend together towards the end.
    m_CurvePos = m_StartPos + RandomInUnitDisc() * kControlSpread;
    const float speed = m_WeaponData->m_BulletSpeed;
    // Time comes from the straight distance, not the longer arc: 20 units at speed 10 take 2
    // seconds however far the curve bulges. A speed of zero or less falls back to kCurveLife,
    // which also avoids dividing by zero.
    m_Duration = speed > 0 ? length / speed : kCurveLife;
    if (needScale && _BulletSprite) {
        engine::Transform* sprite = _BulletSprite->GetTransform();
        sprite->SetLocalScale({kCurveScaleFrom, kCurveScaleFrom, 1});
        engine::DOScale(*sprite, engine::Vec3{1, 1, 1}, kCurveScaleSeconds)->SetId(GetGameObject()->GetInstanceID());
    }
    // A first heading straight at the aim point; from the first physics step on, UpdatePosition
    // replaces it with the direction actually travelled.
    m_MoveDirect = XYZ(aimed - m_StartPos);
    TurnToHeading();
    if (GetGameObject()->activeInHierarchy()) StartCoroutine(IEndMove());
}

// Quadratic Bezier curve. At t = 0 it gives m_StartPos, at t = 1 m_EndPos, and at t = 0.5 a
// quarter of the start, half of the control point and a quarter of the end, so the control point
// pulls the path without being a stop on it.
engine::Vec2 CurveBulletController::CalcPos(float t) const {
    const float u = 1 - t;
    return m_StartPos * (u * u) + m_CurvePos * (2 * u * t) + m_EndPos * (t * t);
}

void CurveBulletController::FixedUpdate() {
    if (IS_ACTIVE && CURVE_MOVING) UpdatePosition();
}

void CurveBulletController::UpdatePosition() {
    // The clamp guarantees an end: once the duration has passed, t stays 1, the point equals
    // m_EndPos and the arrival test below succeeds. Without it a late step would run past the end
    // along the extended curve.
    const float t = std::clamp((engine::Time::time() - m_StartTime) / m_Duration, 0.0f, 1.0f);
    const engine::Vec2 p = CalcPos(t);
    if ((p - m_EndPos).SqrLength() <= kSqrCurveArrive) {
        EndMove();
        return;
    }
    GetTransform()->SetPosition(XYZ(p, GetTransform()->GetPosition().z));
    // The heading is the displacement since the last step, so the bullet turns along the curve.
    // m_OldPos must therefore be updated only after this line.
    m_MoveDirect = XYZ(p - m_OldPos);
    TurnToHeading();
    m_OldPos = p;
}

void CurveBulletController::EndMove() {
    // Tested before the base EndMove runs, so a call on a bullet that is already inactive shows no
    // hit effect.
    if (IS_ACTIVE) BulletController::SpawnDamFX(GetTransform()->GetPosition(), 1);
    CURVE_MOVING = false;
    BulletController::EndMove();
}

// ---------------------------------------------------------------- follow shot

void FollowBulletController::ResetData() {
    BulletController::ResetData();
    m_IsFollowing = false;
}

void FollowBulletController::StartMove(HeroController* hero, engine::GameObject* target, engine::GameObject* parent) {
    ResetData();
    GetTransform()->SetLocalScale({1, 1, 1});
    if (_BulletSprite) _BulletSprite->SetEnabled(true);
    m_Target = target;
    m_Parent = parent;
    m_Hero = hero;
    IS_ACTIVE = true;
    // Aims at once, because the follow step corrects the heading only every followTimeStep and
    // would otherwise start out on an old direction.
    if (target) m_MoveDirect = XYZ(XY(target->GetTransform()->GetPosition() - GetTransform()->GetPosition()).Normalized());
    // Starts the travel measurement here; a position left from an earlier flight would turn the
    // bullet towards a jump it never flew.
    m_LastPos = Position2D();
    TurnToHeading();
    // Takes the first follow step immediately, so IS_ACTIVE and both handles must be set by now.
    // If target or parent is missing, the bullet ends before StartMove returns.
    StartFollow();
}

void FollowBulletController::StartFollow() {
    m_IsFollowing = true;
    UpdateFollowTarget();
}

void FollowBulletController::UpdateFollowTarget() {
    if (!IS_ACTIVE || !m_IsFollowing) return;
    engine::GameObject* parent = m_Parent.Get();
    engine::GameObject* target = m_Target.Get();
    if (parent && target) {
        const engine::Vec2 v = XY(target->GetTransform()->GetPosition() - GetTransform()->GetPosition());
        // sqrDelta is squared: 0.09 means arrival within 0.3 units.
        if (v.SqrLength() > sqrDelta) {
            followTimeCount += engine::Time::fixedDeltaTime();
            // Between corrections the bullet flies straight, which gives it a slightly lagging
            // pursuit. With a physics step of 0.05 seconds it re-aims on every second step.
            if (followTimeCount >= followTimeStep) {
                followTimeCount = 0;
                m_MoveDirect = XYZ(v.Normalized());
            }
            const float step = m_WeaponData->m_BulletSpeed * engine::Time::fixedDeltaTime();
            GetTransform()->SetPosition(GetTransform()->GetPosition() + XYZ(Heading2D().Normalized() * step));
            return;
        }
        // Arrival delivers the hit directly instead of waiting for a physics contact: in PvP to
        // the target's own collider, otherwise to the parent's. Either way control falls through
        // to the ending below, whether or not the hit was taken.
        if (GameDataManager::IsPvP()) {
            if (auto* collider = target->GetComponent<engine::Collider2D>()) DoCollideWithHero(*collider);
        } else if (auto* collider = parent->GetComponent<engine::Collider2D>()) {
            DoCollideWithEnemy(*collider);
        }
    }
    // Arrived, or nothing left to follow: the flight ends.
    engine::Collider2D* own = GetGameObject()->GetComponent<engine::Collider2D>();
    // The bullet passes its own collider because the target may no longer exist on this path.
    if (own)
        DoBoomWithEnemy(*own);
    else
        ForceDestroy();
}

void FollowBulletController::FixedUpdate() {
    // Movement must come first, since the rotation is derived from the distance just covered.
    UpdateFollowTarget();
    UpdateRotation(true);
}

void FollowBulletController::UpdateRotation(bool immediate) {
    if (!IS_ACTIVE) return;
    const engine::Vec2 moved = Position2D() - m_LastPos;
    // A bullet that has not moved keeps its rotation, as a zero displacement has no direction.
    if (moved.SqrLength() > 0) {
        const float wanted = Degrees(moved);
        if (immediate) {
            GetTransform()->SetRotationZ(wanted);
        } else {
            const float current = GetTransform()->GetRotationZ();
            // The remainder picks the shorter way round, and the clamp limits the turn to 10
            // degrees a call. From 350 to 10 the raw difference is -340, which becomes 20 and is
            // cut to 10, rather than swinging almost a full circle back.
            const float delta = std::clamp(std::remainder(wanted - current, 360.0f), -kFollowTurnDegrees, kFollowTurnDegrees);
            GetTransform()->SetRotationZ(current + delta);
        }
    }
    m_LastPos = Position2D();
}

// ---------------------------------------------------------------- boomerang

void BoomerangBullet::UpdateRenderOrder() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetSortingOrder(kBoomerangMeshOrder);
    if (m_Trail) m_Trail->SetSortingOrder(kBoomerangTrailOrder);
}

void BoomerangBullet::StartMove(engine::Vec3 targetPos, float timeLife, bool needScale) {
    // Set before the base StartMove so that a reused boomerang does not start in its returning
    // phase.
    m_CurPhase = BoomerangPhase::MoveForward;
    BulletController::StartMove(targetPos, timeLife, needScale);
    GetTransform()->SetRotationZ(0);
    // Remembers the outward damage, from which UpdateDam derives both phases.
    m_DamCache = m_Dmg;
}

// Waits one frame and finishes without ending anything. The flight limit is counted in
// UpdateBoomerangMovement instead, where running out means turning home.
engine::Routine BoomerangBullet::IEndMove() { co_await engine::NextFrame(); }

// Computes from the cached value, never from m_Dmg itself, so repeated calls do not compound: a
// cache of 100 gives 150 on every hit of the way back.
void BoomerangBullet::UpdateDam() { m_Dmg = m_CurPhase == BoomerangPhase::MoveBackward ? m_DamCache * kBackDamage : m_DamCache; }

void BoomerangBullet::DoMoveBackward() {
    // Pending calls, coroutines and tweens belong to the outward flight and are dropped first, so
    // that none of them acts on the bullet during its return.
    CancelInvoke();
    StopAllCoroutines();
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.KillTarget(GetTransform());
    tweens.Kill(GetGameObject()->GetInstanceID());
    // Must precede the movement call below. Still in the forward phase, that call would take the
    // outward branch and, with the flight time used up, come straight back here without end.
    m_CurPhase = BoomerangPhase::MoveBackward;
    boomerangTimeCount = boomerangTimeStep;  // the first re-aim at once
    RefreshDamInstanceID();
    UpdateBoomerangMovement();
    UpdateDam();
}

void BoomerangBullet::UpdateBoomerangMovement() {
    if (!IS_ACTIVE) return;
    if (IsGoingOut()) {
        // A boomerang that meets nothing on its way out turns home at the end of its flight time,
        // instead of flying on for ever.
        m_FlightTime += engine::Time::fixedDeltaTime();
        // A life of zero or less means no time limit on the way out.
        if (m_TimeLife > 0 && m_FlightTime >= m_TimeLife) {
            if (m_RB) m_RB->SetVelocity({0, 0});
            DoMoveBackward();
        }
        return;
    }
    const engine::Vec3 v = HeroHitBoxPosition(m_Hero.Get()) - GetTransform()->GetPosition();
    // Home is within 0.5 units of the hit box, measured in the plane only. The hero is tested
    // first, so the default position returned for a missing hero never counts.
    if (!m_Hero || engine::Vec2{v.x, v.y}.SqrLength() <= sqrDelta) {
        BulletController::ForceDestroy();  // home (or no hero to come home to)
        return;
    }
    boomerangTimeCount += engine::Time::fixedDeltaTime();
    // Re-aims every 0.25 seconds, so the boomerang trails a running hero in short straight legs.
    if (boomerangTimeCount >= boomerangTimeStep) {
        boomerangTimeCount = 0;
        m_MoveDirect = XYZ(XY(v).Normalized());
    }
    const float step = m_WeaponData->m_BulletSpeed * engine::Time::fixedDeltaTime();
    GetTransform()->SetPosition(GetTransform()->GetPosition() + XYZ(Heading2D().Normalized() * step));
}

void BoomerangBullet::DoBoomWithEnemy(engine::Collider2D& collider) {
    if (!IsGoingOut()) {
        BulletController::DoBoomWithEnemy(collider);
        return;
    }
    // Its pierce budget spent on the way out, a boomerang stops and comes home instead of ending.
    if (m_RB) m_RB->SetVelocity({0, 0});
    DoMoveBackward();
}

void BoomerangBullet::DoBoomWithGround(engine::Collider2D&) {
    // Ground does not end a boomerang: on the way out it turns it, on the way back it only renews
    // the damage ID.
    RefreshDamInstanceID();
    if (IsGoingOut()) DoMoveBackward();
}

bool BoomerangBullet::DoCollideWithEnemy(engine::Collider2D& collider) {
    // The phase may have changed since the last hit, so m_Dmg is brought up to date before the
    // base uses it.
    UpdateDam();
    const bool taken = BulletController::DoCollideWithEnemy(collider);
    RefreshDamInstanceID();
    // The phase is read again after the base call: if that already sent the boomerang home, it
    // must not be turned a second time.
    if (taken && IsGoingOut() && m_IsMoveBackByEnemy) DoMoveBackward();
    return taken;
}

bool BoomerangBullet::DoCollideWithHero(engine::Collider2D& collider) {
    UpdateDam();
    const bool taken = BulletController::DoCollideWithHero(collider);
    RefreshDamInstanceID();
    if (taken && IsGoingOut() && m_IsMoveBackByEnemy) DoMoveBackward();
    return taken;
}

// ---------------------------------------------------------------- electric

void ElectricBullet::LoadSubPrefabs() {
    BulletController::LoadSubPrefabs();
    if (m_PrefabLightningBolt) GamePrefabManager::CreateRecyleBin(m_PrefabLightningBolt, kBoltPool);
}

// IS_ELECTRIC_CRIT picks the one trigger for the burst. When true, the burst replaces the base
// critical effect; when false, it follows each hit taken and criticals keep the base effect.
void ElectricBullet::DoCritEffect() {
    if (IS_ELECTRIC_CRIT)
        DoElectricEffect();
    else
        BulletController::DoCritEffect();
}

bool ElectricBullet::DoCollideWithEnemy(engine::Collider2D& collider) {
    const bool taken = BulletController::DoCollideWithEnemy(collider);
    if (taken && !IS_ELECTRIC_CRIT) DoElectricEffect();
    return taken;
}

bool ElectricBullet::DoCollideWithHero(engine::Collider2D& collider) {
    const bool taken = BulletController::DoCollideWithHero(collider);
    if (taken && !IS_ELECTRIC_CRIT) DoElectricEffect();
    return taken;
}

void ElectricBullet::DoElectricEffect() {
    if (GameDataManager::IsPvP())
        DoElectricEffectHero();
    else
        DoElectricEffectZombie();
}

void ElectricBullet::DoElectricEffectZombie() {
    const engine::Vec3 position = GetTransform()->GetPosition();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(XY(position), m_WeaponData->m_SubRange, m_LayerDam)) {
        engine::GameObject* other = collider->GetGameObject();
        // Only trigger colliders with the zombie tag count, which filters out other bodies caught
        // in the circle.
        if (!collider->isTrigger() || !other->CompareTag(GameTag::ZOMBIE)) continue;
        ZombieController* enemy = other->GetComponent<ZombieController>();
        if (!enemy) continue;
        DamModel record;
        record.m_DamType = DamType::Bullet;
        record.m_Dam = m_Dmg;
        record.m_ImpactDirect = Heading2D();
        record.m_InstanceID = m_DamInstanceID;
        // Every target in range gets the full m_Dmg under the bullet's current damage ID, and a
        // bolt is drawn only to those that accept the hit.
        if (enemy->DoHitted(record, XY(position))) SpawnLightningBolt(other);
    }
}

void ElectricBullet::DoElectricEffectHero() {
    HeroController* shooter = m_Hero.Get();
    // The shooter's team decides who may be struck, so without a shooter, or with a dead one,
    // there is no burst.
    if (!shooter || shooter->m_CurrentState == HeroState::Die) return;
    const engine::Vec3 position = GetTransform()->GetPosition();
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(XY(position), m_WeaponData->m_SubRange, m_LayerDamHero)) {
        engine::GameObject* other = collider->GetGameObject();
        if (!collider->isTrigger() || !other->CompareTag(GameTag::HERO_HITBOX)) continue;
        HeroHitboxController* box = other->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        // The team test also rules out the shooter's own hit box, which may well lie inside the
        // circle.
        if (!target || target->m_PlayTeam == shooter->m_PlayTeam || !target->CanHitted()) continue;
        DamModel record;
        record.m_DamType = DamType::Bullet;
        record.m_Dam = m_Dmg;
        record.m_ImpactDirect = Heading2D();
        record.m_InstanceID = m_DamInstanceID;
        if (target->DoHitted(record, nullptr)) SpawnLightningBolt(other);
    }
}

void ElectricBullet::SpawnLightningBolt(engine::GameObject* target) {
    if (!m_PrefabLightningBolt || !target) return;
    engine::GameObject* bolt = engine::ObjectPool::Instance().Take(m_PrefabLightningBolt, GetTransform()->GetPosition());
    if (!bolt) return;
    if (auto* line = bolt->GetComponent<engine::LightningBolt>()) {
        // The bolt is tied to the two objects rather than to fixed points.
        line->SetStartObject(GetGameObject());
        line->SetEndObject(target);
    }
    // A delayed return: the pool takes the bolt back after kBoltSeconds, so nothing else here has
    // to track it.
    engine::ObjectPool::Instance().Return(bolt, kBoltSeconds);
    if (engine::GameObject* fx = BulletController::SpawnDamFX(target->GetTransform()->GetPosition(), kBoltHitScale))
        fx->GetTransform()->SetParent(target->GetTransform(), true);
}

// ---------------------------------------------------------------- firecracker

void FireCracker::OnEnable() {
    BulletController::OnEnable();
    SetActiveSprite(true);
}

void FireCracker::OnDisable() {
    BulletController::OnDisable();
    SetActiveSprite(false);
}

// Switches the whole look at once and skips any handle that is unset or whose object is gone.
void FireCracker::SetActiveSprite(bool on) {
    for (const auto* sprite : {&m_Sprite1, &m_Sprite2, &m_Glow1, &m_Glow2})
        if (engine::SpriteRenderer* renderer = sprite->Get()) renderer->SetEnabled(on);
    for (const auto& trail : m_FireCrackTrail)
        if (engine::TrailRenderer* renderer = trail.Get()) {
            // Cleared in both directions, so that a reused firecracker does not draw a streak from
            // where it last flew.
            renderer->Clear();
            renderer->SetEnabled(on);
        }
    for (const auto& particles : m_ParticleSystem)
        if (engine::ParticleSystem* system = particles.Get()) {
            if (on)
                system->Play();
            else
                system->Stop();
        }
}

void FireCracker::SpawnFX_AOE(engine::Vec3 position, DamEffect damEffect, bool shakeCam) {
    GamePrefabManager* prefabs = GetGamePrefabManager();
    HeroController* hero = m_Hero.Get();
    if (!prefabs || !hero || !hero->m_HeroDataCurrent) return;
    TemplatePtr prefab = prefabs->GetPrefabAOEDamFX(DamEffectName(damEffect));
    if (!prefab) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, position, InGameManager::GetBulletParent());
    AOEDamFX* blast = object ? object->GetComponent<AOEDamFX>() : nullptr;
    if (!blast) {
        // An object without the blast component still came from the pool and must go back, or it
        // would stay in the scene unused.
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    blast->REQUIRE_SHAKE_CAM = shakeCam;
    blast->DoBoom(hero->m_HeroDataCurrent->CalcDam_Kill_AOEEffect(damEffect), position, damEffect);
}

void FireCracker::Blast() {
    // Goes through the hero's method, not the bullet's own one of the same name; once the hero is
    // gone there is no blast.
    if (HeroController* hero = m_Hero.Get()) hero->SpawnFX_AOE(GetTransform()->GetPosition(), DamEffect::Firework, false);
}

bool FireCracker::DoCollideWithEnemy(engine::Collider2D& collider) {
    const bool taken = BulletController::DoCollideWithEnemy(collider);
    if (taken) {
        // The blast reads the bullet's position, so it comes before the bullet is destroyed. A hit
        // that was not taken leaves the firecracker flying.
        Blast();
        ForceDestroy();
    }
    return taken;
}

void FireCracker::DoBoomWithGround(engine::Collider2D& collider) {
    // Checked before the base call; EndMove clears IS_ACTIVE, so touching ground again after the
    // end sets off no second blast.
    if (IS_ACTIVE) Blast();
    BulletController::DoBoomWithGround(collider);
}

void FireCracker::EndMove() {
    SetActiveSprite(false);
    // Replaces the base ending: the bullet is inert and hidden at once, but leaves the scene's
    // list and disappears only after kLeaveListDelay. The delayed call relies on this flag still
    // being false.
    IS_ACTIVE = false;
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.KillTarget(GetTransform());
    tweens.Kill(GetGameObject()->GetInstanceID());
    StopAllCoroutines();
    CancelInvoke();
    if (_BulletSprite) _BulletSprite->SetEnabled(false);
    if (m_RB) m_RB->SetVelocity({0, 0});
    // The firecracker may be gone (its scene unloaded) before the delay runs out: the call holds a
    // handle and does nothing then. A firecracker already taken for a new flight is left alone too.
    engine::Handle<FireCracker> self(this);
    // Serves as a stamp for this flight. If the firecracker is reused and ends again within the
    // half second, IS_ACTIVE is false once more, and only the changed ID tells the older call to
    // leave the work to the newer one.
    const int32_t flight = m_DamInstanceID;
    auto leave = [self, flight] {
        FireCracker* cracker = self.Get();
        if (!cracker || cracker->IS_ACTIVE || cracker->m_DamInstanceID != flight) return;
        if (SceneStoryMode* scene = cracker->GetSceneStoryMode()) scene->RemoveHeroBullet(cracker);
        cracker->DoDisappear();
    };
    CallFuncDelay::CallFunc(kLeaveListDelay, false, leave);
}

// ---------------------------------------------------------------- frag

void FragBulletConfig::FixedUpdate() {
    if (!IS_ACTIVE) return;
    if (InGameManager::IS_SHOWING_POPUP_PERK) {
        SetBodySimulated(false);
        ForceDestroy();
        return;
    }
    SetBodySimulated(true);
    // Without a body the frag counts as stopped; without a sprite it counts as shown.
    const bool moving = m_RB && m_RB->velocity().SqrLength() > 0;
    const bool shown = !_BulletSprite || _BulletSprite->enabled();
    if (moving && shown) return;
    m_ExistTimeCount += engine::Time::fixedDeltaTime();
    // The small tolerance absorbs rounding in the summed steps: five steps of 0.02 may add up to
    // just under 0.1 and would otherwise cost an extra step. The counter is not cleared when the
    // frag moves again, so brief stops add up.
    if (m_ExistTimeCount + 1e-4f >= kStoppedSeconds) {
        m_ExistTimeCount = 0;
        ForceDestroy();
    }
}

void FragBulletConfig::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!IS_ACTIVE || !collision.collider || !collision.collider->GetGameObject()->CompareTag(GameTag::GROUND)) return;
    // Counts ground contacts, capped at the allowed number; the decision is taken when the contact
    // ends.
    if (m_ReflectCount < m_WeaponData->m_Stat_GroundReflect) ++m_ReflectCount;
}

void FragBulletConfig::OnCollisionExit2D(engine::Collision2D& collision) {
    if (!IS_ACTIVE || !collision.collider) return;
    // With a stat of 2, the first contact leaves the count at 1 and the frag bounces on; the
    // second raises it to 2 and the frag explodes as it leaves the ground. With 0, the first exit
    // already ends it.
    if (m_ReflectCount > m_WeaponData->m_Stat_GroundReflect - 1) {
        DoBoomWithGround(*collision.collider);
        return;
    }
    // Cancelling first keeps a single check pending when contacts end in quick succession. The
    // method is found by its text name, which must match the entry in ENGINE_METHODS.
    CancelInvoke("FollowBounce");
    Invoke("FollowBounce", engine::Time::fixedDeltaTime());
}

// ---------------------------------------------------------------- companions

void FirecrackerShot::FixedUpdate() {
    m_time += engine::Time::fixedDeltaTime();
    // One full swing takes 1 / m_RoundPerSecond seconds. At 0.5 that is 2 seconds: after half a
    // second the sine is 1 and the sparks stand at +m_height and -m_height. Their local x and z
    // are forced to zero.
    const float a = std::sin(m_RoundPerSecond * m_time * 2 * engine::kPi);
    if (engine::GameObject* spark = fireSprite1.Get()) spark->GetTransform()->SetLocalPosition({0, a * m_height, 0});
    if (engine::GameObject* spark = fireSprite2.Get()) spark->GetTransform()->SetLocalPosition({0, -a * m_height, 0});
}

void ElectricFireController::DoStartFire() {
    // Path, particles and sound are each optional. Leaving manual mode lets the path draw by
    // itself; DoEndFire switches it back, so the two calls must be paired.
    if (engine::LightningBolt* path = m_LightingPath.Get()) path->SetManualMode(false);
    if (engine::ParticleSystem* particles = m_EmissionParticleSystem.Get()) particles->Play();
    if (AudioSource* sound = m_EmissionSound.Get()) sound->Play();
}

void ElectricFireController::DoEndFire() {
    if (engine::LightningBolt* path = m_LightingPath.Get()) path->SetManualMode(true);
    if (engine::ParticleSystem* particles = m_EmissionParticleSystem.Get()) particles->Stop();
    if (AudioSource* sound = m_EmissionSound.Get()) sound->Stop();
}
