// The snake and the worm: building the chain from pooled segments, the head's chase and dive, the chain
// following the head, hits forwarded to the head, freezing, the worm's volley, and death of the whole
// chain back to its pools.
#include "enemies_e/E_ClassSnake.h"

#include <exception>
#include <random>

#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieDamBox.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "enemies_e/E_BulletController.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
// Zero counts as positive, so a scale taken from this is 1 or -1 and cannot flatten the holder to
// nothing.
float Sign(float x) { return x < 0 ? -1.0f : 1.0f; }

engine::Vec2 Pos(engine::GameObject* object) { return object->GetTransform()->GetPosition().xy(); }

// Keeps the transform's own z, so moving a part along the chain does not change its depth.
void MoveTo(engine::Transform* t, engine::Vec2 at) { t->SetPosition({at.x, at.y, t->GetPosition().z}); }

// Replaces the holder's x scale instead of flipping its sign: whatever width it had before,
// callers passing 1 or -1 leave it at exactly that.
void SetHolderX(ZombieController& enemy, float x) {
    if (auto* holder = enemy.m_SpineHolder.Get()) {
        const engine::Vec3 s = holder->GetTransform()->GetLocalScale();
        holder->GetTransform()->SetLocalScale({x, s.y, s.z});
    }
}
}  // namespace

// --- shared chain logic ----------------------------------------------------------------------------------

template <typename Kind>
engine::Vec2 E_ChainFlyer<Kind>::HeroHit() const {
    // The aim point falls back in steps: the hero's hit box, then the hero's own transform. A dead
    // hero whose handle is still set keeps giving a position, so callers that need a living one
    // must ask HeroPresent().
    if (HeroController* hero = m_Hero.Get()) {
        if (auto* hitBox = hero->m_HitBox.Get()) return hitBox->GetTransform()->GetPosition().xy();
        return hero->GetTransform()->GetPosition().xy();
    }
    // With no hero the answer is the caller's own position, so HeroHit() - Position() becomes the
    // zero vector instead of some stray direction.
    return const_cast<E_ChainFlyer*>(this)->Position();
}

// Stricter than testing the handle: a hero object that still exists but is no longer alive counts
// as absent.
template <typename Kind>
bool E_ChainFlyer<Kind>::HeroPresent() const {
    HeroController* hero = m_Hero.Get();
    return hero && hero->IS_ALIVE;
}

template <typename Kind>
void E_ChainFlyer<Kind>::SegmentSetUp() {
    // A segment never runs the head's creation: it takes what it needs itself.
    engine::GameObject* self = GetGameObject();
    if (!m_RigidBody) m_RigidBody = self->GetComponent<engine::Rigidbody2D>();
    // Made here because PlayHitOnSegments records hits in it and a segment's OnCreate returns
    // before the archetype's creation.
    if (!m_DamHistory) m_DamHistory = std::make_unique<DamHistory>();
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->Initialize(false);
    m_PlayTeam = PlayTeam::Team_B;
    self->SetTag("Zombie");
}

