// The enemy's data, its appearance and its activation: creation, the start hook, the reset for a new
// life, the appear chain, ground contact, shadow, facing, pause, sleep and blindness.
#include "enemies/ZombieController.h"

#include "app/GameConstants.h"
#include "app/MyUtils.h"
#include "app/GameConfigManager.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "run_ui/BloodBar.h"
#include "run_ui/EnemyHud.h"
#include "level/PlatformController.h"
#include "run_ui/OnPlatformDetect.h"
#include "enemies/ZombieDamBox.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
constexpr const char* kOnHeroDie = "OnHeroDie";
constexpr const char* kOnBossAppear = "OnBossAppear";
constexpr const char* kOnBossAppearFinish = "OnBossAppearFinish";
constexpr const char* kAppearBossAnim = "appear_boss";
constexpr const char* kAppearAnim = "appear";
// A dead body (99) is drawn behind living enemies (102), and the death blast (123) in front of
// them.
constexpr int kSortingAlive = 102, kSortingDead = 99, kSortingBoomDie = 123, kSortingShadow = 20;
}  // namespace

ZombieController::ZombieController() : m_DamHistory(std::make_unique<DamHistory>()) {}

ZombieController::~ZombieController() = default;

// --- engine hooks -----------------------------------------------------------------------------------

void ZombieController::Awake() {
    // A template whose stat record was missing or refused (logged when it was read) still makes an enemy
    // that plays: a default record, never a null one for the AI to follow.
    if (!m_ZombieData) {
        engine::LogError("enemy {}: its template has no readable stat record; a default one is used",
                         GetGameObject()->GetName());
        m_ZombieData = std::make_shared<ZombieModel>();
    }
    m_CurrentTimeHit = m_PreviousTimeHit = NowMilliseconds();
    OnCreate();
}

void ZombieController::Start() { OnStart(); }

void ZombieController::OnEnable() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetEnabled(true);
}

void ZombieController::OnDisable() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->SetEnabled(false);
}

void ZombieController::FixedUpdate() { OnPhysicsStep(); }

void ZombieController::OnDestroy() { OnDestroyed(); }

// --- creation, start, reset ---------------------------------------------------------------------------

void ZombieController::OnCreate() {
    engine::GameObject* self = GetGameObject();
    // References already set on the template are kept; only empty ones are looked up on the
    // object.
    if (!m_RigidBody) m_RigidBody = self->GetComponent<engine::Rigidbody2D>();
    if (!m_PhysicsCollider) m_PhysicsCollider = self->GetComponent<engine::Collider2D>();
    m_CurSkin.clear();
    if (auto* skeleton = m_SkeletonAnim.Get()) {
        skeleton->Initialize(false);
        m_InitedPrefabSkin = skeleton->InitialSkin();
    }
    self->SetTag("Zombie");
    m_PlayTeam = PlayTeam::Team_B;
    m_DamHistory = std::make_unique<DamHistory>();
    LoadConfig();
    m_GravityScale = CommonConfig::GRAVITY_SCALE;
    InitGroundDetect();
    UpdateRenderOrder();
    // Two zero limits count as unset and become a band of 22 units to each side of the spawn
    // point: created at x = 5, the enemy may move from -17 to 27.
    if (m_MinPosX == 0 && m_MaxPosX == 0) {
        const float x = Position().x;
        m_MinPosX = x - 22;
        m_MaxPosX = x + 22;
    }
    // Paired with RemoveObserver in OnDestroyed, so that the centre does not keep calling a
    // destroyed enemy.
    NotificationCenter::DefaultCenter()->AddObserver(this, kOnHeroDie);
    m_ColorBlood = MyUtils::ParseColor("#007811");
    m_LayerTargetAttack = engine::LayerMask::GetMask({GameTag::HERO_HITBOX});
    if (auto* boom = m_AnimBoomDie.Get()) {
        m_AnimBoomDieName = boom->InitialAnimation();
        // The blast is moved beside the body's holder, so hiding, mirroring or flattening the
        // holder during a life does not affect it.
        if (auto* holder = m_SpineHolder.Get())
            boom->GetTransform()->SetParent(holder->GetTransform()->GetParent(), true);
    }
    if (auto* hitBox = m_HitBox.Get()) hitBox->SetActive(true);
    LoadPrefabs();
}

