#pragma once
// What a room holds for the hero's weapons and for falls: boxes and walls that are shot to pieces (both
// placed by trap records through a plain TrapController on the same object), the lamp on a dropping
// platform's engine, the chasm that takes a share of a falling hero's health and puts it back on its
// feet, and the destruct block that crushes the enemies it rolls into.
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "level/ShootableObjectController.h"
#include "level/TrapController.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class Collision2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class BreakableBox : public ShootableObjectController {
public:
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<engine::GameObject> m_Renderer;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    bool IS_STATIC = false;
    engine::Handle<TrapController> m_TrapController;
    engine::Handle<engine::ParticleSystem> m_ParticleBoomFX;

    void OnCreate() override;
    void InitTrap();
    void SetIsStatic(bool isStatic);
    void DoIdle();
    bool DoHitted(float dam) override;
    void DoBreak() override;
    void OnApplyData(const std::string& text);
    std::string OnUpdateData() const;

    void Start() override;
};

class WallBreakable : public ShootableObjectController {
public:
    float m_Height = 2;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::BoxCollider2D> m_WallCollider;
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<TrapController> m_TrapController;

    void OnCreate() override;
    void UpdateHeight();
    bool DoHitted(float dam) override;
    void DoBreak() override;
    void OnApplyData(const std::string& text);
    std::string OnUpdateData() const;

    void Start() override;
};

// The lamp on a dropping platform's engine.
class ShootableSignal : public engine::Component {
public:
    bool SHOW_BG = true;
    engine::Handle<engine::SpriteRenderer> m_SprBG;
    engine::Handle<engine::anim::SkeletonAnimation> m_Anim;

    void DoIdle();
    void DoHitted();
    void DoBoom();

    void Awake() override;
    void Start() override { DoIdle(); }
};

class ChasmController : public TrapController {
public:
    float m_PercentHP = 25;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class DestructBlock : public engine::Component {
public:
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::LayerMask m_LayerFilter;

    bool CanKillEnemy() const;
    void SetPositionToFloor();

    void Awake() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};
