/*
 * Drives hazards that chase the hero: fire walls along a path, snowballs pushed by physics, and a
 * truck that falls back once destroyed. Each manager clones its first hazard once per possible
 * revive and keeps the clones in a queue with growing start delays. The front one is visible and
 * deadly; a revive retires it, and its callback makes the manager promote the next. Clones already
 * move unseen while they wait, so a promoted one appears further back on the same route. Mission
 * events reach the hazards through the notification centre, and delayed steps are started by
 * method name.
 */
#include "level/ChasingHazards.h"

#include <algorithm>
#include <random>

#include "app/GameConstants.h"
#include "app/GameEvent.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroParts.h"
#include "level/LevelAnim.h"
#include "level/ProjectileTraps.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
// The order matters: Observe takes the first count entries, so a count of 3 leaves out
// OnHeroRevive. Keep that one last.
constexpr const char* kEvents[] = {NotificationKey::OnMissionStart, NotificationKey::OnMissionComplete,
                                   NotificationKey::OnMissionFail, NotificationKey::OnHeroRevive};

// Adding and removing must use the same count, otherwise some subscriptions would outlive the
// observer.
void Observe(engine::Component* observer, bool on, int count = 4) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    if (!center) return;
    for (int i = 0; i < count; ++i) {
        if (on)
            center->AddObserver(observer, kEvents[i]);
        else
            center->RemoveObserver(observer, kEvents[i]);
    }
}

void StrongShake() { InGameManager::ShakeCam(0.35f, 8, 9); }

// Decides how many spare hazards are cloned: at most 10, and 1 when no run data exists.
int MaxRevives() {
    GameDataManager* run = GameDataManager::getInstance();
    return run ? std::clamp(run->GetMaxReviveCount(), 0, 10) : 1;
}

// Gives null for objects without the enemy tag, and looks in the parents when the tagged object
// lacks the controller.
ZombieController* EnemyOf(engine::GameObject* object) {
    if (!object->CompareTag(GameTag::ZOMBIE)) return nullptr;
    auto* enemy = object->GetComponent<ZombieController>();
    return enemy ? enemy : object->GetComponentInParent<ZombieController>();
}
}  // namespace

void HitHeroToDeath(HeroController* hero) {
    if (!hero) return;
    const float maxHP = hero->m_HeroData ? hero->m_HeroData->m_HP : 0;
    DamModel damage;
    // A thousand times full health: 250 gives 250000. Raising the health to at least 1 keeps the
    // damage above zero for a hero without data.
    damage.m_Dam = std::max(maxHP, 1.0f) * 1000;
    damage.m_Knockback = 0;
    if (InGameManager* game = InGameManager::getInstance()) damage.m_InstanceID = game->GenDamInstanceID();
    hero->DoHitted(damage, nullptr);
}

// --- MovePath ------------------------------------------------------------------------------------------

engine::Vec3 MovePath::PointAt(float share) const {
    // With no waypoints the object's own position is the answer, so playing such a path leaves it
    // in place.
    if (m_Waypoints.empty()) return GetTransform()->GetPosition();
    if (m_Waypoints.size() == 1) return m_Waypoints.front();
    float total = 0;
    for (size_t i = 1; i < m_Waypoints.size(); ++i) total += engine::Vec3::Distance(m_Waypoints[i - 1], m_Waypoints[i]);
    // The share is of the whole length, not of the number of legs, so the speed is even. For
    // (0,0), (3,0), (3,4) the total is 7 and a share of 0.5 leaves 3.5: the first leg uses 3, and
    // 0.5 of the second leads to (3,0.5).
    float left = std::clamp(share, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < m_Waypoints.size(); ++i) {
        const float leg = engine::Vec3::Distance(m_Waypoints[i - 1], m_Waypoints[i]);
        // Repeated waypoints make a leg of length 0; skipping it avoids dividing by zero.
        if (left <= leg && leg > 0) return m_Waypoints[i - 1] + (m_Waypoints[i] - m_Waypoints[i - 1]) * (left / leg);
        left -= leg;
    }
    // Reached when rounding leaves a remainder after the last leg, or when all waypoints coincide.
    return m_Waypoints.back();
}

