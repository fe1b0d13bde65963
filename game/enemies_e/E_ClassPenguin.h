#pragma once
// The penguins. E_ClassPenguin's attack is its record's special move: it dives across the room at the
// hero and brakes once past it (Dive), jumps (Jump), or hatches copies of other penguins beside itself
// (Stable with attack clones). E_ClassPenguinChef stands on the ground and, at every attack, hops and
// throws a burst of carrier bullets at the hero or hatches clones. Both are flyers by base and aimed-fire
// enemies by archetype, but their attacks come from the enemy base's countdown.
//
// Every attack ends: a jump when the penguin is down again, a move it does not know at once, a hatching
// without clones to hatch at once.
#include "enemies_e/E_ClassMoveFly.h"

class TriggerGround;

class E_ClassPenguin : public E_ClassMoveFly {
public:
    ENGINE_METHODS(E_ClassPenguin, E_ClassMoveFly, {"DoAnimDive", &E_ClassPenguin::DoAnimDive},
                   {"DoDive", &E_ClassPenguin::DoDive}, {"DoAnimIdle", &E_ClassPenguin::DoAnimIdle},
                   {"ResetOrder", &E_ClassPenguin::ResetOrder})

    static constexpr float kBrake = 15, kFrontTime = 3.5f, kCloneFirstAttackDelay = -2, kGravity = 3.5f;
    static constexpr float kJumpLandingWait = 3;  // a jump attack ends by then even if it never lands

    bool m_BigOne = false;  // not read
    engine::Vec3 m_DirectToHero;
    engine::Vec2 m_Delta;
    float m_ChaseSpeedRate = 6;
    float m_DiveSpeedBuff = 2;  // not read
    float m_ChaseTime = 2;
    bool m_OutOfDis = false;
    bool m_EndOfDive = false;
    float m_StopTimeCount = 0;
    float m_DefaultAtkCountDown = 0;  // not read
    float m_JumpSpeed = 15;
    int m_SelfOrder = 99, m_DefaultOrder = 99;
    float m_GiveBirthDelay = 0.25f;
    bool m_ApplyGravity = false;  // template

    // --- new virtual operations, in slot order ------------------------------------------------------
    virtual void DoAnimJump();
    virtual void DoJump();
    virtual void GiveBirthOrShot() {}

    // --- overrides ----------------------------------------------------------------------------------
    void DoAttack() override;
    void OnCreate() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override { ZombieController::AIUpdateAttack(); }
    void OnAttackFinish() override;
    void CloneAttack(bool toHero) override;
    void SpawnControl(int i, int total) override;

    // --- plain operations ---------------------------------------------------------------------------
    void DecideAttack();
    void StartDive();
    void DoAnimDive();
    void DoDive();
    void DoAnimIdle();
    void DirectToTarget(E_ClassPenguin& clone, int order);
    void ResetOrder();
    void GiveBirth() { CloneAttack(true); }

protected:
    // The plain penguin's jump is its whole attack, which ends when it is down again; the chef's jump
    // starts a burst or a hatching, which end the attack themselves.
    virtual bool JumpEndsAttack() const { return true; }
    float FaceTarget();  // faces the target (forced); the direction's sign
    void SetSkeletonOrder(int order);
    engine::Routine DoClone();
    engine::Coroutine m_Attack;

private:
    engine::Routine SpeedDown();
    engine::Routine DiveCountDown();
    engine::Routine JumpAttackEnd();
    engine::Coroutine m_SpeedDown;
};

class E_ClassPenguinChef : public E_ClassPenguin {
public:
    static constexpr float kChefGravity = 2, kChefBirthDelay = 0.15f, kShotChance = 0.5f;
    static constexpr int kSureShots = 2;

    int ShotCount = 0;
    engine::Handle<TriggerGround> m_GroundCheck;  // template

    void DoKnockBack(float, engine::Vec2) override {}
    void OnCreate() override;
    void AIUpdateMove() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_ClassPenguin::SpawnBullet;
    void DoJump() override;
    void GiveBirthOrShot() override;

    void Shot();

protected:
    bool JumpEndsAttack() const override { return false; }

private:
    bool Grounded() const;
    engine::Routine Burst();
};
