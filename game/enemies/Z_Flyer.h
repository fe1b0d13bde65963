#pragma once
// The flying archetypes. A flyer has no gravity and, once it has appeared, no solid collider, so it floats
// through platforms; while it sees its target it flies straight at it. A fly chaser alternates between
// hovering still and acting (chasing, attacking); a bat is a fly chaser whose body vanishes at death.
#include "enemies/ZombieController.h"

class Z_Flyer : public ZombieController {
public:
    // The chase step: straight at the target at the record's run speed; the direction is not used.
    void UpdateMove(MoveDirect moveDirect) override;
    // Flyers keep no walking friction.
    void UpdateKeepMoving() override {}
    void OnCreate() override;
    void OnPhysicsStep() override { ZombieController::OnPhysicsStep(); }
    // The base's search; a target inside the detection range is seen and chased.
    void UpdateFindTargetAttack() override;
    void OnAppearFinish() override;
    void DoDie(float dam, DamType damType, bool animDie) override { ZombieController::DoDie(dam, damType, animDie); }
    // The base attack only stops the flyer; a flyer bites with its attack animation and flies on after it.
    void DoAttack() override;
};

class EnemyFlyChase : public Z_Flyer {
public:
    enum class State : int32_t { Stable = 0, Move = 1 };

    static constexpr float kStableJitter = 0.5f;

    float m_TimeStable = 1;
    float m_TimeMove = 1.5f;
    State m_CurState = State::Stable;
    float m_TimeChangeState = 0;
    float m_TimePeriod = 1;

    void ResetData() override;
    void OnPhysicsStep() override;
    void OnAppearFinish() override { Z_Flyer::OnAppearFinish(); }
    void ChangeState();
    void UpdateMoveState();

private:
    float StablePeriod() const;
};

class Z_Bat : public EnemyFlyChase {
public:
    void DoDie(float dam, DamType damType, bool animDie) override;
};
