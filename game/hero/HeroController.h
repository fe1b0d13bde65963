/*
 * Holds, in one set of mostly public fields, the state that movement, aiming, shooting, damage and
 * perk code share, so a flag or timer changed for one topic can affect another. Input arrives
 * through the action fields of HeroControlEventHandler, and results leave through event fields
 * that other objects listen to. Work that spans several steps, such as a volley, a knockback or a
 * respawn, is declared as coroutines, while frags and bullet reflections wait as linked requests.
 * Data records and templates are held by shared_ptr and scene objects by Handle.
 */
#pragma once
// The hero in play: one component on the hero object and the base of every concrete hero, which
// override its virtual operations. All hero logic runs in the physics step; there is no per-frame hook.
// The sources are split by topic: core (creation, control, pause, state and animation), movement
// (jumps, landing, walls, parachute), damage (hits, HP, knockback, immortality, death, respawn, win),
// aim (enemy list and target choice), shoot (fire-rate cycle and reload) and spawn (the volley).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "hero/CharacterBase.h"
#include "hero/HeroTypes.h"
#include "weapons/WeaponModel.h"

namespace engine::anim {
// Forward declarations are enough here because the header only names these types in pointers,
// references, handles and shared_ptr. A source file that calls into one of them must include its
// real header.
class SkeletonAnimation;
}  // namespace engine::anim
namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class Image;
class ParticleSystem;
class Rigidbody2D;
class TextMesh;
class SpriteRenderer;
struct Sprite;
class Transform;
}  // namespace engine

class AimTargetController;
class AudioSource;
class BloodBar;
class BulletController;
class DamHistory;
class DamModel;
class EnemyZoneController;
class FXHeroTrail;
class FireThrowerGun;
class GameCameraController;
class GameConfigManager;
class GameDataManager;
class GamePrefabManager;
class HeroAimController;
class HeroControlEventHandler;
class HeroEquipmentManager;
class HeroHitboxController;
class HeroModel;
class HeroPos;
class HeroReviveFX;
class HeroSkill;
class HitMarkTarget;
class InGameManager;
class LineController;
class OnPlatformDetect;
class PerkModel;
class PerkStatSupportModel;
class ParabolEquation;
class EquipmentStat;
// An opaque enum declaration, which lets SupportTypeOf return the type by value without its
// enumerators being known. The full definition must name the same underlying type, or the two
// declarations will not compile together.
enum class PerkStatSupport : int32_t;
class PetPositonController;
class RoomModel;
class SoundConfig;
class SoundManager;
class WeaponDamBox;
class ZombieController;
class ZombieTargetAttack;

// Actions raised by the hero; other objects add and remove handlers.
template <typename... Args>
using HeroAction = engine::UiEvent<Args...>;

// A deferred frag spawn (a bullet hit ground or an enemy).
struct FragSplitModel {
    // The two kinds of hit correspond to the two spawn methods, DoSpawnFragGround and
    // DoSpawnFragEnemy. A request built with defaults counts as a ground hit.
    enum class ColEnum { Ground = 0, Enemy = 1 };
    int m_FragNumber = 2;
    engine::Vec2 m_SpawnPosition;
    engine::Vec3 m_MoveDir;
    ColEnum m_ColEnum = ColEnum::Ground;
    // Empty in a default request, which is also marked Ground. Code that reads it has to consider
    // the kind of hit first.
    engine::Handle<ZombieController> m_DamagedZombie;
    float m_Dam = 0.1f;
    // Owning link to the next request, so the queue is a singly linked list. Holding the head
    // keeps the whole chain alive, and releasing the last pointer to it releases the followers
    // too. A request linked back to an earlier one would form a cycle that shared_ptr never frees.
    std::shared_ptr<FragSplitModel> m_NextRequest;
};

// A deferred ground reflection of a bullet.
struct ReflectionRequestModel {
    // A Handle, unlike the owning link below: the request names a bullet that lives in the scene.
    // It waits between being queued and being served, so the bullet has to be checked again when
    // its turn comes.
    engine::Handle<BulletController> m_Bullet;
    engine::Vec3 m_ReflectPosition;
    // Same chaining as in FragSplitModel: one successor per request, so the same object cannot
    // stand in the queue twice without cutting or looping the list.
    std::shared_ptr<ReflectionRequestModel> m_NextRequest;
};

