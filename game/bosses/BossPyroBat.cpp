// PyroBat: Fire windows and dive series on the fire-bat flyer.
#include "bosses/BossPyroBat.h"

#include <cmath>

#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "data/tables/EnemyTables.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "level/Scenery.h"
#include "run/InGameManager.h"

namespace {
constexpr const char* kWall = "EnemyWall";
constexpr const char* kDiveStart = "attack_2_start";
constexpr const char* kDive = "attack_2";
constexpr const char* kDiveEnd = "attack_2_end";
// Degrees in one radian: multiplying turns radians into degrees, dividing does the reverse.
constexpr float kDegrees = 180.0f / 3.14159265f;

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees becomes (0, 1).
engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float r = degrees / kDegrees;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// `v` mirrored on the plane with normal `n`.
engine::Vec3 Mirror(engine::Vec3 v, engine::Vec3 n) {
    // The normal may have any length, as it is scaled to 1 first; a zero normal leaves `v`
    // unchanged. For v (3, -4, 0) and n (0, 2, 0), the unit normal is (0, 1, 0), the dot product
    // -4 and the result (3, 4, 0).
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length <= 0) return v;
    n = n * (1 / length);
    const float dot = v.x * n.x + v.y * n.y + v.z * n.z;
    return v - n * (2 * dot);
}
}  // namespace

// --- set-up ---------------------------------------------------------------------------------------------

void BossPyroBat::OnCreate() {
    Z_FireBat::OnCreate();
    // Limits the ray in DoReflectWithGround to the wall layer, so nothing on another layer can
    // supply a normal.
    m_LayerBounce = engine::LayerMask::GetMask({kWall});
    FindReflexPlanes();
    ShowTrail(false);
    m_TimeDelayBoomDieFX = 0.5f;
}

void BossPyroBat::FindReflexPlanes() {
    // This runs at creation and again when the fight begins, so the old list is dropped first to
    // avoid duplicates and walls of an earlier room.
    m_ListReflexPlane.clear();
    for (ReflexPlane* plane : engine::FindObjectsOfType<ReflexPlane>()) {
        // DoReflectWithGround recognises a wall by comparing this collider, so it is filled in
        // when the plane came without one.
        if (!plane->m_Collider) plane->m_Collider = plane->GetGameObject()->GetComponent<engine::BoxCollider2D>();
        if (auto* collider = plane->m_Collider.Get()) collider->SetTrigger(false);
        m_ListReflexPlane.emplace_back(plane);
    }
}

void BossPyroBat::TakeShotTemplates() {
    // The fireball and its muzzle flash are the boss template's own; the fire bat's stand in only when
    // the template leaves them out.
    if (!m_PrefBullet || !m_PrefVoltrane) Z_FireBat::TakeShotTemplates();
}

void BossPyroBat::LoadPrefabs() {
    Z_FireBat::LoadPrefabs();
    // The pools are filled only in play.
    if (!IsPlaying()) return;
    if (m_PrefBullet) GamePrefabManager::CreateRecyleBin(m_PrefBullet, kPoolShots);
    if (m_PrefVoltrane) GamePrefabManager::CreateRecyleBin(m_PrefVoltrane, kPoolShots);
}

void BossPyroBat::LoadConfig() {
    // Calls ZombieController directly, going past the fire bat's own level of the class chain.
    ZombieController::LoadConfig();
    if (!m_ZombieDataCurrent) return;
    ZombieDamBox* box = m_DiveDamBox.Get();
    if (!box) return;
    // The dive box is not linked to the bat: it deals its own copy of the record, the dive damage.
    box->m_ZombieController = nullptr;
    // A separate copy, so the dive damage written below does not change the damage of the
    // fireballs.
    box->m_ZombieData = std::make_shared<ZombieModel>(*m_ZombieDataCurrent);
    const float shot = m_ZombieDataCurrent->m_DamShot;
    // The scale of 2.5 is only the default; a PyroDive row replaces it and does not stack. A shot
    // damage of 40 gives 100 by default, or 120 with a row multiplier of 3.
    float dive = shot * kDiveBoxScale;
    const ZombieModel& record = *m_ZombieDataCurrent;
    if (record.m_EnemyData && record.m_EnemyData->skills)
        if (const DBEnemySkill* skill = record.m_EnemyData->skills->Find("PyroDive")) dive = shot * skill->dmg;
    box->m_ZombieData->m_DamShot = dive;
}

