// The enemy's thinking in the physics step: the target search at a fixed interval, the walk, the attack
// cool-down and the start of an attack, idling, the animation names by gun type and the muzzle flash.
#include "app/GameConfigManager.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "enemies/Z_Gunner.h"
#include "run_ui/OnPlatformDetect.h"
#include "weapons/DamFX.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"

#include <algorithm>

namespace {
// DoIdle raises friction to the standing value; UpdateKeepMoving lowers it again on later steps
// while CAN_MOVE holds. The low value matters because UpdateMove sets the walking velocity once
// per direction and does not renew it each step.
constexpr float kFrictionWalk = 0.1f, kFrictionStand = 1;
}

void ZombieController::OnPhysicsStep() {
    // A frozen enemy is stopped anew on each step, so a push from outside does not carry it along.
    // Returning here also halts the search and cool-down timers, which resume from where they
    // stood.
    if (OnFreezing) {
        SetVelocity({0, 0});
        return;
    }
    ShowDamageTimeCount += engine::Time::fixedDeltaTime();
    UpdateAI();
}

void ZombieController::UpdateAI() {
    if (IS_PAUSE || !IS_ALIVE || !IS_APPEAR_FINISH || IS_SLEEPING) return;
    HeroController* hero = m_Hero.Get();
    if (!hero || !hero->IS_ALIVE) return;
    // While the perk popup shows, the body is taken out of the simulation. The first step that
    // passes these checks after it closes puts the body back below.
    if (InGameManager::IS_SHOWING_POPUP_PERK) {
        SetSimulated(false);
        return;
    }
    SetSimulated(true);
    // The search runs first because it can drop the target, idle the enemy or turn it, and the
    // move and attack steps then work from that result.
    AIUpdateTargetAttack();
    AIUpdateMove();
    AIUpdateAttack();
}

void ZombieController::AIUpdateTargetAttack() { UpdateFindTargetAttack(); }

namespace {
// The point an enemy measures its target by: a melee enemy goes for the body the marker sits on.
engine::Vec2 TargetPoint(const ZombieTargetAttack& target, AttackType attackType) {
    engine::Transform* transform = const_cast<ZombieTargetAttack&>(target).GetTransform();
    // A marker without a parent falls through to its own position, as it does for the other attack
    // types.
    if (attackType == AttackType::Melee)
        if (engine::Transform* parent = transform->GetParent()) return parent->GetPosition().xy();
    return transform->GetPosition().xy();
}
}  // namespace

void ZombieController::UpdateFindTargetAttack() {
    if (IsDie() || !IS_ALIVE || IS_SLEEPING) return;
    timeUpdateCount += engine::Time::fixedDeltaTime();
    const float interval = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_TimeUpdate : 0.2f;
    if (timeUpdateCount < interval) return;
    // The counter restarts from zero, so any overshoot is dropped. With an interval of 0.2 and a
    // step of 0.02, the search runs about every tenth step.
    timeUpdateCount = 0;
    DoFindTargetAttack();
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) {
        IS_DETECT_ENEMY = false;
        DoIdle(false);
        return;
    }
    const engine::Vec2 point = TargetPoint(*target, m_ZombieData->m_AttackType);
    const engine::Vec2 offset = point - Position();
    const float range = m_ZombieData->m_RangeDetect;
    // Squared lengths avoid a square root, and the edge counts as inside: a range of 5 and an
    // offset of (3, 4) give 25 <= 25. Inside the range only the two chasing move types turn to the
    // target; the others keep their facing.
    if (offset.SqrLength() <= range * range) {
        const auto moveType = m_ZombieData->m_EnemyMoveType;
        if (moveType == ZombieModel::EnemyMoveType::RunChase || moveType == ZombieModel::EnemyMoveType::FlyChase)
            SetDirectToward(offset.x > 0 ? MoveDirect::Right : MoveDirect::Left, false);
    } else {
        IS_DETECT_ENEMY = false;
    }
}

