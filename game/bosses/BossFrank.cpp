// Frank: Throw and Punch windows on the high-jumping chaser.
#include "bosses/BossFrank.h"

#include <cmath>

#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/Z_Thrower.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "run/InGameManager.h"

namespace {
// The last track the skeleton has, so the thorns overlay every other track.
constexpr int kTrackThorn = 63;
constexpr int kBombPool = 6;
constexpr const char* kBones[] = {"fire_point", "gun_direct", "root"};
}  // namespace

void BossFrank::OnCreate() {
    m_TimeAutoDie = kAutoDieTime;
    Z_Chaser_B::OnCreate();
    if (GamePrefabManager* prefabs = GamePrefabManager::getInstance()) m_PrefThrowerBullet = prefabs->m_PrefZThrowerBullet;
    InitBones();
}

void BossFrank::InitBones() {
    auto* skeleton = m_SkeletonAnim ? m_SkeletonAnim->GetSkeleton() : nullptr;
    if (!skeleton) return;
    // Without these the bombs would leave from the feet and fly nowhere: say so once, at creation.
    for (const char* bone : kBones)
        if (!skeleton->FindBone(bone)) engine::LogWarning("Frank: skeleton lacks the bone {}", bone);
}

void BossFrank::OnStart() {
    Z_Chaser_B::OnStart();
    // A name the skeleton lacks completes on its own after a while, so a window never stalls on it.
    // The fist hurts with the current record (the punch damage) and only from its "dame" event on.
    if (auto* box = m_DamBox.Get()) {
        box->m_ZombieController = this;
        box->DisableDamBox();
    }
    m_Anim.Bind(*this);
    m_Anim.Play(kTrackThorn, "eff_thorn", true);
    m_Anim.OnEvent("dame", [this] {
        if (auto* box = m_DamBox.Get()) box->RefreshDamBox();
        InGameManager::ShakeCamSmall();
    });
    m_Anim.OnEvent("fire", [this] { SpawnBouncerBullet(); });
}

void BossFrank::LoadConfig() {
    Z_Chaser_B::LoadConfig();
    if (!m_ZombieData) return;
    BossKit::LoadSkillDamages(*this, {{"Slam", &m_DamPunch}, {"FireBreath", &m_DamThrow}});
}

void BossFrank::LoadPrefabs() {
    ZombieController::LoadPrefabs();
    if (m_PrefThrowerBullet) GamePrefabManager::CreateRecyleBin(m_PrefThrowerBullet, kBombPool);
}

void BossFrank::ResetData() {
    Z_Chaser_B::ResetData();
    m_CurSkill = Skill::None;
}

void BossFrank::OnAppearFinish() {
    if (IsDie() || IS_APPEAR_FINISH) return;
    ZombieController::OnAppearFinish();
    DoSkill_Throw();
}

void BossFrank::SetSkillRecord(float damage, float range) {
    timeAttack = 0;
    CAN_MOVE = true;
    if (m_ZombieDataCurrent) {
        m_ZombieDataCurrent->m_DamShot = damage;
        m_ZombieDataCurrent->m_Range = range;
    }
    if (m_ZombieData) m_ZombieData->m_Range = range;
}

void BossFrank::DoSkill_Throw() {
    if (IsDie()) return;
    m_CurrentState = ZombieState::None;
    DoIdle(false);
    m_CurSkill = m_OldSkill = Skill::Throw;
    BossKit::LogSkillStart(*this, "Throw");
    SetSkillRecord(m_DamThrow, m_RangeThrow);
    Invoke("NextSkill", m_TimeSkill_Throw);
}

void BossFrank::DoSkill_Punch() {
    if (IsDie()) return;
    m_CurSkill = m_OldSkill = Skill::Punch;
    BossKit::LogSkillStart(*this, "Punch");
    SetSkillRecord(m_DamPunch, m_RangePunch);
    Invoke("NextSkill", m_TimeSkill_Punch);
}

void BossFrank::NextSkill() {
    if (IsDie()) return;
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    DoTurnTowardTarget();
    if (m_OldSkill == Skill::Punch)
        DoSkill_Throw();
    else
        DoSkill_Punch();
}

void BossFrank::UpdateMove(MoveDirect moveDirect) {
    if (!IsDie() && m_CurSkill == Skill::Punch) Z_Chaser_B::UpdateMove(moveDirect);
}

void BossFrank::UpdateKeepMoving() {
    if (!IsDie() && m_CurSkill == Skill::Punch) Z_Chaser_B::UpdateKeepMoving();
}

void BossFrank::DoIdle(bool isForce) { ZombieController::DoIdle(isForce); }

void BossFrank::OnPhysicsStep() {
    if (IsDie()) return;
    Z_Chaser_B::OnPhysicsStep();
    // The chaser's hunt: on toward the target in the punch window until it is within punch reach.
    if (m_CurSkill == Skill::Punch && CAN_MOVE && IS_APPEAR_FINISH && !m_Attacking) BossKit::ChaseTarget(*this);
}

bool BossFrank::TargetInRange() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target || !target->CAN_ATTACK || !m_ZombieDataCurrent) return false;
    const engine::Vec3 at = target->GetTransform()->GetPosition();
    return std::fabs(at.x - GetTransform()->GetPosition().x) <= m_ZombieDataCurrent->m_Range;
}

void BossFrank::DoAttack() {
    // The cool-down attacks only a target within the window's range: 100 units throwing, 3 punching.
    if (IsDie() || !TargetInRange()) return;
    m_CurrentState = ZombieState::None;
    // The chaser's attack: the base stops the brute in front of its target, then the attack animation
    // (punch or throw) plays, whose events deal the blow or let the bomb go.
    Z_Chaser_B::DoAttack();
}

void BossFrank::OnAttackFinish() {
    if (auto* box = m_DamBox.Get()) box->DisableDamBox();
    Z_Chaser_B::OnAttackFinish();
}

std::string BossFrank::GetAnimAttack() { return m_CurSkill == Skill::Punch ? "punch" : "shooting"; }

void BossFrank::SpawnBouncerBullet() {
    if (IsDie() || !m_PrefThrowerBullet || !m_SkeletonAnim) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target) return;
    m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("gun_direct"));
    m_PosSpawnPoint = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("fire_point"));
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefThrowerBullet, m_PosSpawnPoint,
                                                                     InGameManager::GetEnemyBulletParent());
    Z_ThrowerBullet* bomb = object ? object->GetComponent<Z_ThrowerBullet>() : nullptr;
    if (!bomb) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    // The bomb keeps its own copy of the record, with the throw damage whatever window follows.
    const ZombieBulletModel bullet = bomb->m_BulletData;
    bomb->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, bullet);
    if (bomb->m_ZombieData) bomb->m_ZombieData->m_DamShot = m_DamThrow;
    object->GetTransform()->SetPosition(m_PosSpawnPoint);
    bomb->ThrowToPos(target->GetTransform()->GetPosition(), m_PosGunDirect - m_PosSpawnPoint);
    bomb->m_ShakeWhenBoom = true;
}

void BossFrank::OnLanding() {
    Z_Chaser_B::OnLanding();
    InGameManager::ShakeCam(0.35f, 8, 9);
}

void BossFrank::DoDie(float dam, DamType damType, bool animDie) {
    CancelInvoke();
    Z_Chaser_B::DoDie(dam, damType, animDie);
    BossKit::StopBossRoutines(*this);
}

void BossFrank::OnDisable() {
    Z_Chaser_B::OnDisable();
    BossKit::StopBossRoutines(*this);
}
