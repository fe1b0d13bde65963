/*
 * Drives a hero with two skills fed by one stack, and the trigger region that puts opponents to
 * sleep. The stack grows from damage taken and from a refill each second; starting either skill
 * empties it and turns its fullness into a bonus, on damage for SmashingSolo and on sleep time for
 * EnterSandman. Each skill runs from a prepare step to a start step that takes control away and
 * plays an animation, whose events trigger the effects and whose completion gives control back.
 * The region keeps its own timer, so its sleepers wake independently of the hero's animation.
 */
#include "roster/HeroBob.h"

#include <algorithm>

#include "app/SoundConfig.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "roster/HeroSkillFrame.h"
#include "roster/WeaponDamBox.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/BloodBar.h"
#include "weapons/DamModel.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

namespace {
void PlaySkillSound(void (SoundConfig::*play)()) {
    if (SoundConfig* sounds = SoundConfig::getInstance()) (sounds->*play)();
}
}  // namespace

// ============================================================ the sleep region

void SkillEnterSandmanController::Awake() {
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::Collider2D>();
    SetRange(m_Range);
}

void SkillEnterSandmanController::Start() {
    m_ListSleepEnemy.clear();
    // The collider stays off until StartSkill, so walking into the region before a cast does
    // nothing.
    EnableSleepRegion(false);
}

void SkillEnterSandmanController::SetRange(float range) {
    m_Range = range;
    // The range is applied as the object's scale, so the collider grows with it: a range of 5
    // scales it five times on each axis.
    GetTransform()->SetLocalScale({range, range, range});
}

void SkillEnterSandmanController::StartSkill(float timeSleep) {
    m_ListSleepEnemy.clear();
    // Drops the timer of an earlier cast, which would otherwise end this one too soon.
    CancelInvoke("EndSkill");
    Invoke("EndSkill", timeSleep);
    EnableSleepRegion(true);
}

// Closes the region and wakes everyone on the list. Entries are handles, so a character destroyed
// while asleep is skipped.
void SkillEnterSandmanController::EndSkill() {
    CancelInvoke("EndSkill");
    EnableSleepRegion(false);
    for (const auto& sleeper : m_ListSleepEnemy)
        if (CharacterBase* character = sleeper.Get()) character->DoSleepEnd();
    m_ListSleepEnemy.clear();
}

void SkillEnterSandmanController::EnableSleepRegion(bool isEnable) {
    if (engine::Collider2D* collider = m_Collider.Get()) collider->SetEnabled(isEnable);
}

// Puts an opponent to sleep on entry and remembers it for EndSkill. In PvP the target is the hero
// behind a "HeroHitBox"; otherwise it is the character above a "Zombie" collider. Members of the
// hero's own team and non-trigger colliders are ignored, and so is everything until m_Hero is set.
void SkillEnterSandmanController::OnTriggerEnter2D(engine::Collider2D& other) {
    HeroController* hero = m_Hero.Get();
    if (!hero || !other.isTrigger()) return;
    engine::GameObject* object = other.GetGameObject();
    if (GameDataManager::IsPvP()) {
        if (!object->CompareTag("HeroHitBox")) return;
        HeroHitboxController* box = object->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        if (!target || target->m_PlayTeam == hero->m_PlayTeam) return;
        target->DoSleepStart(kSleepHero);
        m_ListSleepEnemy.emplace_back(target);
        target->DoHittedBySkillFX();
        return;
    }
    if (!object->CompareTag("Zombie")) return;
    CharacterBase* target = object->GetComponentInParent<CharacterBase>();
    if (!target || target->m_PlayTeam == hero->m_PlayTeam) return;
    target->DoSleepStart(kSleepEnemy);
    m_ListSleepEnemy.emplace_back(target);
}

// ============================================================ Bob

void HeroBob::Awake() {
    HeroController::Awake();
    m_HeroController = this;
    // The region needs its owner to tell teams apart; without this link its trigger handler
    // returns at once.
    if (SkillEnterSandmanController* region = m_SkillEnterSandmanCollider.Get()) region->m_Hero = this;
    HeroSkillFrame::AttachLoadSkillData(this, *this);
    engine::Handle<HeroBob> self(this);
    HideShield();
    if (engine::anim::SkeletonAnimation* music = m_AnimMusic.Get()) music->GetGameObject()->SetActive(false);
}