void MovePath::Update() {
    if (!m_Playing || m_Duration <= 0) return;
    // Capping the time makes the last step land exactly on the end of the path, whatever the frame
    // length.
    m_Elapsed = std::min(m_Elapsed + engine::Time::deltaTime(), m_Duration);
    GetTransform()->SetPosition(PointAt(m_Elapsed / m_Duration));
    if (m_Elapsed >= m_Duration) m_Playing = false;
}

// --- FireWall ------------------------------------------------------------------------------------------

void FireWall::Awake() {
    if (!m_MovePath) m_MovePath = GetGameObject()->GetComponent<MovePath>();
    // Every wall starts still and unseen; the mission start event sets the timer that moves it.
    PauseFireWall();
    Hide();
    Observe(this, true);
}

void FireWall::OnDestroy() { Observe(this, false); }

void FireWall::PauseFireWall() {
    if (MovePath* path = m_MovePath.Get()) {
        path->Pause();
        path->SetEnabled(false);
    }
}

void FireWall::Hide() {
    if (m_Render) m_Render->SetActive(false);
}

void FireWall::Show() {
    if (m_Render) m_Render->SetActive(true);
}

void FireWall::OnMissionStart(NotificationCenter::Notification&) {
    PauseFireWall();
    // The method is given as text, so renaming StartFireWall means changing this string as well.
    Invoke("StartFireWall", m_DelayStart);
}

void FireWall::StartFireWall() {
    // A waiting copy starts moving too but stays hidden, so it is already under way when
    // BecomeMain shows it.
    if (IS_MAIN) Show();
    IS_ACTIVE = true;
    if (MovePath* path = m_MovePath.Get()) {
        path->SetEnabled(true);
        path->Play();
    }
}

void FireWall::DoResume() {
    CharacterBase::DoResume();
    MovePath* path = m_MovePath.Get();
    // A wall whose start delay has not yet passed is left standing after a pause.
    if (path && IS_ACTIVE) path->Play();
}

void FireWall::OnHeroRevive() {
    // Waiting copies ignore the revive; only the live wall with a callback retires.
    if (!IS_MAIN || !m_OnDestroyed) return;
    PauseFireWall();
    Hide();
    // Cleared before the callback, so this wall can no longer burn anyone once its successor is
    // being chosen.
    IS_MAIN = false;
    // Calls a copy, so the running function stays alive even if m_OnDestroyed is replaced
    // meanwhile.
    auto callback = m_OnDestroyed;
    callback(this);
}

void FireWall::SetToMain(std::function<void(FireWall*)> onDestroyed, float delayTime) {
    m_OnDestroyed = std::move(onDestroyed);
    // The delay keeps IS_MAIN false while the current revive event is still being delivered.
    // Promoted at once, the next wall could react to that same event and retire too.
    Invoke("BecomeMain", delayTime);
}

void FireWall::BecomeMain() {
    IS_MAIN = true;
    Show();
}

void FireWall::OnTriggerEnter2D(engine::Collider2D& other) {
    // Harmless until it starts moving, and only the live copy burns.
    if (!IS_MAIN || !IS_ACTIVE) return;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::HERO)) {
        // Looks for the controller on the touched object itself, whereas the snowball goes through
        // the hero's hitbox.
        if (auto* hero = object->GetComponent<HeroController>()) HitHeroToDeath(hero);
        return;
    }
    if (ZombieController* enemy = EnemyOf(object)) enemy->ForceDie();
}

