/*
 * Runs an attack that changes guns shot by shot, and two timed buffs laid over it. AnimAttack
 * plays the animation of the gun whose turn it is, and the fire events inside that animation start
 * the coroutine that spawns the bullet. A skill event reaches StartSkill, which picks the buff by
 * name code. The buff changes m_CurrentWeapon or m_HeroDataCurrent, using base figures from
 * m_HeroData, and leaves its end to a delayed call by method name. Both buffs share
 * m_CanResetPose, which comes back when neither is running.
 */
#include "roster/HeroSkar.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Log.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroModel.h"
#include "roster/HeroSkillFrame.h"
#include "weapons/BulletController.h"
#include "weapons/DamModel.h"

namespace Kit = HeroSkillFrame;
using Code = HeroSkill::NameCode;

// ============================================================ two guns

void HeroMercBase::Awake() {
    HeroController::Awake();
    m_CurShootingGun = 1;
}

void HeroMercBase::InitHeroAnim() {
    HeroController::InitHeroAnim();
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    if (!anim || !anim->GetSkeleton()) return;
    engine::anim::Skeleton* skeleton = anim->GetSkeleton();
    // Gives the name back if the skeleton has such a bone and an empty string if not;
    // GetFireDirect reads the empty string as a sign to use the common fire point.
    auto bone = [&](const char* name) { return skeleton->FindBone(name) ? std::string(name) : std::string(); };
    m_BoneFirePoint1 = bone("fire_point_1");
    m_BoneGunDirect1 = bone("gun_direct_1");
    m_BoneFirePoint2 = bone("fire_point_2");
    m_BoneGunDirect2 = bone("gun_direct_2");
    // The listener holds a handle and not the raw pointer, so an event that arrives after the hero
    // is gone does nothing.
    engine::Handle<HeroMercBase> self(this);
    m_GunEventListener = anim->GetAnimationState()->AddEventListener(
        [self](engine::anim::TrackEntry&, const engine::anim::Event& event) {
            HeroMercBase* hero = self.Get();
            // An attack animation can still reach its fire event after shooting has stopped; that
            // event spawns no bullet.
            if (!hero || !hero->m_IsShooting) return;
            if (event.name == "fire_1") hero->StartCoroutine(hero->ISpawnBullet(WeaponHandSide::Right));
            if (event.name == "fire_2") hero->StartCoroutine(hero->ISpawnBullet(WeaponHandSide::Left));
        });
}

void HeroMercBase::AnimAttack() {
    ++m_CountShoot;
    if (!m_SkeletonAnim) return;
    // The track is chosen before the animation name switches the gun.
    const int track = m_CurShootingGun == 1 ? kTrackGun1 : kTrackGun2;
    Kit::PlayTrack(*this, track, GetAnimAttack(), false, true);
}

// Has a side effect: it hands the turn to the other gun, so call it once per shot. With gun 1
// current it returns the attack_L pose and leaves gun 2 current; the next call returns attack_R
// and leaves gun 1.
std::string HeroMercBase::GetAnimAttack() {
    const int gun = m_CurShootingGun;
    m_CurShootingGun = gun == 1 ? 2 : 1;
    return GetAnimNameByWeaponPose(gun == 1 ? "attack_L" : "attack_R");
}

FireDirect HeroMercBase::GetFireDirect(bool, WeaponHandSide) {
    const std::string& point = m_CurShootingGun == 1 ? m_BoneFirePoint1 : m_BoneFirePoint2;
    FireDirect fd;
    fd.m_FirePoint = Kit::BonePosition(*this, point.empty() ? m_BoneFirePoint : point);
    fd.m_GunDirect = Kit::BonePosition(*this, m_BoneGunDirect);
    return fd;
}

// ============================================================ Skar

void HeroSkar::Awake() {
    HeroMercBase::Awake();
    m_HeroController = this;
    HeroSkillFrame::AttachLoadSkillData(this, *this);
    engine::Handle<HeroSkar> self(this);
}

