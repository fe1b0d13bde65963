/*
 * Drives room objects that launch things, each from its own trigger: the dart trap from a
 * repeating coroutine, the keg thrower from accumulated frame time, the block from the hero's
 * collision. For darts the coroutine only plays the attack animation; the animation's Fire event
 * starts the volley that launches them. Darts, kegs, rockets and blasts are taken from the shared
 * object pool, so each launch sets the state it depends on. Delayed callbacks and animation
 * listeners hold a handle to their owner and do nothing once it is gone.
 */
#include "level/ProjectileTraps.h"

#include <cmath>
#include <random>

#include "app/CallFuncDelay.h"
#include "app/GameConstants.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieAnimEvent.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "level/LevelAnim.h"
#include "level/Platforms.h"
#include "roster/RocketController.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"
#include "weapons/AOEDamFX.h"

namespace {
constexpr const char* kBuiltInDart = "Prefabs/GamePlay/Characters/Enemy/ZombieBullet/Z_DartBullet";

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }

// Needs low <= high, as the standard distribution does; callers with computed bounds have to keep
// them in order.
float Uniform(float low, float high) {
    std::uniform_real_distribution<float> draw(low, high);
    return draw(GameUtils::Random());
}

// A point of the room box (the loaded map's four walls): its centre plus, on each axis, a uniform offset
// within half the box size times `scale`. The block's own position when no map is loaded.
engine::Vec2 RandomPosInRoom(float scale, engine::Vec2 fallback) {
    auto* map = engine::FindObjectOfType<MissionStoryModeController>();
    // One missing wall is enough to use the fallback, since the box needs all four.
    if (!map || !map->m_WallLeft || !map->m_WallRight || !map->m_WallTop || !map->m_WallBottom) return fallback;
    const float left = map->m_WallLeft->GetTransform()->GetPosition().x;
    const float right = map->m_WallRight->GetTransform()->GetPosition().x;
    const float top = map->m_WallTop->GetTransform()->GetPosition().y;
    const float bottom = map->m_WallBottom->GetTransform()->GetPosition().y;
    const engine::Vec2 centre{(left + right) / 2, (top + bottom) / 2};
    // The absolute values keep both halves non-negative even if the walls are swapped, so Uniform
    // gets ordered bounds. With walls at x = -10 and 10 and a scale of 0.75, the centre is 0 and x
    // falls between -7.5 and 7.5.
    const engine::Vec2 half{std::fabs(right - left) / 2 * scale, std::fabs(top - bottom) / 2 * scale};
    return {centre.x + Uniform(-half.x, half.x), centre.y + Uniform(-half.y, half.y)};
}
}  // namespace

// --- DartTrap ------------------------------------------------------------------------------------------

void DartTrap::OnCreate() {
    // The base runs first, and m_TrapData must be set by the time it returns, because the next
    // line dereferences it unchecked.
    TrapController::OnCreate();
    m_TrapData->m_TrapType = TrapType::Dart;
    if (!m_PrefBullet)
        if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) m_PrefBullet = prefabs->m_PrefDartBullet;
    // Last resort: a prefab set on the trap wins, then the prefab manager's, then this resource
    // path.
    if (!m_PrefBullet) m_PrefBullet = engine::Resources::Load<engine::ObjectTemplate>(kBuiltInDart);
    m_BulletData.Normalize();
    CalcDam();
    UpdateSize();
}

// Starts again from the base damage at each call, so calling it twice does not compound the
// factors. Without an enemy row the base is 150; with a run scale of 1.2 and a room increment of
// 0.5 that gives 150 * 1.2 * 1.5 = 270.
void DartTrap::CalcDam() {
    float dam = 150;
    if (auto row = GameDataManager::GetEnemyData("Dart")) dam = row->m_DamShot;
    // Darts hit as hard as the room's enemies: the run's factor and the room's own increment.
    if (GameDataManager* run = GameDataManager::getInstance()) {
        dam *= run->m_EnemyDMGScaleStats;
        if (run->m_CurMission) dam *= 1 + run->m_CurMission->m_Edmgi;
    }
    m_BulletData.m_Dam = dam;
}

