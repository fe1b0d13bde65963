/*
 * Drives three enemy kinds, mostly through delayed calls made by name. A ticky's attack schedules
 * its own death, and the blast damage follows a moment after it. A TransDeath runs a loop that
 * keeps itself going: NextTarget starts a move, the end of the move schedules the bomb stop, and
 * the end of that stop schedules NextTarget again, with IS_ATTACKING held in between. Its bombs
 * leave on the animation's fire event, not on the schedule. A turret swaps in its own bullet
 * template.
 */
#include "enemies/Z_SmallKinds.h"

#include "app/GameConstants.h"
#include "app/SimpleLog.h"
#include "app/SoundConfig.h"
#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieAnimEvent.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "run_ui/BloodBar.h"
#include "weapons/DamModel.h"

// --- ticky ------------------------------------------------------------------------------------------------

void Z_Ticky::OnCreate() {
    Z_Runner::OnCreate();
    m_LayerDam = engine::LayerMask::GetMask({GameTag::HERO_HITBOX});
    if (auto* boom = m_AnimBoom.Get()) m_AnimBoomName = boom->InitialAnimation();
    EnemyAnim::Hide(m_AnimBoom);
}

// Compares squared lengths, which spares a square root; a missing target or record counts as out
// of reach. With a range of 2, an offset of (1, 1.5) gives 3.25 against 4 and is in reach.
bool Z_Ticky::TargetInReach() const {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target || !m_ZombieData) return false;
    const engine::Vec2 offset = target->GetTransform()->GetPosition().xy() - GetHitPosition();
    const float reach = m_ZombieData->m_Range;
    return offset.SqrLength() <= reach * reach;
}

void Z_Ticky::UpdateFindTargetAttack() {
    ZombieController::UpdateFindTargetAttack();
    // Walking is decided only on updates where timeUpdateCount is zero, after the base search has
    // run.
    if (IsDie() || !IS_ALIVE || !CAN_MOVE || timeUpdateCount != 0) return;
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // In reach it idles instead of walking on. With no target TargetInReach is false, so this
    // returns without touching the movement.
    if (!target || !target->CAN_ATTACK || TargetInReach()) {
        if (TargetInReach()) DoIdle(false);
        return;
    }
    const float dx = target->GetTransform()->GetPosition().x - Position().x;
    UpdateMove(dx > 0 ? MoveDirect::Right : MoveDirect::Left);
}

void Z_Ticky::AIUpdateAttack() {
    if (TargetInReach()) ZombieController::AIUpdateAttack();
}

void Z_Ticky::DoAttack() {
    ZombieController::DoAttack();
    // The countdown starts only if the base attack left the ticky alive and unable to move.
    if (!IsDie() && !CAN_MOVE) Invoke("DoBoom", kBoomDelay);
}

void Z_Ticky::DoBoom() {
    DoDie(0, DamType::Bullet, false);
    if (auto* bar = m_BloodBar.Get()) bar->Hide();
    EnemyAnim::ShowAndPlay(m_AnimBoom, m_AnimBoomName, false);
    // Death cancelled every pending call; the blast's damage check is the one this blast starts.
    Invoke("CheckDam", kDamDelay);
    if (auto* sound = GetSoundConfig()) sound->PlaySoundEnemyBoom();
}

void Z_Ticky::DoDie(float dam, DamType damType, bool animDie) {
    Z_Runner::DoDie(dam, damType, animDie);
    HideShadow();
}

void Z_Ticky::CheckDam() {
    // A fresh id marks this blast's hits. The true passed below ends the damage loop at the first
    // hit box that has no hero.
    if (auto* manager = GetInGameManager()) m_DamInstanceID = manager->GenDamInstanceID();
    HurtHeroesInBlast(Position(), m_DamRadius, m_LayerDam, m_ZombieDataCurrent ? m_ZombieDataCurrent->m_DamShot : 0,
                      m_DamInstanceID, true);
}

// --- TransDeath ------------------------------------------------------------------------------------------

void Z_TransDeath::OnStart() {
    Z_Flyer::OnStart();
    m_SpawnPos = m_TargetPos = Position();
    // One step takes distance over speed: 5 units at a speed of 2.5 take 2 s. A zero speed keeps
    // the duration already set and avoids dividing by zero.
    if (m_ZombieData && m_ZombieData->m_RunSpeed != 0) m_DurationMove = m_DeltaMove / m_ZombieData->m_RunSpeed;
    engine::anim::AnimationState* state = GetAnimState();
    if (!state) return;
    // If OnStart runs again on the same state, a listener left in place would make one fire event
    // drop two bombs.
    if (m_FireListener >= 0) state->RemoveListener(m_FireListener);
    engine::Handle<Z_TransDeath> self(this);
    m_FireListener = state->AddEventListener(ZombieAnimEvent::Fire,
                                             [self](engine::anim::TrackEntry&, const engine::anim::Event&) {
                                                 if (auto* enemy = self.Get()) enemy->OnFire();
                                             });
}

void Z_TransDeath::ResetData() {
    Z_Flyer::ResetData();
    m_CurStep = 0;
    IS_ATTACKING = IS_STARTED_ATTACK = false;
}

void Z_TransDeath::OnAppearFinish() {
    if (IsDie() || IS_APPEAR_FINISH) return;
    Z_Flyer::OnAppearFinish();
    // The patrol is measured from where the appearance ended, so the point stored in OnStart is
    // replaced.
    m_SpawnPos = m_TargetPos = Position();
}

