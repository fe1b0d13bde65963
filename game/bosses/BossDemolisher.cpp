// Demolisher: saw series, whirling spins and flame bursts on the ground runner.
#include "bosses/BossDemolisher.h"

#include <cmath>

#include "app/SoundConfig.h"
#include "bosses/BossKit.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "level/TrapDPS.h"
#include "run/InGameManager.h"

namespace {
constexpr const char* kAnimSaw = "skill_DemolisherSaw";
constexpr const char* kAnimWhirl = "skill_WhirlingDeath";
constexpr const char* kAnimFlameStart = "skill_FlameThrower_start";
constexpr const char* kAnimFlameLoop = "skill_FlameThrower_loop";
constexpr const char* kAnimFlameEnd = "skill_FlameThrower_end";
constexpr const char* kFootstepTemplate = "Prefabs/GamePlay/Characters/Boss/Effects/DemolisherFootstep";
constexpr float kFlameTurn = -90;

// Shows or hides an effect. The object is activated before Play, because a particle system on an
// inactive object doesn't play. An empty handle is skipped.
void ShowFx(const engine::Handle<engine::ParticleSystem>& fx, bool shown) {
    auto* particles = fx.Get();
    if (!particles) return;
    particles->GetGameObject()->SetActive(shown);
    if (shown)
        particles->Play();
    else
        particles->Stop();
}
}  // namespace

void BossDemolisher::OnCreate() {
    Z_Runner::OnCreate();
    ShowFx(m_ParticleDieFX, false);
    if (auto* flame = m_FireThrower.Get()) {
        flame->AUTO_ON_OFF = false;
        // A beam trap stands upright; the boss's points ahead of it, and turns with its facing.
        flame->GetTransform()->SetLocalRotationZ(kFlameTurn);
        flame->DoOff();
    }
    SetTrail(false);
    // The saw hurts only while a swing or a whirl has it out.
    SetSawBox(false);
}

void BossDemolisher::OnStart() {
    Z_Runner::OnStart();
    ListenToSkeleton();
}

void BossDemolisher::ListenToSkeleton() {
    // A name the skeleton lacks completes on its own after a while, so a skill never stalls on it.
    m_Anim.Bind(*this);
    m_Anim.OnEvent("foot_step_Right", [this] { SpawnFootStepFX(true); });
    m_Anim.OnEvent("foot_step_Left", [this] { SpawnFootStepFX(false); });
    // Two different events put the saw out, and one takes it back. The end handlers of the swing
    // and the whirl also close the box, so an animation without dam_disable doesn't leave it on
    // afterwards.
    m_Anim.OnEvent("pull_saw_back", [this] { SetSawBox(true); });
    m_Anim.OnEvent("dam_enable", [this] { SetSawBox(true); });
    m_Anim.OnEvent("dam_disable", [this] { SetSawBox(false); });
    m_Anim.OnComplete(kAnimFlameStart, [this] { OnSkillFlameThrowerStartFinish(); });
    m_Anim.OnComplete(kAnimFlameEnd, [this] { OnSkillFlameThrowerEnd(); });
    m_Anim.OnComplete(kAnimSaw, [this] { OnSkillDemolisherSawEnd(); });
    m_Anim.OnComplete(kAnimWhirl, [this] { OnSkillWhirlingDeathEnd(); });
}

void BossDemolisher::ResetData() {
    Z_Runner::ResetData();
    // m_OldSkill is left as it is: the saw series begun by OnAppearFinish overwrites it before
    // NextSkill reads it.
    m_CurSkill = Skill::None;
}

void BossDemolisher::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    // Both feet draw on one template, so it is registered once with 4 * 2 = 8 rather than once per
    // foot.
    if (auto footstep = engine::Resources::Load<engine::ObjectTemplate>(kFootstepTemplate))
        engine::ObjectPool::Instance().Register(footstep, kFootstepPool * 2);
}

void BossDemolisher::LoadConfig() {
    ZombieController::LoadConfig();
    if (!m_ZombieData) return;
    // The detection range is written to the loaded record and to the current one, so both agree
    // after a reload.
    m_ZombieData->m_RangeDetect = kDetectRange;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_RangeDetect = kDetectRange;
    BossKit::LoadSkillDamages(*this, {{"DemolisherSaw", &m_DamDemolisherSaw},
                                      {"WhirlingDeath", &m_DamWhirlingDeath},
                                      {"FlameThrower", &m_DamFlameThrower}});
    // This has to follow LoadSkillDamages, which gets the address of m_DamFlameThrower; earlier,
    // the flame would take the old value. The saw needs no such step, as each saw skill hands its
    // damage to the box when it starts.
    if (auto* flame = m_FireThrower.Get()) flame->m_Dam = m_DamFlameThrower;
}

