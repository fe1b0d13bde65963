// The gun's flight stats on a hero bullet: the timed updates of the physics step (angle velocity,
// snowball growth, homing, the boomerang's way home), what the ground does to a bullet (reflections,
// the boomerang's turn, ground frags), the frag, blizzard and split spawns, and the muzzle blast.
#include <cmath>
#include <stdexcept>

#include "app/GameConstants.h"
#include "app/MyUtils.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "weapons/BulletController.h"

namespace {
constexpr float kSnowGrowthPerTick = 0.1f;
// Damage gained per snowball tick is the sprite's new scale divided by this.
constexpr float kSnowDamageDivisor = 2.5f;
constexpr float kEnemyFragSpeed = 20;
constexpr float kSplitAimDistance = 10;
constexpr float kBoomAtShootDelay = 0.05f;
constexpr float kBoomAtShootLife = 0.5f;
constexpr float kReflectRayLength = 2;
// Squared, so the real distance is about 0.71 units.
constexpr float kSqrBornDistance = 0.5f;
// Five steps of 0.02 s add up to a little less than 0.1 in floats; a tick is due within this much.
constexpr float kTickSlack = 1e-4f;

engine::Vec2 XY(engine::Vec3 v) { return {v.x, v.y}; }
engine::Vec3 XYZ(engine::Vec2 v) { return {v.x, v.y, 0}; }
// The result lies between -180 and 180, so a difference of two such angles needs wrapping before
// it is used as a turn.
float Degrees(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

bool IsGround(engine::Collider2D* collider) {
    return collider && collider->GetGameObject()->CompareTag(GameTag::GROUND);
}

// Takes twice the part along the normal out of the vector, which keeps its length: (3, -4) against
// a floor normal of (0, 1) has a dot of -4 and becomes (3, 4).
engine::Vec2 Mirror(engine::Vec2 v, engine::Vec2 normal) {
    const engine::Vec2 n = normal.Normalized();
    const float dot = v.x * n.x + v.y * n.y;
    return {v.x - 2 * dot * n.x, v.y - 2 * dot * n.y};
}
}  // namespace

// ---- timed updates of the physics step ----

void BulletController::UpdateBulletMovement() {
    // A bullet on its way back ticks even when its gun has no angle velocity.
    if (m_WeaponData->m_Stat_AngleVelocity == 0 && !isMoveBack) return;
    timeCount += engine::Time::fixedDeltaTime();
    // With a 0.02 s step and the default timeStep of 0.1 this passes on every fifth step. The
    // counter restarts at zero, so any excess is dropped, not carried over.
    if (timeCount + kTickSlack < timeStep) return;
    timeCount = 0;
    // The stat is handed over whole on each tick, so it is an amount per tick, not per second.
    UpdateBulletVelocity(m_WeaponData->m_Stat_AngleVelocity);
}

// Keeps its own counter beside the angle tick, since both can run in one flight and each resets
// its counter.
void BulletController::UpdateSnowBallEffect() {
    const float growth = m_WeaponData->m_Stat_SnowBall;
    if (growth <= 0) return;
    snowTimeCount += engine::Time::fixedDeltaTime();
    if (snowTimeCount + kTickSlack < timeStep) return;
    snowTimeCount = 0;
    // Growth is linear, while the damage gain rises with the size. A stat of 2 takes scale 1 to
    // 1.2 and adds 0.48 damage; the next tick reaches 1.4 and adds 0.56.
    const float scale = GetTransform()->GetLocalScale().x + growth * kSnowGrowthPerTick;
    GetTransform()->SetLocalScale({scale, scale, scale});
    m_Dmg += scale / kSnowDamageDivisor;
}

void BulletController::UpdateHoming() {
    // A boomerang on its way home is steered by UpdateBoomerang, and homing must not pull against
    // it.
    if (!ActivateHoming || (IsBoomerangGun() && isMoveBack)) return;
    m_TimeHoming -= engine::Time::fixedDeltaTime();
    if (m_TimeHoming > 0) return;
    // The interval restarts in full. At 0.02 s per step, 0.05 falls below zero on the third step,
    // so a turn comes every 0.06 s, which is at most 100 degrees per second.
    m_TimeHoming = m_DeltaTimeHoming;
    if (engine::GameObject* target = m_TargetMove.Get()) {
        m_TargetPos = target->GetTransform()->GetPosition();
        const engine::Vec2 toTarget = XY(m_TargetPos - GetTransform()->GetPosition());
        // Wrapping picks the short way round: a heading of 170 and a target at -170 differ by
        // -340, which becomes 20, so the bullet turns 6 degrees forward instead of swinging back
        // through zero.
        const float a = std::remainder(Degrees(toTarget) - Degrees(Heading2D()), 360.0f);
        // Within one turn's reach the heading snaps onto the target, which stops it from swinging
        // from side to side. The vector then has the length of the distance, so m_MoveDirect
        // cannot be taken for a unit vector.
        if (a == 0 || std::abs(a) <= kHomingTurnDegrees)
            m_MoveDirect = XYZ(toTarget);
        else
            m_MoveDirect = XYZ(MyUtils::RotateVector2(Heading2D(), a > 0 ? kHomingTurnDegrees : -kHomingTurnDegrees));
    }
    // Reached without a target too: the bullet then flies on along its last heading.
    TurnToHeading();
    if (m_RB) ReApplyVelocity();
}

// Aims straight at the hero's hit box on each call, with no turn limit, so the bullet follows a
// moving hero. If the hero or the box is gone, the last heading stands.
void BulletController::UpdateBoomerang() {
    if (!IsBoomerangGun() || !isMoveBack) return;
    HeroController* hero = m_Hero.Get();
    HeroHitboxController* box = hero ? hero->m_HitBox.Get() : nullptr;
    if (!box) return;
    m_TargetMove = box->GetGameObject();
    const engine::Vec2 heading = XY(box->GetTransform()->GetPosition() - GetTransform()->GetPosition());
    m_MoveDirect = XYZ(heading);
    RunTimetan = std::atan2(heading.y, heading.x);
    // BoomerangTan holds the last applied angle in radians, so an unchanged angle does not set the
    // rotation again.
    if (RunTimetan != BoomerangTan) {
        GetTransform()->SetRotationZ(RunTimetan * engine::kRad2Deg);
        BoomerangTan = RunTimetan;
    }
    if (m_RB) ReApplyVelocity();
}

// ---- the ground ----

void BulletController::TurnBackAsBoomerang(bool predead) {
    isMoveBack = true;
    // The mark is only ever set here, not cleared. It lets the bullet leave the ground it turned
    // at without OnCollisionExit2D ending the flight for it.
    if (predead) m_Predead = true;
    RefreshDamInstanceID();  // enemies hit on the way out can be hit again on the way back
    UpdateBulletVelocity(360);
}

// The first half of a ground contact. While reflections remain, the counting and turning wait for
// OnCollisionExit2D; once they are used up, a plain bullet ends here and a frag gun's bullet lives
// on until the exit.
void BulletController::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (!GetGameObject()->activeInHierarchy() || !IsGround(collision.collider)) return;
    const WeaponModel& gun = *m_WeaponData;
    // Each new contact allows one fan of frags; the ground spawn takes the permission away again.
    AllowSpawnFrag = true;
    // The count rises on exit. With 2 reflections allowed, the first two contacts find 0 and 1 and
    // pass, and the third finds 2 and stops here.
    if (m_ReflectCount >= gun.m_Stat_GroundReflect) {
        if (m_Reflectable) {
            HeroController* hero = m_Hero.Get();
            if (hero && hero->ActivateHomingShot) {
                // A reflectable bullet that has not begun to home, or below has not turned back,
                // is left flying although its reflections are spent.
                if (!ActivateHoming) return;
                DoBoomWithGround(*collision.collider);
            }
            if (gun.m_Stat_Boomerang) {
                if (!isMoveBack) return;
                DoBoomWithGround(*collision.collider);
            }
        } else if (gun.m_Stat_FragImpactCount == 0) {
            DoBoomWithGround(*collision.collider);
        }
    }
    // The bullet vanishes from sight but its body must stay alive: the exit handler reads its
    // velocity to aim the frags, then ends the flight because of m_Predead.
    if (gun.m_Stat_FragImpactCount > 0 && !m_Reflectable && !gun.m_Stat_Boomerang && IS_ACTIVE) {
        m_Predead = true;
        if (_BulletSprite) _BulletSprite->SetEnabled(false);
        if (m_Trail) m_Trail->Clear();
        SpawnImpactFX();
    }
}

