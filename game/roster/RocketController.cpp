/*
 * Carries a pooled rocket through one flight, from launch to its return to the pool. A launch
 * resets the state of the previous flight, then the rocket moves by a tween (StartMove), a physics
 * body (Throw) or homing in fixed steps (StartLockTarget). Contacts, timers and the end of the
 * path lead to DoBoom, where IS_ALIVE lets only the first call deal damage; EndMove then hands the
 * object back after a delay. The flight, draw order and fuse tweens share one id, so KillFlight
 * ends them together, and a launch must schedule them after ResetData, which calls it.
 */
#include "roster/RocketController.h"

#include <cmath>

#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "content/BuiltInConfig.h"
#include "content/GameUtils.h"
// The enemy side of a blast needs the enemy framework; without it rockets hurt shootable objects and
// heroes only.
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "level/ShootableObjectController.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"
#include "weapons/WeaponModel.h"

namespace {

constexpr float kRad2Deg = 57.29578f;

float HeadingOf(engine::Vec2 direction) { return std::atan2(direction.y, direction.x) * kRad2Deg; }

// The signed smallest turn from one heading to another, in -180..180.
float DeltaAngle(float from, float to) {
    // fmod leaves a value between -360 and 360, so one correction is enough. From 170 to -170 the
    // difference is -340, which becomes 20: the short way across the 180 line.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

float TurnToward(float from, float to, float maxDegrees) {
    const float d = DeltaAngle(from, to);
    // Within the limit the exact target heading is returned, so the turn ends on it and does not
    // swing around it. From 0 to 90 with a limit of 10 the result is 10. The result may pass 180,
    // which DeltaAngle copes with on the next call.
    if (std::abs(d) <= maxDegrees) return to;
    return from + (d > 0 ? maxDegrees : -maxDegrees);
}

bool Tagged(engine::Collider2D& c, const char* tag) { return c.GetGameObject()->CompareTag(tag); }

}  // namespace

// --- RocketController ---

void RocketController::Awake() {
    if (engine::ParticleSystem* smoke = m_Smoke.Get()) smoke->Clear();
}

engine::GameObject* RocketController::Root() {
    engine::GameObject* root = m_Root.Get();
    return root ? root : GetGameObject();
}

engine::Vec2 RocketController::Position2D() const { return GetTransform()->GetPosition().xy(); }

void RocketController::StartMove() {
    // The first UpdateRotation measures its movement from here. Without this a reused rocket would
    // take its heading from where its last flight ended.
    m_LastPos = Position2D();
    if (engine::ParticleSystem* smoke = m_Smoke.Get()) smoke->Play();
    PlaySoundFire();
}

void RocketController::PlaySoundFire() {
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundRocketFly();
}

void RocketController::PlaySoundBoom() {
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundRocketBoom();
}

void RocketController::DoBoom() {
    if (engine::ParticleSystem* smoke = m_Smoke.Get()) smoke->Stop();
    if (SHAKE_WHEN_BOOM) InGameManager::ShakeCam(0.35f, 8, 9);
    PlaySoundBoom();
}

void RocketController::FixedUpdate() {
    if (UPDATE_ROTATION) UpdateRotation(false);
}

void RocketController::UpdateRotation(bool immediate) {
    if (!IS_ALIVE) return;
    const engine::Vec2 now = Position2D();
    const float heading = HeadingOf(now - m_LastPos);
    engine::Transform* root = Root()->GetTransform();
    // The heading comes from the distance actually covered since the last step, so it fits
    // whatever moves the rocket. At kTurnPerStep a quarter turn takes nine fixed steps.
    root->SetRotationZ(immediate ? heading : TurnToward(root->GetRotationZ(), heading, kTurnPerStep));
    m_LastPos = now;
}

// --- RocketLauncherController ---

void RocketLauncherController::Awake() {
    RocketController::Awake();
    m_LayerDam = engine::LayerMask::GetMask({"Zombie"});
    m_LayerShootableObj = engine::LayerMask::GetMask({"ShootableObject"});
    m_LayerDamHero = engine::LayerMask::GetMask({"HeroHitBox"});
    // Data already set on the rocket wins over the named asset. The asset is cloned so that this
    // rocket holds its own model.
    if (!m_WeaponData && !m_WeaponConfig.empty()) {
        if (auto config = WeaponConfig::Load(m_WeaponConfig); config && config->weaponData)
            m_WeaponData = config->weaponData->Clone();
    }
    if (!m_WeaponData) {
        engine::LogError("{}: no weapon data at '{}'; the rocket flies with the default range and speed",
                         GetGameObject()->GetName(), m_WeaponConfig);
        // Keeps m_WeaponData non-null after Awake; StartMove, ExplodesOn and the homing step use
        // it without a check.
        m_WeaponData = std::make_shared<WeaponModel>();
    }
}

// The id of the object marks the tweens of its flight, so killing by id leaves other rockets
// alone.
int RocketLauncherController::FlightId() const { return GetGameObject()->GetInstanceID(); }

void RocketLauncherController::KillFlight() { engine::TweenManager::Instance().Kill(FlightId()); }

// Starts smoke, sound and the position record without choosing a path, so each kind of launch can
// share it. The sound goes through the virtual PlaySoundFire, which the grenade overrides to stay
// silent.
void RocketLauncherController::DoStartMove() { RocketController::StartMove(); }

void RocketLauncherController::StartMove(engine::Vec3 targetPos) {
    DoStartMove();
    // The order matters: ResetData kills the tweens of this id and hides the skeleton, so showing
    // the idle animation, scheduling the draw order and building the flight must follow it.
    ResetData();
    DoIdle();
    ReUpdateRenderOrder();
    engine::Transform* self = GetTransform();
    const engine::Vec3 from = self->GetPosition();
    engine::Vec2 direction = (targetPos - from).xy().Normalized();
    m_MoveDirect = {direction.x, direction.y, 0};
    // The target point is not the end of the path. With a target 3 right and 4 up the direction is
    // (0.6, 0.8), and a range of 10 ends the flight 6 right and 8 up, beyond the target.
    m_TargetPos = from + m_MoveDirect * m_WeaponData->m_Range;
    Root()->GetTransform()->SetRotationZ(HeadingOf(direction));
    // A speed of zero or less becomes 1, so the division below gives a finite flight time. A range
    // of 10 at speed 20 takes half a second.
    const float speed = m_WeaponData->m_BulletSpeed > 0 ? m_WeaponData->m_BulletSpeed : 1;
    engine::Handle<RocketLauncherController> rocket(this);
    auto flight = engine::Sequence::Create();
    flight->Append(engine::DOMove(*self, m_TargetPos, m_WeaponData->m_Range / speed));
    flight->AppendCallback([rocket] {
        if (rocket) rocket->DoBoom();
    });
    // The rocket starts slowly and speeds up; the total time stays range divided by speed, which
    // makes the weapon's speed an average.
    flight->SetEase(engine::Ease::InCubic);
    flight->SetId(FlightId());
    // The tween can outlast the rocket, so it checks the handle instead of holding a raw pointer.
    flight->SetTargetAlive([rocket] { return static_cast<bool>(rocket); });
}

void RocketLauncherController::ResetData() {
    if (engine::Collider2D* collider = m_Collider.Get()) collider->SetEnabled(true);
    IS_ALIVE = true;
    KillFlight();
    // Without a game manager the id of the previous flight stays in place.
    if (InGameManager* game = InGameManager::getInstance()) m_DamInstanceID = game->GenDamInstanceID();
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) {
        anim->SetSortingOrder(static_cast<int>(kResetOrder));
        anim->ResetToSetupPose();
        anim->GetGameObject()->SetActive(false);
    }
}