// Takes one segment from the pool and overwrites what its previous use may have left: links, tag,
// life state and buff rate. Returns null without a template or when the template does not fit; the
// builders then stop adding segments.
template <typename Kind>
Kind* E_ChainFlyer<Kind>::TakeSegment(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at, Kind* head,
                                      float scale) {
    if (!prefab) return nullptr;
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(prefab, engine::Vec3(at), InGameManager::GetEnemyParent());
    Kind* segment = object ? object->GetComponent<Kind>() : nullptr;
    // A head is refused too, since as a link in the chain it would act as a head of its own. The
    // object goes back to the pool so that the failed attempt does not keep it out of use.
    if (!segment || segment->IsHead()) {
        engine::LogError("{}: segment template {} carries no segment of its kind", GetGameObject()->GetName(),
                         prefab->GetName());
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    segment->GetTransform()->SetPosition(engine::Vec3(at));
    segment->GetTransform()->SetLocalScale({scale, scale, 1});
    // The damage box names the head as its controller, so what the box reports concerns the head's
    // health and not the segment's.
    if (auto* box = segment->m_ZombieDamBox.Get()) {
        box->m_ZombieController = head;
        box->EnableDamBox();
    }
    segment->IS_ALIVE = true;
    segment->m_CurrentState = ZombieState::Idle;
    // A pooled segment may have been a tail last time. SpawnBody loops until it meets a tail, so a
    // tag left over would end the chain too early.
    segment->m_BodyTag = BodyTag::Body;
    segment->m_Head = head;
    segment->m_Hero = head->m_Hero;
    // SpawnBody gives up on a segment that already has a follower, so an old link must be gone
    // before building goes on.
    segment->m_Body = nullptr;
    segment->m_SpeedBuffRate = head->m_SpeedBuffRate;
    segment->SetHolderActive(true);
    segment->SetHitColliderEnabled(true);
    segment->CAN_GET_DAM = true;
    return segment;
}

// Walks from the first segment to the last, handing each one the point its predecessor left for
// it. While diving that point is the predecessor's position before its step; otherwise it is a
// joint behind the predecessor, away from its target.
template <typename Kind>
void E_ChainFlyer<Kind>::UpdateBody2(engine::Vec2 target, bool onDive, float threshold, float factor,
                                     float jointDistance) {
    for (Kind* segment = m_Body.Get(); segment; segment = segment->m_Body.Get()) {
        const engine::Vec2 own = segment->Position();
        segment->m_OldPos = own;
        // Left at full length on purpose of the uses below: it gives both the gap tested against
        // the threshold and the joint offset. With own (0,0), target (2,0) and jointDistance 0.4
        // the joint lands at (-0.8,0), so a wider gap pushes the joint further back.
        segment->m_MoveDir = engine::Vec3(target - own);
        segment->FaceFront(target);
        if (!onDive) {
            const engine::Vec2 joint = own - segment->m_MoveDir.xy() * jointDistance;
            if (auto* point = segment->m_DynamicJoint.Get()) MoveTo(point->GetTransform(), joint);
            segment->m_OldPos = joint;
        }
        // The threshold is compared with a squared length: 0.1 means a gap of about 0.32 units,
        // 0.2 about 0.45 and 1.25 about 1.12. A segment nearer than that stays put, which keeps
        // the parts from piling up on each other.
        if (segment->m_MoveDir.xy().SqrLength() > threshold) {
            // The move speed already holds the buff rate: the step grows with its square.
            const float step = segment->GetMoveSpeed() * kSegmentStep * segment->m_SpeedBuffRate * factor;
            MoveTo(segment->GetTransform(), own + segment->m_MoveDir.xy().Normalized() * step);
        }
        // m_OldPos was taken before the step above, so the next segment follows where this one was
        // and not where it has just gone.
        target = segment->m_OldPos;
    }
}

// The rate goes to the whole chain because each segment works out its step from its own copy;
// raising just the head's would let it run away from its body.
template <typename Kind>
void E_ChainFlyer<Kind>::SetBuffSpeed(float rate) {
    m_SpeedBuffRate = rate;
    for (Kind* segment = m_Body.Get(); segment; segment = segment->m_Body.Get()) segment->m_SpeedBuffRate = rate;
}

template <typename Kind>
void E_ChainFlyer<Kind>::PlayHitOnSegments(const DamModel& damModel, bool recordDamage) {
    // The track is cleared first so that a hit during a running "hitted" starts the animation
    // afresh. The last segment has no m_Body, so it plays the animation but records nothing.
    for (Kind* segment = m_Body.Get(); segment; segment = segment->m_Body.Get()) {
        if (auto* state = segment->GetAnimState()) state->ClearTrack(kTrackHit);
        segment->PlayOnce(kTrackHit, "hitted");
        if (recordDamage && segment->m_Body && segment->m_DamHistory) segment->m_DamHistory->ReceiveDam(damModel.m_InstanceID);
    }
}

// Recursive through DoDie: each segment's DoDie calls this again before it drops its own links.
// The call therefore runs to the tail first, and the segments leave play from the tail back toward
// the head.
template <typename Kind>
void E_ChainFlyer<Kind>::DieChain(float dam, DamType damType, bool animDie) {
    if (Kind* next = m_Body.Get()) {
        next->IS_ALIVE = false;
        next->m_CurrentState = ZombieState::Die;
        next->DoDie(dam, damType, animDie);
    }
}

// Must follow DieChain, which finds the segments through the m_Body dropped here. Clearing
// m_InitiateBody lets a head taken from the pool again build a new chain, and stopping the
// coroutines ends a dive or volley still under way.
template <typename Kind>
void E_ChainFlyer<Kind>::HeadDieCleanUp() {
    m_InitiateBody = false;
    m_Body = nullptr;
    m_SpeedBuffRate = 1;
    SetVelocity({0, 0});
    m_DiveTimeCount = 0;
    deltaTimeAttack = 0;
    OnAttackFinish();
    StopAllCoroutines();
}

// --- snake -------------------------------------------------------------------------------------------------------

void E_ClassSnake::OnCreate() {
    if (!IsHead()) {
        SegmentSetUp();
        return;
    }
    E_ClassMoveFly::OnCreate();
    m_Head = this;
}

void E_ClassSnake::OnStart() {
    // Set for segments as well, which are placed by position: gravity would pull them off the
    // chain between steps.
    SetBodyGravityScale(0);
    if (IsHead()) {
        E_ClassMoveFly::OnStart();
        return;
    }
    InitAnim();
}

void E_ClassSnake::LoadConfig() {
    // Either record may be missing, hence the test. A segment gets just this flying mark and skips
    // the archetype's loading.
    for (auto* record : {m_ZombieData.get(), m_ZombieDataCurrent.get()})
        if (record) record->m_PhysicsMoveType = ZombiePhysicMoveType::Fly;
    if (IsHead()) E_ClassMoveFly::LoadConfig();
}

void E_ClassSnake::LoadPrefabs() {
    if (!IsHead()) return;
    E_ClassMoveFly::LoadPrefabs();
    if (m_BodyPref) GamePrefabManager::CreateRecyleBin(m_BodyPref, m_BodyPartCount);
}

void E_ClassSnake::InitAim() {
    if (IsHead()) E_ClassMoveFly::InitAim();
}

void E_ClassSnake::InitAnim() {
    if (IsHead()) E_ClassMoveFly::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    // The listener holds a handle and not a bare this, so a call that comes after the snake is
    // gone finds null and does nothing.
    engine::Handle<E_ClassSnake> self(this);
    // Links the dive's animations: "dive_start" runs once, its end starts "dive_loop", and the
    // loop holds until OnAttackFinish asks for "dive_end".
    state->AddCompleteListener("dive_start", [self](engine::anim::TrackEntry&) {
        if (auto* snake = self.Get()) snake->ActivateAnimationDiveLoop();
    });
}

void E_ClassSnake::Appear() {
    E_ClassMoveFly::Appear();
    if (!InGameManager::CAN_SPAWN_ENEMY && !IS_AUTO_SPAWN) return;
    SetHolderActive(true);
    if (auto* box = m_ZombieDamBox.Get()) box->EnableDamBox();
    BindMarker();
    // AIUpdateMove does nothing while this is false, so the head cannot start the chase with a
    // half-built body.
    m_Activated = false;
    // Segments stop here, and so does a head that already has its chain; otherwise a second Appear
    // would take another set of segments from the pool.
    if (!IsHead() || m_InitiateBody || !GetGameObject()->activeInHierarchy()) return;
    m_InitiateBody = true;
    engine::GameObject* joint = m_DynamicJoint.Get();
    const float scale = GetTransform()->GetLocalScale().x * kFirstScale;
    E_ClassSnake* first = TakeSegment(m_BodyPref, joint ? Pos(joint) : Position(), this, scale);
    if (first) {
        first->EndFreezing();
        first->m_PreviousPart = this;
        first->m_Activated = false;
        // Each part is drawn one order below the part ahead of it: with the head at 10 the first
        // segment gets 9 and the next 8, so the front overlaps the back.
        if (auto* skeleton = first->m_SkeletonAnim.Get(); skeleton && m_SkeletonAnim)
            skeleton->SetSortingOrder(m_SkeletonAnim->SortingOrder() - 1);
        m_Body = first;
        SpawnBody(first, 1, m_BodyPartCount, this);
    }
    // It may move; it comes alive when its appearance ends (alive now, the appearance's end would skip
    // what makes it a target: the hit collider, the hero's aim list).
    CAN_MOVE = true;
}

// The first segment is already counted, so count starts at 1. With a total of 4 the loop adds a
// body, another body and then the tail, making four segments. A total below 2 returns before a
// tail is made, so the snake needs at least two.
void E_ClassSnake::SpawnBody(E_ClassSnake* from, int count, int total, E_ClassSnake* head) {
    E_ClassSnake* current = from;
    while (current->m_BodyTag != BodyTag::Tail) {
        if (count >= total || current->m_Body) return;  // the head stays inactive
        const bool last = count + 1 == total;
        engine::GameObject* joint = current->m_DynamicJoint.Get();
        // Scales multiply along the chain: each segment takes its size from the one ahead and not
        // from the head, so the factor compounds toward the tail.
        const float scale = current->GetTransform()->GetLocalScale().x * kNextScale;
        E_ClassSnake* next = TakeSegment(last ? m_TailPref : m_BodyPref, joint ? Pos(joint) : current->Position(), head, scale);
        if (!next) return;
        next->EndFreezing();
        next->m_PreviousPart = current;
        next->m_Activated = false;
        if (auto* skeleton = next->m_SkeletonAnim.Get(); skeleton && current->m_SkeletonAnim)
            skeleton->SetSortingOrder(current->m_SkeletonAnim->SortingOrder() - 1);
        if (last) next->m_BodyTag = BodyTag::Tail;
        current->m_Body = next;
        current = next;
        ++count;
    }
    // Reached only once a tail is in place; each early return above skips it.
    head->Deploy();
}

void E_ClassSnake::FaceFront(engine::Vec2 front) { SetHolderX(*this, Sign(front.x - Position().x)); }

void E_ClassSnake::OnPhysicsStep() {
    // Testing activeInHierarchy keeps a segment already back in its pool from being returned
    // again.
    if (!IsHead() && !m_Head) {
        // A segment left without its head goes back to its pool.
        if (GetGameObject()->activeInHierarchy()) DoDisappear();
        return;
    }
    E_ClassMoveFly::OnPhysicsStep();
}

void E_ClassSnake::AIUpdateMove() {
    if (!CAN_MOVE || !IS_ALIVE || OnFreezing || !m_Activated) return;
    // Tests the handle alone, so a hero who is dead but still present is chased to where it lies.
    if (!m_Hero) {
        // No one to chase: the chain leaves play, back to its pools.
        DoDie(0, DamType::Bullet, false);
        return;
    }
    m_MoveDir = engine::Vec3((HeroHit() - Position()).Normalized());
    // The dive keeps the heading it started with, and the joint trails behind that heading instead
    // of the line to the hero.
    if (m_OnDive) m_MoveDir = m_DiveDir;
    if (auto* joint = m_DynamicJoint.Get()) MoveTo(joint->GetTransform(), Position() - m_MoveDir.xy());
    m_OldPos = m_DynamicJoint ? Pos(m_DynamicJoint.Get()) : Position() - m_MoveDir.xy();
    // The dive uses the smaller factor because the buff enters each segment's step twice. With a
    // buff of 3, for example, the dive gives 3 * 3 * 0.3 = 2.7 times the plain step, against 1.5
    // in the chase.
    UpdateBody2(m_OldPos, m_OnDive, m_OnDive ? 0.2f : 0.1f, m_OnDive ? 0.3f : 1.5f, 0.4f);
    // Pins the first segment to the head's joint, overriding the step it took above. Done before
    // UpdateBody2, its gap would be zero and the second segment would be sent to the first one's
    // own position instead of a joint behind it.
    if (E_ClassSnake* first = m_Body.Get()) MoveTo(first->GetTransform(), m_OldPos);
    // During a dive DiveCountDown sets the velocity, and the cooldown for the next dive does not
    // run.
    if (m_OnDive) return;
    SetVelocity(m_MoveDir.xy() * GetMoveSpeed());
    // The head's sign is the reverse of FaceFront's: moving right gives the head -1, while a
    // segment whose target is to its right gets 1.
    SetHolderX(*this, -Sign(m_MoveDir.x));
    deltaTimeAttack += engine::Time::fixedDeltaTime();
    if (m_ZombieData && deltaTimeAttack > m_ZombieData->m_CoolDownATK) {
        deltaTimeAttack = 0;
        DoDive();
    }
}

void E_ClassSnake::DoDive() {
    m_OnDive = true;
    // The direction is fixed once here, so a hero who steps aside is not followed.
    m_DiveDir = engine::Vec3((HeroHit() - Position()).Normalized());
    SetBuffSpeed(kDiveBuff);
    Invoke("ActivateAnimationAttack", 0.05f);
    // Two countdowns at once would both add to m_DiveTimeCount and halve the dive.
    StopCoroutine(m_DiveRoutine);
    m_DiveRoutine = StartCoroutine(DiveCountDown());
}

engine::Routine E_ClassSnake::DiveCountDown() {
    // The loop also ends when a ground contact has already finished the dive; OnDiveFinish has
    // then done its work and must not run again from here.
    while (IsHead() && m_OnDive) {
        m_SpeedBuffRate = kDiveBuff;
        SetVelocity(m_DiveDir.xy().Normalized() * GetMoveSpeed());
        m_DiveTimeCount += engine::Time::fixedDeltaTime();
        if (m_DiveTimeCount > m_DiveTotalTime || !HeroPresent()) {
            OnDiveFinish();
            co_return;
        }
        co_await engine::WaitForFixedUpdate{};
    }
}

void E_ClassSnake::OnDiveFinish() {
    // Both the countdown and a ground contact lead here. The first caller clears m_OnDive, so a
    // later one returns and the attack's end is not scheduled twice.
    if (!IsHead() || !m_OnDive || m_SpeedBuffRate == 1) return;
    m_OnDive = false;
    SetBuffSpeed(1);
    SetVelocity({0, 0});
    m_DiveTimeCount = 0;
    // The attack ends m_Phase3 seconds after the dive, or without delay when there is no gun.
    Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
}

void E_ClassSnake::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // Contacts outside a dive also pass through here and are dropped by the test in OnDiveFinish.
    if (other && other->CompareTag("Ground")) OnDiveFinish();
}

