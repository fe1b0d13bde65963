#pragma once
// The long flyers: a head and a chain of pooled segments that trail behind it. The head chases the hero's
// hit box and, every attack cooldown, dives straight at the hero at 3.5 times its speed; the worm also
// spits single aimed bullets every 0.75 s between dives, the snake hurts by contact alone. Every segment
// is an instance of the head's class told apart by its `m_BodyTag` (preset on the segment templates, so
// a segment never runs the head's set-up): it forwards hits to the head, deals the head's contact damage
// and dies with it, back to its pool.
//
// What differs (snake / worm): chain built in Appear / on the head's first physics step; first segment
// 0.7 / 0.98 of the head; segments placed at the dynamic joint / the joint; a tail template / the last
// segment tagged Tail; the snake draws each segment below the one in front, faces its motion, plays
// "dive_start", "dive_loop", "dive_end" and ends a dive on touching ground; the worm shoots and idles
// at random ("idle_1", "idle_2", "idle_3").
#include <string>

#include "enemies_e/E_ClassMoveFly.h"

// The chain logic both kinds share, over the kind itself (each segment is a `Kind`).
template <typename Kind>
class E_ChainFlyer : public E_ClassMoveFly {
public:
    enum class BodyTag { Head = 0, Body = 1, Tail = 2 };

    static constexpr float kDiveBuff = 3.5f;
    static constexpr float kSegmentStep = 0.02f;

    engine::Handle<Kind> m_Head;
    engine::Handle<Kind> m_Body;
    BodyTag m_BodyTag = BodyTag::Head;
    engine::Handle<engine::GameObject> m_Joint;         // template
    engine::Handle<engine::GameObject> m_DynamicJoint;  // template
    bool m_OnDive = false;
    engine::Vec2 m_OldPos;
    engine::Vec3 m_MoveDir;
    engine::Vec3 m_DiveDir;
    std::shared_ptr<engine::ObjectTemplate> m_BodyPref;  // template
    int m_BodyPartCount = 15;                            // template
    bool m_InitiateBody = false;
    float m_DiveTotalTime = 2.5f;
    float m_DiveTimeCount = 0;

    bool IsHead() const { return m_BodyTag == BodyTag::Head; }
    Kind* Self() { return static_cast<Kind*>(this); }

protected:
    // A segment taken from the template's pool at `at`, set up for the chain of `head`; null (logged)
    // when the template carries no segment of this kind.
    Kind* TakeSegment(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, Kind* head, float scale);
    // The chain update: each segment steps toward the point the one in front handed on.
    void UpdateBody2(engine::Vec2 target, bool onDive, float threshold, float factor, float jointDistance);
    void SetBuffSpeed(float rate);
    void PlayHitOnSegments(const DamModel& damModel, bool recordDamage);
    void SegmentSetUp();
    // The segments behind this one leave play with it, back to their pools.
    void DieChain(float dam, DamType damType, bool animDie);
    void HeadDieCleanUp();
    engine::Vec2 HeroHit() const;
    bool HeroPresent() const;
    engine::Coroutine m_DiveRoutine;
};

class E_ClassSnake : public E_ChainFlyer<E_ClassSnake> {
public:
    ENGINE_METHODS(E_ClassSnake, E_ClassMoveFly,
                   {"ActivateAnimationAttack", &E_ClassSnake::ActivateAnimationAttack},
                   {"ActivateAnimationDiveLoop", &E_ClassSnake::ActivateAnimationDiveLoop},
                   {"ActivateAnimationDiveEnd", &E_ClassSnake::ActivateAnimationDiveEnd})

    static constexpr float kFirstScale = 0.7f, kNextScale = 0.98f;

    engine::Handle<E_ClassSnake> m_PreviousPart;
    std::shared_ptr<engine::ObjectTemplate> m_TailPref;  // template
    bool m_Activated = false;

    virtual void ActivateAnimationAttack();
    virtual void ActivateAnimationDiveLoop();
    virtual void ActivateAnimationDiveEnd();

    void StartFreezing() override;
    void OnCreate() override;
    void OnStart() override;
    void LoadConfig() override;
    void InitAnim() override;
    void LoadPrefabs() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override {}
    void OnAttackFinish() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void InitAim() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_ClassMoveFly::SpawnBullet;
    void OnPhysicsStep() override;
    void Appear() override;
    void DoDisappear() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    void DoDive();
    void OnDiveFinish();
    // A segment turns toward the one in front.
    void FaceFront(engine::Vec2 front);
    void Deploy() { m_Activated = true; }

private:
    void SpawnBody(E_ClassSnake* from, int count, int total, E_ClassSnake* head);
    engine::Routine DiveCountDown();
};

class E_ClassWorm : public E_ChainFlyer<E_ClassWorm> {
public:
    ENGINE_METHODS(E_ClassWorm, E_ClassMoveFly, {"ActivateAnimationAttack", &E_ClassWorm::ActivateAnimationAttack})

    static constexpr float kNextScale = 0.98f;

    float m_ShootTotalTime = 0.75f;
    float m_ShootTimeCount = 0;

    virtual void ActivateAnimationAttack();

    void StartFreezing() override;
    void EndFreezing() override;
    void OnCreate() override;
    void OnStart() override;
    void LoadConfig() override;
    void InitAnim() override;
    void LoadPrefabs() override;
    void AIUpdateMove() override;
    void AIUpdateAttack() override {}
    void OnAttackFinish() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void InitAim() override;
    void SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) override;
    using E_ClassMoveFly::SpawnBullet;

    void DoDive();
    void DoShoot();
    void FaceFront(engine::Vec2) {}  // segments keep their look
    void RandomIdle();

private:
    void SpawnBody(E_ClassWorm* from, int count, int total, E_ClassWorm* head);
    engine::Routine DiveCountDown();
    engine::Routine Fire();
    engine::Coroutine m_Fire;
};
