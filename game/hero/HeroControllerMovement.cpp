// Running, facing, jumps with air jumps and a variable height, the jet pack, falling, landing, dropping
// through platforms, wall hugging, the scripted walk-in and the parachute entry.
#include <algorithm>
#include <cmath>

#include "app/GameConfigManager.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "app/AudioSource.h"
#include "app/NotificationCenter.h"
#include "app/GameEvent.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "run_ui/OnPlatformDetect.h"
#include "hero/HeroLinks.h"
#include "hero/HeroModel.h"

namespace {
constexpr float kWallSlideSpeed = -0.15f;
// Chosen by state: the air value while off the ground, the ground value when standing, and the
// small take-off value as a jump begins.
constexpr float kFrictionAir = -1, kFrictionGround = 1, kFrictionTakeOff = 0.1f;
// These split vertical speed into bands for UpdateDetectOnTheAir. Below -1 the hero falls, from
// -0.5 upward a forced landing is considered, and that landing also needs the speed to be within
// 0.1 of zero.
constexpr float kFallThreshold = -1, kForceLandThreshold = -0.5f, kForceLandRest = 0.1f;
// Less than 0.15 seconds since take-off does not count as a real landing. The retry value spaces
// out new attempts when no ground is found.
constexpr float kMinAirTime = 0.15f, kLandingRetry = 0.2f;
constexpr float kJetPackDelay = 0.25f, kJetPackMinRise = 5;
constexpr float kDropSpeed = -3, kDropRestore = 0.25f, kShadowCheck = 0.2f;
constexpr float kParachuteGravity = 0.06f, kParachuteTilt = 14, kParachuteBlend = 0.02f;
constexpr float kLandingDustGap = 0.5f, kTrailLife = 3;
}  // namespace

bool HeroController::IsOnGround() {
    return HeroLinks::IsOnPlatform(m_OnPlatformDetect.Get());
}

// ---------------------------------------------------------------- jump physics

void HeroController::CalcJumpSpeed() {
    CalcJumpByGravityScale();
    DoCalcJumpSpeed();
}

void HeroController::CalcJumpByGravityScale() {
    const float g = std::abs(engine::Physics2D::gravity().y);
    if (g <= 0 || m_GravityScale <= 0) {
        engine::LogError("Hero jump needs gravity: world gravity {} and gravity scale {}", g, m_GravityScale);
        return;
    }
    // The rise takes the square root of 2h / (g * scale), and the whole jump twice that. Height 5,
    // gravity 10 and scale 1 give 2 seconds.
    m_TimeJump = 2 * std::sqrt(2 * m_JumpHeightBase / (g * m_GravityScale));
    DoCalcJumpSpeed();
}

void HeroController::DoCalcJumpSpeed() {
    const float g = std::abs(engine::Physics2D::gravity().y);
    // The take-off speed that just reaches the base height. Height 5, gravity 10 and scale 1 give
    // 10.
    m_JumpSpeedY = std::sqrt(2 * m_JumpHeightBase * g * m_GravityScale);
    // This becomes the horizontal speed in the air, where UpdateMoving uses it instead of the
    // ground speed.
    if (m_HeroData) m_JumpSpeedX = m_HeroData->m_MoveSpeed;
    SetGravity(m_GravityScale);
}

// The reverse of CalcJumpByGravityScale: the jump time is given and the gravity scale follows.
// Height 5, gravity 10 and a time of 2 give half = 1 and a scale of 1.
void HeroController::CalcJumpByTime() {
    const float g = std::abs(engine::Physics2D::gravity().y);
    const float half = m_TimeJump / 2;
    // Both values are divisors below, so zero stops here and the previous scale stays.
    if (g <= 0 || half <= 0) {
        engine::LogError("Hero jump by time needs gravity and a jump time: {} and {}", g, m_TimeJump);
        return;
    }
    m_GravityScale = 2 * m_JumpHeightBase / (half * half * g);
    DoCalcJumpSpeed();
}

// ---------------------------------------------------------------- moving

bool HeroController::CheckCanMove() {
    // A knock-back takes over completely. This call either ends it or limits its speed, and
    // answers false in both cases, so normal movement resumes on a later call at the earliest.
    if (IS_KNOCKING_BACK) {
        SetFriction(1);
        if (KnockbackReachedRange(Position2D()))
            DoEndKnockback();
        else if (m_RigidBody)
            ClampKnockbackSpeed(*m_RigidBody);
        return false;
    }
    if (!m_CanMove) return false;
    if (IsWallHugging()) return true;
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    // WallHugDirect points away from the wall. A hero who touches a wall without hugging it may
    // therefore move off it but not into it.
    if (HeroLinks::TouchesWall(sensor)) return m_MoveDirect == HeroLinks::WallHugDirect(sensor);
    return true;
}

