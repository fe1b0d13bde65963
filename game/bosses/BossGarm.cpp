// Garm: Slam, FireBreath and CallOfThePack on the slam dog, and its lobbed fireball.
#include "bosses/BossGarm.h"

#include <algorithm>
#include <cmath>

#include "app/SoundManager.h"
#include "bosses/BossController.h"
#include "bosses/BossKit.h"
#include "bosses/BossSummons.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"

namespace {
constexpr const char* kBreathStart = "fire_breath_start";
constexpr const char* kBreathLoop = "fire_breath_loop";
constexpr const char* kBreathEnd = "fire_breath_end";
constexpr const char* kCall = "call_of_the_pack";
constexpr const char* kBones[] = {"fire_mouth_1", "fire_mouth_2", "gun_direct1", "gun_direct2"};
// Every wait here is passed to Invoke. kBreathSafety is the longest way out of a breath: it ends
// one whose animation callbacks do not arrive within three seconds.
constexpr float kBreathSafety = 3, kBreathEndCall = 0.5f, kBreathEndComplete = 0.1f, kNextAfterBreaths = 0.1f;
constexpr float kHowlAt = 0.75f, kCallFinish = 2, kNextAfterCall = 0.2f, kNextAfterLanding = 0.5f;
constexpr float kNextAfterAirSlam = 1, kFireFXMin = 0.08f, kFireFXMax = 0.12f;
// Both pairs are a base plus a step per index. Dog 0 appears after 0.5 seconds and dog 1 after
// 1.7; fireball 1 flies for 1.4 seconds and fireball 4 for 2.0.
constexpr float kDogAppearStep = 1.2f, kDogAppearFirst = 0.5f, kBallFlyBase = 1.2f, kBallFlyStep = 0.2f;
constexpr float kBallLiftStep = 0.25f;
constexpr const char* kAudioFolder = "Audio/Character/boss/garm/";

// A clip that did not load, or a missing sound manager, means silence rather than an error, so
// callers pass their clip unchecked.
void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::getInstance()) sound->PlaySound(clip);
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------------

void BossGarm::OnCreate() {
    // These values are set ahead of Z_Dog::OnCreate, so they are already in place for whatever the
    // base set-up reads.
    m_TimeAutoDie = kAutoDieTime;
    m_JumpSpeedX = 10;
    m_MaxSpeed = 16;
    m_MinSpeed = 12;
    InitBones();
    Z_Dog::OnCreate();
    RefreshListFireFX();
    // The effects stay quiet until the first howl starts them through IStartFireFX.
    for (const auto& fx : m_ListFireFX)
        if (auto* particles = fx.Get()) particles->Stop(false);
}

void BossGarm::InitBones() {
    auto* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // Without these the fireballs would leave from the feet: say so once, at creation.
    for (const char* bone : kBones)
        if (!skeleton->FindBone(bone)) engine::LogWarning("Garm: skeleton lacks the bone {}", bone);
}

