#pragma once
// The base of every enemy and boss in play. One instance is one pooled enemy object built from its
// template: a body, a solid collider, a hit collider, a skeleton under its holder, a hit box, a health
// bar, a point where damage texts appear, and optionally a shadow, a contact damage box, an ice block
// and gas shown while frozen and a death explosion.
//
// Life of a pooled enemy: created (creation hook, start hook on first run) -> taken by a spawn group ->
// ResetData -> DoAppear -> Appear -> alive (TriggerAnimAppearFinish) -> appearing ended
// (ActionAppearFinish) -> active (DoActive) -> AI ticks in the physics step -> DoDie -> back in the pool
// after m_TimeWaitDisappear (bosses stay) -> taken again.
//
// The virtual operations are the contract the enemy kinds and bosses override; timing uses delayed
// calls by method name (the method table below), so a kind's override of a named step is what runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieModel.h"
#include "app/NotificationCenter.h"
#include "hero/CharacterBase.h"
#include "hero/HeroTypes.h"
#include "run/RoomModel.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Rigidbody2D;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

struct DamModel;
class DamHistory;
class DamFX;
enum class DamType : int32_t;
enum class DamEffect : int32_t;
class HeroController;
class ZombieTargetAttack;
class ZombieDamBox;
class OnPlatformDetect;
class EnemyEquipManager;
class EnemyZoneController;
class BloodBar;
class EnemyPos;
class FXBoomSeri;
class InGameManager;
class GamePrefabManager;
class SoundConfig;
class PhysicsManager;
class GameConfigManager;
class GameDataManager;
class WeaponModel;
namespace engine::anim {
class AnimationState;
}

enum class ZombieState { None = 0, Appear = 1, Idle = 2, Walk = 3, Run = 4, Jump = 5, Attack = 6, Hitted = 7, Die = 8, Fall = 9 };

class ZombieController : public CharacterBase {
public:
    ENGINE_METHODS(ZombieController, CharacterBase, {"AppearBoss", &ZombieController::AppearBoss},
                   {"Appear", &ZombieController::Appear},
                   {"ForceAppearFinish", &ZombieController::ForceAppearFinish},
                   {"TriggerAnimAppearFinish", &ZombieController::TriggerAnimAppearFinish},
                   {"OnAppearFinish", &ZombieController::OnAppearFinish},
                   {"ActionAppearFinish", &ZombieController::ActionAppearFinish},
                   {"ShowShadow", &ZombieController::ShowShadow},
                   {"EnablePhysicsCollider", &ZombieController::EnablePhysicsCollider},
                   {"DisablePhysicsCollider", &ZombieController::DisablePhysicsCollider},
                   {"SendBossAppearFinish", &ZombieController::SendBossAppearFinish},
                   {"OnAttackFinish", &ZombieController::OnAttackFinish},
                   {"EndFreezing", &ZombieController::EndFreezing},
                   {"DoDisappear", &ZombieController::DoDisappear},
                   {"ActivateDieBoomFx", &ZombieController::ActivateDieBoomFx},
                   {"ForceDie", &ZombieController::ForceDie}, {"IKnockback", &ZombieController::IKnockback},
                   {"IAddDieBoomFX", &ZombieController::IAddDieBoomFX},
                   {"OnHeroDie", &ZombieController::OnHeroDie},
                   {"OnJumpDownFinish", &ZombieController::OnJumpDownFinish})

    // Name of the animation event on which an enemy's appear animation says it is ready.
    static constexpr const char* kEventAppearFinish = "appear_finnish";
    // Tracks of the enemy skeleton: body loop, attack, hit reaction.
    static constexpr int kTrackBody = 0, kTrackAttack = 3, kTrackHit = 5;

    ZombieController();
    ~ZombieController() override;