void BulletController::OnCollisionExit2D(engine::Collision2D& collision) {
    // The muzzle blast ignores the ground when leaving it.
    if (m_WeaponData->m_PositionType == WeaponModel::BulletPositionType::start_shoot) return;
    if (!GetGameObject()->activeInHierarchy() || !IsGround(collision.collider)) return;
    const WeaponModel& gun = *m_WeaponData;
    // The frags come first because the branches below may end the flight they are spawned from.
    if (gun.m_Stat_FragImpactCount > 0) DoSpawnFragBulletCollideGround(*collision.collider);
    AllowSpawnFrag = true;
    // The reflection counts on leaving, when the body already moves along its new course, which
    // CheckRotationAndVelocity then takes up.
    if (m_ReflectCount < gun.m_Stat_GroundReflect) {
        ++m_ReflectCount;
        EndReflection = true;
        CheckRotationAndVelocity();
        RefreshDamInstanceID();  // enemies hit before the bounce can be hit again
    } else if (!gun.m_Stat_Boomerang) {
        // Without reflections left, a plain bullet ends. A boomerang turns home the first time and
        // ends the next time, unless m_Predead says it already turned at this contact.
        DoBoomWithGround(*collision.collider);
    } else if (!isMoveBack) {
        isMoveBack = true;
        TurnToHeading();
    } else if (!m_Predead) {
        DoBoomWithGround(*collision.collider);
    }
    if (m_Predead && !gun.m_Stat_Boomerang && IS_ACTIVE) ForceDestroy();
}