void ZombieController::DoFindTargetAttack() {
    const engine::Vec2 position = Position();
    const bool offScreen = !InGameManager::CheckPointInsideScreen(position.x, position.y, 0);
    // Blinding takes the target from any enemy, bosses included. Being off screen takes it only
    // once m_CountAttack, raised by DoAnimAttack, has reached 1, so an enemy that has not attacked
    // yet keeps its target while off screen.
    if (IS_BLINDING || (offScreen && !CAN_ATTACK_OVER_SCREEN && m_CountAttack >= 1 && !IsBoss())) {
        m_TargetAttack = nullptr;
        return;
    }
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // The current target is kept while it is enabled and active, so the scene-wide search below
    // runs only when there is none to reuse.
    if (target && target->enabled() && target->GetGameObject()->activeInHierarchy()) return;
    m_TargetAttack = engine::FindObjectOfType<ZombieTargetAttack>();
}

// Unlike the timed search, this turns the enemy whatever its move type and also requires the
// target's CAN_ATTACK. If there is no such target in range, the enemy falls back to idle.
void ZombieController::DoTurnTowardTarget() {
    DoFindTargetAttack();
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (target && target->CAN_ATTACK) {
        const engine::Vec2 offset = TargetPoint(*target, m_ZombieData->m_AttackType) - Position();
        const float range = m_ZombieData->m_RangeDetect;
        if (offset.SqrLength() <= range * range) {
            SetDirectToward(offset.x > 0 ? MoveDirect::Right : MoveDirect::Left, false);
            return;
        }
    }
    IS_DETECT_ENEMY = false;
    DoIdle(false);
}

void ZombieController::AIUpdateMove() {
    // During a knockback this call also does the knockback's work, so it must run even when the
    // enemy cannot walk.
    if (!CheckCanMove()) return;
    UpdateKeepMoving();
    if (auto* shadow = m_Shadow.Get())
        if (shadow->activeSelf() && !OnPlatform()) HideShadow();
}

void ZombieController::UpdateKeepMoving() {
    if (!IS_SLEEPING && CAN_MOVE) SetFriction(kFrictionWalk);
}

void ZombieController::AIUpdateAttack() {
    if (IsDie() || !CheckCanMove() || !IS_ALIVE || IS_SLEEPING) return;
    // A cool-down of zero or less means this path never starts an attack.
    if (!m_ZombieData || m_ZombieData->m_CoolDownATK <= 0) return;
    // Time counts only while CheckCanMove holds, so the cool-down stands still during a knockback
    // and from the moment DoAttack takes the movement away until it is given back.
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    if (deltaTimeAttack >= m_ZombieData->m_CoolDownATK && !m_Attacking) DoAttack();
}

// Stops and turns the enemy, then takes its movement away. It plays no attack animation itself; an
// attack that goes through PlayAttackAndFinish gets its movement back in OnAttackFinish.
void ZombieController::DoAttack() {
    if (IsDie() || IS_SLEEPING) return;
    DoIdle(false);
    DoTurnTowardTarget();
    // Reset before the checks below, so an attempt refused by them waits a whole cool-down before
    // the next one.
    deltaTimeAttack = 0;
    if (m_CurrentState == ZombieState::Attack || !CheckCanMove() || !IS_ALIVE || !m_TargetAttack) return;
    m_CurrentState = ZombieState::Attack;
    // Forced idle from a state other than Idle restarts the idle loop and leaves the state Idle.
    DoIdle(true);
    const engine::Vec2 position = Position();
    // Leaving before CAN_MOVE is cleared lets an enemy outside the screen go on walking instead of
    // standing locked there.
    if (!InGameManager::CheckPointInsideScreen(position.x, position.y, 0) && !CAN_ATTACK_OVER_SCREEN && !IsBoss())
        return;
    CAN_MOVE = false;
    SetVelocity({0, 0});
    if (auto* box = m_ZombieDamBox.Get()) box->ResetData();
}

void ZombieController::DoAnimAttack() {
    if (m_ZombieData && m_ZombieData->m_EnemyClass == EnemyClass::poggy) return;
    const std::string attack = GetAnimAttack();
    if (!IsExistAnim(attack)) return;
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyAttack(static_cast<int>(m_ZombieData->m_AttackType));
    // Counted only when the animation exists; DoFindTargetAttack reads this count for its
    // off-screen rule.
    ++m_CountAttack;
    // Clearing must come before both plays, or it would remove the attack just started. The attack
    // then runs on its own track above the idle loop.
    ClearAllTracks();
    PlayOnce(kTrackAttack, attack);
    PlayLoop(kTrackBody, IsWalker() ? GetAnimByGunType("idle") : std::string("idle"));
}