// The Fire listener is attached before StartShoot, so the first attack animation already has
// someone to answer its event.
void DartTrap::OnStart() {
    TrapController::OnStart();
    levelanim::SetupPose(m_Anim);
    levelanim::Clear(m_Anim);
    if (auto* state = levelanim::State(m_Anim)) {
        engine::Handle<DartTrap> self(this);
        state->AddEventListener(ZombieAnimEvent::Fire, [self](engine::anim::TrackEntry&, const engine::anim::Event&) {
            if (self) self->OnFire();
        });
    }
    StartShoot();
}

void DartTrap::ActiveTrap() {
    TrapController::ActiveTrap();
    levelanim::Set(m_Anim, 0, "idle", true);
}

// The end point is placed in its parent's local space, so a rotated parent turns the line of fire
// with it. SpawnBullet aims at this point, which makes the range take effect without further work.
void DartTrap::UpdateSize() {
    if (m_EndPos) m_EndPos->GetTransform()->SetLocalPosition({0, m_BulletData.m_BulletRange, 0});
}

// Adds the range to the base's record and stores the whole text again, so the saved data matches
// what is returned.
TrapJson DartTrap::UpdateData() {
    TrapJson j = TrapController::UpdateData();
    j["range"] = m_BulletData.m_BulletRange;
    m_TrapData->m_Data = j.dump();
    return j;
}

void DartTrap::ApplyData() {
    TrapController::ApplyData();
    TrapJson j = DataObject();
    // A record without a range keeps the template's.
    auto range = j.find("range");
    // Text, null or a non-finite number leaves the range alone; a negative one becomes 0. The end
    // point has to be moved afterwards, as it does not follow m_BulletRange by itself.
    if (range != j.end() && range->is_number() && std::isfinite(range->get<double>()))
        m_BulletData.m_BulletRange = std::max(0.0f, range->get<float>());
    UpdateSize();
}

void DartTrap::StartShoot() {
    m_IsShooting = true;
    // Stops a cycle already running, or a second call would leave two cycles firing side by side.
    if (m_Cycle.IsRunning()) StopCoroutine(m_Cycle);
    m_Cycle = StartCoroutine(IAttackCycle());
}

// Stops only the attack cycle. A volley runs in its own coroutine, so one that has begun still
// fires its remaining darts.
void DartTrap::EndShoot() {
    m_IsShooting = false;
    if (m_Cycle.IsRunning()) StopCoroutine(m_Cycle);
}

engine::Routine DartTrap::IAttackCycle() {
    while (m_IsShooting) {
        AnimAttack();
        // The 0.05 s floor keeps a zero or negative round time from starting an attack on
        // practically every frame.
        co_await engine::WaitForSeconds(m_RoundTime > 0.05f ? m_RoundTime : 0.05f);
    }
}

// Launches nothing itself: the darts leave when the "attack" animation raises Fire. While the trap
// is inactive the cycle keeps ticking and this returns early, so shooting resumes without a
// restart.
void DartTrap::AnimAttack() {
    if (!IS_ACTIVE) return;
    levelanim::Clear(m_Anim);
    levelanim::Set(m_Anim, 0, "attack", false);
    levelanim::Add(m_Anim, 0, "idle", true);
}

void DartTrap::OnFire() { StartCoroutine(IVolley()); }

// With three bullets and a gap of 0.05 s, darts leave at about 0, 0.05 and 0.1 s. Both positions
// are read for each dart, so a moving trap spreads its volley.
engine::Routine DartTrap::IVolley() {
    for (int i = 0; i < m_BulletsPerShot; ++i) {
        SpawnBullet();
        co_await engine::WaitForSeconds(m_DeltaTimeBullet);
    }
}

void DartTrap::SpawnBullet() {
    if (!m_PrefBullet || !m_StartPos || !m_EndPos) return;
    const engine::Vec3 from = m_StartPos->GetTransform()->GetPosition();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefBullet, from);
    auto* dart = object ? object->GetComponent<ZombieBulletController>() : nullptr;
    if (!dart) return;
    // Each dart gets a clone, so later changes to the trap's bullet data are not written into the
    // object a flying dart was given.
    dart->SetData(m_BulletData.Clone());
    object->GetTransform()->SetPosition(from);
    dart->StartMove(m_EndPos->GetTransform()->GetPosition());
    ++m_DartsFired;
}

// --- AutoSpawnBombTrap ---------------------------------------------------------------------------------