void FireWallManager::Awake() {
    FireWall* first = m_FirstFireWall.Get();
    if (!first) return;
    engine::Handle<FireWallManager> self(this);
    auto onDestroyed = [self](FireWall* wall) {
        if (self) self->OnDestroyed(wall);
    };
    // The list is a queue: the front is the live wall, and the rest follow in order of use.
    m_ListFireWall = {m_FirstFireWall};
    first->SetToMain(onDestroyed, 0.2f);
    const int copies = MaxRevives();
    for (int i = 1; i <= copies; ++i) {
        engine::GameObject* object = engine::Instantiate(first->GetGameObject(), first->GetTransform()->GetParent());
        auto* copy = object ? object->GetComponent<FireWall>() : nullptr;
        if (!copy) continue;
        object->SetName(first->GetGameObject()->GetName() + "_" + std::to_string(i));
        // With a first delay of 2 and m_DeltaTime of 3, the copies start after 5, 8 and 11
        // seconds.
        copy->m_DelayStart = first->m_DelayStart + m_DeltaTime * static_cast<float>(i);
        copy->Hide();
        copy->IS_MAIN = false;
        m_ListFireWall.emplace_back(copy);
    }
}

// The argument is not needed, as the wall that retires is the one at the front. When the queue is
// empty, nothing follows.
void FireWallManager::OnDestroyed(FireWall*) {
    if (m_ListFireWall.empty()) return;
    m_ListFireWall.erase(m_ListFireWall.begin());
    engine::Handle<FireWallManager> self(this);
    if (!m_ListFireWall.empty() && m_ListFireWall.front())
        m_ListFireWall.front()->SetToMain([self](FireWall* wall) { if (self) self->OnDestroyed(wall); }, 0.2f);
}

// --- SnowBall ------------------------------------------------------------------------------------------

void SnowBall::Awake() {
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (m_Render) m_Render->SetActive(false);
    // Without simulation the ball rests where it was placed until StartSnowBall turns it on.
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    if (m_FXSnow) m_FXSnow->Stop();
    Observe(this, true);
}

void SnowBall::OnDestroy() { Observe(this, false); }

void SnowBall::OnMissionStart(NotificationCenter::Notification&) { Invoke("StartSnowBall", m_DelayStart); }

void SnowBall::StartSnowBall() {
    if (m_RigidBody) m_RigidBody->SetSimulated(true);
    if (IS_MAIN_BALL) {
        Show();
        StrongShake();
        // m_Rumbling keeps a repeated start from adding a second loop, which would double the
        // shaking.
        if (!m_Rumbling && GetGameObject()->activeInHierarchy()) StartCoroutine(IRumble());
    }
    // Fills the timer in advance, so the UpdateKeepMoving call below does its check now instead of
    // after a full interval.
    timeCount = timeUpdateStep;
    // Has to come before that check, since a main ball found at rest would be taken for stuck and
    // paused.
    if (m_RigidBody) m_RigidBody->SetVelocity({m_Speed, 0});
    UpdateKeepMoving();
}

void SnowBall::Show() {
    IS_ACTIVE = true;
    if (m_Render) m_Render->SetActive(true);
    if (m_FXSnow) m_FXSnow->Play();
}

// Also gives up the main role, while PauseSnowBall leaves both the role and the picture in place.
void SnowBall::Hide() {
    IS_ACTIVE = false;
    IS_MAIN_BALL = false;
    if (m_Render) m_Render->SetActive(false);
    if (m_FXSnow) m_FXSnow->Stop();
}

void SnowBall::PauseSnowBall() {
    IS_ACTIVE = false;
    if (m_RigidBody) m_RigidBody->SetSimulated(false);
    if (m_FXSnow) m_FXSnow->Stop();
}

void SnowBall::OnHeroRevive() {
    // Tests the role and not IS_ACTIVE, because a ball that has just killed the hero or got stuck
    // is inactive but must still hand over to the next.
    if (!IS_MAIN_BALL) return;
    PauseSnowBall();
    Hide();
    if (m_OnBallDestroyed) {
        auto callback = m_OnBallDestroyed;
        callback(this);
    }
}