void RocketLauncherController::ShowSkeleton(const std::string& animation, bool loop) {
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    if (!anim) return;
    anim->GetGameObject()->SetActive(true);
    anim->ResetToSetupPose();
    engine::anim::AnimationState* state = anim->GetAnimationState();
    // A missing animation leaves the skeleton visible in its setup pose.
    if (state && anim->HasAnimation(animation)) {
        auto entry = state->SetAnimation(0, animation, loop);
        // No blending from the animation before it, so a reused rocket does not fade out of its
        // last explosion.
        if (entry) entry->SetMixDuration(0);
    }
}

void RocketLauncherController::DoIdle() { ShowSkeleton(GetAnimName("idle"), true); }

void RocketLauncherController::UpdateRenderOrder() {
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->SetSortingOrder(static_cast<int>(kFlyingOrder));
}

void RocketLauncherController::ReUpdateRenderOrder() {
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->SetSortingOrder(static_cast<int>(kLaunchOrder));
    // Drawn under the hero while it leaves the barrel, over it once clear.
    engine::Handle<RocketLauncherController> rocket(this);
    auto later = engine::Sequence::Create();
    later->AppendInterval(kLaunchOrderTime);
    later->AppendCallback([rocket] {
        // The call is virtual, so a subclass with extra renderers gets them raised by the same
        // timer.
        if (rocket) rocket->UpdateRenderOrder();
    });
    later->SetId(FlightId());
    later->SetTargetAlive([rocket] { return static_cast<bool>(rocket); });
}

