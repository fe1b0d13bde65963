/*
 * Moves walking enemies by setting their velocity and finds chasm edges with downward raycasts. A
 * walking step turns the enemy, then asks ChasmAhead, which calls the virtual CheckMoveToChasm:
 * the runner's version only probes, while the chaser's may start a jump across. The last probe
 * stays in IS_TOWARD_TO_CHASM, and while that is true the walking code leaves the velocity alone.
 * The chaser's timed target search picks between attacking, jumping up, dropping down and walking.
 */
#include "enemies/Z_Runner.h"
#include "app/GameConstants.h"
#include "app/SimpleLog.h"

#include <cmath>

#include "level/PlatformController.h"
#include "run_ui/OnPlatformDetect.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "run/InGameManager.h"

namespace {
constexpr float kChasmProbeUp = 0.5f, kChasmRayLength = 8, kTopUpInterval = 0.05f;
constexpr float kLandingRayLength = 10, kObstacleRayLength = 1.2f, kDropSpeed = -3, kDropIgnoreTime = 0.5f;
constexpr float kAirControl = 0.2f;
}  // namespace

// --- runner --------------------------------------------------------------------------------------------

void Z_Runner::OnCreate() {
    ZombieController::OnCreate();
    m_LayerGround = engine::LayerMask::GetMask({GameTag::GROUND});
}

// The ray starts range units ahead on the facing side, 0.5 above the position, and runs 8 down, so
// ground up to 7.5 below the enemy still counts as floor. Off a platform no ray is cast and the
// flag is cleared.
bool Z_Runner::ProbeChasm(float range) {
    bool chasm = false;
    if (OnPlatform()) {
        const engine::Vec2 from = Position() + engine::Vec2(DirectSign(m_TowardDirect) * range, kChasmProbeUp);
        chasm = !engine::Physics2D::Raycast(from, {0, -1}, kChasmRayLength, m_LayerGround);
    }
    IS_TOWARD_TO_CHASM = chasm;
    return chasm;
}

bool Z_Runner::CheckMoveToChasm(float range) { return ProbeChasm(range); }

bool Z_Runner::ChasmAhead(float range) {
    // CheckMoveToChasm comes last because for a chaser it can start a jump. In the air it is not
    // called, so IS_TOWARD_TO_CHASM keeps its last value.
    const bool hold = InGameManager::HAS_CHASM && OnPlatform() && CheckMoveToChasm(range);
    if (hold && !m_HoldingAtChasm)
        SimpleLog::Log("Runner ", GetGameObject()->GetName(), " stops at a chasm edge at x=", Position().x);
    m_HoldingAtChasm = hold;
    return hold;
}

void Z_Runner::UpdateMove(MoveDirect moveDirect) {
    SetDirectToward(moveDirect, false);
    if (ChasmAhead(0.5f)) {
        DoIdle(false);
        return;
    }
    if (!IS_TOWARD_TO_CHASM) ZombieController::UpdateMove(moveDirect);
}

void Z_Runner::UpdateKeepMoving() {
    if (IS_TOWARD_TO_CHASM) return;
    ZombieController::UpdateKeepMoving();
    timeUpdateMoving += engine::Time::fixedDeltaTime();
    if (timeUpdateMoving < kTopUpInterval) return;
    timeUpdateMoving = 0;
    if (m_CurrentState != ZombieState::Run || !OnPlatform() || !m_ZombieData) return;
    engine::Vec2 velocity = Velocity();
    const float speed = velocity.Length();
    const float runSpeed = m_ZombieData->m_RunSpeed;
    // Zero speed is left alone, which also avoids dividing by it. Otherwise the velocity is
    // stretched to run speed: (1, 0) with a run speed of 2 becomes (2, 0).
    if (speed <= 0 || speed >= runSpeed) return;
    velocity = velocity * (runSpeed / speed);
    if (velocity.x * DirectSign(m_TowardDirect) < 0) velocity.x = -velocity.x;
    SetVelocity(velocity);
}

void Z_Runner::OnFall() {
    if (m_CurrentState == ZombieState::Die || m_CurrentState == ZombieState::Fall) return;
    m_CurrentState = ZombieState::Fall;
    PlayLoop(kTrackBody, GetAnimFall());
}

// --- chaser ----------------------------------------------------------------------------------------------

void Z_Chaser::OnCreate() {
    Z_Runner::OnCreate();
    m_LayerPhysicsObj = engine::LayerMask::GetMask({GameTag::PHYSICS_OBJECT});
    CalcJumpSpeed();
}

void Z_Chaser::LoadConfig() {
    ZombieController::LoadConfig();
    CalcJumpSpeed();
}

void Z_Chaser::CalcJumpSpeed() {
    // A body thrown up at v rises v * v / (2 * g), so this speed just reaches m_JumpHeight. With
    // gravity 9.81 and scale 1, a height of 3.75 gives about 8.58 and 5 gives about 9.9.
    const float gravity = std::fabs(engine::Physics2D::gravity().y);
    m_JumpSpeed = std::sqrt(2 * m_JumpHeight * gravity * m_GravityScale);
}

bool Z_Chaser::CheckMoveToChasm(float range) {
    if (!ProbeChasm(range)) return false;
    // When a landing is found the jump has already begun, so false means "do not hold".
    // IS_TOWARD_TO_CHASM stays true in flight, which keeps UpdateMove from overwriting the jump's
    // velocity.
    return !CheckPlatformToJump();
}