void SnowBall::SetToMain(std::function<void(SnowBall*)> onDestroyed, float delayTime) {
    m_OnBallDestroyed = std::move(onDestroyed);
    Invoke("BecomeMain", delayTime);
}

void SnowBall::BecomeMain() {
    IS_MAIN_BALL = true;
    Show();
}

// For a speed of 10: 8 is raised to 10, 10.3 is left alone, 10.8 drops to 10, and 12 is cut to 11
// first and then to 10 at a later check. Small gains are tolerated, so the ball does not jerk on
// slopes.
float SnowBall::CorrectSpeed(float vx, float speed) {
    if (vx < speed) return speed;
    if (vx > 1.1f * speed) return 1.1f * speed;
    if (vx > 1.05f * speed) return speed;
    return vx;
}

void SnowBall::UpdateKeepMoving() {
    // A stopped main ball is left alone, but waiting copies pass, as they must keep rolling
    // unseen.
    if (IS_MAIN_BALL && !IS_ACTIVE) return;
    timeCount += engine::Time::fixedDeltaTime();
    if (timeCount < timeUpdateStep) return;
    engine::Rigidbody2D* body = m_RigidBody.Get();
    if (!body || !body->simulated()) return;
    const engine::Vec2 v = body->velocity();
    // A speed of 0.2 or less, compared squared, means the main ball is stuck, so it stops with a
    // shake. A slow copy is pushed on again below.
    if (v.x * v.x + v.y * v.y <= 0.04f && IS_MAIN_BALL && IS_ACTIVE) {
        PauseSnowBall();
        StrongShake();
        return;
    }
    timeCount = 0;
    // The vertical speed is kept, so falls and bounces stay with the physics.
    body->SetVelocity({CorrectSpeed(v.x, m_Speed), v.y});
}

engine::Routine SnowBall::IRumble() {
    m_Rumbling = true;
    std::uniform_int_distribution<int> coin(1, 9);
    std::uniform_real_distribution<float> wait(3.5f, 4.0f);
    // The loop goes on while the ball is inactive, just without shaking, so the rumble returns
    // once IS_ACTIVE is set again.
    while (true) {
        if (IS_ACTIVE) {
            // Five of the nine values are odd, so the strong shake comes slightly more often than
            // the small one.
            if (coin(GameUtils::Random()) % 2 == 1)
                StrongShake();
            else
                InGameManager::ShakeCamSmall();
        }
        co_await engine::WaitForSeconds(wait(GameUtils::Random()));
    }
}

void SnowBall::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IS_ACTIVE) return;
    engine::GameObject* object = other.GetGameObject();
    if (object->CompareTag(GameTag::HERO_HITBOX)) {
        auto* hitBox = object->GetComponent<HeroHitboxController>();
        if (!hitBox || !hitBox->m_Hero) return;
        HitHeroToDeath(hitBox->m_Hero.Get());
        // A hero that took the hit (not shielded or immortal) is dead: the ball rolls on harmless.
        if (!hitBox->m_Hero->IS_ALIVE) IS_ACTIVE = false;
        return;
    }
    if (ZombieController* enemy = EnemyOf(object)) enemy->ForceDie();
}

void SnowBallManager::Awake() {
    SnowBall* first = m_FirstSnowBall.Get();
    if (!first) return;
    engine::Handle<SnowBallManager> self(this);
    m_ListSnowBall = {m_FirstSnowBall};
    first->SetToMain([self](SnowBall* ball) { if (self) self->OnBallDestroyed(ball); }, 1);
    const int copies = MaxRevives();
    for (int i = 1; i <= copies; ++i) {
        engine::GameObject* object = engine::Instantiate(first->GetGameObject(), first->GetTransform()->GetParent());
        auto* copy = object ? object->GetComponent<SnowBall>() : nullptr;
        if (!copy) continue;
        object->SetName(first->GetGameObject()->GetName() + "_" + std::to_string(i));
        copy->m_DelayStart = first->m_DelayStart + m_DeltaTime * static_cast<float>(i);
        // Hide also clears the main role, which a clone may have taken over from the first ball.
        copy->Hide();
        m_ListSnowBall.emplace_back(copy);
    }
}

