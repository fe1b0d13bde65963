/*
 * Drives a dog enemy that bites a target close by and leaps at one farther off. AIUpdateAttack
 * starts an attack once the cool-down is over, and DoAttack chooses between the two. A leap begins
 * with slam_start, whose completion calls DoJumpToTarget; UpdateKeepMoving then watches the
 * flight, and OnLanding plays slam_end and schedules the end of the attack. m_WaitAttackLand is
 * true from take-off to landing and tells a leap from a plain fall. timeAttack is set by the bite
 * or the landing, so time in the air does not count towards the cool-down.
 */
#include "enemies/Z_Dog.h"

#include <cmath>
#include <random>

#include "app/SoundManager.h"
#include "content/GameUtils.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"

namespace {
constexpr float kG = 9.81f, kTimeUpdateMin = 0.1f, kTimeUpdateMax = 0.3f;
constexpr const char* kSlamStart = "slam_start";
constexpr const char* kSlamEnd = "slam_end";
constexpr const char* kSlamLoop1 = "slam_loop1";
constexpr const char* kSlamLoop = "slam_loop";
constexpr const char* kSlamLoop2 = "slam_loop2";
constexpr const char* kAudioFolder = "Audio/Character/boss/garm/";
}  // namespace

Z_Dog::Z_Dog() {
    m_JumpHeight = 3.75f;
    m_JumpSpeed = 10;
    m_DistanceToJumpUp = 1.5f;
    m_DistanceToJumpDown = -1.5f;
}

void Z_Dog::OnCreate() {
    Z_Chaser::OnCreate();
    m_GravityScale = kGravity;
    SetBodyGravityScale(kGravity);
    m_TimeWaitDisappear = kWaitDisappear;
    m_DistanceToJumpUp = kJumpUpNever;
    m_DistanceToJumpDown = kJumpDown;
}

void Z_Dog::LoadPrefabs() {
    Z_Chaser::LoadPrefabs();
    LoadAudio();
}

void Z_Dog::LoadAudio() {
    struct Clip {
        std::shared_ptr<engine::AudioClip>* field;
        const char* name;
    };
    for (const Clip& clip : {Clip{&m_SoundDie, "garm_death"}, Clip{&m_SoundSlam, "slam"},
                             Clip{&m_SoundSlamWarning, "slam_warning"}, Clip{&m_SoundHowl, "dog_howl"},
                             Clip{&m_SoundAttack, "attack"}})
        if (!*clip.field) *clip.field = GameUtils::LoadAudio(clip.name, std::string(kAudioFolder) + clip.name);
}

void Z_Dog::LoadConfig() {
    // The gravity scale the jump speed is computed with is the dog's own.
    m_GravityScale = kGravity;
    Z_Chaser::LoadConfig();
    ResetTimeUpdate();
    CAN_ATTACK_OVER_SCREEN = true;
}

// Draws one interval from 0.1 up to 0.3 and writes it to both stat records, so the current one
// does not go on with the old value.
void Z_Dog::ResetTimeUpdate() {
    if (!m_ZombieData) return;
    const float interval = std::uniform_real_distribution<float>(kTimeUpdateMin, kTimeUpdateMax)(GameUtils::Random());
    m_ZombieData->m_TimeUpdate = interval;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_TimeUpdate = interval;
}

void Z_Dog::InitAnim() {
    Z_Chaser::InitAnim();
    engine::anim::AnimationState* state = GetAnimState();
    if (!state) return;
    // The listener keeps a handle instead of this and tests it, so it does nothing when the dog is
    // gone by the time slam_start completes.
    engine::Handle<Z_Dog> self(this);
    state->AddCompleteListener(kSlamStart, [self](engine::anim::TrackEntry&) {
        if (auto* dog = self.Get()) dog->DoJumpToTarget();
    });
}

void Z_Dog::ActionAppearFinish() {
    Z_Chaser::ActionAppearFinish();
    m_FirstPos = Position();
}

std::string Z_Dog::GetAnimFall() {
    return m_SkeletonAnim && m_SkeletonAnim->HasAnimation(kSlamLoop2) ? std::string(kSlamLoop2) : GetAnimMove();
}

void Z_Dog::UpdateFindTargetAttack() {
    if (OnPlatform()) Z_Chaser::UpdateFindTargetAttack();
}

void Z_Dog::AIUpdateAttack() {
    if (IsDie() || !CheckCanMove() || !IS_ALIVE || IS_SLEEPING || !m_ZombieData) return;
    if (engine::Time::time() - timeAttack < m_ZombieData->m_CoolDownATK) return;
    DoIdle(false);
    DoAttack();
}

void Z_Dog::DoAttack() {
    const bool wasAbleToMove = CAN_MOVE;
    ZombieController::DoAttack();
    // CAN_MOVE going from true to false across the base call is the sign that an attack began;
    // otherwise there is nothing to play.
    if (!wasAbleToMove || CAN_MOVE || IsDie()) return;
    if (TargetInBiteRange()) {
        // The cool-down runs from the bite as it does from a slam's landing, so the dog does not bite
        // on every step it stands close.
        timeAttack = engine::Time::time();
        PlayAttackAndFinish();
        return;
    }
    m_Attacking = true;
    DoAnimAttack();
}

