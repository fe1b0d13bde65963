/*
 * Runs a boss through a fixed loop: blade storm, short gap, a series of charges, short gap, storm
 * again. Control passes along by animation completion callbacks, delayed calls by method name and
 * timed sequences, and each step returns early once the boss is dead. m_CurSkill and m_IsCharging
 * are the shared state: they tell OnPhysicsStep which motion to keep up and whether touch damage
 * has to be renewed. OnAppearFinish stores the arena edges before it starts the first storm,
 * because the charges take their end points from them.
 */
#include "bosses/BossMantys.h"

#include <cmath>

#include "bosses/BossKit.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "run/GameDataManager.h"

// The boss's own box wins when it is set; otherwise the box inherited from the base class is used.
ZombieDamBox* BossMantys::DamBox() const { return m_DamBox ? m_DamBox.Get() : m_ZombieDamBox.Get(); }

void BossMantys::OnStart() {
    ZombieController::OnStart();
    m_IsLockCam = BossKit::IsCameraLocked();
    m_Anim.m_MissingSeconds = kBladeStormSeconds;
    m_Anim.Bind(*this);
    // The callbacks hold a handle and test it, so one that fires after the boss is gone does
    // nothing.
    engine::Handle<BossMantys> self(this);
    m_Anim.OnComplete("Charge_start", [self] {
        if (self) self->OnChargeStartFinish();
    });
    // Nothing hangs on this clip: the timed sequence in OnChargeStartFinish is what leads to
    // OnChargeEnd.
    m_Anim.OnComplete("Charge_stop", [] {});
    m_Anim.OnComplete("BladeStorm_start", [self] {
        if (self) self->OnBladeStormStartFinish();
    });
    m_Anim.OnComplete("BladeStorm_stop", [self] {
        if (self) self->OnBladeStormEnd();
    });
}

// With no skill set, OnPhysicsStep drives nothing. countCharge is left alone here because
// OnBladeStormEnd zeroes it before each series.
void BossMantys::ResetData() {
    BossController::ResetData();
    m_CurSkill = Skill::None;
    m_IsCharging = false;
}

void BossMantys::LoadConfig() {
    BossController::LoadConfig();
    BossKit::LoadSkillDamages(*this, {{"BladeStorm", &m_DamBladeStorm}, {"Charge", &m_DamCharge}});
}

void BossMantys::OnAppearFinish() {
    if (IS_APPEAR_FINISH || IsDead()) return;
    BossController::OnAppearFinish();
    // The base call may leave the flag unset; then no skill starts, and a later call can try
    // again.
    if (!IS_APPEAR_FINISH) return;
    const BossKit::ArenaBounds bounds = BossKit::GetArenaBounds(*this, 0, kFallbackHalfWidth);
    m_LeftPos = bounds.left;
    m_RightPos = bounds.right;
    m_FirstPos = GetTransform()->GetPosition();
    m_FirstPos.x = (bounds.left.x + bounds.right.x) / 2;
    DoSkill_BladeStorm();
}

// --- blade storm -----------------------------------------------------------------------------------------

void BossMantys::DoSkill_BladeStorm() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "BladeStorm");
    // No skill is set during the wind-up, so OnPhysicsStep neither moves the boss nor renews
    // damage until the start clip completes.
    m_CurSkill = Skill::None;
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, "BladeStorm_start", false);
}

void BossMantys::OnBladeStormStartFinish() {
    if (IsDead()) return;
    m_CurSkill = Skill::BladeStorm;
    // The damage is per tick, not per second: 100 * 0.5 gives 50 for each half-second renewal of
    // the box.
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamBladeStorm * timeUpdate;
    timeCount = engine::Time::time();
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, "BladeStorm_loop", true);
    // A looping clip has no end to wait for, so a timer closes the storm.
    Invoke("DoBladeStormEnd", kBladeStormSeconds);
}