void AutoSpawnBombTrap::OnCreate() {
    TrapController::OnCreate();
    m_TrapData->m_TrapType = TrapType::AutoSpawnBomb;
    FindWarningPos();
    if (m_PrefKeg) GamePrefabManager::CreateRecyleBin(m_PrefKeg, 5);
}

void AutoSpawnBombTrap::Update() { UpdateSpawnKeg(); }

// Time accumulates only while the trap is active, and a pause keeps what was already counted.
// Resetting to 0 drops any overshoot, so a long frame yields one keg at most. The period starts
// over even when SpawnKeg declines to launch.
void AutoSpawnBombTrap::UpdateSpawnKeg() {
    if (!IS_ACTIVE) return;
    m_TimeCount += engine::Time::deltaTime();
    if (m_TimeCount < m_SpawnPeriod) return;
    m_TimeCount = 0;
    SpawnKeg();
}

// The random launch uses the sign of m_KegSpeed as its horizontal direction: -10 throws left, with
// an upward speed between 0 and 10. With a target the direction comes from the positions, so only
// the magnitude counts: an offset of (3, 4) at speed -10 gives (6, 8).
engine::Vec2 AutoSpawnBombTrap::KegVelocity() const {
    if (RANDOM_DIRECT || !m_TargetShoot) return {m_KegSpeed, Uniform(0, 10)};
    const engine::Vec2 to = XY(m_TargetShoot->GetTransform()->GetPosition()) - XY(GetTransform()->GetPosition());
    return to.Normalized() * std::fabs(m_KegSpeed);
}

void AutoSpawnBombTrap::SpawnKeg() {
    if (!InGameManager::CAN_SPAWN_ENEMY || !m_PrefKeg) return;
    const engine::Vec3 pos = GetTransform()->GetPosition();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefKeg, pos);
    auto* keg = object ? object->GetComponent<ZombieBomb>() : nullptr;
    if (!keg) return;
    if (!keg->m_ZombieData) {
        // A keg that carries no stats of its own hits as the thrower's row says.
        auto row = GameDataManager::GetEnemyData(TrapTypeName(TrapType::AutoSpawnBomb));
        if (!row) {
            row = std::make_shared<ZombieModel>();
            row->m_DamShot = 100;
        }
        if (GameDataManager* run = GameDataManager::getInstance()) row->m_DamShot *= run->m_EnemyDMGScaleStats;
        keg->SetData(row);
    }
    // The velocity is set after DoDrop, so the launch speed is what stands whatever the drop does
    // to the body. The warning comes last and is reached only when a keg was really launched.
    keg->DoDrop(XY(pos));
    keg->SHAKE_WHEN_BOOM = true;
    if (auto* body = keg->m_RigidBody2D.Get()) body->SetVelocity(KegVelocity());
    ShowWarning();
}

void AutoSpawnBombTrap::ShowWarning() {
    if (!NEED_WARNING) return;
    // Looked up again for each keg, so the marker follows a trap that has moved since OnCreate.
    FindWarningPos();
    InGameManager::ShowWarning(m_WarningPos.x, m_WarningPos.y, 0, 1);
}

void AutoSpawnBombTrap::FindWarningPos() {
    const engine::Vec2 pos = XY(GetTransform()->GetPosition());
    m_WarningPos = pos;
    m_MaskCamBox = engine::LayerMask::GetMask({GameTag::CAM_BOX});
    if (m_DirectShoot.x == 0 && m_DirectShoot.y == 0) return;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(pos, m_DirectShoot, 20, m_MaskCamBox);
    if (hit) m_WarningPos = hit.point + m_DirectShoot.Normalized() * 1.8f;
}

// --- SpawnBulletBlock ----------------------------------------------------------------------------------

void SpawnBulletBlock::Awake() {
    // The resting position is kept because the bump animation returns to it.
    m_InitPos = XY(GetTransform()->GetPosition());
    if (!m_RigidBody) m_RigidBody = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    LoadPrefab();
}

void SpawnBulletBlock::LoadPrefab() {
    if (m_BulletType == BulletType::Exploding) {
        if (GamePrefabManager* prefabs = GamePrefabManager::getInstance())
            m_PrefabExplosion = prefabs->GetPrefabAOEDamFX(DamEffectName(DamEffect::Normal));
    } else if (m_PrefabRocket) {
        GamePrefabManager::CreateRecyleBin(m_PrefabRocket, 3);
    }
}