void HeroController::UpdateMoving() {
    if (!m_RigidBody || !m_RigidBody->simulated() || m_CurrentState == HeroState::Die) return;
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    if (m_CurrentState == HeroState::Crouch && !HeroLinks::IsOnMovablePlatform(sensor)) return;
    // CheckCanMove has to come first because it also carries the knock-back forward. With the
    // flags tested before it, a hero without control would never finish being knocked back.
    if (!CheckCanMove() || !m_CanControl || !m_CanMove) return;

    const bool onGround = IsOnGround();
    if (onGround) {
        // Ground contact while still falling or under the parachute is a landing, so OnLanding
        // takes over. It calls UpdateMoving again itself if the stick is held, hence the return.
        if (m_CurrentState == HeroState::FlyParachute || m_CurrentState == HeroState::Fall) {
            OnLanding();
            return;
        }
        // A visible shadow means the hero is already down, so a rolling animation that still plays
        // is left over from the jump.
        if (m_Shadow && m_Shadow->activeSelf() && IsAnimRolling()) ResetAnim(true);
        if (m_HeroDataCurrent) m_MoveSpeed = m_HeroDataCurrent->m_MoveSpeed;
        // Once the point 2 units left of the respawn position is off screen, the respawn position
        // moves to the hero, 2 units up. It thus follows the hero along the level in steps.
        const engine::Vec3 probe = m_RespawnPos - engine::Vec3{2, 0, 0};
        if (!HeroLinks::PointInsideScreen(probe.xy())) {
            const engine::Vec3 p = GetTransform()->GetPosition();
            SetRespawnPos(p.x, p.y + 2, p.z, false);
        }
    } else {
        // In the air against a physics object the velocity is left to the physics, unless the hero
        // is hugging a wall.
        if (HeroLinks::IsOnPhysicsObject(sensor) && !IsWallHugging()) return;
        m_MoveSpeed = m_JumpSpeedX;
    }

    // A negative product means the hero faces one way and moves the other, such as aiming left
    // while running right.
    const bool moveBack = DirectSign(m_TowardDirect) * DirectSign(m_MoveDirect) < 0 &&
                          m_CurrentState != HeroState::Crouch;
    // Changing between forward and backward running passes through idle and a new start. The
    // velocity is not set in this call; the next one does it.
    if (moveBack != m_IsMoveBack) {
        m_IsMoveBack = moveBack;
        DoIdle(false);
        DoStartMove(m_MoveDirect);
        return;
    }

    float vy = Velocity().y;
    // An upward speed of 1.2 times the jump speed or more is cut back to the jump speed. With a
    // jump speed of 10, 12.5 becomes 10 while 11.5 stays.
    if (vy >= 1.2f * m_JumpSpeedY) vy = m_JumpSpeedY;
    float vx = m_MoveSpeed * DirectSign(m_MoveDirect);
    if (onGround && m_IsRunning) {
        if (m_MoveDirect == MoveDirect::None) m_MoveDirect = m_TowardDirect;
        // The buff is a fraction added to 1, so 0.2 makes the run 20 percent faster. Speed in the
        // air is not affected.
        vx *= 1 + m_SpeedBuff;
    }
    if (onGround && !m_IsRunning) return;
    // Only a hero who is not rising slides, so a jump along the wall keeps its upward speed.
    if (vy <= 0 && IsWallHugging()) {
        vx = 0;
        vy = kWallSlideSpeed;
    }
    ApplyMoveVelocity(vx, vy);
}

void HeroController::ApplyMoveVelocity(float vx, float vy) {
    // A knock-back owns the velocity while it lasts, so running and jump speeds passed here are
    // dropped.
    if (!IS_KNOCKING_BACK) SetVelocity({vx, vy});
}

void HeroController::DoStartControlMove(MoveDirect moveDirect) {
    DoStartMove(moveDirect);
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    // A hugging hero looks away from the wall, so the facing is the opposite of the direction just
    // pressed.
    if (IsWallHugging()) {
        m_TowardDirect = HeroLinks::WallHugDirect(sensor);
        FlipAnimByTowardDirect();
    } else if (HeroLinks::TouchesWall(sensor)) {
        const bool away = m_MoveDirect == HeroLinks::WallHugDirect(sensor);
        // Pressing into the wall gets no horizontal speed, and pressing away gets the full speed
        // at once. The vertical speed is kept either way.
        SetVelocity({away ? m_MoveSpeed * DirectSign(m_MoveDirect) : 0.0f, Velocity().y});
        UpdateMoving();
    }
}