void BossPyroBat::OnAppearFinish() {
    if (IS_APPEAR_FINISH) return;
    // This is the point each dive climbs back to, stored before the first skill can start.
    m_SpawnPos = GetTransform()->GetPosition();
    Z_FireBat::OnAppearFinish();
    // A boss taken from its pool came before the walls of this room: it learns them as the fight begins.
    FindReflexPlanes();
    // Puts back the values of the first phase, so a reused boss that ended in phase 2 does not
    // begin with five dives.
    m_TimeFire = 6;
    m_Phase = 1;
    m_DiveNumber = 3;
    DoSkill_Fire();
}

// --- the cycle ------------------------------------------------------------------------------------------

void BossPyroBat::DoSkill_Fire() {
    if (IsDie()) return;
    m_CurSkill = Skill::Fire;
    BossKit::LogSkillStart(*this, "Fire");
    // The shots come from the fire bat's physics step, which OnPhysicsStep runs only while the
    // skill is Fire; this timer just closes the window.
    Invoke("NextSkill", kFireWindow);
}

void BossPyroBat::NextSkill() {
    if (IsDie()) return;
    engine::TweenManager::Instance().Kill(GetInstanceID());
    // This gets through DoIdle's check because the skill is still Fire here, or None after
    // EndSkillDive.
    DoIdle(true);
    if (m_CurSkill == Skill::Fire) {
        // The count is loaded once per series; later dives re-enter DoSkill_Dive directly and so
        // keep what is left of it.
        m_DiveCount = m_DiveNumber;
        DoSkill_Dive();
    } else {
        DoSkill_Fire();
    }
}

void BossPyroBat::OnPhysicsStep() {
    if (m_CurSkill == Skill::Fire) {
        Z_FireBat::OnPhysicsStep();
        return;
    }
    if (IsDie()) return;
    UpdateDiveRotation();
    if (!m_WaitForDiveEnd) return;
    const engine::Vec3 at = GetTransform()->GetPosition();
    // Only the height is compared, so the climb ends within 0.5 of the home height even if the bat
    // is still off to one side.
    if (std::fabs(at.y - m_SpawnPos.y) <= kHomeTolerance) {
        EndSkillDive();
        return;
    }
    // The climb runs straight to the home point: a knock from a wall or the floor on the way up does not
    // send the bat off for good.
    const engine::Vec3 toward = m_SpawnPos - at;
    const engine::Vec2 unit = engine::Vec2(toward.x, toward.y).Normalized();
    SetVelocity(unit * m_DiveSpeed);
}

void BossPyroBat::DoIdle(bool isForce) {
    // Idle requests are dropped during a dive, which would otherwise lose its clip and motion to
    // them.
    if (m_CurSkill != Skill::Dive) Z_FireBat::DoIdle(isForce);
}

void BossPyroBat::OnLanding() {
    // Touching the ground in mid-dive is not a landing; the dive goes on.
    if (m_CurSkill != Skill::Dive) Z_FireBat::OnLanding();
}

// --- Fire: a fan of five per shot -----------------------------------------------------------------------------

void BossPyroBat::DoSpawnBullet(engine::Vec2 posSpawn) {
    if (IsDie()) return;
    // The aim vector runs from the muzzle to the aim point, and its turned copies are laid out
    // from the bat's position.
    const engine::Vec2 gun = m_PosGunDirect.xy() - posSpawn;
    const engine::Vec2 from = Position();
    for (int i = 0; i < kFanBullets; ++i) {
        Z_GunnerBullet* bullet = TakeBullet(posSpawn);
        // If no bullet can be had, the rest of the fan is dropped.
        if (!bullet) return;
        // For i from 0 to 4 the offsets are -36, -18, 0, 18 and 36 degrees, so the middle shot
        // follows the aim line.
        const engine::Vec2 to = from + Rotate(gun, static_cast<float>(i - kFanBullets / 2) * kFanStep);
        bullet->m_TargetPos = engine::Vec3(to.x, to.y, 0);
        bullet->MoveByTransform();
    }
}

// --- Dive --------------------------------------------------------------------------------------------------

void BossPyroBat::DoSkill_Dive() {
    if (IsDie()) return;
    m_CurSkill = Skill::Dive;
    BossKit::LogSkillStart(*this, "Dive");
    // Forgets the wall of the previous dive, so that the same wall counts again in this one.
    m_LastCollider = nullptr;
    if (ZombieDamBox* box = m_DiveDamBox.Get()) {
        box->m_AutoDisable = false;
        // The box stays in use for the whole dive and climb; EndSkillDive or DoDie turns it off.
        box->EnableDamBox();
    }
    // Counted from the start of the wind-up: with 0.5 of the 2 seconds spent preparing, about 1.5
    // are left for the dive itself.
    Invoke("WaitForEndDive", kClimbAfter);
    PrepareDive();
    if (auto* trail = m_Trail.Get()) trail->Clear();
    ShowTrail(true);
}