void BossMantys::DoBladeStormEnd() {
    if (IsDead()) return;
    SetVelocity({0, 0});
    // Cleared before the stop clip plays, so the damage ticks end with the loop.
    m_CurSkill = Skill::None;
    m_Anim.Play(kTrackBody, "BladeStorm_stop", false);
}

void BossMantys::OnBladeStormEnd() {
    if (IsDead()) return;
    // DoIdle reaches the base class only while no skill is set, so this has to come first.
    m_CurSkill = Skill::None;
    DoIdle(false);
    countCharge = 0;
    Invoke("DoSkill_Charge", kSkillGap);
}

// --- charges ------------------------------------------------------------------------------------------------

void BossMantys::DoSkill_Charge() {
    if (IsDead()) return;
    BossKit::LogSkillStart(*this, "Charge");
    PrepareCharge(false);
}

void BossMantys::PrepareCharge(bool) {
    if (IsDead()) return;
    // The skill is set but m_IsCharging stays false, so the boss holds still until Charge_start
    // completes.
    m_CurSkill = Skill::Charge;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamCharge;
    SetupChargeDirect();
    engine::Handle<BossMantys> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->AppendCallback([self] {
        BossMantys* boss = self.Get();
        if (!boss || boss->IsDead()) return;
        boss->SetDirectToward(boss->m_SkillChargeStartDirect, true);
        boss->m_Anim.ResetPose();
        boss->m_Anim.ClearTracks();
        boss->m_Anim.Play(kTrackBody, "Charge_start", false);
    });
    sequence->SetId(GetInstanceID());
}

// Aims at the target's side. Without a target the direction flips from the last charge, and from
// None it becomes Left.
void BossMantys::SetupChargeDirect() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    const engine::Vec3 at = GetTransform()->GetPosition();
    if (target) {
        const float targetX = target->GetTransform()->GetPosition().x;
        m_SkillChargeStartDirect = targetX < at.x ? MoveDirect::Left : MoveDirect::Right;
    } else {
        m_SkillChargeStartDirect = m_SkillChargeStartDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left;
    }
    // The charge ends at the arena edge, not at the target, so it runs on past it.
    m_EndPos = m_SkillChargeStartDirect == MoveDirect::Left ? m_LeftPos : m_RightPos;
    GameDataManager* run = GameDataManager::getInstance();
    if (!m_IsLockCam && target && run && run->m_GameMode == GameMode::Strike) {
        const engine::Vec3 targetAt = target->GetTransform()->GetPosition();
        // With a free camera in Strike mode the end lies 8 units beyond the target: for a target
        // at x 20 and a Direction() of 1, that is 28.
        m_EndPos = {targetAt.x + kStrikeOvershoot * Direction(), at.y, targetAt.z};
    }
}

void BossMantys::OnChargeStartFinish() {
    if (IsDead()) return;
    if (ZombieDamBox* box = DamBox()) box->RefreshDamBox();
    m_Anim.Play(kTrackBody, "Charge_loop", true);
    const engine::Vec3 at = GetTransform()->GetPosition();
    const engine::Vec3 d = at - m_EndPos;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    SetVelocity(GetChargeSpeed());
    m_IsCharging = true;
    engine::Handle<BossMantys> self(this);
    auto sequence = engine::Sequence::Create();
    // Velocity does the moving; this interval only times the stop. 36 units at speed 18 give 2
    // seconds.
    sequence->AppendInterval(distance / m_ChargeMoveSpeed)
        .AppendCallback([self] {
            BossMantys* boss = self.Get();
            if (!boss || boss->IsDead()) return;
            boss->SetVelocity({0, 0});
            boss->m_IsCharging = false;
            boss->m_Anim.Play(kTrackBody, "Charge_stop", false);
        })
        .AppendInterval(kChargeStopHold)
        .AppendCallback([self] {
            BossMantys* boss = self.Get();
            if (!boss || boss->IsDead()) return;
            // The turn waits until the stop hold is over, so the boss faces back only after it has
            // halted.
            boss->SetDirectToward(boss->m_SkillChargeStartDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left,
                                  true);
            boss->OnChargeEnd();
        });
    sequence->SetId(GetInstanceID());
}

