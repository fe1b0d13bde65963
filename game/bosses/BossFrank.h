#pragma once
// Frank: a heavy brute on the high-jumping chaser. It keeps the chaser's hunt, platform jumps and attack
// cool-down and only changes what an attack is: a six-second Throw window, standing and lobbing bouncing
// bombs at the hero from any distance, then a ten-second Punch window, chasing and punching up close, and
// again, with no draw. Every landing shakes the camera.
#include <memory>

#include "bosses/BossAnimator.h"
#include "enemies/Z_Runner.h"

namespace engine {
class ObjectTemplate;
}
class ZombieDamBox;

class BossFrank : public Z_Chaser_B {
public:
    ENGINE_METHODS(BossFrank, Z_Chaser_B, {"NextSkill", &BossFrank::NextSkill})

    enum class Skill { None = 0, Punch = 1, Throw = 2 };

    static constexpr float kAutoDieTime = 1000000;

    Skill m_CurSkill = Skill::None;
    Skill m_OldSkill = Skill::None;
    engine::Handle<ZombieDamBox> m_DamBox;
    float m_DamPunch = 350, m_DamThrow = 300;
    float m_TimeSkill_Punch = 10, m_TimeSkill_Throw = 6;
    std::shared_ptr<engine::ObjectTemplate> m_PrefThrowerBullet;
    engine::Vec3 m_PosGunDirect, m_PosSpawnPoint;
    float m_RangePunch = 3, m_RangeThrow = 100;

    void DoAttack() override;
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnCreate() override;
    void OnStart() override;
    void LoadConfig() override;
    void LoadPrefabs() override;
    void OnLanding() override;
    void ResetData() override;
    void DoIdle(bool isForce) override;
    std::string GetAnimAttack() override;
    void OnAppearFinish() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    std::string GetAnimJumpUp() override { return "jump"; }
    void OnDisable() override;
    void OnPhysicsStep() override;
    void OnAttackFinish() override;

    void InitBones();
    void NextSkill();
    void DoSkill_Punch();
    void DoSkill_Throw();
    void SpawnBouncerBullet();

private:
    bool TargetInRange();
    // Both windows set the shot damage and the attack range the cool-down tests against.
    void SetSkillRecord(float damage, float range);
    BossAnimator m_Anim;
};
