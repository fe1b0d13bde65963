#pragma once
// The pooled projectile of every E-family enemy. The enemy takes one from the pool of the bullet's
// template, hands it its stat record and gun record (SetData), places it and starts it with one of the
// start forms. From then on the bullet moves itself once per physics step in one flight mode chosen by
// its gun values and template flags: straight on its rigid body, steered along its own axis (spin or
// homing), a falling arc, a returning boomerang, a timed burst, a physical bouncing body, a laser beam
// or a linked pair. It may reflect off the ground and release secondary bullets when it bursts.
//
// Life: pool -> SetData, placement, SetFrameWait -> a start form (reset, DoStartMove) -> waiting to
// deploy -> flying -> burst on the hero, the ground or in the air, or a forced end -> EndMove returns it
// to the pool. A bullet is alive while it flies and hits or bursts at most once (piercing bullets stay
// alive through hero contacts).
#include <cstdint>
#include <memory>
#include <string>

#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
class LineRenderer;
class ObjectTemplate;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class ZombieController;
class HeroController;
class InGameManager;
class SceneStoryMode;
class SoundConfig;
class PhysicsManager;
class LaserBoss;
class E_BulletLinkCollision;
struct HomingRequestModel;

class E_BulletController : public engine::Component {
public:
    ENGINE_METHODS(E_BulletController, engine::Component, {"EndMove", &E_BulletController::EndMove},
                   {"ForceDestroy", &E_BulletController::ForceDestroy},
                   {"DoLaserEnd", &E_BulletController::DoLaserEnd},
                   {"StopBurn", &E_BulletController::StopBurn}, {"HideBurn", &E_BulletController::HideBurn},
                   {"AimAfterSeperate", &E_BulletController::AimAfterSeperate},
                   {"AimAfterDelay", &E_BulletController::AimAfterDelay})

    static constexpr int kSortingOrder = 122;
    // Seconds from a burst on the hero or the ground (or from a burning patch) to the return to the pool.
    static constexpr float kEndAfterBurst = 0.5f, kEndAfterAirBurst = 1, kBurnTime = 1.2f, kBurnStop = 0.5f;
    static constexpr float kLaserOnTime = 0.16f;
    static constexpr float kHomingRequestInterval = 0.04f;

