#pragma once
// A pet's shot: pooled, launched toward a point, it flies until it hits an enemy or the ground, runs out
// of life or slows to a stop; the play scene ends every active shot when it clears a room.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider2D;
class Collision2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine
class PetController;
class CharacterBase;
class ZombieController;

class PetBulletController : public engine::Component {
    ENGINE_METHODS(PetBulletController, engine::Component, {"EndMove", &PetBulletController::EndMove})
public:
    static constexpr float kStopSpeedSqr = 0.25f;  // slower than 0.5 units per second: ended

    std::shared_ptr<engine::ObjectTemplate> m_ImpactPrefab, m_DamPrefab;
    engine::LayerMask m_LayerDam, m_LayerShootableObj, m_LayerGround;
    engine::Handle<PetController> m_Pet;
    float m_Dmg = 200;
    float m_DmgRatio = 1;
    float m_Speed = 10;
    float m_CritChance = 0;
    float m_CritValue = 1;
    engine::Vec3 m_MoveDirect;
    bool IS_ACTIVE = false;
    bool IS_KILLBOSS_BULLET = false;
    float m_TimeLife = 5;
    float m_CurrentTimeLife = 0;
    engine::Vec3 m_FirstScale{1, 1, 1};
    bool hasNextTarget = false;
    int m_KillCount = 0, m_DmgCount = 0, m_CurCollisionID = 0;
    engine::Handle<engine::SpriteRenderer> _BulletSprite;
    engine::Handle<engine::TrailRenderer> m_Trail;
    engine::Handle<engine::ParticleSystem> m_Particle;
    engine::Handle<engine::Collider2D> m_PhysicCollider;
    engine::Handle<engine::Rigidbody2D> m_RB;
    engine::Handle<engine::GameObject> m_TargetMove;
    engine::Vec3 m_TargetPos, m_PosStart;
    int m_DamInstanceID = 0;
    engine::Handle<CharacterBase> m_LastDamObj;
    std::function<void(ZombieController*)> m_OnCollideWithEnemy;
    std::function<void()> m_OnCollideWithGround;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionStay2D(engine::Collision2D& collision) override;

    virtual void UpdateRenderOrder();
    virtual void ResetData();
    virtual void StartMove(engine::Vec3 targetPos, float timeLife, bool needScale);
    virtual void UpdateBulletMovement();
    virtual void UpdateBulletVelocity(float angle);
    // Ends the flight now: the shot goes back to its pool.
    virtual void ForceDestroy();
    virtual void EndMove();
    // A hit through the trigger child; true when the hit counts (the shot then ends).
    bool DoCollideWithEnemy(engine::Collider2D& collider);
    void SpawnDamFX(engine::Vec3 at, float scale);

private:
    void TurnTo(engine::Vec2 direction);
    bool m_Ending = false;
};