void HeroBob::Start() {
    HeroController::Start();
    engine::Handle<HeroBob> self(this);
    Kit::AttachSkillMethods<HeroBob>(this, *this, &HeroBob::PrepareSkill, &HeroBob::StartSkill, nullptr);
    Kit::OnEvent(*this, "hit_ground", [self] {
        if (!self) return;
        PlaySkillSound(&SoundConfig::PlaySoundSkillSmashingSolo);
        // DoStartSkillSmashingSolo stores (1 + bonus) times the plain damage in m_Dmg, so a larger
        // value here means that the stack added something, and the blow earns the stronger shake.
        const bool boosted = self->m_HeroDataCurrent && self->m_HeroDataCurrent->m_Dmg > self->GetDamSmashingSolo();
        if (boosted) {
            InGameManager::ShakeCam(0.35f, 8, 9);
        } else {
            InGameManager::ShakeCamSmall();
        }
    });
    // The region opens at this point of the cast animation, not when the skill starts, so
    // m_FinalTimeSleep has to be ready before the track plays.
    Kit::OnEvent(*this, "music", [self] {
        if (self && self->IS_INGAME) self->StartRegion();
    });
    Kit::OnEvent(*this, "refresh_dam_box", [self] {
        if (self && self->m_HeroDamBox) self->m_HeroDamBox->Refresh();
    });
    // The end step is scheduled through Invoke, not called inside the completion callback. The end
    // methods cancel that same Invoke, so ending the skill by another path leaves no second call
    // waiting.
    Kit::OnComplete(*this, "skill_SmashingSolo", [self] {
        if (self) self->Invoke("DoEndSkillSmashingSolo", 0);
    });
    Kit::OnComplete(*this, "skill_EnterSandman", [self] {
        if (self) self->Invoke("DoEndSkillEnterSandman", 0);
    });
    StartCoroutine(IRefillStack());
}

// Reads both skills' numbers, then sizes the stack from them. An exception skips the remaining
// reads and the limits after them and is only logged; the capacity is still computed with whatever
// ratio is held.
void HeroBob::LoadSkillData() {
    Kit::TakeRows(*this, {{Code::EnterSandman, &m_SkillEnterSandman}, {Code::SmashingSolo, &m_SkillSmashingSolo}});
    SkillEnterSandmanController* region = m_SkillEnterSandmanCollider.Get();
    try {
        Kit::ReadBoth(m_SkillSmashingSolo, "dmg", m_SmashingSoloDamRatio);
        // Starts from the region's present range, or 5 without a region, so there is a usable
        // value before the row is read.
        float range = region ? region->m_Range : 5;
        Kit::ReadBoth(m_SkillEnterSandman, "range", range);
        Kit::ReadBoth(m_SkillEnterSandman, "time", m_TimeEnterSandman);
        Kit::ReadBoth(m_SkillEnterSandman, "passive", m_StackBloodRatio);
        // Lower limits: the sleep lasts at least 1 and the range is at least 2, whatever the row
        // says.
        if (m_TimeEnterSandman <= 1) m_TimeEnterSandman = 1;
        if (range <= 2) range = 2;
        if (region) region->SetRange(range);
    } catch (const std::exception& error) {
        engine::LogWarning("HeroBob: {}", error.what());
    }
    // Whatever the rows gave, the bar's capacity follows the hero's HP, and a run starts with it full.
    m_StackValueMax = (m_HeroData ? m_HeroData->m_HP : 0) * m_StackBloodRatio;
    if (IS_INGAME) SetStackValue(m_StackValueMax);
}

// ---- the stack ----

void HeroBob::SetStackValue(float value) {
    if (Kit::IsDead(*this)) return;
    m_CurStackValue = value;
    const float fraction = m_StackValueMax > 0 ? value / m_StackValueMax : 0;
    if (BloodBar* bar = m_StackBar.Get()) bar->SetValue(fraction, true);
    if (fraction >= 1) {
        ShowMaxStackFX();
    } else {
        HideMaxStackFX();
    }
}

// Spends the whole stack and returns the bonus. The fraction is taken before the reset: 300 of 600
// gives half of m_MaxStackAffect.
float HeroBob::ApplyStack() {
    const float fraction = m_StackValueMax > 0 ? m_CurStackValue / m_StackValueMax : 0;
    SetStackValue(0);
    return fraction * m_MaxStackAffect;
}

// Damage taken adds to the stack one for one, up to the capacity: 580 plus a hit of 50 stops at
// 600.
void HeroBob::ReceiveDamForStack(float dam) { SetStackValue(std::min(m_StackValueMax, m_CurStackValue + dam)); }

void HeroBob::ShowMaxStackFX() {
    if (engine::ParticleSystem* fx = m_FXMaxStack.Get()) {
        // Hits taken at full stack bring SetStackValue here again and again; the test keeps them
        // from restarting the effect.
        if (!fx->isPlaying()) fx->Play();
    }
}

void HeroBob::HideMaxStackFX() {
    if (engine::ParticleSystem* fx = m_FXMaxStack.Get()) fx->Stop();
}