void SpawnBulletBlock::Start() {
    if (auto* anim = m_Anim.Get()) anim->Initialize();
    DoIdle();
    AnimSpecial();
}

void SpawnBulletBlock::DoIdle() {
    levelanim::Empty(m_Anim);
    levelanim::Set(m_Anim, 0, m_CountBullet <= 0 ? "inactive" : "idle", true);
}

void SpawnBulletBlock::AnimSpecial() {
    if (m_CountBullet > 0) levelanim::Set(m_Anim, 1, "special", false);
    engine::Handle<SpawnBulletBlock> self(this);
    // The flourish repeats for as long as the block lives, and stops with it.
    CallFuncDelay::CallFunc(3.5f, true, [self] {
        if (self) self->AnimSpecial();
    });
}

// Worked out when a rocket or blast is launched: a hero with damage 20 gives 280. It is 0 once the
// hero is gone, which can happen midway through a storm of blasts.
float SpawnBulletBlock::GetDam() const {
    const HeroController* hero = m_Hero.Get();
    return hero && hero->m_HeroData ? hero->m_HeroData->m_Dmg * 14 : 0;
}

size_t SpawnBulletBlock::PickTargetIndex(size_t count) {
    // Also covers 0, where count - 1 would wrap round to the largest size_t. Index 0 is then no
    // valid element, so callers check for an empty list first.
    if (count <= 1) return 0;
    std::uniform_int_distribution<size_t> pick(0, count - 1);
    return pick(GameUtils::Random());
}

// The angle is measured from the positive x axis. For v = (3, 4) the length is 5 and the angle
// about 53 degrees, and the rise of 4 exceeds 2, so it counts if the hero is lower than the block
// and within 1.2 units sideways.
bool SpawnBulletBlock::IsBumpFromBelow(engine::Vec2 v, engine::Vec2 blockPos, engine::Vec2 heroPos) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // No motion means no direction, and dividing by the length would fail.
    if (length <= 0) return false;
    const float angle = std::acos(std::clamp(v.x / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    return angle > 45 && v.y > 2 && std::fabs(blockPos.x - heroPos.x) <= 1.2f && heroPos.y < blockPos.y;
}

void SpawnBulletBlock::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(GameTag::HERO)) return;
    // The hero's motion relative to the block: upward when it jumps into it from below.
    const engine::Vec2 v = collision.relativeVelocity * -1.0f;
    if (!IsBumpFromBelow(v, XY(GetTransform()->GetPosition()), XY(other->GetTransform()->GetPosition()))) return;
    m_Hero = other->GetComponent<HeroController>();
    if (m_Hero) OnHeroCollide();
}

void SpawnBulletBlock::OnHeroCollide() {
    engine::Transform* transform = GetTransform();
    auto bump = engine::Sequence::Create();
    // Both moves aim at heights derived from m_InitPos, not the current one, so overlapping bumps
    // cannot make the block creep upwards.
    bump->Append(engine::DOMoveY(*transform, m_InitPos.y + 0.5f, 0.1f)).Append(engine::DOMoveY(*transform, m_InitPos.y, 0.1f));
    bump->SetId(GetInstanceID());
    SoundConfig* sounds = SoundConfig::getInstance();
    // An empty block still bounces but gives only the landing sound and launches nothing.
    if (m_CountBullet <= 0) {
        if (sounds) sounds->PlaySoundHeroLand();
        return;
    }
    if (sounds) sounds->PlaySoundCoinCollect();
    levelanim::Set(m_Anim, 1, "active", false);
    m_CountBullet -= 1;
    if (m_CountBullet <= 0) {
        engine::Handle<SpawnBulletBlock> self(this);
        // The delay lets the "active" flourish show before the tracks are emptied for the spent
        // look.
        CallFuncDelay::CallFunc(0.25f, false, [self] {
            if (!self) return;
            levelanim::Empty(self->m_Anim);
            levelanim::Set(self->m_Anim, 0, "inactive", false);
        });
    }
    if (m_BulletType == BulletType::Exploding)
        StartCoroutine(ISpawnExplosion());
    else
        SpawnRocket();
}