// Clearing first lets this run again without listing an effect twice. With no "FireFX" child the
// list stays empty, and the routines that start and stop the fire finish at once.
void BossGarm::RefreshListFireFX() {
    m_ListFireFX.clear();
    engine::Transform* holder = GetTransform()->Find("FireFX");
    if (!holder) return;
    for (engine::ParticleSystem* fx : holder->GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        m_ListFireFX.emplace_back(fx);
}

void BossGarm::LoadPrefabs() {
    Z_Dog::LoadPrefabs();
    // The pool sizes follow the fight's own limits: six fireballs are one full second-phase
    // breath, and two dogs equal maxDog.
    if (m_PrefBullet) GamePrefabManager::CreateRecyleBin(m_PrefBullet, kPoolFireball);
    if (m_PrefDog) GamePrefabManager::CreateRecyleBin(m_PrefDog, kPoolDog);
    if (m_PrefFXLand) GamePrefabManager::CreateRecyleBin(m_PrefFXLand, kPoolLandFX);
}

void BossGarm::LoadAudio() {
    Z_Dog::LoadAudio();
    if (!m_SoundBreath) m_SoundBreath = GameUtils::LoadAudio("shot", std::string(kAudioFolder) + "shot");
}

void BossGarm::OnStart() {
    Z_Dog::OnStart();
    // These are the first-phase values, the same ones SetPhase(1) gives. A change to one place has
    // to be made in the other, and the second-phase numbers are likewise written in both DoHitted
    // and SetPhase.
    m_CurPhase = 1;
    roundFireBreath = BossKit::RandomRange(1, 3);
    m_TimeSkill_Slam = 7;
    numberBullet = 4;
    numberDog = 1;
    if (auto* box = m_DamBox.Get()) box->m_ZombieController = this;
    m_Anim.Bind(*this);
    // The slam's damage moment comes from the animation: the "dame" event refreshes the damage
    // box, so the hit follows the drawn pose and not a timer.
    m_Anim.OnEvent("dame", [this] {
        if (auto* box = m_DamBox.Get()) box->RefreshDamBox();
        InGameManager::ShakeCamSmall();
    });
    // Completion callbacks queue the next step by name instead of calling it directly. That
    // matters because CancelInvoke, in NextSkill, OnFireBreathEnd and DoDie, can then still
    // withdraw a step that has become stale.
    m_Anim.OnComplete(kBreathStart, [this] { Invoke("OnFireBreathStartFinish", 0); });
    m_Anim.OnComplete(kBreathEnd, [this] { Invoke("OnFireBreathEnd", kBreathEndComplete); });
    // The howl has two ways out: this one, 0.2 seconds after its animation, and
    // OnCallOfThePackFinish on a two-second timer. If NextSkill runs first, its CancelInvoke
    // removes the timer.
    m_Anim.OnComplete(kCall, [this] { Invoke("NextSkill", kNextAfterCall); });
}

void BossGarm::LoadConfig() {
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::Garm;
    // The base loader runs inside ReloadKeepingClass, after the class has been set to Garm. The
    // record is tested again afterwards, and without one the two skill damages keep the values
    // they had.
    ReloadKeepingClass(*this, [this] { Z_Dog::LoadConfig(); });
    if (!m_ZombieData) return;
    BossKit::LoadSkillDamages(*this, {{"Slam", &m_DamSlam}, {"FireBreath", &m_DamFireBreath}});
}

void BossGarm::UpdateRenderOrder() {
    Z_Dog::UpdateRenderOrder();
    // The boss draws at 99 while its dogs start at 103 and their explosions at 124, so the pack is
    // layered in front of it. It is set after the base call so that the base order does not win.
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetSortingOrder(kSorting);
}

void BossGarm::ResetData() {
    Z_Dog::ResetData();
    m_CurSkill = Skill::None;
}

// This names ZombieController's version on purpose: an idle defined by Z_Dog would be skipped.
void BossGarm::DoIdle(bool isForce) { ZombieController::DoIdle(isForce); }

void BossGarm::OnAppearFinish() {
    // IS_APPEAR_FINISH guards against a second call, which would start a second skill while the
    // first is under way.
    if (IsDie() || IS_APPEAR_FINISH) return;
    ZombieController::OnAppearFinish();
    const BossKit::ArenaBounds bounds = BossKit::GetArenaBounds(*this, 2, 8);
    // The middle of the arena at the boss's own height; with bounds at -8 and 8 that is x = 0. It
    // is where dogs arrive when there is no target to choose a side by.
    m_FirstPos = {(bounds.left.x + bounds.right.x) / 2, GetTransform()->GetPosition().y};
    m_LeftPos = bounds.left.xy();
    m_RightPos = bounds.right.xy();
    NextSkill();
}

// --- the draw -------------------------------------------------------------------------------------------

int BossGarm::LivingDogs() {
    // Counting also prunes: entries whose dog is gone or dead are erased first, so the number is
    // right even if OnDogDie was not called for one of them.
    std::erase_if(m_ListDogs, [](const engine::Handle<Z_Dog>& dog) { return !dog || dog->IsDie(); });
    return static_cast<int>(m_ListDogs.size());
}

void BossGarm::NextSkill() {
    if (IsDie()) return;
    // Every pending call is dropped before the draw. Several roads lead here, and without this a
    // leftover timer from the last skill could cut into the new one.
    CancelInvoke();
    // This stamp is what SinceNextSkill measures from, so it has to be taken before a Slam begins.
    m_TimeNextSkill = engine::Time::time();
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    CAN_MOVE = true;
    DoTurnTowardTarget();
    // The remainder by three picks the skill: 6 gives Slam, 7 gives FireBreath and 5 gives a
    // summons. With no living dog the draw does not matter and the boss summons.
    const int r = BossKit::RandomRange(1, 10);
    const bool summons = LivingDogs() == 0 || r % 3 == 2;
    if (!summons) {
        if (r % 3 == 0)
            DoSkill_Slam();
        else
            DoSkill_FireBreath();
        return;
    }
    // A summons with the pack already at maxDog turns into a Slam, so the turn is not wasted.
    if (LivingDogs() < maxDog)
        DoSkill_CallOfThePack();
    else
        DoSkill_Slam();
}

float BossGarm::SinceNextSkill() const { return engine::Time::time() - m_TimeNextSkill; }

// Each attack skill loads its own damage and range before it starts. Damage goes to the current
// record alone, while range goes to both, so a reader of either record sees the same reach.
void BossGarm::SetSkillRecord(float damage, float range) {
    timeAttack = 0;
    if (m_ZombieDataCurrent) {
        m_ZombieDataCurrent->m_DamShot = damage;
        m_ZombieDataCurrent->m_Range = range;
    }
    if (m_ZombieData) m_ZombieData->m_Range = range;
}

// --- Slam -----------------------------------------------------------------------------------------------

void BossGarm::DoSkill_Slam() {
    if (IsDie()) return;
    // Slam plays no animation of its own. Setting m_CurSkill opens the gates in UpdateMove,
    // UpdateKeepMoving and DoAttack, and the dog's ordinary hunting does the rest until OnEndSlam
    // closes them.
    m_CurSkill = m_OldSkill = Skill::Slam;
    BossKit::LogSkillStart(*this, "Slam");
    SetSkillRecord(m_DamSlam, m_RangeSlam);
    Invoke("OnEndSlam", m_TimeSkill_Slam);
}

void BossGarm::UpdateMove(MoveDirect moveDirect) {
    // Movement is also let through while the boss is off the platform: OnEndSlam may clear the
    // skill in mid-leap, and the leap still has to be carried to the ground.
    if (!IsDie() && (m_CurSkill == Skill::Slam || !OnPlatform())) Z_Dog::UpdateMove(moveDirect);
}

void BossGarm::UpdateKeepMoving() {
    if (!IsDie() && m_CurSkill == Skill::Slam) Z_Dog::UpdateKeepMoving();
}

void BossGarm::DoAttack() {
    // Z_Dog's attack is held back outside Slam; otherwise the boss could leap in the middle of a
    // breath or a howl.
    if (IsDie() || m_CurSkill != Skill::Slam) return;
    m_CurrentState = ZombieState::None;
    Z_Dog::DoAttack();
}

void BossGarm::OnLanding() {
    // The flag is read before Z_Dog::OnLanding runs, so the base cannot change it first. Landings
    // that do not end an attack leap skip the shake and the embers.
    if (m_WaitAttackLand) {
        InGameManager::ShakeCam(0.35f, 8, 9);
        if (m_PrefFXLand) {
            engine::GameObject* spot = m_FXLandSpot.Get();
            const engine::Vec3 at = spot ? spot->GetTransform()->GetPosition() : GetTransform()->GetPosition();
            if (engine::GameObject* fx = engine::ObjectPool::Instance().Take(m_PrefFXLand, at)) {
                // Without a parent the burst stays where the boss came down instead of travelling
                // with it.
                fx->GetTransform()->SetParent(nullptr);
                fx->GetTransform()->SetPosition(at);
                for (engine::ParticleSystem* particles : fx->GetComponentsInChildren<engine::ParticleSystem>(true))
                    particles->Play(false);
                // Its own sequence, not the boss's: the effect goes back to its pool even if the boss dies.
                engine::Handle<engine::GameObject> effect(fx);
                auto back = engine::Sequence::Create();
                back->AppendInterval(kLandFXSeconds).AppendCallback([effect] {
                    if (effect) engine::ObjectPool::Instance().Return(effect.Get());
                });
                // The id is the effect's own. DoDie kills tweens by the boss's id, so this return
                // to the pool is not among them.
                back->SetId(fx->GetInstanceID());
            }
        }
        // A landing after the Slam's time has run out books the next draw half a second later. If
        // OnEndSlam has already cleared the skill in mid-air, this is skipped, because that method
        // has booked its own draw.
        if (m_CurSkill == Skill::Slam && SinceNextSkill() >= m_TimeSkill_Slam) Invoke("NextSkill", kNextAfterLanding);
    }
    Z_Dog::OnLanding();
}

void BossGarm::OnAttackFinish() {
    Z_Dog::OnAttackFinish();
    // An attack that finishes after the time is up moves on at once; NextSkill then cancels any
    // later draw still waiting.
    if (!IsDie() && SinceNextSkill() >= m_TimeSkill_Slam) NextSkill();
}

void BossGarm::OnJumpFinish() {
    Z_Dog::OnJumpFinish();
    CAN_MOVE = true;
}

void BossGarm::OnEndSlam() {
    if (IsDie()) return;
    // Clearing the skill stops new attacks straight away. On the ground the next skill is drawn
    // now; in the air it waits a second so that the leap can land.
    m_CurSkill = Skill::None;
    if (OnPlatform())
        NextSkill();
    else
        Invoke("NextSkill", kNextAfterAirSlam);
}

// --- FireBreath -------------------------------------------------------------------------------------------

void BossGarm::DoSkill_FireBreath() {
    if (IsDie()) return;
    m_CurrentState = ZombieState::None;
    DoIdle(false);
    m_CurSkill = m_OldSkill = Skill::FireBreath;
    BossKit::LogSkillStart(*this, "FireBreath");
    SetSkillRecord(m_DamFireBreath, m_RangeFireBreath);
    m_Anim.Play(kTrackBody, kBreathStart, false);
    // This is the safety timer. In the usual course OnFireBreathEnd is reached sooner, by way of
    // the end animation, and cancels it.
    Invoke("OnFireBreathEnd", kBreathSafety);
}

void BossGarm::OnFireBreathStartFinish() {
    // The call was queued by the animation, so the skill may have changed since; without the test,
    // fireballs could leave during another skill.
    if (IsDie() || m_CurSkill != Skill::FireBreath) return;
    m_Anim.Play(kTrackBody, kBreathLoop, true);
    PlaySound(m_SoundBreath);
    StartCoroutine(ISpawnBullet());
}

engine::Routine BossGarm::ISpawnBullet() {
    // The count is copied, so a change of phase during a breath affects the next breath and not
    // this one.
    int n = numberBullet;
    while (n > 0) {
        // Counting down throws the farthest ball first. With four balls the targets lie 24, 18, 12
        // and 6 units ahead, but the shorter flights more than make up for the later throws: on
        // level ground they come down after about 2.0, 1.9, 1.8 and 1.7 seconds, the nearest
        // first.
        SpawnFireBullet(n);
        co_await engine::WaitForSeconds(kBallSpacing);
        --n;
    }
    DoEndFireBreath();
}

void BossGarm::SpawnFireBullet(int number) {
    if (IsDie() || !m_PrefBullet) return;
    // Odd numbers use the second mouth and even ones the first, so the mouths alternate through a
    // breath.
    const bool second = number % 2 == 1;
    if (m_SkeletonAnim) {
        // The pose is brought up to date before the bones are read, so the ball leaves from where
        // the mouth is now.
        m_SkeletonAnim->UpdateNow();
        m_PosSpawnPoint = engine::Vec3(m_SkeletonAnim->BoneWorldPosition(second ? "fire_mouth_2" : "fire_mouth_1"));
        m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition(second ? "gun_direct2" : "gun_direct1"));
    }
    const float facing = static_cast<float>(DirectSign(m_TowardDirect));
    engine::Vec2 d = (m_PosGunDirect - m_PosSpawnPoint).xy().Normalized();
    // When the two points coincide there is no direction to normalise, and the ball points the way
    // the boss faces.
    if (d.SqrLength() == 0) d = {facing, 0};
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefBullet, m_PosSpawnPoint, InGameManager::GetEnemyBulletParent());
    auto* ball = object ? object->GetComponent<GarmFireBullet>() : nullptr;
    if (!ball) {
        // An object without the bullet component goes back to the pool, so a wrong template does
        // not drain it.
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    // This is a copy of the ball's own data in which just the damage is replaced.
    ZombieBulletModel bullet = ball->m_BulletData;
    bullet.m_Dam = m_DamFireBreath;
    ball->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, bullet);
    if (ball->m_ZombieData) ball->m_ZombieData->m_DamShot = m_DamFireBreath;
    object->GetTransform()->SetPosition(m_PosSpawnPoint);
    const engine::Vec3 at = GetTransform()->GetPosition();
    const float n = static_cast<float>(number);
    const engine::Vec3 landing{m_PosSpawnPoint.x + n * facing * kBallStepX, at.y, at.z};
    // The flight time must be set before ThrowToPos, which launches at once and divides the
    // distance by it.
    ball->m_TimeFly = kBallFlyBase + kBallFlyStep * n;
    ball->ThrowToPos(landing, {d.x, d.y + kBallLiftStep * n, 0});
}