void Z_TransDeath::DoActive() {
    Z_Flyer::DoActive();
    Invoke("StartAttackSchedule", kScheduleStart);
}

void Z_TransDeath::OnPhysicsStep() { ShowDamageTimeCount += engine::Time::fixedDeltaTime(); }

void Z_TransDeath::StartAttackSchedule() {
    // Repeated activation can't start a second loop until ResetData clears the flags.
    if (IS_ATTACKING || IS_STARTED_ATTACK) return;
    IS_STARTED_ATTACK = true;
    NextTarget();
}

// The transform reaches the DOMoveX tween; the instance id reaches the two sequences that
// NextTarget creates.
void Z_TransDeath::KillTweens() {
    engine::TweenManager::Instance().KillTarget(GetTransform());
    engine::TweenManager::Instance().Kill(GetInstanceID());
}

void Z_TransDeath::NextTarget() {
    if (IS_ATTACKING || IsDie()) return;
    CancelInvoke("NextTarget");
    DoFindTargetAttack();
    ZombieTargetAttack* target = m_TargetAttack.Get();
    // A target only permits the step and doesn't steer it, since the destination comes from the
    // patrol alone. Without one, the search is tried again after kRetry.
    if (!target || !target->CAN_ATTACK) {
        Invoke("NextTarget", kRetry);
        SimpleLog::Log("Z_TransDeath: Target Not Found !");
        return;
    }
    IS_ATTACKING = true;
    // The direction turns at both ends before the step is counted. With m_StepMove 3, m_DeltaMove
    // 5, spawn x 10 and a positive spawn sign, the stops are 15, 20, 25, 20, 15, 10, then 15
    // again; a negative sign mirrors the way out to 5, 0, -5.
    if (m_CurStep == 0) m_CountDirect = 1;
    if (m_CurStep == m_StepMove) m_CountDirect = -1;
    const int spawnSign = static_cast<int>(m_SpawnedDirect) < 0 ? -1 : 1;
    SetDirectToward(m_CountDirect * spawnSign > 0 ? MoveDirect::Right : MoveDirect::Left, false);
    m_CurStep += m_CountDirect;
    m_TargetPos.x = m_SpawnPos.x + m_DeltaMove * static_cast<float>(m_CurStep) * static_cast<float>(spawnSign);
    PlayLoop(kTrackBody, "run");
    KillTweens();
    engine::Handle<Z_TransDeath> self(this);
    auto move = engine::Sequence::Create();
    auto step = engine::DOMoveX(*GetTransform(), m_TargetPos.x, m_DurationMove);
    step->SetEase(engine::Ease::InOutQuad);
    move->Append(step).AppendCallback([self] {
        if (auto* enemy = self.Get()) enemy->OnMoveEnd();
    });
    move->SetId(GetInstanceID());
    // Runs beside the move and plays the stop animation before arrival: at 0.9 s of a 2 s move.
    auto prepare = engine::Sequence::Create();
    prepare->AppendInterval(kPrepareShare * m_DurationMove).AppendCallback([self] {
        if (auto* enemy = self.Get()) enemy->OnPrepareMoveEnd();
    });
    prepare->SetId(GetInstanceID());
}

void Z_TransDeath::OnPrepareMoveEnd() {
    if (!IsDie()) PlayOnce(kTrackBody, "stop");
}

void Z_TransDeath::OnMoveEnd() {
    if (!IsDie()) Invoke("DoDropBomb", kDropDelay);
}

void Z_TransDeath::DoDropBomb() {
    if (IsDie()) return;
    // The animation loops for kDropTime, and its fire events reach OnFire, so the animation
    // decides how many bombs fall.
    PlayLoop(kTrackBody, "attack");
    Invoke("OnDropBombFinish", kDropTime);
}

void Z_TransDeath::OnFire() {
    if (IsDie()) return;
    GamePrefabManager* prefabs = GetGamePrefabManager();
    auto prefab = prefabs ? prefabs->GetZTransDeadBomb() : nullptr;
    if (!prefab) return;
    engine::GameObject* point = m_BombSpawnPoint.Get();
    const engine::Vec3 at = point ? point->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, at, InGameManager::GetEnemyBulletParent());
    ZombieBomb* bomb = object ? object->GetComponent<ZombieBomb>() : nullptr;
    if (!bomb) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    bomb->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData);
    bomb->DoDrop(at.xy());
}

void Z_TransDeath::OnDropBombFinish() {
    // Must be cleared before NextTarget runs, which returns at once while this is set and would
    // end the patrol.
    IS_ATTACKING = false;
    Invoke("NextTarget", kNextDelay);
}

void Z_TransDeath::OnAttackFinish() {
    if (!IsDie()) Z_Flyer::OnAttackFinish();
}

void Z_TransDeath::DoDie(float dam, DamType damType, bool animDie) {
    Z_Flyer::DoDie(dam, damType, animDie);
    DisablePhysicsCollider();
    SetSimulated(false);
    // Without this the move tween would go on sliding the dead body towards its next stop.
    KillTweens();
}

// --- turret ----------------------------------------------------------------------------------------------

void Z_Turret::OnStart() {
    Z_Gunner::OnStart();
    // Set after the base start, so the turret's template is the one that stays.
    m_PrefBullet = BulletTemplate();
}

std::shared_ptr<engine::ObjectTemplate> Z_Turret::BulletTemplate() const {
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    return prefabs ? prefabs->m_PrefZTurretBullet : nullptr;
}
