// BigSharky: Smash, Dive and Sharkbite on the ground runner.
#include "bosses/BossSharky.h"

#include <cmath>

#include "bosses/BossKit.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "run/GameDataManager.h"
#include "run_ui/BloodBar.h"

namespace {
constexpr const char* kAnimDiveStart = "skill2_start";
constexpr const char* kAnimDiveLoop = "skill2_attack";
constexpr const char* kAnimDiveEnd = "skill2_end";
// In seconds: the wait before each bite, the wait after the last one, and the rest before the next
// skill is drawn.
constexpr float kBiteGap = 2.5f, kBiteEndDelay = 3, kTurnGap = 1.5f;
}  // namespace

void BossSharky::OnStart() {
    Z_Runner::OnStart();
    m_IsLockCam = BossKit::IsCameraLocked();
    // Gives a first direction only. The arena edges are stored later, in OnAppearFinish, and
    // PrepareDive works out the end points again for each pass.
    SetupDiveDirect();
    // A name the skeleton lacks completes on its own after a while, so a skill never stalls on it.
    m_Anim.Bind(*this);
    m_Anim.OnComplete(kAnimDiveStart, [this] { Invoke("OnDiveStartFinish", 0); });
    m_Anim.OnComplete(kAnimDiveEnd, [this] { OnDiveSurfaced(); });
    // The clip name is built once, here, so DoSharkbiteEnd has to play exactly this name for
    // OnSharkbiteEnd to run.
    m_Anim.OnComplete(GetSharkbiteAnim() + "_end", [this] { OnSharkbiteEnd(); });
}

void BossSharky::ResetData() {
    Z_Runner::ResetData();
    m_CurSkill = Skill::None;
    // Both counters carry a series from one delayed call to the next, so a reused shark must not
    // inherit a half-finished one.
    countDive = countSharkbite = 0;
}

void BossSharky::LoadConfig() {
    ZombieController::LoadConfig();
    if (!m_ZombieData) return;
    // The dive takes its multiplier from the skill row named for the fire breath.
    BossKit::LoadSkillDamages(*this, {{"SharkBite", &m_DamSharkBite}, {"FireBreath", &m_DamDive}});
}

bool BossSharky::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    // Below ground the shark takes no damage; false reports that the hit did not land.
    if (IsDie() || IsUnderGround()) return false;
    return Z_Runner::DoHitted(damModel, collidePoint, correctCollidePoint);
}

void BossSharky::OnAppearFinish() {
    if (IsDie() || IS_APPEAR_FINISH) return;
    Z_Runner::OnAppearFinish();
    const engine::Vec3 here = GetTransform()->GetPosition();
    // The edges must be known before any dive, since SetupDiveDirect takes its start and end from
    // them.
    const BossKit::ArenaBounds bounds = BossKit::GetArenaBounds(*this, 2, 8);
    m_LeftPos = bounds.left;
    m_RightPos = bounds.right;
    m_FirstPos = {(m_LeftPos.x + m_RightPos.x) / 2, here.y, here.z};
    // The first skill is always Smash; the random draw begins with NextSkill.
    DoSkill_Smash();
}

void BossSharky::UpdateMove(MoveDirect moveDirect) {
    // Running belongs to Smash alone: a dive is moved by a tween and a bite by setting the
    // position, and the runner's velocity would work against both.
    if (m_CurSkill == Skill::Smash) Z_Runner::UpdateMove(moveDirect);
}

void BossSharky::UpdateKeepMoving() {
    if (m_CurSkill == Skill::Smash) Z_Runner::UpdateKeepMoving();
}

void BossSharky::DoIdle(bool isForce) {
    if (!IsUnderGround()) Z_Runner::DoIdle(isForce);
}

void BossSharky::OnPhysicsStep() {
    if (IsDie()) return;
    if (m_CurSkill == Skill::Sharkbite) {
        // Keeps the target up to date between bites, as each bite comes up at the target's current
        // x.
        DoFindTargetAttack();
        return;
    }
    if (m_CurSkill != Skill::Smash) return;
    Z_Runner::OnPhysicsStep();
    // The runner's chase: on toward the target until it is within bite reach, then the cool-down bites.
    if (!CAN_MOVE || !IS_APPEAR_FINISH || m_Attacking) return;
    BossKit::ChaseTarget(*this);
}

void BossSharky::DoAttack() {
    if (IsDie()) return;
    Z_Runner::DoAttack();
    // The base attack stops the shark in front of its target; the bite itself is the attack animation.
    if (m_CurSkill == Skill::Smash && m_CurrentState == ZombieState::Idle && !CAN_MOVE) PlayAttackAndFinish();
}

