#pragma once
// EvilMech, the war machine: it stands on the right of its arena and never moves, alternating a
// machine-gun burst fired straight left from two gun bones with a volley of up to six rockets lobbed onto
// the ground in one of three patterns, each landing point announced by a ground warning. Its repeat
// counts follow the mission difficulty and its phase (the second from half health). `EvilMechRocket` is
// the lobbed rocket; the Bulldozer's rocket builds on it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossController.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieModel.h"
#include "roster/RocketController.h"

class ZombieModel;
namespace engine {
class ParticleSystem;
namespace anim {
class Bone;
}
}  // namespace engine

class EvilMechRocket : public RocketController {
public:
    ENGINE_METHODS(EvilMechRocket, RocketController, {"EndMove", &EvilMechRocket::EndMove})

    static constexpr int kSortingFront = 122, kSortingBehind = 101;
    static constexpr float kLaunchScale = 0.6f, kGrowSeconds = 0.5f, kBehindSeconds = 0.5f, kLifeAfterFront = 3.5f,
                           kAliveAfterBoom = 3, kGravity = 9.81f;

    engine::LayerMask m_LayerDam;
    ZombieBulletModel m_BulletData;
    std::shared_ptr<ZombieModel> m_ZombieData;
    engine::Vec2 m_MoveDirect{1, 10};
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFly, m_AnimBoom;
    std::string m_AnimBoomName;
    engine::Handle<engine::Rigidbody2D> m_RigidBody2D;
    engine::Handle<engine::Collider2D> m_Collider;
    engine::Vec3 m_TargetPos;
    int m_DamInstanceID = 0;
    float m_DamRadius = 2;
    engine::Handle<engine::GameObject> m_Warning;
    bool NEED_WARNING = true;
    float m_TimeFly = 2;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void DoBoom() override;
    virtual void ThrowToPos(engine::Vec3 target);

    void SetData(const std::shared_ptr<ZombieModel>& zombieData, const ZombieBulletModel& bulletData);
    void EndMove();
    // Back in its pool however it got there: its flight's sequences and calls stop with it.
    void OnDisable() override;

protected:
    // The launch reset every flight starts with: still, hittable, alive, a new damage id, flying look.
    void ResetFlight();
    void CheckDam();
    void SetFlySorting(int order);
};

class BossEvilMech : public BossController {
public:
    ENGINE_METHODS(BossEvilMech, BossController, {"DoSkill_MachineGun", &BossEvilMech::DoSkill_MachineGun},
                   {"DoSkill_RocketDown", &BossEvilMech::DoSkill_RocketDown})

    enum class Skill { None = 0, MachineGun = 1, RocketDown = 2 };
    static constexpr float kFirstSkillAfter = 0.5f, kSkillGap = 1, kRocketLoopGap = 2.5f, kGunReach = 30,
                           kWarningDelay = 0.75f, kDieFXAfter = 0.65f, kGunOffset = 0.2f;
    static constexpr int kPoolSize = 12, kRockets = 6;

    Skill m_CurSkill = Skill::None;
    float m_DamMachineGun = 75, m_DamRocketDown = 150;
    int numberRoundMachineGun = 4;
    int numberBulletMachineGun = 6;
    float deltaTimeRoundMachineGun = 2;
    float deltaTimeBulletMachineGun = 0.1f;
    int m_CurPhase = 1;
    int numberRoundRocketDown = 1;
    float rocketStartOffset = 4;
    float stepDistanceRocketDown = 2;
    engine::Vec3 m_TargetPosRocket;
    ZombieBulletModel m_BulletData;
    std::vector<std::string> m_ListRocketSpawnPoint;
    std::map<std::string, engine::anim::Bone*> m_ListFirePoint;
    std::shared_ptr<engine::ObjectTemplate> m_PrefBullet, m_PrefRocket;
    engine::Handle<engine::anim::SkeletonAnimation> m_WarningMachineGun;
    engine::Handle<engine::ParticleSystem> m_ParticleDieFX;
    int m_RocketThrowStyle = 0;

    void OnCreate() override;
    void LoadPrefabs() override;
    void LoadConfig() override;
    void OnStart() override;
    void ResetData() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnAppearFinish() override;
    void UpdateMove(MoveDirect) override {}
    void UpdateKeepMoving() override {}
    void OnPhysicsStep() override {}
    void DoAttack() override {}

    void InitListFirePoint();
    void SetPhase(int phase);
    void SpawnFootStepFX();
    engine::Vec3 GetMachinePoint(int n);
    engine::Vec3 GetRocketPoint(int n);
    // The landing x of rocket n (1 to 6) in the current pattern.
    float RocketLandingX(int n) const;
    void SpawnRocket(int posID);
    void OnFireMachineGun();
    void SpawnBullet(int index);
    void ShowParticleDieFX();
    void DoSkill_RocketDown();
    void OnRocketDownEnd();
    void DoSkill_MachineGun();
    void OnMachineGunEnd();

private:
    engine::Routine IMachineGun();
    engine::Routine IShowParticleDieFX();
    engine::Vec3 BonePoint(const std::string& name);
    void ShowGunWarning(bool shown);
};