void E_ClassSnake::OnAttackFinish() {
    E_ClassMoveFly::OnAttackFinish();
    m_OnDive = false;
    Invoke("ActivateAnimationDiveEnd", 0.05f);
}

void E_ClassSnake::ActivateAnimationAttack() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "dive_start");
}

void E_ClassSnake::ActivateAnimationDiveLoop() { PlayLoop(kTrackAttack, "dive_loop"); }

void E_ClassSnake::ActivateAnimationDiveEnd() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "dive_end");
}

void E_ClassSnake::StartFreezing() {
    E_ClassMoveFly::StartFreezing();
    // Each segment passes the call to the next, so the freeze runs down the whole chain.
    if (E_ClassSnake* next = m_Body.Get()) next->StartFreezing();
}

bool E_ClassSnake::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (!IsHead()) {
        // A segment has no health of its own in play: the head takes the hit. A segment whose head
        // is gone answers true and nothing is damaged.
        E_ClassSnake* head = m_Head.Get();
        return head ? head->DoHitted(damModel, collidePoint, correctCollidePoint) : true;
    }
    if (m_Body) PlayHitOnSegments(damModel, false);
    return E_ClassMoveFly::DoHitted(damModel, collidePoint, correctCollidePoint);
}

void E_ClassSnake::DoDie(float dam, DamType damType, bool animDie) {
    // Must come before the links are cleared below, since m_Body is the way to the rest of the
    // chain.
    DieChain(dam, damType, animDie);
    if (!IsHead()) {
        m_Body = nullptr;
        m_Head = nullptr;
        m_PreviousPart = nullptr;
        DoDisappear();
        return;
    }
    HeadDieCleanUp();
    // Only the head goes through the archetype's death, so one snake dies once however many
    // segments it had.
    E_ClassMoveFly::DoDie(dam, damType, animDie);
}

