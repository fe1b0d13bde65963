/*
 * Runs a dash and a melee slash beside a HeroController, plus a passive that reacts to each shot.
 * The dash goes through prepare, start, end and finish, chained by Invoke, and IS_BLINK marks the
 * stretch in which trigger contacts blind others. The slash borrows the hero's own damage value
 * and melee box, and ends on its animation or on a safety timer. Both take control and gravity
 * from the hero, and their last steps hand these back.
 */
#include "roster/HeroMia.h"

#include "app/SoundConfig.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TrailRenderer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "roster/HeroSkillFrame.h"
#include "roster/WeaponDamBox.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

bool HeroMia::Dead() const {
    // True without a controller as well, which is why the methods below may dereference it right
    // after this test.
    HeroController* hero = m_HeroController.Get();
    return !hero || Kit::IsDead(*hero);
}

void HeroMia::Awake() {
    if (!m_HeroController) m_HeroController = GetGameObject()->GetComponent<HeroController>();
    ShowTrail(false);
    if (HeroController* hero = m_HeroController.Get()) HeroSkillFrame::AttachLoadSkillData(this, *hero);
}

void HeroMia::Start() {
    HeroController* hero = m_HeroController.Get();
    if (!hero) {
        engine::LogError("HeroMia: no hero controller beside her");
        return;
    }
    engine::Handle<HeroMia> self(this);
    Kit::AttachSkillMethods<HeroMia>(this, *hero, nullptr, &HeroMia::DoStartSkill, &HeroMia::DoEndSkill);
    hero->m_OnShoot.AddListener([self] {
        if (self) self->OnShoot();
    });
    hero->m_OnDie.AddListener([self] {
        if (self) self->OnDie();
    });
    engine::anim::SkeletonAnimation* anim = hero->m_SkeletonAnim.Get();
    if (engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr) {
        // The listener hears completions from all tracks of the skeleton, so it has to sort them
        // by animation name.
        state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
            if (!self) return;
            const std::string name = entry.AnimationName();
            if (name == "skill_Blink_end") self->OnBlinkFinish();
            // A substring test, because the ground and the air slash share this part of their
            // names.
            if (name.find("skill_SilentSlash") != std::string::npos) self->DoEndSkillSilentSlash();
        });
    }
}

void HeroMia::LoadSkillData() {
    HeroController* hero = m_HeroController.Get();
    if (!hero) return;
    Kit::TakeRows(*hero, {{Code::Blink, &m_SkillBlink}, {Code::SilentSlash, &m_SkillSilentSlash}});
    try {
        Kit::ReadBoth(m_SkillBlink, "speed", m_SpeedBlink);
        Kit::ReadBoth(m_SkillBlink, "time", m_TimeBlink);
        Kit::ReadBoth(m_SkillSilentSlash, "dmg", m_SilentSlashDamRatio);
    } catch (const std::exception& error) {
        engine::LogWarning("HeroMia: {}", error.what());
        // One failed read replaces all three values, including any read before it. The dash then
        // covers 30 * 0.2 = 6 units.
        m_SilentSlashDamRatio = 1;
        m_TimeBlink = 0.2f;
        m_SpeedBlink = 30;
    }
}

void HeroMia::OnShoot() {
    // Assigned on each shot, so the flag is also cleared again: counts 4, 8 and 12 force a
    // critical hit, 5 to 7 do not.
    if (HeroController* hero = m_HeroController.Get()) hero->m_IsForceCrit = hero->m_CountShoot % kCritEvery == 0;
}

void HeroMia::DoStartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Dead()) return;
    if (skill->m_NameCode == Code::Blink) {
        m_SkillBlink = skill;
        DoPrepareBlink();
    } else if (skill->m_NameCode == Code::SilentSlash) {
        m_SkillSilentSlash = skill;
        DoStartSkillSilentSlash();
    } else {
        return;
    }
    if (callback) callback();
}

void HeroMia::DoEndSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    // A Blink is turned away here without its callback, since it ends through its own timer.
    if (!skill || Dead() || skill->m_NameCode != Code::SilentSlash) return;
    // Removes the animation only. Control, gravity and damage are given back by
    // DoEndSkillSilentSlash.
    Kit::ClearTrack(*m_HeroController, kTrackSlash);
    if (callback) callback();
}

void HeroMia::ShowTrail(bool show) {
    engine::TrailRenderer* trail = m_Trail.Get();
    if (!trail) return;
    trail->GetGameObject()->SetActive(show);
    // Points left from the previous dash would otherwise be joined to the new position by a long
    // streak.
    if (show) trail->Clear();
}

// ---- Blink ----

void HeroMia::DoPrepareBlink() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    hero.DoEndShootImmediate();
    hero.m_CanControl = false;
    hero.m_CanResetPose = false;
    // Hits are refused from the preparation on, and accepted again only in OnBlinkFinish.
    hero.m_CanHitted = false;
    hero.DoIdle(true);
    Kit::PlayTrack(hero, kTrackBlink, "skill_Blink_start", false, false);
    Kit::QueueTrack(hero, kTrackBlink, "skill_Blink", true);
    ShowTrail(true);
    Invoke("DoStartSkillBlink", 0);
}

void HeroMia::DoStartSkillBlink() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    hero.m_CanHitted = false;
    Invoke("DoEndSkillBlink", m_TimeBlink);
    IS_BLINK = true;
    Kit::SetGravityScale(hero, 0);
    // With gravity off and no vertical speed the dash is level. At the default values it covers 35
    // * 0.15 = 5.25 units.
    Kit::SetVelocity(hero, {m_SpeedBlink * static_cast<float>(Kit::MoveSide(hero)), 0});
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillBlink();
}