void HeroController::DoStartMove(MoveDirect moveDirect) {
    if (!m_CanControl || !m_CanMove || m_CurrentState == HeroState::Crouch) return;
    // Without a given direction the stick decides. An axis of exactly 0 counts as left.
    if (moveDirect == MoveDirect::None)
        moveDirect = HeroLinks::HandlerAxisX(m_HeroControlEventHandler.Get()) > 0 ? MoveDirect::Right : MoveDirect::Left;
    m_MoveDirect = moveDirect;
    // The direction above is updated even during a run, which lets the hero turn without
    // restarting the run state or raising the start event again.
    if (m_IsRunning) return;
    DoEndSkill(m_CurrentSkill);
    // In the air only the direction is remembered. OnLanding calls this method again if the stick
    // is still held, and the run starts then.
    if (IsOnGround()) {
        m_IsRunning = true;
        HandleStateChanged(HeroState::Run, false);
        m_OnStartMove.Invoke();
    } else {
        m_IsRunning = false;
    }
}

// Starts the scripted walk. Clearing m_CanControl makes UpdateMoving return before it sets a
// running speed, which leaves the velocity to UpdateMovingAuto.
void HeroController::DoAutoMove(MoveDirect moveDirect) {
    DoEndShootImmediate();
    HideShadow();
    m_CurrentState = HeroState::None;
    IS_INGAME = true;
    m_AutoMove = true;
    m_CanControl = false;
    m_IsRunning = true;
    HandleStateChanged(HeroState::Run, true);
    m_MoveDirect = moveDirect;
}

void HeroController::UpdateMovingAuto() {
    // A hero placed above the ground drops first and starts walking on contact.
    if (!m_AutoMove || !IsOnGround()) return;
    SetVelocity({m_MoveSpeed * DirectSign(m_MoveDirect), 0});
    if (m_CurrentState != HeroState::Run) HandleStateChanged(HeroState::Run, false);
}

// ---------------------------------------------------------------- facing

void HeroController::UpdateDirectToward() {
    if (!m_CanControl) return;
    // With no enemies around, a hugging hero's facing is set by UpdateDetectOnTheAir. Without this
    // return the two would turn him back and forth.
    if (IsWallHugging() && m_ListEnemies.empty()) return;
    const MoveDirect before = m_TowardDirect;
    engine::GameObject* target = m_CurAimTarget.Get();
    const bool aiming = HeroLinks::IsAiming(m_AimController.Get());
    // With no aim or no real target the hero faces where he moves, and standing still keeps the
    // last facing. A real target overrides the movement direction.
    if (!aiming || !target || IsDefaultAimTarget(target)) {
        if (m_MoveDirect != MoveDirect::None) m_TowardDirect = m_MoveDirect;
    } else {
        m_TowardDirect = target->GetTransform()->GetPosition().x <= GetTransform()->GetPosition().x ? MoveDirect::Left : MoveDirect::Right;
    }
    if (m_TowardDirect == before) return;
    FlipAnimByTowardDirect();
    // Aiming starts again shortly after a turn, and only after a turn, because an unchanged facing
    // has already returned.
    Invoke("DoStartAim", 0.1f);
}

void HeroController::FlipAnimByTowardDirect() {
    // Mirrors the drawing by its x scale on the holder object, so the hero's own transform keeps
    // its scale.
    if (m_CanFlipTowardDirect && m_SpineHolder) m_SpineHolder->GetTransform()->SetLocalScale({DirectSign(m_TowardDirect), 1, 1});
}

void HeroController::DoUpdateDirectToward() {
    if (m_MoveDirect != MoveDirect::None) m_TowardDirect = m_MoveDirect;
    FlipAnimByTowardDirect();
}

// ---------------------------------------------------------------- air state

bool HeroController::IsWallHugging() {
    if (m_CurrentState == HeroState::Die || !m_HeroDataCurrent || m_HeroDataCurrent->m_Stat_WallHug <= 0) return false;
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    if (!HeroLinks::TouchesWall(sensor)) return false;
    // True only while the player pushes into the wall. With a wall on the right WallHugDirect is
    // left, so moving right hugs, while moving left or not at all does not.
    return m_MoveDirect != MoveDirect::None && m_MoveDirect != HeroLinks::WallHugDirect(sensor);
}