    // --- fields, in declaration order ---------------------------------------------------------------
    engine::Handle<engine::Rigidbody2D> m_RigidBody;
    engine::Handle<engine::Collider2D> m_PhysicsCollider;  // may be absent
    engine::Handle<engine::Collider2D> m_Collider;         // the hit collider hero bullets meet
    engine::Handle<engine::GameObject> m_Shadow;           // may be absent
    float m_GravityScale = 1;
    engine::Handle<OnPlatformDetect> m_OnPlatformDetect;
    engine::Handle<EnemyEquipManager> m_EquipManager;  // may be absent
    engine::Handle<engine::GameObject> m_CurLightingBolt;
    std::vector<engine::Handle<DamFX>> m_ListAppliedDamFX;
    engine::Handle<DamFX> m_FX_Ice;
    int m_GroupID = 0;
    int m_BloodFXType = 1;
    float m_EnemyDMGScaleStats = 1;
    float m_EnemyHPScaleStats = 1;
    PlayType m_PlayType = PlayType::Normal;
    MoveDirect m_CurrentDirect = MoveDirect::None;
    MoveDirect m_TowardDirect = MoveDirect::Right;
    MoveDirect m_SpawnedDirect = MoveDirect::Right;
    std::shared_ptr<ZombieModel> m_ZombieData;
    std::shared_ptr<EnemyGunModel> m_CurGun;
    std::shared_ptr<EnemyGunModel> m_Weapon2;
    engine::Handle<engine::SpriteRenderer> m_ImgGun;
    std::shared_ptr<ZombieModel> m_ZombieDataCurrent;
    std::shared_ptr<WeaponModel> m_CurWeaponDam;  // nothing reads it
    std::shared_ptr<engine::ObjectTemplate> m_PrefabVoltraneEffect;
    float m_MinPosX = 0, m_MaxPosX = 0;
    std::unique_ptr<DamHistory> m_DamHistory;
    engine::Color m_ColorBlood{1, 0, 0, 1};  // nothing reads it
    float m_TimeAutoDie = 120;
    bool m_IsLastOfWave = false;
    bool IS_AUTO_SPAWN = false;
    bool ACTIVE_WITH_ZONE = false;
    bool NEED_ANIM_DIE = false;
    bool NEED_WARNING = true;
    bool CAN_ATTACK_OVER_SCREEN = false;
    float m_ScaleHP = 1, m_ScaleDam = 1, m_ScaleSpeed = 1;
    float m_CustomRange = 0;
    float m_TimeDelayBoomDieFX = 0;
    engine::Handle<EnemyZoneController> m_CurZone;
    engine::Handle<BloodBar> m_BloodBar;
    engine::Handle<engine::GameObject> m_TextDamSpawner;
    engine::Handle<ZombieTargetAttack> m_TargetAttack;
    engine::LayerMask m_LayerTargetAttack;
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::GameObject> m_HitBox;
    engine::Handle<ZombieDamBox> m_ZombieDamBox;  // may be absent
    engine::Handle<engine::GameObject> m_SpineHolder;
    engine::Handle<engine::anim::SkeletonAnimation> m_SkeletonAnim;
    engine::Handle<engine::anim::SkeletonAnimation> m_AnimBoomDie;  // may be absent
    std::string m_AnimBoomDieName;
    engine::Handle<FXBoomSeri> m_FXBoomSeri;  // may be absent
    std::string m_AnimAppearName = "appear_1";
    ZombieState m_CurrentState = ZombieState::None;
    bool CAN_GET_DAM = true;
    bool CAN_MOVE = false;
    bool IS_MOVING = false;
    bool IS_DETECT_ENEMY = false;
    bool IS_APPEAR_FINISH = false;
    int m_CountAttack = 0;
    float timeAttack = 0;
    float timeUpdateCount = 0;
    int m_CountBulletShoot = 0;
    int m_CountBulletHit = 0;
    engine::LayerMask m_LayerGround;
    std::function<void(ZombieController*)> m_OnDie;
    std::function<void(ZombieController*)> m_OnHitted;
    bool m_ForgeShow = false;
    std::string m_CurSkin;
    float m_TimeTakeOff = 0;
    float m_TimeWaitDisappear = 1.5f;
    std::vector<std::shared_ptr<engine::ObjectTemplate>> m_ChildCloneAttack, m_ChildCloneDie;
    bool m_Attacking = false;
    float deltaTimeAttack = 0;
    std::string m_InitedPrefabSkin;
    bool m_Harmless = false;
    float m_HitMarkTrack = 0;
    bool m_UnaimEnemy = false;
    float m_SpeedBuffRate = 1;
    float m_DeltaHitTime = 0;
    double m_CurrentTimeHit = 0, m_PreviousTimeHit = 0;  // milliseconds of the game clock
    bool OnFreezing = false;
    bool OnJackPot = false, OnFirstBlood = false;
    engine::Handle<engine::SpriteRenderer> m_IceBox;
    engine::Handle<engine::ParticleSystem> m_IceGas;
    engine::Handle<EnemyPos> m_EnemyPos;
    std::shared_ptr<engine::ObjectTemplate> m_PrefabEnemyPos;
    engine::Handle<InGameManager> m_InGameManager;
    engine::Handle<GamePrefabManager> m_GamePrefabManager;
    engine::Handle<SoundConfig> m_SoundConfig;
    engine::Handle<PhysicsManager> m_PhysicsManager;
    GameConfigManager* m_GameConfigManager = nullptr;  // a plain singleton that outlives every enemy
    GameDataManager* m_GameDataManager = nullptr;
    float ShowDamageTimeCount = 1;
    float DamageShow = 0;