void BulletController::DoBoomWithGround(engine::Collider2D&) {
    if (GetGameObject()->activeInHierarchy()) GroundImpactEffect();
}

// A boomerang still on its way out shows the impact but turns back instead of ending.
void BulletController::GroundImpactEffect() {
    if (!IS_ACTIVE) return;
    SpawnImpactFX();
    if (IsBoomerangGun() && !isMoveBack) {
        TurnBackAsBoomerang(true);
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // Tweens may be filed under the transform or under the object's id, so both are stopped before
    // the object is given up. As it is pooled, a leftover tween would run into its next flight.
    tweens.KillTarget(GetTransform());
    tweens.Kill(GetGameObject()->GetInstanceID());
    if (m_RB) m_RB->SetVelocity({0, 0});
    ForceDestroy();
}

bool BulletController::CheckCollideGroundBorn(engine::Collider2D& collider) {
    if (m_WeaponData->m_PositionType != WeaponModel::BulletPositionType::frag_bullet) return false;
    const engine::Vec3 offset = GetTransform()->GetPosition() - m_PosStart;
    // The distance is taken from the birth point. A frag 0.5 units away (0.25 squared) is still
    // covered; at 0.8 units (0.64) it meets ground like any other bullet.
    if (offset.SqrLength() > kSqrBornDistance) return false;
    return !collider.OverlapPoint(Position2D());
}

// True means ground was met, not that the flight ended. The bullet ends only on a solid collider,
// with its reflections used up and a gun that collides with ground; in the other cases it flies on
// with a fresh damage event.
bool BulletController::CheckCollideWithGround(engine::Collider2D& collider) {
    if (!collider.GetGameObject()->CompareTag(GameTag::GROUND) || CheckCollideGroundBorn(collider)) return false;
    RefreshDamInstanceID();
    if (!collider.isTrigger() && m_ReflectCount >= m_WeaponData->m_Stat_GroundReflect &&
        m_WeaponData->m_CollideWithGround)
        DoBoomWithGround(collider);
    return true;
}

bool BulletController::CheckCollideWithGround(engine::Collider2D& collider, engine::Vec3, engine::Vec3) {
    // Comes before the tag test, so the solid collider stays on even when the answer is false.
    if (m_PhysicCollider) m_PhysicCollider->SetEnabled(true);
    if (!collider.GetGameObject()->CompareTag(GameTag::GROUND)) return false;
    RefreshDamInstanceID();
    if (!collider.isTrigger() && m_ReflectCount >= m_WeaponData->m_Stat_GroundReflect &&
        m_WeaponData->m_CollideWithGround)
        DoBoomWithGround(collider);
    return true;
}

engine::Routine BulletController::IApplyBoomWithGround() {
    co_await engine::WaitForFixedUpdate();
    // The flight may have ended during the wait; going on would show an impact for a bullet that
    // is already done.
    if (!IS_ACTIVE) co_return;
    SpawnImpactFX();
    if (IsBoomerangGun() && !isMoveBack) {
        // Unlike GroundImpactEffect this does not set m_Predead, so the next ground the boomerang
        // leaves on its way home ends it.
        TurnBackAsBoomerang(false);
        co_return;
    }
    engine::TweenManager::Instance().Kill(GetGameObject()->GetInstanceID());
    ForceDestroy();
}

// Handles corners: if the reflected course meets a surface with another normal within 2 units, it
// is mirrored once more. A heading of (0.6, -0.8) leaves a floor as (0.6, 0.8), and a wall with
// normal (-1, 0) ahead turns that into (-0.6, 0.8).
engine::Vec2 BulletController::CheckReflectVec(engine::Vec2 pos, engine::Vec2 newdir, engine::Vec2 normal) {
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(pos, newdir.Normalized(), kReflectRayLength, m_LayerGround);
    if (hit && (hit.normal.x != normal.x || hit.normal.y != normal.y)) return Mirror(newdir, hit.normal);
    return newdir;
}

engine::Routine BulletController::DoReflectWithGround(engine::Collider2D*) {
    HeroController* hero = m_Hero.Get();
    // At least one frame is waited, also when the hero is gone or reports zero.
    const int frames = std::max(hero ? hero->GetOutFrame() : 1, 1);
    for (int i = 0; i < frames; ++i) co_await engine::WaitForEndOfFrame();
    m_PosStart = GetTransform()->GetPosition();
    const engine::Vec2 heading = Heading2D().Normalized();
    // The ray starts one unit behind the bullet and reaches one unit ahead of it, so a surface the
    // bullet has already sunk into is still found.
    const engine::Vec2 origin = Position2D() - heading;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, heading, kReflectRayLength, m_LayerGround);
    // The hero is looked up again because it may have gone during the waits. The request is ended
    // before the miss test, so it is closed on a miss as well.
    if ((hero = m_Hero.Get())) hero->EndRequest();
    if (!hit) co_return;
    ++m_ReflectCount;
    m_MoveDirect = XYZ(CheckReflectVec(origin, Mirror(heading, hit.normal), hit.normal));
    const float range = m_WeaponData->m_SubRange;
    m_Dmg *= DamAfterHitFactor();
    co_await engine::WaitForFixedUpdate();
    co_await engine::WaitForEndOfFrame();
    // Two more waits have passed, so the heading is read afresh.
    const engine::Vec2 unit = Heading2D().Normalized();
    m_TargetPos = GetTransform()->GetPosition() + XYZ(unit * range);
    // Puts the bullet back where the ray test was made, undoing whatever it travelled during the
    // waits.
    GetTransform()->SetPosition(m_PosStart);
    TurnToHeading();
    if (m_RB) m_RB->SetVelocity(unit * m_WeaponData->m_BulletSpeed);
}