void E_ClassSnake::DoDisappear() {
    if (IsHead()) {
        E_ClassMoveFly::DoDisappear();
        return;
    }
    // A segment's own way out: its motion and data are reset before Return, because from then on
    // the pool may hand it out again.
    m_SpeedBuffRate = 1;
    SetVelocity({0, 0});
    m_OnDive = false;
    HideShadow();
    E_ClassMoveFly::ResetData();
    engine::ObjectPool::Instance().Return(GetGameObject());
}

void E_ClassSnake::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    if (E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart))
        bullet->StartMove(targetPos, TargetObject(), true, false);
}

// --- worm ----------------------------------------------------------------------------------------------------------

void E_ClassWorm::OnCreate() {
    if (!IsHead()) {
        SegmentSetUp();
        return;
    }
    E_ClassMoveFly::OnCreate();
    m_Head = this;
}

void E_ClassWorm::OnStart() {
    SetBodyGravityScale(0);
    if (IsHead()) {
        E_ClassMoveFly::OnStart();
        return;
    }
    InitAnim();
}

void E_ClassWorm::LoadConfig() {
    for (auto* record : {m_ZombieData.get(), m_ZombieDataCurrent.get()})
        if (record) record->m_PhysicsMoveType = ZombiePhysicMoveType::Fly;
    if (IsHead()) E_ClassMoveFly::LoadConfig();
}