    // --- CharacterBase overrides ---------------------------------------------------------------------
    bool CanHitted() override;
    void DoPause() override;
    void DoResume() override;
    engine::Vec2 GetTextFXPosition() override;
    void DoSleepStart(float timeSleep) override;
    void DoSleepEnd() override;
    void DoBlindStart(float timeBlind) override;

    // --- virtual operations, in contract order ------------------------------------------------------
    virtual void DoAttack();
    virtual void DoAnimAttack();
    virtual void UpdateMove(MoveDirect moveDirect);
    virtual void UpdateKeepMoving();
    // The fire-direction record is the gun's pair of points: where the barrel points, where it fires.
    struct FireDirect {
        engine::Vec2 m_GunDirect;
        engine::Vec2 m_FirePoint;
    };
    virtual void SpawnVoltraneEffect(const FireDirect& fireDirect);
    virtual void SpawnVoltraneEffect(engine::Vec2 gunDirect, engine::Vec2 firePoint);
    virtual void CalcKnockbackForce();
    virtual void DoKnockBack(float knockBackForce, engine::Vec2 direct);
    virtual engine::Routine IKnockback();
    virtual void DoEndKnockback();
    virtual void ApplyDamEffect(DamEffect damEffect);
    virtual void RemoveListDamFX();
    virtual engine::Routine IDamEffect_Ice(float time);
    virtual void StartFreezing();
    virtual void EndFreezing();
    virtual void OnCreate();    // the creation hook
    virtual void OnDestroyed();  // the destroyed hook
    virtual void OnStart();     // the start hook
    virtual void LoadConfig();
    virtual void UpdateRenderOrder();
    virtual void InitAnim();
    virtual void LoadPrefabs();
    virtual void ActionAppearFinish();
    virtual void OnLanding();
    virtual void OnTakeOff();
    virtual void ResetData();
    virtual void DoIdle(bool isForce);
    virtual void OnPhysicsStep();  // the physics-step hook
    virtual void UpdateAI();
    virtual void AIUpdateMove();
    virtual void AIUpdateTargetAttack();
    virtual void AIUpdateAttack();
    virtual void OnAttackFinish();
    virtual void UpdateFindTargetAttack();
    virtual void DoFindTargetAttack();
    virtual void DoTurnTowardTarget();
    virtual std::string GetAnimAttack();
    virtual bool CheckCanMove();
    virtual void OnAppearFinish();
    virtual void DoAppear(float delay);
    virtual void AppearBoss();
    virtual void Appear();
    virtual std::string GetAnimAppear();
    virtual void OnBossIntroFinish() {}
    virtual void DoActive();
    virtual void UpdateSkin();
    virtual void LoadInitedSkin();
    virtual void LoadDefaultSkin();
    virtual void UpdateWeapon();
    virtual void LoadWeaponConfig();
    // True when the hit was taken (or absorbed), false when it was refused. The two points are for kinds
    // that care where the hit landed; the base ignores them.
    virtual bool DoHitted(DamModel& damModel, engine::Vec2 collidePoint = {},
                          engine::Vec2 correctCollidePoint = {});
    virtual void UpdateGetDamEffect(float dam, bool isCrit);
    virtual void DoDisappear();
    virtual void DoDie(float dam, DamType damType, bool animDie);
    virtual void PlaySoundDie();
    virtual void UpdateWeaponImage() {}
    virtual float CalcDmgAfterScale(float stats);
    virtual float CalcHpAfterScale(float stats);
    virtual void CalcScaleStats();
    virtual void ClearCallback();
    virtual void ShowShadow();
    virtual void HideShadow();
    // Drops through the passable platform the enemy stands on: the platform is ignored for a moment and
    // the body falls at `dropSpeed`. False (nothing done) when it stands on none or has no solid body.
    bool DropThroughPlatform(float ignoreSeconds, float dropSpeed);
    void OnJumpDownFinish();
    engine::Handle<engine::Collider2D> m_JumpDownCollider;
    virtual void OnDieFallEnd() {}
    virtual float GetMoveSpeed();
    virtual void DoAnimMove();
    virtual std::string GetAnimMove();
    virtual void DoAnimWin();
    virtual void SetDirectToward(MoveDirect moveDirect, bool force);
    virtual void OnHeroDie(NotificationCenter::Notification& noti);
    virtual std::string GetAnimByGunType(const std::string& anim);
    virtual void AOEExplosion() {}

