// The turtles: the turtle's wind-up, dive, dive bullets, stall guards and hops; the impact turtle's wall
// blast; the Turtlrex's three-attack cycle with its earth bend and dive.
#include "enemies_e/E_ClassTurtle.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/TriggerGround.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"

namespace {
// Zero counts as positive, so a target straight above or below reads as being on the right, and a
// holder scale built from this cannot collapse to 0.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

// Vector from the enemy to its target. Without a target it is the zero vector, which Sign turns
// into "right".
engine::Vec3 TargetOffset(ZombieController& enemy) {
    ZombieTargetAttack* target = enemy.m_TargetAttack.Get();
    if (!target) return {};
    return target->GetTransform()->GetPosition() - enemy.GetTransform()->GetPosition();
}

// Mirrors the drawn body by the x scale of the spine holder and leaves the root transform alone.
// It writes the whole scale, so y and z go back to 1.
void FaceHolder(ZombieController& enemy, float sign) {
    if (auto* holder = enemy.m_SpineHolder.Get()) holder->GetTransform()->SetLocalScale({sign, 1, 1});
}
}  // namespace

// --- turtle: set-up and animations ------------------------------------------------------------------------

void E_ClassTurtle::OnCreate() {
    E_ClassMoveRunPatrol::OnCreate();
    DoFindTargetAttack();
}

// Links the dive together through animation ends: "prepare" leads to "dive_start", which leads to
// DoDive. The loop has no entry here, since AIUpdateMove ends it by time and queues "dive_end",
// whose end returns to the run.
void E_ClassTurtle::InitAnim() {
    E_ClassMoveRunPatrol::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    // The listener holds a handle and not the bare pointer, so a late animation end finds null and
    // returns when the turtle is gone.
    engine::Handle<E_ClassTurtle> self(this);
    state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        E_ClassTurtle* turtle = self.Get();
        if (!turtle) return;
        const std::string& name = entry.AnimationName();
        if (name == "prepare")
            turtle->Invoke("DoAnimDiveStart", 0.1f);
        else if (name == "dive_start")
            turtle->DoDive();
        else if (name == "fall")
            turtle->m_LandingRoutine = turtle->StartCoroutine(turtle->LandingWatch());
        else if (name == "dive_end")
            turtle->Invoke("DoAnimMove", 0.01f);
    });
}

// Plays nothing for an enemy whose ordinary move type is Dive. This is a different field from
// m_SpecialMove, which DecideAttack tests.
void E_ClassTurtle::PlayDiveAnim(const char* anim, bool loop) {
    if (m_ZombieData && m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Dive) return;
    ClearAllTracks();
    if (loop)
        PlayLoop(kTrackBody, anim);
    else
        PlayOnce(kTrackBody, anim);
}

void E_ClassTurtle::DoIdle(bool) {
    m_CurrentState = ZombieState::Idle;
    ClearAllTracks();
    PlayLoop(kTrackBody, "idle");
}

// Setting Run also takes the turtle out of the stand-still watch in UpdateAI, which looks at the
// Idle state.
void E_ClassTurtle::DoAnimMove() {
    m_CurrentState = ZombieState::Run;
    ClearAllTracks();
    PlayLoop(kTrackBody, "run");
}

// Unlike DoIdle, this leaves m_CurrentState as it is and plays the animation once, so it changes
// the picture and not the behaviour.
void E_ClassTurtle::ForceIdle() {
    ClearAllTracks();
    PlayOnce(kTrackBody, "idle");
}

// The pending TerminalAttack is cancelled before a new one is queued, so the time limit counts
// from this appearance.
void E_ClassTurtle::DoAppear(float delay) {
    CancelInvoke("TerminalAttack");
    Invoke("TerminalAttack", kTerminalAfterAppear);
    E_ClassMoveRunPatrol::DoAppear(delay);
}

// The attack is finished before the base handles the death, because OnAttackFinish clears the dive
// flags, resets the speed rate and still runs a movement step.
void E_ClassTurtle::DoDie(float dam, DamType damType, bool animDie) {
    ForceIdle();
    OnAttackFinish();
    E_ClassMoveRunPatrol::DoDie(dam, damType, animDie);
}