bool BossDemolisher::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    const bool taken = Z_Runner::DoHitted(damModel, collidePoint, correctCollidePoint);
    // At half health the burst and spin counters are written up; the next turn resets them, as the
    // repeat counts stay one each.
    if (m_ZombieDataCurrent && m_ZombieData && m_ZombieDataCurrent->m_HP <= 0.5f * m_ZombieData->m_HP) {
        // Traced with one repeat each: the next end handler raises 2 to 3, and 3 < 1 is false, so
        // NextSkill follows just as it would from 1.
        countFlameThrower = 2;
        countWhirlingDeath = 2;
    }
    return taken;
}

void BossDemolisher::Appear() {
    Z_Runner::Appear();
    InGameManager::ShakeCam(0.35f, 8, 9);
}

void BossDemolisher::OnAppearFinish() {
    // The flag is read before the base call, so a repeated finish can't start a second saw series.
    if (IsDie() || IS_APPEAR_FINISH) return;
    Z_Runner::OnAppearFinish();
    StartScheduleDemolisherSaw();
}

// Base movement is cut off during a whirl, here and in UpdateKeepMoving. The two tests must stay
// alike, or one path would still reach the base in mid-spin.
void BossDemolisher::UpdateMove(MoveDirect moveDirect) {
    if (m_CurSkill != Skill::WhirlingDeath) Z_Runner::UpdateMove(moveDirect);
}

void BossDemolisher::UpdateKeepMoving() {
    if (m_CurSkill != Skill::WhirlingDeath) Z_Runner::UpdateKeepMoving();
}

void BossDemolisher::OnPhysicsStep() {
    if (IsDie()) return;
    if (m_CurSkill == Skill::FlameThrower || m_CurSkill == Skill::WhirlingDeath) {
        // A flame burst or a whirl keeps looking for a target but skips the rest of the base step
        // and the chase.
        UpdateFindTargetAttack();
        return;
    }
    // Reached during the saw series and in the pauses between skills, when m_CurSkill is None.
    Z_Runner::OnPhysicsStep();
    // The chase of the saw series: on toward the target until it is within the saw's reach.
    if (m_CurSkill != Skill::DemolisherSaw || !CAN_MOVE || !IS_APPEAR_FINISH) return;
    // CAN_MOVE is false from the start of a swing until OnSkillDemolisherSawEnd, so the boss
    // doesn't chase while it swings.
    BossKit::ChaseTarget(*this);
}

// Starts one swing of the saw series. In the other skills and in the pauses it does nothing, since
// those start from NextSkill.
void BossDemolisher::DoAttack() {
    if (m_CurSkill != Skill::DemolisherSaw || IsDie()) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target || !target->CAN_ATTACK) return;
    // Only the horizontal distance counts. With the saw's reach of 6, a boss at x = 10 waits for a
    // target at x = 17 (7 > 6) and swings at one at x = 16.
    const float dx = target->GetTransform()->GetPosition().x - GetTransform()->GetPosition().x;
    if (std::fabs(dx) > m_ZombieData->m_Range) return;  // still chasing: the swing waits for its reach
    // The time is stamped only once a swing really begins; the returns above leave it untouched.
    timeAttack = engine::Time::time();
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    DoSkill_DemolisherSaw();
}

// Ends a turn and picks the next skill. It clears what the last skill may have left on, then holds
// the boss still until StartScheduleDemolisherSaw lets it move again.
void BossDemolisher::NextSkill() {
    if (IsDie()) return;
    SetTrail(false);
    SetSawBox(false);
    // Zeroing here makes each turn count from the start, and also wipes the values DoHitted writes
    // at half health.
    countWhirlingDeath = countDemolisherSaw = countFlameThrower = 0;
    CAN_MOVE = false;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    DoTurnTowardTarget();
    // A whirl doesn't write m_OldSkill, so after a whirl it still reads DemolisherSaw and the draw
    // below runs again. A flame burst does write it, which leads back to the saw series here.
    if (m_OldSkill != Skill::DemolisherSaw) {
        StartScheduleDemolisherSaw();
        return;
    }
    // Odd numbers whirl and even ones burn: 37 % 2 is 1 and gives a whirl, 42 % 2 is 0 and gives a
    // flame burst.
    const int r = BossKit::RandomRange(1, 100);
    if (r % 2 == 1)
        DoSkill_WhirlingDeath();
    else
        DoSkill_FlameThrower();
}