void HeroController::UpdateDetectOnTheAir() {
    if (IsOnGround()) {
        SetFriction(kFrictionGround);
        ShowShadow();
        return;
    }
    SetFriction(kFrictionAir);
    if (m_Shadow) m_Shadow->SetActive(false);
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    if (IsWallHugging()) {
        SetFriction(m_FrictionWallHug);
        // With enemies listed, the facing is left to UpdateDirectToward, so the hero can aim at
        // them while hugging.
        if (m_ListEnemies.empty()) {
            m_TowardDirect = HeroLinks::WallHugDirect(sensor);
            FlipAnimByTowardDirect();
        }
        HandleStateChanged(HeroState::WallHug, false);
        return;
    }
    SetFriction(kFrictionAir);
    // Touching a wall without hugging removes the horizontal speed, so the hero drops along it
    // instead of pressing into it.
    if (HeroLinks::TouchesWall(sensor)) SetVelocity({0, Velocity().y});
    const float vy = Velocity().y;
    // A speed of -3 starts the fall, -0.2 asks for a forced landing, and -0.7 just arms that
    // check. A hero already in the fall state who is still dropping fast arms it as well.
    if (m_CurrentState != HeroState::Fall && vy < kFallThreshold)
        OnFall();
    else if (vy >= kForceLandThreshold)
        CheckForceLand();
    else
        m_NeedCheckLand = true;
}

void HeroController::CheckForceLand() {
    // The flag is armed only after some downward movement. The top of a jump also has almost no
    // vertical speed, and without the flag it would pass for a landing.
    if (!m_NeedCheckLand || !m_RigidBody || !m_RigidBody->simulated() || m_RigidBody->gravityScale() <= 0) return;
    // Near-zero speed after a descent means the hero rests on something the sensor does not report
    // as ground. Landing then frees him from the fall state.
    if (std::abs(Velocity().y) > kForceLandRest) return;
    engine::LogInfo("Force land");
    Invoke("OnLanding", 0);
}

void HeroController::OnFall() {
    // Flying by parachute keeps its own state and gravity, however fast the hero sinks.
    if (m_CurrentState == HeroState::Fall || m_CurrentState == HeroState::Die ||
        m_CurrentState == HeroState::FlyParachute)
        return;
    HandleStateChanged(HeroState::Fall, false);
    // A fall that follows a jump has its own gravity scale. If that is lighter than the normal
    // one, the parachute is opened to show the slower descent.
    if (m_WaitFallFromJump) {
        SetGravity(m_GravityScaleFallJump);
        const bool parachuteShown = m_AnimParachute && m_AnimParachute->GetGameObject()->activeSelf();
        if (m_GravityScaleFallJump < m_GravityScaleFall && m_AnimParachute && !parachuteShown) {
            m_AnimParachute->GetGameObject()->SetActive(true);
            if (m_AnimParachute->HasAnimation("idle"))
                m_AnimParachute->GetAnimationState()->SetAnimation(0, "idle", true);
        }
    } else {
        SetGravity(m_GravityScaleFall);
    }
    // Comes after the parachute is shown, because EndJetPack leaves the gravity alone only while
    // one is open.
    EndJetPack();
}

void HeroController::OnTakeOff() {
    if (m_CurrentState == HeroState::Die) return;
    m_IsRunning = false;
    HeroLinks::SetOnGround(m_OnPlatformDetect.Get(), false);
    if (m_Shadow) m_Shadow->SetActive(false);
    // OnLanding measures the time in the air from this moment. Zero stands for no take-off
    // recorded.
    m_TimeTakeOff = engine::Time::time();
}