void BossSharky::NextSkill() {
    if (IsDie()) return;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    // m_OldSkill is passed because m_CurSkill is already None by the time a dive or a bite series
    // is over.
    switch (BossKit::DrawSkill(3, static_cast<int>(m_OldSkill))) {
        case 0: DoSkill_Smash(); break;
        case 1: DoSkill_Dive(); break;
        default: DoSkill_Sharkbite(); break;
    }
}

void BossSharky::SetupDiveDirect() {
    if (IsDie()) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    const engine::Vec3 here = GetTransform()->GetPosition();
    if (target) {
        const float tx = target->GetTransform()->GetPosition().x;
        m_SkillDiveStartDirect = tx < here.x ? MoveDirect::Left : MoveDirect::Right;
    } else {
        // Without a target the passes alternate between left and right.
        m_SkillDiveStartDirect = m_SkillDiveStartDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left;
    }
    const bool left = m_SkillDiveStartDirect == MoveDirect::Left;
    m_EndPos = left ? m_LeftPos : m_RightPos;
    // The start is the edge opposite the end; DoSharkbiteEnd uses it to choose where the shark
    // comes up.
    m_StartPos = left ? m_RightPos : m_LeftPos;
    const GameDataManager* data = GameDataManager::getInstance();
    if (!m_IsLockCam && target && data && data->m_GameMode == GameMode::Strike) {
        const engine::Vec3 at = target->GetTransform()->GetPosition();
        // With a free camera in Strike mode the pass ends a fixed distance beyond the target
        // instead of at the edge. Only the end changes; m_StartPos remains an arena edge.
        m_EndPos = {at.x + kStrikeOvershoot * DirectSign(m_SkillDiveStartDirect), here.y, at.z};
    }
}

// --- smash ----------------------------------------------------------------------------------------------

void BossSharky::DoSkill_Smash() {
    if (IsDie()) return;
    m_CurSkill = m_OldSkill = Skill::Smash;
    BossKit::LogSkillStart(*this, "Smash");
    // An attack can leave this false, which would keep the chase in OnPhysicsStep from running.
    CAN_MOVE = true;
    ShowHealthBar(true);
    // Smash has no end of its own; the timer moves on whatever the shark is doing.
    Invoke("NextSkill", kSmashTime);
}

// --- dive -----------------------------------------------------------------------------------------------

void BossSharky::DoSkill_Dive() {
    if (IsDie()) return;
    ShowHealthBar(false);
    m_CurrentState = ZombieState::None;
    // DoIdle is refused below ground, so it is called before the dive state is set.
    DoIdle(false);
    m_CurSkill = m_OldSkill = Skill::Dive;
    BossKit::LogSkillStart(*this, "Dive");
    PrepareDive(true);
}

// needJump is true for the first pass, which plays the start clip; later passes of the series are
// already below ground and go straight to the run.
void BossSharky::PrepareDive(bool needJump) {
    if (IsDie()) return;
    SetUnderGround(true);
    m_CurSkill = Skill::Dive;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamDive;
    SetupDiveDirect();
    if (!needJump) {
        OnDiveStartFinish();
        return;
    }
    engine::Handle<BossSharky> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->AppendCallback([self] {
        auto* boss = self.Get();
        if (!boss || boss->IsDie()) return;
        boss->FaceDive();
        boss->m_Anim.ClearTracks();
        boss->m_Anim.Play(kTrackBody, kAnimDiveStart, false);
    });
    sequence->SetId(GetInstanceID());
}

void BossSharky::OnDiveStartFinish() {
    if (IsDie()) return;
    // Reached both by the delayed call from the start clip and directly from PrepareDive. Dropping
    // a pending call keeps a second run from starting over this one.
    CancelInvoke("OnDiveStartFinish");
    CAN_FOCUS = false;
    if (auto* box = m_DamBox.Get()) box->RefreshDamBox();
    ClearAllTracks();
    m_Anim.Play(kTrackBody, kAnimDiveLoop, true);
    FaceDive();
    engine::Transform* transform = GetTransform();
    const float distance = std::fabs(transform->GetPosition().x - m_EndPos.x);
    engine::Handle<BossSharky> self(this);
    // Only x counts: from 4 to -8 is 12 units, so a speed of 6 takes 2 seconds, and 3 with the
    // half-second pauses at both ends.
    auto run = engine::DOMoveX(*transform, m_EndPos.x, distance / m_DiveMoveSpeed);
    run->SetEase(engine::Ease::Linear);
    auto sequence = engine::Sequence::Create();
    sequence->AppendInterval(0.5f)
        .Append(run)
        .AppendInterval(0.5f)
        .AppendCallback([self] {
            auto* boss = self.Get();
            if (!boss || boss->IsDie()) return;
            // Turns the shark round at the end of the pass, before OnDiveEnd decides whether
            // another follows.
            boss->SetDirectToward(boss->m_SkillDiveStartDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left,
                                  true);
            boss->OnDiveEnd();
        });
    sequence->SetId(GetInstanceID());
}