// Concrete heroes change behaviour through the virtual methods. Non-virtual ones, such as
// HandleStateChanged, cannot be overridden: a derived method of the same name is not reached
// through a HeroController pointer.
class HeroController : public CharacterBase {
public:
    // Pairs a string with a method so that it can be called by name. The string is the key, so
    // renaming a method means checking the code that uses the text, which the compiler cannot do.
    // DoStartAim needs an argument and is therefore listed through the wrapper DoStartAimByName;
    // OnLanding also goes through a wrapper. IDoIdleSpecial shows that a coroutine can be listed
    // as well as a plain method.
    ENGINE_METHODS(HeroController, CharacterBase, {"OutStanding", &HeroController::OutStanding},
                   {"DoStartAim", &HeroController::DoStartAimByName}, {"DoEndAim", &HeroController::DoEndAim},
                   {"OnLanding", &HeroController::OnLandingByName}, {"ShowShadow", &HeroController::ShowShadow},
                   {"StartJetPack", &HeroController::StartJetPack},
                   {"OnJumpDownFinish", &HeroController::OnJumpDownFinish},
                   {"CheckShowShadow", &HeroController::CheckShowShadow},
                   {"HideParachute", &HeroController::HideParachute},
                   {"EnablePhysicsCollider", &HeroController::EnablePhysicsCollider},
                   {"DisablePhysicsCollider", &HeroController::DisablePhysicsCollider},
                   {"AnimWin", &HeroController::AnimWin}, {"DoShoot", &HeroController::DoShoot},
                   {"DoEndShoot", &HeroController::DoEndShoot},
                   {"TurnOffPersonalShield", &HeroController::TurnOffPersonalShield},
                   {"IDoIdleSpecial", &HeroController::IDoIdleSpecial},
                   {"HideAuraShield", &HeroController::HideAuraShield})

    enum class WeaponHandSide { All = 0, Left = 1, Right = 2 };

    HeroController();
    ~HeroController() override;

    // ---- Run and identity ----
    std::shared_ptr<RoomModel> m_MissionData;
    bool IS_SKIN_PREFAB = false;
    bool IS_FEMALE = false;
    engine::Vec3 m_MousePos;
    bool IS_INGAME = false;
    bool SHOW_BLOOD = true;

    // ---- Data records and state ----
    // The base record: maximum HP and base stats. The template supplies one (creation copies it).
    std::shared_ptr<HeroModel> m_HeroData;
    // The base, current and original records are separate shared_ptr fields. Assigning one to
    // another shares a single record, so a stat changed through one would show in the other;
    // values that must differ need a copy of the record itself.
    std::shared_ptr<HeroModel> m_HeroDataCurrent;
    std::shared_ptr<HeroModel> m_HeroDataOriginal;
    HeroState m_CurrentState = HeroState::None;
    std::shared_ptr<engine::AudioClip> m_CurSoundWeapon;
    HeroEmo m_CurrentEmo = HeroEmo::None;
    std::shared_ptr<WeaponModel> m_CurrentWeapon;
    std::shared_ptr<HeroSkill> m_CurrentSkill;
    std::shared_ptr<DamModel> m_LastEnemyHit;  // a copy of the last record that reached the HP step
    std::shared_ptr<const engine::Sprite> m_WeaponImg;
    float m_DetectRange = 0;
    std::shared_ptr<DamHistory> m_DamHistory;
    engine::Handle<EnemyZoneController> m_CurZone;
    std::vector<std::shared_ptr<PerkModel>> m_ListPerks;

    // ---- Timers (seconds) ----
    float m_CountTimeIdle = 0;
    float m_CountTimeEndShoot = 0;
    float m_TimeShoot = 0;
    float m_TimeLanding = 0;
    float m_TimeFindNewEnemy = 0;

    // ---- Body and links ----
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::Collider2D> m_PhysicsCollider;
    engine::Handle<HeroHitboxController> m_HitBox;
    engine::Handle<WeaponDamBox> m_HeroDamBox;
    // Four separate gravity factors, each starting at 1, the neutral value for a scale. SetGravity
    // takes such a factor, not an acceleration.
    float m_GravityScale = 1;
    float m_GravityScaleJump = 1;
    float m_GravityScaleFall = 1;
    float m_GravityScaleFallJump = 1;
    engine::Handle<ZombieTargetAttack> m_ZombieTargetAttack;
    engine::Handle<ZombieController> m_Boss;
    engine::Handle<FireThrowerGun> m_FireThrowerGun;
    engine::Handle<PetPositonController> m_PetHolder;

    // ---- Heads-up display over the hero ----
    engine::Handle<BloodBar> m_BloodBar;
    engine::Handle<engine::SpriteRenderer> m_ReloadPrg;
    engine::Handle<engine::TextMesh> m_LbReload;
    engine::Handle<engine::TextMesh> m_LbHP;
    engine::Handle<engine::SpriteRenderer> m_ReloadIcon;
    engine::Handle<engine::GameObject> m_OutOfRange;
    engine::Handle<engine::GameObject> m_TextDamSpawner;
    engine::Handle<engine::TextMesh> m_LbState;
    engine::Handle<engine::ParticleSystem> m_FXHPUp;
    engine::Handle<engine::ParticleSystem> m_FXSpeedUp;

