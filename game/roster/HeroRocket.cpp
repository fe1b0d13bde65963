/*
 * Drives a charged punch and a timed shield, which keep separate state. The punch goes through
 * wind-up, ready, flight and recovery; timers and clip completions move it on, and flags decide
 * whether an early or late release launches it. During flight the velocity is renewed in each
 * physics step, and control comes back after the end clip. The shield is a flag with a timer that
 * DoHitted reads to reduce damage, so it can be up while other skills are used.
 */
#include "roster/HeroRocket.h"

#include "app/SoundConfig.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroModel.h"
#include "roster/HeroSkillFrame.h"
#include "roster/WeaponDamBox.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

void HeroRocket::Awake() {
    HeroController::Awake();
    m_HeroController = this;
    HeroSkillFrame::AttachLoadSkillData(this, *this);
    engine::Handle<HeroRocket> self(this);
}

void HeroRocket::Start() {
    HeroController::Start();
    engine::Handle<HeroRocket> self(this);
    Kit::AttachSkillMethods<HeroRocket>(this, *this, &HeroRocket::PrepareSkill, &HeroRocket::StartSkill, nullptr);
    // If the clip completes after the ready timer, the punch leaves here even while the skill is
    // still held. If it completes earlier, DoReadyKirinFist or the release launches it.
    Kit::OnComplete(*this, "skill_KirinFist_start", [self] {
        if (self && self->m_ReadyKirinFist) self->DoStartSkillKirinFist();
    });
    // Goes through Invoke, so the clean-up doesn't run inside the animation callback itself.
    Kit::OnComplete(*this, "skill_KirinFist_end", [self] {
        if (self) self->Invoke("OnEndSkillKirinFist", 0);
    });
    if (engine::anim::SkeletonAnimation* shield = m_AnimShielder.Get()) shield->GetGameObject()->SetActive(false);
}

void HeroRocket::LoadSkillData() {
    Kit::TakeRows(*this, {{Code::KiBarrier, &m_SkillKiBarrier}, {Code::KirinFist, &m_SkillKirinFist}});
    // If reading fails, the ratio keeps its earlier value and a warning is logged.
    try {
        Kit::ReadBoth(m_SkillKirinFist, "dmg", m_KirinFistDamRatio);
    } catch (const std::exception& error) {
        engine::LogWarning("HeroRocket: {}", error.what());
    }
}

void HeroRocket::PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    // The shield has no wind-up, so preparing it starts it.
    if (skill->m_NameCode == Code::KiBarrier) return StartSkill(skill, callback);
    if (skill->m_NameCode != Code::KirinFist) return;
    m_OnPrepareKirinFist = callback;  // invoked when the wind-up starts
    if (Kit::OnPlatform(*this)) {
        m_SkillKirinFist = skill;
        DoPrepareKirinFist();
        return;
    }
    // In the air the request is remembered and the callback kept; OnLanding then begins the
    // wind-up.
    m_WaitToStart_KirinFist = true;
    DoEndShootImmediate();
    DoIdle(true);
}

// The base class decides whether this counts as a landing, and its answer is returned unchanged.
bool HeroRocket::OnLanding() {
    const bool landed = HeroController::OnLanding();
    if (landed && m_WaitToStart_KirinFist && !Kit::IsDead(*this)) DoPrepareKirinFist();
    return landed;
}

void HeroRocket::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::KiBarrier) {
        m_SkillKiBarrier = skill;
        // Set before the delayed start, so a hit in between is already reduced.
        m_IsKiBarriering = true;
        Invoke("DoStartSkillKiBarrier", 0);
    } else if (skill->m_NameCode == Code::KirinFist) {
        if (!Kit::OnPlatform(*this)) return;  // a release in the air is dropped
        m_SkillKirinFist = skill;
        // A release after the wind-up launches now. A release at 0.1 s of a 0.2 s wind-up just
        // clears the hold, and DoReadyKirinFist launches when the time is up.
        if (m_ReadyKirinFist) {
            DoStartSkillKirinFist();
        } else {
            m_IsHoldKirinFist = false;  // the punch leaves the moment it is ready
        }
    } else {
        return;
    }
    if (callback) callback();
}