void BossPyroBat::PrepareDive() {
    if (IsDie()) return;
    DoFindTargetAttack();
    if (ZombieTargetAttack* target = m_TargetAttack.Get()) {
        // The target point is fixed now, half a second before launch, so a hero who keeps moving
        // can get out of the way. With neither a target nor a hero, the last point stays.
        m_DiveTarget = target->GetTransform()->GetPosition();
    } else if (HeroController* hero = m_Hero.Get()) {
        m_DiveTarget = hero->GetTransform()->GetPosition();
    }
    m_DiveDirect = m_DiveTarget - GetTransform()->GetPosition();
    // LookToHero zeroes the holder's angle, so the dive angle must be set after it.
    LookToHero();
    // The holder's angle covers the full circle, so the facing is kept at Right; a left flip would
    // add to the rotation. A direction of (-1, -1) gives -135 degrees.
    SetDirectToward(MoveDirect::Right, false);
    SetHolderRotation(std::atan2(m_DiveDirect.y, m_DiveDirect.x) * kDegrees);
    ClearAllTracks();
    RestoreSetupPose();
    PlayOnce(kTrackBody, kDiveStart);
    // Queued behind the start clip, which therefore plays out before the dive loop begins.
    if (auto* state = GetAnimState()) state->AddAnimation(kTrackBody, kDive, true, 0);
    Invoke("DoDive", kDiveAfterPrepare);
}

void BossPyroBat::DoDive() {
    if (IsDie()) return;
    MoveByPhysics(m_DiveTarget);
}

// Launches both the dive and the climb home. The direction is taken again from the current
// position, since the bat may have moved since it was prepared.
void BossPyroBat::MoveByPhysics(engine::Vec3 target) {
    SetDirectToward(MoveDirect::Right, false);
    m_DiveDirect = target - GetTransform()->GetPosition();
    // Renewed at each launch, so the climb can hurt a hero whom the dive has already touched.
    if (ZombieDamBox* box = m_DiveDamBox.Get()) box->RefreshDamBox();
    SetSimulated(true);
    // Normalising keeps the speed at m_DiveSpeed however far off the target is.
    SetVelocity(engine::Vec2(m_DiveDirect.x, m_DiveDirect.y).Normalized() * m_DiveSpeed);
    EnablePhysicsCollider();
}

void BossPyroBat::UpdateDiveRotation() {
    if (m_CurSkill != Skill::Dive) return;
    const engine::Vec2 v = Velocity();
    // The threshold is on the squared length, so it means a speed of about 1.41. Below that the
    // heading is too unsteady to follow, and the old angle stays.
    if (v.SqrLength() > kRotateAbove) SetHolderRotation(std::atan2(v.y, v.x) * kDegrees);
}

void BossPyroBat::WaitForEndDive() {
    if (IsDie()) return;
    m_DiveTarget = m_SpawnPos;
    MoveByPhysics(m_SpawnPos);
    // From here on OnPhysicsStep steers toward home and watches for the arrival.
    m_WaitForDiveEnd = true;
}

void BossPyroBat::EndSkillDive() {
    if (IsDie()) return;
    // OnPhysicsStep calls this method while the flag is set; left on, it would end the dive again
    // on the next step and use up the count.
    m_WaitForDiveEnd = false;
    GetTransform()->SetRotationZ(0);
    engine::TweenManager::Instance().Kill(GetInstanceID());
    ClearAllTracks();
    PlayOnce(kTrackBody, kDiveEnd);
    if (auto* state = GetAnimState()) state->AddAnimation(kTrackBody, "idle", true, 0);
    if (ZombieDamBox* box = m_DiveDamBox.Get()) box->DisableDamBox();
    DisablePhysicsCollider();
    SetVelocity({0, 0});
    m_CurSkill = Skill::None;
    LookToHero();
    ShowTrail(false);
    --m_DiveCount;
    // From a count of 3, the values 2 and 1 start another dive, and 0 hands over to NextSkill.
    Invoke(m_DiveCount > 0 ? "DoSkill_Dive" : "NextSkill", kNextDiveAfter);
}