// Adds a fixed share of the capacity every second for as long as the hero is alive and the stack
// is not full. With a capacity of 600 and a share of 0.1 that would be 60 a second.
engine::Routine HeroBob::IRefillStack() {
    while (true) {
        co_await engine::WaitForSeconds(1);
        if (!Kit::IsDead(*this) && m_CurStackValue < m_StackValueMax)
            SetStackValue(std::min(m_StackValueMax, m_CurStackValue + m_StackValueMax * kRefillShare));
    }
}

void HeroBob::ShowShield() {
    engine::anim::SkeletonAnimation* shield = m_AnimShield.Get();
    if (!shield) return;
    shield->GetGameObject()->SetActive(true);
    if (shield->HasAnimation("hitted")) shield->GetAnimationState()->SetAnimation(0, "hitted", false);
}

void HeroBob::HideShield() {
    if (engine::anim::SkeletonAnimation* shield = m_AnimShield.Get()) shield->GetGameObject()->SetActive(false);
}

// ---- signals ----

void HeroBob::PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::SmashingSolo) {
        // Only stored here. The wind-up begins in StartSkill, and DoPrepareSmashingSolo then calls
        // it.
        m_OnPrepareSmashingSolo = callback;  // invoked when the wind-up starts
        if (!Kit::OnPlatform(*this)) {
            DoEndShootImmediate();
            DoIdle(true);
        }
        return;
    }
    if (skill->m_NameCode != Code::EnterSandman) return;
    m_SkillEnterSandman = skill;
    DoPrepareEnterSandman();
    if (callback) callback();
}

void HeroBob::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::SmashingSolo) {
        m_SkillSmashingSolo = skill;
        DoPrepareSmashingSolo();
    } else if (skill->m_NameCode == Code::EnterSandman) {
        m_SkillEnterSandman = skill;
        // PrepareSkill schedules the same start for this skill. DoStartSkillEnterSandman cancels
        // the pending call and refuses to run while a cast is on, so using both paths still gives
        // one cast.
        DoPrepareEnterSandman();
    } else {
        return;
    }
    if (callback) callback();
}

void HeroBob::TakeAwayControl() {
    m_CanControl = false;
    m_CanMove = false;
    m_CanShoot = false;
    m_CanResetPose = false;
    DoEndAim();
}

// The counterpart of TakeAwayControl, called by both end steps. It also restores the gravity scale
// and the damage, since SmashingSolo overwrites m_Dmg for its blow.
void HeroBob::GiveBackControl() {
    m_CanControl = true;
    m_CanMove = true;
    m_CanShoot = true;
    m_CanResetPose = true;
    Kit::SetGravityScale(*this, m_GravityScale);
    ResetAnim(true);
    Kit::RestoreDamage(*this);
    Kit::IdleOrFall(*this);
}

// ---- SmashingSolo ----

void HeroBob::DoPrepareSmashingSolo() {
    if (Kit::IsDead(*this)) return;
    Kit::SetVelocity(*this, {});
    DoIdle(true);
    m_ReadySmashingSolo = false;
    ResetAnim(true);
    m_CanControl = false;
    m_CanMove = false;
    m_CanShoot = false;
    DoEndAim();
    const int side = Kit::MoveSide(*this);
    // Only a negative side means left; zero goes to the right.
    m_KiSmashingSoloDirect = side < 0 ? MoveDirect::Left : MoveDirect::Right;
    Kit::FaceSide(*this, side);
    CancelInvoke("DoReadySmashingSolo");
    Invoke("DoReadySmashingSolo", m_TimePrepareSmashingSolo);
    // Moved out before the call so that it runs once per wind-up. A moved-from std::function has
    // an unspecified state, hence the explicit reset after it.
    if (auto prepared = std::move(m_OnPrepareSmashingSolo)) prepared();
    m_OnPrepareSmashingSolo = nullptr;
}

void HeroBob::DoReadySmashingSolo() {
    if (Kit::IsDead(*this)) return;
    m_ReadySmashingSolo = true;
    DoStartSkillSmashingSolo();
}

// The damage without the stack bonus. The hit_ground handler also uses it as the mark for a
// boosted blow.
float HeroBob::GetDamSmashingSolo() const { return Kit::BaseDPS(*this) * m_SmashingSoloDamRatio; }

void HeroBob::DoStartSkillSmashingSolo() {
    if (Kit::IsDead(*this) || !m_ReadySmashingSolo) return;
    Kit::SetVelocity(*this, {});
    DoIdle(true);
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get(); handler && m_SkillSmashingSolo) {
        handler->StartCoolDown(*m_SkillSmashingSolo);
        handler->SetCanActiveSkill(*m_SkillSmashingSolo, true);
    }
    m_ReadySmashingSolo = false;
    TakeAwayControl();
    // Taken once, because ApplyStack empties the stack. With a plain damage of 300, a bonus of 0.5
    // makes the blow 450 and, from that bonus up, a critical one.
    const float bonus = ApplyStack();
    const float damage = (1 + bonus) * GetDamSmashingSolo();
    // Written before the track starts, since the hit_ground event reads it during the animation.
    if (m_HeroDataCurrent) m_HeroDataCurrent->m_Dmg = damage;
    if (WeaponDamBox* box = m_HeroDamBox.Get()) {
        box->Refresh();
        box->m_IsCrit = bonus >= 0.5f;
    }
    Kit::PlayTrack(*this, kTrackSkill, "skill_SmashingSolo", false, true);
    Kit::BlowBossKillCheck(*this, damage, static_cast<int>(DirectSign(m_KiSmashingSoloDirect)));
}