// ---- frags, blizzard and split ----

BulletController* BulletController::TakeChildBullet(const TemplatePtr& prefab, engine::Vec3 position) {
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, position, InGameManager::GetBulletParent());
    if (!object) return nullptr;
    BulletController* bullet = object->GetComponent<BulletController>();
    if (!bullet) {
        // An object without a bullet goes back to the pool, otherwise it would stay taken with
        // nobody to return it.
        engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    bullet->m_Hero = m_Hero;
    bullet->m_InGameManager = m_InGameManager;
    bullet->m_SceneStoryMode = m_SceneStoryMode;
    bullet->m_PhysicManager = m_PhysicManager;
    bullet->m_GamePrefabManager = m_GamePrefabManager;
    bullet->m_Soundconfig = m_Soundconfig;
    bullet->m_GameSetting = m_GameSetting;
    // The record is made once and then kept by the pooled child, so it still holds the values of
    // its last use. Callers must write each field their flight depends on.
    if (!bullet->m_WeaponData) bullet->m_WeaponData = std::make_shared<WeaponModel>();
    return bullet;
}

BulletController* BulletController::LaunchFragment(const TemplatePtr& prefab, engine::Vec3 position,
                                                   engine::Vec2 direct, float speed, bool frag) {
    BulletController* child = TakeChildBullet(prefab, position);
    if (!child) return nullptr;
    const WeaponModel& gun = *m_WeaponData;
    WeaponModel& record = *child->m_WeaponData;
    record.m_NameCode = gun.m_NameCode;
    // Based on this bullet's present damage, not the gun's: a stat of 0.5 on a bullet worn down to
    // 8 gives 4.
    record.m_Dmg = gun.m_Stat_FragImpactDam * m_Dmg;
    record.m_Range = gun.m_SubRange;
    record.m_CollideWithGround = true;
    record.m_BulletSpeed = speed;
    record.m_PositionType = WeaponModel::BulletPositionType::frag_bullet;
    // Blizzard bullets pass false: the pierce and reflect counts in their record are not written
    // here.
    if (frag) {
        record.m_Stat_Pierce = gun.m_Shrapnel_Pierce_Count;
        record.m_Stat_GroundReflect = gun.m_Shrapnel_Ground_Reflect;
    }
    child->GetTransform()->SetPosition(position);
    if (child->m_RB) child->m_RB->SetVelocity({0, 0});
    child->ResetData();
    // The born-ground check measures from this point, so it has to be the spawn place of this
    // flight.
    child->m_PosStart = position;
    child->m_MoveDirect = XYZ(direct);
    child->DoFly();
    child->IS_ACTIVE = true;
    child->TurnToHeading();
    // Entered in the scene's list so that clearing the hero bullets reaches the fragments too.
    if (SceneStoryMode* scene = GetSceneStoryMode()) scene->AddHeroBullet(child);
    return child;
}

