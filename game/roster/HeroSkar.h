#pragma once
// Two-gun heroes and Skar. HeroMercBase makes the normal attack alternate between a left and a right gun:
// each attack animation plays on its gun's own track and its event fires that gun. Skar's skills are
// timed buffs: BerserkerRage (faster fire, an endless magazine) and Punish (a higher critical chance);
// both may run at once, each ends on its own timer.
#include "hero/HeroController.h"

class HeroMercBase : public HeroController {
public:
    static constexpr int kTrackGun1 = 16, kTrackGun2 = 17;
    std::string m_BoneFirePoint1, m_BoneGunDirect1, m_BoneFirePoint2, m_BoneGunDirect2;
    int m_CurShootingGun = 1;

    void Awake() override;
    void InitHeroAnim() override;
    void AnimAttack() override;
    std::string GetAnimAttack() override;
    FireDirect GetFireDirect(bool forSpawnBullet, WeaponHandSide side) override;

private:
    int m_GunEventListener = 0;
};

class HeroSkar : public HeroMercBase {
    ENGINE_METHODS(HeroSkar, HeroController, {"DoEndSkillBerserkerRage", &HeroSkar::DoEndSkillBerserkerRage},
                   {"DoEndSkillPunish", &HeroSkar::DoEndSkillPunish})
public:
    static constexpr int kTrackRage = 5, kTrackPunish = 6;
    static constexpr int kEndlessMagazine = 1000000;

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillBerserkerRage, m_SkillPunish;
    float m_PassiveValue = 0.1f;
    float m_TimeBerserkerRage = 5;
    float m_TimePunish = 5;
    float m_SpeedAttackBuff = 1;
    float m_CritBuff = 1;
    bool IS_PUNISHING = false;
    bool IS_BERSERKER_RAGING = false;
    float m_CurBulletCount = 0;

    void Awake() override;
    void Start() override;
    BulletController* DoSpawnBullet(const TemplatePtr& prefab, WeaponModel::BulletPositionType type, engine::Vec2 spawn,
                                    engine::Vec2 target, float dam, float critChance, float critValue,
                                    float headShotChance, float freezeChance) override;

    void LoadSkillData();
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoStartSkillBerserkerRage();
    void DoEndSkillBerserkerRage();
    void DoStartSkillPunish();
    void DoEndSkillPunish();
    // The passive: a critical hit heals a share of its damage. Bound to the hero's own bullet hits.
    void OnBulletHitEnemy(const DamModel* dam);

private:
    void IdleKeepingVelocity();
};
