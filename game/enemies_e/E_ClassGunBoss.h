#pragma once
// The gun-carrying mini-bosses on the patrol runner. Their bodies keep facing the target while they
// patrol (only the sensor holder turns with the walk), they walk backwards when the target lies behind
// their walking direction, and they shoot with the aimed-fire cycle.
// - Jumping aimers jump high and are never knocked back: E_ClassGunnerBouncingBoss draws a bouncing aim
//   line off the ground and walls and aims at its first bounce; E_ClassGunMecha draws one of three
//   weapons for each attack after the first.
// - Angle-spread shooters alternate their main gun and a second weapon and fire every shot as a
//   symmetric fan, in batches: E_ClassLinkBoss ties the bullets of a batch together with link objects,
//   E_ClassPredator and E_ClassTwin fire unlinked fans.
#include <memory>
#include <string>
#include <vector>

#include "enemies_e/E_ClassMoveRunPatrol.h"

namespace engine {
class LineRenderer;
}

// What both families share: facing, the backwards walk, gun-typed animation names and the jump pose.
class E_GunBossBase : public E_ClassMoveRunPatrol {
public:
    engine::Vec3 m_DirectToHero;
    bool m_AnimBack = false;
    engine::Handle<engine::GameObject> m_WallCheckDir;  // template

    virtual std::string GetAnimJumpUp() { return GetAnimByGunType("jump"); }

    void SetDirectToward(MoveDirect moveDirect, bool force) override;
    std::string GetAnimByGunType(const std::string& anim) override;
    void DoAnimJump() override;
    void DoAnimFall() override {}

protected:
    // With the animation test switch on, the test variant of a name.
    static std::string TestName(const std::string& name);
    bool TargetBehindWalk() const;
    void RefreshDirectToHero();
    // The cooldown of the bouncing boss and the fan shooters: it runs while it can move and starts an
    // attack only on a platform.
    void PlatformAttackStep();
};

class E_ClassGunnerBouncingBoss : public E_GunBossBase {
public:
    static constexpr float kJumpSpeedMin = 15, kJumpSpeedMax = 20;

    engine::Handle<engine::LineRenderer> m_AimLine;      // template
    engine::Handle<engine::GameObject> m_FirePoint;      // template
    engine::Handle<engine::GameObject> m_GunDirect;      // template
    engine::Vec2 ProjectionVec;
    engine::Vec2 startpoint;
    std::vector<engine::Vec3> m_LinePosList;
    engine::Vec3 lastAim;
    bool m_TurnOffAimLineBeforeShoot = false;  // template

    void DoKnockBack(float, engine::Vec2) override {}
    void OnCreate() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override { PlatformAttackStep(); }
    void OnAttackFinish() override;
    void SubControlBeforeShoot() override;
    void UpdateAiming() override;
    void GetLastAimPos() override { m_LastAimPos = lastAim; }
    void DoJumpUp() override;

    void AbsoluteAiming();
    int AimLinePoints() const { return m_AimLinePoints; }

protected:
    void ShowAimLine(bool show);
    void WalkAnimStep();
    void WalkAnimAfterAttack();
    engine::Vec2 PointOf(const engine::Handle<engine::GameObject>& point, const engine::anim::Bone* bone) const;
    int m_AimLinePoints = 2;
};

class E_ClassGunMecha : public E_ClassGunnerBouncingBoss {
public:
    static constexpr int kWeapon3Pool = 10;
    static constexpr float kJumpSpeed = 20;

    std::string m_Weapon3NameCode;  // template
    std::shared_ptr<EnemyGunModel> m_Weapon3;
    std::shared_ptr<engine::ObjectTemplate> m_Weapon3Prefab;
    bool MakeDecision = false;

    void LoadPrefabs() override;
    void UpdateAI() override;
    void AIUpdateAttack() override { ZombieController::AIUpdateAttack(); }
    void OnAttackFinish() override;
    void LoadWeaponConfig() override;
    void UpdateAiming() override { E_ClassAttackFire::UpdateAiming(); }
    void GetLastAimPos() override { E_ClassAttackFire::GetLastAimPos(); }
    void SubControlBeforeShoot() override {}
    void DoJumpUp() override;

    void DeciceAttack();
};

// The angle-spread shooters' shared design: alternating weapons and the fan routine.
class E_AngleSpreadBoss : public E_GunBossBase {
public:
    static constexpr int kSecondPool = 30;

    std::string m_Attack2NameCode;  // not read
    std::shared_ptr<EnemyGunModel> m_bulletAttack2Model;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabBulletAttact2;
    bool MakeDecision = false;
    int attackIndex = 0;
    std::shared_ptr<engine::ObjectTemplate> m_ChosenBulletPrefab;

    void LoadPrefabs() override;
    void OnPhysicsStep() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override { PlatformAttackStep(); }
    void OnAttackFinish() override;
    void UpdateWeapon() override;
    void UpdateWeaponImage() override;
    engine::Routine ISpawnBullet(FireDirect fireDirect) override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_GunBossBase::SpawnBullet;

    void DeciceAttack();
    void ForceChase() {}  // the chase some kinds of this design have; these three only patrol

protected:
    virtual const char* BackWalkAnim() const = 0;
    virtual bool JumpsInAir() const { return true; }
    // Called for every bullet of a batch after the first; the LinkBoss ties it to the batch's host.
    virtual void OnFanBullet(E_BulletController&, E_BulletController*) {}
    engine::Routine FanRoutine(engine::Vec2 start, engine::Vec3 target);
    engine::Coroutine m_Fan;
};

class E_ClassLinkBoss : public E_AngleSpreadBoss {
public:
    static constexpr int kLinkPool = 30;
    std::shared_ptr<engine::ObjectTemplate> m_PreBulletLinkCollision;  // template

    void LoadPrefabs() override;

protected:
    const char* BackWalkAnim() const override { return "w1_runback"; }
    void OnFanBullet(E_BulletController& bullet, E_BulletController* host) override;
};

class E_ClassPredator : public E_AngleSpreadBoss {
protected:
    const char* BackWalkAnim() const override { return "w1_run_back"; }
};

class E_ClassTwin : public E_AngleSpreadBoss {
public:
    void UpdateWeaponImage() override {}
    void DoAnimJump() override {}

protected:
    const char* BackWalkAnim() const override { return "w1_run"; }
    bool JumpsInAir() const override { return false; }
};