    // ---- Control and motion flags ----
    bool m_AutoMove = false;
    // A new hero starts with control and movement off, while m_CanStartShoot and m_CanShoot start
    // on. The flags are independent, so switching control off here does not by itself clear the
    // shooting flags.
    bool m_CanControl = false;
    bool m_CanMove = false;
    bool m_CanResetPose = true;
    bool m_CanHitted = true;
    // Separate from m_CanHitted, and off at the start while that one is on. SetCanHitted writes
    // only m_CanHitted, so this flag and m_CanHittedGun keep their values across it.
    bool m_CanHittedMelee = false;
    bool m_CanHittedGun = false;
    bool m_WaitRespawnFinish = false;
    bool m_WaitRespawn = false;
    // The link runs both ways: the control layer keeps its own handle to the hero. Its actions are
    // std::function fields, and a callback that captures the hero's pointer does not keep the hero
    // alive, so the callbacks must be cleared before the hero goes away. ResetCallback does that
    // on the control layer's side.
    engine::Handle<HeroControlEventHandler> m_HeroControlEventHandler;
    std::string XAxis = "Horizontal";
    std::string YAxis = "Vertical";
    std::string JumpButton = "Jump";
    bool m_CanFlipTowardDirect = true;
    bool m_IsForceCrit = false;
    bool m_IsShooting = false;
    bool m_IsReloading = false;
    bool m_CanStartShoot = true;
    bool m_CanShoot = true;
    bool m_IsRunning = false;
    bool m_IsFlying = false;
    bool m_IsUsingSkill = false;
    // Movement and facing are two values, this one and m_TowardDirect, so the hero can walk one
    // way while pointing the other. SetDirectMove changes only this one.
    MoveDirect m_MoveDirect = MoveDirect::Right;
    MoveDirect m_TowardDirect = MoveDirect::Right;
    bool m_IsMoveBack = false;
    bool m_NeedCheckLand = false;
    float m_MoveSpeed = 0;
    float m_SpeedBuff = 0;
    int m_CountBulletShoot = 0;
    int m_CountBulletFireCracker = 0;
    int m_CountShoot = 0;

    // ---- Ground and jumps ----
    engine::Handle<OnPlatformDetect> m_OnPlatformDetect;
    engine::Handle<engine::Collider2D> m_JumpDownCollider;
    std::vector<engine::Handle<engine::Collider2D>> m_ListGroundCollider;
    float m_SqrRangeMagnetItem = 0;
    int m_JumpCount = 0;
    float m_JumpHeightBase = 6;
    float m_JumpSpeedY = 10;
    float m_JumpSpeedX = 3;
    float m_TimeJump = 1;
    // A factor rather than a size: 0.5 means half the normal extent. SetHitboxScale takes a scale
    // of this kind.
    float m_ScaleHitBoxCrouch = 0.5f;
    float m_ScaleHitBoxRoll = 0.5f;
    float m_FrictionWallHug = 10;

    // ---- Aiming ----
    engine::Handle<HeroPos> m_HeroPos;
    engine::Handle<GameCameraController> m_Cam;
    engine::Handle<AimTargetController> m_AimTarget;
    engine::Handle<HitMarkTarget> m_HitMarkTarget;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabAimTarget;
    // Kept apart from m_DefaultAimTarget, the object that ClearAimToDefault returns the aim to. A
    // target being set therefore does not prove that an enemy is targeted; HasEnemyTarget answers
    // that question.
    engine::Handle<engine::GameObject> m_CurAimTarget;
    engine::Handle<engine::GameObject> m_DefaultAimTarget;
    ZombieSortType m_ZombieSortType = ZombieSortType::Distance;
    engine::Handle<LineController> m_AimingLine;
    engine::Handle<HeroAimController> m_AimController;
    // Enemies are held by handle, and entries come and go through AddEnemyToList and
    // RemoveEnemyFromList. Changing a vector invalidates its iterators, so a loop that can trigger
    // either call should not run over this list directly.
    std::vector<engine::Handle<ZombieController>> m_ListEnemies;
    // Two distinct masks for ground. Check which one a query uses before changing a layer, as a
    // change to one leaves the other as it was.
    engine::LayerMask m_LayerGround;
    engine::LayerMask m_LayerGroundPhysics;
    engine::Handle<engine::GameObject> m_FirePoint;

    // ---- Immortality and respawn ----
    bool IS_IMMORTAL = false;
    float m_TimeImmortal = 0;
    engine::Handle<HeroReviveFX> m_HeroReviveFX;
    engine::Vec3 m_RespawnPos;

    // ---- Skeleton bones (names; found at creation) ----
    std::string m_BoneFirePoint;
    std::string m_BoneCartouche;
    std::string m_BoneGunDirect;
    std::string m_BoneAimRoot;

    // ---- Bullet and effect templates ----
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    // Templates are null until assigned. Copying a TemplatePtr copies the pointer, not the
    // template, so a change made to the template is seen by each holder.
    TemplatePtr m_PrefabBuckShot, m_PrefabMainBullet, m_PrefabSideBullet, m_PrefabTailBullet,
        m_PrefabSpreadBullet, m_PrefabFragBullet, m_PrefabCritBullet;
    TemplatePtr m_PrefabVoltrane, m_PrefabVoltraneSpecial, m_PrefabGunImpact, m_PrefabGunDam;
    TemplatePtr m_FXHeroTrail;
    TemplatePtr m_ParLandingTrail, m_CartoucheShotgun, m_CartoucheSmall, m_CartoucheBig, m_PrefabBulletLine;