// Decides by tag; a tag not listed here never sets the rocket off by this rule. An enemy counts
// only through a trigger collider and while it can be hit. A hero counts only with a living owner
// on another team.
bool RocketLauncherController::ExplodesOn(engine::Collider2D& other) {
    if (Tagged(other, "Ground")) return m_WeaponData->m_CollideWithGround;
    if (Tagged(other, "Zombie")) {
        ZombieController* zombie = other.GetGameObject()->GetComponentInParent<ZombieController>();
        return other.isTrigger() && zombie && zombie->CanHitted();
    }
    if (Tagged(other, "ShootableObject")) return COLLIDE_WITH_SHOOTABLE_OBJ;
    if (Tagged(other, "HeroHitBox")) {
        HeroHitboxController* box = other.GetGameObject()->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        HeroController* owner = m_Hero.Get();
        return target && owner && owner->m_CurrentState != HeroState::Die &&
               owner->m_PlayTeam != target->m_PlayTeam && target->CanHitted();
    }
    return false;
}

// Goes through the virtual OnTriggerContact, so a subclass can add contact rules without replacing
// the engine callback.
void RocketLauncherController::OnTriggerEnter2D(engine::Collider2D& other) { OnTriggerContact(other); }

void RocketLauncherController::OnTriggerContact(engine::Collider2D& other) {
    if (ExplodesOn(other)) DoBoom();
}

void RocketLauncherController::DoBoom() {
    // Ends the lifetime timer of a homing rocket, which would otherwise still be waiting after an
    // early hit.
    StopAllCoroutines();
    RocketController::DoBoom();
    if (!IS_ALIVE) return;  // a second boom shakes and sounds again but deals nothing
    // Cleared before the damage is dealt, so a further boom set off from there stops at the check
    // above.
    IS_ALIVE = false;
    if (engine::Collider2D* collider = m_Collider.Get()) collider->SetEnabled(false);
    // Stops the rocket where it burst and drops the pending boom at the end of the path, the draw
    // order switch and a grenade's fuse.
    KillFlight();
    DoAnimBoom();
    CancelInvoke("EndMove");
    // The object stays out of the pool for kEndDelay seconds so the explosion can play. Cancelling
    // first keeps a single return pending.
    Invoke("EndMove", kEndDelay);
    CheckDam();
}

void RocketLauncherController::DoAnimBoom() {
    // KillFlight may have dropped the delayed switch when the boom comes within kLaunchOrderTime
    // of launch, so the order is raised here directly.
    UpdateRenderOrder();
    ShowSkeleton(GetAnimName("explosion"), false);
}

void RocketLauncherController::CheckDam() {
    CheckDamZombie();
    CheckDamHero();
    CheckDamShootableObj();
}

