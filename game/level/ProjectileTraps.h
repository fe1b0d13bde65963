#pragma once
// Room objects that attack by launching something: the dart trap shoots enemy bullets along a fixed line
// in a fixed rhythm, the bomb thrower lobs pooled kegs at an interval and marks where they will land, and
// the rocket block is bumped from below to release a homing rocket or a storm of blasts on the enemies.
// WarningBomb is the marker of a landing spot.
#include <memory>
#include <string>

#include "enemies/ZombieBullet.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "level/TrapController.h"

namespace engine {
class Collider2D;
class Collision2D;
class Rigidbody2D;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class HeroController;

class DartTrap : public TrapController {
public:
    ZombieBulletModel m_BulletData;
    float m_RoundTime = 2;
    int m_BulletsPerShot = 1;
    float m_DeltaTimeBullet = 0.05f;
    bool m_IsShooting = false;
    std::shared_ptr<engine::ObjectTemplate> m_PrefBullet;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    engine::Handle<engine::GameObject> m_StartPos, m_EndPos;

    void OnCreate() override;
    void OnStart() override;
    void ActiveTrap() override;
    virtual void CalcDam();
    void UpdateSize();
    TrapJson UpdateData() override;
    void ApplyData() override;
    void StartShoot();
    void EndShoot();
    void OnFire();
    void AnimAttack();
    void SpawnBullet();
    // Darts fired so far (for the shot counters of tests and analytics).
    int m_DartsFired = 0;

private:
    engine::Routine IAttackCycle();
    engine::Routine IVolley();
    engine::Coroutine m_Cycle;
};

class AutoSpawnBombTrap : public TrapController {
public:
    std::shared_ptr<engine::ObjectTemplate> m_PrefKeg;
    float m_SpawnPeriod = 5;
    float m_KegSpeed = -10;
    bool RANDOM_DIRECT = true;
    engine::Handle<engine::GameObject> m_TargetShoot;
    engine::Vec2 m_DirectShoot{-1, 0};
    float m_TimeCount = 0;
    engine::Vec2 m_WarningPos;
    engine::LayerMask m_MaskCamBox;
    bool NEED_WARNING = true;

    void OnCreate() override;
    void Update() override;
    void UpdateSpawnKeg();
    void SpawnKeg();
    void ShowWarning();
    void FindWarningPos();
    // The launch velocity of the next keg.
    engine::Vec2 KegVelocity() const;
};

class SpawnBulletBlock : public engine::Component {
public:
    enum class BulletType : int32_t { Rocket = 0, Exploding = 1 };

    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::Collider2D> m_Collider;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabRocket;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabExplosion;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    int m_CountBullet = 1;
    BulletType m_BulletType = BulletType::Rocket;
    engine::Handle<HeroController> m_Hero;
    engine::Vec2 m_InitPos;

    void LoadPrefab();
    void DoIdle();
    void AnimSpecial();
    float GetDam() const;
    void OnHeroCollide();
    void SpawnRocket();
    void SpawnExplosion();
    void SetPositionToFloor();
    // The listed enemy a rocket goes for: any of `count`, the last one included.
    static size_t PickTargetIndex(size_t count);
    // The bump test: a hero that hit the block from below, close enough under it.
    static bool IsBumpFromBelow(engine::Vec2 relativeVelocity, engine::Vec2 blockPos, engine::Vec2 heroPos);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

private:
    engine::Routine ISpawnExplosion();
};

class WarningBomb : public engine::Component {
public:
    ENGINE_METHODS(WarningBomb, engine::Component, {"HideWarning", &WarningBomb::HideWarning})

    engine::Handle<engine::anim::SkeletonAnimation> m_AnimWarning;
    std::string m_AnimName;

    void ShowWarning(engine::Vec2 position, float timeShow, bool loop);
    void HideWarning();

    void Awake() override;
};