    // ---- Visual parts ----
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<HeroEquipmentManager> m_EquipManager;
    engine::Handle<engine::GameObject> m_Shadow;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimParachute;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimJetpack;
    engine::Handle<engine::ParticleSystem> m_ParticleJetpack;
    engine::Handle<AudioSource> m_SoundFlameLoop;
    engine::Vec2 m_MovingInput;

    // ---- Events ----
    HeroAction<const std::shared_ptr<WeaponModel>&> m_OnUpdateWeapon;
    // The weapon is passed as a reference to a shared_ptr. A handler that wants to keep the weapon
    // after the call must copy the pointer, not store the reference.
    HeroAction<const std::shared_ptr<WeaponModel>&> m_OnUpdateCurrentWeaponStats;
    HeroAction<> m_OnDie, m_OnWin, m_OnAttack, m_OnStartMove;
    // The record is lent as const for the length of the call, so listeners can read the hit but
    // not alter it. DoHitted takes a non-const record, so changes to the damage belong there. The
    // control layer's OnHitted has this same parameter and remembers its listener id in
    // m_HitListener.
    HeroAction<const DamModel&> m_OnHitted;
    HeroAction<> m_OnJump, m_OnLand, m_OnDoubleJump, m_OnJumpDown, m_OnStartShoot, m_OnEndShoot, m_OnShoot,
        m_OnAimShoot, m_OnMoveEnd;
    // A separate event from m_OnDie that also says which hero died. Adding a handler to one does
    // not subscribe it to the other.
    HeroAction<HeroController*> m_OnHeroDie;
    HeroAction<> m_OnAimTargetChange, m_OnTowardDirectChange;
    // The second argument is a completion callback. These events carry the same pair of skill and
    // callback as the control layer's SkillAction, but here both arrive by reference, so a handler
    // that delays the callback must copy it.
    HeroAction<const std::shared_ptr<HeroSkill>&, const std::function<void()>&> m_OnStartSkill,
        m_OnPrepareSkill, m_OnEndSkill;
    HeroAction<> m_OnLoadHeroDataFinish;

    // ---- Other working state ----
    float m_TimeTakeOff = 0;
    bool m_WaitFallFromJump = false;
    engine::Handle<ZombieController> m_CurMarkEnemy;
    // A signed running count that EndRequest lowers by one with no floor. Each EndRequest must
    // match one earlier increase: a count of 3 drops to 2 as expected, but an unmatched call at 0
    // leaves -1 and the later counts run one low.
    int BulletRequestTotal = 0;
    int BulletRequestLimit = 20;
    int Frameout = 0;
    FireDirect fireDirect;
    engine::Handle<engine::GameObject> m_LowPositionBox;
    // StartSpawnFrag does nothing but set this flag; it neither starts a coroutine nor touches the
    // queue or m_FragSpawnOnWork. The spawning itself has to notice the flag.
    bool m_FragSpawnOn = false;
    bool m_FragSpawnOnWork = false;
    // Two owning pointers into the frag requests. Clearing one does not free a request that the
    // other, or a chain reachable from it, still holds, so emptying the queue means releasing
    // both.
    std::shared_ptr<FragSplitModel> m_CurrentSplitModel, m_NextSplitModel;
    // Counterpart of m_FragSpawnOn for reflections. StartReflectionThread only sets this flag;
    // despite its name it creates no thread.
    bool m_ReflectionOn = false;
    bool m_ReflectionOnWork = false;
    // The same two-pointer arrangement as for frags, with its own request type, so frag and
    // reflection queues never mix.
    std::shared_ptr<ReflectionRequestModel> m_CurrentReflectionModel, m_NextReflectionModel;
    engine::Handle<engine::ParticleSystem> m_AuraShield;

