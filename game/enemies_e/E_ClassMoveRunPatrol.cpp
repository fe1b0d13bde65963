/*
 * Patrols a platform and turns at the walls and edges that two sensors report, with a hopping
 * variant, a ring of bullets on death and clones launched from its own place. AIUpdateMove is the
 * hub: it reads the sensors, turns through ChangeMoveDirect or lets JumpStep act for jumpers, then
 * runs on. It also raises m_ApplySpeed, which LateUpdate consumes to spot a stuck enemy. While
 * m_SpawnTakeOver is set the hub does nothing and ILaunch moves the clone, so the flag has to be
 * cleared when the launch ends or the clone would not patrol.
 */
#include "enemies_e/E_ClassMoveRunPatrol.h"

#include <cmath>
#include <random>

#include "app/MyUtils.h"
#include "app/SoundConfig.h"
#include "content/GameUtils.h"
#include "enemies_e/TriggerGround.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroController.h"
#include "run/InGameManager.h"
#include "run/SceneStoryMode.h"
#include "run_ui/PhysicsManager.h"

namespace {
constexpr float kOutlineRayLength = 5, kProjectionBackRay = 5, kProjectionDownRay = 10;

bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges count as overlap: spans 0 to 2 and 2 to 3 meet at 2 and pass.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

float Draw01() { return std::uniform_real_distribution<float>(0, 1)(GameUtils::Random()); }
}  // namespace

void E_ClassMoveRunPatrol::OnCreate() {
    E_ClassMoveRun::OnCreate();
    // Eight bullets give 45 degrees between shots. With no bullets the division is skipped and
    // m_DeltaAngle keeps its value.
    if (m_CurGun && m_CurGun->m_BulletsPerShot > 0) m_DeltaAngle = 360.0f / m_CurGun->m_BulletsPerShot;
}

void E_ClassMoveRunPatrol::ResetData() {
    E_ClassAttackFire::ResetData();
    // The sensors remember ground contact and Duplicate takes its clones from a pool, so without
    // this a reused enemy could start on contacts from its former life.
    if (auto* wall = m_WallCheck.Get()) wall->ResetPatrolCheck();
    if (auto* ground = m_GroundCheck.Get()) ground->ResetPatrolCheck();
}

bool E_ClassMoveRunPatrol::IsJumper() const {
    return m_ZombieData && m_ZombieData->m_SpecialMove == ZombieModel::EnemyMoveType::Jump;
}

void E_ClassMoveRunPatrol::DoKnockBack(float knockBackForce, engine::Vec2 direct) {
    if (IsJumper()) return;
    E_ClassAttackFire::DoKnockBack(knockBackForce, direct);
}

// The value is a threshold, so a higher one means fewer jumps: 0.3 lets about 70 percent of the
// draws through.
bool E_ClassMoveRunPatrol::DecideJump() { return m_ChangeToJump < Draw01(); }

void E_ClassMoveRunPatrol::AIUpdateMove() {
    if (m_SpawnTakeOver) return;
    m_ApplySpeed = true;
    // Counts up despite its name, even while the enemy cannot move. ChangeDirectionOnJump compares
    // it and sets it back to zero.
    m_FlipCountDown += engine::Time::fixedDeltaTime();
    if (!CheckCanMove()) return;
    TriggerGround* wall = m_WallCheck.Get();
    TriggerGround* ground = m_GroundCheck.Get();
    if (IsJumper()) {
        // Forced to true so that an edge is not reported for a jumper.
        if (ground) ground->m_HasGround = true;
        if (wall) wall->m_JumpCheck = true;
    }
    if (m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable) return;
    const bool blocked = wall && wall->m_HasGround;
    // A switched-off ground sensor says nothing about an edge, so only an active one can cause a
    // turn.
    const bool edge = ground && ground->GetGameObject()->activeSelf() && !ground->m_HasGround;
    // Jumpers are left out because JumpStep turns them at walls by its own timer.
    if ((blocked || edge) && GetMoveSpeed() != 0 && !IsJumper()) ChangeMoveDirect();
    DoJumpUp();
    MoveOn();
}

void E_ClassMoveRunPatrol::ChangeMoveDirect() {
    if (!OnPlatform()) return;
    // Physics reports what a turned sensor left or met only a couple of steps after the turn; a runner
    // that turned again on the sensors' stale word would turn back every step, pinned to its wall.
    const double now = engine::Time::fixedTime();
    // The first test covers a clock that stands behind the stored stamp: the difference would be
    // negative and would block turns until the time caught up.
    if (now >= m_LastSensorTurn && now - m_LastSensorTurn < kSensorSettle) return;
    m_LastSensorTurn = now;
    m_CurrentDirect = m_CurrentDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left;
    SetDirectToward(m_CurrentDirect, false);
    MoveOn();
}

void E_ClassMoveRunPatrol::DoJumpUp() {
    if (IsDie() || !IsJumper()) return;
    JumpStep();
}

