#pragma once
// The walking poggy mini-bosses. They patrol their platform while the upper body faces the hero, play
// "run" or "run_back" by whether the hero is ahead of or behind the walking direction, ignore every
// knockback and run their own attack timers instead of the archetype's fire cycle:
// - the rocket poggy fires fan volleys and, every 3 s, a salvo of homing missiles, side by side;
// - the laser poggy fires fan volleys and, after three of them, hunts for the spot straight above or
//   below the hero and fires its beam;
// - the mecha poggy fires, at random, a level burst at the hero or an upward fan of missiles;
// - the grower fires fan volleys toward the hero and, on death, an upward fan and a brood of copies.
#include <functional>
#include <memory>

#include "enemies_e/E_ClassMoveRunPatrol.h"

namespace engine::anim {
class SkeletonAnimation;
}
class ZombieDamBox;

// What the four share: the shot point, the wall sensor that alone turns with the walk, the facing toward
// the hero, the leg animation and the fan volley.
class E_PoggyBase : public E_ClassMoveRunPatrol {
public:
    static constexpr const char* kRun = "run";
    static constexpr const char* kRunBack = "run_back";

    engine::Handle<engine::GameObject> m_NormalShotPos;  // template
    engine::Handle<engine::GameObject> m_WallCheckDir;   // template
    engine::Vec3 m_DirectToHero;
    int batchCount = 0;
    bool m_AnimBack = false;
    float m_DefaultCountDown = 0;

    void DoKnockBack(float, engine::Vec2) override {}
    std::string GetAnimMove() override { return kRun; }
    void SetDirectToward(MoveDirect moveDirect, bool force) override;
    // The poggy's own timers start its attacks; the framework's countdown would start a second one in
    // the same step.
    void AIUpdateAttack() override {}

protected:
    bool CanStartAttack();
    float HeroSign() const { return m_DirectToHero.x < 0 ? -1.0f : 1.0f; }
    void RefreshDirectToHero(bool toHitBox);
    void FaceHero();
    void UpdateLegAnim();
    engine::Vec2 ShotPosition(const engine::Handle<engine::GameObject>& point) const;
    // A fan of the gun's bullets from `shotPoint`, symmetric about `baseDir`, in its batches; `onEnd`
    // runs after the last batch.
    engine::Routine FanVolley(std::shared_ptr<EnemyGunModel> gun, std::function<engine::Vec2()> shotPoint,
                              engine::Vec2 baseDir, std::function<void()> onEnd);
    void SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos, const std::shared_ptr<EnemyGunModel>& gun);
    void PlayAttackOnce();
    void PlaceShotPoints(engine::Handle<engine::GameObject> extra = {});
    engine::Vec3 m_GunDirect;
};

class E_ClassRocketPoggy : public E_PoggyBase {
public:
    engine::Handle<engine::GameObject> m_MissileLauncher;  // template
    int totalAngle = 0;                                    // not read
    bool m_ICBMAttacking = false;
    float ICBMCountDown = 0;
    float ICBMTotalTime = 3;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabMissile;  // template

    void OnCreate() override;
    void InitAnim() override;
    void ResetData() override;
    void AIUpdateMove() override;
    void DoAttack() override;
    void DoAnimAttack() override { PlayAttackOnce(); }
    void LateUpdate() override {}

    void DecideAttack();
    void StartFly(E_BulletController* missile);

private:
    engine::Routine MissileSalvo();
    engine::Coroutine m_Volley, m_Salvo;
};

class E_ClassLaserPoggy : public E_PoggyBase {
public:
    ENGINE_METHODS(E_ClassLaserPoggy, E_PoggyBase, {"BeamOn", &E_ClassLaserPoggy::BeamOn},
                   {"EndBeam", &E_ClassLaserPoggy::EndBeam})

    static constexpr float kHuntSpeedBuff = 1.25f, kBeamReach = 0.3f;

    engine::Handle<engine::GameObject> m_LaserObj;  // template
    engine::Handle<engine::anim::SkeletonAnimation> m_LaserSkeleton;
    int m_AttackIndex = 0;  // not read
    int m_NormalShotCount = 0;

    void OnCreate() override;
    void InitAnim() override;
    void ResetData() override;
    void AIUpdateMove() override;
    void DoAttack() override;
    void DoAnimAttack() override { PlayAttackOnce(); }
    void OnAttackFinish() override;
    void LateUpdate() override {}

    void DecideAttack();
    void ActivateLazerBeam();
    void BeamOn();
    void EndBeam();

private:
    void HideBeam();
    void FireVolley();
    void FireBeam();
    ZombieDamBox* BeamDamBox();
    MoveDirect m_TurnedAt = MoveDirect::None;  // the way it walked when the patrol turned it this step
    int m_BeamListener = -1;
    engine::Coroutine m_Volley;
};

class E_ClassMechaPoggy : public E_PoggyBase {
public:
    int m_AttackIndex = 0;  // not read
    std::shared_ptr<EnemyGunModel> m_CurrentModel;
    std::shared_ptr<engine::ObjectTemplate> m_CurrentPrefab;

    void OnCreate() override;
    void InitAnim() override;
    void ResetData() override;
    void AIUpdateMove() override;
    void DoAttack() override;
    void DoAnimAttack() override { PlayAttackOnce(); }
    void OnAttackFinish() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_PoggyBase::SpawnBullet;
    void LateUpdate() override {}

    void DecideAttack();

private:
    engine::Routine Burst();
    engine::Routine JerichoMissile();
    engine::Coroutine m_Attack;
};

class E_ClassPoggyGrower : public E_PoggyBase {
public:
    bool m_AllowFire = true;   // template
    bool m_LookToHero = true;  // template
    engine::Vec2 m_StartShotDir{-1, 0};
    int attackTypeIndex = 0;
    bool OnAttacking = false;
    bool TimeOfDying = false;  // not read
    bool SpawnDead = false;

    void OnCreate() override;
    void ResetData() override;
    void AIUpdateMove() override;
    void DoAttack() override;
    void OnAttackFinish() override;
    void KnockBack(engine::Vec2, engine::Vec3) override {}
    void FireOnDie() override;
    void Duplicate() override;
    void SetDirectToward(MoveDirect moveDirect, bool force) override;
    // The archetype's attack animation: nothing is played for a poggy, and a gunner also fires its burst.
    void DoAnimAttack() override { E_ClassAttackFire::DoAnimAttack(); }

    void ForgeShot();

private:
    engine::Coroutine m_Volley;
};
