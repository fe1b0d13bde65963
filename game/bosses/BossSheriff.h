/*
 * Runs the boss's fight as a chain in which NextSkill draws a skill, animation events and delayed
 * calls carry it through its stages, and its end handler queues NextSkill again. m_CurSkill is the
 * state they share: it selects what the physics step does and whether idle, walking and aiming
 * requests get through, so it must be cleared before the boss can idle after a dash or jump. The
 * arena bounds are stored in OnAppearFinish and have to be there before the first skill. Death and
 * disabling break the chain by stopping the pending routines.
 */
#pragma once
// Sheriff: a gunslinger on the aiming gunner with three skills drawn at random, never the same twice in a
// row: WoodPicking, two to four charging dashes across the arena; Rulo6, seven two-gun shots at a point
// locked on the hero, with a lock-on marker and an aiming line; FireInTheEgg, two or three high jumps that
// rain eggs, each with a ground warning. Its own gunner attack is off: it only shoots through its skills.
#include <memory>

#include "bosses/BossAnimator.h"
#include "enemies/Z_Gunner.h"

namespace engine {
class ParticleSystem;
class ObjectTemplate;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class ZombieDamBox;
class LineController;

class BossSheriff : public Z_Gunner {
public:
    // Invoke finds methods by these strings, so a method that is called with a delay must be
    // listed here under the same name.
    ENGINE_METHODS(BossSheriff, Z_Gunner, {"NextSkill", &BossSheriff::NextSkill},
                   {"OnWoodPickingStartFinish", &BossSheriff::OnWoodPickingStartFinish},
                   {"DoFollowTarget", &BossSheriff::DoFollowTarget}, {"DoRulo6Fire", &BossSheriff::DoRulo6Fire},
                   {"DoRulo6End", &BossSheriff::DoRulo6End},
                   {"DoSkill_FireInTheEgg", &BossSheriff::DoSkill_FireInTheEgg},
                   {"DoFireInTheEggDropBomb", &BossSheriff::DoFireInTheEggDropBomb},
                   {"OnFireInTheEggEnd", &BossSheriff::OnFireInTheEggEnd})

    enum class Skill { None = 0, WoodPicking = 1, Rulo6 = 2, FireInTheEgg = 3 };

    static constexpr int kPoolBullet = 6, kPoolEgg = 12, kPoolWarning = 12;
    // kJumpGravity is both the body's gravity scale during a jump and a term of the launch speed.
    static constexpr float kJumpScale = 0.6f, kJumpGrow = 0.5f, kJumpGravity = 1.5f, kEggGap = 0.25f;
    static constexpr float kRulo6Gap = 1.2f, kFollowAgain = 0.75f, kLockedLineWidth = 0.1f;

    Skill m_CurSkill = Skill::None;
    Skill m_LastSkill = Skill::None;
    engine::Vec3 m_LeftPos, m_RightPos;
    MoveDirect m_AttackDirect = MoveDirect::None;
    engine::Handle<ZombieDamBox> m_DamBox;
    std::shared_ptr<engine::ObjectTemplate> m_PrefEgg;
    // m_EndPos is the goal of a dash or jump; m_StartPos is written only when there is no target.
    engine::Vec3 m_StartPos, m_EndPos;
    engine::Vec3 m_FirstPos;
    float m_WoodPickingMoveSpeed = 16;
    float timeCount = 0, timeUpdate = 0.5f;
    float m_DamRulo6 = 100, m_DamFireInTheEgg = 150, m_DamWoodPicking = 200;
    // The limits for dashes and jumps are drawn again during the fight, so their starting values
    // do not last.
    int countWoodPicking = 0, numberWoodPicking = 3;
    // Counts the shots that queue another one, so a series has one shot more than this limit.
    int countRulo6 = 0, numberRulo6 = 6;
    int countFireInTheEgg = 0, numberFireInTheEgg = 3;
    engine::Handle<engine::GameObject> m_BombSpawnPoint, m_FirePoint1, m_FirePoint2;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabWarningBomb;
    engine::Handle<engine::anim::SkeletonAnimation> m_WarningRulo6;
    engine::Handle<engine::ParticleSystem> m_ParticleDieFX;
    // True only while a dash is really moving, not during its wind-up.
    bool m_IsWoodPicking = false;
    bool m_IsLockCam = false;
    engine::Handle<LineController> m_AimingLine;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimLockTarget;
    // While true, the marker and the guns stay on the point chosen for the current shot.
    bool IS_LOCK_AIM = false;

    // Empty on purpose, so that shots come only from the Rulo6 animation events.
    void DoAttack() override {}
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnCreate() override;
    void OnStart() override;
    void LoadConfig() override;
    void LoadPrefabs() override;
    void OnLanding() override;
    void ResetData() override;
    void DoIdle(bool isForce) override;
    void OnPhysicsStep() override;
    void OnAppearFinish() override;
    void AppearBoss() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void InitAnimEvent() override;
    void UpdateAiming() override;
    void OnDisable() override;

    void UpdateAimTarget();
    void DoFollowTarget();
    void ShowAimLockTarget(bool isShow);
    void DoLockTarget();
    void NextSkill();
    void DoSkill(Skill skill);
    void DoSkill_WoodPicking();
    void PrepareWoodPicking(bool needJump);
    void SetupAttackDirect();
    void OnWoodPickingStartFinish();
    void OnWoodPickingMoveFinish();
    void DoWoodPickingEnd();
    void OnWoodPickingEnd();
    engine::Vec2 GetWoodPickingMoveSpeed() const;
    void DoSkill_Rulo6();
    void OnRulo6StartFinish();
    void DoRulo6Fire();
    void DoRulo6End();
    void OnRulo6End();
    void OnRulo6Fire(int order);
    void SpawnBulletRulo(int order);
    void DoSkill_FireInTheEgg();
    void OnFireInTheEggStartFinish();
    void JumpToPos(engine::Vec3 pos);
    void DoFireInTheEggEnd();
    void DoFireInTheEggDropBomb();
    void OnDropBomb();
    void ShowDropBombWarning(float x, float y);
    void OnFireInTheEggEnd();
    void ShowParticleDieFX();
    engine::Routine IDoShineFX();
    engine::Routine ISpawnBulletRulo(int order);

private:
    void SetAimingLineWidth(float width);
    void ShowAimingLine(bool shown);
    float m_TargetWait = 0;
    // Set at take-off and cleared on landing or death; egg drops and the landing check depend on
    // it.
    bool m_InJump = false;
    BossAnimator m_Anim;
};