bool Z_Dog::TargetInBiteRange() const {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return false;
    const engine::Vec2 d = target->GetTransform()->GetPosition().xy() - Position();
    // The range is a square, not a circle: with both offsets equal to kBiteRange the target still
    // counts, though it is about 1.41 times that far away.
    return std::fabs(d.x) <= kBiteRange && std::fabs(d.y) <= kBiteRange;
}

void Z_Dog::DoAnimAttack() {
    if (TargetInBiteRange()) {
        ZombieController::DoAnimAttack();
        PlayClip(m_SoundAttack);
        return;
    }
    PlayClip(m_SoundSlamWarning);
    // Without its warning animation the leap starts at once rather than never.
    if (!m_SkeletonAnim || !m_SkeletonAnim->HasAnimation(kSlamStart)) {
        DoJumpToTarget();
        return;
    }
    PlayOnce(kTrackBody, kSlamStart);
}

void Z_Dog::DoJumpToTarget() {
    // The dog may have died while slam_start played.
    if (IsDie()) return;
    CAN_MOVE = false;
    m_WaitAttackLand = true;
    if (ZombieDamBox* box = m_ZombieDamBox.Get()) {
        box->RefreshDamBox();
        if (box->m_ZombieData && m_ZombieData) box->m_ZombieData->m_DamShot = m_ZombieData->m_DamShot;
    }
    const bool hasLoop1 = m_SkeletonAnim && m_SkeletonAnim->HasAnimation(kSlamLoop1);
    PlayLoop(kTrackBody, hasLoop1 ? kSlamLoop1 : kSlamLoop);
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // The spot is fixed at take-off, so a target that moves on is not followed. Without a target
    // the dog aims at its own position.
    m_TargetPos = target ? target->GetTransform()->GetPosition().xy() : Position();
    PlayClip(m_SoundSlam);
    ApplyJumpForce();
}

void Z_Dog::ApplyJumpForce() {
    // Facing and kSlopeY alone fix the direction of the leap; the offset to the target and gravity
    // only go into the factor k that scales it.
    const engine::Vec2 a(DirectSign(m_TowardDirect), kSlopeY);
    const engine::Vec2 d = m_TargetPos - Position();
    const float g = (m_RigidBody ? m_RigidBody->gravityScale() : m_GravityScale) * kG;
    const float k = ThrowSpeedFactor(a, d, g, m_MinSpeed, m_MaxSpeed);
    SetSimulated(true);
    SetVelocity(a * k);
    m_SlamState = SlamState::Up;
}

void Z_Dog::UpdateKeepMoving() {
    Z_Chaser::UpdateKeepMoving();
    if (!m_WaitAttackLand || !m_ZombieData) return;
    engine::Vec2 v = Velocity();
    const float speed = v.Length();
    const float run = m_ZombieData->m_RunSpeed;
    // Keeps the leap at no less than the run speed: with a run speed of 5, (0.6, 0.8) has length 1
    // and becomes (3, 4), and x is turned to the facing side. A zero speed is left alone, as it
    // has no direction to scale.
    if (speed > 0 && speed < run) {
        v = v * (run / speed);
        if (v.x * DirectSign(m_TowardDirect) < 0) v.x = -v.x;
        SetVelocity(v);
    }
    // The state lets slam_loop2 start once, at the first step of the fall, instead of anew at
    // every step.
    if (m_SlamState != SlamState::Down && v.y < 0) {
        m_SlamState = SlamState::Down;
        if (m_SkeletonAnim && m_SkeletonAnim->HasAnimation(kSlamLoop2)) PlayLoop(kTrackBody, kSlamLoop2);
    }
}

void Z_Dog::OnLanding() {
    Z_Chaser::OnLanding();
    m_SlamState = SlamState::None;
    if (auto* holder = m_SpineHolder.Get()) holder->GetTransform()->SetRotationZ(0);
    // A plain fall sets this too, not just a leap: the box gets twice the dog's shot damage, 10
    // giving 20, and the next take-off puts the plain value back.
    if (ZombieDamBox* box = m_ZombieDamBox.Get(); box && box->m_ZombieData && m_ZombieData)
        box->m_ZombieData->m_DamShot = 2 * m_ZombieData->m_DamShot;
    if (!m_WaitAttackLand) return;
    m_WaitAttackLand = false;
    CAN_MOVE = false;
    PlayOnce(kTrackBody, kSlamEnd);
    timeAttack = engine::Time::time();
    Invoke("OnJumpFinish", kBoxOff);
    Invoke("OnAttackFinish", kMoveBack);
}

void Z_Dog::OnJumpFinish() {
    if (ZombieDamBox* box = m_ZombieDamBox.Get()) box->DisableDamBox();
}

void Z_Dog::UpdateRenderOrder() {
    Z_Chaser::UpdateRenderOrder();
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(IsDie() ? kSortingDead : kSortingAlive);
    if (auto* boom = m_AnimBoomDie.Get()) boom->SetSortingOrder(kSortingBoomDie);
}

void Z_Dog::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::getInstance()) sound->PlaySound(clip);
}

void Z_Dog::PlaySoundDie() { PlayClip(m_SoundDie); }
