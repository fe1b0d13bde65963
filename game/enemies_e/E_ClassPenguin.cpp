// The penguin and the penguin chef: the attack chosen by the special move (dive with braking, jump,
// hatching), the hatched clones' placement, and the chef's hop with a carrier burst or a hatching.
#include "enemies_e/E_ClassPenguin.h"

#include <cmath>
#include <random>

#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"

namespace {
using MoveType = ZombieModel::EnemyMoveType;
// Chooses an attack from the enemy's special move and runs it as a coroutine kept in m_Attack, so
// that starting one attack routine stops the one before. DoAttack is the way in and OnAttackFinish
// the way out: it clears m_Attacking, without which no new dive can start. A dive is shared by two
// routines that talk through m_OutOfDis, m_EndOfDive and m_StopTimeCount, one watching the hero
// each frame and the other setting the speed each physics step. The chef keeps this frame but
// replaces the jump with a hop that goes straight on to a burst or a hatching.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

engine::Vec2 HeroHitOf(ZombieController& enemy) {
    if (HeroController* hero = enemy.m_Hero.Get()) return E_ClassAttackFire::HeroHitCenter(*hero);
    return enemy.GetTransform()->GetPosition().xy();
}
}  // namespace

// --- penguin: set-up and tick --------------------------------------------------------------------------------

void E_ClassPenguin::OnCreate() {
    E_ClassMoveFly::OnCreate();
    m_SelfOrder = m_DefaultOrder = 99;
    SetSkeletonOrder(m_DefaultOrder);
    DoIdle(false);
    // The scale is stored as well as set on the body, so the field and the body agree.
    if (m_ApplyGravity) {
        m_GravityScale = kGravity;
        SetBodyGravityScale(kGravity);
    }
}

void E_ClassPenguin::SetSkeletonOrder(int order) {
    // The order is remembered because DoClone places its clones one above it.
    m_SelfOrder = order;
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(order);
}

// Turns towards the target and returns the side as 1 or -1. A target at the same x counts as
// right; without a target the present facing stays and its sign is returned.
float E_ClassPenguin::FaceTarget() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return DirectSign(m_TowardDirect);
    const float side = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x >= 0 ? 1.0f : -1.0f;
    SetDirectToward(side > 0 ? MoveDirect::Right : MoveDirect::Left, true);
    return side;
}

void E_ClassPenguin::AIUpdateMove() {
    if (m_ZombieData && m_ZombieData->m_SpecialMove == MoveType::Dive) {
        // The test for a non-zero scale makes this happen once and not on each tick.
        if (auto* body = m_RigidBody.Get(); body && body->gravityScale() != 0) {  // weightless from then on
            body->SetMass(0);
            body->SetGravityScale(0);
        }
    }
    FaceTarget();
}

// --- penguin: the attack ---------------------------------------------------------------------------------------

void E_ClassPenguin::DoAttack() {
    if (m_CurrentState == ZombieState::Hitted || IsDie() || IS_SLEEPING || !CheckCanMove() || !IS_ALIVE ||
        !m_TargetAttack)
        return;
    deltaTimeAttack = 0;
    // This must come before m_Attacking is set: StartDive returns at once when the flag is already
    // true, so the other order would never dive.
    DecideAttack();
    m_Attacking = true;
}

void E_ClassPenguin::DecideAttack() {
    const MoveType move = m_ZombieData ? m_ZombieData->m_SpecialMove : MoveType::Stable;
    if (move == MoveType::Jump) {
        StopCoroutine(m_Attack);
        // The landing wait starts before the jump, so it can see the penguin leave the ground.
        if (JumpEndsAttack()) m_Attack = StartCoroutine(JumpAttackEnd());
        DoJump();
    } else if (move == MoveType::Dive) {
        StartDive();
    } else if (move == MoveType::Stable && m_ZombieData->m_SpawnAttackCount > 0) {
        CloneAttack(true);
    } else {
        // A move this penguin does not know: the attack ends at once, so the countdown runs again.
        Invoke("OnAttackFinish", 0);
    }
}

