#pragma once
// The ground runners of the E family, built on the aimed-fire archetype.
//
// E_ClassMoveRun runs on platforms, tops its speed up every 0.05 s while running, caps the speed of a
// knockback, falls, and probes for a wall and for the end of the ground ahead.
//
// E_ClassMoveRunChase hunts its attack target instead of patrolling: at every target search (and only
// then) it runs toward it, jumps up to a higher level, drops through a platform to a lower one, jumps
// over physics objects in its way and leaps across gaps when it sees ground on the far side.
//
// E_GunChaseController is the chasing runner that carries a visible gun: the gun's picture on its body,
// gun-typed animation names, and for snipers and rockets an aiming line shown while it aims.
#include <string>

#include "enemies_e/E_ClassAttackFire.h"

namespace engine {
class Collider2D;
}
class LineController;

class E_ClassMoveRun : public E_ClassAttackFire {
public:
    static constexpr float kTopUpInterval = 0.05f;
    // A knockback may push a runner at most this many times its move speed.
    static constexpr float kKnockbackSpeedCap = 1.5f;

    float timeUpdateMoving = 0;
    float m_RangeCheckMoveToWall = 1;
    bool IS_TOWARD_TO_CHASM = false;

    // --- new virtual operations ---------------------------------------------------------------------
    virtual void KeepKnockbackSpeed();
    virtual std::string GetAnimFall();
    virtual void OnFall();
    virtual bool CheckMoveToWall();
    virtual bool CheckMoveOutPlatform(float range);

    // --- overrides ----------------------------------------------------------------------------------
    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnCreate() override;
    void ResetData() override { E_ClassAttackFire::ResetData(); }
    void AIUpdateMove() override;
    void AIUpdateAttack() override { ZombieController::AIUpdateAttack(); }
    void OnAppearFinish() override;

protected:
    // The framework's step followed by running on in the current direction.
    void MoveOn();
    // True when a ray straight down from the point meets ground within the length.
    bool GroundBelow(engine::Vec2 from, float length) const;
    // The horizontal velocity of `speed` in the facing direction, the vertical velocity kept.
    void SetFacingSpeed(float speed);
};

class E_ClassMoveRunChase : public E_ClassMoveRun {
public:
    // Game seconds between two jumps that start from the ground.
    static constexpr float kJumpCooldown = 3;
    static constexpr float kDropSpeed = -3, kDropIgnoreTime = 0.5f, kAirControl = 0.2f;
    static constexpr float kObstacleRayLength = 1.2f, kLandingRayLength = 10, kLandingGravity = 9.81f;

    bool m_IsCanJump = true;  // not read
    float m_RangeChase = 5;
    float m_JumpHeight = 5;
    float m_JumpSpeed = 10;
    float m_DistanceToJumpUp = 1.5f;
    float m_DistanceToJumpDown = -1.5f;
    engine::LayerMask m_LayerPhysicsObj;
    float m_TimeJump = 0;
    float duration = 0, loopTime = 0;  // not read

    // --- new virtual operations ---------------------------------------------------------------------
    virtual void DoJumpUp();
    virtual std::string GetAnimJumpUp();
    virtual void DoJumpDown();

    // --- overrides ----------------------------------------------------------------------------------
    void UpdateMove(MoveDirect moveDirect) override;
    void OnCreate() override;
    void LoadConfig() override;
    void AIUpdateMove() override {}
    void AIUpdateAttack() override;
    void OnAttackFinish() override;
    void UpdateFindTargetAttack() override;
    std::string GetAnimFall() override { return GetAnimJumpUp(); }
    bool CheckMoveOutPlatform(float range) override;

    // --- plain operations ---------------------------------------------------------------------------
    void CalcJumpSpeed();
    bool CheckPlatformToJump();
    void DoJumpToward();

private:
    bool CanJumpFromGround() const;
    void StartJump(engine::Vec2 velocity);
};

class E_GunChaseController : public E_ClassMoveRunChase {
public:
    engine::Handle<LineController> m_AimingLine;
    bool m_IsShowAimLine = true;

    void OnCreate() override;
    void LoadConfig() override;
    void UpdateWeapon() override;
    void UpdateWeaponImage() override;
    std::string GetAnimByGunType(const std::string& anim) override;
    void DoStartAim() override;
    void DoEndAim() override;

private:
    void ShowAimLine(bool show);
};