void HeroSkar::Start() {
    HeroController::Start();
    engine::Handle<HeroSkar> self(this);
    // Skar has no prepare step, and the null end handler is bound as an empty one, because the
    // buffs finish through their own timers.
    Kit::AttachSkillMethods<HeroSkar>(this, *this, nullptr, &HeroSkar::StartSkill, nullptr);
}

BulletController* HeroSkar::DoSpawnBullet(const TemplatePtr& prefab, WeaponModel::BulletPositionType type,
                                          engine::Vec2 spawn, engine::Vec2 target, float dam, float critChance,
                                          float critValue, float headShotChance, float freezeChance) {
    BulletController* bullet = HeroMercBase::DoSpawnBullet(prefab, type, spawn, target, dam, critChance, critValue,
                                                           headShotChance, freezeChance);
    // The passive listens to the hits of his own shots.
    engine::Handle<HeroSkar> self(this);
    // The assignment replaces a handler set earlier on this bullet. The bullet may outlive the
    // hero, hence the handle check inside.
    if (bullet) bullet->m_OnBulletHitEnemy = [self](const BulletHitInfo& hit) {
        if (self) self->OnBulletHitEnemy(hit.dam_model);
    };
    return bullet;
}

// Rage is read before Punish, and a missing row throws. Without a Punish row the rage numbers are
// therefore already loaded, while m_CritBuff and m_TimePunish keep the values they had.
void HeroSkar::LoadSkillData() {
    Kit::TakeRows(*this, {{Code::BerserkerRage, &m_SkillBerserkerRage}, {Code::Punish, &m_SkillPunish}});
    try {
        Kit::ReadBoth(m_SkillBerserkerRage, "value", m_SpeedAttackBuff);
        Kit::ReadBoth(m_SkillBerserkerRage, "time", m_TimeBerserkerRage);
        Kit::ReadBoth(m_SkillBerserkerRage, "passive", m_PassiveValue);
        Kit::ReadBoth(m_SkillPunish, "value", m_CritBuff);
        Kit::ReadBoth(m_SkillPunish, "time", m_TimePunish);
    } catch (const std::exception& error) {
        engine::LogWarning("HeroSkar: {}", error.what());
        return;
    }
    // A row without the "passive" key reads as 0, which would make the heal nothing; 0.1 gives
    // back a tenth of the damage.
    if (m_PassiveValue <= 0) m_PassiveValue = 0.1f;
}

void HeroSkar::StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback) {
    if (!skill || Kit::IsDead(*this)) return;
    if (skill->m_NameCode == Code::Punish) {
        m_SkillPunish = skill;
        DoStartSkillPunish();
    } else if (skill->m_NameCode == Code::BerserkerRage) {
        m_SkillBerserkerRage = skill;
        DoStartSkillBerserkerRage();
    } else {
        return;
    }
    // Reached only for the two known codes, so a foreign skill or a dead hero leaves the callback
    // uncalled.
    if (callback) callback();
    // The other buff's button stays usable while this one runs.
    Kit::EnableAllSkills(*this);
}

// The velocity is taken before DoIdle and put back after it, so casting a buff in mid-run or
// mid-jump does not cost the hero his motion.
void HeroSkar::IdleKeepingVelocity() {
    const engine::Vec2 velocity = Kit::Velocity(*this);
    DoIdle(true);
    Kit::SetVelocity(*this, velocity);
}