void RocketLauncherController::CheckDamZombie() {
    const engine::Vec2 centre = Position2D();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_DamRadius, m_LayerDam)) {
        if (!c || !Tagged(*c, "Zombie") || !c->isTrigger()) continue;
        ZombieController* zombie = c->GetGameObject()->GetComponentInParent<ZombieController>();
        if (!zombie) continue;
        DamModel dam;
        dam.m_DamType = DamType::Bullet;
        dam.m_Dam = m_Dam;
        // Points from the blast centre to the enemy and is not normalized: a blast at (1, 0) and
        // an enemy at (3, 0) give (2, 0).
        dam.m_ImpactDirect = zombie->GetTransform()->GetPosition().xy() - centre;
        dam.m_DamBySkill = true;
        // Every hit of this blast carries the same id, also when one enemy is found through
        // several colliders.
        dam.m_InstanceID = m_DamInstanceID;
        zombie->DoHitted(dam, {});
    }
}

void RocketLauncherController::CheckDamHero() {
    const engine::Vec2 centre = Position2D();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_DamRadius, m_LayerDamHero)) {
        if (!c || !Tagged(*c, "HeroHitBox") || !c->isTrigger()) continue;
        HeroHitboxController* box = c->GetGameObject()->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        if (!target) continue;
        HeroController* owner = m_Hero.Get();
        if (!owner || owner->m_CurrentState == HeroState::Die) return;  // nothing from a gone owner
        // The blast applies the team rule again, since the contact that set it off may have been
        // with something else entirely.
        if (owner->m_PlayTeam == target->m_PlayTeam || !target->CanHitted()) continue;
        DamModel dam;
        dam.m_DamType = DamType::Bullet;
        dam.m_Dam = m_Dam;
        dam.m_ImpactDirect = target->GetTransform()->GetPosition().xy() - centre;
        dam.m_DamBySkill = true;
        dam.m_InstanceID = m_DamInstanceID;
        if (target->DoHitted(dam, nullptr)) target->DoHittedBySkillFX();
    }
}

// COLLIDE_WITH_SHOOTABLE_OBJ governs contacts only; with it off, a blast nearby still hurts these
// objects. Unlike the other two checks, solid colliders count as well.
void RocketLauncherController::CheckDamShootableObj() {
    const engine::Vec2 centre = Position2D();
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, m_DamRadius, m_LayerShootableObj)) {
        if (!c || !Tagged(*c, "ShootableObject")) continue;
        if (ShootableObjectController* target = c->GetGameObject()->GetComponent<ShootableObjectController>())
            target->DoHitted(m_Dam);
    }
}

void RocketLauncherController::EndMove() {
    // Drops a pending delayed EndMove, so the object is not returned a second time, perhaps during
    // its next flight. The return to the pool comes last, after the tweens are stopped.
    CancelInvoke();
    KillFlight();
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::ObjectPool::Instance().Return(GetGameObject());
}

// Takes the rocket away at once, with no explosion and no damage. The collider is enabled again by
// ResetData on the next launch.
void RocketLauncherController::ForceDestroy() {
    if (engine::Collider2D* collider = m_Collider.Get()) collider->SetEnabled(false);
    CancelInvoke();
    EndMove();
}

// --- GrenadeController ---

void GrenadeController::Awake() {
    RocketLauncherController::Awake();
    if (!m_SoundWarning) m_SoundWarning = GameUtils::LoadAudio("ticky", "Audio/Character/enemy/ticky");
}

