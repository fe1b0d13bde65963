#pragma once
// The throwing gunner: on each shot of its burst it lobs a bomb along its barrel, fast enough for the arc
// to pass through where the target stands. The bomb lies where it lands, warns before its fuse ends and
// then explodes over a circle; touching the hero (or, when its record says so, the ground) sets it off at
// once. The bouncer throws another bomb template.
#include <memory>
#include <string>

#include "enemies/Z_Gunner.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

// The launch factor k for which a body leaving along `direct` (not normalised) with velocity direct * k
// under gravity `g` passes through `offset`; 4 when no such factor exists, then kept within [min, max]
// with the lower bound winning.
float ThrowSpeedFactor(engine::Vec2 direct, engine::Vec2 offset, float g, float minSpeed, float maxSpeed);

class Z_ThrowerBullet : public engine::Component {
public:
    ENGINE_METHODS(Z_ThrowerBullet, engine::Component, {"EndMove", &Z_ThrowerBullet::EndMove})

    static constexpr int kSortingOrder = 122;
    static constexpr float kSpinSpeed = 240, kMinFirstWait = 1, kAliveAfterBoom = 3;

    engine::LayerMask m_LayerDam;
    float m_DamRadius = 1.5f;
    float m_MaxSpeed = 10;
    float m_MinSpeed = 3;
    bool m_ShakeWhenBoom = false;
    ZombieBulletModel m_BulletData;
    std::shared_ptr<ZombieModel> m_ZombieData;
    engine::Vec3 m_MoveDirect;
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFly;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoom;
    std::string m_AnimBoomName;
    engine::Handle<engine::ParticleSystem> m_SmokeEffect;
    engine::Handle<engine::Rigidbody2D> m_RigidBody2D;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Vec3 m_TargetPos;
    int32_t m_DamInstanceID = 0;
    bool IS_ALIVE = false;
    float m_TimeLive = 5;
    float m_TimeWarning = 2;
    std::string animFlyName = "idle";
    bool AUTO_ROTATE = true;

    virtual void UpdateRenderOrder();
    virtual void ThrowToPos(engine::Vec3 pos, engine::Vec3 moveDirect);
    virtual void EndMove();
    virtual void DoIdle();
    virtual void DoPrepareBoom();
    virtual void DoBoomWithHero(engine::Collider2D* collision);
    virtual void DoBoom();
    virtual void PlaySoundBoom();
    virtual void CheckDam();

    void SetData(const std::shared_ptr<ZombieModel>& zombieData, const ZombieBulletModel& bulletData);
    void ResetData();
    void Drop();
    void ForceDestroy();
    void DoBoomWithGround(engine::Collider2D* collision);
    void DoBoomEnd();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void StartFuse();
    void SetSmoke(bool shown, bool play);
};

class Z_Thrower : public Z_Gunner {
public:
    std::shared_ptr<engine::ObjectTemplate> m_PrefThrowerBullet;

    void LoadConfig() override { ZombieController::LoadConfig(); }
    void LoadPrefabs() override;
    void DoSpawnBullet(engine::Vec2 targetShoot) override;
    virtual void LoadBullet();
};

class Z_Bouncer : public Z_Thrower {
public:
    void LoadConfig() override { ZombieController::LoadConfig(); }
    void LoadBullet() override;
};