void HeroRocket::DoPrepareKirinFist() {
    if (Kit::IsDead(*this)) return;
    m_ReadyKirinFist = false;
    // Cleared so that a later landing doesn't begin another wind-up.
    m_WaitToStart_KirinFist = false;
    // A skill that requires aim waits for the release; otherwise the punch leaves as soon as it is
    // ready.
    m_IsHoldKirinFist = m_SkillKirinFist && m_SkillKirinFist->m_RequireAim;
    ResetAnim(true);
    m_CanControl = false;
    m_CanMove = false;
    m_CanShoot = false;
    DoEndAim();
    const int side = Kit::MoveSide(*this);
    // The direction is fixed here for the whole punch; a side of 0 counts as right.
    m_KiKirinFistDirect = side < 0 ? MoveDirect::Left : MoveDirect::Right;
    Kit::FaceSide(*this, side);
    DoIdle(true);
    // Without gravity he stays level through wind-up and flight. DoEndSkillKirinFist restores it.
    Kit::SetGravityScale(*this, 0);
    CancelInvoke("DoReadyKirinFist");
    Invoke("DoReadyKirinFist", m_TimePrepareKirinFist);
    Kit::PlayTrack(*this, kTrackFist, "skill_KirinFist_start", false, false);
    // Moved out so that it runs once. A moved-from std::function has an unspecified value, hence
    // the explicit reset after it.
    if (auto prepared = std::move(m_OnPrepareKirinFist)) prepared();
    m_OnPrepareKirinFist = nullptr;
}

void HeroRocket::DoReadyKirinFist() {
    if (Kit::IsDead(*this)) return;
    m_ReadyKirinFist = true;
    m_IsKirinFist = false;
    if (!m_IsHoldKirinFist) DoStartSkillKirinFist();
}

float HeroRocket::GetDamKirinFist() const { return Kit::BaseDPS(*this) * m_KirinFistDamRatio; }

// Release, ready timer and clip completion can all lead here. The ready flag is cleared below, so
// a second call for the same punch does nothing.
void HeroRocket::DoStartSkillKirinFist() {
    if (Kit::IsDead(*this) || !m_ReadyKirinFist) return;
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillKirinFist();
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get(); handler && m_SkillKirinFist) {
        // The cooldown counts from the launch, not from the press.
        handler->StartCoolDown(*m_SkillKirinFist);
        handler->SetCanActiveSkill(*m_SkillKirinFist, true);
    }
    m_IsKirinFist = true;
    m_ReadyKirinFist = false;
    m_IsHoldKirinFist = false;
    m_CanControl = false;
    m_CanMove = false;
    m_CanShoot = false;
    m_CanResetPose = false;
    const float side = DirectSign(m_KiKirinFistDirect);
    // 20 units per second for 0.4 s carries him about 8 units if nothing stops him.
    Kit::SetVelocity(*this, {kPunchSpeed * side, 0});
    const float damage = GetDamKirinFist();
    // The punch damage replaces the value in the hero's data before the melee box is refreshed.
    // OnEndSkillKirinFist calls RestoreDamage afterwards.
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_Dmg = damage;
    if (WeaponDamBox* box = m_HeroDamBox.Get()) box->Refresh();
    Kit::PlayTrack(*this, kTrackFist, "skill_KirinFist_loop", true, true);
    Invoke("DoEndSkillKirinFist", kPunchTime);
    InGameManager::ShakeCam(0.35f, 8, 9);
    Kit::BlowBossKillCheck(*this, damage, static_cast<int>(side));
}

void HeroRocket::FixedUpdate() {
    HeroController::FixedUpdate();
    UpdateKeepMoving();
}

