/*
 * Moves ground enemies along platforms and, for the chasers, steers them at a target. UpdateMove
 * turns a direction into facing, state and velocity, and UpdateKeepMoving later restores speed
 * that was lost on the way. In the chaser the periodic target search does the steering: it picks a
 * jump, a drop or a run, and its UpdateMove first probes the ground ahead, which may start a leap.
 * IS_MOVING, m_CurrentState and IS_TOWARD_TO_CHASM link these steps, so a write to one of them
 * changes what the others do.
 */
#include "enemies_e/E_ClassMoveRun.h"

#include <cmath>

#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "level/PlatformController.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/PhysicsManager.h"

namespace {
constexpr float kEdgeProbeUp = 0.5f, kEdgeRayLength = 1;
constexpr float kChaseEdgeRange = 0.5f;
}  // namespace

// --- runner --------------------------------------------------------------------------------------------

void E_ClassMoveRun::OnCreate() { E_ClassAttackFire::OnCreate(); }

void E_ClassMoveRun::UpdateMove(MoveDirect moveDirect) {
    if (m_IsAiming) return;
    SetDirectToward(moveDirect, false);
    if (!IS_ALIVE || IsDie()) return;
    if (!IsSimulated()) SetSimulated(true);
    // A repeated call in the same direction writes no velocity, so lost speed comes back through
    // UpdateKeepMoving and not from here.
    if (!CheckCanMove() || (IS_MOVING && moveDirect == m_CurrentDirect)) return;
    m_CurrentDirect = moveDirect;
    const float speed = GetMoveSpeed();
    m_CurrentState = ZombieState::Run;
    // Facing, direction and the Run state are already stored at this point. An airborne runner
    // gets no velocity, and as long as IS_MOVING is false a later call tries again after landing.
    if (m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable || !OnPlatform()) return;
    SetVelocity({speed * DirectSign(moveDirect), 0});
    if (!IS_MOVING) {
        DoAnimMove();
        IS_MOVING = true;
    }
}

// Time adds up across calls and the speed is checked once per kTopUpInterval: with steps of 0.02 s
// the third call reaches 0.06, passes 0.05 and starts again from zero.
void E_ClassMoveRun::UpdateKeepMoving() {
    if (!CheckCanMove()) {
        if (IS_KNOCKING_BACK) KeepKnockbackSpeed();
        return;
    }
    // The top-up must stay off at a chasm, or it would push a halted runner over the edge.
    if (IS_TOWARD_TO_CHASM) return;
    ZombieController::UpdateKeepMoving();
    timeUpdateMoving += engine::Time::fixedDeltaTime();
    if (timeUpdateMoving < kTopUpInterval) return;
    timeUpdateMoving = 0;
    const float speed = GetMoveSpeed();
    // Raises a speed that is too low; a faster runner is not slowed here.
    if (m_CurrentState == ZombieState::Run && OnPlatform() && std::fabs(Velocity().x) < speed) SetFacingSpeed(speed);
}

// With a move speed of 4 the cap is 6: a knockback at 5 is left alone, while one at 9 becomes 6 in
// the facing direction.
void E_ClassMoveRun::KeepKnockbackSpeed() {
    if (!IS_KNOCKING_BACK) return;
    SetFriction(1);
    const float cap = kKnockbackSpeedCap * GetMoveSpeed();
    if (std::fabs(Velocity().x) > cap) SetFacingSpeed(cap);
}

void E_ClassMoveRun::SetFacingSpeed(float speed) { SetVelocity({speed * DirectSign(m_TowardDirect), Velocity().y}); }

std::string E_ClassMoveRun::GetAnimFall() { return GetAnimByGunType("fall"); }

void E_ClassMoveRun::OnFall() {
    // A falling runner returns here so that its loop is not started anew, and a dead one so that
    // its state stays Die.
    if (m_CurrentState == ZombieState::Die || m_CurrentState == ZombieState::Fall) return;
    m_CurrentState = ZombieState::Fall;
    PlayLoop(kTrackBody, GetAnimFall());
}

bool E_ClassMoveRun::CheckMoveToWall() {
    if (m_CurrentDirect == MoveDirect::None) return false;
    const engine::Vec2 along{DirectSign(m_CurrentDirect), 0};
    return static_cast<bool>(
        engine::Physics2D::Raycast(Position(), along, m_RangeCheckMoveToWall, GetPhysicsManager()->m_LayerGround));
}

bool E_ClassMoveRun::GroundBelow(engine::Vec2 from, float length) const {
    auto* self = const_cast<E_ClassMoveRun*>(this);
    return static_cast<bool>(engine::Physics2D::Raycast(from, {0, -1}, length, self->GetPhysicsManager()->m_LayerGround));
}