void ZombieController::OnDestroyed() {
    if (auto* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, kOnHeroDie);
}

void ZombieController::OnStart() {
    if (IsPlaying()) SetHolderActive(m_ForgeShow);
    if (auto* box = m_ZombieDamBox.Get()) box->m_ZombieController = this;
    if (auto* bar = m_BloodBar.Get()) bar->SetColor(static_cast<int>(m_PlayTeam));
    InitAnim();
    ResetData();
}

void ZombieController::InitAnim() {
    auto* skeleton = m_SkeletonAnim.Get();
    if (!skeleton) return;
    skeleton->Initialize(false);
    auto* state = skeleton->GetAnimationState();
    if (!state) return;
    // A negative id means nothing is registered yet. Removing the old listeners first keeps a
    // repeated InitAnim from handling one appearance twice.
    if (m_AppearEventListener >= 0) state->RemoveListener(m_AppearEventListener);
    if (m_AppearCompleteListener >= 0) state->RemoveListener(m_AppearCompleteListener);
    engine::Handle<ZombieController> self(this);
    m_AppearEventListener = state->AddEventListener(
        kEventAppearFinish, [self](engine::anim::TrackEntry&, const engine::anim::Event&) {
            if (auto* enemy = self.Get()) enemy->OnEventAppearFinish();
        });
    // The appear animation's name changes per life (appear or appear_boss); compare at completion.
    m_AppearCompleteListener = state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        auto* enemy = self.Get();
        if (!enemy || entry.AnimationName() != enemy->m_AnimAppearName) return;
        // An ordinary enemy may already be alive through the animation's event, and then only the
        // finishing step is left. A boss ignores that event, so it normally comes alive here, at
        // the end of the animation.
        if (!enemy->IS_ALIVE || enemy->IS_AUTO_SPAWN) enemy->TriggerAnimAppearFinish();
        enemy->OnAppearFinish();
    });
}

void ZombieController::ResetData() {
    // Has to run before the flags are cleared below: DoSleepEnd returns at once when IS_SLEEPING
    // is false, and the base class would never end the sleep of the last life.
    DoSleepEnd();
    LoadConfig();
    // Each life works on its own clone, so changes made to the current stats do not reach the
    // record the next life starts from.
    if (m_ZombieData) m_ZombieDataCurrent = m_ZombieData->Clone();
    IS_PAUSE = IS_SLEEPING = IS_KNOCKING_BACK = IS_ALIVE = IS_APPEAR_FINISH = IS_MOVING = false;
    CAN_GET_DAM = CAN_MOVE = false;
    m_CurrentState = ZombieState::None;
    timeUpdateCount = 0;
    m_CountBulletShoot = 0;
    m_CountAttack = 0;
    timeAttack = 0;
    m_CountBulletHit = 0;
    SetHitColliderEnabled(false);
    if (m_DamHistory) m_DamHistory->ResetData();
    // Without gravity the body hangs where it was placed until TriggerAnimAppearFinish restores
    // m_GravityScale. OnLanding and ShowShadow also take zero gravity as a sign to do nothing.
    SetBodyGravityScale(0);
    if (auto* skeleton = m_SkeletonAnim.Get()) {
        skeleton->SetEnabled(true);
        ClearAllTracks();  // a pooled enemy starts its new life with none of its last one's animations
        skeleton->ResetToSetupPose();
    }
    m_Attacking = false;
    deltaTimeAttack = 0;
    OnJackPot = OnFirstBlood = false;
    if (auto* bar = m_BloodBar.Get()) bar->Hide();
    EndFreezing();
    if (auto* hitBox = m_HitBox.Get()) hitBox->SetActive(true);
    HideShadow();
    if (auto* boom = m_AnimBoomDie.Get()) boom->GetGameObject()->SetActive(false);
    // Relies on m_CurrentState having been set to None above; with Die still stored, a reused
    // enemy would be drawn in the order of the dead.
    UpdateRenderOrder();
    // A ForceDie still pending from the last life would otherwise fire in the new one.
    CancelInvoke("ForceDie");
}

