#pragma once
// The rocket family: skill rockets, grenades and homing rockets of the heroes (and the base of the
// bosses' rockets). A rocket flies, turns along its flight and explodes with smoke, sound and a camera
// shake; a hero's skill rocket blasts an area, hurting enemies, shootable objects and, in a duel, the
// other hero, once per flight (each flight draws its own damage id).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class AudioClip;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class HeroController;
class WeaponModel;

class RocketController : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> m_Smoke;
    // The part turned along the flight; the rocket's own object when the template names none.
    engine::Handle<engine::GameObject> m_Root;
    engine::Vec2 m_LastPos;
    bool IS_ALIVE = false;
    bool SHAKE_WHEN_BOOM = true;
    bool UPDATE_ROTATION = true;
    bool COLLIDE_WITH_SHOOTABLE_OBJ = true;

    static constexpr float kTurnPerStep = 10;

    void Awake() override;
    void FixedUpdate() override;

    virtual void StartMove();
    virtual void PlaySoundFire();
    virtual void PlaySoundBoom();
    virtual void DoBoom();
    void UpdateRotation(bool immediate);

protected:
    engine::GameObject* Root();
    engine::Vec2 Position2D() const;
};

class RocketLauncherController : public RocketController {
    ENGINE_METHODS(RocketLauncherController, RocketController, {"EndMove", &RocketLauncherController::EndMove})
public:
    engine::LayerMask m_LayerDam;
    engine::LayerMask m_LayerShootableObj;
    engine::LayerMask m_LayerDamHero;
    engine::Handle<HeroController> m_Hero;
    // Flight length, speed and ground collision; read from the weapon asset the template names.
    std::shared_ptr<WeaponModel> m_WeaponData;
    std::string m_WeaponConfig;
    int m_DamInstanceID = 0;
    float m_DamRadius = 2;
    float m_Dam = 0;
    engine::Vec3 m_MoveDirect;
    engine::Vec3 m_TargetPos;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::Collider2D> m_Collider;

    static constexpr float kEndDelay = 3;
    static constexpr float kFlyingOrder = 121, kLaunchOrder = 101, kResetOrder = 99, kLaunchOrderTime = 0.3f;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Launches toward a point: the point gives the direction, the weapon's range the length.
    void StartMove(engine::Vec3 targetPos);
    void ForceDestroy();
    void EndMove();
    void DoBoom() override;
    void CheckDam();
    void CheckDamZombie();
    void CheckDamHero();
    void CheckDamShootableObj();
    engine::Vec2 GetCollidePoint(engine::Collider2D&) const { return {}; }

    virtual void UpdateRenderOrder();
    virtual void ResetData();
    virtual void DoStartMove();
    virtual void ReUpdateRenderOrder();
    virtual void DoIdle();
    virtual std::string GetAnimName(const std::string& name) { return name; }
    virtual void DoAnimBoom();
    virtual void OnTriggerContact(engine::Collider2D& other);

protected:
    // Whether a contact with this collider sets the rocket off (the rules every rocket shares).
    bool ExplodesOn(engine::Collider2D& other);
    void KillFlight();
    void ShowSkeleton(const std::string& animation, bool loop);
    int FlightId() const;
};

class GrenadeController : public RocketLauncherController {
    ENGINE_METHODS(GrenadeController, RocketLauncherController)
public:
    float m_TimeBoom = 2.5f;
    float m_Speed = 15;
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoom;
    engine::Handle<engine::SpriteRenderer> m_ObjFlying;
    std::shared_ptr<engine::AudioClip> m_SoundWarning;

    // Every throw leaves upward at this slope (the tangent of 20 degrees' worth of the arc).
    static constexpr float kThrowSlope = 0.33584237f;
    static constexpr float kSpinDegrees = 360;
    static constexpr float kWarningLead = 1;

    void Awake() override;

    void Throw(HeroController* hero, engine::GameObject* target, float dmg);
    void WarningBoom();
    // The side a throw without horizontal distance goes: the thrower's facing, right without one.
    static float ThrowFacing(const HeroController* hero);
    void PlaySoundFire() override {}
    void PlaySoundBoom() override;
    void DoBoom() override;
    void UpdateRenderOrder() override;
    void ReUpdateRenderOrder() override;
    void DoAnimBoom() override;
    void OnTriggerContact(engine::Collider2D& other) override;
};

class FollowRocket : public RocketLauncherController {
    ENGINE_METHODS(FollowRocket, RocketLauncherController)
public:
    engine::Handle<engine::GameObject> m_LockedTarget;
    engine::Vec2 m_CurDirect{20, 0};
    bool START_FOLLOW = false;
    float timeStep = 0.01f;
    float timeCount = 0;
    engine::Handle<engine::ParticleSystem> m_ParticleBoom;

    static constexpr float kLifeTime = 5;

    void Awake() override;
    void FixedUpdate() override;
    void ResetData() override;
    std::string GetAnimName(const std::string& name) override { return name + "_ship"; }
    void DoAnimBoom() override;

    // Launches and homes on the target; without one it flies straight along its heading.
    void StartLockTarget(engine::GameObject* target);
    void UpdateFollowTarget();
    void UpdateRotation();
    void UpdateRotationImmediate();

protected:
    engine::Routine IBoomAfter(float seconds);
    void TurnToward(engine::Vec2 direction, float maxDegrees);
    virtual float LifeTime() const { return kLifeTime; }
    virtual float TurnPerRetarget() const { return timeStep * 180; }
};

class AutoLockRocket : public FollowRocket {
    ENGINE_METHODS(AutoLockRocket, FollowRocket)
public:
    AutoLockRocket() { timeStep = 0.05f; }

    static constexpr float kLifeTimeAutoLock = 3;
    static constexpr float kTurnPerRetarget = 20;

    // Its own animation names and explosion, without the homing rocket's suffix and particles.
    std::string GetAnimName(const std::string& name) override { return name; }
    void DoAnimBoom() override { RocketLauncherController::DoAnimBoom(); }

protected:
    float LifeTime() const override { return kLifeTimeAutoLock; }
    float TurnPerRetarget() const override { return kTurnPerRetarget; }
};
