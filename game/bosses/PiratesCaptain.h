#pragma once
// PiratesCaptain: a captain standing on the right of the arena who, once the play scene has handed him
// the hero, draws one of three ranged skills each turn: a cannon barrage of 40 balls around a marker put
// under the hero, a volley of 10 kegs thrown to the left, or one blade wave sliding left on the ground.
#include <memory>

#include "bosses/BossController.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Routine.h"

namespace engine {
class ObjectTemplate;
}
class CannonWarning;

class PiratesCaptain : public BossController {
public:
    ENGINE_METHODS(PiratesCaptain, BossController, {"NextSkill", &PiratesCaptain::NextSkill},
                   {"DoSkill_PowerOfTheTide", &PiratesCaptain::DoSkill_PowerOfTheTide},
                   {"DoSkill_ExplosiveKeg", &PiratesCaptain::DoSkill_ExplosiveKeg},
                   {"DoSkill_CannonBarrage", &PiratesCaptain::DoSkill_CannonBarrage},
                   {"OnCannonBarrageEnd", &PiratesCaptain::OnCannonBarrageEnd},
                   {"OnSpawnCannonBarrage", &PiratesCaptain::OnSpawnCannonBarrage},
                   {"OnSpawnExplosiveKeg", &PiratesCaptain::OnSpawnExplosiveKeg},
                   {"OnExplosiveKegEnd", &PiratesCaptain::OnExplosiveKegEnd},
                   {"OnSpawnBladeSplash", &PiratesCaptain::OnSpawnBladeSplash},
                   {"OnPowerOfTheTideEnd", &PiratesCaptain::OnPowerOfTheTideEnd})

    enum class Skill { None = 0, CannonBarrage = 1, ExplosiveKeg = 2, PowerOfTheTide = 3 };

    static constexpr int kTrackSkill = 1;
    static constexpr int kPoolBladeWave = 4, kPoolCannon = 20, kPoolKeg = 15;
    static constexpr int kCannonBalls = 40, kKegs = 10;
    static constexpr float kCannonDropHeight = 20, kCannonGap = 0.1f;
    static constexpr int kCannonSpreadMin = -6, kCannonSpreadMax = 6;  // integer draw: -6 to 5
    static constexpr float kKegLife = 3.5f, kKegSpeedX = -15, kKegSpeedYMax = 10;
    static constexpr float kKegGap = 0.5f, kKegGapExtra = 0.3f;
    static constexpr float kTideRange = 30, kTideOffsetX = -2;
    static constexpr float kTurnGap = 1, kTargetRetry = 1;

    Skill m_CurSkill = Skill::None;
    float m_DamCannonBarrage = 125, m_DamExplosiveKeg = 100, m_DamPowerOfTheTide = 200;
    // Recorded for a second phase that no skill reads: the keg volley is always 10 kegs and the barrage
    // always 40 balls.
    int numberRoundExplosiveKeg = 4, numberBulletExplosiveKeg = 6;
    float deltaTimeBulletExplosiveKeg = 0.14f;
    int m_CurPhase = 1;
    int numberRoundCannonBarrage = 1;
    float rocketStartOffset = 2, stepDistanceCannonBarrage = 2.5f;
    ZombieBulletModel m_BulletData;
    std::shared_ptr<engine::ObjectTemplate> m_PrefCannon, m_PrefKeg, m_PrefBladeWave;
    engine::Handle<CannonWarning> m_CannonWarning;

    void OnCreate() override;
    void LoadPrefabs() override;
    void LoadConfig() override;
    void OnStart() override;
    void ResetData() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnAppearFinish() override;
    void OnDisable() override;
    void OnDestroyed() override;
    void UpdateMove(MoveDirect) override {}
    void UpdateKeepMoving() override {}
    void OnPhysicsStep() override {}
    void DoAttack() override {}

    void SetPhase(int phase);
    void NextSkill();
    void DoSkill_PowerOfTheTide();
    void DoSkill_ExplosiveKeg();
    void DoSkill_CannonBarrage();
    void OnCannonBarrageEnd();
    void OnSpawnCannonBarrage();
    void OnSpawnExplosiveKeg();
    void OnExplosiveKegEnd();
    void OnSpawnBladeSplash();
    void OnPowerOfTheTideEnd();

    // Balls and kegs thrown in the current skill, for the log and the checks.
    int m_CannonsDropped = 0, m_KegsThrown = 0;

private:
    engine::Routine ICannonBarrage();
    engine::Routine IExplosiveKeg();
    // Starts a skill: its damage into the current record, its animation once on the skill track with
    // idle queued after it; without the animation (or its event) the skill's work runs on a timer.
    void PlaySkillAnim(Skill skill, const char* anim, const char* workStep);
    // Seconds waited for the fight target, and whether the last draw already had to wait.
    float m_TargetWaited = 0;
    bool m_TargetAsked = false;
};
