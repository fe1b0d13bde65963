#pragma once
// Mantys, the blade boss: a ground boss that alternates two melee skills with no draw, a spinning blade
// storm that hurts on touch for 4.5 s, and a series of fast charges from one side of its arena to the
// other.
#include "bosses/BossController.h"

class ZombieDamBox;

class BossMantys : public BossController {
public:
    ENGINE_METHODS(BossMantys, BossController, {"DoSkill_BladeStorm", &BossMantys::DoSkill_BladeStorm},
                   {"DoSkill_Charge", &BossMantys::DoSkill_Charge},
                   {"DoBladeStormEnd", &BossMantys::DoBladeStormEnd})

    enum class Skill { None = 0, Charge = 1, BladeStorm = 2 };
    static constexpr float kBladeStormSeconds = 4.5f, kSkillGap = 0.5f, kChargeStopHold = 0.2f;
    static constexpr float kStrikeOvershoot = 8, kFallbackHalfWidth = 10;

    Skill m_CurSkill = Skill::None;
    engine::Vec3 m_LeftPos, m_RightPos;
    MoveDirect m_SkillChargeStartDirect = MoveDirect::None;
    engine::Handle<ZombieDamBox> m_DamBox;
    engine::Vec3 m_StartPos, m_EndPos;
    engine::Vec3 m_FirstPos;
    float m_ChargeMoveSpeed = 18;
    float timeCount = 0;
    float timeUpdate = 0.5f;
    float m_DamBladeStorm = 100, m_DamCharge = 150;
    int countCharge = 0;
    int numberCharge = 3;
    bool m_IsCharging = false;
    bool m_IsLockCam = false;

    void OnStart() override;
    void ResetData() override;
    void LoadConfig() override;
    void OnAppearFinish() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnPhysicsStep() override;
    void DoAttack() override {}
    void DoIdle(bool isForce) override;

    void DoSkill_BladeStorm();
    void DoSkill_Charge();
    void PrepareCharge(bool needJump);
    void SetupChargeDirect();
    void OnChargeStartFinish();
    engine::Vec2 GetChargeSpeed() const;
    void OnChargeEnd();
    void OnBladeStormStartFinish();
    void DoBladeStormEnd();
    void OnBladeStormEnd();

private:
    ZombieDamBox* DamBox() const;
    float Direction() const { return static_cast<float>(static_cast<int>(m_SkillChargeStartDirect)); }
};