void E_ClassWorm::LoadPrefabs() {
    if (!IsHead()) return;
    E_ClassMoveFly::LoadPrefabs();
    if (m_BodyPref) GamePrefabManager::CreateRecyleBin(m_BodyPref, m_BodyPartCount);
}

void E_ClassWorm::InitAim() {
    if (IsHead()) E_ClassMoveFly::InitAim();
}

void E_ClassWorm::InitAnim() {
    if (IsHead()) E_ClassMoveFly::InitAnim();
    auto* state = GetAnimState();
    if (!state) return;
    engine::Handle<E_ClassWorm> self(this);
    // Listens to every animation's end and filters by name. Idles are played once, so without this
    // the worm would stop moving after the first; each segment picks for itself, which keeps the
    // parts out of step.
    state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        E_ClassWorm* worm = self.Get();
        const std::string& name = entry.AnimationName();
        if (worm && (name == "idle" || name == "idle_1" || name == "idle_2" || name == "idle_3")) worm->RandomIdle();
    });
}

void E_ClassWorm::RandomIdle() {
    if (IsDie()) return;
    static const char* const kIdles[] = {"idle_1", "idle_2", "idle_3"};
    // Both bounds are inclusive, so 0 to 2 covers the three names above; a longer list needs a
    // higher bound.
    const int pick = std::uniform_int_distribution<int>(0, 2)(GameUtils::Random());
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, kIdles[pick]);
}