// Time limit for an attack that hangs, for example when an animation end fails to arrive. Both
// flags must be set, so an attack that has ended normally is left alone.
void E_ClassTurtle::TerminalAttack() {
    if (m_OnAttackSequence && m_Attacking) OnAttackFinish();
}

// The cast also accepts classes derived from the turtle, such as the impact turtle.
bool E_ClassTurtle::IsCloneOfKind(E_ClassMoveRunPatrol& clone) const {
    return dynamic_cast<E_ClassTurtle*>(&clone) != nullptr;
}

void E_ClassTurtle::Duplicate() { E_ClassMoveRunPatrol::Duplicate(); }

// --- turtle: no knockback ---------------------------------------------------------------------------------

void E_ClassTurtle::DoKnockBack(float, engine::Vec2) { IS_KNOCKING_BACK = false; }

void E_ClassTurtle::KnockBack(engine::Vec2, engine::Vec3) { IS_KNOCKING_BACK = false; }

void E_ClassTurtle::DoEndKnockback() { IS_KNOCKING_BACK = false; }

// The co_return makes this a coroutine that ends without waiting, so running it clears the flag
// and pushes nothing.
engine::Routine E_ClassTurtle::IKnockback() {
    IS_KNOCKING_BACK = false;
    co_return;
}

// --- turtle: tick and movement ------------------------------------------------------------------------------

void E_ClassTurtle::UpdateAI() {
    // While the perk popup is open the whole tick is skipped, so the stand-still count is frozen
    // as well.
    if (InGameManager::IS_SHOWING_POPUP_PERK) return;
    if (m_CurrentState == ZombieState::Idle) {
        const bool still = Velocity().SqrLength() == 0;
        if (still) {
            m_StandStillTimeCount += engine::Time::fixedDeltaTime();
            // Up to kStandStillKick the turtle may stand idle and gets its normal tick. Past that
            // it falls through to the restart below.
            if (m_StandStillTimeCount <= kStandStillKick) {
                E_ClassMoveRunPatrol::UpdateAI();
                return;
            }
        } else {
            m_StandStillTimeCount = 0;
        }
        // Standing too long, or pushed while idle: it runs on in its direction.
        CAN_MOVE = true;
        TriggerAnimAppearFinish();
        // The attack must end before the velocity is set: OnAttackFinish puts the speed rate back
        // to 1 and runs AIUpdateMove, which may write a velocity of its own.
        if (m_OnAttackSequence && m_Attacking) OnAttackFinish();
        SetVelocity({GetMoveSpeed() * DirectSign(m_CurrentDirect), 0});
        DoAnimMove();
    } else {
        m_StandStillTimeCount = 0;
    }
    E_ClassMoveRunPatrol::UpdateAI();
}