void BossGarm::DoEndFireBreath() {
    if (IsDie()) return;
    m_Anim.Play(kTrackBody, kBreathEnd, false);
    // Two roads lead from here to OnFireBreathEnd: this timer, and 0.1 seconds after the end
    // animation completes. The first to arrive cancels what is still pending under that name.
    Invoke("OnFireBreathEnd", kBreathEndCall);
}

void BossGarm::OnFireBreathEnd() {
    CancelInvoke("OnFireBreathEnd");
    if (IsDie() || m_CurSkill != Skill::FireBreath) return;
    DoIdle(false);
    ++countFireBreath;
    // The count is raised before a strict comparison, so the boss breathes roundFireBreath + 1
    // times. With 2, counts 1 and 2 lead to another breath and count 3 ends the series.
    if (countFireBreath > roundFireBreath) {
        countFireBreath = 0;
        Invoke("NextSkill", kNextAfterBreaths);
        return;
    }
    // It turns again between breaths, so a hero who has run past is faced by the next one.
    DoTurnTowardTarget();
    DoSkill_FireBreath();
}

// --- CallOfThePack ------------------------------------------------------------------------------------------

void BossGarm::DoSkill_CallOfThePack() {
    if (IsDie()) return;
    m_CurSkill = Skill::CallOfThePack;
    BossKit::LogSkillStart(*this, "CallOfThePack");
    m_Anim.Play(kTrackBody, kCall, false);
    // The dogs are called part-way into the howl, at 0.75 seconds, and the skill's own timer ends
    // it at 2.
    Invoke("OnHowl", kHowlAt);
    Invoke("OnCallOfThePackFinish", kCallFinish);
}