void BossPyroBat::LookToHero() {
    // The dive's tilt is taken off first, so the left or right facing applies to a level body.
    SetHolderRotation(0);
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return;
    engine::Transform* facing = target->GetTransform();
    if (m_ZombieData && m_ZombieData->m_AttackType == AttackType::Melee)
        if (engine::Transform* parent = facing->GetParent()) facing = parent;
    const float dx = facing->GetPosition().x - GetTransform()->GetPosition().x;
    SetDirectToward(dx >= 0 ? MoveDirect::Right : MoveDirect::Left, false);
}

// --- walls ---------------------------------------------------------------------------------------------------

void BossPyroBat::OnTriggerEnter2D(engine::Collider2D& other) {
    if (m_CurSkill == Skill::Dive && other.GetGameObject()->CompareTag(kWall)) DoReflectWithGround(&other);
}

// Updates only the stored direction and never the velocity; the true result means a normal was
// found.
bool BossPyroBat::DoReflectWithGround(engine::Collider2D* collision) {
    if (m_CurSkill != Skill::Dive || !collision) return false;
    engine::GameObject* wall = collision->GetGameObject();
    // A second report of the same wall is skipped, because mirroring twice on one normal would
    // restore the incoming direction.
    if (wall == m_LastCollider.Get()) return false;
    m_LastCollider = wall;
    for (const auto& handle : m_ListReflexPlane) {
        ReflexPlane* plane = handle.Get();
        if (plane && plane->m_Collider.Get() == collision) {
            // A listed wall supplies its own normal, so no ray is needed.
            m_DiveDirect = Mirror(m_DiveDirect, plane->m_Normal);
            return true;
        }
    }
    const engine::Vec2 along = engine::Vec2(m_DiveDirect.x, m_DiveDirect.y).Normalized();
    // The bat is already touching the wall, so the ray starts one unit back along its path to meet
    // the surface from outside.
    const engine::Vec2 from = Position() - along * kRayBack;
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, along, kRayLength, m_LayerBounce);
    if (!hit) return false;
    m_DiveDirect = Mirror(m_DiveDirect, engine::Vec3(hit.normal.x, hit.normal.y, 0));
    return true;
}

// --- phase and death -------------------------------------------------------------------------------------------

bool BossPyroBat::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    const bool hit = Z_FireBat::DoHitted(damModel, collidePoint, correctCollidePoint);
    // Tested after the base has applied the hit, so the health is current; the phase test makes
    // the change happen once.
    if (BossKit::AtOrBelowHalfHealth(*this) && m_Phase == 1) {
        // The series under way keeps its count; the next one has five dives.
        m_Phase = 2;
        m_TimeFire = 4;
        m_DiveNumber = 5;
    }
    return hit;
}

void BossPyroBat::SetPhase(int phase) {
    m_Phase = phase;
    // The same pairs of values as in OnAppearFinish and DoHitted, so a change to one place belongs
    // in all three. Any phase but 1 counts as the later one.
    m_TimeFire = phase == 1 ? 6 : 4;
    m_DiveNumber = phase == 1 ? 3 : 5;
}

void BossPyroBat::DoDie(float dam, DamType damType, bool animDie) {
    engine::TweenManager::Instance().Kill(GetInstanceID());
    SetHolderRotation(0);
    DieOrigin(dam, damType, animDie);
    DisablePhysicsCollider();
    // Takes the body out of the simulation, so a bat killed in mid-dive does not fly on.
    SetSimulated(false);
    if (auto* trail = m_Trail.Get()) trail->Clear();
    ShowTrail(false);
    if (ZombieDamBox* box = m_DiveDamBox.Get()) box->DisableDamBox();
    // The pending dive steps check for death themselves; the die blast the base schedules must still come.
    m_WaitForDiveEnd = false;
}

void BossPyroBat::OnDisable() {
    Z_FireBat::OnDisable();
    BossKit::StopBossRoutines(*this);
    m_WaitForDiveEnd = false;
    // Leaves no dive state behind: in a reused bat OnPhysicsStep would otherwise go on steering
    // for the old home point.
    m_CurSkill = Skill::None;
}

void BossPyroBat::ShowTrail(bool shown) {
    auto* trail = m_Trail.Get();
    if (!trail) return;
    // Cleared on hiding, so the next dive does not draw a streak from where the last one ended.
    if (!shown) trail->Clear();
    trail->SetEmitting(shown);
    trail->GetGameObject()->SetActive(shown);
}

void BossPyroBat::SetHolderRotation(float degrees) {
    // Only the holder is turned; the boss's own transform keeps its rotation.
    if (engine::GameObject* holder = m_SpineHolder.Get()) holder->GetTransform()->SetRotationZ(degrees);
}
