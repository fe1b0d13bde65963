// Creation, start, the physics-step driver, control, pause, sleep and blind, state changes with their
// body animations, the heads-up display switch and the idle gesture.
#include <algorithm>
#include <cmath>

#include "app/GameConfigManager.h"
#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "content/GamePrefabManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "run_ui/BloodBar.h"
#include "hero/HeroController.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"
#include "hero/HeroSkill.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroParts.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/OnPlatformDetect.h"
#include "engine/anim/Skeleton.h"

HeroController::HeroController() = default;
HeroController::~HeroController() = default;

engine::Vec2 HeroController::Position2D() const {
    return GetTransform()->GetPosition().xy();
}

// A true result also guarantees that m_SkeletonAnim is set, so callers use it without a further
// test. Code that expects an animation to be absent asks HasAnimation directly and so avoids the
// warning.
bool HeroController::HasAnim(const std::string& name) {
    if (!m_SkeletonAnim) return false;
    if (m_SkeletonAnim->HasAnimation(name)) return true;
    engine::LogWarning("Anim not found: {}", name);
    return false;
}

// ---------------------------------------------------------------- creation

void HeroController::Awake() {
    m_PlayTeam = PlayTeam::Team_A;
    m_LayerGround = engine::LayerMask::GetMask({"Ground"});
    m_LayerGroundPhysics = engine::LayerMask::GetMask({"PhysicsObject"});
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (!HeroLinks::HasTargetAttack(m_ZombieTargetAttack)) m_ZombieTargetAttack = HeroLinks::FindTargetAttack(*GetGameObject());
    // Without a collider the setup ends here: no input binding, no animation events, no ground
    // sensor and no ResetData.
    if (!m_PhysicsCollider) return;

    // Centres the collider horizontally and keeps its height.
    m_PhysicsCollider->SetOffset({0, m_PhysicsCollider->offset().y});
    HeroLinks::GroundOnlyWallChecks(m_OnPlatformDetect.Get());
    m_GravityScale = m_GravityScaleJump = m_GravityScaleFall = m_GravityScaleFallJump =
        CommonConfig::GRAVITY_SCALE;
    GameConfigManager& config = GameConfigManager::getInstance();
    m_JumpHeightBase = config.CF_JUMP_HEIGHT;
    // The configured jump time has a floor: 0.6 becomes 0.85, while 1.0 stays as it is.
    m_TimeJump = std::max(config.CF_JUMP_TIME, 0.85f);
    if (m_RigidBody) m_RigidBody->SetContinuous(true);

    // Does nothing if no input handler is assigned yet; SetHeroControl runs it again when one
    // arrives.
    InitHeroControl();
    // Has to precede ResetData, which starts the idle animation, because InitHeroAnim puts the
    // skeleton back into its setup pose.
    InitHeroAnim();
    InitGroundDetect();
    if (!m_HitBox) m_HitBox = GetGameObject()->GetComponentInChildren<HeroHitboxController>(true);
    if (m_HitBox) m_HitBox->m_Hero = this;

    ResetData();
    DoEndAim();
    if (GamePrefabManager* prefabs = GetGamePrefabManager()) m_FXHeroTrail = prefabs->m_FXHeroTrail;
    UpdateRenderOrder();
    ShowUIInfo(false);
    if (m_AnimParachute) m_AnimParachute->GetGameObject()->SetActive(false);
    if (m_AnimJetpack) m_AnimJetpack->GetGameObject()->SetActive(false);
    if (m_ParticleJetpack) {
        m_ParticleJetpack->Stop();
        m_ParticleJetpack->GetGameObject()->SetActive(false);
    }
}

void HeroController::Start() {
    // The aim marker is created here and not in Awake. As long as m_AimTarget is null, DoStartAim
    // returns without aiming.
    LoadPrefabs();
    ShowAimingLine(false);
}

void HeroController::OnDestroy() {
    // LoadPrefabs creates these objects without attaching them to the hero, so they are destroyed
    // explicitly. The revive effect is not listed because it is parented to the hit box or the
    // hero.
    for (engine::GameObject* made : {m_AimTarget ? m_AimTarget->GetGameObject() : nullptr,
                                     m_HitMarkTarget ? m_HitMarkTarget->GetGameObject() : nullptr,
                                     m_HeroPos ? m_HeroPos->GetGameObject() : nullptr})
        if (made) engine::Destroy(made);
}

