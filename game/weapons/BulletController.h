#pragma once
// One bullet fired by the hero: a pooled object with a body that flies by velocity, a trigger child that
// reports what it touches (E_BulletTriggerProcess) and a solid collider that meets the ground. A bullet is
// never created or destroyed during a run: it is taken from its pool, flies, and goes back.
//
// Every flight ends: on an enemy that uses up its pierce and bounce budget, on the ground, when its body
// stops, when it loses its hero or body, when the play scene clears the hero bullets, or at the end of
// its life (`m_TimeLife` seconds of flight), so a bullet that hits nothing returns to its pool too.
//
// The per-shot path allocates nothing once the pools are warm: the bullet keeps one gun record for all
// its flights (the spawner copies the hero's gun into it), effects come from pools, and timers are
// counters of the physics step.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "weapons/DamModel.h"
#include "weapons/WeaponModel.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class CharacterBase;
class GameSetting;
class GamePrefabManager;
class HeroController;
class InGameManager;
class PhysicsManager;
class SceneStoryMode;
class SoundConfig;
class ZombieController;

// Observer of a bullet's hits: the character hit, the bullet and the record as the target left it.
struct BulletHitInfo {
    CharacterBase* enemy = nullptr;
    class BulletController* bullet = nullptr;
    DamModel* dam_model = nullptr;
};

class BulletController : public engine::Component {
public:
    ENGINE_METHODS(BulletController, engine::Component, {"EndMove", &BulletController::EndMoveByName},
                   {"TurnOffHarmless", &BulletController::TurnOffHarmless},
                   {"ClearPreTar", &BulletController::ClearPreTar},
                   {"CheckDamAOEAtShoot", &BulletController::CheckDamAOEAtShoot})

    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    static constexpr float m_DeltaTimeHoming = 0.05f;
    static constexpr float kHomingTurnDegrees = 6.0f;
    // Squared distance within which a bounce looks for its next enemy (10 units).
    static constexpr float kSqrBounceRange = 100;

    // ---- Set on the template ----
    TemplatePtr m_ImpactPrefab;
    TemplatePtr m_DamPrefab;
    TemplatePtr m_PrefabCritBullet;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::SpriteRenderer> _BulletSprite;
    engine::Handle<engine::TrailRenderer> m_Trail;
    engine::Handle<engine::ParticleSystem> m_Particle;
    engine::Handle<engine::Collider2D> m_PhysicCollider;
    engine::Handle<engine::Rigidbody2D> m_RB;
    std::string m_CurAnimName;
    bool m_AOEDamOnlyOneOnPierce = false;

