/*
 * Runs a ring of pooled snowballs that follows the hero, turns about its centre and damages the
 * enemies it touches. Start builds the balls for the current level and chains itself into the
 * run's level-up action, which rebuilds the ring when a bonus ball is due. On the physics step
 * UpdateSnowEye moves the ring, turns the centre and slides the balls along their arms by a rate
 * from 0 at the inner radius to 1 at the outer one. A ball's trigger reports contacts back to
 * OnHitEnemy, which works out the damage from the hero's current stats.
 */
#include "perks/PerkSnowEye.h"

#include <cmath>
#include <numbers>

#include "app/GameConstants.h"
#include "app/GameEvent.h"
#include "app/SimpleLog.h"
#include "content/GamePrefabManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "enemies/ZombieController.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

GameDataManager& PerkSnowEye::RunState() {
    if (!m_GameDataManager) m_GameDataManager = GameDataManager::getInstance();
    return *m_GameDataManager;
}

void PerkSnowEye::Awake() {
    if (auto* anim = m_SnowBallAnim.Get()) anim->SetSortingOrder(kSortingOrder);
    if (auto* trail = m_TrailRenderer.Get()) trail->SetSortingOrder(kSortingOrder);
}

// The balls are built from the current level before the level-up action is chained, so later
// level-ups start from a complete ring.
void PerkSnowEye::Start() {
    InitSnowBall(0);
    // The run state has one level-up action: the ring joins whatever is already listening.
    GameDataManager& run = RunState();
    // The action can outlive this ring, so it captures a handle that can be tested instead of the
    // bare pointer.
    engine::Handle<PerkSnowEye> self(this);
    run.m_OnLevelUp = [previous = run.m_OnLevelUp, self](int level) {
        if (previous) previous(level);
        if (self) self->OnHeroLevelUp(level);
    };
    m_Subscribed = true;
    NotificationCenter::DefaultCenter()->AddObserver(this, NotificationKey::OnHeroRevive);
}

void PerkSnowEye::OnDestroy() {
    // A destroyed ring's handle is empty, so the chained level-up action skips it from now on.
    if (m_Subscribed)
        NotificationCenter::DefaultCenter()->RemoveObserver(this, NotificationKey::OnHeroRevive);
}

// With a minimum of 2 and a step of 4, levels 1 to 4 give 2 balls, levels 5 to 8 give 3 and level
// 9 gives 4. A step of 0 or less means no bonus and avoids the division.
int PerkSnowEye::BallCountForLevel(int level) const {
    const int bonus = m_LevelToGetBonusBall > 0 ? (level - 1) / m_LevelToGetBonusBall : 0;
    return m_MinBallCount + bonus;
}

void PerkSnowEye::InitSnowBall(int) {
    // Both pools are registered before CreateSnowBall takes the first ball.
    if (m_SnowBallPrefab) GamePrefabManager::CreateRecyleBin(m_SnowBallPrefab, m_MaxBallCount);
    if (m_DamPrefab) GamePrefabManager::CreateRecyleBin(m_DamPrefab, kHitEffectPool);
    m_RunTime = 0;
    m_CurrR = m_MinR;
    // Not capped by the maximum: a ring taken late starts with every ball its level gives.
    const int count = BallCountForLevel(RunState().m_Level);
    ClearAllSnowBall();
    CreateSnowBall(count);
}

void PerkSnowEye::SetBallCount(int count) {
    ClearAllSnowBall();
    CreateSnowBall(count);
}

// Balls go back to the pool, last one first; a handle whose ball no longer exists is skipped.
void PerkSnowEye::ClearAllSnowBall() {
    for (auto it = m_SnowBall.rbegin(); it != m_SnowBall.rend(); ++it)
        if (SnowEyeBall* ball = it->Get()) engine::ObjectPool::Instance().Return(ball->GetGameObject());
    m_SnowBall.clear();
}

// Clearing the list here returns nothing to the pool, so ClearAllSnowBall has to run first or the
// old balls would stay in the scene untracked.
void PerkSnowEye::CreateSnowBall(int count) {
    m_SnowBall.clear();
    if (!m_SnowBallPrefab || count <= 0) return;
    // The balls become children of the centre, so turning that one transform carries them all
    // round.
    engine::Transform* center = m_CenterTransform ? m_CenterTransform->GetTransform() : GetTransform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_SnowBallPrefab, center->GetPosition(), center);
        SnowEyeBall* ball = object ? object->GetComponent<SnowEyeBall>() : nullptr;
        if (!ball) {
            // An object without the ball component goes back to the pool. Its place in the circle
            // stays free, as the angles come from the loop index.
            if (object) engine::ObjectPool::Instance().Return(object);
            continue;
        }
        // Has to be set before SetInfo, which reads the two radii from the ring.
        ball->m_SnowEye = this;
        for (SnowBallTrigger* trigger : object->GetComponentsInChildren<SnowBallTrigger>(true))
            trigger->m_SnowEye = this;
        // Spreads the arms evenly: 3 balls stand at 0, 120 and 240 degrees.
        ball->SetInfo(360.0f / static_cast<float>(count) * static_cast<float>(i));
        object->SetActive(true);
        m_SnowBall.emplace_back(ball);
    }
}

// With the default step of 4, level 5 gives 3 balls and level 9 gives 4; level 13 would give 5,
// above the maximum of 4, so the ring stays as it is. The whole ring is rebuilt instead of adding
// one ball, which keeps the spacing even.
void PerkSnowEye::OnHeroLevelUp(int level) {
    SimpleLog::Log("level up");
    if (level <= 1 || m_LevelToGetBonusBall <= 0 || (level - 1) % m_LevelToGetBonusBall != 0) return;
    const int count = BallCountForLevel(level);
    if (count <= m_MaxBallCount) SetBallCount(count);
}