// Unlike the snake's, every segment comes from the same template and the tail differs by its tag
// alone. With a total of 4 and the first counted, three are added and the third is tagged.
void E_ClassWorm::SpawnBody(E_ClassWorm* from, int count, int total, E_ClassWorm* head) {
    E_ClassWorm* current = from;
    while (current->m_BodyTag != BodyTag::Tail) {
        if (count >= total || current->m_Body) return;
        engine::GameObject* joint = current->m_Joint.Get();
        const float scale = current->GetTransform()->GetLocalScale().x * kNextScale;
        E_ClassWorm* next = TakeSegment(m_BodyPref, joint ? Pos(joint) : current->Position(), head, scale);
        if (!next) return;
        next->RandomIdle();
        if (count + 1 == total) next->m_BodyTag = BodyTag::Tail;
        current->m_Body = next;
        current = next;
        ++count;
    }
}

void E_ClassWorm::AIUpdateMove() {
    // The worm builds its chain in its first move step and not in Appear. The flag is set first so
    // that later steps go on to the chase; HeadDieCleanUp clears it for the next life.
    if (IsHead() && !m_InitiateBody) {
        m_InitiateBody = true;
        if (!GetGameObject()->activeInHierarchy()) return;
        engine::GameObject* joint = m_Joint.Get();
        const float scale = GetTransform()->GetLocalScale().x * kNextScale;
        if (E_ClassWorm* first = TakeSegment(m_BodyPref, joint ? Pos(joint) : Position(), this, scale)) {
            if (first->m_ZombieData) first->m_ZombieData->m_EnemyRank = EnemyRank::Boss;  // it never freezes
            first->EndFreezing();
            first->RandomIdle();
            m_Body = first;
            SpawnBody(first, 1, m_BodyPartCount, this);
        }
        CAN_MOVE = true;
        IS_ALIVE = true;
        return;
    }
    // Without a living hero the step is skipped and the worm stays in play, where the snake with
    // no hero dies.
    if (!CAN_MOVE || !IS_ALIVE || !HeroPresent() || !IsHead()) return;
    m_MoveDir = engine::Vec3((HeroHit() - Position()).Normalized());
    if (auto* joint = m_DynamicJoint.Get()) MoveTo(joint->GetTransform(), Position() - m_MoveDir.xy() * 0.75f);
    // Read before this step's velocity moves the head, so the first segment is put at the place
    // the head is about to leave.
    m_OldPos = Position();
    UpdateBody2(m_DynamicJoint ? Pos(m_DynamicJoint.Get()) : m_OldPos, m_OnDive, m_OnDive ? 1.25f : 0.2f,
                m_OnDive ? 0.3f : 1, 0.75f);
    if (E_ClassWorm* first = m_Body.Get()) MoveTo(first->GetTransform(), m_OldPos);
    // Neither the dive cooldown nor the shot timer advances during a dive.
    if (m_OnDive) return;
    SetVelocity(m_MoveDir.xy() * GetMoveSpeed());
    const float step = engine::Time::fixedDeltaTime();
    deltaTimeAttack += step;
    if (m_ZombieData && deltaTimeAttack > m_ZombieData->m_CoolDownATK) {
        deltaTimeAttack = 0;
        DoDive();
    }
    // The timer stands still during a volley, so m_ShootTotalTime counts from the end of one
    // volley to the start of the next.
    if (!m_IsShooting) {
        m_ShootTimeCount += step;
        if (m_ShootTimeCount > m_ShootTotalTime) {
            m_ShootTimeCount = 0;
            DoShoot();
        }
    }
}