// Returns true only when the landing was carried out in full. Calls are expected while nothing is
// to be done, so each early return leaves the movement state untouched.
bool HeroController::OnLanding() {
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    if (m_CurrentState == HeroState::Die) return false;
    if (m_PhysicsCollider && !m_PhysicsCollider->enabled()) return false;
    if (m_RigidBody && m_RigidBody->gravityScale() == 0) return false;
    if (HeroLinks::TouchesWall(sensor)) return false;
    // The visible shadow marks a landing already completed, which keeps repeated ground contact
    // from running it again.
    if (IsOnGround() && m_Shadow && m_Shadow->activeSelf()) return false;
    engine::LogInfo("OnLanded");
    // Drops a pending retry or forced landing, so the same contact is not handled twice.
    CancelInvoke("OnLanding");

    const float now = engine::Time::time();
    // Take-off at 10.0 and contact at 10.1 is too short to count; contact at 10.2 counts. Only a
    // real landing gets the ground test, dust and sound.
    const bool realLanding = m_TimeTakeOff > 0 && now - m_TimeTakeOff >= kMinAirTime;
    if (realLanding) {
        const engine::Vec2 from = Position2D() + engine::Vec2{0, 0.5f};
        const engine::Vec2 down{0, -1};
        // Boxes are cast down 1 unit from half a unit above the hero, against ground, platforms
        // and physics ground. The last uses a smaller box, so a physics object must lie more
        // directly below.
        const bool ground =
            engine::Physics2D::BoxCast(from, {0.5f, 0.5f}, 0, down, 1, m_LayerGround) ||
            engine::Physics2D::BoxCast(from, {0.5f, 0.5f}, 0, down, 1, HeroLinks::PlatformMask()) ||
            engine::Physics2D::BoxCast(from, {0.25f, 0.25f}, 0, down, 1, m_LayerGroundPhysics);
        if (!ground) {
            Invoke("OnLanding", kLandingRetry);
            return false;
        }
    }
    Invoke("ShowShadow", 0.1f);
    if (IsOnGround()) {
        const engine::Vec3 p = GetTransform()->GetPosition();
        SetRespawnPos(p.x, p.y + 2, p.z, false);
    }
    m_NeedCheckLand = false;
    m_CurrentState = HeroState::None;
    // The sensor is told before ResetJumpCount, which does nothing unless IsOnGround holds.
    HeroLinks::SetOnGround(sensor, true);
    m_WaitFallFromJump = false;
    ResetJumpCount();
    EnablePhysicsCollider();
    m_IsRunning = false;
    if (realLanding) {
        DoIdle(true);
        SpawnLandingTrail();
        if (GetSoundConfig()) GetSoundConfig()->PlaySoundHeroLand();
        // Cleared so that later contacts without a new take-off do not repeat the dust and sound.
        m_TimeTakeOff = 0;
    } else if (HeroLinks::IsOnMovablePlatform(sensor)) {
        // Taking over the platform's velocity keeps the hero from sliding on a moving platform.
        // Elsewhere the horizontal speed is dropped and the vertical one kept.
        SetVelocity(HeroLinks::PlatformVelocity(sensor));
    } else {
        SetVelocity({0, Velocity().y});
    }
    // A stick still held continues the run at once. UpdateMoving applies the speed in this same
    // call, so there is no stop between landing and running.
    if (HeroLinks::HandlerAxisX(m_HeroControlEventHandler.Get()) != 0) {
        DoStartMove(m_MoveDirect);
        UpdateMoving();
    }
    DoStartAim(false);
    if (m_CanControl && m_CanShoot) UpdateAimAuto(true);
    // The first landing after a respawn ends it: listeners are told, normal gravity returns and
    // control starts. The flag is cleared first so this happens once.
    if (m_WaitRespawnFinish) {
        m_WaitRespawnFinish = false;
        NotificationCenter::DefaultCenter()->PostNotification(this, NotificationKey::OnHeroRespawnFinish);
        SetGravity(m_GravityScale);
        StartControl();
    }
    m_OnLand.Invoke();
    if (m_AnimParachute && m_AnimParachute->GetGameObject()->activeSelf()) HideParachute();
    return true;
}

// ---------------------------------------------------------------- jumping

void HeroController::DoJumpStart() {
    DoJumpStart(1.0f);
}

void HeroController::DoJumpStart(float jumpSpeed) {
    if (m_CurrentState == HeroState::Die) return;
    if (IsOnGround()) {
        m_JumpCount = 0;
        ApplyJumpVelocity(jumpSpeed);
    } else if (m_HeroDataCurrent && m_JumpCount < m_HeroDataCurrent->m_JumpCount) {
        // The requested ratio applies to ground jumps; air jumps take theirs from the
        // configuration.
        ApplyJumpVelocity(GameConfigManager::getInstance().CF_SECOND_JUMP_HEIGH_RATIO);
        m_OnDoubleJump.Invoke();
    }
}

bool HeroController::CheckCanJump() {
    return IsOnGround() || (m_HeroDataCurrent && m_JumpCount < m_HeroDataCurrent->m_JumpCount);
}