// One fixed step with three cases. In a dive it keeps up the speed and counts the time; with
// m_Attacking set but no wind-up queued it waits for a platform; otherwise it patrols and charges
// the cooldown. The flags rise in the order m_Attacking, m_OnAttackSequence, m_OnDive.
void E_ClassTurtle::AIUpdateMove() {
    if (!IS_ALIVE) return;
    const float step = engine::Time::fixedDeltaTime();
    if (m_Attacking) {
        // Standing still during the wind-up must not count toward the restart in UpdateAI.
        m_StandStillTimeCount = 0;
        if (m_OnDive) {
            m_SpeedBuffRate = m_DiveSpeedBuff;
            // Written anew each step, so friction or a bump cannot wear the dive down. The y part
            // is 0, so fall speed does not build up from step to step.
            SetVelocity({DiveSign() * GetMoveSpeed(), 0});
            DiveTimeCount += step;
            // With m_ChaseTime at 2 and a step of 0.02, the dive ends after about 100 steps.
            // OnAttackFinish calls this method again, but it has cleared the flags by then, so the
            // inner call patrols.
            if (DiveTimeCount > m_ChaseTime) {
                Invoke("DoAnimDiveEnd", 0.01f);
                OnAttackFinish();
            }
        } else if (!m_OnAttackSequence && OnPlatform()) {
            // Latches the wind-up. Without it every step up to DoDive would queue another
            // "prepare".
            m_OnAttackSequence = true;
            m_DirectToHero = TargetOffset(*this);
            FaceHolder(*this, DiveSign());
            Invoke("DoAnimDivePrepare", 0.1f);
        }
    } else {
        IS_KNOCKING_BACK = false;
        m_ApplySpeed = true;
        m_FlipCountDown += step;
        // Returning here also skips the cooldown and the attack test, so a turtle that cannot move
        // does not charge its attack.
        if (!CheckCanMove()) return;
        TriggerGround* wall = m_WallCheck.Get();
        TriggerGround* ground = m_GroundCheck.Get();
        if (wall) wall->m_JumpCheck = true;
        if (!OnPlatform()) {
            // In the air the ground sensor may have nothing under it. Marking it as grounded keeps
            // the landing step from being taken for a ledge.
            if (ground) ground->m_HasGround = true;
        } else if (((wall && wall->m_HasGround) || (ground && !ground->m_HasGround)) && GetMoveSpeed() != 0) {
            // Turns at a wall ahead or at a ledge. The speed test keeps a turtle with speed 0 from
            // flipping on the spot at every step.
            ChangeMoveDirect();
        }
        DoJumpUp();
        BaseAIUpdateMove();
        // The cooldown stands still during a jump, but runs on when the turtle is off its platform
        // without having jumped.
        if (OnPlatform() || !m_OnJump) m_AttactCountDown += step;
    }
    if (m_ZombieData && m_AttactCountDown > m_ZombieData->m_CoolDownATK && !m_OnJump && OnPlatform()) {
        DoAttack();
        // Starting at -1 adds a second: with a cooldown of 3, about four seconds of patrol pass
        // before the next attack. The reset happens even if DoAttack declined, so a refused attack
        // waits out the full time.
        m_AttactCountDown = -1;
        DiveTimeCount = 0;
    }
}

// --- turtle: the attack -----------------------------------------------------------------------------------------

void E_ClassTurtle::DoAttack() {
    if (m_CurrentState == ZombieState::Attack || IsDie() || IS_SLEEPING || !CheckCanMove() || !IS_ALIVE ||
        !m_TargetAttack)
        return;
    DecideAttack();
}

// This just raises the flag. The next AIUpdateMove sees m_Attacking without m_OnAttackSequence and
// queues the wind-up.
void E_ClassTurtle::DecideAttack() {
    IS_KNOCKING_BACK = false;
    if (OnPlatform() && !m_Attacking && m_ZombieData &&
        m_ZombieData->m_SpecialMove == ZombieModel::EnemyMoveType::Dive)
        m_Attacking = true;
}

void E_ClassTurtle::StartDive() {
    m_DirectToHero = TargetOffset(*this);
    FaceHolder(*this, DiveSign());
    Invoke("DoAnimDivePrepare", 0.1f);
}

void E_ClassTurtle::DoAnimDivePrepare() {
    SetVelocity({0, 0});
    // The rate feeds GetMoveSpeed, so 0 holds the turtle in place during the wind-up. DoDive sets
    // the dive rate again.
    m_SpeedBuffRate = 0;
    PlayDiveAnim("prepare", false);
}

void E_ClassTurtle::DoAnimDiveStart() {
    // Restarts the time limit, so one queued at the appearance cannot cut this dive short.
    CancelInvoke("TerminalAttack");
    Invoke("TerminalAttack", kTerminalAfterDiveStart);
    PlayDiveAnim("dive_start", false);
}

void E_ClassTurtle::DoDive() {
    m_Attacking = m_OnDive = true;
    // The rate must be set before the velocity, which is worked out from GetMoveSpeed.
    m_SpeedBuffRate = m_DiveSpeedBuff;
    SetVelocity({DiveSign() * GetMoveSpeed(), 0});
    if (m_SubAttack) {
        m_SubAttackActivate = true;
        m_SubAttackRoutine = StartCoroutine(Fire());
    }
    PlayDiveAnim("dive_loop", true);
}

void E_ClassTurtle::DoAnimDiveEnd() { PlayDiveAnim("dive_end", false); }

// The flags are cleared first because the closing AIUpdateMove reads them; with them still set it
// would go on with the dive. That call applies the patrol at once instead of a step later.
void E_ClassTurtle::OnAttackFinish() {
    m_OnAttackSequence = m_Attacking = m_OnDive = false;
    m_SpeedBuffRate = 1;
    FaceHolder(*this, DirectSign(m_CurrentDirect) < 0 ? -1.0f : 1.0f);
    E_ClassMoveRunPatrol::OnAttackFinish();
    AIUpdateMove();
}