// Returns the hero to a passive state in which it has no control and enemies may not attack it;
// StartControl lifts both. The working records are cloned afresh from m_HeroData, which stays the
// source for the next reset.
void HeroController::ResetData() {
    IS_KNOCKING_BACK = false;
    m_CanControl = false;
    m_CanHittedMelee = false;
    m_CanHittedGun = false;
    IS_PAUSE = false;
    m_CurMarkEnemy.Reset();
    m_TimeFindNewEnemy = 0;
    m_CanFlipTowardDirect = true;
    // None makes the unforced change to Idle below go through. If the state were already Idle,
    // HandleStateChanged would return before starting the animation.
    m_CurrentState = HeroState::None;
    m_MoveDirect = MoveDirect::None;
    m_TowardDirect = MoveDirect::Right;
    m_CurrentEmo = HeroEmo::None;
    m_DamHistory = HeroLinks::NewDamHistory();
    m_ZombieSortType = ZombieSortType::Distance;
    if (m_HeroData) {
        m_HeroDataCurrent = m_HeroData->Clone();
        m_HeroDataOriginal = m_HeroData->Clone();
    }
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, false);
    HandleStateChanged(HeroState::Idle, false);
    if (m_FXSpeedUp) m_FXSpeedUp->Stop();
    if (m_FXHPUp) m_FXHPUp->Stop();
    ShowOutOfRange(false);
    ShowReloadFX(false);
}

void HeroController::SetHeroControl(HeroControlEventHandler* handler) {
    m_HeroControlEventHandler = handler;
    InitHeroControl();
}

void HeroController::SetHeroData(const std::shared_ptr<HeroModel>& heroData) {
    // A null record is logged and leaves the hero's previous record in place.
    if (!heroData) {
        engine::LogError("Hero '{}' was given no hero record", GetGameObject()->GetName());
        return;
    }
    m_HeroData = heroData->Clone();
    LoadHeroData();
}

// Rebuilds what depends on the hero record: cooldowns, jump and move speed, detect range, weapon,
// skin and size. The clone comes first because the later steps work from m_HeroDataCurrent, and
// the input handler and listeners are told after the values are ready.
void HeroController::LoadHeroData() {
    if (!m_HeroData) {
        engine::LogError("Hero '{}' has no hero record to load", GetGameObject()->GetName());
        return;
    }
    m_HeroDataCurrent = m_HeroData->Clone();
    m_HeroDataOriginal = m_HeroData->Clone();
    // A freshly loaded weapon starts with a full magazine.
    if (m_HeroDataCurrent->m_Weapon) m_HeroDataCurrent->m_Weapon->m_CurBullets = m_HeroDataCurrent->m_Weapon->m_Bullets;
    const float reduce = m_HeroDataCurrent->m_CDReduce;
    // The reduction is a fraction: with 0.2, a cooldown of 10 becomes 8. Values of 1 or more are
    // ignored, since they would bring cooldowns to zero or below.
    if (reduce < 1 && m_HeroDataCurrent->m_ListSkill) {
        for (HeroSkill& skill : *m_HeroDataCurrent->m_ListSkill) {
            skill.m_CoolDown *= 1 - reduce;
            skill.m_CoolDownPvPMin *= 1 - reduce;
            skill.m_CoolDownPvPMax *= 1 - reduce;
        }
    }
    CalcJumpSpeed();
    m_MoveSpeed = m_HeroDataCurrent->m_MoveSpeed;
    CalcRangeDetect();
    UpdateWeapon();
    EquipFireThrowerGun();
    ReLoadSkinData();
    const float size = m_HeroDataCurrent->m_Stat_SizeScale;
    GetTransform()->SetLocalScale({size, size, size});
    HeroLinks::HandlerLoadHero(m_HeroControlEventHandler.Get(), *this);
    m_OnLoadHeroDataFinish.Invoke();
    // Without a weapon or sound configuration, m_CurSoundWeapon keeps its earlier value.
    if (m_CurrentWeapon && GetSoundConfig())
        m_CurSoundWeapon = GetSoundConfig()->GetSoundWeapon(
            m_CurrentWeapon->m_NameCode, static_cast<int>(m_CurrentWeapon->m_HeroClass), m_CurrentWeapon->m_PoseType);
}