void ZombieController::OnAttackFinish() {
    if (IsDie()) return;
    // Drops a finish still pending, so a direct call is not followed by a second one that would
    // cut into the next attack.
    CancelInvoke("OnAttackFinish");
    // Leaving the Idle state first is what makes the unforced DoIdle below do its work; it returns
    // early when the state is already Idle.
    m_CurrentState = ZombieState::None;
    CAN_MOVE = true;
    DoIdle(false);
    deltaTimeAttack = 0;
    m_Attacking = false;
}

void ZombieController::PlayAttackAndFinish() {
    m_Attacking = true;
    DoAnimAttack();
    // The attack lasts for the longer of the configured delay and the animation: 0.5 with a 0.8
    // second animation gives 0.8, while 1.2 with the same animation stays 1.2.
    float length = m_ZombieData ? m_ZombieData->m_DelayAttackFinish : 0.5f;
    if (auto data = m_SkeletonAnim ? m_SkeletonAnim->GetSkeletonData() : nullptr)
        if (const auto* animation = data->FindAnimation(GetAnimAttack())) length = std::max(length, animation->Duration());
    Invoke("OnAttackFinish", length);
}

// More than a query: while the enemy is knocked back it raises friction, ends the knockback once
// its range is reached and otherwise caps the speed. It returns false even on the call that ends
// the knockback, so walking resumes on a later call.
bool ZombieController::CheckCanMove() {
    if (!IS_KNOCKING_BACK) return CAN_MOVE;
    SetFriction(1);
    if (KnockbackReachedRange(Position())) {
        DoEndKnockback();
    } else if (auto* body = m_RigidBody.Get()) {
        // Walkers slide on the ground and get a looser cap than flyers.
        const bool walker = m_ZombieDataCurrent && m_ZombieDataCurrent->m_PhysicsMoveType == ZombiePhysicMoveType::Run;
        const float cap = walker ? m_MaxKnockbackSpeed * 3 : m_MaxKnockbackSpeed;
        const engine::Vec2 velocity = body->velocity();
        // Only the length is cut, the direction stays: with a cap of 5, a velocity of (6, 8)
        // becomes (3, 4).
        if (velocity.SqrLength() >= cap * cap) body->SetVelocity(velocity.Normalized() * cap);
    }
    return false;
}

void ZombieController::UpdateMove(MoveDirect moveDirect) {
    if (!IS_ALIVE || IsDie()) return;
    SetDirectToward(moveDirect, false);
    SetSimulated(true);
    if (!CheckCanMove() || (IS_MOVING && moveDirect == m_CurrentDirect)) return;
    m_CurrentDirect = moveDirect;
    const float speed = GetMoveSpeed();
    m_CurrentState = ZombieState::Run;
    // State and direction are already recorded here, but IS_MOVING stays as it was. An enemy that
    // was not moving and is in the air therefore gets its velocity from a later call, once it
    // stands on a platform.
    if (m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable || !OnPlatform()) return;
    SetVelocity({speed * DirectSign(moveDirect), 0});
    if (!IS_MOVING) {
        DoAnimMove();
        IS_MOVING = true;
    }
}

float ZombieController::GetMoveSpeed() {
    const float run = m_ZombieData ? m_ZombieData->m_RunSpeed : 0;
    const float ice = m_FX_Ice && m_FX_Ice->IS_ACTIVE ? 0.75f : 1;
    // The factors multiply: a run speed of 4 under active ice with a buff rate of 1.5 gives 4 *
    // 0.75 * 1.5 = 4.5.
    return run * ice * m_SpeedBuffRate;
}

void ZombieController::DoAnimMove() {
    if (m_ZombieData && m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable) return;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayLoop(kTrackBody, GetAnimMove());
}

std::string ZombieController::GetAnimMove() { return GetAnimByGunType("walk"); }

std::string ZombieController::GetAnimAttack() { return GetAnimByGunType("attack"); }