// Unlike the EnterSandman end step there is no running flag to test, so the call from DoRespawn
// goes through for a living hero even when no blow was under way.
void HeroBob::DoEndSkillSmashingSolo() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkillSmashingSolo");
    if (WeaponDamBox* box = m_HeroDamBox.Get()) box->EndBlow();
    GiveBackControl();
    HeroController::DoEndSkill(m_CurrentSkill);
    Kit::EnableAllSkills(*this);
}

// ---- EnterSandman ----

void HeroBob::DoPrepareEnterSandman() {
    if (Kit::IsDead(*this)) return;
    Invoke("DoStartSkillEnterSandman", 0);
}

void HeroBob::DoStartSkillEnterSandman() {
    CancelInvoke("DoStartSkillEnterSandman");
    if (Kit::IsDead(*this) || m_IsEnterSandmaning) return;
    // While this is set, DoHitted cancels damage and a second start is refused.
    // DoEndSkillEnterSandman clears it.
    m_IsEnterSandmaning = true;
    Kit::SetVelocity(*this, {});
    DoIdle(true);
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get(); handler && m_SkillEnterSandman) {
        handler->StartCoolDown(*m_SkillEnterSandman);
        handler->SetCanActiveSkill(*m_SkillEnterSandman, true);
    }
    // The stack lengthens the sleep: 4 seconds with a bonus of 0.5 become 6. StartRegion passes
    // the result on when the music event fires.
    m_FinalTimeSleep = m_TimeEnterSandman * (1 + ApplyStack());
    TakeAwayControl();
    Kit::PlayTrack(*this, kTrackSkill, "skill_EnterSandman", false, true);
}

void HeroBob::StartRegion() {
    if (SkillEnterSandmanController* region = m_SkillEnterSandmanCollider.Get()) region->StartSkill(m_FinalTimeSleep);
    PlaySkillSound(&SoundConfig::PlaySoundSkillEnterSandman);
    engine::anim::SkeletonAnimation* music = m_AnimMusic.Get();
    if (!music) return;
    music->GetGameObject()->SetActive(true);
    if (music->HasAnimation("music_skill_EnterSandman"))
        music->GetAnimationState()->SetAnimation(kTrackMusic, "music_skill_EnterSandman", true);
}

// Turns the region's collider off so nobody new falls asleep, but leaves its timer running;
// EndSkill does the waking when that runs out.
void HeroBob::DoEndSkillEnterSandman() {
    if (Kit::IsDead(*this) || !m_IsEnterSandmaning) return;
    m_IsEnterSandmaning = false;
    CancelInvoke("DoEndSkillEnterSandman");
    if (engine::anim::SkeletonAnimation* music = m_AnimMusic.Get()) music->GetGameObject()->SetActive(false);
    HideShield();
    GiveBackControl();
    HeroController::DoEndSkill(m_CurrentSkill);
    Kit::EnableAllSkills(*this);
    // The sleepers stay asleep until the region's own end.
    if (SkillEnterSandmanController* region = m_SkillEnterSandmanCollider.Get()) region->EnableSleepRegion(false);
}

// ---- hits and respawn ----

bool HeroBob::DoHitted(DamModel& damData, ZombieController* zombieAttack) {
    // Works on a clone so that zeroing the damage during EnterSandman does not alter the caller's
    // data.
    DamModel copy = damData.Clone();
    if (m_IsEnterSandmaning) {
        copy.m_Dam = 0;
        ShowShield();
    }
    if (!HeroController::DoHitted(copy, zombieAttack)) return false;
    if (Kit::IsDead(*this)) return true;
    // Only a hit the base class accepted, and the hero survived, feeds the stack. During
    // EnterSandman the amount is set to 0 beforehand, so blocked hits add nothing.
    ReceiveDamForStack(copy.m_Dam);
    return true;
}

// Ends both skills before the base respawn, so that control, the damage box and the sleep region
// are not left in mid-skill state. The third argument is ignored and false is passed on.
void HeroBob::DoRespawn(float timeWait, bool force, bool) {
    DoEndSkillEnterSandman();
    DoEndSkillSmashingSolo();
    HeroController::DoRespawn(timeWait, force, false);
}