engine::Routine E_ClassTurtle::Fire() {
    // The local shared pointer keeps this gun alive and unchanged across the waits, even if
    // m_CurGun is replaced meanwhile.
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) {
        m_SubAttackActivate = false;
        co_return;
    }
    // A batch count of 0 or less still fires one batch. With 2 batches of 3 bullets, six bullets
    // fall due, the sound plays after each batch and the batch delay comes once, between them.
    const int batches = std::max(1, gun->m_BatchCount);
    for (int batch = 1;; ++batch) {
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            if (OnFreezing) {
                // A bullet falling due while frozen is dropped.
                while (OnFreezing) co_await engine::NextFrame{};
                continue;
            }
            // The muzzle is read again for each bullet, so shots with a delay between them are
            // strung out along the dive path. The target lies one unit below, which aims straight
            // down.
            const engine::Vec2 start = BoneWorld(m_BoneFirePoint);
            SpawnBullet(start, engine::Vec3(start + engine::Vec2(0, -1)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
        }
        if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
        if (batch >= batches) break;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
    m_SubAttackActivate = false;
}

// m_ShanelsOnImpact goes before AimShot: such a bullet also carries the second weapon and its
// prefab. An aimed shot gets the target object, and the rest get just the point. Without a prefab
// or a bullet from TakeBullet nothing is fired.
void E_ClassTurtle::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart);
    if (!bullet) return;
    HeroController* hero = m_Hero.Get();
    if (m_ShanelsOnImpact)
        bullet->StartMove(targetPos, hero ? hero->GetGameObject() : nullptr, m_Weapon2, m_Weapon2Prefab, GetGameObject());
    else if (m_CurGun && m_CurGun->m_FireType == FireType::AimShot)
        bullet->StartMove(targetPos, m_TargetAttack ? m_TargetAttack->GetGameObject() : nullptr);
    else
        bullet->StartMove(targetPos);
}

// --- turtle: hops, falls and stall guards ---------------------------------------------------------------------

void E_ClassTurtle::DoJumpUp() {
    // No jump move is needed; never while it attacks, dives or winds up.
    if (IsDie() || m_Attacking || m_OnDive || WindingUp()) return;
    JumpStep();
}

void E_ClassTurtle::ChangeDirectionOnJump() {
    if (!m_Attacking) {
        E_ClassMoveRunPatrol::ChangeDirectionOnJump();
        return;
    }
    // During an attack the turtle flips by itself, but not before m_FlipTotalTime has run up. This
    // keeps repeated calls at one wall from turning it to and fro.
    if (m_FlipCountDown < m_FlipTotalTime) return;
    m_FlipCountDown = 0;
    // Whatever is not Left becomes Left, so None does too.
    m_CurrentDirect = m_CurrentDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left;
    SetDirectToward(m_CurrentDirect, false);
}

void E_ClassTurtle::DoAnimFall() {
    if (m_Attacking || m_OnDive || WindingUp()) return;
    // Must be set by the time the "fall" animation ends, because LandingWatch loops on this flag
    // and would otherwise quit at once.
    m_OnFall = true;
    m_Attacking = false;
    E_ClassMoveRunPatrol::DoAnimFall();
}

engine::Routine E_ClassTurtle::LandingWatch() {
    // The end of "fall" can start this more than once, so a second watch leaves while the first is
    // running.
    if (m_LandingWatchOn) co_return;
    m_LandingWatchOn = true;
    while (m_OnFall) {
        m_Attacking = false;
        if (OnPlatform()) {
            m_OnFall = false;
            break;
        }
        // Not on a platform, yet the ground sensor touches something: the turtle turns round and
        // the fall counts as over.
        if (auto* ground = m_GroundCheck.Get(); ground && ground->m_HasGround) {
            ChangeMoveDirect();
            m_OnFall = false;
            break;
        }
        co_await engine::WaitForFixedUpdate{};
    }
    m_LandingWatchOn = false;
}

