#pragma once
// The special bullet kinds a gun's templates may carry instead of the base bullet: a short still
// critical blast, an arcing curve shot, a shot that follows a target, a boomerang, an electric bullet,
// the firecracker and the frag; and the two gun-side companions of these looks (the firecracker's
// sparks and the electric gun's stream). A kind with its own physics-step hook replaces the base driver.
#include <vector>

#include "engine/core/Component.h"
#include "weapons/BulletController.h"

namespace engine {
class AudioSource;
class LightningBolt;
}  // namespace engine
class AudioSource;

class CritBulletController : public BulletController {
public:
    void StartMove(engine::Vec3 targetPos, float timeLife, bool needScale) override;
    void DoIdle() override {}
    void DoBoomWithGround(engine::Collider2D&) override {}
    // A kind-level hit effect that shows nothing; the base paths keep the base effect.
    virtual engine::GameObject* SpawnCritDamFX(engine::Vec3, float) { return nullptr; }
};

class CurveBulletController : public BulletController {
public:
    engine::Vec2 m_StartPos, m_CurvePos, m_EndPos, m_OldPos;
    float m_StartTime = 0;
    float m_Duration = 1;
    bool CURVE_MOVING = false;

    static constexpr float kMinDistance = 2, kMaxDistance = 20, kControlSpread = 5;

    void StartMove(engine::Vec3 targetPos, float timeLife, bool needScale) override;
    void EndMove() override;
    void FixedUpdate() override;
    void RandomColor();
    void MoveByCurve(bool needScale);
    void UpdatePosition();
    engine::Vec2 CalcPos(float t) const;
};

class FollowBulletController : public BulletController {
public:
    engine::Handle<engine::GameObject> m_Parent;  // the character to be hit on arrival
    engine::Handle<engine::GameObject> m_Target;  // what the bullet flies to
    bool m_IsFollowing = false;
    float followTimeStep = 0.1f;
    float sqrDelta = 0.09f;
    float followTimeCount = 0;
    engine::Vec2 m_LastPos;

    void ResetData() override;
    bool CheckCollideWithGround(engine::Collider2D&, engine::Vec3, engine::Vec3) override { return false; }
    void FixedUpdate() override;
    void StartMove(HeroController* hero, engine::GameObject* target, engine::GameObject* parent);
    void StartFollow();
    void UpdateFollowTarget();
    void UpdateRotation(bool immediate);
};

class BoomerangBullet : public BulletController {
public:
    enum class BoomerangPhase { MoveForward = 0, MoveBackward = 1 };
    BoomerangPhase m_CurPhase = BoomerangPhase::MoveForward;
    float boomerangTimeStep = 0.25f;
    float sqrDelta = 0.25f;
    float boomerangTimeCount = 0;
    bool m_IsMoveBackByEnemy = false;
    float m_DamCache = 100;
    static constexpr float kBackDamage = 1.5f;

    void UpdateRenderOrder() override;
    void StartMove(engine::Vec3 targetPos, float timeLife, bool needScale) override;
    engine::Routine IEndMove() override;
    void DoBoomWithEnemy(engine::Collider2D& collider) override;
    void DoBoomWithGround(engine::Collider2D& collider) override;
    bool DoCollideWithHero(engine::Collider2D& collider) override;
    bool DoCollideWithEnemy(engine::Collider2D& collider) override;
    void FixedUpdate() override { UpdateBoomerangMovement(); }
    void UpdateBoomerangMovement();
    void UpdateDam();
    void DoMoveBackward();
    bool IsGoingOut() const { return m_CurPhase == BoomerangPhase::MoveForward; }
};

class ElectricBullet : public BulletController {
public:
    bool IS_ELECTRIC_CRIT = true;
    TemplatePtr m_PrefabLightningBolt;
    static constexpr int kBoltPool = 12;
    static constexpr float kBoltSeconds = 0.2f;

    void LoadSubPrefabs() override;
    void DoCritEffect() override;
    bool DoCollideWithHero(engine::Collider2D& collider) override;
    bool DoCollideWithEnemy(engine::Collider2D& collider) override;
    void DoElectricEffect();
    void DoElectricEffectZombie();
    void DoElectricEffectHero();
    void SpawnLightningBolt(engine::GameObject* target);
};

class FireCracker : public BulletController {
public:
    engine::Handle<engine::SpriteRenderer> m_Sprite1, m_Sprite2, m_Glow1, m_Glow2;
    std::vector<engine::Handle<engine::ParticleSystem>> m_ParticleSystem;
    std::vector<engine::Handle<engine::TrailRenderer>> m_FireCrackTrail;
    static constexpr float kLeaveListDelay = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void SpawnSubBulletsSplit() override {}
    void EndMove() override;
    void DoBoomWithGround(engine::Collider2D& collider) override;
    bool DoCollideWithEnemy(engine::Collider2D& collider) override;
    void SetActiveSprite(bool on);
    void SpawnFX_AOE(engine::Vec3 position, DamEffect damEffect, bool shakeCam);

private:
    void Blast();
};

class FragBulletConfig : public BulletController {
public:
    static constexpr float kStoppedSeconds = 0.1f;
    ENGINE_METHODS(FragBulletConfig, BulletController,
                   {"FollowBounce", &FragBulletConfig::FollowBounce})
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

private:
    void FollowBounce() { CheckRotationAndVelocity(); }
};

// The firecracker's two sparks, swinging up and down in opposite phase.
class FirecrackerShot : public engine::Component {
public:
    engine::Handle<engine::GameObject> fireSprite1, fireSprite2;
    float m_RoundPerSecond = 0.5f;
    float m_height = 0.5f;
    float m_time = 0;

    void Start() override { m_time = 0; }
    void FixedUpdate() override;
};

// The stream of an electric gun: a lightning path that draws while firing, with its particles and sound.
class ElectricFireController : public engine::Component {
public:
    engine::Handle<engine::LightningBolt> m_LightingPath;
    engine::Handle<AudioSource> m_EmissionSound;
    engine::Handle<engine::ParticleSystem> m_EmissionParticleSystem;

    void Start() override { DoStartFire(); }
    void DoStartFire();
    void DoEndFire();
};
