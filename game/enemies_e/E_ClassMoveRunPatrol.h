#pragma once
// The patrolling ground runner: it walks back and forth on its platform, turns at walls and at the end
// of the ground (two TriggerGround sensors on its template: one ahead of the body, one ahead of and
// below the feet), may hop at random when its special move is a jump, unsticks itself when it stops
// dead, fires a ring of bullets at death when its template asks for it, and launches its death clones
// outward. Most ground gunners and ground mini-bosses are built on it.
#include "enemies_e/E_ClassMoveRun.h"

class TriggerGround;

class E_ClassMoveRunPatrol : public E_ClassMoveRun {
public:
    // A clone is pushed outward at this speed for just over this long.
    static constexpr float kLaunchSpeed = 10, kLaunchTime = 0.1f, kLaunchAngleStep = 30;
    // Standing still this long (frame time) while moving steps run makes the runner hop.
    static constexpr float kUnstickTime = 0.1f;
    static constexpr float kUnstickHopUp = 3;

    float m_movementDir = 1;  // not read
    engine::Handle<engine::GameObject> m_ProjectionObj;
    engine::Handle<TriggerGround> m_WallCheck;
    engine::Handle<TriggerGround> m_GroundCheck;
    float m_TimeJump = 0;
    float m_JumpSpeed = 15;
    float m_TotalJumpTime = 1;  // not read
    float m_DeltaAngle = 0;
    bool m_ApplySpeed = false;
    float m_ChangeToJump = 0.3f;
    float m_LateTime = 0;
    bool m_OnJump = false;
    bool m_SpawnTakeOver = false;
    bool m_AbleToPlayFall = true;
    float m_FlipTotalTime = 1;
    float m_FlipCountDown = 2;

    // --- new virtual operations ---------------------------------------------------------------------
    virtual void ChangeMoveDirect();
    virtual void DoJumpUp();
    virtual void ChangeDirectionOnJump();
    virtual void DoAnimJump();
    virtual void DoAnimFall();
    virtual engine::Routine Fire();
    void LateUpdate() override;

    // --- overrides ----------------------------------------------------------------------------------
    void DoKnockBack(float knockBackForce, engine::Vec2 direct) override;
    void OnCreate() override;
    void ResetData() override;
    void AIUpdateMove() override;
    void DoDie(float dam, DamType damType, bool animDie) override { E_ClassAttackFire::DoDie(dam, damType, animDie); }
    void FireOnDie() override;
    void Duplicate() override;
    void SpawnControl(int i, int total) override;

    // --- plain operations ---------------------------------------------------------------------------
    // The framework's movement step and running on, bypassing the patrol logic.
    void BaseAIUpdateMove() { MoveOn(); }
    bool DecideJump();
    bool CheckOutLine();
    bool CheckProjection();

protected:
    // The hop: landing after one, the falling pose, and at each jump cooldown on the ground a new hop
    // when DecideJump draws one.
    void JumpStep();
    // Seconds after a turn at a wall or an edge before the sensors may turn the runner again: the time
    // physics takes to report the contacts of the turned sensors.
    static constexpr double kSensorSettle = 0.07;
    double m_LastSensorTurn = -1e9;
    // Whether a death clone taken from the pool is one this kind may release.
    virtual bool IsCloneOfKind(E_ClassMoveRunPatrol&) const { return true; }

private:
    bool IsJumper() const;
    engine::Routine ILaunch(int i);
};