void E_ClassTurtle::LateUpdate() {
    if (IS_PAUSE || IsDie()) return;
    engine::GameObject* shadow = m_Shadow.Get();
    // Either sign is taken as a stall: the Idle state or a hidden shadow. After kStallHop seconds
    // of it the turtle hops free.
    if (m_CurrentState == ZombieState::Idle || (shadow && !shadow->activeSelf())) {
        if (_AllowCheckIdle && !m_OnJump) _IdleTime += engine::Time::deltaTime();
        if (_IdleTime >= kStallHop) {
            _IdleTime = 0;
            // The body must be simulated, with just its rotation frozen, before the hop; otherwise
            // the velocity set below could not move it.
            SetSimulated(true);
            if (auto* body = m_RigidBody.Get()) body->SetConstraints(engine::BodyConstraints::FreezeRotation);
            DoAnimJump();
            // The speed comes straight from the data and not from GetMoveSpeed, so a speed rate
            // left at 0 cannot take the forward part out of the hop. Without data it goes straight
            // up.
            const float run = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_RunSpeed : 0;
            SetVelocity({run * DirectSign(m_TowardDirect), m_JumpSpeed});
            m_OnJump = true;
            Invoke("ForceFall", kForceFallDelay);
        }
    }
    if (!WindingUp()) E_ClassMoveRunPatrol::LateUpdate();
}

// Acts while the turtle is still rising and does nothing at or past the peak. An upward speed of 5
// drops to 4, and the new gravity scale does the rest.
void E_ClassTurtle::ForceFall() {
    if (Velocity().y <= 0) return;
    m_AbleToPlayFall = false;
    SetVelocity(Velocity() + engine::Vec2(0, -1));
    SetBodyGravityScale(kForceFallGravity);
    DoAnimFall();
    Invoke("CheckIdleActivated", kIdleCheckBack);
}

// --- impact turtle ----------------------------------------------------------------------------------------------

void E_ClassImpactTurtle::OnCreate() {
    E_ClassTurtle::OnCreate();
    m_DiveSpeedBuff = kImpactDiveBuff;
    m_ChaseTime = m_DefaultChaseTime = 2;
    // Keeps the gun's starting value, so that each dive adds kPhase3Extra to it and not to the sum
    // from the dive before.
    m_defaultPhase3 = m_CurGun ? m_CurGun->m_Phase3 : 0;
}

void E_ClassImpactTurtle::DoDive() {
    if (auto* fx = m_BuffSpeedFX.Get()) {
        fx->GetGameObject()->SetActive(true);
        fx->Play();
    }
    // Changed before the base dive, which starts Fire with this same gun.
    if (m_CurGun) m_CurGun->m_Phase3 = m_defaultPhase3 + kPhase3Extra;
    E_ClassTurtle::DoDive();
}

void E_ClassImpactTurtle::AIUpdateMove() {
    E_ClassTurtle::AIUpdateMove();
    // Tested after the base step, since that step may just have ended the dive.
    if (!m_Attacking) return;
    TriggerGround* wall = m_WallCheck.Get();
    if (wall && wall->m_HasGround) {
        // One blast per wall contact: the latch stays set while the wall is touched and is
        // released once the sensor is free.
        if (m_CreateAOE) return;
        m_CreateAOE = true;
        SpawnAOEDam();
        // Shortens the dive and cannot lengthen it. The time already spent counts, so a dive older
        // than kImpactChaseTime ends on the next step.
        m_ChaseTime = std::min(m_ChaseTime, kImpactChaseTime);
    } else {
        m_CreateAOE = false;
    }
}

void E_ClassImpactTurtle::SpawnAOEDam() {
    AOEEnemyDamFX* blast = m_AOEDamFX.Get();
    if (!blast || !m_ZombieDataCurrent) return;
    blast->GetGameObject()->SetActive(true);
    blast->DoBoom(m_ZombieDataCurrent->m_DamMelee);
}

void E_ClassImpactTurtle::OnAttackFinish() {
    E_ClassTurtle::OnAttackFinish();
    // Undoes the cut made at a wall, so the next dive has its full time again.
    m_ChaseTime = m_DefaultChaseTime;
    if (auto* fx = m_BuffSpeedFX.Get()) fx->GetGameObject()->SetActive(false);
}