    // ---- Perk state (applied by the perk code) ----
    float m_KillCount = 0;
    // A count kept as a float, like m_KillCount. Whole steps stay exact up to 16,777,216, so
    // comparing whole numbers works, whereas adding fractions such as 0.1 can miss an exact
    // target.
    float m_RoomChangeCount = 0;
    // m_OnStandingStill is cleared by OutStanding, which is in the method table and so can be
    // called by name.
    bool m_PersonalShieldOn = false, m_AuraShieldOn = false, m_OnTitan = false, m_OnStandingStill = false;
    // Each flag starts off. Flags and the rates below are separate fields, so switching a perk on
    // does not by itself set its rate.
    bool ActivateHomingShot = false, ActivateSustainedFire = false, ActivateStressShot = false,
         ActivatePowerTripper = false, ActivateAbsord = false, ActivateAcidShot = false, ActivateWrath = false,
         ActivateGutsyShot = false, ActivateRevengeShot = false, ActivatePersonalShield = false,
         ActivateAuraShield = false, ActivateIzanami = false, ActivateTitan = false, ActivateTurtle = false,
         ActivateGambit = false, ActivateHeadshot = false, ActivateBloodLust = false, ActivateSnowEye = false,
         ActivateLifeSteal = false, ActivateMerryXmas = false, ActivateFireCracker = false,
         ActivateGlacierShot = false, ActivateDragonCompanion = false;
    // The defaults are not all zero: BulletDamIncrease, InstantKillActivateAmount and
    // PersonalShieldExistTime start at 1 and the rest of this statement at 0. Code that restores
    // these values must put the ones back rather than zero the block.
    float PowerTripperDamRate = 0, StressShotReduceRate = 0, BulletDeltaTimeReduce = 0, BulletDamIncrease = 1,
          StandingStillCountDown = 0, AbsorbHPRate = 0, InstantKillActivateAmount = 1, WrathDamRate = 0,
          GutsyShotKnockBackRate = 0, PersonalShieldExistTime = 1, AuraShieldCountCondition = 0,
          SisuOnCondition = 0;
    int SisuCount = 0;
    // BloodLustRate and SnowEyeRate start above zero although ActivateBloodLust and
    // ActivateSnowEye start false. A nonzero rate is therefore no sign that the perk is active;
    // test the flag.
    float TitanModeDamRate = 0, TitanDamReduce = 0, HeadShotCount = 0, BloodLustRate = 0.1f, SnowEyeRate = 0.4f;

    // ---- Room bookkeeping (read by the analytics of a room) ----
    float m_StartRoomHP = 0, m_ClearRoomHP = 0, m_InRoomHPLoss = 0, m_OriginDamReceive = 0, m_QuitRoomHp = 0;
    float m_HeadShotRealTimeRate = 0, m_HeadShotDefaultRate = 0;
    std::shared_ptr<ParabolEquation> m_HeadShotEquation;
    TemplatePtr m_BloodLustEffectPrefab, m_XmasTreePrefab, m_FireCrackerPrefab, m_BlizzardPrefab,
        m_DaneriaPetPrefab, m_PetPositionPrefab;
    bool _OnEventEndless = false;
    bool _FlyControl = false;
    std::string m_SkinNameCode;
    std::string m_SkinName = "default";
    std::string m_WeaponSkinName = "default";
    std::string m_WeaponSpriteName;

    // ==== Engine hooks ====
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ==== Core ====
    void SetHeroControl(HeroControlEventHandler* handler);
    void SetHeroData(const std::shared_ptr<HeroModel>& heroData);
    virtual void LoadHeroData();
    void StartControl();
    virtual void StopControl();
    void ShowUIInfo(bool isShow);
    void DoAppearAndDance();
    void HandleStateChanged(HeroState newState, bool forceChange = false);
    virtual void DoIdle(bool forceIdle);
    virtual bool ResetAnim(bool needEndAim);
    virtual void UpdateRenderOrder();
    int GetOutFrame();
    void DoScheduleIdleSpecial();
    engine::Routine IDoIdleSpecial();
    void SetHitboxScale(float scale);
    // Switches m_CanHitted alone, without ending immortality or touching the melee and gun flags.
    void SetCanHitted(bool canHitted) { m_CanHitted = canHitted; }
    void HandleHeroEmoChanged() {}
    void OutStanding() { m_OnStandingStill = false; }
    InGameManager* GetInGameManager();
    GamePrefabManager* GetGamePrefabManager();
    SoundConfig* GetSoundConfig();
    SoundManager* GetSoundManager();
    GameConfigManager* GetGameConfigManager();
    GameDataManager* GetGameDataManager();

    void DoPause() override;
    void DoResume() override;
    engine::Vec2 GetTextFXPosition() override;
    void DoSleepStart(float timeSleep) override;
    void DoSleepEnd() override;
    void DoBlindStart(float timeBlind) override;
    void DoHittedBySkillFX() override;