void SnowBallManager::OnBallDestroyed(SnowBall*) {
    if (m_ListSnowBall.empty()) return;
    // The retired ball leaves the front, and the next takes over after one second, again by way of
    // SetToMain.
    m_ListSnowBall.erase(m_ListSnowBall.begin());
    engine::Handle<SnowBallManager> self(this);
    if (!m_ListSnowBall.empty() && m_ListSnowBall.front())
        m_ListSnowBall.front()->SetToMain([self](SnowBall* ball) { if (self) self->OnBallDestroyed(ball); }, 1);
}

// --- Truck ---------------------------------------------------------------------------------------------

void Truck::Start() {
    // Leaves out the revive event, as the truck has no successor. OnDestroy must pass the same 3.
    Observe(this, true, 3);
    m_Observing = true;
    if (m_BoomFXParent) m_BoomFXParent->SetActive(false);
}

void Truck::OnDestroy() {
    if (m_Observing) Observe(this, false, 3);
    // Two calls are needed: one stops tweens bound to the transform, the other the sequence that
    // MoveBack marks with the instance id.
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::TweenManager::Instance().Kill(GetInstanceID());
}

void Truck::StopAttack() {
    if (AutoSpawnBombTrap* spawner = m_BombSpawner.Get()) {
        // Switches off both the object and its flag, so no further bombs come from either path.
        spawner->GetGameObject()->SetActive(false);
        spawner->IS_ACTIVE = false;
    }
}

void Truck::DoDie() {
    StopAttack();
    // The drift below is planned for 15 seconds, but MoveBack replaces it after 2.
    Invoke("MoveBack", 2);
    if (m_BoomFXParent) m_BoomFXParent->SetActive(true);
    std::uniform_real_distribution<float> gap(0.4f, 0.6f);
    for (size_t i = 0; i < m_ListBoomFX.size(); ++i) {
        const auto& boom = m_ListBoomFX[i];
        if (!boom) continue;
        boom->GetGameObject()->SetActive(false);
        // The wait grows with the index: the first boom comes at once, the third after 0.8 to 1.2
        // seconds. The factor is drawn anew each time, so the gaps are uneven.
        StartCoroutine(IShowBoom(boom, static_cast<float>(i) * gap(GameUtils::Random())));
    }
    // Ends any movement still running, so it cannot compete with the drift for the x position.
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::Transform* transform = GetTransform();
    engine::DOMoveX(*transform, transform->GetPosition().x - 30, 15);
    levelanim::Clear(m_AnimTruck);
    levelanim::SetupPose(m_AnimTruck);
    levelanim::Set(m_AnimTruck, 0, "broken", false);
}

engine::Routine Truck::IShowBoom(engine::Handle<engine::anim::SkeletonAnimation> boom, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The skeleton may have been destroyed during the wait, so the handle is tested again.
    if (!boom) co_return;
    boom->GetGameObject()->SetActive(true);
    levelanim::Set(boom, 0, boom->InitialAnimation(), false);
    StrongShake();
}

void Truck::MoveBack() {
    // The wreck no longer blocks anything while it slides away.
    if (m_PhysicsCollider) m_PhysicsCollider->SetActive(false);
    engine::Transform* transform = GetTransform();
    engine::TweenManager::Instance().KillTarget(transform);
    engine::Handle<Truck> self(this);
    auto sequence = engine::Sequence::Create();
    // Slides 40 units to the left in 6 seconds and then deactivates the truck; the handle covers a
    // truck destroyed on the way.
    sequence->Append(engine::DOMoveX(*transform, transform->GetPosition().x - 40, 6)).AppendCallback([self] {
        if (self) self->GetGameObject()->SetActive(false);
    });
    sequence->SetId(GetInstanceID());
}
