#pragma once
// The platforms that do more than stand still: a moving platform that shuttles between two points once
// the hero comes near, a platform hanging on an engine the hero can shoot down, ground that sinks and
// rises on its own cycle or on a boss's command, and ice that breaks shortly after the hero touches it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "level/TrapController.h"

namespace engine {
class Collider2D;
class Collision2D;
class FixedJoint2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine
class ShootableObjectController;
class ShootableSignal;

class MovablePlatform : public TrapController {
public:
    engine::Handle<engine::GameObject> m_StartPos, m_EndPos;
    engine::Vec2 startPos, endPos;
    engine::Handle<engine::GameObject> m_Arrow;
    float m_Speed = 1;
    engine::Vec2 targetMove;

    // Its own creation step: only the record's type.
    void OnCreate() override;
    void OnStart() override {}
    void StartMove();
    void NextPos();
    void PauseMove();
    void UpdatePath();
    TrapJson UpdateData() override;
    void ApplyData() override;
    void OnValidate() override;

    // The length of the leg now running, in seconds, and its tween.
    float m_LegDuration = 0;
    engine::TweenPtr m_Tween;
};

class DropablePlatform : public TrapController {
public:
    ENGINE_METHODS(DropablePlatform, TrapController, {"OnAnimBreakFinish", &DropablePlatform::OnAnimBreakFinish})

    engine::Handle<engine::anim::SkeletonAnimation> m_AnimEngine;
    engine::Handle<ShootableObjectController> m_Engine;
    engine::Handle<engine::FixedJoint2D> m_FixedJoint;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBreak;
    std::string m_AnimBreakName;
    engine::Handle<engine::ParticleSystem> m_ParticleBoomFX;
    float m_HP = 300;
    bool IS_LANDED = false;
    engine::Handle<engine::Rigidbody2D> m_RbMain, m_RbPlatform;
    engine::Handle<ShootableSignal> m_AnimSignal;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    virtual void LoadConfig();
    void OnEngineHitted(float damage);
    void OnEngineBreak();
    void OnAnimBreakFinish();
    void OnLand();

    void OnCollisionEnter2D(engine::Collision2D& collision) override;

private:
    engine::Routine IFinishLanding();
    bool m_Enabled = false;
};

enum class MoveType : int32_t { AutoMove = 0, ManualMove = 1 };

class MovableGround : public engine::Component {
public:
    ENGINE_METHODS(MovableGround, engine::Component, {"DoMoveAuto", &MovableGround::DoMoveAuto})

    float m_TimeStable = 10;
    float m_TimeHide = 5;
    float m_OriginPosY = 0;
    engine::Handle<engine::ParticleSystem> m_Smoke;
    bool m_CanMove = false;
    bool m_IsMoving = false;
    float m_TimeShakeCam = 3;
    float m_CountTimeShakeCam = 0;
    MoveType m_MoveType = MoveType::AutoMove;
    engine::Vec2 m_TargetMove;
    float m_SpeedMove = 0.8f;
    // Ground placed in a map without a boss to command it runs its own cycle from the start.
    bool m_AutoStart = false;

    void StartMove(float timeStable, float timeHide, MoveType moveType);
    void StartMove(engine::Vec2 target, float speed);
    void StopMove();
    void StartShake() { m_TimeShakeCam = 3; }
    void DoMoveAuto();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetMoving(bool moving, bool smoke);
    void ManualMove();
};

class IcePlatform : public engine::Component {
public:
    ENGINE_METHODS(IcePlatform, engine::Component, {"DoBreak", &IcePlatform::DoBreak},
                   {"BreakFinish", &IcePlatform::BreakFinish})

    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Handle<engine::ParticleSystem> m_FXBreak;
    engine::Handle<engine::SpriteRenderer> m_SprIce;

    void DoBreak();
    void BreakFinish();
    void SetPositionToFloor();

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDestroy() override;
};

// The level-design rule shared by blocks and ice: the first hit of rays cast 5 units down from 2 above
// the point, against the platform layer, else the ground layer, that lies below `y`; none without one.
bool FindFloorBelow(engine::Vec2 point, float& floorY);
