#pragma once
// The 45-degree flyer, archetype of most flying E enemies. It flies straight lines along one of four
// directions 90 degrees apart (the diagonals, or the axes for the 90-degree kinds), picks a new one
// every few seconds, bounces off the ground, turns back toward the hero when it leaves the view or
// drifts more than 10 above or below it, and stays below the room's top wall. Diving kinds attack by
// flying straight at the hero.
//
// Attacks: a gun that fires AimShot goes through the archetype's aimed cycle (the cool-down starts a
// line-of-sight watch that ends in ClearToEngare); any other gun stops the flyer, charges for the gun's
// first phase and then fires a full ring (RoundShot) or an upward fan of gravity bullets (a gun with a
// gravity scale above 0). An attack may also release clones, and a diver ignores its gun. EndAttack
// returns to wandering along m_CurFlyDirect.
//
// Hold-position mode (m_OnRecord, a template setting): the flyer stays put, draws above its neighbours,
// keeps turned toward the hero and dives only when the hero is at least 5.5 away.
#include <string>
#include <vector>

#include "enemies_e/E_ClassMoveFly.h"

class ChargeFX;
class LineController;

class E_ClassMoveFly45 : public E_ClassMoveFly {
public:
    ENGINE_METHODS(E_ClassMoveFly45, E_ClassMoveFly,
                   {"ChangeMoveDirect", static_cast<void (E_ClassMoveFly45::*)()>(&E_ClassMoveFly45::ChangeMoveDirect)},
                   {"EndDive", &E_ClassMoveFly45::EndDive}, {"EndStun", &E_ClassMoveFly45::EndStun},
                   {"ResetOrder", &E_ClassMoveFly45::ResetOrder}, {"JetColor", &E_ClassMoveFly45::JetColor},
                   {"EndAttack", &E_ClassMoveFly45::EndAttack},
                   {"AIUpdateAttack", &E_ClassMoveFly45::AIUpdateAttack},
                   {"ActivateAniamtionRunLeft", &E_ClassMoveFly45::ActivateAniamtionRunLeft},
                   {"ActivateAniamtionRunRight", &E_ClassMoveFly45::ActivateAniamtionRunRight},
                   {"ActivateAnimationIdle", &E_ClassMoveFly45::ActivateAnimationIdle},
                   {"ActivateAnimationRun", &E_ClassMoveFly45::ActivateAnimationRun},
                   {"ActivateAnimationAttack", &E_ClassMoveFly45::ActivateAnimationAttack},
                   {"ActivateAnimationPrepareAttack", &E_ClassMoveFly45::ActivateAnimationPrepareAttack})

    static constexpr int kTrackMove = 1, kTrackJet = 20, kTrackDiveFX = 100;
    static constexpr int kDefaultOrder = 99, kHoldPositionOrder = 101;
    static constexpr float kHoldPositionDiveRange = 5.5f;
    static constexpr float kForcedFlightTime = 1;
    static constexpr float kFirstAttackDelay = 3;
    static constexpr float kHeightLimit = 10;
    static constexpr float kTopMargin = 5, kTopMargin90 = 12;
    static constexpr float kWallProbe = 1.5f, kProjectionProbe = 3;
    static constexpr int kWanderDraws = 5;
    static constexpr float kRunAnimDelay = 0.05f, kDirectionAnimDelay = 0.01f;

    // --- fields, in declaration order ---------------------------------------------------------------
    bool deciceDir = true;
    engine::Vec2 m_CurFlyDirect;
    float attackTimeCount = 0;
    engine::Vec3 delta;
    float chaseTimeCount = 0;
    float changeDirTimeCount = 0;
    float changeDirTime = 5;
    bool forceMove = false;
    float forceMoveTimeCount = 0;
    bool m_OnAttack = false;
    bool m_IsChasing = false;
    engine::Vec3 startScale{1, 1, 1};
    bool DefaultTrail = false;
    std::string jetName = "trail_1";
    float endFireDelay = 0.1f;  // not read
    engine::Vec2 reflectVec;
    float maxDistanceX = 15, maxDistanceY = 8;  // not read
    int m_SelfOrder = kDefaultOrder, m_DefaultOrder = kDefaultOrder;
    float m_ChaseTotalTime = 1.5f;
    float m_ChaseSpeedRate = 4.5f;
    engine::Handle<ChargeFX> m_ChargeFX;
    engine::Handle<LineController> m_AimingLine;
    bool m_IsShowAimLine = false;
    bool m_OnFlyToHero = false;
    float m_StartAngel = 45;
    float m_DeltaAngle = 0;
    std::string m_AnimExtraCode;
    std::string m_AttackAnimName = "attack";
    std::string m_PrepareAnimName = "attack_1_prepare";
    engine::Vec2 m_GeometricNormal{0, 1};
    float m_DefaultDrag = 1;
    bool m_DiveFXExist = true;
    bool m_DiveFXOn = false;
    bool m_StartChaseOutSide = false;
    float m_SimulationSpeedRate = 1;
    bool m_ForgeStopChase = false;
    bool HAS_JET_ENGINE = true;
    bool HAS_ANIM_RUN_LEFT = false, HAS_ANIM_RUN_RIGHT = false;
    // The main gun's waits, fixed at creation (a kind that later switches guns keeps them).
    float BulletDelay = 0, BatchDelay = 0;
    int BulletFrameWait = 0;
    std::vector<engine::Vec2> RoundBulletDir;
    bool m_OnRecord = false;
    int m_KnockBackFrameCount = 0;