void HeroController::ApplyJumpVelocity(float ratio) {
    if (m_CurrentState == HeroState::Die) return;
    SpawnJumpTrail();
    if (GetSoundConfig()) GetSoundConfig()->PlaySoundHeroJump();
    // This branch sets the jump animation directly, without blending, and bypasses
    // HandleStateChanged. It therefore has to call OnTakeOff itself when the hero leaves the
    // ground.
    if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation("rolling") && m_CanResetPose) {
        m_CurrentState = HeroState::Jump;
        const std::string anim = GetAnimNameByWeaponPose("jump");
        if (HasAnim(anim)) m_SkeletonAnim->GetAnimationState()->SetAnimation(HeroAnimTrack::Default, anim, false)->SetMixDuration(0);
        if (IsOnGround()) OnTakeOff();
    } else {
        HandleStateChanged(HeroState::Jump, false);
    }
    if (m_AnimParachute && m_AnimParachute->GetGameObject()->activeSelf()) HideParachute();
    SetFriction(kFrictionTakeOff);
    SetGravity(m_GravityScaleJump);
    const float t = m_JumpSpeedY * ratio;
    const engine::Vec2 v = Velocity();
    const float u = v.y + t;
    // The present vertical speed is added, but the result stays between 1 and 1.2 times the jump
    // speed t. With t = 10, falling at -4 gives 10, rising at 1 gives 11 and rising at 5 gives 12.
    const float vy = u < t ? t : std::min(u, 1.2f * t);
    ApplyMoveVelocity(v.x, vy);
    m_OnJump.Invoke();
    // Tells OnFall that the coming descent follows a jump, so it uses the jump's fall gravity.
    m_WaitFallFromJump = true;
    ++m_JumpCount;
    if (m_Shadow) m_Shadow->SetActive(false);
    // The delay lets the plain jump play first. StartJetPack checks the speed again when it runs.
    if (m_HeroDataCurrent && m_HeroDataCurrent->m_Stat_Jetpack > 0) Invoke("StartJetPack", kJetPackDelay);
}

// Gives the jump its variable height by cutting the rise short. With a jump speed of 10 and a
// ratio of 0.5, rising at 8 drops to 5, while falling at -3 stays unchanged.
void HeroController::DoJumpEnd() {
    const float cap = m_JumpSpeedY * GameConfigManager::getInstance().CF_MIN_JUMP_HEIGH_RATIO;
    const engine::Vec2 v = Velocity();
    ApplyMoveVelocity(v.x, std::min(v.y, cap));
    engine::LogInfo("Jump: min jump speed {}", cap);
    EndJetPack();
}

void HeroController::ResetJumpCount() {
    if (IsOnGround()) m_JumpCount = 0;
}

void HeroController::StartJetPack() {
    // A hero who has slowed down or begun to fall during the delay gets no jet pack for this jump.
    if (Velocity().y <= kJetPackMinRise) return;
    // Half the jump gravity stretches the rise. EndJetPack has to restore the scale.
    SetGravity(m_GravityScaleJump * 0.5f);
    if (m_AnimJetpack) m_AnimJetpack->GetGameObject()->SetActive(true);
    if (m_ParticleJetpack) {
        m_ParticleJetpack->GetGameObject()->SetActive(true);
        m_ParticleJetpack->Play();
    }
    SoundConfig* sounds = GetSoundConfig();
    SoundManager* player = GetSoundManager();
    if (!sounds || !player) return;
    player->PlaySound(sounds->sfx_flame_start);
    // The held handle shows that the loop is already playing, so an air jump does not start a
    // second one on top.
    if (!m_SoundFlameLoop) m_SoundFlameLoop = player->PlaySound(sounds->sfx_flame_loop, true, 0.5f);
}

void HeroController::EndJetPack() {
    // Heroes without a jet pack leave here, so the gravity chosen by the caller stays as it was.
    if (!m_HeroDataCurrent || m_HeroDataCurrent->m_Stat_Jetpack <= 0) return;
    if (m_AnimJetpack) m_AnimJetpack->GetGameObject()->SetActive(false);
    if (m_ParticleJetpack) m_ParticleJetpack->Stop();
    const bool parachute = m_AnimParachute && m_AnimParachute->GetGameObject()->activeSelf();
    // Fall gravity from zero speed downward, jump gravity while still rising. An open parachute
    // keeps its own scale.
    if (!parachute) SetGravity(Velocity().y <= 0 ? m_GravityScaleFall : m_GravityScaleJump);
    if (!m_SoundFlameLoop) return;
    if (SoundManager* player = GetSoundManager(); player && GetSoundConfig())
        player->StopSoundLoop(GetSoundConfig()->sfx_flame_loop);
    // Emptied so that the next StartJetPack can start the loop again.
    m_SoundFlameLoop.Reset();
}

