/*
 * Holds the state of a hero whose punch and shield run independently. The punch flags describe
 * stages that the delayed methods move through, and the shield needs just one flag and a duration.
 * Constants fix the flight and the shield's share, while the punch's damage ratio is read from
 * skill data.
 */
#pragma once
// Rocket: KirinFist, a wound-up charging punch that carries him forward and hits through his melee box
// (a press in the air waits for the landing), and KiBarrier, a shield that halves the damage he takes.
#include "hero/HeroController.h"

class HeroRocket : public HeroController {
    // These strings are what Invoke and CancelInvoke look up, so they must match the callers.
    ENGINE_METHODS(HeroRocket, HeroController, {"DoReadyKirinFist", &HeroRocket::DoReadyKirinFist},
                   {"DoEndSkillKirinFist", &HeroRocket::DoEndSkillKirinFist},
                   {"OnEndSkillKirinFist", &HeroRocket::OnEndSkillKirinFist},
                   {"DoStartSkillKiBarrier", &HeroRocket::DoStartSkillKiBarrier},
                   {"DoEndSkillKiBarrier", &HeroRocket::DoEndSkillKiBarrier})
public:
    static constexpr int kTrackFist = 6;
    // Units per second, seconds, and the fraction of damage that still gets through the shield.
    static constexpr float kPunchSpeed = 20, kPunchTime = 0.4f, kShieldShare = 0.5f;

    engine::Handle<HeroController> m_HeroController;
    std::shared_ptr<HeroSkill> m_SkillKirinFist, m_SkillKiBarrier;
    float m_KirinFistDamRatio = 1;
    float m_TimePrepareKirinFist = 0.2f;
    MoveDirect m_KiKirinFistDirect = MoveDirect::Right;
    // True between the end of the wind-up time and the launch.
    bool m_ReadyKirinFist = false;
    // While true, the ready timer doesn't launch the punch by itself.
    bool m_IsHoldKirinFist = false;
    // True during flight; FixedUpdate keeps the speed up while it is set.
    bool m_IsKirinFist = false;
    // A press made in the air, waiting for the landing.
    bool m_WaitToStart_KirinFist = false;
    // Kept from the press until the wind-up begins, then called once and emptied.
    std::function<void()> m_OnPrepareKirinFist;
    float m_TimeKiBarrier = 5;
    bool m_IsKiBarriering = false;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimShielder;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    bool DoHitted(DamModel& damData, ZombieController* zombieAttack) override;
    void DoDie() override;
    bool OnLanding() override;

    void LoadSkillData();
    void PrepareSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void StartSkill(const std::shared_ptr<HeroSkill>& skill, const std::function<void()>& callback);
    void DoPrepareKirinFist();
    void DoReadyKirinFist();
    void DoStartSkillKirinFist();
    void DoEndSkillKirinFist();
    void OnEndSkillKirinFist();
    float GetDamKirinFist() const;
    void DoStartSkillKiBarrier();
    void DoEndSkillKiBarrier();
    void UpdateKeepMoving();

private:
    void PlayShield(const std::string& animation, bool loop, int track);
};