    // --- plain operations ---------------------------------------------------------------------------
    bool IsExistAnim(const std::string& animName);  // logs a missing animation
    bool HasAnim(const std::string& animName) const;  // quiet: for optional animations
    bool IsPlayingAnim(const std::string& animName, int trackIndex);
    float GetHPRatio() const;
    void ForceDie();
    void TriggerAnimAppearFinish();
    void ForceAppearFinish();
    void OnEventAppearFinish();
    void SendBossAppear();
    void SendBossAppearFinish();
    void EnablePhysicsCollider();
    void DisablePhysicsCollider();
    void UpdateFixPosition();
    void InitGroundDetect();
    void AddListCloneAttack();
    void AddListCloneDie();
    void ActivateDieBoomFx();
    engine::Routine IAddDieBoomFX();

    InGameManager* GetInGameManager();
    GamePrefabManager* GetGamePrefabManager();
    SoundConfig* GetSoundConfig();
    PhysicsManager* GetPhysicsManager();
    GameConfigManager* GetGameConfigManager();
    GameDataManager* GetGameDataManager();

    // Hooks the play scene and the tutorial layer install: the gambler drop at a jackpot enemy, and the
    // meet-boss tutorial (true when it started; it calls onStart, and onFinish when it ends).
    static inline engine::ConnectionPoint<void(ZombieController&)> s_DropItemOnGambit{"ZombieController.s_DropItemOnGambit",
                                                                                      [](ZombieController&) {}};
    static inline engine::ConnectionPoint<bool(const std::string& bossName, std::function<void()> onStart,
                                               std::function<void()> onFinish)>
        s_ShowMeetBossTutorial{"ZombieController.s_ShowMeetBossTutorial",
                               [](const std::string&, std::function<void()>, std::function<void()>) { return false; }};

    // Readies an enemy template before its first spawn in a room, so the fight itself parses and builds
    // nothing: the skeletons it animates are read, and one instance is made and parked in its pool, which
    // wakes it once and so loads what it shoots and spawns (its gun, muzzle flash, bullets and their pools).
    // A template that a pool already manages keeps its pool as it is.
    static void PreloadTemplate(const std::shared_ptr<engine::ObjectTemplate>& prefab);
    // Declares and installs PreloadTemplate as the prefab manager's enemy loader (the game's boot and the
    // arena benchmark's, which boots the same fight).
    static void InstallTemplateLoader();

    // Readers for the hero's aim and the bullets.
    bool IsDie() const { return m_CurrentState == ZombieState::Die; }
    bool IsBoss() const { return m_ZombieData && m_ZombieData->IsBoss(); }
    float GetCurrentHP() const { return m_ZombieDataCurrent ? m_ZombieDataCurrent->m_HP : 0; }
    float GetMaxHP() const { return m_ZombieData ? m_ZombieData->m_HP : 0; }
    // The hit box's position: where aim, effects and blasts take the enemy to be.
    engine::Vec2 GetHitPosition() const;
    engine::anim::AnimationState* GetAnimState() const;

    // --- engine hooks -------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    bool IsPlaying() const;
    bool IsWalker() const;  // physics move type Run
    bool IsFlyer() const;   // physics move type Fly
    engine::Vec2 Position() const;
    engine::Vec2 Velocity() const;
    void SetVelocity(engine::Vec2 velocity);
    void SetFriction(float friction);
    void SetSimulated(bool simulated);
    bool IsSimulated() const;
    void SetBodyGravityScale(float scale);
    void SetHitColliderEnabled(bool enabled);
    void SetHolderActive(bool active);
    void SetHolderScale(engine::Vec3 scale);
    bool OnPlatform() const;
    void PlayLoop(int track, const std::string& anim);
    void PlayOnce(int track, const std::string& anim);
    void ClearAllTracks();
    void RestoreSetupPose();
    void BindMarker();
    // The attack of a kind that plays its attack animation: it gives the movement back when the animation
    // has ended, so the cool-down runs again and the kind attacks again.
    void PlayAttackAndFinish();
    // Seconds of game time; the hit times compare them.
    static double NowMilliseconds();

private:
    void SpawnBlood();
    bool ShowMeetBossTutorial();

    // The record the template came with, kept at the first configuration load: every life is scaled
    // from it, never from the last life's scaled record.
    std::shared_ptr<ZombieModel> m_TemplateZombieData;
    int m_AppearEventListener = -1, m_AppearCompleteListener = -1;
    std::string m_AppearCompleteName;
};