// ---------------------------------------------------------------- dropping through, crouching

void HeroController::DoJumpDown() {
    if (m_CurrentState == HeroState::Die) return;
    EndJetPack();
    // The jet pack and parachute are put away before the platform test, so this happens even if
    // the hero cannot drop here.
    if (m_AnimParachute) {
        m_AnimParachute->GetGameObject()->SetActive(false);
        SetGravity(m_GravityScaleFall);
    }
    OnPlatformDetect* sensor = m_OnPlatformDetect.Get();
    if (!HeroLinks::CanJumpDown(sensor) || !m_PhysicsCollider || !m_PhysicsCollider->enabled()) return;
    // The colliders are remembered as well as ignored, because OnJumpDownFinish must restore
    // collisions with these same ones after the hero has moved off the platform.
    m_JumpDownCollider = HeroLinks::CurrentPlatformCollider(sensor);
    if (m_JumpDownCollider) engine::Physics2D::IgnoreCollision(m_PhysicsCollider.Get(), m_JumpDownCollider.Get(), true);
    m_ListGroundCollider = HeroLinks::DroppableUnder(sensor);
    for (const auto& ground : m_ListGroundCollider)
        if (ground) engine::Physics2D::IgnoreCollision(m_PhysicsCollider.Get(), ground.Get(), true);
    // A quarter of a second gives the hero time to pass through before the platforms become solid
    // again.
    Invoke("OnJumpDownFinish", kDropRestore);
    SetVelocity({0, kDropSpeed});
    SetGravity(m_GravityScale);
    if (m_Shadow) m_Shadow->SetActive(false);
    // Crouching is left before the fall begins; the state is cleared first and then set through
    // idle.
    if (m_CurrentState == HeroState::Crouch) {
        m_CurrentState = HeroState::None;
        DoIdle(false);
    }
    OnFall();
    Invoke("CheckShowShadow", kShadowCheck);
    m_OnJump.Invoke();
    m_OnJumpDown.Invoke();
}

// Undoes the ignored collisions of DoJumpDown. Colliders destroyed in the meantime are skipped.
void HeroController::OnJumpDownFinish() {
    if (!m_PhysicsCollider) return;
    if (m_JumpDownCollider) engine::Physics2D::IgnoreCollision(m_PhysicsCollider.Get(), m_JumpDownCollider.Get(), false);
    for (const auto& ground : m_ListGroundCollider)
        if (ground) engine::Physics2D::IgnoreCollision(m_PhysicsCollider.Get(), ground.Get(), false);
}

void HeroController::CheckShowShadow() {
    CancelInvoke("CheckShowShadow");
    if (IsOnGround()) ShowShadow();
}

void HeroController::DoCrouchStart() {
    // Crouching needs ground, and a repeated press does nothing. The speed is cleared afterwards
    // so the hero does not slide on while crouched.
    if (m_CurrentState == HeroState::Die || !IsOnGround() || m_CurrentState == HeroState::Crouch) return;
    HandleStateChanged(HeroState::Crouch, false);
    SetVelocity({0, 0});
}

void HeroController::DoCrouchEnd() {
    if (m_CurrentState != HeroState::Crouch) return;
    m_CurrentState = HeroState::None;
    DoIdle(false);
}

// ---------------------------------------------------------------- parachute

void HeroController::DoFlyParachuteStart() {
    StartControl();
    // Fills the jump count up to the data's limit, so no air jumps are left during the descent.
    // Landing resets it.
    if (m_HeroData) m_JumpCount = m_HeroData->m_JumpCount;
    HeroLinks::ShowAttackControls(m_HeroControlEventHandler.Get(), false);
    m_IsFlying = true;
    // Enemies, shooting and the attack controls are all held back during the flight.
    // DoFlyParachuteEnd gives each of them back, so the two methods must stay matched.
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, false);
    m_CanShoot = false;
    SetGravity(kParachuteGravity);
    if (m_AnimParachute) {
        m_AnimParachute->GetGameObject()->SetActive(true);
        if (m_AnimParachute->HasAnimation("idle")) m_AnimParachute->GetAnimationState()->SetAnimation(0, "idle", true);
    }
    ShowUIInfo(false);
    HandleStateChanged(HeroState::FlyParachute, false);
}