// ---------------------------------------------------------------- control

void HeroController::StartControl() {
    // Counterpart of StopControl, used at mission start and on resume. The flags are set first
    // because later calls such as DoStartAim do nothing without m_CanControl.
    m_CanMove = m_CanHittedGun = m_CanHitted = m_CanHittedMelee = m_CanControl = true;
    IS_ALIVE = CAN_FOCUS = true;
    m_AutoMove = false;
    IS_KNOCKING_BACK = false;
    HeroLinks::SetBarColor(m_BloodBar.Get(), m_PlayTeam);
    // A flying hero is kept off limits to enemies even though it has control.
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, !m_IsFlying);
    // DoIdle(false) does nothing in the air, so an airborne hero is sent into its fall instead.
    if (IsOnGround())
        DoIdle(false);
    else
        OnFall();
    // StopControl ends this loop through StopAllCoroutines, so it has to be started again here.
    DoScheduleIdleSpecial();
    if (m_SpineHolder) m_SpineHolder->SetActive(true);
    HeroLinks::HandlerControl(m_HeroControlEventHandler.Get(), true);
    ShowUIInfo(true);
}

void HeroController::StopControl() {
    // A dead hero keeps its death state and animation.
    if (m_CurrentState == HeroState::Die) return;
    DoEndShootImmediate();
    DoEndAim();
    if (IsOnGround())
        DoIdle(true);
    else
        OnFall();
    m_CanHitted = m_CanControl = m_FragSpawnOn = false;
    // Ends every coroutine on the hero, including a running immortality countdown, which DoResume
    // therefore starts again.
    StopAllCoroutines();
    if (m_FXHPUp) m_FXHPUp->Stop();
    if (m_FXSpeedUp) m_FXSpeedUp->Stop();
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, false);
    HeroLinks::HandlerControl(m_HeroControlEventHandler.Get(), false);
    ShowUIInfo(false);
}

void HeroController::ShowUIInfo(bool isShow) {
    // SHOW_BLOOD can keep the bar and the HP text hidden even when the display is switched on.
    const bool show = isShow && SHOW_BLOOD;
    HeroLinks::ShowBar(m_BloodBar.Get(), show);
    if (m_LbHP) m_LbHP->GetGameObject()->SetActive(show);
    // The reload and out-of-range signs are hidden along with the rest but not brought back on
    // show; their own callers do that when needed.
    if (!isShow) {
        ShowReloadFX(false);
        ShowOutOfRange(false);
    }
    if (m_HeroData) UpdateHP();
}

// ---------------------------------------------------------------- physics step

void HeroController::FixedUpdate() {
    // Pause, sleep and death freeze the whole step, including the timers in UpdateCountTime and
    // UpdateStandingStill.
    if (IS_PAUSE || IS_SLEEPING || m_CurrentState == HeroState::Die) return;
    UpdateCountTime();
    // Runs on each step, but UpdateAimAuto throttles itself, so a full scan happens far less
    // often.
    if (m_CanControl && m_CanShoot) UpdateAimAuto(true);
    UpdateMovingAuto();
    UpdateDetectOnTheAir();
    UpdateMoving();
    UpdateDirectToward();
    UpdateParachuteFlying();
    // Hides a revive effect that is still showing once the hero is alive and no longer immortal.
    if (IS_ALIVE && !IS_IMMORTAL && m_HeroReviveFX && m_HeroReviveFX->GetGameObject()->activeSelf())
        m_HeroReviveFX->HideReviveFX();
    UpdateStandingStill();
}

// Sets the standing flag after more than one second below a speed of 1. This limit is looser than
// the 0.1 units per second in CheckIsStandStill, so a slowly drifting hero can count as standing
// here but not for aiming.
void HeroController::UpdateStandingStill() {
    const float sqrSpeed = Velocity().SqrLength();
    if (sqrSpeed >= 1) {
        StandingStillCountDown = 0;
        BulletDeltaTimeReduce = 0;
        // With ActivateTurtle the flag is not cleared at once; that is left to OutStanding 0.75 s
        // later.
        if (ActivateTurtle)
            Invoke("OutStanding", 0.75f);
        else
            m_OnStandingStill = false;
        return;
    }
    StandingStillCountDown += engine::Time::fixedDeltaTime();
    if (StandingStillCountDown > 1) m_OnStandingStill = true;
}

