#pragma once
// The teleporting E-enemies.
//
// E_ClassMoveTele hovers in place facing the hero, charges and fires one aimed volley per attack cycle,
// then leaves through its own portal gate and comes back at a random ground-free spot of a box around an
// anchor (the room's centre), close enough to the hero. One teleport (times from the volley's end, with
// the default delay of 1 s): gate "start" and the search at 0, gone at 0.5, gate "end" at 0.7, moved at
// 1.0, gate "start" at the new place at 1.2, back and hittable at 2.0, gate "end" at 2.5.
//
// E_ClassTeleBoss keeps that machinery but waits for a clear line of sight, draws one of its two weapons
// for each attack, fires a fan that starts pointing away from the hero, fades out and in with its own
// "disappear" and "appear" and anchors its box just above where it started. A line of sight blocked for
// its cooldown + 2 s makes it teleport without firing.
#include <memory>
#include <string>

#include "enemies_e/E_ClassMoveFly.h"

class ChargeFX;
class PortalGateController;

class E_ClassMoveTele : public E_ClassMoveFly {
public:
    ENGINE_METHODS(E_ClassMoveTele, E_ClassMoveFly, {"Fire", &E_ClassMoveTele::Fire},
                   {"OutSpace", &E_ClassMoveTele::OutSpace}, {"MakeTele", &E_ClassMoveTele::MakeTele},
                   {"AfterDraw", &E_ClassMoveTele::AfterDraw}, {"ShowGate", &E_ClassMoveTele::ShowGate},
                   {"HideGate", &E_ClassMoveTele::HideGate}, {"EndAttack", &E_ClassMoveTele::EndAttack},
                   {"IScheduleFire", &E_ClassMoveTele::IScheduleFire},
                   {"RememberStartPosition", &E_ClassMoveTele::RememberStartPosition})

    // The search gives up on the hero's closeness after TeleCalculateTimeTotal seconds; after this many
    // draws without a ground-free spot it stops drawing and comes back where it left, so the enemy always
    // returns to where the hero can reach it.
    static constexpr int kMaxTeleDraws = 180;
    static constexpr float kOutSpaceDelay = 0.5f, kHideGateAfterOut = 0.2f, kShowGateAfterMove = 0.2f,
                           kAfterDrawAfterMove = 1, kHideGateAfterDraw = 0.5f, kHideGateOnSpawn = 0.75f;

    float maxDistanceX = 12;
    float maxDistanceY = 8;
    float m_EllipsePerimeter = 0;
    engine::Vec2 m_StartPosition;
    bool m_ShowBloodBar = false;
    engine::Handle<PortalGateController> m_PortalGate;  // template
    engine::Vec3 newPos;
    engine::Handle<ChargeFX> m_ChargeFX;  // template, optional
    bool m_OnAttack = false;
    float attackTimeCount = 0;
    bool AimLoop = false;
    float TeleCalculateTimeCount = 0;
    float TeleCalculateTimeTotal = 1.5f;
    float m_BoxSize = 7;
    bool m_GetNewPosDone = false;
    float m_MakeTeleDelay = 1;
    bool m_OnTeleSequence = false;
    int m_KnockBackFrameCount = 0;
    int m_TeleDraws = 0;  // draws of the present search

    // --- new virtual operations, in slot order ------------------------------------------------------
    virtual void StartAttack();
    virtual engine::Routine Shot();
    virtual void OutSpace();
    virtual void DeactivateEnergize() { m_OnAttack = false; }
    virtual void MakeTele();
    virtual void AfterDraw();
    virtual void SubFunctionarity() {}

    // --- overrides ----------------------------------------------------------------------------------
    void DoAttack() override { E_ClassMoveFly::DoAttack(); }
    void DoKnockBack(float knockBackForce, engine::Vec2 direct) override;
    engine::Routine IKnockback() override;
    void OnCreate() override;
    void ResetData() override;
    void OnPhysicsStep() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_ClassMoveFly::SpawnBullet;
    engine::Routine IScheduleFire() override;

    // --- plain operations ---------------------------------------------------------------------------
    void AimShot();
    void Fire();
    void EndAttack();
    void DoTele();
    engine::Routine DecideNewPosition();
    engine::Vec3 RandomInBox() const;
    bool CheckToTar() const;
    bool CheckPosition() const;
    void HideGate();
    void ShowGate();
    void HideBloodBar();
    void AttackAnim();
    engine::Vec2 GetMapCenter() const;
    void HideGateOnSpawn();
    void RememberStartPosition();

protected:
    // UpdateAI's gate: false while paused, dead, not yet appeared or asleep; the body is not simulated
    // while the perk popup shows.
    bool TickAllowed();
    // The volley of Shot: batches of a fan from the fire point, each bullet turned from `base`.
    engine::Routine Volley(std::shared_ptr<EnemyGunModel> gun, bool awayFromHero, const std::string& anim);
    // The rigid body's collider, the hit collider and the contact damage box, on or off.
    void SetHittable(bool on);
    engine::Vec2 HeroHitPosition() const;
    engine::Coroutine m_Search, m_Shot;
};

class E_ClassTeleBoss : public E_ClassMoveTele {
public:
    ENGINE_METHODS(E_ClassTeleBoss, E_ClassMoveTele, {"DecideAttack", &E_ClassTeleBoss::DecideAttack},
                   {"Attack", &E_ClassTeleBoss::Attack}, {"EndAttack", &E_ClassTeleBoss::EndAttack},
                   {"ActivateAnimationIdle", &E_ClassTeleBoss::ActivateAnimationIdle},
                   {"AfterDrawSpecify", &E_ClassTeleBoss::AfterDrawSpecify})

    static constexpr float kLineOfSightPoll = 0.2f, kBlinkAfterCooldown = 2, kAnchorAbove = 2;

    float m_TeleCountDown = 0;
    bool m_BlinkOn = false;
    std::shared_ptr<engine::ObjectTemplate> m_CurBulPre;
    std::string m_AnimAttackName = "attack_1";

    void OnCreate() override;
    void OnStart() override;
    void InitAnim() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_ClassMoveTele::SpawnBullet;
    engine::Routine LineOfSideChecking() override;
    void ClearToEngare() override;
    engine::Routine Shot() override;
    void OutSpace() override;
    void DeactivateEnergize() override;
    void MakeTele() override;
    void AfterDraw() override;
    void SubFunctionarity() override {}

    void DecideAttack();
    void Attack();
    void EndAttack();
    void ActivateAnimationIdle();
    void AfterDrawSpecify();
};