bool E_ClassMoveRun::CheckMoveOutPlatform(float range) {
    if (OnPlatform()) {
        // At (10, 2), facing right with a range of 0.5, the ray starts at (10.5, 2.5) and ends at
        // height 1.5, so ground more than 0.5 below Position already counts as an edge.
        const engine::Vec2 from = Position() + engine::Vec2(DirectSign(m_TowardDirect) * range, kEdgeProbeUp);
        if (!GroundBelow(from, kEdgeRayLength)) {
            IS_TOWARD_TO_CHASM = true;
            return true;
        }
    }
    IS_TOWARD_TO_CHASM = false;
    return false;
}

void E_ClassMoveRun::MoveOn() {
    // Names the framework class directly: AIUpdateMove here and in the patrol runner calls MoveOn,
    // so a virtual call would recurse without end.
    ZombieController::AIUpdateMove();
    UpdateMove(m_CurrentDirect);
}

void E_ClassMoveRun::AIUpdateMove() { MoveOn(); }

void E_ClassMoveRun::OnAppearFinish() {
    E_ClassAttackFire::OnAppearFinish();
    if (m_CurrentDirect == MoveDirect::None) m_CurrentDirect = MoveDirect::Left;
    UpdateMove(m_CurrentDirect);
}

// --- chasing runner --------------------------------------------------------------------------------------

void E_ClassMoveRunChase::OnCreate() {
    E_ClassMoveRun::OnCreate();
    CalcJumpSpeed();
    m_LayerPhysicsObj = engine::LayerMask::GetMask({PhysicsLayerName::PhysicsObject});
    loopTime = engine::Time::time();
}

void E_ClassMoveRunChase::LoadConfig() {
    E_ClassMoveRun::LoadConfig();
    CalcJumpSpeed();
}

void E_ClassMoveRunChase::CalcJumpSpeed() {
    const float gravity = engine::Physics2D::gravity().Length();
    m_JumpSpeed = std::sqrt(m_JumpHeight * 2 * gravity * m_GravityScale);
}

void E_ClassMoveRunChase::AIUpdateAttack() {
    if (IsDie()) return;
    // Leaving Run turns off the top-up in UpdateKeepMoving, which works only in that state.
    m_CurrentState = ZombieState::Idle;
    ZombieController::AIUpdateAttack();
}

void E_ClassMoveRunChase::OnAttackFinish() {
    if (IsDie()) return;
    E_ClassAttackFire::OnAttackFinish();
}

std::string E_ClassMoveRunChase::GetAnimJumpUp() { return GetAnimByGunType("jump"); }

void E_ClassMoveRunChase::UpdateFindTargetAttack() {
    if (IsDie() || !CheckCanMove() || !IS_ALIVE) return;
    timeUpdateCount += engine::Time::fixedDeltaTime();
    if (timeUpdateCount < m_ZombieData->m_TimeUpdate) return;
    timeUpdateCount = 0;
    DoFindTargetAttack();
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target || !target->CAN_ATTACK) {
        DoIdle(false);
        return;
    }
    const engine::Vec2 d = target->GetTransform()->GetPosition().xy() - GetHitPosition();
    const float s = d.SqrLength();
    const MoveDirect toward = d.x > 0 ? MoveDirect::Right : MoveDirect::Left;
    const engine::Vec2 at = Position();
    // With the default limits a target 2 units higher starts a jump, one 2 units lower a drop, and
    // one within 1.5 either way neither.
    const auto jumpByHeight = [&] {
        if (d.y > m_DistanceToJumpUp)
            DoJumpUp();
        else if (d.y < m_DistanceToJumpDown)
            DoJumpDown();
    };
    // A chaser that is close, grounded and on screen gets no new run order. With a range of 5, an
    // offset of (3, 4) gives s = 25 and still counts as close. Off screen or in the air it goes on
    // to the run order below.
    if (s <= m_RangeChase * m_RangeChase && OnPlatform() && InGameManager::CheckPointInsideScreen(at.x, at.y, 0)) {
        jumpByHeight();  // otherwise it keeps its present motion
        return;
    }
    if (std::fabs(d.x) <= m_RangeChase) {
        jumpByHeight();
    } else {
        const float detect = m_ZombieData->m_RangeDetect;
        IS_DETECT_ENEMY = s <= detect * detect;
        // With a range of zero or more, d.x cannot be zero in this branch, so the ray has a
        // direction.
        if (OnPlatform() && engine::Physics2D::Raycast(GetHitPosition(), engine::Vec2(d.x, 0).Normalized(),
                                                       kObstacleRayLength, m_LayerPhysicsObj))
            DoJumpUp();
    }
    UpdateMove(toward);
}

