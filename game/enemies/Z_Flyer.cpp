/*
 * Flies enemies straight at their target and, for the chasers, gates this with a timer. The search
 * sets IS_DETECT_ENEMY, UpdateMove turns it into velocity, and DoAttack plays the bite once the
 * base has accepted the attack. A chaser runs the flyer step only in its Move state, so what that
 * step drives pauses while it hovers.
 */
#include "enemies/Z_Flyer.h"

#include <random>

#include "content/GameUtils.h"
#include "engine/anim/SkeletonComponents.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// --- flyer ---------------------------------------------------------------------------------------------

void Z_Flyer::OnCreate() {
    ZombieController::OnCreate();
    m_GravityScale = 0;
    SetBodyGravityScale(0);
}

void Z_Flyer::OnAppearFinish() {
    if (IS_APPEAR_FINISH) return;
    ZombieController::OnAppearFinish();
    DisablePhysicsCollider();
}

void Z_Flyer::UpdateFindTargetAttack() {
    ZombieController::UpdateFindTargetAttack();
    if (IsDie() || !IS_ALIVE) return;
    // A search just ran (its timer restarted): the flyer sees a target inside its detection range.
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // Squared lengths avoid a root: a range of 5 sees a target at offset (3, 4), as 25 <= 25.
    // Between searches the last answer stands.
    if (timeUpdateCount == 0 && target && target->CAN_ATTACK) {
        const float range = m_ZombieData->m_RangeDetect;
        const engine::Vec2 offset = target->GetTransform()->GetPosition().xy() - Position();
        IS_DETECT_ENEMY = offset.SqrLength() <= range * range;
    }
    UpdateMove(MoveDirect::None);
}

void Z_Flyer::UpdateMove(MoveDirect) {
    if (IsDie() || !CheckCanMove() || !IS_DETECT_ENEMY) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return;
    const engine::Vec2 offset = target->GetTransform()->GetPosition().xy() - Position();
    const float speed = m_ZombieData ? m_ZombieData->m_RunSpeed : 0;
    // Offset (3, 4) at speed 2 gives velocity (1.2, 1.6), so distance does not change the pace.
    SetVelocity(offset.Normalized() * speed);
    if (!IsSimulated()) SetSimulated(true);
    // State and animation are set once, at the start of movement; the velocity is renewed on each
    // call.
    if (IS_MOVING) return;
    m_CurrentState = ZombieState::Run;
    if (auto* state = GetAnimState()) state->ClearTrack(1);
    DoAnimMove();
    IS_MOVING = true;
}

void Z_Flyer::DoAttack() {
    const bool wasAbleToMove = CAN_MOVE;
    ZombieController::DoAttack();
    // CAN_MOVE true before and false after the base call means the attack began just now.
    if (!wasAbleToMove || CAN_MOVE || IsDie()) return;
    PlayAttackAndFinish();
}

// --- fly chaser ----------------------------------------------------------------------------------------

float EnemyFlyChase::StablePeriod() const {
    // With the defaults, hovering lasts 1 to 1.5 s, so chasers spawned together fall out of step.
    return m_TimeStable + std::uniform_real_distribution<float>(0, kStableJitter)(GameUtils::Random());
}

void EnemyFlyChase::ResetData() {
    Z_Flyer::ResetData();
    m_CurState = State::Stable;
    m_TimeChangeState = 0;
    m_TimePeriod = StablePeriod();
}

// Idle is started once, on the step that leaves Move.
void EnemyFlyChase::OnPhysicsStep() {
    const State before = m_CurState;
    UpdateMoveState();
    if (m_CurState == State::Move)
        Z_Flyer::OnPhysicsStep();
    else if (before == State::Move)
        DoIdle(true);
}

void EnemyFlyChase::UpdateMoveState() {
    m_TimeChangeState += engine::Time::fixedDeltaTime();
    if (m_TimeChangeState > m_TimePeriod) ChangeState();
}

void EnemyFlyChase::ChangeState() {
    if (m_CurState == State::Move) {
        m_CurState = State::Stable;
        m_TimePeriod = StablePeriod();
    } else {
        m_CurState = State::Move;
        m_TimePeriod = m_TimeMove;
    }
    m_TimeChangeState = 0;
}

// --- bat -------------------------------------------------------------------------------------------------

void Z_Bat::DoDie(float dam, DamType damType, bool animDie) {
    ZombieController::DoDie(dam, damType, animDie);
    SetHolderActive(false);
}