void BossGarm::OnHowl() {
    if (IsDie()) return;
    for (int i = 0; i < numberDog; ++i) SpawnDogs(i);
    StartCoroutine(IStartFireFX());
    PlaySound(m_SoundHowl);
}

void BossGarm::SpawnDogs(int dogID) {
    if (IsDie() || !m_PrefDog) return;
    const float i = static_cast<float>(dogID);
    engine::Vec2 at = m_FirstPos - engine::Vec2{2 * i, 0};
    if (ZombieTargetAttack* target = m_TargetAttack.Get()) {
        const float middle = (m_LeftPos.x + m_RightPos.x) / 2;
        // Dogs come from the side away from the target. With sides at -8 and 8 and a target at x =
        // 3, dog 0 starts at -8 and dog 1 at -9; with the target at -3 they start at 8 and 7.
        at = target->GetTransform()->GetPosition().x > middle ? m_LeftPos - engine::Vec2{i, 0}
                                                                : m_RightPos - engine::Vec2{i, 0};
    }
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefDog, engine::Vec3(at.x, at.y, 0),
                                                                     GetTransform()->GetParent());
    auto* dog = object ? object->GetComponent<Z_Dog>() : nullptr;
    if (!dog) {
        if (object) engine::ObjectPool::Instance().Return(object);
        engine::LogWarning("Garm: its dog template has no slam dog; no dog comes");
        return;
    }
    object->GetTransform()->SetPosition(engine::Vec3(at.x, at.y, 0));
    // A pooled dog may have fought before, so it is reset first; the target, hero and callback
    // given below would otherwise be open to being wiped by the reset.
    dog->ResetData();
    dog->DoAppear(kDogAppearStep * i + kDogAppearFirst);
    dog->m_TargetAttack = m_TargetAttack;
    dog->m_Hero = m_Hero;
    dog->SetDirectToward(MoveDirect::Left, false);
    dog->m_SpawnedDirect = MoveDirect::Left;
    dog->m_IsLastOfWave = m_IsLastOfWave;
    // The dog keeps a handle and not a raw pointer, because it can outlive the boss that called
    // it.
    engine::Handle<BossGarm> self(this);
    dog->m_OnDie = [self](ZombieController* dead) {
        if (BossGarm* boss = self.Get()) boss->OnDogDie(dead);
    };
    if (auto* skeleton = dog->m_SkeletonAnim.Get()) skeleton->SetSortingOrder(kSortingDog + dogID);
    if (auto* boom = dog->m_AnimBoomDie.Get()) boom->SetSortingOrder(kSortingDogBoom + dogID);
    m_ListDogs.emplace_back(dog);
    // The dog is one more enemy of the room: killing it must not count toward the boss's room clearing
    // early, and the room waits for it as for the boss.
    BossKit::AddSummonedToRoom(*this, *dog);
}

