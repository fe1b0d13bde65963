#pragma once
// PyroBat: a flying fire bat on the fire-bat flyer. It alternates, with no draw, a seven-second Fire window,
// aiming and shooting like any fire bat but with a fan of five fireballs per shot, and a series of dives at
// the hero, each climbing back to the height where the fight began. Its arena has walls on the layer
// "EnemyWall" whose normals it mirrors its dive direction on; the rebound itself is the walls' physics.
// From half health on a dive series has five dives instead of three.
#include <memory>
#include <vector>

#include "enemies/Z_DragonFly.h"

namespace engine {
class TrailRenderer;
}
class ReflexPlane;
class ZombieDamBox;

class BossPyroBat : public Z_FireBat {
public:
    ENGINE_METHODS(BossPyroBat, Z_FireBat, {"NextSkill", &BossPyroBat::NextSkill},
                   {"DoSkill_Dive", &BossPyroBat::DoSkill_Dive}, {"DoDive", &BossPyroBat::DoDive},
                   {"WaitForEndDive", &BossPyroBat::WaitForEndDive})

    enum class Skill { None = 0, Fire = 1, Dive = 2 };

    static constexpr int kPoolShots = 10, kFanBullets = 5;
    static constexpr float kFanStep = 18, kFireWindow = 7, kDiveBoxScale = 2.5f;
    static constexpr float kDiveAfterPrepare = 0.5f, kClimbAfter = 2, kNextDiveAfter = 0.5f;
    static constexpr float kHomeTolerance = 0.5f, kRotateAbove = 2, kRayBack = 1, kRayLength = 200;

    engine::Handle<ZombieDamBox> m_DiveDamBox;
    Skill m_CurSkill = Skill::None;
    engine::Vec3 m_DiveDirect;
    float m_DiveSpeed = 18;
    float m_DiveRange = 40;
    int m_DiveNumber = 3;
    int m_DiveCount = 0;
    float m_TimeFire = 6;
    int m_Phase = 1;
    bool m_WaitForDiveEnd = false;
    engine::Vec3 m_SpawnPos;
    engine::LayerMask m_LayerBounce;
    engine::Vec3 m_DiveTarget;
    engine::Handle<engine::GameObject> m_LastCollider;
    engine::Handle<engine::TrailRenderer> m_Trail;
    std::vector<engine::Handle<ReflexPlane>> m_ListReflexPlane;

    virtual bool DoReflectWithGround(engine::Collider2D* collision);

    void OnCreate() override;
    void LoadConfig() override;
    void LoadPrefabs() override;
    void OnLanding() override;
    void DoIdle(bool isForce) override;
    void OnPhysicsStep() override;
    void OnAppearFinish() override;
    bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {}, engine::Vec2 correctCollidePoint = {}) override;
    void DoDie(float dam, DamType damType, bool animDie) override;
    void OnHeroDie(NotificationCenter::Notification&) override {}
    void DoSpawnBullet(engine::Vec2 posSpawn) override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetPhase(int phase);
    void DoSkill_Fire();
    void DoSkill_Dive();
    void PrepareDive();
    void DoDive();
    void MoveByPhysics(engine::Vec3 target);
    void WaitForEndDive();
    void EndSkillDive();
    void DoEndSkillDive() {}
    void NextSkill();
    void UpdateDiveRotation();
    void LookToHero();
    void MoveToTarget(engine::Vec3) {}
    // Every reflecting wall of the scene, made solid so a dive rebounds from it.
    void FindReflexPlanes();

protected:
    void TakeShotTemplates() override;

private:
    void ShowTrail(bool shown);
    void SetHolderRotation(float degrees);
};