void E_ClassMoveRunPatrol::JumpStep() {
    // The wall is handled first so that a jump started in this same step already goes the new way.
    if (auto* wall = m_WallCheck.Get(); wall && wall->m_HasGround) ChangeDirectionOnJump();
    const bool grounded = OnPlatform();
    if (m_OnJump) {
        if (grounded) {
            m_OnJump = false;
            DoAnimMove();
            // Cleared so that the MoveOn following in AIUpdateMove sends the run velocity again;
            // while it is true, UpdateMove ignores an unchanged direction.
            IS_MOVING = false;
        } else if (Velocity().y < 0) {
            DoAnimFall();
        }
    }
    // Only time on the ground counts. With a cooldown of 2, a draw comes after 2 s of standing or
    // running, and since the timer is zeroed before the draw, a refused jump waits a full cooldown
    // again.
    if (grounded) m_TimeJump += engine::Time::fixedDeltaTime();
    if (m_TimeJump < m_ZombieData->m_SpecialMoveCoolDown) return;
    m_TimeJump = 0;
    if (!grounded || !DecideJump()) return;
    DoAnimJump();
    const float run = m_ZombieDataCurrent ? m_ZombieDataCurrent->m_RunSpeed : 0;
    SetVelocity({run * DirectSign(m_TowardDirect), m_JumpSpeed});
    m_OnJump = true;
}

void E_ClassMoveRunPatrol::ChangeDirectionOnJump() {
    // Without this minimum time a jumper whose sensor still reports the wall would flip at each
    // step.
    if (m_FlipCountDown < m_FlipTotalTime) return;
    m_FlipCountDown = 0;
    m_CurrentDirect = m_CurrentDirect == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left;
    SetDirectToward(m_CurrentDirect, false);
    if (m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable) return;
    SetVelocity({GetMoveSpeed() * DirectSign(m_CurrentDirect), 0});
    if (!IS_MOVING) {
        // In the air the jump or fall loop is left playing.
        if (OnPlatform()) DoAnimMove();
        IS_MOVING = true;
    }
}

void E_ClassMoveRunPatrol::DoAnimJump() {
    ClearAllTracks();
    PlayLoop(kTrackBody, "jump");
}

void E_ClassMoveRunPatrol::DoAnimFall() {
    if (!m_AbleToPlayFall) return;
    ClearAllTracks();
    PlayLoop(kTrackBody, "fall");
}

void E_ClassMoveRunPatrol::LateUpdate() {
    if (IS_KNOCKING_BACK || m_Attacking || !m_ZombieData ||
        m_ZombieData->m_EnemyMoveType == ZombieModel::EnemyMoveType::Stable)
        return;
    // A frame with no AI step since the last one restarts the count, as does any motion, so only
    // an unbroken run of motionless frames reaches kUnstickTime.
    if (!m_ApplySpeed) {
        m_LateTime = 0;
        return;
    }
    m_ApplySpeed = false;
    if (Velocity().SqrLength() != 0) {
        m_LateTime = 0;
        return;
    }
    m_LateTime += engine::Time::deltaTime();
    if (m_LateTime < kUnstickTime) return;
    m_LateTime = 0;
    SetVelocity({DirectSign(m_CurrentDirect), kUnstickHopUp});
}

// --- death ring and death clones ---------------------------------------------------------------------

void E_ClassMoveRunPatrol::FireOnDie() {
    E_ClassMoveRun::FireOnDie();
    StartCoroutine(Fire());
}

engine::Routine E_ClassMoveRunPatrol::Fire() {
    // The local copy shares ownership, so the ring keeps the same gun across its waits even if
    // m_CurGun changes.
    const std::shared_ptr<EnemyGunModel> gun = m_CurGun;
    if (!gun) co_return;
    engine::GameObject* point = m_CustomFirePoint.Get();
    // Taken once, so later batches leave from the same spot even if the enemy's object has moved.
    const engine::Vec2 start = point ? point->GetTransform()->GetPosition().xy() : Position();
    const int batches = std::max(1, gun->m_BatchCount);
    for (int batch = 1;; ++batch) {
        for (int i = 0; i < gun->m_BulletsPerShot; ++i) {
            // With eight bullets the first goes left and the rest follow at 45, 90 and so on up to
            // 315 degrees. A bullet delay above zero spaces them out; otherwise the whole ring
            // leaves at once.
            const engine::Vec2 direction = MyUtils::RotateVector2({-1, 0}, m_DeltaAngle * i);
            SpawnBullet(start, engine::Vec3(start + direction));
            if (gun->m_BulletDeltaTime > 0) co_await engine::WaitForSeconds{gun->m_BulletDeltaTime};
        }
        if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyFire(static_cast<int>(gun->m_GunType));
        // Leaving before the delay avoids a useless wait after the last batch.
        if (batch >= batches) co_return;
        if (gun->m_BatchDelay > 0) co_await engine::WaitForSeconds{gun->m_BatchDelay};
    }
}