void BossGarm::OnCallOfThePackFinish() {
    if (IsDie()) return;
    // The timed end of a howl goes straight into FireBreath without a draw.
    DoSkill_FireBreath();
}

void BossGarm::OnDogDie(ZombieController* dog) {
    std::erase_if(m_ListDogs, [dog](const engine::Handle<Z_Dog>& entry) { return !entry || entry.Get() == dog; });
}

void BossGarm::StartFireFX() { StartCoroutine(IStartFireFX()); }
void BossGarm::StopFireFX() { StartCoroutine(IStopFireFX()); }

engine::Routine BossGarm::IStartFireFX() {
    // The routine walks a copy, since it sleeps between effects and RefreshListFireFX could clear
    // the member list in the meantime.
    const auto effects = m_ListFireFX;
    for (const auto& fx : effects) {
        if (auto* particles = fx.Get()) {
            particles->GetGameObject()->SetActive(true);
            particles->Play(false);
        }
        // The short random gap makes the flames catch one after another instead of all together.
        co_await engine::WaitForSeconds(BossKit::RandomRange(kFireFXMin, kFireFXMax));
    }
}

engine::Routine BossGarm::IStopFireFX() {
    const auto effects = m_ListFireFX;
    for (const auto& fx : effects) {
        if (auto* particles = fx.Get()) particles->Stop(true, false);
        co_await engine::WaitForSeconds(BossKit::RandomRange(kFireFXMin, kFireFXMax));
    }
}