// --- Turtlrex -----------------------------------------------------------------------------------------------------

void E_ClassTurtlrex::OnCreate() {
    E_ClassMoveRunPatrol::OnCreate();
    customeConfigExist = true;
    m_DefaultCountDown = m_ZombieData ? m_ZombieData->m_CoolDownATK : 0;
}

void E_ClassTurtlrex::InitAnim() {
    E_ClassMoveRunPatrol::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    engine::Handle<E_ClassTurtlrex> self(this);
    // The blast hangs on an event inside the animation, while the listener below waits for the end
    // of the animation with the same name and moves on to the dive.
    state->AddEventListener("earthshaker", [self](engine::anim::TrackEntry&, const engine::anim::Event&) {
        if (auto* rex = self.Get()) rex->CreateAOEDmg();
    });
    state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        E_ClassTurtlrex* rex = self.Get();
        if (!rex) return;
        const std::string& name = entry.AnimationName();
        if (name == "earthshaker") {
            rex->Invoke("DoStartDive", 0.1f);
        } else if (name == "dive_start") {
            rex->Invoke("DoLoopDive", 0.05f);
        } else if (name == "dive_end") {
            rex->DoIdle(true);
            rex->Invoke("OnAttackFinish", 0.1f);
        }
    });
}

// Turns the wall sensor and not the body. The body faces the target in AIUpdateMove, which is how
// the rex can walk backwards. None is stored as Right.
void E_ClassTurtlrex::SetDirectToward(MoveDirect moveDirect, bool force) {
    if (IS_SLEEPING || (moveDirect == m_TowardDirect && !force)) return;
    m_TowardDirect = moveDirect == MoveDirect::None ? MoveDirect::Right : moveDirect;
    if (auto* sensor = m_WallCheckDir.Get()) sensor->GetTransform()->SetLocalScale({DirectSign(m_TowardDirect), 1, 1});
}

std::string E_ClassTurtlrex::GetAnimByGunType(const std::string& anim) {
    if (anim == "walk") return "run";
    if (anim == "attack") return "attack" + ExtraCode;
    return anim;
}

// True when the target lies against the walking direction: target at x -3 while walking right
// gives -1 * 1, below 0, so the rex backs away.
bool E_ClassTurtlrex::TargetBehindWalk() const { return Sign(m_DirectToHero.x) * DirectSign(m_TowardDirect) < 0; }

void E_ClassTurtlrex::PlayWalk(bool back) {
    m_AnimBack = back;
    ClearAllTracks();
    PlayLoop(kTrackBody, back ? "run_back" : "run");
}

void E_ClassTurtlrex::AIUpdateMove() {
    E_ClassMoveRunPatrol::AIUpdateMove();
    m_DirectToHero = TargetOffset(*this);
    if (!m_Attacking) {
        FaceHolder(*this, Sign(m_DirectToHero.x));
        const bool back = TargetBehindWalk();
        // Plays the walk just when the direction or the animation differs, because PlayWalk clears
        // the tracks and would restart it at every step.
        if (back != m_AnimBack || !IsPlayingAnim(back ? "run_back" : "run", kTrackBody)) PlayWalk(back);
    }
    // Time also runs during an attack. One that lasts longer than the cooldown can be followed by
    // the next as soon as it finishes.
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    if (deltaTimeAttack > m_DefaultCountDown && !m_Attacking) DoAttack();
}

void E_ClassTurtlrex::DoAttack() {
    if (m_CurrentState == ZombieState::Attack || IsDie() || IS_SLEEPING || !CheckCanMove() || !IS_ALIVE ||
        !m_TargetAttack)
        return;
    CAN_MOVE = false;
    SetVelocity({0, 0});
    deltaTimeAttack = 0;
    // Must come before m_Attacking is set, since DecideAttack returns at once when that flag is
    // up.
    DecideAttack();
    m_Attacking = true;
}