    // ---- Run time ----
    engine::LayerMask m_LayerDam, m_LayerShootableObj, m_LayerDamHero;
    engine::Handle<HeroController> m_Hero;
    engine::LayerMask m_LayerGround;
    // This bullet's own copy of the gun; made once per pooled object and refilled for every flight.
    std::shared_ptr<WeaponModel> m_WeaponData;
    float m_Dmg = 0;
    float m_CritChance = 0;
    float m_CritValue = 0;
    engine::Vec3 m_MoveDirect{0, 0, 0};
    bool IS_ACTIVE = false;
    float m_TimeLife = 2;
    int m_PierceCount = 0;
    int m_BounceCount = 0;
    int m_DmgCount = 0;
    bool IS_FIRST_OF_ROUND = false;
    int m_ReflectCount = 0;
    engine::Vec3 m_FirstScale{1, 1, 1};
    float timeStep = 0.1f;
    float timeCount = 0, snowTimeCount = 0;
    bool isMoveBack = false;
    bool m_Predead = false;
    int m_CountFireCrackerBullet = 10;
    float m_FireCrackerBulletSpeed = 20;
    int BillzardBulletsPerShot = 6;
    float m_BulletSpeed = 10;
    engine::Handle<engine::GameObject> m_TargetMove;  // what the bullet steers at
    engine::Vec3 m_TargetPos{0, 0, 0};
    engine::Vec3 m_PosStart{0, 0, 0};
    int32_t m_DamInstanceID = 0;
    // The enemies whose histories took this flight's damage event: once the bullet moves on to a new
    // event nothing carries the old one any more, and it is struck out of them so their histories stop
    // growing under steady fire. Only the first few are kept; an event left behind costs room, never a
    // wrong hit.
    static constexpr int kTrackedDamTakers = 4;
    std::array<engine::Handle<ZombieController>, kTrackedDamTakers> m_DamTakers;
    int m_DamTakerCount = 0;
    // Set while other bullets carry the same event (a split): it then outlives this flight and stays.
    bool m_DamInstanceIDShared = false;
    engine::Handle<CharacterBase> m_LastDamObj;
    std::function<void(const BulletHitInfo&)> m_OnBulletHitEnemy;
    float BoomerangTan = 0, RunTimetan = 0;
    bool Harmless = false;
    bool AllowSpawnFrag = true;
    float m_ExistTimeCount = 0;
    engine::Handle<InGameManager> m_InGameManager;
    engine::Handle<SceneStoryMode> m_SceneStoryMode;
    engine::Handle<PhysicsManager> m_PhysicManager;
    engine::Handle<GamePrefabManager> m_GamePrefabManager;
    engine::Handle<SoundConfig> m_Soundconfig;
    engine::Handle<GameSetting> m_GameSetting;
    bool EndReflection = false;
    bool RequestVelovity = false;
    engine::Vec3 m_NailPosition{0, 0, 0};
    bool ActivateHoming = false;
    float m_TimeHoming = 0.05f;
    bool m_startmove = false;
    bool m_Reflectable = false;
    bool m_FirstHit = true;
    bool hasNextTarget = false;
    float m_BoomAtShootDam = 0;
    // Seconds this flight has lasted (physics time, not counted while frozen by a perk choice).
    float m_FlightTime = 0;
    // Time into the start scaling of the sprite; negative when none runs.
    float m_ScaleUpTime = -1;

    // A whole number from 0 to 99 from the game's seeded generator: the draw of every chance roll.
    static int RollPercent();

    // ---- Spawner side ----
    // Copies the gun into this bullet's own record (no allocation once the record exists).
    WeaponModel& SetWeaponData(const WeaponModel& weapon);
    // The aimed shot: flies at `targetPos`, may home on `target`.
    void StartMove(engine::Transform* target, engine::Vec3 targetPos);
    virtual void StartMove(engine::Vec3 targetPos, float timeLife, bool needScale);

    // ---- Virtual slots (kinds and skill projectiles override them) ----
    virtual engine::GameObject* SpawnDamFX(engine::Vec3 collidePoint, float scale);
    virtual void DoBoomWithEnemy(engine::Collider2D& collider);
    virtual bool CheckCollideWithGround(engine::Collider2D& collider);
    virtual void LoadSubPrefabs();
    virtual void UpdateRenderOrder();
    virtual void ResetData();
    virtual void UpdateBulletMovement();
    virtual void UpdateSnowBallEffect();
    virtual void UpdateHoming();
    virtual void UpdateBoomerang();
    virtual void UpdateBulletVelocity(float angle);
    virtual void DoCritEffect();
    // A flight that ends on its own after a long while; kinds that do not fly by the base driver use it.
    virtual engine::Routine IEndMove();
    virtual void SpawnSubBulletsSplit();
    virtual void DoIdle() {}
    virtual void ForceDestroy();
    virtual void EndMove();
    virtual void DoBoomWithGround(engine::Collider2D& collider);
    virtual void SpawnImpactFX();
    virtual engine::Vec3 GetCollidePoint(engine::Collider2D& collider);
    virtual bool DoCollideWithHero(engine::Collider2D& collider);
    virtual bool DoCollideWithEnemy(engine::Collider2D& collider);
    // A reflection by ray instead of by the body's bounce; kinds start it, the base bullet never does.
    virtual engine::Routine DoReflectWithGround(engine::Collider2D* collider);
    // The ground test with the solid collider switched on first and no born check.
    virtual bool CheckCollideWithGround(engine::Collider2D& collider, engine::Vec3 processPos, engine::Vec3 normalReflect);