void HeroMia::OnTriggerEnter2D(engine::Collider2D& other) {
    // Contacts arrive outside the dash too; only those with trigger colliders during it count.
    if (!IS_BLINK || Dead() || !other.isTrigger()) return;
    HeroController& hero = *m_HeroController;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag("HeroHitBox")) {
        HeroHitboxController* box = object->GetComponent<HeroHitboxController>();
        HeroController* target = box ? box->m_Hero.Get() : nullptr;
        // Another hero must be on a different team and open to hits at this moment, so one who is
        // dashing as well is not blinded.
        if (target && target->m_PlayTeam != hero.m_PlayTeam && target->CanHitted()) {
            target->DoBlindStart(kBlindHero);
            target->DoHittedBySkillFX();
        }
    } else if (object->CompareTag("Zombie")) {
        // The tagged collider may sit on a child of the enemy, hence the search through the
        // parents. The blindness lasts 3 here against 1.5 for a hero.
        if (ZombieController* zombie = object->GetComponentInParent<ZombieController>()) zombie->DoBlindStart(kBlindEnemy);
    }
}

void HeroMia::DoEndSkillBlink() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    // Gravity comes from the hero's stored m_GravityScale, not from a value saved at the start of
    // the dash.
    Kit::SetGravityScale(hero, hero.m_GravityScale);
    Kit::SetVelocity(hero, {});
    IS_BLINK = false;
    Kit::PlayTrack(hero, kTrackBlink, "skill_Blink_end", false, true);
    // The completion listener calls OnBlinkFinish too, but control is not made to wait for the end
    // animation.
    Invoke("OnBlinkFinish", 0);
    ShowTrail(false);
}

void HeroMia::OnBlinkFinish() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    // Drops the scheduled call in case the animation's completion got here first.
    CancelInvoke("OnBlinkFinish");
    IS_BLINK = false;
    hero.m_CanHitted = true;
    hero.m_CanControl = true;
    hero.m_CanResetPose = true;
    Kit::EnableAllSkills(hero);
    Kit::SetGravityScale(hero, hero.m_GravityScale);
    Kit::IdleOrFall(hero);
    hero.m_CurrentSkill.reset();
}

// ---- SilentSlash ----

float HeroMia::GetDamSilentSlash() const {
    HeroController* hero = m_HeroController.Get();
    return hero ? Kit::BaseDPS(*hero) * m_SilentSlashDamRatio : 0;
}

void HeroMia::DoStartSkillSilentSlash() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    hero.m_CanControl = false;
    hero.m_CanResetPose = false;
    // Without gravity a slash begun in the air does not build up falling speed.
    Kit::SetGravityScale(hero, 0);
    const bool inAir = !Kit::OnPlatform(hero);
    hero.DoIdle(true);
    const float damage = GetDamSilentSlash();
    // The hero's own damage value is overwritten before the box is refreshed. RestoreDamage undoes
    // this in DoEndSkillSilentSlash, so a start that never reached its end would leave the slash
    // damage in place.
    if (hero.m_HeroDataCurrent) hero.m_HeroDataCurrent->m_Dmg = damage;
    if (WeaponDamBox* box = hero.m_HeroDamBox.Get()) box->Refresh();
    const bool hasAir = hero.m_SkeletonAnim && hero.m_SkeletonAnim->HasAnimation("skill_SilentSlash_air");
    if (inAir && !hasAir) engine::LogWarning("Anim not found: skill_SilentSlash_air");
    // The air variant needs both conditions; a skeleton without it uses the ground slash in the
    // air, after the warning.
    Kit::PlayTrack(hero, kTrackSlash, inAir && hasAir ? "skill_SilentSlash_air" : "skill_SilentSlash", false, false);
    if (SoundConfig* sounds = SoundConfig::getInstance()) sounds->PlaySoundSkillSlash();
    // Ends the slash after 1.5 seconds if its animation is cleared or never completes, as the hero
    // would otherwise stay without control.
    Invoke("DoEndSkillSilentSlash", kSlashSafety);
    Kit::BlowBossKillCheck(hero, damage, static_cast<int>(DirectSign(hero.m_TowardDirect)));
}

void HeroMia::DoEndSkillSilentSlash() {
    if (Dead()) return;
    HeroController& hero = *m_HeroController;
    // Stops the safety timer from ending a later slash.
    CancelInvoke("DoEndSkillSilentSlash");
    if (WeaponDamBox* box = hero.m_HeroDamBox.Get()) box->EndBlow();
    hero.m_CanResetPose = true;
    hero.ResetAnim(true);
    hero.m_CanControl = true;
    Kit::SetGravityScale(hero, hero.m_GravityScale);
    Kit::EnableAllSkills(hero);
    Kit::RestoreDamage(hero);
    if (Kit::OnPlatform(hero)) {
        hero.DoIdle(true);
    } else {
        hero.OnFall();
        // In the air she drops straight down: sideways speed is removed and the fall begins at 2
        // instead of from rest.
        Kit::SetVelocity(hero, {0, -2});
    }
    hero.m_CurrentSkill.reset();
}

void HeroMia::OnDie() {
    // DoEndSkillBlink returns at once for a dead hero, so a dash cut short by death has to clear
    // its flag and trail here.
    if (!IS_BLINK) return;
    IS_BLINK = false;
    ShowTrail(false);
}