void HeroSkar::DoStartSkillBerserkerRage() {
    if (Kit::IsDead(*this) || !m_CurrentWeapon) return;
    // Saved only on the first start. If rage is started again while running, m_Bullets already
    // holds kEndlessMagazine, and saving that would make the endless magazine permanent.
    if (!IS_BERSERKER_RAGING) m_CurBulletCount = static_cast<float>(m_CurrentWeapon->m_Bullets);
    m_CurrentWeapon->m_CurBullets = kEndlessMagazine;
    m_CurrentWeapon->m_Bullets = kEndlessMagazine;
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get()) handler->UpdateWeaponState(*m_CurrentWeapon);
    IdleKeepingVelocity();
    IS_BERSERKER_RAGING = true;
    m_CanResetPose = false;
    Kit::PlayTrack(*this, kTrackRage, "skill_BerserkerRage_loop", true, false);
    // The rate is worked out from the base weapon, so a repeated start does not stack: base 4 with
    // a buff of 0.5 gives 6, and a second start gives 6 again, not 9.
    const float baseRate = m_HeroData && m_HeroData->m_Weapon ? m_HeroData->m_Weapon->m_Rate : m_CurrentWeapon->m_Rate;
    m_CurrentWeapon->m_Rate = baseRate * (1 + m_SpeedAttackBuff);
    Invoke("DoEndSkillBerserkerRage", m_TimeBerserkerRage);
}

void HeroSkar::DoEndSkillBerserkerRage() {
    if (Kit::IsDead(*this) || !m_CurrentWeapon) return;
    CancelInvoke("DoEndSkillBerserkerRage");
    // Both counts get the saved m_Bullets, so the weapon comes out of rage full: with m_Bullets at
    // 30 and 4 rounds left before the cast, it returns as 30 of 30.
    m_CurrentWeapon->m_CurBullets = m_CurBulletCount;
    m_CurrentWeapon->m_Bullets = static_cast<int>(m_CurBulletCount);
    if (HeroControlEventHandler* handler = m_HeroControlEventHandler.Get()) handler->UpdateWeaponState(*m_CurrentWeapon);
    IS_BERSERKER_RAGING = false;
    // Punish may still be playing its loop; in that case DoEndSkillPunish gives the pose reset
    // back.
    if (!IS_PUNISHING) m_CanResetPose = true;
    Kit::PlayTrack(*this, kTrackRage, "skill_BerserkerRage_end", false, false);
    if (m_HeroData && m_HeroData->m_Weapon) m_CurrentWeapon->m_Rate = m_HeroData->m_Weapon->m_Rate;
    HeroController::DoEndSkill();
}

void HeroSkar::DoStartSkillPunish() {
    if (Kit::IsDead(*this)) return;
    IdleKeepingVelocity();
    m_CanResetPose = false;
    IS_PUNISHING = true;
    Kit::PlayTrack(*this, kTrackPunish, "skill_Punish_start", false, false);
    Kit::QueueTrack(*this, kTrackPunish, "skill_Punish_loop", true);
    // Only the current data is raised, so the end can copy the base chance back. A base of 0.2
    // with a buff of 1 becomes 0.4.
    if (m_HeroDataCurrent && m_HeroData) m_HeroDataCurrent->m_CritChance = m_HeroData->m_CritChance * (1 + m_CritBuff);
    Invoke("DoEndSkillPunish", m_TimePunish);
}

void HeroSkar::DoEndSkillPunish() {
    if (Kit::IsDead(*this)) return;
    CancelInvoke("DoEndSkillPunish");
    IS_PUNISHING = false;
    if (!IS_BERSERKER_RAGING) m_CanResetPose = true;
    Kit::PlayTrack(*this, kTrackPunish, "skill_Punish_end", false, false);
    if (m_HeroDataCurrent && m_HeroData) m_HeroDataCurrent->m_CritChance = m_HeroData->m_CritChance;
    HeroController::DoEndSkill();
}

// With m_PassiveValue at 0.1, a critical hit of 200 heals 20. A hit without a damage model, a
// plain hit or a dead hero changes nothing.
void HeroSkar::OnBulletHitEnemy(const DamModel* dam) {
    if (Kit::IsDead(*this) || !dam || !dam->m_IsCrit) return;
    SetHPChange(m_PassiveValue * dam->m_Dam, true, true);
}