    // --- new virtual operations, in contract order --------------------------------------------------
    virtual void AimShot();
    virtual void ChangeMoveDirect();
    virtual void StartChase();
    virtual engine::Routine FireRound();
    virtual engine::Routine FireGravity();
    virtual engine::Routine ChaseCountDown();
    virtual void ActivateAnimationIdle();
    virtual void ActivateAnimationWalk();
    virtual void ActivateAnimationAttack();
    virtual void ActivateAnimationPrepareAttack();
    virtual void InitAnimEffect();
    virtual void AnimationDirection();
    virtual void EndAttack();

    // --- overrides ----------------------------------------------------------------------------------
    void DoAttack() override;
    void DoKnockBack(float knockBackForce, engine::Vec2 direct) override;
    engine::Routine IKnockback() override;
    void DoEndKnockback() override;
    void OnCreate() override;
    void OnStart() override;
    void UpdateRenderOrder() override;
    void InitAnim() override;
    void LoadPrefabs() override;
    void ResetData() override;
    void OnPhysicsStep() override;
    void UpdateAI() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override;
    void OnAttackFinish() override;
    std::string GetAnimAttack() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void DoStartAim() override;
    void DoEndAim() override;
    void KnockBack(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    void SetLockAim(bool isLock) override;
    void ClearToEngare() override;
    void DuplicateAttack(bool toHero) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    // --- plain operations ---------------------------------------------------------------------------
    void RandomStartDir();
    void ChangeMoveDirect(engine::Vec2 startDir);
    void InitiateMove();
    void DirectToTarget(int order);
    void ResetOrder();
    bool CheckDisLimit();
    bool LimitOnHero();
    bool CheckLimitTop();
    engine::Vec2 ChooseDirectToHero();
    engine::Vec2 ChooseDirectOnLimit();
    engine::Vec2 ChooseDirectToGround();
    bool CheckCanMoveByDirect(engine::Vec2 direct);
    bool DoProjecting(engine::Vec3 moveVec);
    void ChaseLoop();
    void EndDive();
    void ReflectDir();
    void EndStun();
    void StartChaseFX();
    void EndChaseFX();
    engine::Routine ActivateChaseFX(float totalShowtime);
    void ActivateAniamtionRunLeft();
    void ActivateAniamtionRunRight();
    void ActivateAnimationRun();
    void ActivateJetEngine();
    void JetColor() { ActivateJetEngine(); }
    void Activated();
    void AimFire();
    void CalculateBulletDirection();
    engine::Vec2 GetRoundBulletDir(int index);

protected:
    // Whether the enemy thinks this step: alive, shown, awake and not paused; while a perk popup shows it
    // is held still out of the physics as well.
    bool ThinksThisStep();
    // The free flight of the bosses that attack on a cool-down: a new direction every `changeDirTime`,
    // the cool-down counted while not attacking. True when the next attack is due.
    bool WanderUntilAttackDue();
    bool IsDiver() const;
    bool IsNinety() const { return m_StartAngel == 90; }
    bool MainGunFires(FireType type) const { return m_CurGun && m_CurGun->m_FireType == type; }
    // Where the dive and hold-position mode aim: the hero's hit box, else the attack target.
    engine::Vec2 HeroPoint() const;
    // The attack target's position; the hero's when there is no target.
    engine::Vec2 TargetPoint() const;
    // The run animation toward the side of the x component, by name after the usual delay.
    void InvokeRunAnim(float x);
    // The flight velocity along the direction at the move speed.
    engine::Vec2 AtMoveSpeed(engine::Vec2 direction);
    void PlayFireSound(const std::shared_ptr<EnemyGunModel>& gun);
    // Waits single frames while the enemy is frozen.
    engine::Routine WaitWhileFrozen();
    void ShowAimLine(bool show);
    // The line-of-sight watch of one attack: none starts while one still waits for a clear line.
    void StartLineOfSightWatch();
    // "idle", or its "_2" variant when the test-animation setting asks and it exists.
    std::string TestVariant(const std::string& anim);

private:
    // The diving kind's own move animation and dive effect; false for every other kind.
    bool PlayDiverMove(float facing);
    int m_FireEventListener = -1, m_AttackCompleteListener = -1;
};