// --- phase and death ----------------------------------------------------------------------------------------

bool BossGarm::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (IsDie()) return false;
    if (!Z_Dog::DoHitted(damModel, collidePoint, correctCollidePoint)) return false;
    // This runs for each accepted hit at or below half health, so roundFireBreath is drawn anew
    // each time while the other values stay the same. Nothing here returns the boss to the first
    // phase.
    if (BossKit::AtOrBelowHalfHealth(*this)) {
        m_CurPhase = 2;
        roundFireBreath = BossKit::RandomRange(2, 5);
        m_TimeSkill_Slam = 10;
        numberBullet = 6;
        numberDog = 2;
    }
    return true;
}

void BossGarm::SetPhase(int phase) {
    m_CurPhase = phase;
    // Any phase other than 1 takes the second-phase values.
    const bool first = phase == 1;
    roundFireBreath = first ? BossKit::RandomRange(1, 3) : BossKit::RandomRange(2, 5);
    m_TimeSkill_Slam = first ? 7 : 10;
    numberBullet = first ? 4 : 6;
    numberDog = first ? 1 : 2;
}

void BossGarm::DoDie(float dam, DamType damType, bool animDie) {
    CancelInvoke();
    Z_Dog::DoDie(dam, damType, animDie);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // The order matters: StopAllCoroutines ends a breath still spitting fireballs, and IStopFireFX
    // is started after it because it would otherwise be stopped as well.
    StopAllCoroutines();
    StartCoroutine(IStopFireFX());
}