// Both forms restore simulation and standing friction even if the enemy already idles. The forced
// form skips the IS_ALIVE check, resets the pose when coming from another state, and stops the
// body even when already Idle; the unforced form then returns early.
void ZombieController::DoIdle(bool isForce) {
    if (IsDie()) return;
    SetSimulated(true);
    SetFriction(kFrictionStand);
    if (isForce) {
        if (m_CurrentState != ZombieState::Idle) {
            ClearAllTracks();  // an attack or hit track left running would play over the idle loop
            RestoreSetupPose();
            PlayLoop(kTrackBody, GetAnimByGunType("idle"));
        }
    } else {
        if (!IS_ALIVE || m_CurrentState == ZombieState::Idle) return;
        ClearAllTracks();
        PlayLoop(kTrackBody, GetAnimByGunType("idle"));
    }
    IS_MOVING = false;
    m_CurrentState = ZombieState::Idle;
    SetVelocity({0, 0});
}

void ZombieController::DoAnimWin() {
    if (IsDie()) return;
    const std::string special = GetAnimByGunType("idle_special");
    if (!IsExistAnim(special)) return;
    // With the state at None, the forced idle goes through its full reset before the special loop
    // replaces the idle one.
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    ClearAllTracks();
    PlayLoop(kTrackBody, special);
}

std::string ZombieController::GetAnimByGunType(const std::string& anim) {
    const bool testAnim = GameConfigManager::getInstance().CF_TEST_ANIM_ENEMY;
    const std::string testName = testAnim ? anim + "_2" : anim;
    // When the enemy has a record, its gun decides even if it is null; m_CurGun is used only
    // without a record.
    const std::shared_ptr<EnemyGunModel>& gun = m_ZombieData ? m_ZombieData->m_Gun : m_CurGun;
    if (!gun || gun->m_GunType == EnemyGunType::None || gun->m_GunType == EnemyGunType::Default) {
        // Without a gun type no gun-typed name can be built: the plain name is the answer.
        if (testAnim && HasAnim(testName)) return testName;
        return anim;
    }
    // The gun type's set and the test variants are optional: most skeletons have the rifle set only.
    std::string gunName = "w" + std::to_string(static_cast<int>(gun->m_GunType)) + "_" + anim;
    if (testAnim && HasAnim(gunName + "_2")) gunName += "_2";
    // For gun type 3 and "walk" the name is "w3_walk", or "w3_walk_2" in test mode if the skeleton
    // has it. If the chosen name is missing, the result is "w1_walk", which is not checked, so
    // callers that need certainty ask IsExistAnim.
    return HasAnim(gunName) ? gunName : "w1_" + anim;
}

bool ZombieController::HasAnim(const std::string& animName) const {
    const auto* skeleton = m_SkeletonAnim.Get();
    return skeleton && skeleton->HasAnimation(animName);
}

bool ZombieController::IsExistAnim(const std::string& animName) {
    auto* skeleton = m_SkeletonAnim.Get();
    if (skeleton && skeleton->HasAnimation(animName)) return true;
    SimpleLog::LogWarning("Anim not found: " + animName + " - " + (m_ZombieData ? m_ZombieData->m_Name : ""));
    return false;
}

bool ZombieController::IsPlayingAnim(const std::string& animName, int /*trackIndex*/) {
    auto* state = GetAnimState();
    if (!state) return false;
    auto entry = state->GetCurrent(kTrackHit);
    return entry && !entry->IsEmptyAnimation() && entry->AnimationName() == animName;
}

void ZombieController::SpawnVoltraneEffect(const FireDirect& fireDirect) {
    SpawnVoltraneEffect(fireDirect.m_GunDirect, fireDirect.m_FirePoint);
}

// Both arguments are points, and the flash direction is their difference: a gunDirect of (3, 1)
// and a firePoint of (2, 1) give (1, 0), a flash to the right.
void ZombieController::SpawnVoltraneEffect(engine::Vec2 gunDirect, engine::Vec2 firePoint) {
    if (!m_PrefabVoltraneEffect) return;
    engine::GameObject* effect =
        engine::ObjectPool::Instance().Take(m_PrefabVoltraneEffect, engine::Vec3(firePoint), GetTransform());
    if (!effect) return;
    // Position and scale are set again after taking, so a reused effect starts at the muzzle
    // whatever its last use left behind.
    effect->GetTransform()->SetPosition(engine::Vec3(firePoint));
    effect->GetTransform()->SetLocalScale({1, 1, 1});
    // The enemy muzzle templates carry the enemies' own flash, which takes no colour.
    if (auto* flash = effect->GetComponent<Z_VoltraneEffect>()) flash->StartEffect(gunDirect - firePoint, false);
}