void HeroController::UpdateParachuteFlying() {
    if (m_CurrentState != HeroState::FlyParachute || !m_IsFlying) return;
    const float current = GetTransform()->GetRotationZ();
    const float wanted = DirectSign(m_MoveDirect) * kParachuteTilt;
    // Moves 2 percent of the remaining angle per call, so the tilt starts quickly and then eases.
    // From 0 toward 14 the first call gives 0.28 and the second about 0.55.
    GetTransform()->SetRotationZ(current + (wanted - current) * kParachuteBlend);
}

void HeroController::DoFlyParachuteEnd() {
    // Makes a second call do nothing, so control and gravity are not reset by accident.
    if (!m_IsFlying) return;
    m_IsFlying = false;
    HeroLinks::SetEnemiesMayAttack(m_ZombieTargetAttack, true);
    SetGravity(m_GravityScale);
    HeroLinks::ShowAttackControls(m_HeroControlEventHandler.Get(), true);
    m_CanShoot = true;
    StartControl();
    ShowUIInfo(true);
    if (m_AnimParachute) {
        engine::Transform* chute = m_AnimParachute->GetTransform();
        // Detached from the hero so the broken chute can drift down on its own while he moves on.
        chute->SetParent(nullptr, true);
        if (m_AnimParachute->HasAnimation("broke")) m_AnimParachute->GetAnimationState()->SetAnimation(0, "broke", false);
        HeroLinks::DriftDown(chute, 2, 1);
    }
    GetTransform()->SetRotationZ(0);
    DoIdle(false);
    // The delay leaves time for the breaking animation and the drift to be seen.
    Invoke("HideParachute", 1.2f);
}

void HeroController::HideParachute() {
    if (m_AnimParachute) m_AnimParachute->GetGameObject()->SetActive(false);
}

// ---------------------------------------------------------------- shadow, dust, colliders

void HeroController::ShowShadow() {
    CancelInvoke("ShowShadow");
    if (m_AnimParachute && m_AnimParachute->GetGameObject()->activeSelf()) HideParachute();
    // No shadow is shown while the hero touches a wall. OnLanding reads the shadow's visibility,
    // so showing or hiding it also affects whether a landing counts as done.
    if (m_Shadow) m_Shadow->SetActive(!HeroLinks::TouchesWall(m_OnPlatformDetect.Get()));
}

void HeroController::HideShadow() {
    CancelInvoke("ShowShadow");
    if (m_Shadow) m_Shadow->SetActive(false);
}

void HeroController::SpawnJumpTrail() {
    if (!m_FXHeroTrail) return;
    engine::GameObject* fx = engine::ObjectPool::Instance().Take(m_FXHeroTrail, GetTransform()->GetPosition(),
                                                                 HeroLinks::HeroFXParent());
    if (!fx) return;
    // The return to the pool is booked right away with a delay of 3 seconds, so the effect needs
    // no further tracking.
    engine::ObjectPool::Instance().Return(fx, kTrailLife);
    HeroLinks::PlayTrail(fx, false);
}

void HeroController::SpawnLandingTrail() {
    const float now = engine::Time::time();
    // Dust appears only if more than half a second has passed since the last dust. The time is
    // stored just below, so landings that are skipped do not extend the wait.
    if (!m_FXHeroTrail || now - m_TimeLanding <= kLandingDustGap) return;
    m_TimeLanding = now;
    engine::GameObject* fx = engine::ObjectPool::Instance().Take(m_FXHeroTrail, GetTransform()->GetPosition(),
                                                                 HeroLinks::HeroFXParent());
    if (!fx) return;
    engine::ObjectPool::Instance().Return(fx, kTrailLife);
    HeroLinks::PlayTrail(fx, true);
}

void HeroController::EnablePhysicsCollider() {
    // Cancels a pending delayed call, so it cannot switch the collider on again after a later
    // change.
    CancelInvoke("EnablePhysicsCollider");
    if (m_PhysicsCollider) m_PhysicsCollider->SetEnabled(true);
}

void HeroController::DisablePhysicsCollider() {
    CancelInvoke("DisablePhysicsCollider");
    if (m_PhysicsCollider) m_PhysicsCollider->SetEnabled(false);
}

bool HeroController::IsAnimRolling() {
    if (!m_SkeletonAnim || !m_SkeletonAnim->HasAnimation("rolling")) return false;
    // The roll plays on its own animation track, so the main track would not reveal it. An empty
    // track counts as not rolling.
    auto entry = m_SkeletonAnim->GetAnimationState()->GetCurrent(HeroAnimTrack::RollingJump);
    return entry && entry->AnimationName() == "rolling";
}

bool HeroController::IsRollingJump() {
    return !IsOnGround() && IsAnimRolling();
}