// Landing counts only after the penguin has been seen off the ground. Rising counts as off the
// ground, so a platform contact still reported in the first steps of the jump is not taken for a
// landing. If it never leaves the ground, the attack ends after kJumpLandingWait.
engine::Routine E_ClassPenguin::JumpAttackEnd() {
    // The jump attack ends once the penguin is down on its ground again.
    float waited = 0;
    bool left = false;
    while (waited < kJumpLandingWait) {
        co_await engine::WaitForFixedUpdate{};
        waited += engine::Time::fixedDeltaTime();
        const bool grounded = OnPlatform() && Velocity().y <= 0;
        if (!grounded) left = true;
        if (left && grounded) break;
    }
    OnAttackFinish();
}

void E_ClassPenguin::DoAnimJump() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayLoop(kTrackBody, "jump");
}

void E_ClassPenguin::DoJump() {
    // No jump starts in mid-air; the horizontal speed is kept.
    if (!OnPlatform()) return;
    DoAnimJump();
    SetVelocity({Velocity().x, m_JumpSpeed});
}

void E_ClassPenguin::StartDive() {
    if (m_Attacking) return;
    m_Attacking = true;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // Without a target the dive goes straight ahead in the facing direction.
    const engine::Vec2 to = target ? target->GetTransform()->GetPosition().xy() - Position() : engine::Vec2(DirectSign(m_TowardDirect), 0);
    m_DirectToHero = engine::Vec3(to);
    m_Delta = to.Normalized();
    SetHolderScale({Sign(m_Delta.x), 1, 1});
    Invoke("DoAnimDive", 0.05f);
    // The direction is fixed here for the whole dive. A target 3 right and 4 up gives (0.6, 0.8);
    // with a move speed of 2 and a chase rate of 3 the velocity is (3.6, 4.8). The body already
    // moves at this speed during the gun's first phase, before DoDive takes over.
    m_DirectToHero = engine::Vec3(m_Delta * GetMoveSpeed() * m_ChaseSpeedRate);
    SetVelocity(m_DirectToHero.xy());
    Invoke("DoDive", m_CurGun ? m_CurGun->m_Phase1 : 0);
}

void E_ClassPenguin::DoAnimDive() {
    if (m_ZombieData && m_ZombieData->m_EnemyMoveType == MoveType::Dive) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayOnce(kTrackBody, "dive");
}

void E_ClassPenguin::DoAnimIdle() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayLoop(kTrackBody, "idle");
}

void E_ClassPenguin::DoDive() {
    // Cleared before both routines start: an old m_EndOfDive would end SpeedDown at once, and an
    // old m_OutOfDis would make the new dive brake from its first step.
    m_OutOfDis = m_EndOfDive = false;
    StopCoroutine(m_Attack);
    StopCoroutine(m_SpeedDown);
    m_Attack = StartCoroutine(DiveCountDown());
    m_SpeedDown = StartCoroutine(SpeedDown());
}