    // --- fields, in declaration order (template = set on the object template) -----------------------
    engine::LayerMask m_LayerDam;
    float m_DamRadius = 2.5f;
    bool m_ShakeWhenBoom = false;  // template
    bool m_DamAOE = false;
    std::string m_StrAnimIdle, m_StrAnimDam, m_StrAnimImpact;
    ZombieBulletModel m_BulletData;  // template, overwritten by SetData
    std::shared_ptr<ZombieModel> m_ZombieData;
    std::shared_ptr<ZombieModel> m_SpareData;  // made as the pool fills, taken by the first SetData
    engine::Vec3 m_MoveDirect;
    engine::LayerMask m_LayerGround;
    bool m_ParticleImpact = false;                             // template
    engine::Handle<engine::GameObject> m_SpineHolder;          // template
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimFly;     // template
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimDam;     // template
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimImpact;  // template
    engine::Handle<engine::SpriteRenderer> m_SprFly;               // template
    engine::Handle<engine::ParticleSystem> m_ImpactParticle;      // template
    engine::Handle<engine::Collider2D> m_Collider;                 // template
    engine::Handle<engine::Collider2D> m_PhysicCollider;           // template, optional
    engine::Handle<engine::GameObject> m_TargetMove;
    engine::Handle<engine::TrailRenderer> m_Trail;
    engine::Vec3 m_TargetPos;
    engine::Vec3 m_AimPosition;
    engine::Vec3 m_StartPosition;
    int32_t m_DamInstanceID = 0;
    bool IS_ALIVE = false;
    engine::Handle<engine::GameObject> m_Smoke;  // template
    bool m_Seperate = false;
    bool m_Homing = false;
    bool m_DelayTimeHoming = false;
    float m_HomingDelayTotalTime = 0;
    engine::Handle<LaserBoss> m_LaserControl;  // template
    float MinSpeed = 4;
    engine::Handle<engine::Rigidbody2D> m_Rigibody;
    bool FlyWithRigi = false;
    int WaitFrame = 0;
    bool Deploy = true;
    bool InteractWithGround = false;  // template
    bool m_StunnedAbility = false;    // template
    std::shared_ptr<EnemyGunModel> m_Bullet2Config;
    std::shared_ptr<engine::ObjectTemplate> m_Bullet2Pre;
    std::shared_ptr<EnemyGunModel> m_Bullet3Config;
    std::shared_ptr<engine::ObjectTemplate> m_Bullet3Pre;
    engine::Handle<engine::GameObject> m_ParentEnemy;
    bool m_SpawnBulletOnBoom = false;
    bool m_SpawnRound = true;
    bool m_ReduceAngelVelocityByTime = false;
    float m_AngelVelocityReduceSpeed = 1;
    // Degrees per second a homing turn may take.
    float m_CurAngelVelocity = 0;
    bool m_ThreeExplosion = false;
    float m_ExistTime = 0;
    bool m_JerichoMissileMode = false;
    bool m_BurnMode = false;      // template
    bool m_ParticleMode = false;  // template
    engine::Handle<engine::ParticleSystem> m_BurnParticle, m_FlyParticle;  // template
    bool m_HyperPoint = false;        // template
    bool m_LinkBullet = false, m_BeHost = false;
    engine::Handle<E_BulletController> m_LinkedBullet;
    engine::Handle<E_BulletLinkCollision> m_LinkedCollision;
    bool m_BoomerangBullet = false;  // template
    bool m_ReturnSequence = false;
    bool m_CancelUpdate = false;
    engine::Vec2 m_SpawnDir;
    float homingCalDelayCount = 0;
    bool completeReflect = false;
    engine::Handle<ZombieController> m_Zombie;
    bool LowPosThreatDet = false;
    bool m_PhysicsBullet = false;  // template
    engine::Handle<InGameManager> m_InGameManager;
    engine::Handle<SceneStoryMode> m_SceneStoryMode;
    engine::Handle<SoundConfig> m_SoundConfig;
    engine::Handle<PhysicsManager> m_PhysicsManager;
    bool ApplyForce = false;
    bool NewVelocityApply = false;
    float flyDelay = 0;
    float timeCount = 0;
    float DecreaseAV = 0;
    int m_ReflectCount = 0;
    engine::Vec3 m_PosStart;
    float ExistTimeCount = 0;

    // --- set-up ----------------------------------------------------------------------------------------
    void SetData(const std::shared_ptr<ZombieModel>& zombieData, const std::shared_ptr<EnemyGunModel>& gunModel,
                 ZombieController* zombie);
    void SetFrameWait(int frameWait);
    void SetLinkBullet(E_BulletController* linkbullet);
    void SetDelayBeforeFly(float delayTime) { flyDelay = delayTime; }
    // The firing enemy's cached managers.
    void SetManagers(InGameManager* inGame, SceneStoryMode* scene, SoundConfig* sound, PhysicsManager* physics);

    // --- start forms (each resets the bullet first and ends with DoStartMove) ------------------------
    void StartMove(engine::Vec3 targetPos);
    void StartMove(engine::Vec3 targetPos, engine::GameObject* target);
    void StartMove(engine::Vec3 targetPos, engine::Vec3 aimPosition);
    void StartMove(engine::Vec3 targetPos, engine::GameObject* target, bool seperate, bool homing);
    void StartMove(engine::Vec3 targetPos, engine::GameObject* target, float homingDelayTime, bool seperate);
    void SpawnLaser(engine::Vec3 targetPos, engine::Vec3 startPos);
    // A carrier: bursts into the second gun's bullets.
    void StartMove(engine::Vec3 targetPos, engine::GameObject* target, const std::shared_ptr<EnemyGunModel>& bullet2Config,
                   const std::shared_ptr<engine::ObjectTemplate>& bullet2Prefab, engine::GameObject* parentEnemy);
    // A triple carrier: its secondary bullets are carriers of the third gun.
    void StartMove(engine::Vec3 targetPos, engine::GameObject* target, const std::shared_ptr<EnemyGunModel>& bullet2Config,
                   const std::shared_ptr<engine::ObjectTemplate>& bullet2Prefab,
                   const std::shared_ptr<EnemyGunModel>& bullet3Config,
                   const std::shared_ptr<engine::ObjectTemplate>& bullet3Prefab, engine::GameObject* parentEnemy);
    // A timed missile: bursts in the air after `explosionDelay` into a fan of the second gun.
    void StartMove(engine::Vec3 targetPos, const std::shared_ptr<EnemyGunModel>& bullet2Config,
                   const std::shared_ptr<engine::ObjectTemplate>& bullet2Prefab, engine::GameObject* parentEnemy,
                   float explosionDelay);