engine::Vec2 BossMantys::GetChargeSpeed() const { return {m_ChargeMoveSpeed * Direction(), 0}; }

void BossMantys::OnChargeEnd() {
    if (IsDead()) return;
    SetVelocity({0, 0});
    ++countCharge;
    // With numberCharge 3, counts 1 and 2 prepare another charge, aimed afresh, and count 3 ends
    // the series.
    if (countCharge < numberCharge) {
        PrepareCharge(false);
        return;
    }
    m_CurSkill = Skill::None;
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    DoIdle(false);
    Invoke("DoSkill_BladeStorm", kSkillGap);
}

// --- movement -----------------------------------------------------------------------------------------------

void BossMantys::OnPhysicsStep() {
    if (IsDead() || !IS_APPEAR_FINISH) return;
    if (m_CurSkill == Skill::BladeStorm) {
        UpdateFindTargetAttack();
        UpdateKeepMoving();
        const float now = engine::Time::time();
        if (now - timeCount >= timeUpdate) {
            timeCount = now;
            // Off and on again: a hero already standing in the blades is touched anew, not only one that
            // walks in.
            if (ZombieDamBox* box = DamBox()) {
                box->DisableDamBox();
                box->RefreshDamBox();
            }
        }
    } else if (m_CurSkill == Skill::Charge && m_IsCharging) {
        UpdateKeepMoving();
    }
}

void BossMantys::UpdateKeepMoving() {
    if (IsDead()) return;
    engine::Vec2 velocity = Velocity();
    if (m_CurSkill == Skill::BladeStorm && OnPlatform() && m_ZombieData) {
        const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        const float run = m_ZombieData->m_RunSpeed;
        // Only a slow, non-zero speed is raised: 2 with a run speed of 4 doubles the vector. The
        // zero test avoids dividing by zero and lets a standing boss stand.
        if (speed > 0 && speed < run) {
            velocity = velocity * (run / speed);
            SetVelocity(velocity);
        }
    }
    if (m_CurSkill == Skill::Charge && m_IsCharging) {
        // Set again on every step, since the stop timer assumes the speed stays constant.
        velocity = GetChargeSpeed();
        SetVelocity(velocity);
    }
    if (!m_IsLockCam) return;
    engine::Vec3 at = GetTransform()->GetPosition();
    // Both the position and the heading must point outward, so a boss beyond an edge can still
    // move back in.
    const bool pastLeft = velocity.x < 0 && at.x < m_LeftPos.x, pastRight = velocity.x > 0 && at.x > m_RightPos.x;
    if (!pastLeft && !pastRight) return;
    SetVelocity({0, 0});
    at.x = pastLeft ? m_LeftPos.x : m_RightPos.x;
    GetTransform()->SetPosition(at);
}

void BossMantys::UpdateMove(MoveDirect moveDirect) {
    if (IsDead() || !CAN_MOVE || !m_ZombieData) return;
    if (m_CurrentState == ZombieState::Run && std::abs(Velocity().x) >= m_ZombieData->m_RunSpeed) return;
    m_CurrentState = ZombieState::Run;
    // The storm loop keeps playing while the boss runs; outside the storm the run clip takes over.
    if (m_CurSkill != Skill::BladeStorm) m_Anim.Play(kTrackBody, "run", true);
    SetVelocity({m_ZombieData->m_RunSpeed * DirectSign(moveDirect), Velocity().y});
    SetDirectToward(moveDirect, false);
}

void BossMantys::DoIdle(bool isForce) {
    if (m_CurSkill == Skill::None) BossController::DoIdle(isForce);
}