void HeroController::UpdateCountTime() {
    if (!m_CanResetPose) return;
    const float step = engine::Time::fixedDeltaTime();
    m_CountTimeIdle += step;
    // The timer holds its value while the hero shoots and is not set back here, so separate pauses
    // add up unless other code clears it.
    if (!m_IsShooting) m_CountTimeEndShoot += step;
    if (m_CountTimeEndShoot >= 2) {
        m_CountTimeEndShoot = 0;
        // After two seconds without shooting the target is dropped to null. UpdateAimAuto treats
        // that as having no target and puts the default one in its place.
        SetAimTarget(nullptr);
    }
}

// ---------------------------------------------------------------- states and animation

void HeroController::HandleStateChanged(HeroState newState, bool forceChange) {
    // Done before the early return below, so the rolling overlay also goes when the new state is
    // Jump again.
    if (m_CurrentState == HeroState::Jump && m_SkeletonAnim)
        m_SkeletonAnim->GetAnimationState()->ClearTrack(HeroAnimTrack::RollingJump);
    if (newState == m_CurrentState && !forceChange) return;
    // Facing is updated while m_CurrentState still holds the old state.
    UpdateDirectToward();
    m_CurrentState = newState;

    std::string anim;
    bool loop = true;
    // Hugging a wall overrides the animation of any state. The switch is then skipped as a whole,
    // so a crouch would not shrink the hit box either.
    if (IsWallHugging()) {
        anim = GetAnimNameByWeaponPose("wall_hug");
        // Uses HasAnimation because a skin without a wall pose is expected; the jump pose stands
        // in without a logged warning.
        if (!m_SkeletonAnim || !m_SkeletonAnim->HasAnimation(anim)) anim = GetAnimNameByWeaponPose("jump");
    } else {
        switch (newState) {
            case HeroState::Run:
                anim = GetAnimNameByWeaponPose(m_IsMoveBack ? "runback" : "run");
                break;
            case HeroState::Roll:
                // Uses the plain name, unlike the other cases, which ask for a variant matching
                // the weapon pose.
                anim = "fall";
                loop = false;
                break;
            case HeroState::Jump:
                anim = GetAnimNameByWeaponPose("jump");
                break;
            case HeroState::Fall:
                anim = GetAnimNameByWeaponPose("fall");
                loop = false;
                break;
            case HeroState::Crouch:
                anim = GetAnimNameByWeaponPose("crouch");
                // DoIdle sets the scale back to 1 when the hero stands up.
                SetHitboxScale(m_ScaleHitBoxCrouch);
                break;
            case HeroState::Die:
                anim = GetAnimNameByWeaponPose("die");
                loop = false;
                break;
            case HeroState::FlyParachute:
                anim = GetAnimNameByWeaponPose("parasailing");
                break;
            // None, Idle, Win and other states without their own case show the idle pose.
            default:
                anim = GetAnimNameByWeaponPose("idle");
                break;
        }
    }
    // If the animation is missing, the state has still changed and the previous animation keeps
    // playing.
    if (HasAnim(anim)) m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::Default, anim, loop);
}

// The forced form resets the pose and stops the hero dead, even in the air. The gentle form works
// on the ground and leaves Idle, Jump, Crouch and Die alone, so code that wants to leave a crouch
// sets the state to None first.
void HeroController::DoIdle(bool forceIdle) {
    if (m_CurrentState == HeroState::Win) return;
    if (forceIdle) {
        ResetAnim(true);
    } else {
        if (!IsOnGround()) return;
        switch (m_CurrentState) {
            case HeroState::Idle:
            case HeroState::Jump:
            case HeroState::Crouch:
            case HeroState::Die:
                return;
            default:
                break;
        }
    }
    ResetJumpCount();
    m_IsRunning = false;
    HandleStateChanged(HeroState::Idle, false);
    SetHitboxScale(1);
    SetFriction(1);
    if (!m_RigidBody) return;
    // On a moving platform the hero takes over the platform's velocity; zero would leave it
    // behind.
    if (HeroLinks::IsOnMovablePlatform(m_OnPlatformDetect.Get())) {
        SetVelocity(HeroLinks::PlatformVelocity(m_OnPlatformDetect.Get()));
        return;
    }
    // The gentle form keeps the vertical speed and stops just the sideways movement.
    SetVelocity({0, forceIdle ? 0.0f : Velocity().y});
}