// The liveness test has to come first, since the state is read from the enemy itself.
bool PerkSnowEye::DoHitted(const ZombieController* enemy) {
    return engine::Object::IsAlive(enemy) && enemy->m_CurrentState != ZombieState::Die;
}

void PerkSnowEye::OnHitEnemy(engine::Collider2D& collider, engine::Vec3 hitPosition,
                             engine::ParticleSystem* hitEffect) {
    engine::GameObject* object = collider.GetGameObject();
    ZombieController* enemy = object->GetComponent<ZombieController>();
    // The collider may sit on a child object of the enemy.
    if (!enemy) enemy = object->GetComponentInParent<ZombieController>();
    if (!DoHitted(enemy)) return;
    HeroController* hero = m_Hero.Get();
    const HeroModel* stats = hero ? hero->m_HeroDataCurrent.get() : nullptr;
    if (!stats) return;
    DamModel dam;
    dam.m_DamType = DamType::Bullet;
    // Read at the moment of contact, so hero upgrades count at once. 200 damage per second at a
    // rate of 0.5 makes a hit of 100.
    dam.m_Dam = stats->GetDPS() * stats->m_Stat_SnowEyeDamRate;
    dam.m_InstanceID = InGameManager::getInstance()->GenDamInstanceID();
    // The effect plays only if the enemy reports that it took the hit.
    if (enemy->DoHitted(dam, hitPosition.xy()) && hitEffect) hitEffect->Play();
}

void PerkSnowEye::SetBallPositionRate(float rate) {
    for (auto& ball : m_SnowBall)
        if (ball) ball->SetDistanceRate(rate);
}

void PerkSnowEye::SetBallPosition(float distance) {
    for (auto& ball : m_SnowBall)
        if (ball) ball->SetDistance(distance);
}

// One full breath lasts twice the expand time. With radii 3 and 6 and 4 seconds, both curves give
// 0 at the start, 1.5 after 2 seconds, 3 after 4 and 0 again after 8. They differ in between:
// after 1 second the linear one is at 0.75 and the cosine one at about 0.44, because it eases in
// and out at the ends. An expand time of 0 or less holds the ring at the inner radius.
float PerkSnowEye::ExpandOffset(float runTime) const {
    if (m_ExpandTime <= 0) return 0;
    const float phase = std::fmod(runTime, 2 * m_ExpandTime);
    const float span = m_MaxR - m_MinR;
    if (m_LinerExpand) return span * (1 - std::fabs(phase / m_ExpandTime - 1));
    return span * (1 - std::cos(std::numbers::pi_v<float> * phase / m_ExpandTime)) / 2;
}

void PerkSnowEye::UpdateSnowEye(float dt) {
    m_RunTime += dt;
    // The position is copied from the hero's object on each step. If that object is gone the ring
    // stays where it was, but still turns and breathes.
    if (engine::GameObject* hero = m_HeroTransform.Get())
        GetTransform()->SetPosition(hero->GetTransform()->GetPosition() + engine::Vec3{0, kHeightOverHero, 0});
    engine::Transform* center = m_CenterTransform ? m_CenterTransform->GetTransform() : nullptr;
    if (center) {
        // At 1 turn per second a step of 0.02 seconds turns the centre by 7.2 degrees. Positive
        // angles run counterclockwise, hence the minus sign for clockwise.
        const float turn = m_RotateSpeed * 360.0f * dt;
        center->SetLocalRotationZ(center->GetLocalRotationZ() + (m_Clockwise ? -turn : turn));
    }
    if (m_SnowBall.empty()) return;
    const float offset = ExpandOffset(m_RunTime);
    const float span = m_MaxR - m_MinR;
    m_CurrR = m_MinR + offset;
    // Equal radii leave no span to divide by; the balls then sit at the inner radius.
    SetBallPositionRate(span != 0 ? offset / span : 0);
}

void PerkSnowEye::FixedUpdate() { UpdateSnowEye(engine::Time::fixedDeltaTime()); }

// ---- one ball ----

void SnowEyeBall::SetInfo(float startAngle) {
    // Without a ring both radii are 0 and the ball stays at the centre.
    const float inner = m_SnowEye ? m_SnowEye->m_MinR : 0;
    const float outer = m_SnowEye ? m_SnowEye->m_MaxR : 0;
    m_MinPoint = {inner, 0, 0};
    m_MaxPoint = {outer, 0, 0};
    GetTransform()->SetLocalPosition({0, 0, 0});
    GetTransform()->SetLocalRotationZ(startAngle);
    SetDistanceRate(0);
}

// Rate 0 is the inner point and 1 the outer one; with radii 3 and 6, a rate of 0.5 puts the ball
// at 4.5. Values outside that range are not clamped.
void SnowEyeBall::SetDistanceRate(float rate) {
    engine::Transform* ball = m_Ball ? m_Ball->GetTransform() : GetTransform();
    ball->SetLocalPosition(m_MinPoint + (m_MaxPoint - m_MinPoint) * rate);
}

// Takes a distance along the arm directly and ignores the two radii.
void SnowEyeBall::SetDistance(float distance) {
    engine::Transform* ball = m_Ball ? m_Ball->GetTransform() : GetTransform();
    ball->SetLocalPosition({distance, 0, 0});
}

void SnowBallTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    SimpleLog::Log("snow ball touches ", other.GetGameObject()->GetName());
    PerkSnowEye* eye = m_SnowEye.Get();
    // The tag test drops other objects before OnHitEnemy searches for an enemy component.
    if (!eye || !other.GetGameObject()->CompareTag(GameTag::ZOMBIE)) return;
    eye->OnHitEnemy(other, GetTransform()->GetPosition(), m_DamFX.Get());
}