    // ---- Flight modes and the ground ----
    void GroundImpactEffect();
    void DoSpawnFragBulletCollideGround(engine::Collider2D& collider);
    void DoSpawnFragBulletCollideEnemy(ZombieController* enemy);
    void DoSpawnBlizzardBullet(ZombieController* enemy);
    // The short-range shot: a still blast at the muzzle that hurts what its trigger meets for 0.5 s.
    void DoBoomAtShoot(engine::Vec3 startPos, engine::Vec3 targetPos, float dmg);
    engine::Routine IApplyBoomWithGround();
    engine::Vec2 CheckReflectVec(engine::Vec2 pos, engine::Vec2 newdir, engine::Vec2 normal);
    // A frag still inside the ground it was born against ignores that ground.
    bool CheckCollideGroundBorn(engine::Collider2D& collider);
    void CheckSpawnFragCollideWithGround(engine::Collider2D&) {}
    // The boomerang's turn home: on its way back, with a fresh damage event.
    void TurnBackAsBoomerang(bool predead);

    // ---- Flight helpers ----
    void DoDisappear();
    void HideEffect() {}
    engine::GameObject* SpawnDamFX(const TemplatePtr& prefab, engine::Vec3 position, float scale);
    void RefreshDamInstanceID();
    // Records that the enemy's history took this flight's event (see m_DamTakers).
    void NoteDamTaken(ZombieController* enemy);
    // This bullet carries the other's event from now on, as one event with it.
    void ShareDamInstanceID(BulletController& with);
    // Strikes the current event out of the histories that took it, unless another bullet still carries it.
    void ReleaseDamInstanceID();
    void ReApplyVelocity();
    void DoFly();
    void ApplyVelocity() { DoFly(); }
    void CheckRotationAndVelocity();
    void ShortHarmless();
    void TurnOffHarmless() { Harmless = false; }
    void DoHoming() { ActivateHoming = true; }
    void RemovePreTar();
    void ClearPreTar() { m_TargetMove.Reset(); }
    void DistanceCheck();

    // ---- Contact (the trigger child relays here) ----
    void OnTriggerRelay(engine::Collider2D& collider);
    ZombieController* AutoFindNextTarget(engine::Collider2D& collider);
    // Turns the bullet to the next enemy of a bounce, with a new damage event; false when there is none.
    bool BounceToNextTarget(engine::Collider2D& collider);
    void AutoFindNextTargetHero(engine::Collider2D& collider);
    void DoCollideWithShootableObj(engine::Collider2D& collider);
    void CheckDamAOE(bool customCollider, float dam);
    void CheckDamAOEAtShoot();
    void CheckDamAOEHero();
    void DamShootableObjects();
    void DoElectricEffectZombie(ZombieController* target);
    engine::GameObject* SpawnLightningBolt(engine::GameObject* source, engine::GameObject* target);
    void SpawnSubBulletCrit(float dam);
    // The bullet's damage after a hit: times the gun's sub ratio and the hero's own ratio.
    float DamAfterHitFactor() const;
    void TestCollider();

    // ---- Engine hooks ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

    // ---- Cached singletons ----
    InGameManager* GetInGameManager();
    SceneStoryMode* GetSceneStoryMode();
    PhysicsManager* GetPhysicManager();
    GamePrefabManager* GetGamePrefabManager();
    SoundConfig* GetSoundConfig();
    GameSetting* GetGameSetting();

protected:
    void EndMoveByName() { EndMove(); }
    void TurnToHeading();
    engine::Vec2 Heading2D() const { return {m_MoveDirect.x, m_MoveDirect.y}; }
    engine::Vec2 Position2D() const;
    void SetBodySimulated(bool on);
    // A bullet of the template from its pool, handed this bullet's hero and cached services.
    BulletController* TakeChildBullet(const TemplatePtr& prefab, engine::Vec3 position);
    // Frags and blizzard bullets: one more flight of the template along `direct` with this gun's frag values.
    BulletController* LaunchFragment(const TemplatePtr& prefab, engine::Vec3 position, engine::Vec2 direct,
                                     float speed, bool frag);
    bool IsBoomerangGun() const { return m_WeaponData && m_WeaponData->m_Stat_Boomerang; }
    void StepStartScale();
};
