#pragma once
// Flying mini-bosses on the 45-degree flyer. Each keeps its base's direction choice, bounces, animations
// and (unless said otherwise) knockback, and thinks with its own step.
//
// E_ClassHoverBoss charges, then dives at the hero at six times its move speed while firing fans of
// aimed bullets from a fixed shot point. E_ClassCurveBoss cycles three guns (second, third with its
// curve reversed, main), each announced by a preparation animation and a charge. E_ClassDeadClone
// splits on death into a ring of clones that fly outward.
//
// E_ClassCloudBoss alternates two guns through the aimed-fire cycle, never recoils from hits and shows
// no muzzle flash. E_ClassGlalie fires a third gun's aimed volley every attack and a quarter second
// later an upward fan of its main gun whose bullets, when that gun is not aimed, become fuse missiles
// bursting into second-gun bullets.
#include <memory>
#include <string>

#include "enemies_e/E_ClassMoveFly45.h"

class E_ClassHoverBoss : public E_ClassMoveFly45 {
public:
    ENGINE_METHODS(E_ClassHoverBoss, E_ClassMoveFly45, {"StartShoot", &E_ClassHoverBoss::StartShoot},
                   {"DoAnimDive", &E_ClassHoverBoss::DoAnimDive},
                   {"AIUpdateAttack", &E_ClassHoverBoss::AIUpdateAttack},
                   {"ActivateAnimationIdle", &E_ClassHoverBoss::ActivateAnimationIdle},
                   {"OnAttackFinish", &E_ClassHoverBoss::OnAttackFinish})

    static constexpr float kAttackDelay = 0.75f, kDiveSpeedRate = 6, kChaseTime = 5, kView = 4;
    static constexpr float kAnimDelay = 0.05f, kTurnDelay = 0.5f;

    float m_DivePhase1 = 0.5f, m_DivePhase2 = 0.5f;  // not read
    engine::Handle<engine::GameObject> m_NormalShotPos;
    engine::Vec3 m_GunDirect;  // not read
    int batchCount = 0;

    void DoAnimAttack() override;
    void OnCreate() override;
    void ResetData() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    void OnAttackFinish() override;
    void StartChase() override;
    void ActivateAnimationIdle() override;
    void EndAttack() override;

    void StartShoot();
    engine::Routine NormalShot();
    void StartDive() { StartChase(); }
    void SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos);
    void DoAnimDive();
    // Where the fans leave from: the shot point, else the fire-point bone.
    engine::Vec2 ShotPoint() const;

private:
    engine::Coroutine m_ShotRoutine;
};

class E_ClassCurveBoss : public E_ClassMoveFly45 {
public:
    ENGINE_METHODS(E_ClassCurveBoss, E_ClassMoveFly45, {"AIUpdateAttack", &E_ClassCurveBoss::AIUpdateAttack},
                   {"EndAttack", &E_ClassCurveBoss::EndAttack},
                   {"ActivateAnimationIdle", &E_ClassCurveBoss::ActivateAnimationIdle})

    static constexpr int kThirdGunPool = 20;

    int TotalAttackCount = 3;
    int AttackCount = 0;
    std::shared_ptr<EnemyGunModel> m_Weapon3;
    std::string m_WeaponCode;
    std::shared_ptr<engine::ObjectTemplate> m_Weapon3Prefab;
    std::shared_ptr<engine::ObjectTemplate> m_CurrentBulletPrefab;

    void DoEndKnockback() override {}
    void OnCreate() override { E_ClassMoveFly45::OnCreate(); }
    void LoadPrefabs() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    void LoadWeaponConfig() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void ActivateAnimationIdle() override;
    void ActivateAnimationAttack() override;
    void EndAttack() override;

    void DecideAttack();
    engine::Routine Fire();

private:
    engine::Coroutine m_FireRoutine;
};

class E_ClassDeadClone : public E_ClassMoveFly45 {
public:
    engine::Handle<E_ClassDeadClone> child;  // not read
    EnemyNameCode enemyClass = EnemyNameCode::None;  // not read

    void OnCreate() override { E_ClassMoveFly45::OnCreate(); }
    void DoDie(float dam, DamType damType, bool animDie) override;
    void Duplicate() override;
};

class E_ClassCloudBoss : public E_ClassMoveFly45 {
public:
    ENGINE_METHODS(E_ClassCloudBoss, E_ClassMoveFly45, {"AIUpdateAttack", &E_ClassCloudBoss::AIUpdateAttack},
                   {"OnAttackFinish", &E_ClassCloudBoss::OnAttackFinish})

    int m_TotalAttactCount = 2;
    int AttackCount = 0;
    std::shared_ptr<engine::ObjectTemplate> m_CurrentBulletPrefab;

    virtual void DecideAttack();

    void DoKnockBack(float, engine::Vec2) override {}
    void DoEndKnockback() override { E_ClassMoveFly45::DoEndKnockback(); }
    void OnCreate() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    void OnAttackFinish() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
};

class E_ClassGlalie : public E_ClassCloudBoss {
public:
    ENGINE_METHODS(E_ClassGlalie, E_ClassCloudBoss, {"JerichoMissile", &E_ClassGlalie::JerichoMissile})

    static constexpr int kThirdGunPool = 20;
    static constexpr float kFanDelay = 0.25f, kMissileFuse = 2.5f, kFirstAttackTime = 3;

    std::string m_WeaponCode;
    std::shared_ptr<EnemyGunModel> m_Weapon3;
    std::shared_ptr<engine::ObjectTemplate> m_Weapon3Prefab;

    void OnCreate() override;
    void LoadPrefabs() override;
    void LoadWeaponConfig() override;
    void SubControlAfterShoot() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void DoStartAim() override;
    void DoEndAim() override;
    void ClearToEngare() override;
    engine::Routine FireGravity() override;
    void DecideAttack() override;

    void JerichoMissile();
};