void E_ClassWorm::DoDive() {
    m_OnDive = true;
    // Kept at full length; DiveCountDown normalizes it, so the distance to the hero does not
    // affect the speed.
    m_DiveDir = engine::Vec3(HeroHit() - Position());
    SetBuffSpeed(kDiveBuff);
    StopCoroutine(m_DiveRoutine);
    m_DiveRoutine = StartCoroutine(DiveCountDown());
}

engine::Routine E_ClassWorm::DiveCountDown() {
    // Ends on time or on the loss of the hero; there is no ground contact to cut it short as with
    // the snake.
    while (true) {
        m_SpeedBuffRate = kDiveBuff;
        SetVelocity(m_DiveDir.xy().Normalized() * GetMoveSpeed());
        m_DiveTimeCount += engine::Time::fixedDeltaTime();
        if (m_DiveTimeCount > m_DiveTotalTime || !HeroPresent()) break;
        co_await engine::WaitForFixedUpdate{};
    }
    // It stands still, still diving, until the attack finishes.
    SetBuffSpeed(1);
    SetVelocity({0, 0});
    m_DiveTimeCount = 0;
    for (E_ClassWorm* segment = m_Body.Get(); segment; segment = segment->m_Body.Get()) segment->RandomIdle();
    // m_OnDive stays set until this call arrives, so for m_Phase3 seconds AIUpdateMove still draws
    // the body in but neither chases nor shoots.
    Invoke("OnAttackFinish", m_CurGun ? m_CurGun->m_Phase3 : 0);
}

void E_ClassWorm::OnAttackFinish() {
    E_ClassMoveFly::OnAttackFinish();
    m_OnDive = false;
}

void E_ClassWorm::DoShoot() {
    // Both timers can run out in the same step: the dive starts first, the shot count is reset,
    // and this refuses the volley, which then waits a full m_ShootTotalTime.
    if (m_OnDive) return;
    m_IsShooting = true;
    StopCoroutine(m_Fire);
    m_Fire = StartCoroutine(Fire());
}