void BossSharky::OnDiveEnd() {
    if (IsDie()) return;
    ++countDive;
    // The limit is drawn anew after each pass, so the length of the series is not known in
    // advance. After one pass a draw of 2 gives another, since 1 < 2; after two passes the same
    // draw ends it.
    numberDive = BossKit::RandomRange(1, 3);
    if (countDive < numberDive) {
        PrepareDive(false);
        return;
    }
    DoDiveEnd();
    // This delay starts together with the end clip and does not wait for OnDiveSurfaced.
    Invoke("NextSkill", kTurnGap);
}

void BossSharky::DoDiveEnd() {
    if (IsDie()) return;
    countDive = 0;
    m_CurSkill = Skill::None;
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimDiveEnd, false);
}

void BossSharky::OnDiveSurfaced() {
    if (IsDie()) return;
    CancelInvoke("OnDiveSurfaced");
    m_CurSkill = Skill::None;
    ShowHealthBar(true);
    // DoIdle does nothing while IsUnderGround() holds, so the shark has to be brought up first.
    SetUnderGround(false);
    DoIdle(true);
}

// --- sharkbite ------------------------------------------------------------------------------------------

void BossSharky::DoSkill_Sharkbite() {
    if (IsDie()) return;
    SetUnderGround(true);
    ShowHealthBar(false);
    m_CurSkill = m_OldSkill = Skill::Sharkbite;
    BossKit::LogSkillStart(*this, "Sharkbite");
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, GetSharkbiteAnim() + "_start", false);
    Invoke("OnSharkbiteStartFinish", kBiteGap);
}

// Does one bite and then books either itself again or the end of the series.
void BossSharky::OnSharkbiteStartFinish() {
    if (IsDie()) return;
    m_CurSkill = Skill::Sharkbite;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamSharkBite;
    if (auto* box = m_DamBox.Get()) box->RefreshDamBox();
    // Right under the target; without one the bite comes up where the shark is.
    if (ZombieTargetAttack* target = m_TargetAttack.Get()) {
        engine::Vec3 at = GetTransform()->GetPosition();
        // Only x is taken over; the shark keeps its own height.
        at.x = target->GetTransform()->GetPosition().x;
        GetTransform()->SetPosition(at);
    }
    CAN_FOCUS = false;
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, GetSharkbiteAnim() + "_attack", false);
    // Drawn anew at each bite, and compared after the bite has started. At count 0 a draw of 1
    // books another; at count 1 the same draw makes this bite the last.
    numberSharkbite = BossKit::RandomRange(1, 5);
    if (countSharkbite < numberSharkbite) {
        ++countSharkbite;
        Invoke("OnSharkbiteStartFinish", kBiteGap);
    } else {
        countSharkbite = 0;
        Invoke("DoSharkbiteEnd", kBiteEndDelay);
    }
}

void BossSharky::DoSharkbiteEnd() {
    if (IsDie()) return;
    // Called for m_StartPos: with the target to the left the shark comes up at the right edge, and
    // the other way round.
    SetupDiveDirect();
    SetVelocity({0, 0});
    engine::Vec3 at = GetTransform()->GetPosition();
    at.x = m_StartPos.x;
    GetTransform()->SetPosition(at);
    m_CurSkill = Skill::None;
    m_Anim.Play(kTrackBody, GetSharkbiteAnim() + "_end", false);
}

void BossSharky::OnSharkbiteEnd() {
    if (IsDie()) return;
    CancelInvoke("OnSharkbiteEnd");
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    SetUnderGround(false);
    ShowHealthBar(true);
    DoIdle(true);
    countSharkbite = 0;
    // Unlike after a dive, the rest begins only when the end clip has completed.
    Invoke("NextSkill", kTurnGap);
}

// --- death and leaving play -----------------------------------------------------------------------------

void BossSharky::DoDie(float dam, DamType damType, bool animDie) {
    // Drops pending bites, dives and skill changes. It runs before the base death, so calls
    // scheduled there are not swept away with them.
    CancelInvoke();
    Z_Runner::DoDie(dam, damType, animDie);
    BossKit::StopBossRoutines(*this);
}

void BossSharky::OnDisable() {
    Z_Runner::OnDisable();
    BossKit::StopBossRoutines(*this);
}

void BossSharky::SetUnderGround(bool under) {
    // Below ground the shark cannot be focused and has no shadow; both come back together.
    CAN_FOCUS = !under;
    if (under)
        HideShadow();
    else
        ShowShadow();
}

void BossSharky::ShowHealthBar(bool shown) {
    auto* bar = m_BloodBar.Get();
    if (!bar) return;
    // A boss announced by the play scene has the scene's health bar instead of its own.
    if (shown && !(IsBoss() && NEED_WARNING))
        bar->Show();
    else if (!shown)
        bar->Hide();
}

void BossSharky::FaceDive() { SetDirectToward(m_SkillDiveStartDirect, true); }