bool HeroController::ResetAnim(bool /*needEndAim*/) {
    // While the pose is locked the reset is refused, except during a jump. Callers can tell from
    // the false result.
    if (!m_CanResetPose && m_CurrentState != HeroState::Jump) return false;
    m_CanFlipTowardDirect = true;
    m_CurrentState = HeroState::None;
    if (m_SkeletonAnim) {
        m_SkeletonAnim->GetAnimationState()->ClearTracks();
        m_SkeletonAnim->ResetToSetupPose();
    }
    // ClearTracks also removed the aim animation, so it has to be put back. Force is needed
    // because the aim controller may still report that it is aiming.
    DoStartAim(true);
    m_IsRunning = false;
    return true;
}

void HeroController::UpdateRenderOrder() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetSortingOrder(100);
}

void HeroController::SetHitboxScale(float scale) {
    // Only the height is scaled, so a crouch lowers the hit box without narrowing it.
    if (m_HitBox) m_HitBox->GetTransform()->SetLocalScale({1, scale, 1});
}

void HeroController::DoAppearAndDance() {
    // With the collider and simulation off, gravity and contacts cannot move the hero during the
    // show.
    if (m_PhysicsCollider) m_PhysicsCollider->SetEnabled(false);
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    m_CanControl = false;
    m_CurrentState = HeroState::Dance;
    if (m_Shadow) m_Shadow->SetActive(true);
    if (!m_SkeletonAnim) return;
    engine::anim::AnimationState* state = m_SkeletonAnim->GetAnimationState();
    state->ClearTracks();
    m_SkeletonAnim->ResetToSetupPose();
    state->SetAnimation(HeroAnimTrack::Default, GetAnimNameByWeaponPose("appear"), false);
    // Queued behind the entrance: "appear" plays once, then "dance" loops.
    state->AddAnimation(HeroAnimTrack::Default, GetAnimNameByWeaponPose("dance"), true, 0);
}

// Every 10 s a resting hero turns its head once.
engine::Routine HeroController::IDoIdleSpecial() {
    while (true) {
        // The wait comes first, so the earliest gesture is 10 s after the loop starts, and a
        // skipped turn costs another full wait.
        co_await engine::WaitForSeconds(10);
        if (m_IsRunning || m_IsShooting || m_IsUsingSkill || !m_CanResetPose || m_CurrentState == HeroState::Die)
            continue;
        if (HeroLinks::IsAiming(m_AimController.Get())) continue;
        const std::string anim = GetAnimNameByWeaponPose("turnhead");
        // Played on its own track, so the body animation on the default track continues beneath
        // it.
        if (HasAnim(anim)) m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::Emo, anim, false);
    }
}

void HeroController::DoScheduleIdleSpecial() {
    if (GetGameObject()->activeInHierarchy()) StartCoroutine(IDoIdleSpecial());
}

// Spreads bullet requests over frames by counting them in groups. With a limit of 5, requests 1 to
// 4 give 1, requests 5 to 9 give 2 and request 10 gives 3. A limit of 0 gives 1 and avoids a
// division by zero.
int HeroController::GetOutFrame() {
    ++BulletRequestTotal;
    Frameout = BulletRequestLimit == 0 ? 1 : BulletRequestTotal / BulletRequestLimit + 1;
    return Frameout;
}

// ---------------------------------------------------------------- pause, sleep, blind

void HeroController::DoPause() {
    CharacterBase::DoPause();
    if (m_CurrentState != HeroState::Die) StopControl();
}

void HeroController::DoResume() {
    CharacterBase::DoResume();
    // Comes before ForceChooseTarget at the end, since aiming and shooting at the new target need
    // control.
    if (m_CurrentState != HeroState::Die) StartControl();
    if (m_WaitRespawn) DoRespawnEnd(false);
    if (IS_IMMORTAL) {
        // Immortality is resumed with the time left: with m_TimeImmortal at 20 and a clock of 18
        // this gives 5 s. At 22.6 it gives 0.4, which is short enough to end it at once.
        const float remaining = m_TimeImmortal - engine::Time::time() + 3;
        if (remaining <= 0.5f)
            DoEndImmortal();
        else
            m_ImmortalRoutine = StartCoroutine(IImmortal(remaining, false));
    }
    EndReload();
    if (m_FragSpawnOn) m_FragRoutine = StartCoroutine(SpawnFragAll());
    ForceChooseTarget();
}

