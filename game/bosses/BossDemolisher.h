/*
 * Runs the boss as a small state machine around m_CurSkill. The saw series waits for DoAttack,
 * while whirls and flame bursts start straight from NextSkill. Animation events open and close the
 * saw's damage box; animation ends and named delayed calls lead from one step to the next and
 * finally back to NextSkill, which reads m_OldSkill to choose. The skill steps test for death
 * first, so a delayed call that arrives late starts nothing on a dead boss.
 */
#pragma once
// Demolisher: a heavy walker with a saw arm and a flame thrower. Its turn is a saw series (it chases the
// hero and swings three times, each swing fired by the attack cool-down), then whirling spins and flame
// bursts at random until a flame burst, then the saw series again.
#include <memory>
#include <string>

#include "bosses/BossAnimator.h"
#include "enemies/Z_Runner.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
class ObjectTemplate;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class ZombieDamBox;
class FireThrowerTrap;

class BossDemolisher : public Z_Runner {
public:
    // Invoke and CancelInvoke name their methods by these strings, so a method used in a delayed
    // call needs an entry here with exactly the same spelling.
    ENGINE_METHODS(BossDemolisher, Z_Runner, {"NextSkill", &BossDemolisher::NextSkill},
                   {"DoSkill_DemolisherSaw", &BossDemolisher::DoSkill_DemolisherSaw},
                   {"DoSkill_WhirlingDeath", &BossDemolisher::DoSkill_WhirlingDeath},
                   {"DoSkill_FlameThrower", &BossDemolisher::DoSkill_FlameThrower},
                   {"DoSkill_FlameThrowerEnd", &BossDemolisher::DoSkill_FlameThrowerEnd},
                   {"OnSkillFlameThrowerStartFinish", &BossDemolisher::OnSkillFlameThrowerStartFinish},
                   {"OnSkillFlameThrowerEnd", &BossDemolisher::OnSkillFlameThrowerEnd},
                   {"OnSkillDemolisherSawEnd", &BossDemolisher::OnSkillDemolisherSawEnd},
                   {"OnSkillWhirlingDeathEnd", &BossDemolisher::OnSkillWhirlingDeathEnd},
                   {"OnFireFX", &BossDemolisher::OnFireFX}, {"OffFireFX", &BossDemolisher::OffFireFX},
                   {"PlaySoundBlade", &BossDemolisher::PlaySoundBlade},
                   {"ShowParticleDieFX", &BossDemolisher::ShowParticleDieFX})

    enum class Skill { None = 0, FlameThrower = 1, DemolisherSaw = 2, WhirlingDeath = 3 };

    // These replace the ranges of the stat record: detection on load, reach when a saw series
    // starts. The boss notices a target from up to 50 away and then has to close in to 6.
    static constexpr float kSawRange = 6, kDetectRange = 50;
    static constexpr int kFootstepPool = 4;

    Skill m_CurSkill = Skill::None;
    // The last saw series or flame burst. A whirl leaves it unchanged, and NextSkill relies on
    // that.
    Skill m_OldSkill = Skill::None;
    engine::Handle<ZombieDamBox> m_SawDamBox;
    float m_DamDemolisherSaw = 350, m_DamWhirlingDeath = 300, m_DamFlameThrower = 300;
    // Repeats per turn; the counters below hold how many are done and go back to zero in
    // NextSkill.
    int numberWhirlingDeath = 1, numberDemolisherSaw = 3, numberFlameThrower = 1;
    int countWhirlingDeath = 0, countDemolisherSaw = 0, countFlameThrower = 0;
    float m_TimeFlameThrower = 4;
    // Used only for their positions, where the footstep effects appear.
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFootstepLeft, m_AnimFootstepRight;
    engine::Handle<engine::ParticleSystem> m_ParticleDieFX;
    engine::Handle<FireThrowerTrap> m_FireThrower;
    engine::Handle<engine::TrailRenderer> m_TrailSlash;

    void OnCreate() override;
    void OnStart() override;
    void ResetData() override;
    void LoadPrefabs() override;
    void LoadConfig() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) override;
    void Appear() override;
    void OnAppearFinish() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnPhysicsStep() override;
    void DoAttack() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnDisable() override;

    void OffFireFX();
    void OnFireFX();
    void SpawnFootStepFX(bool isRight);
    void StartScheduleDemolisherSaw();
    void DoSkill_DemolisherSaw();
    void DoSkill_WhirlingDeath();
    void OnSkillWhirlingDeathEnd();
    void NextSkill();
    void DoSkill_FlameThrower();
    void OnSkillFlameThrowerStartFinish();
    void DoSkill_FlameThrowerEnd();
    void OnSkillFlameThrowerEnd();
    void PlaySoundBlade();
    void OnSkillDemolisherSawEnd();
    void ShowParticleDieFX();

private:
    void SetSawBox(bool on);
    void SetTrail(bool shown);
    void ListenToSkeleton();
    std::shared_ptr<engine::ObjectTemplate> FootstepTemplate(bool isRight) const;
    BossAnimator m_Anim;
};
