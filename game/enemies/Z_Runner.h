#pragma once
// The walking archetypes. A runner walks like the base enemy but never steps into a chasm and keeps its
// speed up to its run speed on the ground. A chaser also hunts its target on foot and jumps between
// levels: up to a higher platform, down through a platform that can be passed from above, across a
// chasm to the next ground and over a low obstacle. Chaser B jumps 5 units high instead of 3.75.
#include "enemies/ZombieController.h"

namespace engine {
class Collider2D;
}

class Z_Runner : public ZombieController {
public:
    float timeUpdateMoving = 0;
    bool IS_TOWARD_TO_CHASM = false;

    void UpdateMove(MoveDirect moveDirect) override;
    void UpdateKeepMoving() override;
    void OnCreate() override;
    void ResetData() override {
        ZombieController::ResetData();
        m_HoldingAtChasm = false;
    }
    virtual std::string GetAnimFall() { return "idle"; }
    virtual void OnFall();
    virtual bool CheckMoveToChasm(float range);

protected:
    // The runner's own probe, which the chaser's override builds on.
    bool ProbeChasm(float range);
    // In a room with a chasm, on a platform, and the probe says the walker must not go on: it holds
    // there. The log names each approach once, and only when the walker really holds (a chaser that
    // jumps across is not holding).
    bool ChasmAhead(float range);

private:
    bool m_HoldingAtChasm = false;
};

class Z_Chaser : public Z_Runner {
public:
    float m_JumpHeight = 3.75f;
    float m_JumpSpeed = 10;
    float m_DistanceToJumpUp = 1.5f;
    float m_DistanceToJumpDown = -1.5f;
    engine::LayerMask m_LayerPhysicsObj;

    void UpdateMove(MoveDirect moveDirect) override;
    void OnCreate() override;
    void LoadConfig() override;
    // The base attack only stops the chaser; this one also bites (plays the attack) and ends, so the
    // chaser runs and attacks again after its cool-down.
    void DoAttack() override;
    void AIUpdateAttack() override;
    void OnAttackFinish() override;
    void UpdateFindTargetAttack() override;
    std::string GetAnimFall() override { return GetAnimJumpUp(); }
    bool CheckMoveToChasm(float range) override;
    virtual void DoJumpUp();
    virtual std::string GetAnimJumpUp() { return "jump"; }
    virtual void DoJumpDown();

    void CalcJumpSpeed();
    bool CheckPlatformToJump();
    void DoJumpToward();

private:
    bool CanStartJump() const;
    void StartJump(engine::Vec2 velocity);
};

class Z_Chaser_B : public Z_Chaser {
public:
    static constexpr float kJumpHeight = 5;

    void OnCreate() override;
    void LoadConfig() override;
};