// Runs after the base step, so the punch speed overrides what that step did to the velocity, and
// vertical speed stays zero.
void HeroRocket::UpdateKeepMoving() {
    if (m_IsKirinFist) Kit::SetVelocity(*this, {kPunchSpeed * DirectSign(m_KiKirinFistDirect), 0});
}

void HeroRocket::DoEndSkillKirinFist() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkillKirinFist");
    Kit::SetGravityScale(*this, m_GravityScale);
    Kit::SetVelocity(*this, {});
    Kit::PlayTrack(*this, kTrackFist, "skill_KirinFist_end", false, true);
    // Must be cleared, or UpdateKeepMoving would set him moving again in the next physics step.
    m_IsKirinFist = false;
    if (WeaponDamBox* box = m_HeroDamBox.Get()) box->EndBlow();
}

// Last stage, after the end clip. Until now he could neither move nor shoot, although the flight
// was already over.
void HeroRocket::OnEndSkillKirinFist() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("OnEndSkillKirinFist");
    m_CanControl = true;
    m_CanMove = true;
    m_CanShoot = true;
    m_CanResetPose = true;
    Kit::SetGravityScale(*this, m_GravityScale);
    ResetAnim(true);
    Kit::RestoreDamage(*this);
    Kit::IdleOrFall(*this);
    HeroController::DoEndSkill();
    Kit::EnableAllSkills(*this);
}

// A missing shield or animation is ignored, so callers need no check.
void HeroRocket::PlayShield(const std::string& animation, bool loop, int track) {
    engine::anim::SkeletonAnimation* shield = m_AnimShielder.Get();
    if (!shield || !shield->HasAnimation(animation)) return;
    shield->GetAnimationState()->SetAnimation(track, animation, loop);
}

void HeroRocket::DoStartSkillKiBarrier() {
    if (Kit::IsDead(*this)) return;
    // Casting again while the shield is up restarts its full time instead of letting the old timer
    // end it.
    CancelInvoke("DoEndSkillKiBarrier");
    Invoke("DoEndSkillKiBarrier", m_TimeKiBarrier);
    if (engine::anim::SkeletonAnimation* shield = m_AnimShielder.Get()) {
        shield->GetGameObject()->SetActive(true);
        shield->ResetToSetupPose();
        PlayShield("start", false, 0);
        if (shield->HasAnimation("loop")) shield->GetAnimationState()->AddAnimation(0, "loop", true, 0);
    }
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillShieldStart();
    Kit::EnableAllSkills(*this);
}

void HeroRocket::DoEndSkillKiBarrier() {
    // The flag lets the end run once per shield.
    if (Kit::IsDead(*this) || !m_IsKiBarriering) return;
    m_IsKiBarriering = false;
    CancelInvoke("DoEndSkillKiBarrier");
    // Clears both the loop on track 0 and a hit reaction on track 1 before the closing clip.
    if (engine::anim::SkeletonAnimation* shield = m_AnimShielder.Get()) shield->GetAnimationState()->ClearTracks();
    PlayShield("end", false, 0);
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillShieldEnd();
}

bool HeroRocket::DoHitted(DamModel& damData, ZombieController* zombieAttack) {
    if (Kit::IsDead(*this)) return false;
    // Works on a copy, so the caller's damage model keeps its full value.
    DamModel copy = damData.Clone();
    if (m_IsKiBarriering) {
        PlayShield("hitted", false, 1);
        // With the shield up, a hit of 100 reaches the base class as 50.
        copy.m_Dam *= kShieldShare;
    }
    return HeroController::DoHitted(copy, zombieAttack);
}

void HeroRocket::DoDie() {
    // DoEndSkillKiBarrier does nothing for a dead hero, so the shield is switched off here.
    if (engine::anim::SkeletonAnimation* shield = m_AnimShielder.Get()) shield->GetGameObject()->SetActive(false);
    HeroController::DoDie();
}