void E_ClassMoveRunChase::UpdateMove(MoveDirect moveDirect) {
    if (IsDie()) return;
    SetDirectToward(moveDirect, false);
    SetSimulated(true);
    if (!CheckCanMove()) return;
    if (OnPlatform() && CheckMoveOutPlatform(kChaseEdgeRange)) {
        DoIdle(false);
        return;
    }
    // When a landing spot was found, CheckMoveOutPlatform returned false but left this flag set.
    // Returning here keeps the leap's velocity, and because the probe is skipped in the air, the
    // flag also holds off air control until the next check on the ground.
    if (IS_TOWARD_TO_CHASM) return;
    const float vx = std::fabs(Velocity().x);
    const float speed = GetMoveSpeed();
    if ((vx == speed && IS_DETECT_ENEMY) || (vx == m_ZombieData->m_WalkSpeed && !IS_DETECT_ENEMY)) return;
    if (m_IsAiming) return;
    const bool grounded = OnPlatform();
    if (!IS_MOVING && grounded) {
        m_CurrentState = ZombieState::Run;
        PlayLoop(kTrackBody, GetAnimMove());
        IS_MOVING = true;
    }
    // In the air a speed of 5 becomes 1, while the vertical velocity is kept so that the jump arc
    // goes on.
    const float factor = grounded ? 1 : kAirControl;
    SetVelocity({factor * speed * DirectSign(moveDirect), Velocity().y});
}

bool E_ClassMoveRunChase::CheckMoveOutPlatform(float range) {
    if (!E_ClassMoveRun::CheckMoveOutPlatform(range)) return false;
    return !CheckPlatformToJump();
}

// Looks where a leap would come down. The flight lasts 2v / g, so a jump speed of 9.9 at scale 1
// gives about 2 s, and a run speed of 4 puts the probe about 9 units ahead, one of them margin.
// True means that ground was found; DoJumpToward may still refuse because of its cooldown.
bool E_ClassMoveRunChase::CheckPlatformToJump() {
    if (IsDie()) return false;
    const float t = 2 * m_JumpSpeed / (m_GravityScale * kLandingGravity);
    const float run = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_RunSpeed : 0;
    const engine::Vec2 probe =
        Position() + engine::Vec2((run * t + 1) * DirectSign(m_TowardDirect), 0.7f * m_JumpHeight);
    if (!GroundBelow(probe, kLandingRayLength)) return false;
    DoJumpToward();
    return true;
}

bool E_ClassMoveRunChase::CanJumpFromGround() const {
    return !IsDie() && OnPlatform() && m_CurrentState != ZombieState::Jump &&
           engine::Time::time() - m_TimeJump >= kJumpCooldown;
}

void E_ClassMoveRunChase::StartJump(engine::Vec2 velocity) {
    m_TimeJump = engine::Time::time();
    SetVelocity(velocity);
    m_CurrentState = ZombieState::Jump;
    PlayOnce(kTrackBody, GetAnimJumpUp());
}

void E_ClassMoveRunChase::DoJumpToward() {
    if (!CanJumpFromGround()) return;
    const float run = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_RunSpeed : 0;
    StartJump({run * DirectSign(m_TowardDirect), m_JumpSpeed});
}

void E_ClassMoveRunChase::DoJumpUp() {
    if (!CanJumpFromGround()) return;
    // The jump itself has no sideways speed. The target search follows it with UpdateMove, except
    // at close range, where the chaser rises straight up.
    StartJump({0, m_JumpSpeed});
}

void E_ClassMoveRunChase::DoJumpDown() {
    if (IsDie()) return;
    if (DropThroughPlatform(kDropIgnoreTime, kDropSpeed)) OnFall();
}

// --- chasing gunner --------------------------------------------------------------------------------------

void E_GunChaseController::OnCreate() {
    E_ClassMoveRunChase::OnCreate();
    ShowAimLine(false);
}

void E_GunChaseController::LoadConfig() {
    E_ClassMoveRunChase::LoadConfig();
    const EnemyGunType type = m_CurGun ? m_CurGun->m_GunType : EnemyGunType::None;
    // Without a gun the type is None, so no aiming line is shown.
    m_IsShowAimLine = type == EnemyGunType::Sniper || type == EnemyGunType::Rocket;
}

void E_GunChaseController::UpdateWeapon() {
    ZombieController::UpdateWeapon();
    if (m_CurGun && m_CurGun->m_GunType != EnemyGunType::None && m_CurGun->m_GunType != EnemyGunType::Default)
        UpdateWeaponImage();
}

void E_GunChaseController::UpdateWeaponImage() { ShowGunImage(); }

std::string E_GunChaseController::GetAnimByGunType(const std::string& anim) {
    // Without a configured gun there is no gun-typed name to build.
    if (!m_ZombieData || !m_ZombieData->m_Gun) return E_ClassMoveRunChase::GetAnimByGunType(anim);
    // The enum's number is part of the animation name, so type 3 with "jump" gives "w3_jump";
    // renumbering EnemyGunType would ask for other animations.
    return "w" + std::to_string(static_cast<int>(m_ZombieData->m_Gun->m_GunType)) + "_" + anim;
}

void E_GunChaseController::DoStartAim() {
    E_ClassMoveRunChase::DoStartAim();
    if (m_IsShowAimLine) ShowAimLine(true);
}

void E_GunChaseController::DoEndAim() {
    E_ClassMoveRunChase::DoEndAim();
    if (m_IsShowAimLine) ShowAimLine(false);
}

void E_GunChaseController::ShowAimLine(bool show) {
    if (auto* line = m_AimingLine.Get()) line->GetGameObject()->SetActive(show);
}