// --- saw series -----------------------------------------------------------------------------------------

void BossDemolisher::StartScheduleDemolisherSaw() {
    // DoAttack measures against m_ZombieData's range, so it must hold the saw's reach before the
    // first swing.
    if (m_ZombieData) m_ZombieData->m_Range = kSawRange;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_Range = kSawRange;
    m_CurSkill = m_OldSkill = Skill::DemolisherSaw;
    BossKit::LogSkillStart(*this, "DemolisherSaw");
    // No animation starts here. Setting the skill and CAN_MOVE opens the chase in OnPhysicsStep,
    // and the swings then come from DoAttack.
    CAN_MOVE = true;
}

void BossDemolisher::DoSkill_DemolisherSaw() {
    if (IsDie()) return;
    SetTrail(true);
    CAN_MOVE = false;
    if (auto* box = m_SawDamBox.Get()) {
        // The box gets a clone, so the damage written on the next line doesn't change the boss's
        // own record. Without a current record an empty model stands in, which keeps that write
        // valid.
        box->m_ZombieData = m_ZombieDataCurrent ? m_ZombieDataCurrent->Clone() : std::make_shared<ZombieModel>();
        box->m_ZombieData->m_DamShot = m_DamDemolisherSaw;
    }
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimSaw, false);
    // Without the events that put the saw out, it is out for the whole swing.
    if (!m_Anim.HasEvent(kAnimSaw, "dam_enable") && !m_Anim.HasEvent(kAnimSaw, "pull_saw_back")) SetSawBox(true);
    // The blade sound runs on a timer, not on an animation event; PlaySoundBlade drops it if the
    // boss has died by then.
    Invoke("PlaySoundBlade", 1);
}

void BossDemolisher::OnSkillDemolisherSawEnd() {
    if (IsDie()) return;
    CancelInvoke("OnSkillDemolisherSawEnd");
    CAN_MOVE = true;
    SetSawBox(false);
    SetTrail(false);
    OnAttackFinish();
    ++countDemolisherSaw;
    // With three swings to a series, counts 1 and 2 return here with the skill still set, so the
    // chase and DoAttack go on. The third falls through and ends the series.
    if (countDemolisherSaw < numberDemolisherSaw) return;
    // Clearing the skill keeps DoAttack from starting a fourth swing during the second before
    // NextSkill.
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    Invoke("NextSkill", 1);
}

void BossDemolisher::PlaySoundBlade() {
    if (IsDie()) return;
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyMeleeAttack(2);
}

// --- whirling death -------------------------------------------------------------------------------------

void BossDemolisher::DoSkill_WhirlingDeath() {
    if (IsDie()) return;
    // Only m_CurSkill is set. NextSkill depends on m_OldSkill staying DemolisherSaw to allow
    // another random pick.
    m_CurSkill = Skill::WhirlingDeath;
    BossKit::LogSkillStart(*this, "WhirlingDeath");
    SetTrail(true);
    if (auto* box = m_SawDamBox.Get()) {
        box->m_ZombieData = m_ZombieDataCurrent ? m_ZombieDataCurrent->Clone() : std::make_shared<ZombieModel>();
        // The same box serves both saw skills, so its damage has to be set again at each start.
        box->m_ZombieData->m_DamShot = m_DamWhirlingDeath;
    }
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimWhirl, false);
    if (!m_Anim.HasEvent(kAnimWhirl, "dam_enable")) SetSawBox(true);
}

void BossDemolisher::OnSkillWhirlingDeathEnd() {
    if (IsDie()) return;
    CancelInvoke("OnSkillWhirlingDeathEnd");
    // With the skill cleared, the base step and base movement run again during the pause.
    m_CurSkill = Skill::None;
    SetSawBox(false);
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    ++countWhirlingDeath;
    // The names are looked up as strings. With one whirl per turn, 1 < 1 is false and NextSkill
    // follows; with two, the first end would repeat the whirl.
    Invoke(countWhirlingDeath < numberWhirlingDeath ? "DoSkill_WhirlingDeath" : "NextSkill", 1);
}

// --- flame thrower --------------------------------------------------------------------------------------