engine::Routine E_ClassPenguin::SpeedDown() {
    m_StopTimeCount = 0;
    while (true) {
        if (m_EndOfDive) {
            m_EndOfDive = false;
            co_return;
        }
        // Only the horizontal side is compared. A dive to the right has passed the hero once the
        // hero's x is smaller than the penguin's; m_OutOfDis then stays set, so the hero running
        // ahead again does not cancel the braking.
        if (!m_OutOfDis && Sign(HeroHitOf(*this).x - Position().x) != Sign(m_Delta.x)) {
            // Past the hero: it brakes.
            Invoke("DoAnimIdle", 0.05f);
            m_OutOfDis = true;
        }
        if (m_OutOfDis) m_StopTimeCount += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

engine::Routine E_ClassPenguin::DiveCountDown() {
    if (!m_ZombieData || m_ZombieData->m_SpecialMove != MoveType::Dive) co_return;
    const float s0 = GetMoveSpeed() * m_ChaseSpeedRate;
    float timer = 0;
    // Full speed until the hero is passed, then down evenly, reaching zero after s0 / kBrake
    // seconds. Once the result would be negative it returns exactly 0 and pushes the timer past
    // the chase time, so the loop below can end the dive early.
    const auto brakingSpeed = [&] {
        if (!m_OutOfDis) return s0;
        const float speed = s0 - kBrake * m_StopTimeCount;
        if (speed >= 0) return speed;
        timer = m_ChaseTime + 2;
        return 0.0f;
    };
    while (true) {
        timer += engine::Time::fixedDeltaTime();
        SetVelocity(m_Delta * brakingSpeed());
        co_await engine::WaitForFixedUpdate{};
        if (timer <= m_ChaseTime) continue;
        Invoke("DoAnimIdle", 0.05f);
        // The end of the chase time alone does not stop the dive: the velocity must also be zero
        // after the physics step, whether from braking or because something stopped the body.
        // Until then the loop goes on.
        if (Velocity().x == 0 && Velocity().y == 0) {
            m_SpeedBuffRate = 1;
            m_OutOfDis = false;
            // Tells SpeedDown to finish; it would otherwise keep running each frame.
            m_EndOfDive = true;
            Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
            co_return;
        }
        SetVelocity(m_Delta * brakingSpeed());
    }
}

// Ends the attack for all the moves, and turns to the target, which may have changed sides
// meanwhile.
void E_ClassPenguin::OnAttackFinish() {
    E_ClassMoveFly::OnAttackFinish();
    m_Attacking = false;
    m_SpeedBuffRate = 1;
    if (m_TargetAttack) FaceTarget();
}

// --- penguin: hatching ------------------------------------------------------------------------------------------

void E_ClassPenguin::CloneAttack(bool) {
    if (!m_ZombieData || m_ZombieData->m_SpawnAttackCount <= 0) {
        // Nothing to hatch: the attack ends, so the countdown runs again.
        Invoke("OnAttackFinish", 0);
        return;
    }
    StopCoroutine(m_Attack);
    m_Attack = StartCoroutine(DoClone());
}

engine::Routine E_ClassPenguin::DoClone() {
    const float finish = m_CurGun ? m_CurGun->m_Phase3 : 0;
    // Checked before the draw below, where the size of an empty list minus one would wrap round to
    // a huge index.
    if (m_ChildCloneAttack.empty()) {
        engine::LogWarning("{}: no clone templates to hatch", GetGameObject()->GetName());
        Invoke("OnAttackFinish", finish);
        co_return;
    }
    HeroController* hero = m_Hero.Get();
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneAttack.size() - 1);
    for (int i = 0; i < m_ZombieData->m_SpawnAttackCount; ++i) {
        const float d = FaceTarget();
        const auto& prefab = m_ChildCloneAttack[pick(GameUtils::Random())];
        engine::Transform* parent = GetTransform()->GetParent();
        engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), parent);
        auto* clone = object ? object->GetComponent<E_ClassPenguin>() : nullptr;
        if (!clone) {
            // An object of the wrong kind goes back to the pool; the loop then stops, but the
            // attack still finishes below.
            if (object) engine::ObjectPool::Instance().Return(object);
            engine::LogError("{}: clone template {} carries no penguin", GetGameObject()->GetName(), prefab->GetName());
            break;
        }
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (hero) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        clone->E_ClassMoveFly::DoAppear(0);
        // The reset comes before the facing, target and attack delay, so it cannot overwrite them.
        clone->ResetData();
        clone->CAN_MOVE = true;
        clone->m_TowardDirect = d > 0 ? MoveDirect::Right : MoveDirect::Left;
        clone->m_TargetAttack = m_TargetAttack;
        // Called after the target is handed over, because it turns the clone towards that target.
        clone->SpawnControl(i, m_ZombieData->m_SpawnAttackCount);
        // A parent at order 99 gives 100, so the clone is drawn in front of it until ResetOrder.
        DirectToTarget(*clone, m_SelfOrder + 1);
        if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) scene->m_TotalEnemies += 1;
        // The wait follows each clone, the last one too: three clones take three delays before the
        // finishing phase begins.
        co_await engine::WaitForSeconds(m_GiveBirthDelay);
    }
    Invoke("OnAttackFinish", finish);
}