void GrenadeController::Throw(HeroController* hero, engine::GameObject* target, float dmg) {
    DoStartMove();
    ResetData();
    DoIdle();
    ReUpdateRenderOrder();
    if (engine::anim::SkeletonAnimation* boom = m_AnimBoom.Get()) boom->GetGameObject()->SetActive(false);
    if (engine::SpriteRenderer* flying = m_ObjFlying.Get()) flying->GetGameObject()->SetActive(true);
    m_Hero = hero;
    m_Dam = dmg;
    engine::Rigidbody2D* body = m_RigidBody.Get();
    engine::Vec2 d;
    if (target) d = target->GetTransform()->GetPosition().xy() - Position2D();
    // The target's height is ignored; only its side and the fixed slope count. A target 10 to the
    // left and 4 up gives (-10, 3.36), which at speed 15 becomes a velocity of about (-14.2, 4.8).
    // Distance does not change the speed.
    d.y = std::abs(d.x) * kThrowSlope;
    // A target straight above or below gives no horizontal distance: the grenade is thrown straight
    // along the thrower's facing (it is never given the direction of a zero vector).
    if (d.SqrLength() <= 0) d = engine::Vec2{ThrowFacing(hero), kThrowSlope};
    if (body) {
        // Undoes the stop made by DoBoom in the previous flight; the velocity is set after the
        // body is simulated and dynamic again.
        body->SetSimulated(true);
        body->SetBodyType(engine::BodyType::Dynamic);
        body->SetVelocity(d.Normalized() * m_Speed);
        body->SetAngularVelocity(kSpinDegrees);
    }
    engine::Handle<GrenadeController> grenade(this);
    auto fuse = engine::Sequence::Create();
    // With the default m_TimeBoom of 2.5 the warning sounds at 1.5 seconds and the grenade bursts
    // at 2.5, unless a contact comes first.
    fuse->AppendInterval(m_TimeBoom - kWarningLead);
    fuse->AppendCallback([grenade] {
        if (grenade) grenade->WarningBoom();
    });
    fuse->AppendInterval(kWarningLead);
    fuse->AppendCallback([grenade] {
        if (grenade) grenade->DoBoom();
    });
    fuse->SetId(FlightId());
    fuse->SetTargetAlive([grenade] { return static_cast<bool>(grenade); });
}

float GrenadeController::ThrowFacing(const HeroController* hero) {
    return hero && hero->m_TowardDirect == MoveDirect::Left ? -1.0f : 1.0f;
}

void GrenadeController::WarningBoom() {
    if (SoundManager* player = SoundManager::getInstance()) player->PlaySound(m_SoundWarning, false, 1);
}

void GrenadeController::PlaySoundBoom() { RocketController::PlaySoundBoom(); }

void GrenadeController::DoBoom() {
    RocketLauncherController::DoBoom();
    // The base has already disabled the collider, so a body still simulated would carry the
    // explosion away until EndMove.
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) body->SetSimulated(false);
}

void GrenadeController::UpdateRenderOrder() {
    RocketLauncherController::UpdateRenderOrder();
    if (engine::SpriteRenderer* flying = m_ObjFlying.Get()) flying->SetSortingOrder(static_cast<int>(kFlyingOrder));
}

void GrenadeController::ReUpdateRenderOrder() {
    RocketLauncherController::ReUpdateRenderOrder();
    if (engine::SpriteRenderer* flying = m_ObjFlying.Get()) flying->SetSortingOrder(static_cast<int>(kLaunchOrder));
}

// Replaces the base version: the flying sprite gives way to a separate explosion skeleton, which
// Throw hides again.
void GrenadeController::DoAnimBoom() {
    UpdateRenderOrder();
    if (engine::SpriteRenderer* flying = m_ObjFlying.Get()) flying->GetGameObject()->SetActive(false);
    engine::anim::SkeletonAnimation* boom = m_AnimBoom.Get();
    if (!boom) return;
    boom->SetSortingOrder(static_cast<int>(kFlyingOrder));
    boom->GetGameObject()->SetActive(true);
    boom->ResetToSetupPose();
    const std::string name = GetAnimName("exp");
    if (boom->HasAnimation(name))
        if (auto entry = boom->GetAnimationState()->SetAnimation(0, name, false)) entry->SetMixDuration(0);
}

void GrenadeController::OnTriggerContact(engine::Collider2D& other) {
    RocketLauncherController::OnTriggerContact(other);
    engine::Rigidbody2D* body = m_RigidBody.Get();
    // A rising grenade passes up through a platform and bursts only when it comes down on one or
    // moves level. Without a body it counts as falling.
    const bool falling = !body || body->velocity().y <= 0;
    if (Tagged(other, "Platform") && m_WeaponData->m_CollideWithGround && falling) DoBoom();
}

// --- FollowRocket ---

void FollowRocket::Awake() {
    RocketLauncherController::Awake();
    UpdateRenderOrder();
}