void E_ClassWorm::ActivateAnimationAttack() {
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackAttack);
    PlayOnce(kTrackAttack, "attack");
}

engine::Routine E_ClassWorm::Fire() {
    // The local copy keeps the record alive across the waits and gives the volley one set of
    // counts and delays even if m_CurGun changes meanwhile.
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) {
        // Without this the shot timer in AIUpdateMove would stay stopped and the worm would not
        // try again.
        m_IsShooting = false;
        co_return;
    }
    Invoke("ActivateAnimationAttack", 0.05f);
    // A count of 0 still fires one batch. With 2 batches of 3 bullets the loop fires six, plays
    // the sound twice and waits m_BatchDelay once.
    const int batches = std::max(1, gun->m_BatchCount);
    for (int batch = 1;; ++batch) {
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            // Spaces the bullets by at least one physics step even when m_BulletDeltaTime is 0.
            co_await engine::WaitForFixedUpdate{};
            // Read anew for each bullet, as is the hero's position, so a volley follows both the
            // moving mouth and the moving target.
            const engine::Vec2 firePoint = BoneWorld(m_BoneFirePoint);
            SpawnBullet(firePoint, engine::Vec3(firePoint + (HeroHit() - firePoint)));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds(gun->m_BulletDeltaTime);
        }
        if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
        // Leaves before the delay, so m_IsShooting is cleared right after the last batch.
        if (batch >= batches) break;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds(gun->m_BatchDelay);
        Invoke("ActivateAnimationAttack", 0.05f);
    }
    m_IsShooting = false;
}

void E_ClassWorm::SpawnBullet(engine::Vec2 posStart, engine::Vec3 targetPos) {
    if (!m_PrefabBullet) return;
    if (E_BulletController* bullet = TakeBullet(m_PrefabBullet, m_CurGun, posStart))
        bullet->StartMove(targetPos, TargetObject(), true, false);
}

void E_ClassWorm::StartFreezing() {
    // The boss rank given to the first segment takes effect here. The call is not handed down the
    // chain, whereas EndFreezing is.
    if (m_ZombieData && m_ZombieData->m_EnemyRank != EnemyRank::Boss) E_ClassMoveFly::StartFreezing();
}

void E_ClassWorm::EndFreezing() {
    E_ClassMoveFly::EndFreezing();
    if (E_ClassWorm* next = m_Body.Get()) next->EndFreezing();
}

bool E_ClassWorm::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    if (!IsHead()) {
        E_ClassWorm* head = m_Head.Get();
        return head ? head->DoHitted(damModel, collidePoint, correctCollidePoint) : true;
    }
    try {
        // Here the hit is also entered in the segments' histories, which the snake does not do.
        if (m_Body) PlayHitOnSegments(damModel, true);
        return E_ClassMoveFly::DoHitted(damModel, collidePoint, correctCollidePoint);
    } catch (const std::exception& error) {
        // A failure while taking the hit is logged and reported as false, so it does not spread
        // into the code that dealt the damage.
        engine::LogError("{}: a hit could not be taken: {}", GetGameObject()->GetName(), error.what());
        return false;
    }
}

void E_ClassWorm::DoDie(float dam, DamType damType, bool animDie) {
    DieChain(dam, damType, animDie);
    if (!IsHead()) {
        m_Body = nullptr;
        m_Head = nullptr;
        // A segment's record came from its template: the boss rank the first one took is given back.
        if (m_ZombieData) m_ZombieData->m_EnemyRank = EnemyRank::Mob;
        // Calls the base version by name, passing over any override in between.
        ZombieController::DoDisappear();
        return;
    }
    m_ShootTimeCount = 0;
    HeadDieCleanUp();
    E_ClassMoveFly::DoDie(dam, damType, animDie);
}

// The chain's member templates are defined in this source file, so other files can link only to
// the kinds instantiated here. A third kind of chain needs its own line.
template class E_ChainFlyer<E_ClassSnake>;
template class E_ChainFlyer<E_ClassWorm>;