    // ==== Movement, jumps and landing ====
    void DoStartControlMove(MoveDirect moveDirect);
    void DoStartMove(MoveDirect moveDirect);
    void DoAutoMove(MoveDirect moveDirect);
    // A bare write: it neither moves the hero nor turns the skeleton, and m_TowardDirect stays as
    // it was.
    void SetDirectMove(MoveDirect moveDirect) { m_MoveDirect = moveDirect; }
    void DoJumpStart();
    // Overloads the version without a speed. A plain member pointer to DoJumpStart is ambiguous
    // where the type does not decide it, so binding it to a jump action takes a lambda or a cast.
    void DoJumpStart(float jumpSpeed);
    void DoJumpEnd();
    void DoJumpDown();
    void DoFlyParachuteStart();
    void DoFlyParachuteEnd();
    void ApplyJumpVelocity(float ratio);
    void ApplyMoveVelocity(float vx, float vy);
    bool CheckCanJump();
    bool IsWallHugging();
    void FlipAnimByTowardDirect();
    void DoUpdateDirectToward();
    virtual bool CheckCanMove();
    // 1 leaves the speed unchanged. A hero that is slower in some direction overrides it: as a
    // factor, 0.8 would turn a speed of 5 into 4.
    virtual float GetSpeedScaleByDirect() { return 1; }
    virtual void UpdateDirectToward();
    virtual void OnFall();
    virtual bool OnLanding();
    void OnTakeOff();
    void CheckForceLand();
    void ResetJumpCount();
    void StartJetPack();
    virtual void EndJetPack();
    void DoCrouchStart();
    void DoCrouchEnd();
    void OnJumpDownFinish();
    void CheckShowShadow();
    void ShowShadow();
    virtual void HideShadow();
    void SpawnJumpTrail();
    void SpawnLandingTrail();
    void EnablePhysicsCollider();
    void DisablePhysicsCollider();
    bool IsRollingJump();
    bool IsAnimRolling();
    virtual void CalcJumpSpeed();
    void CalcJumpByGravityScale();
    void DoCalcJumpSpeed();
    void CalcJumpByTime();
    void HideParachute();
    void UpdateMovingAuto();
    void UpdateDetectOnTheAir();
    void UpdateMoving();
    void UpdateParachuteFlying();
    bool IsOnGround();

    // ==== Damage, death and respawn ====
    // True when the hero absorbed the hit (a bullet bursts on it), false when it passed.
    virtual bool DoHitted(DamModel& damData, ZombieController* zombieAttack);
    void UpdateHP();
    void SetHPChange(float valueChange, bool showTextHP, bool showFX);
    virtual bool DoDodge();
    virtual float GetDodgeChance();
    virtual void PlaySoundHitted();
    void AnimHitted();
    virtual void DoKnockBack(float knockBackForce, engine::Vec2 direct, bool horizontalOnly);
    // Being virtual, an override replaces the whole coroutine and not just one step, so it also
    // takes over whatever the base does at the end, including any call to DoEndKnockback.
    virtual engine::Routine IKnockback();
    virtual void DoEndKnockback();
    virtual void DoKnockUp();
    virtual void DoImmortal(float time, bool autoRevive);
    engine::Routine IImmortal(float time, bool autoRevive);
    void DoEndImmortal();
    virtual void DoDie();
    // Empty hook: the base adds no effect of its own, so an override has no base behaviour to
    // call.
    virtual void DoDieFX() {}
    void LogEventHeroDie();
    virtual void DoRespawn(float timeWait, bool force, bool autoRevive);
    engine::Routine IRespawn(float timeWait, bool autoRevive);
    void DoRespawnEnd(bool autoRevive);
    void SetRespawnPos(float x, float y, float z, bool force);
    virtual void DoWin();
    void AnimWin();
    bool DoCanKillBossEffect(float dam);
    engine::Routine IEndSlowMotion(float time);
    void ApplyEffectRoomStart();
    void StartRoomReset();
    void ClearRoomReset();
    void QuitRoomReset();
    void TurnOffPersonalShield();
    virtual void IzanamiActivated(float timeWait, bool force);
    // True when the damage would kill the room's boss, which can still take damage.
    bool CheckCanKillBoss(float dam);

    // ==== Aiming ====
    void AddEnemyToList(ZombieController* enemy);
    void RemoveEnemyFromList(ZombieController* enemy);
    void UpdateListEnemies();
    // Returns a fresh vector of raw pointers. Use it at once: unlike the handles in m_ListEnemies,
    // a raw pointer gives no sign that its enemy has been destroyed.
    std::vector<ZombieController*> GetListZombieInRange();
    void UpdateAiming();
    void UpdateAimAuto(bool checkGround);
    void ForceChooseTarget();
    bool AimToGround(engine::Vec2 position);
    bool CheckIsStandStill();
    void DoStartAim(bool force);
    // Starts aiming without force, supplying the argument that a call by name cannot pass.
    void DoStartAimByName() { DoStartAim(false); }
    virtual void DoEndAim();
    void SwitchZombieSortType();
    void UpdateAimManual();
    void CalcRangeDetect();
    void ShowOutOfRange(bool show);
    void ShowAimingLine(bool show);
    bool CanShootOverGround();
    virtual void OnZombieDie(ZombieController* enemy);
    void FindHitMarkInList();
    bool CheckCanChooseHitMark();
    void ForceHitMark(ZombieController* enemy);
    virtual void LoadPrefabs();
    void StartMission();
    // Whether an enemy may be chosen as the aim target now.
    static bool Qualifies(ZombieController* enemy);
    bool HasEnemyTarget();

