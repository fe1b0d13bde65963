#pragma once
// BigSharky: a land shark on the ground runner. Smash is ten seconds of plain runner chase and bites;
// Dive is one or two runs under ground from one bound of the arena to the other; Sharkbite is two to five
// bites that surface under the target. Under ground it cannot be aimed at or hurt and shows no health bar.
#include "bosses/BossAnimator.h"
#include "enemies/Z_Runner.h"

class ZombieDamBox;

class BossSharky : public Z_Runner {
public:
    ENGINE_METHODS(BossSharky, Z_Runner, {"NextSkill", &BossSharky::NextSkill},
                   {"DoSkill_Smash", &BossSharky::DoSkill_Smash}, {"DoSkill_Dive", &BossSharky::DoSkill_Dive},
                   {"DoSkill_Sharkbite", &BossSharky::DoSkill_Sharkbite},
                   {"OnDiveStartFinish", &BossSharky::OnDiveStartFinish},
                   {"OnSharkbiteStartFinish", &BossSharky::OnSharkbiteStartFinish},
                   {"DoSharkbiteEnd", &BossSharky::DoSharkbiteEnd},
                   {"OnSharkbiteEnd", &BossSharky::OnSharkbiteEnd}, {"OnDiveSurfaced", &BossSharky::OnDiveSurfaced})

    enum class Skill { None = 0, Smash = 1, Dive = 2, Sharkbite = 3 };

    static constexpr float kSmashTime = 10, kStrikeOvershoot = 8;

    Skill m_CurSkill = Skill::None;
    Skill m_OldSkill = Skill::None;
    engine::Vec3 m_LeftPos, m_RightPos;
    MoveDirect m_SkillDiveStartDirect = MoveDirect::Right;
    engine::Handle<ZombieDamBox> m_DamBox;
    engine::Vec3 m_StartPos, m_EndPos;
    engine::Vec3 m_FirstPos;
    float m_DiveMoveSpeed = 20;
    float timeCount = 0, timeUpdate = 0.5f;
    float m_DamSharkBite = 350, m_DamDive = 300;
    int countDive = 0, numberDive = 3, countSharkbite = 0, numberSharkbite = 5;
    bool m_IsLockCam = false;

    void OnCreate() override { Z_Runner::OnCreate(); }
    void OnStart() override;
    void ResetData() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) override;
    void OnAppearFinish() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void LoadConfig() override;
    void OnPhysicsStep() override;
    void DoAttack() override;
    void DoIdle(bool isForce) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnDisable() override;

    void SetupDiveDirect();
    void DoSkill_Smash();
    void DoSkill_Dive();
    void PrepareDive(bool needJump);
    void OnDiveStartFinish();
    void NextSkill();
    void DoSkill_Sharkbite();
    void DoDiveEnd();
    void OnDiveEnd();
    std::string GetSharkbiteAnim() const { return "skill4"; }
    void OnSharkbiteStartFinish();
    void DoSharkbiteEnd();
    void OnSharkbiteEnd();
    // The dive's end animation is over: the shark is above ground again.
    void OnDiveSurfaced();

    bool IsUnderGround() const { return m_CurSkill == Skill::Dive || m_CurSkill == Skill::Sharkbite; }

private:
    void SetUnderGround(bool under);
    void ShowHealthBar(bool shown);
    void FaceDive();
    BossAnimator m_Anim;
};
