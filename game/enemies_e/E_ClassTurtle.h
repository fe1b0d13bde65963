#pragma once
// The turtles: ground enemies on the patrol runner that attack by charging.
// - E_ClassTurtle patrols, hops at random and, at every attack cooldown, winds up ("prepare"), dives at
//   the target at a multiple of its speed ("dive_start", "dive_loop", "dive_end"), optionally dropping
//   bullets while it dives. It is never knocked back and has its own stall guards.
// - E_ClassImpactTurtle dives twice as fast, blasts the wall it runs into and then ends its dive early.
// - E_ClassTurtlrex always faces its target, walks backwards when the target is behind it and cycles an
//   aimed shot, an earth-shaking blast followed by a dive, and a shot of its second weapon.
#include <string>

#include "enemies_e/E_ClassMoveRunPatrol.h"

class AOEEnemyDamFX;
namespace engine {
class ParticleSystem;
}

class E_ClassTurtle : public E_ClassMoveRunPatrol {
public:
    ENGINE_METHODS(E_ClassTurtle, E_ClassMoveRunPatrol, {"DoAnimDivePrepare", &E_ClassTurtle::DoAnimDivePrepare},
                   {"DoAnimDiveStart", &E_ClassTurtle::DoAnimDiveStart},
                   {"DoAnimDiveEnd", &E_ClassTurtle::DoAnimDiveEnd}, {"DoAnimMove", &E_ClassTurtle::DoAnimMove},
                   {"TerminalAttack", &E_ClassTurtle::TerminalAttack}, {"ForceFall", &E_ClassTurtle::ForceFall},
                   {"CheckIdleActivated", &E_ClassTurtle::CheckIdleActivated})

    static constexpr float kStandStillKick = 1, kStallHop = 0.5f, kForceFallDelay = 1.5f, kForceFallGravity = 3;
    static constexpr float kTerminalAfterAppear = 0.5f, kTerminalAfterDiveStart = 2.4f, kIdleCheckBack = 10;

    engine::Vec3 m_DirectToHero;
    float m_ChaseTime = 1.5f;
    float m_DiveSpeedBuff = 2.5f;
    bool m_SubAttack = false;        // template
    bool m_ShanelsOnImpact = false;  // template
    bool m_OnAttackSequence = false;
    bool m_OnFall = false;
    bool m_OnDive = false;
    float _IdleTime = 0;
    bool _AllowCheckIdle = true;
    bool m_SubAttackActivate = false;
    float m_UnexpectiveAttackTime = 0;  // not read
    float m_StandStillTimeCount = 0;
    float m_AttactCountDown = 0;
    float DiveTimeCount = 0;

    // --- new virtual operation ----------------------------------------------------------------------
    virtual void DoDive();

    // --- overrides ----------------------------------------------------------------------------------
    void DoAttack() override;
    void CalcKnockbackForce() override {}
    void DoKnockBack(float knockBackForce, engine::Vec2 direct) override;
    engine::Routine IKnockback() override;
    void DoEndKnockback() override;
    void OnCreate() override;
    void InitAnim() override;
    void DoIdle(bool isForce) override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override {}
    void OnAttackFinish() override;
    void DoAppear(float delay) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void DoAnimMove() override;
    std::string GetAnimMove() override { return "run"; }
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_ClassMoveRunPatrol::SpawnBullet;
    void KnockBack(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void Duplicate() override;
    void DoJumpUp() override;
    void ChangeDirectionOnJump() override;
    void DoAnimFall() override;
    engine::Routine Fire() override;
    void LateUpdate() override;

    // --- plain operations ---------------------------------------------------------------------------
    void DecideAttack();
    void ForceIdle();
    void TerminalAttack();
    void StartDive();
    void DoAnimDivePrepare();
    void DoAnimDiveStart();
    void DoAnimDiveEnd();
    void ForceFall();
    void CheckIdleActivated() { _AllowCheckIdle = true; }

protected:
    bool IsCloneOfKind(E_ClassMoveRunPatrol& clone) const override;
    bool WindingUp() const { return m_OnAttackSequence; }
    float DiveSign() const { return m_DirectToHero.x < 0 ? -1.0f : 1.0f; }

private:
    void PlayDiveAnim(const char* anim, bool loop);
    engine::Routine LandingWatch();
    engine::Coroutine m_SubAttackRoutine, m_LandingRoutine;
    bool m_LandingWatchOn = false;
};

class E_ClassImpactTurtle : public E_ClassTurtle {
public:
    static constexpr float kImpactChaseTime = 0.5f, kImpactDiveBuff = 5, kPhase3Extra = 0.3f;

    engine::Handle<AOEEnemyDamFX> m_AOEDamFX;  // template
    float m_DefaultChaseTime = 2;
    engine::Handle<engine::ParticleSystem> m_BuffSpeedFX;  // template
    bool m_CreateAOE = false;
    float m_defaultPhase3 = 0;

    void OnCreate() override;
    void AIUpdateMove() override;
    void OnAttackFinish() override;
    void DoDive() override;

    void SpawnAOEDam();
};

class E_ClassTurtlrex : public E_ClassMoveRunPatrol {
public:
    ENGINE_METHODS(E_ClassTurtlrex, E_ClassMoveRunPatrol, {"DoStartDive", &E_ClassTurtlrex::DoStartDive},
                   {"DoLoopDive", &E_ClassTurtlrex::DoLoopDive})

    static constexpr float kDiveStartRate = 2.5f, kDiveLoopRate = 3;

    engine::Handle<engine::GameObject> m_WallCheckDir;      // template
    engine::Handle<engine::GameObject> m_AOESpawnPosition;  // template
    engine::Vec3 m_DirectToHero;
    bool m_AnimBack = false;
    float m_DefaultCountDown = 0;
    int TotalAttackSkill = 3;
    int AttackSkillIndex = -1;
    float m_DiveTime = 1.5f;
    engine::Handle<AOEEnemyDamFX> m_AOEDamFX;  // template
    float m_DamRadius = 8;                     // not read
    std::string ExtraCode = "_1";

    void DoAttack() override;
    void OnCreate() override;
    void InitAnim() override;
    void AIUpdateMove() override;
    // Its own timer starts its attacks; the framework's countdown filling the same timer would start
    // them twice as often.
    void AIUpdateAttack() override {}
    void OnAttackFinish() override;
    void SetDirectToward(MoveDirect moveDirect, bool force) override;
    std::string GetAnimByGunType(const std::string& anim) override;

    void DecideAttack();
    void CreateAOEDmg();
    void DoStartDive();
    void DoLoopDive();
    // The earth bend of attack 1: the stamp; the blast, the dive and its end follow from its animations.
    void DiveSequence();

private:
    bool TargetBehindWalk() const;
    void PlayWalk(bool back);
    engine::Routine DiveCountDown(float direction);
    engine::Coroutine m_Dive;
};