void HeroController::DoSleepStart(float timeSleep) {
    if (m_CurrentState == HeroState::Die || !IS_ALIVE) return;
    // Clearing the state first lets DoIdle(true) reach the idle animation even if the hero was
    // already idle or its pose could not be reset.
    m_CurrentState = HeroState::None;
    DoEndShootImmediate();
    DoIdle(true);
    CharacterBase::DoSleepStart(timeSleep);
}

void HeroController::DoSleepEnd() {
    // A hero that died in its sleep is not woken.
    if (m_CurrentState != HeroState::Die) CharacterBase::DoSleepEnd();
}

void HeroController::DoBlindStart(float timeBlind) {
    CharacterBase::DoBlindStart(timeBlind);
    DoEndShootImmediate();
}

engine::Vec2 HeroController::GetTextFXPosition() {
    if (m_TextDamSpawner) return m_TextDamSpawner->GetTransform()->GetPosition().xy();
    // Without a spawner, texts appear 1.2 units above the hero's position.
    return Position2D() + engine::Vec2{0, 1.2f};
}

// ---------------------------------------------------------------- service look-ups

GamePrefabManager* HeroController::GetGamePrefabManager() {
    return GamePrefabManager::getInstance();
}

SoundConfig* HeroController::GetSoundConfig() {
    return SoundConfig::getInstance();
}

SoundManager* HeroController::GetSoundManager() {
    return SoundManager::getInstance();
}

GameConfigManager* HeroController::GetGameConfigManager() {
    return &GameConfigManager::getInstance();
}

// ---------------------------------------------------------------- small body helpers

void HeroController::SetFriction(float friction) {
    if (m_PhysicsCollider) m_PhysicsCollider->SetFriction(friction);
}

void HeroController::SetGravity(float gravityScale) {
    if (m_RigidBody) m_RigidBody->SetGravityScale(gravityScale);
}

engine::Vec2 HeroController::Velocity() const {
    // A hero without a body reports zero speed, which the standing checks read as standing still.
    return m_RigidBody ? m_RigidBody->velocity() : engine::Vec2{};
}

void HeroController::SetVelocity(engine::Vec2 v) {
    if (m_RigidBody) m_RigidBody->SetVelocity(v);
}

InGameManager* HeroController::GetInGameManager() {
    return InGameManager::getInstance();
}

GameDataManager* HeroController::GetGameDataManager() {
    return GameDataManager::getInstance();
}

// ---------------------------------------------------------------- input, animation events, ground sensor