void SpawnBulletBlock::SpawnRocket() {
    HeroController* hero = m_Hero.Get();
    if (!m_PrefabRocket || !hero) return;
    const engine::Vec3 from = GetTransform()->GetPosition() + engine::Vec3{0, 1, 0};
    engine::GameObject* target = hero->m_CurAimTarget.Get();
    std::vector<engine::Handle<ZombieController>> enemies;
    // Handles to enemies that are gone are dropped first, so the random index can only land on a
    // live one.
    for (const auto& enemy : hero->m_ListEnemies)
        if (enemy) enemies.push_back(enemy);
    // A listed enemy takes precedence over the hero's current aim target, which serves only when
    // the list has none. The rocket goes for the enemy's hit box if it has one, otherwise for its
    // main object.
    if (!enemies.empty()) {
        ZombieController* chosen = enemies[PickTargetIndex(enemies.size())].Get();
        target = chosen->m_HitBox ? chosen->m_HitBox.Get() : chosen->GetGameObject();
    }
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefabRocket, from);
    auto* rocket = object ? object->GetComponent<FollowRocket>() : nullptr;
    if (!rocket) return;
    rocket->StartLockTarget(target);
    rocket->m_Dam = GetDam();
    rocket->m_CurDirect = {0, 10};
    rocket->UpdateRotationImmediate();
    // Written again after the rotation update, so the rocket sets off straight up whatever that
    // call did to the direction.
    rocket->m_CurDirect = {0, 10};
    // The rocket appears just one unit above the block's position, so the pair must ignore each
    // other or it could strike the block that launched it.
    if (m_Collider && rocket->m_Collider) engine::Physics2D::IgnoreCollision(m_Collider.Get(), rocket->m_Collider.Get());
}

void SpawnBulletBlock::SpawnExplosion() { StartCoroutine(ISpawnExplosion()); }

// Releases 25 blasts, the first on the block and the others at random points in the middle three
// quarters of the room. The waits run from 0.016 to 0.024 s, so the storm lasts about half a
// second.
engine::Routine SpawnBulletBlock::ISpawnExplosion() {
    if (!m_PrefabExplosion) co_return;
    for (int i = 0; i < 25; ++i) {
        const engine::Vec2 own = XY(GetTransform()->GetPosition());
        const engine::Vec2 at = i == 0 ? own : RandomPosInRoom(0.75f, own);
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(m_PrefabExplosion, {at.x, at.y, 0}, InGameManager::GetBulletParent());
        if (auto* blast = object ? object->GetComponent<AOEDamFX>() : nullptr) {
            blast->REQUIRE_SHAKE_CAM = true;
            blast->DoBoom(GetDam(), {at.x, at.y, 0}, DamEffect::Normal);
        }
        co_await engine::WaitForSeconds(0.02f * Uniform(0.8f, 1.2f));
    }
}

void SpawnBulletBlock::SetPositionToFloor() {
    const engine::Vec3 pos = GetTransform()->GetPosition();
    float y = 0;
    // Only the height changes, and without a floor below the block stays where it is.
    if (FindFloorBelow(XY(pos), y)) GetTransform()->SetPosition({pos.x, y, pos.z});
}

// --- WarningBomb ---------------------------------------------------------------------------------------

void WarningBomb::Awake() {
    if (!m_AnimWarning) m_AnimWarning = GetGameObject()->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    if (m_AnimWarning && m_AnimName.empty()) m_AnimName = m_AnimWarning->InitialAnimation();
}

// The marker keeps its own z, so its depth is unaffected by the 2D position. Invoke finds
// HideWarning by name through the class's method table, so renaming the method means changing the
// table entry and this string too.
void WarningBomb::ShowWarning(engine::Vec2 position, float timeShow, bool loop) {
    const float z = GetTransform()->GetPosition().z;
    GetTransform()->SetPosition({position.x, position.y, z});
    GetGameObject()->SetActive(true);
    Invoke("HideWarning", timeShow);
    levelanim::Clear(m_AnimWarning);
    levelanim::Set(m_AnimWarning, 0, m_AnimName, loop);
}

// The marker goes back to the pool instead of being destroyed, which is why ShowWarning sets
// position, active state and animation afresh.
void WarningBomb::HideWarning() {
    GetGameObject()->SetActive(false);
    engine::ObjectPool::Instance().Return(GetGameObject(), 1);
}