void BulletController::DoSpawnFragBulletCollideGround(engine::Collider2D&) {
    if (!AllowSpawnFrag) return;
    // Taken away before the checks below, so an attempt that fails also uses up this contact's
    // fan.
    AllowSpawnFrag = false;
    const float speed = m_WeaponData->m_BulletSpeed;
    if (!m_RB || speed == 0) return;  // a stopped gun has no direction to fan its frags around
    const engine::Vec2 v = m_RB->velocity() / speed;
    // The fan starts 90 degrees to one side of the flight direction and covers the half circle
    // ahead.
    const engine::Vec2 b = MyUtils::RotateVector2(v, -90);
    const int n = m_WeaponData->m_Stat_FragImpactCount;
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    if (!hero->m_PrefabFragBullet) {
        engine::LogError("Prefab fragbullet null: {}", hero->m_PrefabMainBullet ? hero->m_PrefabMainBullet->GetName() : "");
        return;
    }
    const engine::Vec3 position = GetTransform()->GetPosition();
    for (int i = 1; i <= n; ++i) {
        // Dividing by n + 1 keeps frags off both edges: 3 frags stand at 45, 90 and 135 degrees
        // from the edge, which is -45, 0 and 45 around the flight direction. Each starts about one
        // unit out along its own course.
        const engine::Vec2 d = MyUtils::RotateVector2(b, 180.0f / static_cast<float>(n + 1) * static_cast<float>(i));
        LaunchFragment(hero->m_PrefabFragBullet, position + XYZ(d), d, speed, true);
    }
}

