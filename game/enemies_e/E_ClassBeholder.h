#pragma once
// Two flying eyes on the 45-degree flyer. They keep its direction choice, animations, knockback and
// EndAttack, and think with their own step.
//
// E_ClassBeholder wanders and alternates two attacks: an aimed volley of its second gun at the hero
// (after a charge as long as the main gun's first phase) and a ring of its main gun with a random
// spread per bullet (after a charge as long as the second gun's first phase). A downward fan of bombs
// exists too; the attack cycle never selects it.
//
// E_ClassBeholderExploding wanders toward random points on a small circle around the room's centre and
// fires straight horizontal shots toward the hero's side whose bullets burst into second-gun bullets.
#include <memory>
#include <string>
#include <vector>

#include "enemies_e/E_ClassMoveFly45.h"

class E_ClassBeholder : public E_ClassMoveFly45 {
public:
    ENGINE_METHODS(E_ClassBeholder, E_ClassMoveFly45,
                   {"AimShootActivate", &E_ClassBeholder::AimShootActivate},
                   {"RoundShootActivate", &E_ClassBeholder::RoundShootActivate},
                   {"SetAttack", &E_ClassBeholder::SetAttack})

    static constexpr int kBulletPool = 30;
    static constexpr float kBombFanSpread = 120;

    int attackIndex = 1;
    int attackCount = 3;
    bool onAttack = false;
    bool allowAttack = false;
    engine::Vec2 startBooming;
    engine::Vec2 startMissile;  // not read
    engine::Vec2 startRound;
    float shootMaxCount = 4;
    float shootCount = 0;
    bool restartAttack = true;
    std::vector<int> attackChoise{0, 2};  // not read
    std::shared_ptr<engine::ObjectTemplate> m_PrefabBulletAttact1;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabBulletAttact2;
    std::string m_bulletAttack1Code;  // not read
    std::string m_bulletAttack2Code;
    std::shared_ptr<EnemyGunModel> m_bulletAttack1Model;
    std::shared_ptr<EnemyGunModel> m_bulletAttack2Model;
    int m_RoundShotCount = 0;
    float m_Aimshotcount = 0;
    engine::Vec2 firePoint;
    engine::Handle<ChargeFX> m_AimCharge;

    void OnCreate() override { E_ClassMoveFly45::OnCreate(); }
    void InitAnim() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void AimShot() override;
    engine::Routine FireRound() override;

    void MoveOnAttact();
    int NextAttack();
    void Attack1();
    void Attack2();
    void Attack3();
    void MoveTo(engine::Vec2 destinationPos);
    void AimShootActivate();
    void RoundShootActivate();
    engine::Routine FireAim();
    void Scan();
    void SetAttack();
    void LoadBulletConfig();
    engine::Vec2 Direct(float bias);
    void Booming();
    void SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos);

private:
    // Back to wandering after an attack, the next one due a full cool-down later.
    void ResumeWander();
    int m_BombListener = -1;
};

class E_ClassBeholderExploding : public E_ClassMoveFly45 {
public:
    engine::Vec3 firePoint;
    engine::Vec3 FireDirect;
    bool SpawnRound = true;
    float m_CirclePerimeter = 0;
    float m_CircleRadius = 2;
    engine::Vec2 m_CircleRandom;
    engine::Vec2 m_WorldCenter;

    void OnCreate() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    using E_ClassMoveFly45::ChangeMoveDirect;
    void ChangeMoveDirect() override;

    engine::Routine Fire();
    void CirclePoint();
    void MoveOnAttack();
    void SpawnBulletAttack2(engine::Vec2 posStart, engine::Vec3 targetPos);
    void SpawnBulletOnBoom(bool groundHit, engine::Vec2 moveDir, engine::Vec2 spawnPos);
    engine::Routine DoSpawnBullet2(bool groundHit, engine::Vec2 moveDir, engine::Vec2 spawnPos);
    void SetFly(engine::Vec2 posStart, engine::Vec3 targetPos);
    void Attack2();
};