void ZombieController::UpdateRenderOrder() {
    if (auto* skeleton = m_SkeletonAnim.Get())
        skeleton->SetSortingOrder(m_CurrentState == ZombieState::Die ? kSortingDead : kSortingAlive);
    if (auto* boom = m_AnimBoomDie.Get()) boom->SetSortingOrder(kSortingBoomDie);
    if (auto* shadow = m_Shadow.Get())
        if (auto* sprite = shadow->GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(kSortingShadow);
}

// --- appearance ----------------------------------------------------------------------------------------

void ZombieController::DoAppear(float delay) {
    // First step of the entrance: the enemy is hidden, cannot be hit and has no gravity while the
    // delay runs. A boss goes through AppearBoss, which adds 1 s, so with a delay of 2 it shows
    // itself after 3 s.
    SetHolderActive(false);
    m_CurrentState = ZombieState::Appear;
    CAN_MOVE = false;
    IS_ALIVE = false;
    SetHitColliderEnabled(false);
    SetBodyGravityScale(0);
    Invoke(IsBoss() ? "AppearBoss" : "Appear", delay);
}

void ZombieController::AppearBoss() {
    if (IsExistAnim(kAppearBossAnim)) m_AnimAppearName = kAppearBossAnim;
    // A boss that spawns by itself is not announced yet; DoActive does that when it is activated.
    if (!IS_AUTO_SPAWN) SendBossAppear();
    Invoke("Appear", 1);
}

void ZombieController::Appear() {
    // When spawning is switched off during the delay, the entrance stops here and the enemy stays
    // hidden and not alive. Auto-spawned enemies pass regardless.
    if (!InGameManager::CAN_SPAWN_ENEMY && !IS_AUTO_SPAWN) return;
    SetHolderActive(true);
    if (auto* box = m_ZombieDamBox.Get()) box->EnableDamBox();
    SetSimulated(true);
    if (auto* body = m_RigidBody.Get()) {
        body->SetConstraints(engine::BodyConstraints::None);
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
    }
    const std::string anim = GetAnimAppear();
    if (IsExistAnim(anim)) {
        ClearAllTracks();
        // Zero height keeps the body from being seen for the first 0.1 s of the animation. The
        // callback reads the facing again when it fires, so a turn made in between is kept.
        SetHolderScale({DirectSign(m_TowardDirect), 0, 1});
        PlayOnce(kTrackBody, anim);
        engine::Handle<ZombieController> self(this);
        auto sequence = engine::Sequence::Create();
        sequence->AppendInterval(0.1f).AppendCallback([self] {
            if (auto* enemy = self.Get()) enemy->SetHolderScale({DirectSign(enemy->m_TowardDirect), 1, 1});
        });
        sequence->SetId(GetInstanceID());
        // Fallback for an appear animation that never sends its finish event: after 2 s the
        // entrance is forced. TriggerAnimAppearFinish cancels it when the event does arrive. A
        // boss gets no such timer and depends on the completion listener.
        if (!IsBoss()) Invoke("ForceAppearFinish", 2);
    } else {
        Invoke("ForceAppearFinish", 0);
    }
    BindMarker();
}

// Stores the chosen name as well as returning it, because the completion listener compares
// finished animations with m_AnimAppearName. A boss without its own entrance falls back to the
// ordinary one.
std::string ZombieController::GetAnimAppear() {
    m_AnimAppearName = IsBoss() && IsExistAnim(kAppearBossAnim) ? kAppearBossAnim : kAppearAnim;
    return m_AnimAppearName;
}

void ZombieController::OnEventAppearFinish() {
    if (!IsBoss()) TriggerAnimAppearFinish();
}

// Finishes the entrance without the animation: the enemy is made alive first, and 0.1 s later
// ActionAppearFinish starts its idle. The OnAppearFinish that is queued on the way then finds
// IS_APPEAR_FINISH set and goes no further.
void ZombieController::ForceAppearFinish() {
    CancelInvoke("ForceAppearFinish");
    m_CurrentState = ZombieState::None;
    Invoke("TriggerAnimAppearFinish", 0);
    Invoke("ActionAppearFinish", 0.1f);
}

// Turns a hidden or appearing enemy into a live one with colliders, gravity and a place in the
// hero's enemy list. The event, the completion listener, the forced route and DoResume can all
// lead here, so a call for an enemy already alive is dropped, except for auto-spawned ones.
void ZombieController::TriggerAnimAppearFinish() {
    CancelInvoke("ForceAppearFinish");
    CancelInvoke("TriggerAnimAppearFinish");
    if (IsDie()) return;
    if (IS_ALIVE && !IS_AUTO_SPAWN) return;
    // An auto-spawned enemy comes alive but takes no damage until DoActive allows it.
    if (!IS_ALIVE && !IS_AUTO_SPAWN) CAN_GET_DAM = true;
    CAN_MOVE = IS_ALIVE = CAN_FOCUS = true;
    SetHitColliderEnabled(true);
    EnablePhysicsCollider();
    SetSimulated(true);
    SetBodyGravityScale(m_GravityScale);
    // Must follow the gravity change above, since ShowShadow refuses to show anything while the
    // gravity scale is 0.
    ShowShadow();
    if (auto* hero = m_Hero.Get()) hero->AddEnemyToList(this);
    // An enemy of boss rank without a boss class has no boss entrance; it is announced once it is alive
    // so that the play scene shows its health bar.
    if (!IsBoss() && m_ZombieData && m_ZombieData->m_EnemyRank == EnemyRank::Boss) SendBossAppear();
    // Finishes the entrance even if the animation's completion never arrives. If it did arrive,
    // IS_APPEAR_FINISH turns this late call away.
    Invoke("OnAppearFinish", 2);
}

void ZombieController::OnAppearFinish() {
    SetHitColliderEnabled(true);
    // The finishing step is now either run directly below or left to the tutorial, so a queued one
    // must not fire as well.
    CancelInvoke("ActionAppearFinish");
    if (IsDie() || IS_APPEAR_FINISH) return;
    // When the tutorial is shown, the boss stays unfinished until the tutorial's closing callback
    // queues ActionAppearFinish.
    if (IsBoss() && ShowMeetBossTutorial()) return;
    ActionAppearFinish();
}

void ZombieController::ActionAppearFinish() {
    if (IsDie()) return;
    if (!IS_AUTO_SPAWN) CAN_GET_DAM = true;
    IS_APPEAR_FINISH = true;
    SetHitColliderEnabled(true);
    // BindMarker does nothing without this prefab, so it is fetched first; the call in Appear can
    // only bind once the prefab is known.
    if (auto* prefabs = GetGamePrefabManager()) m_PrefabEnemyPos = prefabs->GetPrefabEnemyMarker();
    BindMarker();
    EnablePhysicsCollider();
    SetSimulated(true);
    RestoreSetupPose();
    DoIdle(true);
    if (IsBoss() && !IS_AUTO_SPAWN) SendBossAppearFinish();
    // With spawning switched off, an auto-spawned enemy stands idle but cannot be focused, which
    // makes CanHitted false until DoActive is called.
    if (IS_AUTO_SPAWN && !InGameManager::CAN_SPAWN_ENEMY) {
        CAN_FOCUS = false;
        return;
    }
    // An enemy tied to a zone is left waiting here for a separate call to DoActive.
    if (!ACTIVE_WITH_ZONE) DoActive();
}

void ZombieController::DoActive() {
    // An ordinary enemy already has both flags by the end of its entrance and leaves here. The
    // rest is for auto-spawned enemies, and the check also keeps a second activation from
    // announcing a boss again.
    if (CAN_GET_DAM && CAN_FOCUS) return;
    CAN_GET_DAM = CAN_FOCUS = true;
    if (IS_AUTO_SPAWN && IsBoss()) {
        SendBossAppear();
        Invoke("SendBossAppearFinish", 3);
    }
}

bool ZombieController::ShowMeetBossTutorial() {
    engine::Handle<ZombieController> self(this);
    auto onStart = [] { InGameManager::PauseGame(); };
    // The closing callback holds a handle, as the boss may be gone by the time the tutorial ends;
    // the game is resumed either way. The boss then gets 1 s before its entrance is finished.
    auto onFinish = [self] {
        InGameManager::ResumeGame(0);
        if (auto* enemy = self.Get()) enemy->Invoke("ActionAppearFinish", 1);
    };
    return s_ShowMeetBossTutorial(BossClassText(m_ZombieData->m_BossClass), onStart, onFinish);
}

void ZombieController::SendBossAppear() {
    // NEED_WARNING silences both the appear and the finish notification, so listeners never get
    // one without the other because of this flag.
    if (!NEED_WARNING) return;
    NotificationCenter::DefaultCenter()->PostNotification(this, kOnBossAppear, {{"enemy", this}});
}

void ZombieController::SendBossAppearFinish() {
    if (!NEED_WARNING) return;
    NotificationCenter::DefaultCenter()->PostNotification(this, kOnBossAppearFinish, {{"enemy", this}});
}

void ZombieController::BindMarker() {
    // Both Appear and ActionAppearFinish call this. An enemy that still holds a marker keeps it,
    // so repeated calls do not take a second one from the pool.
    if (!m_PrefabEnemyPos || m_EnemyPos) return;
    engine::GameObject* marker =
        engine::ObjectPool::Instance().Take(m_PrefabEnemyPos, GetTransform()->GetPosition());
    if (!marker) return;
    m_EnemyPos = marker->GetComponent<EnemyPos>();
    if (auto* bound = m_EnemyPos.Get()) bound->SetEnemy(this);
    if (auto* parent = GetTransform()->GetParent()) marker->GetTransform()->SetParent(parent, true);
}

// --- ground contact, shadow, colliders --------------------------------------------------------------------

void ZombieController::InitGroundDetect() {
    // The listeners added here are not removed again, so this belongs in the one-time creation and
    // not in ResetData, where each new life would add another pair.
    if (!m_OnPlatformDetect) m_OnPlatformDetect = GetGameObject()->GetComponent<OnPlatformDetect>();
    if (auto* detect = m_OnPlatformDetect.Get()) {
        engine::Handle<ZombieController> self(this);
        detect->m_OnLanding.AddListener([self] {
            if (auto* enemy = self.Get()) enemy->OnLanding();
        });
        detect->m_OnTakeOff.AddListener([self] {
            if (auto* enemy = self.Get()) enemy->OnTakeOff();
        });
    }
}

void ZombieController::OnLanding() {
    auto* solid = m_PhysicsCollider.Get();
    // Contacts that come while the enemy is not solid or has no gravity, such as before its
    // entrance has finished, are not landings.
    if ((solid && !solid->enabled()) || (m_RigidBody && m_RigidBody->gravityScale() == 0)) return;
    Invoke("ShowShadow", 0.2f);
    // A body that was killed in the air ends its death fall here and must not go back to idle.
    if (IsDie()) {
        OnDieFallEnd();
        return;
    }
    if (auto* detect = m_OnPlatformDetect.Get()) detect->m_IsOnPlatform = true;
    if (solid) solid->SetEnabled(true);
    // Only a fall of at least 0.15 s resets the action. Taking off at 10.0 and landing at 10.1
    // leaves the current state alone, while landing at 10.2 returns the enemy to idle. Zero means
    // no take-off is waiting.
    if (m_TimeTakeOff > 0 && engine::Time::time() - m_TimeTakeOff >= 0.15f) {
        m_CurrentState = ZombieState::None;
        DoIdle(true);
        m_TimeTakeOff = 0;
    }
}

void ZombieController::OnTakeOff() {
    HideShadow();
    if (auto* detect = m_OnPlatformDetect.Get()) detect->m_IsOnPlatform = false;
    m_TimeTakeOff = engine::Time::time();
}

void ZombieController::ShowShadow() {
    auto* shadow = m_Shadow.Get();
    if (!shadow || !m_RigidBody || m_RigidBody->gravityScale() == 0) return;
    CancelInvoke("ShowShadow");
    shadow->SetActive(true);
}

void ZombieController::HideShadow() {
    auto* shadow = m_Shadow.Get();
    if (!shadow) return;
    // Landing shows the shadow 0.2 s late; without this cancel, an enemy that takes off again
    // within that time would get its shadow back in the air.
    CancelInvoke("ShowShadow");
    shadow->SetActive(false);
}

void ZombieController::EnablePhysicsCollider() {
    CancelInvoke("EnablePhysicsCollider");
    if (auto* solid = m_PhysicsCollider.Get()) solid->SetEnabled(true);
}

void ZombieController::DisablePhysicsCollider() {
    CancelInvoke("DisablePhysicsCollider");
    if (auto* solid = m_PhysicsCollider.Get()) solid->SetEnabled(false);
}

// Clamps x to the movement band and leaves y and z alone. With limits -17 and 27, x = 28 becomes
// 27; inside the band the transform is not written at all.
void ZombieController::UpdateFixPosition() {
    engine::Transform* transform = GetTransform();
    engine::Vec3 position = transform->GetPosition();
    if (position.x < m_MinPosX)
        position.x = m_MinPosX;
    else if (position.x > m_MaxPosX)
        position.x = m_MaxPosX;
    else
        return;
    transform->SetPosition(position);
}

// --- facing, pause, sleep, blindness ------------------------------------------------------------------------

void ZombieController::SetDirectToward(MoveDirect moveDirect, bool force) {
    if (IS_SLEEPING) return;
    // Passing force applies the scale again even when the facing is unchanged, which also restores
    // a holder whose scale was altered elsewhere.
    if (moveDirect == m_TowardDirect && !force) return;
    m_TowardDirect = moveDirect == MoveDirect::None ? MoveDirect::Right : moveDirect;
    if (auto* holder = m_SpineHolder.Get()) holder->GetTransform()->SetLocalScale({DirectSign(m_TowardDirect), 1, 1});
}

// A boss passes the alive test even when it is dead or not yet alive, but like the others it still
// needs both CAN_FOCUS and CAN_GET_DAM.
bool ZombieController::CanHitted() { return CAN_FOCUS && ((IS_ALIVE && !IsDie()) || IsBoss()) && CAN_GET_DAM; }

void ZombieController::DoPause() {
    // A second pause would store the already stopped body in m_PhysicsSimulateCache, and resuming
    // would then leave it frozen.
    if (IS_PAUSE) return;
    CharacterBase::DoPause();
    m_PhysicsSimulateCache = IsSimulated();
    SetSimulated(false);
}

void ZombieController::DoResume() {
    if (!IS_PAUSE) return;
    CharacterBase::DoResume();
    SetSimulated(m_PhysicsSimulateCache);
    // An entrance interrupted by the pause is not played on: the enemy is made alive at once and
    // goes to idle.
    if (m_CurrentState == ZombieState::Appear) {
        TriggerAnimAppearFinish();
        DoIdle(true);
    }
}

engine::Vec2 ZombieController::GetTextFXPosition() {
    if (auto* point = m_TextDamSpawner.Get()) return point->GetTransform()->GetPosition().xy();
    return Position();
}

void ZombieController::DoSleepStart(float timeSleep) {
    // Bosses and elites are immune to sleep; DoBlindStart makes the same exception for blindness.
    if (IsBoss() || (m_ZombieData && m_ZombieData->IS_ELITE)) return;
    CharacterBase::DoSleepStart(timeSleep);
    m_CurrentState = ZombieState::None;
    DoIdle(true);
}

void ZombieController::DoBlindStart(float timeBlind) {
    if (IsBoss() || (m_ZombieData && m_ZombieData->IS_ELITE)) return;
    CharacterBase::DoBlindStart(timeBlind);
    m_CurrentState = ZombieState::None;
    DoIdle(true);
}

void ZombieController::DoSleepEnd() {
    // ResetData calls this for every new life, so an enemy that is awake must pass through without
    // being sent to idle.
    if (!IS_SLEEPING) return;
    CharacterBase::DoSleepEnd();
    DoIdle(true);
}

void ZombieController::OnHeroDie(NotificationCenter::Notification&) { DoIdle(true); }

// --- small helpers ---------------------------------------------------------------------------------------------

bool ZombieController::IsPlaying() const { return GamePrefabManager::s_IsPlaying; }

bool ZombieController::IsWalker() const {
    return m_ZombieData && m_ZombieData->m_PhysicsMoveType == ZombiePhysicMoveType::Run;
}

bool ZombieController::IsFlyer() const {
    return m_ZombieData && m_ZombieData->m_PhysicsMoveType == ZombiePhysicMoveType::Fly;
}

// The cast is there because GetTransform is not callable on a const object; nothing is modified
// through it.
engine::Vec2 ZombieController::Position() const {
    return const_cast<ZombieController*>(this)->GetTransform()->GetPosition().xy();
}

engine::Vec2 ZombieController::GetHitPosition() const {
    if (auto* hitBox = m_HitBox.Get()) return hitBox->GetTransform()->GetPosition().xy();
    return Position();
}

engine::Vec2 ZombieController::Velocity() const { return m_RigidBody ? m_RigidBody->velocity() : engine::Vec2{}; }

void ZombieController::SetVelocity(engine::Vec2 velocity) {
    if (auto* body = m_RigidBody.Get()) body->SetVelocity(velocity);
}

void ZombieController::SetFriction(float friction) {
    if (auto* body = m_RigidBody.Get()) body->SetFriction(friction);
}

void ZombieController::SetSimulated(bool simulated) {
    if (auto* body = m_RigidBody.Get()) body->SetSimulated(simulated);
}

bool ZombieController::IsSimulated() const { return m_RigidBody && m_RigidBody->simulated(); }

void ZombieController::SetBodyGravityScale(float scale) {
    if (auto* body = m_RigidBody.Get()) body->SetGravityScale(scale);
}

void ZombieController::SetHitColliderEnabled(bool enabled) {
    if (auto* collider = m_Collider.Get()) collider->SetEnabled(enabled);
}

void ZombieController::SetHolderActive(bool active) {
    if (auto* holder = m_SpineHolder.Get()) holder->SetActive(active);
}

void ZombieController::SetHolderScale(engine::Vec3 scale) {
    if (auto* holder = m_SpineHolder.Get()) holder->GetTransform()->SetLocalScale(scale);
}

// Lets the enemy fall through the platform it stands on by ignoring collisions between these two
// colliders only, so other ground still stops it. Returns false with nothing changed when it
// cannot jump down or is not solid.
bool ZombieController::DropThroughPlatform(float ignoreSeconds, float dropSpeed) {
    OnPlatformDetect* detect = m_OnPlatformDetect.Get();
    engine::Collider2D* solid = m_PhysicsCollider.Get();
    if (!detect || !detect->CanJumpDown() || !solid || !solid->enabled()) return false;
    if (PlatformController* platform = detect->m_CurPlatform.Get()) m_JumpDownCollider = platform->m_Collider;
    if (auto* platform = m_JumpDownCollider.Get()) engine::Physics2D::IgnoreCollision(solid, platform, true);
    // The time has to be long enough for the body to clear the platform, because OnJumpDownFinish
    // makes the pair collide again wherever the body is by then.
    Invoke("OnJumpDownFinish", ignoreSeconds);
    // Sideways speed is dropped, and dropSpeed is used as the vertical velocity with the sign the
    // caller gives it.
    SetVelocity({0, dropSpeed});
    HideShadow();
    return true;
}

void ZombieController::OnJumpDownFinish() {
    engine::Collider2D* solid = m_PhysicsCollider.Get();
    engine::Collider2D* platform = m_JumpDownCollider.Get();
    // Either collider may have gone during the fall, and then there is no pair left to restore.
    if (solid && platform) engine::Physics2D::IgnoreCollision(solid, platform, false);
}

bool ZombieController::OnPlatform() const {
    auto* detect = m_OnPlatformDetect.Get();
    return detect && detect->IsOnPlatform();
}

engine::anim::AnimationState* ZombieController::GetAnimState() const {
    auto* skeleton = m_SkeletonAnim.Get();
    return skeleton ? skeleton->GetAnimationState() : nullptr;
}

void ZombieController::PlayLoop(int track, const std::string& anim) {
    auto* state = GetAnimState();
    // An unknown animation is ignored, so whatever plays on the track carries on. A non-null state
    // implies a live skeleton, which makes the second access valid.
    if (!state || !m_SkeletonAnim->HasAnimation(anim)) return;
    // A mix duration of 0 cuts straight to the new animation instead of blending from the previous
    // one.
    if (auto entry = state->SetAnimation(track, anim, true)) entry->SetMixDuration(0);
}

void ZombieController::PlayOnce(int track, const std::string& anim) {
    auto* state = GetAnimState();
    if (!state || !m_SkeletonAnim->HasAnimation(anim)) return;
    if (auto entry = state->SetAnimation(track, anim, false)) entry->SetMixDuration(0);
}

void ZombieController::ClearAllTracks() {
    if (auto* state = GetAnimState()) state->ClearTracks();
}

void ZombieController::RestoreSetupPose() {
    if (auto* skeleton = m_SkeletonAnim.Get()) skeleton->ResetToSetupPose();
}

// Engine time in seconds scaled to milliseconds, so 12.5 s gives 12500; the hit times set in Awake
// use this unit.
double ZombieController::NowMilliseconds() { return engine::Time::time() * 1000.0; }