void BulletController::DoSpawnFragBulletCollideEnemy(ZombieController* enemy) {
    const engine::Vec3 p = GetTransform()->GetPosition();
    const int n = m_WeaponData->m_Stat_FragEnemyImpactCount;
    const float speed = m_WeaponData->m_BulletSpeed;
    // The muzzle blast has no body, and a gun may have no speed: neither gives a direction to fan around.
    if (!m_RB || n <= 0 || speed == 0) return;
    const engine::Vec2 velocity = m_RB->velocity();
    if (velocity.x == 0 && velocity.y == 0) return;
    // Places the first frag so that the fan is centred on the flight direction. With 3 frags it
    // starts at 60 and steps by 60, giving 60, 0 and -60; a single frag flies straight on.
    const engine::Vec2 s =
        MyUtils::RotateVector2(velocity / speed, 90.0f * static_cast<float>(n - 1) / static_cast<float>(n));
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    if (!hero->m_PrefabFragBullet) {
        engine::LogError("Prefab fragbullet null: {}", hero->m_PrefabMainBullet ? hero->m_PrefabMainBullet->GetName() : "");
        return;
    }
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 d = MyUtils::RotateVector2(s, -(180.0f / static_cast<float>(n)) * static_cast<float>(i));
        BulletController* frag = LaunchFragment(hero->m_PrefabFragBullet, p + XYZ(d), d, kEnemyFragSpeed, true);
        if (!frag) continue;
        frag->ShortHarmless();
        frag->GetGameObject()->SetName("fragBullet_" + std::to_string(frag->m_DamInstanceID));
        // The frag's own event is entered in the struck enemy's history, so the frag born on top
        // of it does not hurt it. Noting the enemy as a taker lets the frag strike the entry out
        // again when it releases that event.
        if (engine::Object::IsAlive(enemy) && enemy->m_DamHistory && enemy->m_DamHistory->ReceiveDam(frag->m_DamInstanceID))
            frag->NoteDamTaken(enemy);
    }
}

void BulletController::DoSpawnBlizzardBullet(ZombieController* enemy) {
    const engine::Vec3 p = GetTransform()->GetPosition();
    const int n = BillzardBulletsPerShot;
    const float speed = m_WeaponData->m_BulletSpeed;
    if (!m_RB || n <= 0 || speed == 0) return;
    const engine::Vec2 velocity = m_RB->velocity();
    if (velocity.x == 0 && velocity.y == 0) return;
    const float step = 360.0f / static_cast<float>(n);
    // The shards share the full circle evenly around the flight direction. For 6 the step is 60
    // and the start 150, giving 150, 90, 30, -30, -90 and -150, so with an even count none flies
    // straight ahead.
    const engine::Vec2 s = MyUtils::RotateVector2(velocity / speed, step * static_cast<float>(n - 1) / 2);
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    if (!hero->m_BlizzardPrefab) {
        engine::LogError("Prefab blizzardBullet null: ");
        return;
    }
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 d = MyUtils::RotateVector2(s, -step * static_cast<float>(i));
        // Unlike frags, the shards all start at the bullet's own position.
        BulletController* shard = LaunchFragment(hero->m_BlizzardPrefab, p, d, kEnemyFragSpeed, false);
        if (!shard) continue;
        shard->ShortHarmless();
        shard->GetGameObject()->SetName("blizzardBullet_" + std::to_string(shard->m_DamInstanceID));
        if (engine::Object::IsAlive(enemy) && enemy->m_DamHistory && enemy->m_DamHistory->ReceiveDam(shard->m_DamInstanceID))
            shard->NoteDamTaken(enemy);
    }
}