void HeroController::InitHeroControl() {
    HeroControlEventHandler* handler = m_HeroControlEventHandler.Get();
    if (!handler) return;
    // Callbacks are cleared before new ones are bound, since this runs both from Awake and from
    // each SetHeroControl.
    handler->ResetControl();
    handler->ResetCallback();
    handler->SetHero(this);
    // The callbacks hold a handle instead of a raw pointer, because the input handler may outlive
    // the hero; each one looks the hero up again and does nothing when it is gone.
    engine::Handle<HeroController> self(this);
    // Takes a plain function pointer, so the lambdas passed in cannot capture anything and must
    // work through their hero parameter.
    auto bind = [self](void (*fn)(HeroController&)) {
        return [self, fn] {
            if (HeroController* hero = self.Get()) fn(*hero);
        };
    };
    handler->ActionMoveLeft = bind([](HeroController& h) { h.DoStartControlMove(MoveDirect::Left); });
    handler->ActionMoveRight = bind([](HeroController& h) { h.DoStartControlMove(MoveDirect::Right); });
    handler->ActionMoveEnd = bind([](HeroController& h) {
        if (!h.m_CanControl || !h.m_CanMove) return;
        h.m_OnMoveEnd.Invoke();
        h.m_MoveDirect = MoveDirect::None;
        h.DoIdle(false);
    });
    handler->ActionShootStart = bind([](HeroController& h) {
        if (h.m_CanControl) h.DoStartShoot();
    });
    handler->ActionShootEnd = bind([](HeroController& h) {
        if (h.m_CanControl) h.ControlEndShoot();
    });
    handler->ActionCrouchStart = bind([](HeroController& h) {
        if (h.m_CanControl) h.DoJumpDown();
    });
    handler->ActionCrouchEnd = bind([](HeroController& h) {
        if (!h.m_CanControl || h.m_CurrentState != HeroState::Crouch) return;
        // DoIdle(false) ignores a crouching hero, so the state is cleared first to let it stand
        // up.
        h.m_CurrentState = HeroState::None;
        h.DoIdle(false);
    });
    handler->ActionReload = [] {};
    handler->ActionJumpStart = bind([](HeroController& h) {
        // The jump button is ignored while the endless event has the hero under fly control.
        if (!h.m_CanControl || (h._OnEventEndless && h._FlyControl)) return;
        if (h.m_CurrentState == HeroState::FlyParachute)
            h.DoFlyParachuteEnd();
        else
            h.DoJumpStart();
    });
    handler->ActionJumpEnd = bind([](HeroController& h) {
        if (h.m_CanControl) h.DoJumpEnd();
    });
    // Written out because bind handles callbacks without arguments. If the hero is gone, done is
    // not called.
    handler->ActionActiveSkill = [self](std::shared_ptr<HeroSkill> skill, HeroControlEventHandler::Action done) {
        if (HeroController* hero = self.Get()) hero->DoStartSkill(std::move(skill), std::move(done));
    };
    handler->ActionPrepareSkill = [self](std::shared_ptr<HeroSkill> skill, HeroControlEventHandler::Action done) {
        if (HeroController* hero = self.Get()) hero->DoPrepareSkill(std::move(skill), std::move(done));
    };
}

void HeroController::InitGroundDetect() {
    if (!m_OnPlatformDetect) m_OnPlatformDetect = GetGameObject()->GetComponent<OnPlatformDetect>();
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    if (!sensor) return;
    sensor->CHECK_ON_PHYSICS_OBJ = true;
    engine::Handle<HeroController> self(this);
    // Listeners are added, not replaced, so this must run once per sensor; a second run would
    // handle each landing twice.
    sensor->m_OnLanding.AddListener([self] {
        if (HeroController* hero = self.Get()) hero->OnLanding();
    });
    sensor->m_OnTakeOff.AddListener([self] {
        if (HeroController* hero = self.Get()) hero->OnTakeOff();
    });
}

void HeroController::InitHeroAnim() {
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    if (!anim || !anim->GetSkeleton()) return;
    engine::anim::Skeleton* skeleton = anim->GetSkeleton();
    // An empty name records that the skeleton lacks the bone, which lets later code test for it
    // without another search.
    m_BoneFirePoint = skeleton->FindBone("fire_point") ? "fire_point" : "";
    m_BoneGunDirect = skeleton->FindBone("gun_direct") ? "gun_direct" : "";
    m_BoneAimRoot = skeleton->FindBone("Aim_root") ? "Aim_root" : (skeleton->FindBone("Aim") ? "Aim" : "");
    if (m_DefaultAimTarget && !m_BoneAimRoot.empty()) {
        engine::Transform* aim = m_DefaultAimTarget->GetTransform();
        const engine::Vec2 root = anim->BoneWorldPosition(m_BoneAimRoot);
        // Placing the default target far to the right at the height of the aim bone makes the
        // resting aim practically level.
        aim->SetPosition({1000, root.y, aim->GetPosition().z});
    }
    anim->ResetToSetupPose();
    engine::Handle<HeroController> self(this);
    m_AnimEventListener = anim->GetAnimationState()->AddEventListener(
        [self](engine::anim::TrackEntry&, const engine::anim::Event& event) {
            if (HeroController* hero = self.Get()) hero->OnAnimEvent(event.name);
        });
}

void HeroController::OnAnimEvent(const std::string& eventName) {
    // Shots are timed by the animation: the fire event spawns bullets, but only while shooting, so
    // an event arriving after shooting has ended is ignored.
    if (eventName == HeroAnimEvent::Fire && m_IsShooting && GetGameObject()->activeInHierarchy())
        StartCoroutine(ISpawnBullet(WeaponHandSide::All));
}