void FollowRocket::ResetData() {
    RocketLauncherController::ResetData();
    // Must be longer than 1, or UpdateFollowTarget would take the short distance left from the
    // last flight as an arrival and explode at once.
    m_CurDirect = {20, 0};
    if (engine::ParticleSystem* boom = m_ParticleBoom.Get()) {
        boom->Stop(false);
        boom->GetGameObject()->SetActive(false);
    }
}

void FollowRocket::StartLockTarget(engine::GameObject* target) {
    DoStartMove();
    engine::Vec2 direction = target ? target->GetTransform()->GetPosition().xy() - Position2D() : engine::Vec2{10, 0};
    m_MoveDirect = {direction.x, direction.y, 0};
    const float angle = HeadingOf(direction);
    // Only the target's side sets the starting angle: a heading of 135 gives 10 degrees, one of 45
    // gives 0. The homing steps do the real turning.
    Root()->GetTransform()->SetLocalRotationZ(std::abs(angle) > 90 ? 10.0f : 0.0f);
    ResetData();
    DoIdle();
    // ResetData put the skeleton at kResetOrder; this rocket goes straight to the flying order,
    // without the delay under the hero.
    UpdateRenderOrder();
    m_LockedTarget = target;
    IS_ALIVE = true;
    START_FOLLOW = true;
    // Bounds the flight of a rocket that hits nothing. LifeTime is virtual: 5 seconds here, 3 for
    // AutoLockRocket.
    StartCoroutine(IBoomAfter(LifeTime()));
}

engine::Routine FollowRocket::IBoomAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    DoBoom();
}

void FollowRocket::FixedUpdate() {
    RocketLauncherController::FixedUpdate();
    UpdateFollowTarget();
}

void FollowRocket::UpdateFollowTarget() {
    if (!IS_ALIVE || !START_FOLLOW) return;
    // Arrival means a distance of at most 1 from the target, as measured at the last retarget, so
    // the boom comes on a step after that measurement.
    if (m_CurDirect.SqrLength() <= 1) {
        DoBoom();
        return;
    }
    timeCount += engine::Time::fixedDeltaTime();
    if (timeCount >= timeStep) {
        // Resetting to zero drops the excess, so the interval is a whole number of fixed steps.
        timeCount = 0;
        // If the target is gone, the last direction and rotation stay, and the rocket flies
        // straight on until a contact or the end of its lifetime.
        if (engine::GameObject* target = m_LockedTarget.Get()) {
            m_CurDirect = target->GetTransform()->GetPosition().xy() - Position2D();
            UpdateRotation();
        }
    }
    // Moves along the nose, not directly at the target, so the limited turn bends the path into a
    // curve.
    const engine::Vec2 step = Root()->GetTransform()->GetRight() * (m_WeaponData->m_BulletSpeed * engine::Time::fixedDeltaTime());
    GetTransform()->Translate({step.x, step.y, 0});
}

void FollowRocket::TurnToward(engine::Vec2 direction, float maxDegrees) {
    engine::Transform* root = Root()->GetTransform();
    // The leading colons pick the free function above; the plain name would find this method
    // instead.
    root->SetRotationZ(::TurnToward(root->GetRotationZ(), HeadingOf(direction), maxDegrees));
}

// The default timeStep of 0.01 allows 1.8 degrees per retarget; AutoLockRocket retargets less
// often but turns up to 20 degrees each time.
void FollowRocket::UpdateRotation() { TurnToward(m_CurDirect, TurnPerRetarget()); }

// The smallest turn is at most 180 degrees, so a limit of 360 always reaches the heading in one
// call.
void FollowRocket::UpdateRotationImmediate() { TurnToward(m_CurDirect, 360); }

// Shows particles in place of a skeleton explosion; ResetData stops and hides them before the next
// flight.
void FollowRocket::DoAnimBoom() {
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get()) anim->GetGameObject()->SetActive(false);
    if (engine::ParticleSystem* boom = m_ParticleBoom.Get()) {
        boom->GetGameObject()->SetActive(true);
        boom->Play();
    }
}