void BossGarm::OnDisable() {
    Z_Dog::OnDisable();
    BossKit::StopBossRoutines(*this);
}

// --- GarmFireBullet ----------------------------------------------------------------------------------------

void GarmFireBullet::Awake() {
    LoadAudio();
    // The blast hurts the hero's hit box, as every thrown bomb's does; its template cannot name a mask.
    m_LayerDam = engine::LayerMask::GetMask({"HeroHitBox"});
    if (auto* boom = m_AnimBoom.Get()) m_AnimBoomName = boom->InitialAnimation();
}

void GarmFireBullet::LoadAudio() {
    if (!m_SoundBoom) m_SoundBoom = GameUtils::LoadAudio("smash_storm_1", "Audio/Character/enemy/smash_storm_1");
}

void GarmFireBullet::ThrowToPos(engine::Vec3 pos, engine::Vec3 moveDirect) {
    if (auto* fire = m_FXFire.Get()) {
        fire->GetGameObject()->SetActive(true);
        fire->Play();
    }
    // The target is stored before DoThrow, which works out the launch velocity from it. The
    // direction is kept too but plays no part in that calculation.
    m_TargetPos = pos;
    m_MoveDirect = moveDirect;
    DoThrow();
}

void GarmFireBullet::DoThrow() {
    ResetData();
    DoIdle();
    engine::Rigidbody2D* body = m_RigidBody2D.Get();
    const engine::Vec2 from = GetTransform()->GetPosition().xy();
    // A pooled ball still holds the last position of its previous flight; resetting it keeps the
    // first rotation step from spanning the two.
    m_LastPos = from;
    if (!body) return;
    // A flight time of zero or less would break the divisions below, so 1.5 seconds is used
    // instead.
    const float t = m_TimeFly > 0 ? m_TimeFly : 1.5f;
    const float g = body->gravityScale() * kG;
    body->SetPosition(from);
    body->SetSimulated(true);
    // Sideways speed is distance over time. Upward speed adds t * g / 2 to cancel the fall: for 24
    // units across and 1 down in 2 seconds, with g at 9.81, it is 12 across and -0.5 + 9.81 = 9.31
    // up.
    body->SetVelocity({(m_TargetPos.x - from.x) / t, (m_TargetPos.y - from.y) / t + t * g / 2});
    UpdateRotation(true);
}

void GarmFireBullet::FixedUpdate() {
    if (IS_ALIVE) UpdateRotation(false);
}

void GarmFireBullet::UpdateRotation(bool immediate) {
    const engine::Vec2 now = GetTransform()->GetPosition().xy();
    engine::Vec2 step = now - m_LastPos;
    // At launch the ball has not moved yet, so its heading comes from the velocity; later steps
    // use the distance actually travelled.
    if (immediate && m_RigidBody2D) step = m_RigidBody2D->velocity();
    m_LastPos = now;
    engine::GameObject* root = m_Root.Get();
    if (!root || step.SqrLength() <= 0) return;
    const float want = std::atan2(step.y, step.x) * 180.0f / 3.14159265f;
    if (immediate) {
        root->GetTransform()->SetRotationZ(want);
        return;
    }
    const float have = root->GetTransform()->GetRotationZ();
    // The remainder picks the shorter way round. From -170 to 170 degrees the difference is 340,
    // which becomes -20 and is then limited to -10 for this step.
    float turn = std::remainder(want - have, 360.0f);
    turn = std::clamp(turn, -kTurnPerStep, kTurnPerStep);
    root->GetTransform()->SetRotationZ(have + turn);
}

void GarmFireBullet::DoBoom() {
    // A ball that is no longer alive ignores further contacts, so its effects do not start twice.
    if (!IS_ALIVE) return;
    Z_ThrowerBullet::DoBoom();
    if (auto* fire = m_FXFire.Get()) fire->Stop();
    if (auto* boom = m_FXBoom.Get()) {
        boom->GetGameObject()->SetActive(true);
        boom->Play();
    }
}

void GarmFireBullet::PlaySoundBoom() { PlaySound(m_SoundBoom); }
