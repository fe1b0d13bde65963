#pragma once
// Bob: SmashingSolo, a wind-up and a ground smash through his melee box, and EnterSandman, a song during
// which he takes no damage and after which a sleep region puts the enemies entering it to sleep. His stack
// bar fills with the damage he takes and by itself; each skill use spends the whole bar to strengthen it.
#include <vector>

#include "hero/HeroController.h"

namespace engine {
class CircleCollider2D;
}

// The sleep region: a circle trigger on a child of Bob, opened for a time by the song.
class SkillEnterSandmanController : public engine::Component {
    ENGINE_METHODS(SkillEnterSandmanController, engine::Component, {"EndSkill", &SkillEnterSandmanController::EndSkill})
public:
    static constexpr float kSleepEnemy = 6, kSleepHero = 4;
    engine::Handle<engine::Collider2D> m_Collider;
    float m_Range = 5;
    engine::Handle<HeroController> m_Hero;
    std::vector<engine::Handle<CharacterBase>> m_ListSleepEnemy;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetRange(float range);
    void StartSkill(float timeSleep);
    void EndSkill();
    void EnableSleepRegion(bool isEnable);
};

class HeroBob : public HeroController {
    ENGINE_METHODS(HeroBob, HeroController, {"DoReadySmashingSolo", &HeroBob::DoReadySmashingSolo},
                   {"DoEndSkillSmashingSolo", &HeroBob::DoEndSkillSmashingSolo},
                   {"DoStartSkillEnterSandman", &HeroBob::DoStartSkillEnterSandman},
                   {"DoEndSkillEnterSandman", &HeroBob::DoEndSkillEnterSandman})
public:
    static constexpr int kTrackSkill = 31, kTrackMusic = 32;
    static constexpr float kRefillShare = 0.01f;  // of the capacity per second

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillSmashingSolo, m_SkillEnterSandman;
    float m_SmashingSoloDamRatio = 1;
    float m_TimeEnterSandman = 4.5f;
    float m_FinalTimeSleep = 1.5f;
    float m_StackBloodRatio = 0.15f;
    float m_StackValueMax = 100;
    float m_CurStackValue = 0;
    float m_MaxStackAffect = 1;
    engine::Handle<BloodBar> m_StackBar;
    engine::Handle<engine::ParticleSystem> m_FXMaxStack;
    bool m_ReadySmashingSolo = false;
    float m_TimePrepareSmashingSolo = 0.3f;
    MoveDirect m_KiSmashingSoloDirect = MoveDirect::Right;
    std::function<void()> m_OnPrepareSmashingSolo;
    bool m_IsEnterSandmaning = false;
    engine::Handle<SkillEnterSandmanController> m_SkillEnterSandmanCollider;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimShield;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimMusic;

    void Awake() override;
    void Start() override;
    bool DoHitted(DamModel& damData, ZombieController* zombieAttack) override;
    void DoRespawn(float timeWait, bool force, bool autoRevive) override;
    void DoDie() override { HeroController::DoDie(); }
    bool OnLanding() override { return HeroController::OnLanding(); }

    void LoadSkillData();
    void PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);

    void SetStackValue(float value);
    float ApplyStack();
    void ReceiveDamForStack(float dam);
    void ShowMaxStackFX();
    void HideMaxStackFX();
    void ShowShield();
    void HideShield();

    void DoPrepareSmashingSolo();
    void DoReadySmashingSolo();
    void DoStartSkillSmashingSolo();
    void DoEndSkillSmashingSolo();
    float GetDamSmashingSolo() const;
    void DoPrepareEnterSandman();
    void DoStartSkillEnterSandman();
    void DoEndSkillEnterSandman();

private:
    engine::Routine IRefillStack();
    void StartRegion();
    void TakeAwayControl();
    void GiveBackControl();
};