void E_ClassTurtlrex::DecideAttack() {
    if (m_Attacking) return;
    // Zero is split off because a remainder by 0 is undefined. With a total of 3, the index goes
    // from -1 to 0, 1, 2 and back to 0.
    if (TotalAttackSkill == 0)
        ++AttackSkillIndex;
    else if (AttackSkillIndex == -1)
        AttackSkillIndex = 0;
    else
        AttackSkillIndex = (AttackSkillIndex + 1) % TotalAttackSkill;
    switch (AttackSkillIndex) {
        case 0:
            DoIdle(true);
            // A copy, so changes made to the custom configuration do not reach the rex's own gun.
            customeConfig = m_CurGun ? std::make_shared<EnemyGunModel>(*m_CurGun) : nullptr;
            customeBulletPrefab = m_PrefabBullet;
            // Set before the base attack because GetAnimByGunType appends it, giving "attack_1".
            // The base is named outright, as the rex's own DoAttack would come back here.
            ExtraCode = "_1";
            E_ClassMoveRunPatrol::DoAttack();
            break;
        case 1:
            DiveSequence();
            break;
        case 2:
            DoIdle(true);
            customeConfig = m_Weapon2 ? std::make_shared<EnemyGunModel>(*m_Weapon2) : nullptr;
            customeBulletPrefab = m_Weapon2Prefab;
            ExtraCode = "_2";
            E_ClassMoveRunPatrol::DoAttack();
            break;
        default:
            break;
    }
}

// Starts the first animation and returns. The listeners from InitAnim carry the sequence on
// through the blast, the dive and its end.
void E_ClassTurtlrex::DiveSequence() {
    ClearAllTracks();
    PlayOnce(kTrackBody, "earthshaker");
}

void E_ClassTurtlrex::CreateAOEDmg() {
    AOEEnemyDamFX* blast = m_AOEDamFX.Get();
    if (!blast || !m_ZombieDataCurrent) return;
    // Without a spawn point the blast goes off wherever its object already is.
    if (auto* point = m_AOESpawnPosition.Get())
        blast->GetTransform()->SetPosition(point->GetTransform()->GetPosition());
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyBoom();
    blast->GetGameObject()->SetActive(true);
    blast->DoBoom(m_ZombieDataCurrent->m_DamMelee, Position());
}

void E_ClassTurtlrex::DoStartDive() {
    ClearAllTracks();
    PlayOnce(kTrackBody, "dive_start");
}

void E_ClassTurtlrex::DoLoopDive() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    const bool right = !target || target->GetTransform()->GetPosition().x >= GetTransform()->GetPosition().x;
    const MoveDirect direction = right ? MoveDirect::Right : MoveDirect::Left;
    // Forced, so the wall sensor is set again even if the direction has not changed.
    SetDirectToward(direction, true);
    m_SpeedBuffRate = kDiveStartRate;
    SetVelocity({DirectSign(direction) * GetMoveSpeed() * kDiveStartRate, 0});
    ClearAllTracks();
    PlayLoop(kTrackBody, "dive_loop");
    // An older countdown still running would write its own velocity and play "dive_end" in the
    // middle of this dive.
    StopCoroutine(m_Dive);
    m_Dive = StartCoroutine(DiveCountDown(Sign(m_DirectToHero.x)));
}

// The direction is passed by value and stays fixed, so a target that crosses over during the dive
// does not turn the rex.
engine::Routine E_ClassTurtlrex::DiveCountDown(float direction) {
    FaceHolder(*this, direction);
    float time = 0;
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        // Frozen steps neither count toward m_DiveTime nor write a velocity, so the dive resumes
        // with its remaining time.
        if (OnFreezing) continue;
        time += engine::Time::fixedDeltaTime();
        m_SpeedBuffRate = kDiveLoopRate;
        // The rate counts twice, once in the move speed: the dive runs at nine times the run speed.
        SetVelocity({direction * GetMoveSpeed() * m_SpeedBuffRate, 0});
        if (time > m_DiveTime) break;
    }
    // The rate goes back to 1 before "dive_end", whose completion leads to idle and then to
    // OnAttackFinish.
    m_SpeedBuffRate = 1;
    ClearAllTracks();
    PlayOnce(kTrackBody, "dive_end");
}

void E_ClassTurtlrex::OnAttackFinish() {
    E_ClassMoveRunPatrol::OnAttackFinish();
    m_Attacking = false;
    // Picks the forward or backward walk straight away from the last known target offset, without
    // waiting for the next movement step.
    PlayWalk(TargetBehindWalk());
}