void BossDemolisher::DoSkill_FlameThrower() {
    if (IsDie()) return;
    // Writing m_OldSkill as well is what makes the saw series follow this burst.
    m_CurSkill = m_OldSkill = Skill::FlameThrower;
    BossKit::LogSkillStart(*this, "FlameThrower");
    SetTrail(false);
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimFlameStart, false);
    // The loop waits behind the start animation and runs until DoSkill_FlameThrowerEnd clears the
    // tracks.
    m_Anim.Queue(kTrackBody, kAnimFlameLoop, true, 0);
    // Timed from the skill's start, not from the first flame. With the default 4 seconds: flame on
    // at 0.1, damage at 0.6, end animation at 4, flame off at 4.5, next skill at 5.
    Invoke("DoSkill_FlameThrowerEnd", m_TimeFlameThrower);
    Invoke("OnSkillFlameThrowerStartFinish", 0.1f);
}

void BossDemolisher::OnSkillFlameThrowerStartFinish() {
    if (IsDie()) return;
    if (auto* flame = m_FireThrower.Get()) {
        flame->IS_ACTIVE = true;
        flame->DoOn();
    }
    // Damage comes half a second after the flame is switched on.
    Invoke("OnFireFX", 0.5f);
}

void BossDemolisher::OnFireFX() {
    if (IsDie()) return;
    if (auto* flame = m_FireThrower.Get()) flame->EnableDam();
}

// Unlike OnFireFX, this has no death check, because DoDie and OnDisable rely on it to put the
// flame out.
void BossDemolisher::OffFireFX() {
    if (auto* flame = m_FireThrower.Get()) {
        flame->DisableDam();
        flame->DoOff();
    }
}

void BossDemolisher::DoSkill_FlameThrowerEnd() {
    if (IsDie()) return;
    Invoke("OffFireFX", 0.5f);
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackBody, kAnimFlameEnd, false);
    ++countFlameThrower;
    Invoke(countFlameThrower < numberFlameThrower ? "DoSkill_FlameThrower" : "NextSkill", 1);
}

// NextSkill comes one second after the burst's end. If this completion arrives later than that,
// the check on m_CurSkill leaves the newly chosen skill in place.
void BossDemolisher::OnSkillFlameThrowerEnd() {
    if (IsDie()) return;
    CancelInvoke("OnSkillFlameThrowerEnd");
    // The turn was already chosen by the burst's end; the end animation only stands the boss down.
    if (m_CurSkill == Skill::FlameThrower) m_CurSkill = Skill::None;
    DoIdle(false);
}

// --- footsteps, death -----------------------------------------------------------------------------------

void BossDemolisher::SpawnFootStepFX(bool isRight) {
    if (IsDie()) return;
    InGameManager::ShakeCam(0.35f, 8, 9);
    const auto& spot = isRight ? m_AnimFootstepRight : m_AnimFootstepLeft;
    // Without a foot spot or a template only the effect is left out; the shake and the sound still
    // happen.
    if (auto* at = spot.Get()) {
        if (auto footstep = engine::Resources::Load<engine::ObjectTemplate>(kFootstepTemplate)) {
            engine::GameObject* fx =
                engine::ObjectPool::Instance().Take(footstep, at->GetTransform()->GetPosition());
            if (fx) engine::ObjectPool::Instance().Return(fx, 3);
        }
    }
    if (auto* sound = GetSoundConfig()) sound->PlaySoundBossFootStep();
}

void BossDemolisher::DoDie(float dam, DamType damType, bool animDie) {
    Z_Runner::DoDie(dam, damType, animDie);
    SetSawBox(false);
    SetTrail(false);
    InGameManager::ShakeCam(0.35f, 8, 9);
    Invoke("ShowParticleDieFX", 0.7f);
    // Called directly, because DoSkill_FlameThrowerEnd returns early on a dead boss and would no
    // longer schedule it.
    OffFireFX();
}

// Runs 0.7 seconds after death, so it must not test IsDie as the skill steps do.
void BossDemolisher::ShowParticleDieFX() {
    ShowFx(m_ParticleDieFX, true);
    if (auto* sound = GetSoundConfig()) sound->PlaySoundRocketBoom();
}

void BossDemolisher::OnDisable() {
    Z_Runner::OnDisable();
    BossKit::StopBossRoutines(*this);
    // The box and the flame are shut here too, so a boss that is disabled in the middle of a skill
    // doesn't come back with either still on.
    SetSawBox(false);
    OffFireFX();
}

void BossDemolisher::SetSawBox(bool on) {
    auto* box = m_SawDamBox.Get();
    if (!box) return;
    if (on)
        box->RefreshDamBox();
    else
        box->DisableDamBox();
}

void BossDemolisher::SetTrail(bool shown) {
    auto* trail = m_TrailSlash.Get();
    if (!trail) return;
    // Cleared on showing and on hiding alike; otherwise old points could draw a streak from where
    // the last swing ended.
    trail->Clear();
    trail->GetGameObject()->SetActive(shown);
}