void E_ClassMoveRunPatrol::Duplicate() {
    // Also protects the size() - 1 below, which would wrap round to a huge index on an empty list.
    if (m_ChildCloneDie.empty()) return;
    const int count = m_ZombieData->m_SpawnDieCount;
    HeroController* hero = m_Hero.Get();
    std::uniform_int_distribution<size_t> pick(0, m_ChildCloneDie.size() - 1);
    for (int i = 0; i < count; ++i) {
        const auto& prefab = m_ChildCloneDie[pick(GameUtils::Random())];
        engine::GameObject* object =
            engine::ObjectPool::Instance().Take(prefab, GetTransform()->GetPosition(), InGameManager::GetEnemyParent());
        auto* clone = object ? object->GetComponent<E_ClassMoveRunPatrol>() : nullptr;
        // An object of the wrong kind goes back to the pool instead of staying in the scene, and
        // the loop ends without another draw.
        if (!clone || !IsCloneOfKind(*clone)) {
            if (object) engine::ObjectPool::Instance().Return(object);
            break;
        }
        if (auto* holder = clone->m_SpineHolder.Get()) holder->SetActive(true);
        clone->m_ForgeShow = true;
        object->GetTransform()->SetPosition(GetTransform()->GetPosition());
        if (hero) hero->AddEnemyToList(clone);
        clone->m_Hero = m_Hero;
        clone->ResetData();
        clone->DoAppear(0);
        clone->CAN_MOVE = true;
        // Must be set before SpawnControl, which returns at once without it.
        clone->m_SpawnTakeOver = true;
        clone->m_TargetAttack = m_TargetAttack;
        clone->SpawnControl(i, count);
    }
    if (SceneStoryMode* scene = SceneStoryMode::GetInstance()) scene->m_TotalEnemies += count;
}

void E_ClassMoveRunPatrol::SpawnControl(int i, int total) {
    if (!m_SpawnTakeOver) return;
    // With five clones, 0 and 2 go right, 1 and 3 go left, and the last, 4, drops in the middle.
    // With four, all are launched.
    m_CurrentDirect = i % 2 == 1 ? MoveDirect::Left : MoveDirect::Right;
    SetDirectToward(m_CurrentDirect, false);
    // One second is past kTopUpInterval, so the next speed check in UpdateKeepMoving need not
    // wait.
    timeUpdateMoving = 1;
    MoveOn();
    if (total % 2 == 1 && i + 1 == total) {
        // The middle clone of an odd count drops where it is and patrols from there.
        SetSimulated(true);
        m_SpawnTakeOver = false;
        CAN_MOVE = true;
        return;
    }
    m_SpawnTakeOver = true;
    StartCoroutine(ILaunch(i));
}

engine::Routine E_ClassMoveRunPatrol::ILaunch(int i) {
    // Integer division pairs the clones: 0 and 1 get one angle step, 2 and 3 get two, and the sign
    // of the direction mirrors the two halves of a pair.
    engine::Vec2 launch = MyUtils::RotateVector2({1, 0}, -(i / 2 + 1) * kLaunchAngleStep);
    launch.x *= DirectSign(m_CurrentDirect);
    CAN_MOVE = false;
    float time = 0;
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        time += engine::Time::fixedDeltaTime();
        // Written again after each fixed step, so gravity and friction do not bend or slow the
        // launch.
        SetVelocity(launch * kLaunchSpeed);
        if (time > kLaunchTime) break;
    }
    SetSimulated(true);
    m_SpawnTakeOver = false;
    CAN_MOVE = true;
}

// --- probes no step calls ------------------------------------------------------------------------------

bool E_ClassMoveRunPatrol::CheckOutLine() {
    if (!OnPlatform()) {
        IS_TOWARD_TO_CHASM = false;
        return false;
    }
    const float side = DirectSign(m_CurrentDirect);
    // The two rays point 60 and 30 degrees off straight down, mirrored with the direction of
    // travel.
    const engine::Vec2 steep = MyUtils::RotateVector2({0, -1}, 60 * side);
    const engine::Vec2 shallow = MyUtils::RotateVector2({0, -1}, 30 * side);
    const engine::Vec2 from = Position();
    const auto steepHit = engine::Physics2D::Raycast(from, steep, kOutlineRayLength);
    const auto shallowHit = engine::Physics2D::Raycast(from, shallow, kOutlineRayLength);
    if (!steepHit && !shallowHit) return true;
    engine::Collider2D* own = m_PhysicsCollider.Get();
    // Once either ray has hit, the steep one decides: the result is true only if what it struck
    // overlaps this enemy's own collider bounds.
    return steepHit && own && Overlaps(steepHit.collider->bounds(), own->bounds());
}

// On a platform, true when ground lies within 5 units behind or when nothing lies within 10 units
// below. The downward ray passes no ground mask, unlike the backward one.
bool E_ClassMoveRunPatrol::CheckProjection() {
    if (!OnPlatform()) {
        IS_TOWARD_TO_CHASM = false;
        return false;
    }
    engine::GameObject* origin = m_ProjectionObj.Get();
    const engine::Vec2 from = origin ? origin->GetTransform()->GetPosition().xy() : Position();
    const bool back = static_cast<bool>(engine::Physics2D::Raycast(
        from, {-DirectSign(m_CurrentDirect), 0}, kProjectionBackRay, GetPhysicsManager()->m_LayerGround));
    const bool below = static_cast<bool>(engine::Physics2D::Raycast(Position(), {0, -1}, kProjectionDownRay));
    return back || !below;
}