void Z_Chaser::UpdateFindTargetAttack() {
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
    const float dist = d.Length();
    const float range = m_ZombieData->m_Range;
    const engine::Vec2 at = Position();
    const bool close = dist <= range && OnPlatform() && InGameManager::CheckPointInsideScreen(at.x, at.y, 0);
    // With a range of 3 and a target at d = (1, 2), dist is about 2.24, so it is close; but 2
    // exceeds the 1.5 limit and the chaser jumps instead of attacking.
    if (close) {
        if (d.y > m_DistanceToJumpUp)
            DoJumpUp();
        else if (d.y < m_DistanceToJumpDown)
            DoJumpDown();
        else
            AIUpdateAttack();
        return;
    }
    if (std::fabs(d.x) <= range) {
        if (d.y > m_DistanceToJumpUp) {
            DoJumpUp();
            return;
        }
        if (d.y < m_DistanceToJumpDown) {
            DoJumpDown();
            return;
        }
    } else {
        IS_DETECT_ENEMY = dist <= m_ZombieData->m_RangeDetect;
        // A jump over an obstacle still goes on to UpdateMove, which keeps the vertical speed and
        // sets only the horizontal one.
        if (OnPlatform() &&
            engine::Physics2D::Raycast(GetHitPosition(), engine::Vec2(d.x, 0).Normalized(), kObstacleRayLength,
                                       m_LayerPhysicsObj))
            DoJumpUp();
    }
    UpdateMove(d.x > 0 ? MoveDirect::Right : MoveDirect::Left);
}

void Z_Chaser::UpdateMove(MoveDirect moveDirect) {
    if (IsDie()) return;
    SetDirectToward(moveDirect, false);
    if (!IsSimulated()) SetSimulated(true);
    if (!CheckCanMove()) return;
    if (ChasmAhead(0.5f)) {
        DoIdle(false);
        return;
    }
    if (IS_TOWARD_TO_CHASM) return;
    const float vx = std::fabs(Velocity().x);
    const float runSpeed = m_ZombieData->m_RunSpeed;
    if ((vx == runSpeed && IS_DETECT_ENEMY) || (vx == m_ZombieData->m_WalkSpeed && !IS_DETECT_ENEMY)) return;
    const bool grounded = OnPlatform();
    const float factor = grounded ? 1 : kAirControl;
    if (!IS_MOVING && grounded) {
        m_CurrentState = ZombieState::Run;
        PlayLoop(kTrackBody, GetAnimMove());
        IS_MOVING = true;
    }
    SetVelocity({factor * runSpeed * DirectSign(moveDirect), Velocity().y});
}

bool Z_Chaser::CheckPlatformToJump() {
    if (IsDie()) return false;
    // Time to rise and come back to the same height. At speed 8.58 and scale 1 it is about 1.75 s,
    // so a run speed of 2 puts the probe about 4.5 units ahead.
    const float t = 2 * m_JumpSpeed / (m_GravityScale * 9.81f);
    const float run = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_RunSpeed : 0;
    const engine::Vec2 probe =
        Position() + engine::Vec2((run * t + 1) * DirectSign(m_TowardDirect), m_JumpHeight * 0.7f);
    if (!engine::Physics2D::Raycast(probe, {0, -1}, kLandingRayLength, m_LayerGround)) return false;
    DoJumpToward();
    return true;
}

bool Z_Chaser::CanStartJump() const {
    // The state test refuses a second jump while the body still touches the platform it is
    // leaving.
    return !IsDie() && OnPlatform() && m_CurrentState != ZombieState::Jump;
}

void Z_Chaser::StartJump(engine::Vec2 velocity) {
    SetVelocity(velocity);
    m_CurrentState = ZombieState::Jump;
    PlayOnce(kTrackBody, GetAnimJumpUp());
}

void Z_Chaser::DoJumpToward() {
    if (IsDie()) return;
    const float run = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_RunSpeed : 0;
    StartJump({run * DirectSign(m_TowardDirect), m_JumpSpeed});
}

void Z_Chaser::DoJumpUp() {
    if (!CanStartJump()) return;
    StartJump({0, m_JumpSpeed});
}

void Z_Chaser::DoJumpDown() {
    if (!CanStartJump()) return;
    if (DropThroughPlatform(kDropIgnoreTime, kDropSpeed)) OnFall();
}

void Z_Chaser::DoAttack() {
    const bool wasAbleToMove = CAN_MOVE;
    ZombieController::DoAttack();
    // The bite plays only if the base call turned CAN_MOVE from true to false, that is, if an
    // attack really began here.
    if (!wasAbleToMove || CAN_MOVE || IsDie()) return;
    PlayAttackAndFinish();
}

void Z_Chaser::AIUpdateAttack() {
    if (!IsDie()) m_CurrentState = ZombieState::Idle;
    ZombieController::AIUpdateAttack();
}

void Z_Chaser::OnAttackFinish() {
    if (IsDie()) return;
    DoIdle(true);
    ZombieController::OnAttackFinish();
}

// --- chaser B --------------------------------------------------------------------------------------------

void Z_Chaser_B::OnCreate() {
    // The height must be set before the base call, which computes the jump speed from it.
    m_JumpHeight = kJumpHeight;
    Z_Chaser::OnCreate();
}

void Z_Chaser_B::LoadConfig() {
    m_JumpHeight = kJumpHeight;
    Z_Chaser::LoadConfig();
}
