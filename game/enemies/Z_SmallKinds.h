#pragma once
// Three small kinds built on the archetypes. A ticky walks up to the hero and blows itself up beside it.
// A TransDeath flies a fixed patrol, out from its spawn point and back in equal steps on a tween
// schedule, and drops bombs at every stop. A turret is a gunner that never aims: it fires along its
// barrel the way it was placed.
#include <memory>

#include "enemies/Z_Flyer.h"
#include "enemies/Z_Gunner.h"
#include "enemies/Z_Runner.h"

class Z_Ticky : public Z_Runner {
public:
    ENGINE_METHODS(Z_Ticky, Z_Runner, {"DoBoom", &Z_Ticky::DoBoom}, {"CheckDam", &Z_Ticky::CheckDam})

    static constexpr float kBoomDelay = 0.5f, kDamDelay = 0.1f;

    engine::LayerMask m_LayerDam;
    float m_DamRadius = 2.5f;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoom;
    std::string m_AnimBoomName;
    int32_t m_DamInstanceID = 0;

    void OnCreate() override;
    void DoAttack() override;
    void OnAttackFinish() override { ZombieController::OnAttackFinish(); }
    void DoDie(float dam, DamType damType, bool animDie) override;
    // It walks toward a target it sees and attacks only once it stands within its record's range.
    void UpdateFindTargetAttack() override;
    void AIUpdateAttack() override;
    void DoBoom();
    void CheckDam();

private:
    bool TargetInReach() const;
};

class Z_TransDeath : public Z_Flyer {
public:
    ENGINE_METHODS(Z_TransDeath, Z_Flyer, {"StartAttackSchedule", &Z_TransDeath::StartAttackSchedule},
                   {"NextTarget", &Z_TransDeath::NextTarget}, {"DoDropBomb", &Z_TransDeath::DoDropBomb},
                   {"OnDropBombFinish", &Z_TransDeath::OnDropBombFinish})

    static constexpr float kScheduleStart = 0.1f, kRetry = 1, kPrepareShare = 0.45f, kDropDelay = 0.25f,
                           kDropTime = 1.5f, kNextDelay = 0.1f;

    int m_StepMove = 3;
    float m_DeltaMove = 5;
    int m_CountDirect = 1;
    int m_CurStep = 0;
    engine::Vec2 m_SpawnPos;
    engine::Vec2 m_TargetPos;
    float m_DurationMove = 1;
    bool IS_ATTACKING = false;
    bool IS_STARTED_ATTACK = false;
    engine::Handle<engine::GameObject> m_BombSpawnPoint;

    void OnStart() override;
    void ResetData() override;
    void UpdateFindTargetAttack() override {}
    void OnAppearFinish() override;
    void DoActive() override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    // The base AI never runs for this kind: its schedule does the thinking. Only the damage-number timer
    // advances, so hits keep showing their numbers.
    void OnPhysicsStep() override;
    void OnAttackFinish() override;
    void StartAttackSchedule();
    void NextTarget();
    void OnPrepareMoveEnd();
    void OnMoveEnd();
    void DoDropBomb();
    void OnDropBombFinish();
    void OnFire();

private:
    void KillTweens();
    int m_FireListener = -1;
};

class Z_Turret : public Z_Gunner {
public:
    void OnStart() override;
    void UpdateAiming() override {}
    void DoStartAim() override {}
    void DoEndAim() override {}

protected:
    std::shared_ptr<engine::ObjectTemplate> BulletTemplate() const override;
};