void BulletController::SpawnSubBulletsSplit() {
    const engine::Vec3 target = GetTransform()->GetPosition() + m_MoveDirect * kSplitAimDistance;
    TemplatePtr prefab = m_PrefabCritBullet;
    // A set crit template keeps the record its bullet already has, apart from the fields written
    // below. The main bullet found by the gun's name code needs a full copy of the gun.
    const bool ownRecord = static_cast<bool>(prefab);
    if (!prefab && GetGamePrefabManager())
        prefab = GetGamePrefabManager()->GetPrefabBullet(m_WeaponData->m_NameCode, "main_bullet");
    if (!prefab) return;
    HeroController* hero = m_Hero.Get();
    const float heroRatio = hero ? hero->GetSubDamRatioByHero() : 1.0f;
    const WeaponModel& gun = *m_WeaponData;
    for (int i = 0; i < gun.m_BulletsSub; ++i) {
        BulletController* sub = TakeChildBullet(prefab, GetTransform()->GetPosition());
        if (!sub) continue;
        if (!ownRecord) sub->SetWeaponData(gun);
        WeaponModel& record = *sub->m_WeaponData;
        // Must follow the copy, which would bring the flag back; with it set, the sub bullets
        // would split again on their own hits.
        record.m_Stat_SplitAtImpact = false;
        record.m_Range = gun.m_SubRange;
        record.m_Accurency = gun.m_SubAccurency;
        record.m_BulletsPerShot = gun.m_BulletsSub;
        record.m_DeltaTimeBullet = 0;
        // With 10 damage left, a sub ratio of 0.4 and a hero ratio of 1, each sub bullet carries
        // 4.
        const float dmg = heroRatio * (m_Dmg * gun.m_SubDamRatio);
        record.m_Dmg = dmg;
        sub->m_CritChance = m_CritChance;
        sub->m_CritValue = m_CritValue;
        sub->GetTransform()->SetPosition(GetTransform()->GetPosition());
        sub->StartMove(target, 2, true);
        // Written after the start, so the flight carries this figure whatever the start put there.
        sub->m_Dmg = dmg;
        // Also after the start, so that the common id is the one that stands. This bullet is
        // marked as sharing too, and its own release then leaves the id in the histories.
        sub->ShareDamInstanceID(*this);  // one damage event for all of them
    }
}

// ---- the muzzle blast ----

void BulletController::DoBoomAtShoot(engine::Vec3 startPos, engine::Vec3 targetPos, float dmg) {
    // The reset comes first so that it cannot undo the values set below.
    ResetData();
    GetTransform()->SetPosition(startPos);
    // Serves to turn the blast towards the target; no velocity is given here.
    m_MoveDirect = targetPos - startPos;
    TurnToHeading();
    if (engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get(); anim && !m_CurAnimName.empty())
        if (auto* state = anim->GetAnimationState())
            if (auto entry = state->SetAnimation(0, m_CurAnimName, false)) entry->SetMixDuration(0);
    // CheckDamAOE returns at once without this flag. It is written to the bullet's own record, so
    // the hero's gun is not changed.
    m_WeaponData->m_IsAura = true;
    IS_ACTIVE = true;
    // Kept in a field because the delayed call takes no argument.
    m_BoomAtShootDam = dmg;
    // Both names are looked up in the method table of the class, so renaming an entry there must
    // be matched here. The damage pass at 0.05 s falls well before the end at 0.5 s.
    Invoke("CheckDamAOEAtShoot", kBoomAtShootDelay);
    Invoke("EndMove", kBoomAtShootLife);
}

// Passing true leaves out the circle search, so this pass reaches the shootable objects and no
// enemies.
void BulletController::CheckDamAOEAtShoot() { CheckDamAOE(true, m_BoomAtShootDam); }