    // ==== Shooting cycle and reload ====
    virtual bool CanStartShoot();
    virtual void DoStartShoot();
    void DoPrepareShoot();
    void DoShoot();
    engine::Routine IShooting();
    virtual void AnimAttack();
    virtual std::string GetAnimAttack();
    virtual std::string GetAnimNameByWeaponPose(const std::string& anim);
    void DoTakeWeapon();
    void ControlEndShoot();
    virtual void DoEndShoot();
    void DoEndShootImmediate();
    void ReloadBullet(bool /*forceReload*/) {}
    engine::Routine IReloadBullet();
    void EndReload();
    void ShowReloadFX(bool show);
    // The period between attack animations: never below a tiny positive value, whatever the perks.
    float GetFirePeriod();
    // Shares its name with the DoEndSkill that takes no argument. A derived class that overrides
    // this one hides the other in its own scope, unless it adds a using declaration.
    virtual void DoEndSkill(const std::shared_ptr<HeroSkill>& skill);

    // ==== Bullet spawning ====
    engine::Routine ISpawnBullet(WeaponHandSide side);
    void SpawnNormalBullet(int index, WeaponHandSide side);
    void SpawnSpecialBullet(int index, WeaponHandSide side);
    virtual void SpawnBullet(int index, const TemplatePtr& prefab, WeaponHandSide side, bool isSpecial);
    // The template is taken by value, while SpawnBullet takes it by reference. A coroutine can
    // outlive the call that started it, so it needs its own shared_ptr; a reference could point at
    // a variable that is gone when the routine resumes.
    virtual engine::Routine SpawnMainBullet(TemplatePtr prefab, engine::Vec2 spawn, engine::Vec2 target, int index,
                                            float dam, float critChance, float critValue);
    virtual BulletController* DoSpawnBullet(const TemplatePtr& prefab, WeaponModel::BulletPositionType type,
                                            engine::Vec2 spawn, engine::Vec2 target, float dam, float critChance,
                                            float critValue, float headShotChance, float freezeChance);
    virtual engine::Routine ISpawnMainTailBullet(engine::Vec2 spawn, engine::Vec2 target);
    virtual engine::Routine ISpawnTailBullet(TemplatePtr prefab, engine::Vec2 target);
    // The target list is taken by value for the same reason: the routine works on its own copy
    // even if the caller's vector changes or goes away between bullets.
    virtual engine::Routine ISpawnTailBullet(TemplatePtr prefab, std::vector<engine::Vec2> targets);
    virtual void SpawnTail(const TemplatePtr& prefab, engine::Vec2 target);
    virtual engine::Routine ISpawnFireCrackerBullet(engine::Vec2 spawn, engine::Vec2 target);
    void LoadPrefabBuckShot();
    BulletController* LaunchFrag(engine::Vec2 from, engine::Vec2 target, float requestDam);
    void SpawnBuckShotBullet(const FireDirect& fd);
    virtual float GetDamBullet(bool isSpecial);
    // 1 means the full amount; an override returns another ratio for its hero.
    virtual float GetSubDamRatioByHero() { return 1; }
    virtual FireDirect GetFireDirect(bool forSpawn, WeaponHandSide side);
    void SpawnVoltraneEffect(const FireDirect& fd);
    virtual void SpawnVoltraneEffectSpecial(WeaponHandSide side);
    // The base always allows the effect, so a hero that needs a condition overrides this.
    virtual bool CheckCanSpawnVoltrane() { return true; }
    void SpawnCartouche();
    void EndRequest() { --BulletRequestTotal; }
    // The caller gives a shared_ptr, so the request can outlive the code that made it. Pass a new
    // request each time: one that is already queued has a single m_NextRequest, and linking it
    // again would drop or loop what follows it.
    void AddSpawnFragRequest(const std::shared_ptr<FragSplitModel>& request);
    void StartSpawnFrag() { m_FragSpawnOn = true; }
    engine::Routine SpawnFragAll();
    void DoSpawnFragGround();
    void DoSpawnFragEnemy();
    void ClearFragSpawnThread();
    void AddReflectionRequest(const std::shared_ptr<ReflectionRequestModel>& request);
    void StartReflectionThread() { m_ReflectionOn = true; }
    void ClearReflectionRequest();

    // ==== Perks, items and companions ====
    void ApplyPerk(const std::shared_ptr<PerkModel>& perk);
    void DoApplyPerk(const PerkStatSupportModel* stat);
    void ApplyPerkHeroStats(const PerkStatSupportModel* stat);
    void ApplyPerkBullet(const PerkStatSupportModel* stat);
    // Static, because the answer depends only on the record passed in and not on any hero.
    static PerkStatSupport SupportTypeOf(const PerkStatSupportModel& stat);
    void UpdateHeroStats();
    void ApplyBoost(const EquipmentStat& stat);
    void DoEffectPerkZombieDie(ZombieController* enemy);
    void DoEffectPerkZombieDie_AOE(ZombieController* enemy);
    void SpawnFX_AOE(engine::Vec3 position, DamEffect effect, bool shakeCam);
    void KillCount();
    void OnBulletKillEnemy(ZombieController* enemy);
    void BloodLustHeal();
    void HitCount();
    void ResetBulletPossibilityPerk(const std::string& perkCode);
    void ApplyEffectRoomClear();
    void TurnOnAuraShield();
    void TurnOffAuraShield();
    void HideAuraShield();
    void ApplyItem(ItemType type);
    engine::Routine IApplyItemHP();
    engine::Routine IApplyItemSpeed();
    engine::Routine IShowFXHPUp(float value, float seconds);
    engine::Routine IShowFXSpeedUp(float seconds);
    void SoulInitialize();
    void CreateSoul(engine::Vec3 position);
    void PetHolderInit();
    void DragonCompanionInitialize();
    void SnowEyeInit();
    void XmasTreeInit();
    bool CanCreateXmasTree() const;
    void CreateXmasTree(engine::Vec3 position, ZombieController* enemy);
    void FireCrackerGun();
    void BlizzardGun();