void E_ClassPenguin::SpawnControl(int, int) {
    FaceTarget();
    // The clone starts with a set attack delay, whatever its place in the row.
    deltaTimeAttack = kCloneFirstAttackDelay;
}

void E_ClassPenguin::DirectToTarget(E_ClassPenguin& clone, int order) {
    clone.SetSkeletonOrder(order);
    // A reset still pending would cut the new time in front short.
    clone.CancelInvoke("ResetOrder");
    clone.Invoke("ResetOrder", kFrontTime);
}

void E_ClassPenguin::ResetOrder() { SetSkeletonOrder(m_DefaultOrder); }

// --- penguin chef --------------------------------------------------------------------------------------------------

void E_ClassPenguinChef::OnCreate() {
    E_ClassPenguin::OnCreate();
    SetSimulated(true);
    // The base has already set the penguin's own gravity where it applies, so the chef's must come
    // after it.
    m_GravityScale = kChefGravity;
    SetBodyGravityScale(kChefGravity);
    m_GiveBirthDelay = kChefBirthDelay;
}

// A chef without a ground sensor counts as airborne: it does not hop, but it still attacks.
bool E_ClassPenguinChef::Grounded() const {
    TriggerGround* ground = m_GroundCheck.Get();
    return ground && ground->m_HasGround;
}

void E_ClassPenguinChef::AIUpdateMove() {
    if (Grounded()) DoIdle(false);
}

void E_ClassPenguinChef::DoJump() {
    if (Grounded()) {
        DoAnimJump();
        SetVelocity({Velocity().x, m_JumpSpeed});
    }
    // Runs whether or not the hop happened. Shot and CloneAttack both take over m_Attack and end
    // the attack themselves.
    GiveBirthOrShot();
}

void E_ClassPenguinChef::GiveBirthOrShot() {
    const float draw = std::uniform_real_distribution<float>(0, 1)(GameUtils::Random());
    // The first kSureShots attacks after a hatching are bursts; from then on each is a burst with
    // a chance of kShotChance. A hatching sets the count back to 0, so two cannot follow each
    // other while kSureShots is above 0.
    if (ShotCount < kSureShots || draw < kShotChance) {
        Shot();
        ++ShotCount;
    } else {
        CloneAttack(true);
        ShotCount = 0;
    }
}

void E_ClassPenguinChef::Shot() {
    StopCoroutine(m_Attack);
    m_Attack = StartCoroutine(Burst());
}

engine::Routine E_ClassPenguinChef::Burst() {
    // A share of its own keeps the gun's figures the same throughout the burst, even if m_CurGun
    // is replaced during a wait.
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) {
        OnAttackFinish();
        co_return;
    }
    // A batch count of 0 or less still gives one batch.
    const int batches = std::max(1, gun->m_BatchCount);
    for (int batch = 1;; ++batch) {
        while (OnFreezing) co_await engine::NextFrame{};
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            if (OnFreezing) {
                co_await engine::NextFrame{};
                continue;
            }
            // The fire point and the hero's position are read again for each bullet, so a burst
            // spread over time follows a moving hero.
            SpawnBullet(BoneWorld(m_BoneFirePoint), engine::Vec3(HeroHitOf(*this)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
        if (batch >= batches) break;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
    }
    Invoke("OnAttackFinish", gun->m_Phase3);
}

void E_ClassPenguinChef::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    HeroController* hero = m_Hero.Get();
    // The bullet is also given the second weapon, its template and the chef as its source; without
    // a hero it gets only the target position.
    bullet->StartMove(targetPos, hero ? hero->GetGameObject() : nullptr, m_Weapon2, m_Weapon2Prefab, GetGameObject());
}