    void AimAfterSeperate();
    void AimAfterDelay();
    void UpdateLaser();
    void DoLaserEnd();

    // --- virtual operations, in contract order ----------------------------------------------------------
    virtual void DoStartMove();
    virtual void ForceDestroy();
    virtual void DoIdle();
    virtual void DoBoomWithGround(engine::Collider2D* collision);
    virtual void DoBoomOnAir();
    virtual void CheckDamAOE();
    virtual std::string GetAnimDam() { return m_StrAnimDam; }
    virtual std::string GetAnimImpact() { return m_StrAnimImpact; }
    virtual std::string GetAnimIdle() { return m_StrAnimIdle; }
    virtual engine::Routine DoReflectWithGround(engine::Collider2D* collision);
    virtual bool DoReflectWithGround(engine::Collision2D& collision);
    virtual void PlaySoundHit() {}
    virtual void PlaySoundImpact() {}
    virtual void PlaySoundBoom();
    virtual bool DoBoomWithHero(engine::Collider2D* collision, HeroController* hero);

    // --- hits and ends ----------------------------------------------------------------------------------
    void DoCollideWithHero(engine::Collider2D* collision);
    void EndMove();
    void MakeItBurn();
    void StopBurn();
    void HideBurn();
    void HideImpactParticle();
    engine::Vec2 GetCollidePoint(engine::Collider2D*) { return {}; }

    // Stops the bullet's body where it is.
    void SetVelocityZero() { SetVelocity({0, 0}); }
    // The gun speed times the hero's enemy-bullet factor, never below 3.
    float GetBulletSpeed() const;

    // --- engine hooks -------------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void ResetForStart();
    void AimAtTarget(engine::GameObject* target);
    void OnPhysicsStep();
    void SteeredFlight(float dt);
    void ArcFlight(float dt);
    void ReturnFlight();
    void UpdateLink();
    void UndoLink();
    void RequestHoming(float dt);
    void HideFlyLooks();
    void ShowImpactLook(bool playImpactAnim);
    void ReleaseSecondary(bool groundBurst);
    // Runs on the firing enemy (the bullet goes back to its pool meanwhile) with copies of what it needs.
    static engine::Routine DoSpawnBullet2(engine::Handle<E_BulletController> self, engine::Vec2 releasePoint,
                                          engine::Vec2 spawnDir);
    void ResetLifeModes();
    engine::Vec3 HyperPoint(engine::Vec3 targetPos) const;
    void LeaveScene();
    void Face(engine::Vec2 direction);
    engine::Vec2 Right() const;
    void SetVelocity(engine::Vec2 velocity);
    void SetSimulated(bool simulated);
    HeroController* FindHero();
    InGameManager* GetInGameManager();
    SceneStoryMode* GetSceneStoryMode();
    SoundConfig* GetSoundConfig();

    std::shared_ptr<EnemyGunModel> m_Gun;
    float m_TemplateExistTime = 0;
    engine::Vec2 m_ArcVelocity;
    bool m_PendingReflectFace = false;
    // The homing turn this bullet has queued and the scene has not yet served: one at a time.
    std::shared_ptr<HomingRequestModel> m_PendingHoming;
};

// The hurting segment between the two bullets of a linked pair; the host bullet places and stretches it.
class E_BulletLinkCollision : public engine::Component {
public:
    engine::Handle<InGameManager> m_InGameManager;
    engine::Handle<E_BulletController> m_MainBullet;
    engine::Handle<engine::GameObject> Ava;  // not used
    engine::Handle<engine::LineRenderer> m_LinkLine;

    void ResetLink();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A component with no effect, kept on some bullet templates.
class E_BulletRifle : public engine::Component {};