    // ==== Animation events, skins and weapon visuals used by the Parts above ====
    virtual void InitHeroAnim();
    void OnAnimEvent(const std::string& eventName);
    void UpdateWeapon();
    void EquipFireThrowerGun();
    virtual void LoadGunEffect();
    virtual void CalcSkillDataPvP();
    void SetDebugState(const std::string&) {}
    void DoEndSkill();
    float GetDPS();
    // ---- Skins and the gun's picture ----
    virtual void UpdateSkin();
    virtual void ReplaceSkin(const std::string& skin, const std::string& nameCode);
    void ReloadSkin(const std::string& heroSkinName, const std::string& gunSkinName, const std::string& heroSkinNameCode);
    // Name and code travel together, so m_SkinName and m_SkinNameCode can be changed as a pair.
    // Writing only one of the fields directly can leave them describing different skins.
    void SetSkinName(const std::string& skinName, const std::string& skinNameCode);
    void ReloadSkinWeapon(const std::shared_ptr<WeaponModel>& gun, const std::string& gunSkinName);
    HeroController* ReLoadSkinData();
    virtual void UpdateWeaponImage();
    // Overload of the version above, and both are virtual. A hero that overrides only one hides
    // the other in its own scope, and calls to the other through a base pointer still run the base
    // code.
    virtual void UpdateWeaponImage(bool changeMainSkin);
    virtual void ReplaceWeaponImage(const std::shared_ptr<WeaponModel>& gun, const std::string& skin);
    // A skill asks the hero to prepare or start it; the completion given with the request runs once the
    // hero takes the skill on (state Skill, only that skill's buttons enabled).
    void DoPrepareSkill(std::shared_ptr<HeroSkill> skill, std::function<void()> callback);
    // Takes the skill and callback by value, in the same form as SkillAction, so the hero can hold
    // both after the control layer's call has returned.
    void DoStartSkill(std::shared_ptr<HeroSkill> skill, std::function<void()> callback);

    // Whether the skeleton holds an animation (logs a warning when it does not).
    bool HasAnim(const std::string& name);
    // The hero's world position on the plane.
    engine::Vec2 Position2D() const;

protected:
    void InitHeroControl();
    void InitGroundDetect();
    void ResetData();
    void UpdateCountTime();
    void UpdateStandingStill();
    bool OnLandingByName() { return OnLanding(); }
    void SetAimTarget(engine::GameObject* target);
    bool IsDefaultAimTarget(engine::GameObject* target) const;
    void MarkerFollow(engine::GameObject* target);
    // Scans the list; true when a target was chosen.
    bool ScanEnemies(bool checkGround, bool& outOfRange, bool forced);
    void OnTargetFound();
    // Takes the kind of flag that ScanEnemies hands back by reference, so a scan that chose
    // nothing can still say whether range was the reason.
    void ClearAimToDefault(bool outOfRange);
    void SetFriction(float friction);
    void SetGravity(float gravityScale);
    engine::Vec2 Velocity() const;
    // Takes both axes at once. To change one, read Velocity first: to make the speed 5 sideways
    // while moving at (3, 10), pass (5, 10), or the jump speed is lost.
    void SetVelocity(engine::Vec2 v);

    engine::Coroutine m_ShootingRoutine;
    // Scanning a copy lets enemies join or leave m_ListEnemies meanwhile without invalidating the
    // loop. As a member it keeps its capacity, so repeated scans need no new allocation unless the
    // list grows.
    std::vector<engine::Handle<ZombieController>> m_ScanCopy;  // ScanEnemies' copy of the list, kept for its room
    // One slot for one running knockback. Deal with the old routine before storing a new one,
    // because the field can refer to only one at a time.
    engine::Coroutine m_KnockbackRoutine;
    engine::Coroutine m_ImmortalRoutine;
    engine::Coroutine m_SlowMotionRoutine;
    engine::Coroutine m_FragRoutine;
    // Starts at 0, whereas the control layer's listener ids start at -1, so a test for an unset id
    // cannot be copied from there.
    int m_AnimEventListener = 0;
};
