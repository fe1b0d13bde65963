// PiratesCaptain: cannon barrage, explosive kegs and the power of the tide, one drawn per turn.
#include "bosses/PiratesCaptain.h"

#include "bosses/BossIntro.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/BombKinds.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies/Z_Gunner.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "run/InGameManager.h"

namespace {
// Each name serves twice: as the animation to play and as the event inside it that releases the
// shots. OnStart and PlaySkillAnim rely on the two being equal.
constexpr const char* kAnimCannon = "cannon_barrage";
constexpr const char* kAnimKeg = "explosive_keg";
constexpr const char* kAnimTide = "Power_of_the_tide";
// Without its animation or event a skill does its work this long after it starts.
constexpr float kMissingEventTime = 0.5f;

// A pooled projectile of `prefab` at `at` with its component, or null (nothing taken) when the template or
// the component is missing.
template <typename T>
T* TakeShot(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at) {
    if (!prefab) return nullptr;
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(prefab, engine::Vec3(at), InGameManager::GetEnemyBulletParent());
    if (!object) return nullptr;
    if (T* shot = object->GetComponent<T>()) return shot;
    engine::LogError("boss PiratesCaptain: a projectile template lacks its component, the shot is skipped");
    // The object has already left the pool, so it is handed back here; otherwise every failed shot
    // would use up one pooled object.
    engine::ObjectPool::Instance().Return(object);
    return nullptr;
}
}  // namespace

void PiratesCaptain::OnCreate() {
    BossController::OnCreate();
    if (m_ZombieData) m_ZombieData->m_BossClass = BossClass::PiratesCaptain;
    if (auto* marker = m_CannonWarning.Get()) {
        engine::GameObject* object = marker->GetGameObject();
        object->SetActive(false);
        // The marker is placed anywhere in the level, so it leaves the captain's hierarchy.
        object->GetTransform()->SetParent(nullptr);
        // With no parent the local scale is the world scale, so this gives the marker its plain
        // size whatever scale the captain has.
        object->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void PiratesCaptain::LoadPrefabs() {
    BossController::LoadPrefabs();
    GamePrefabManager::CreateRecyleBin(m_PrefBladeWave, kPoolBladeWave);
    GamePrefabManager::CreateRecyleBin(m_PrefCannon, kPoolCannon);
    GamePrefabManager::CreateRecyleBin(m_PrefKeg, kPoolKeg);
}

void PiratesCaptain::LoadConfig() {
    BossController::LoadConfig();
    if (!m_ZombieData) return;
    // Pairs each config key with the field it fills; PlaySkillAnim later copies one of these into
    // m_DamShot.
    BossKit::LoadSkillDamages(*this, {{"CannonBarrage", &m_DamCannonBarrage},
                                      {"ExplosiveKeg", &m_DamExplosiveKeg},
                                      {"PowerOfTheTide", &m_DamPowerOfTheTide}});
}

void PiratesCaptain::OnStart() {
    BossController::OnStart();
    m_Anim.Bind(*this);
    m_Anim.OnEvent(kAnimCannon, [this] { OnSpawnCannonBarrage(); });
    m_Anim.OnEvent(kAnimTide, [this] { OnSpawnBladeSplash(); });
    m_Anim.OnEvent(kAnimKeg, [this] { OnSpawnExplosiveKeg(); });
}

void PiratesCaptain::ResetData() {
    BossController::ResetData();
    m_CurSkill = Skill::None;
    SetPhase(1);
    m_CannonsDropped = m_KegsThrown = 0;
}

void PiratesCaptain::SetPhase(int phase) {
    m_CurPhase = phase;
    numberRoundExplosiveKeg = phase == 1 ? 4 : 1;
    numberRoundCannonBarrage = 1;
}

// Health is read after the base has handled the hit. With a full health of 1000 the phase changes
// at 500 or below, and the phase test keeps it from being set again until ResetData returns it to
// 1.
bool PiratesCaptain::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2 correctCollidePoint) {
    const bool taken = BossController::DoHitted(damModel, collidePoint, correctCollidePoint);
    if (taken && !IsDie() && m_CurPhase != 2 && m_ZombieDataCurrent && m_ZombieData &&
        m_ZombieDataCurrent->m_HP <= 0.5f * m_ZombieData->m_HP)
        SetPhase(2);
    return taken;
}

void PiratesCaptain::DoDie(float dam, DamType damType, bool animDie) {
    BossController::DoDie(dam, damType, animDie);
    if (auto* marker = m_CannonWarning.Get()) marker->StopWarning();
}

// Hides the marker at once instead of calling StopWarning, whose end animation and one-second
// timer would keep it in view after the captain is gone.
void PiratesCaptain::OnDisable() {
    // Back to its pool or its room gone: a barrage marker it had put down goes with it.
    if (auto* marker = m_CannonWarning.Get()) marker->Hide();
    BossController::OnDisable();
}

void PiratesCaptain::OnDestroyed() {
    // The marker left the captain's hierarchy when he was made; it is his all the same.
    if (auto* marker = m_CannonWarning.Get()) engine::Destroy(marker->GetGameObject());
    BossController::OnDestroyed();
}

void PiratesCaptain::OnAppearFinish() {
    // A repeated call is dropped, because a second pass would start another chain of NextSkill
    // turns beside the first.
    if (IS_APPEAR_FINISH || IsDie()) return;
    BossController::OnAppearFinish();
    NextSkill();
}

// The hub of the turn loop: it starts one skill, and that skill's end handler clears m_CurSkill
// and invokes this method again after kTurnGap.
void PiratesCaptain::NextSkill() {
    if (IsDie()) return;
    // The play scene hands the hero over when the fight banner is over; until then idle and ask again
    // every second (a target that never comes is taken from the hero after a while).
    if (!BossKit::HasFightTarget(*this, m_TargetWaited, m_TargetAsked ? kTargetRetry : 0)) {
        // Makes the next check report kTargetRetry seconds of waiting, the same delay as the
        // Invoke below. The first check reports 0, since nothing has been waited yet.
        m_TargetAsked = true;
        IS_DETECT_ENEMY = false;
        if (m_CurSkill != Skill::None) m_CurrentState = ZombieState::None;
        DoIdle(true);
        // Cancelling first leaves a single retry pending, whoever made this call.
        CancelInvoke("NextSkill");
        Invoke("NextSkill", kTargetRetry);
        return;
    }
    m_TargetAsked = false;
    DoIdle(true);
    // The remainder picks the skill: a draw of 40 leaves 1 (kegs), 41 leaves 2 (tide), 42 leaves 0
    // (cannons). The last skill is not excluded, so one can come twice running.
    switch (BossKit::RandomRange(1, 100) % 3) {
        case 1: DoSkill_ExplosiveKeg(); break;
        case 2: DoSkill_PowerOfTheTide(); break;
        default: DoSkill_CannonBarrage(); break;
    }
}

// The common start of all three skills. It records the skill because the work step refuses to run
// under any other m_CurSkill, and sets the damage before the shots receive the captain's data
// through SetData.
void PiratesCaptain::PlaySkillAnim(Skill skill, const char* anim, const char* workStep) {
    m_CurSkill = skill;
    BossKit::LogSkillStart(*this, skill == Skill::CannonBarrage  ? "CannonBarrage"
                                : skill == Skill::ExplosiveKeg ? "ExplosiveKeg"
                                                               : "PowerOfTheTide");
    if (m_ZombieDataCurrent)
        m_ZombieDataCurrent->m_DamShot = skill == Skill::CannonBarrage  ? m_DamCannonBarrage
                                         : skill == Skill::ExplosiveKeg ? m_DamExplosiveKeg
                                                                        : m_DamPowerOfTheTide;
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackSkill, anim, false);
    // Queued behind the single skill animation, so the captain falls back to idle without further
    // calls. The length of the turn comes from the skill's own timers, not from this change.
    m_Anim.Queue(kTrackSkill, "idle", true, 0);
    // The work is done on the animation's event of the same name; a skeleton without it must not leave
    // the captain standing for good.
    if (!m_Anim.HasEvent(anim, anim)) {
        engine::LogWarning("boss PiratesCaptain: \"{}\" fires no event of its name; its shots follow on a timer", anim);
        Invoke(workStep, kMissingEventTime);
    }
}

// --- cannon barrage -------------------------------------------------------------------------------------

void PiratesCaptain::DoSkill_CannonBarrage() {
    // Only this skill places its shots by the target, so only this one requires it.
    if (IsDie() || !m_TargetAttack) return;
    m_CannonsDropped = 0;
    PlaySkillAnim(Skill::CannonBarrage, kAnimCannon, "OnSpawnCannonBarrage");
}

void PiratesCaptain::OnSpawnCannonBarrage() {
    // Turns away an event or timer that arrives after death or once the skill has ended.
    if (IsDie() || m_CurSkill != Skill::CannonBarrage) return;
    CancelInvoke("OnSpawnCannonBarrage");
    const ZombieTargetAttack* target = m_TargetAttack.Get();
    if (auto* marker = m_CannonWarning.Get()) {
        const engine::Vec3 at = target ? target->GetTransform()->GetPosition() : GetTransform()->GetPosition();
        // Takes x from the target but height from the captain, so a hero in mid-jump does not lift
        // the marker or the drop height measured from it.
        marker->GetTransform()->SetPosition({at.x, GetTransform()->GetPosition().y, at.z});
        marker->StartWarning();
    }
    StartCoroutine(ICannonBarrage());
}

engine::Routine PiratesCaptain::ICannonBarrage() {
    // One gap passes between the marker and the first ball, which gives the hero time to move.
    co_await engine::WaitForSeconds(kCannonGap);
    // The strip of balls stays where the marker was put: it does not follow the hero.
    const engine::Vec3 centre = m_CannonWarning ? m_CannonWarning->GetTransform()->GetPosition()
                                                : GetTransform()->GetPosition();
    for (int i = 0; i < kCannonBalls; ++i) {
        // The offset is in whole units. With the marker at x = 10 and d = -3, the ball starts at x
        // = 7, kCannonDropHeight above the marker.
        const int d = BossKit::RandomRange(kCannonSpreadMin, kCannonSpreadMax);
        if (auto* ball = TakeShot<ZombieBomb>(m_PrefCannon, {centre.x + d, centre.y + kCannonDropHeight})) {
            ball->SetData(m_ZombieDataCurrent);
            ball->SHAKE_WHEN_BOOM = true;
            ball->DoDrop({centre.x + d, centre.y + kCannonDropHeight});
        }
        // The count and the gap go on even when no ball could be taken, so a missing template does
        // not shorten the turn.
        ++m_CannonsDropped;
        co_await engine::WaitForSeconds(kCannonGap);
    }
    if (auto* marker = m_CannonWarning.Get()) marker->StopWarning();
    // m_CurSkill stays set for this second; the next draw comes kTurnGap after it ends.
    Invoke("OnCannonBarrageEnd", 1);
}

void PiratesCaptain::OnCannonBarrageEnd() {
    m_CurSkill = Skill::None;
    Invoke("NextSkill", kTurnGap);
}

// --- explosive kegs -------------------------------------------------------------------------------------

void PiratesCaptain::DoSkill_ExplosiveKeg() {
    if (IsDie()) return;
    m_KegsThrown = 0;
    PlaySkillAnim(Skill::ExplosiveKeg, kAnimKeg, "OnSpawnExplosiveKeg");
}

void PiratesCaptain::OnSpawnExplosiveKeg() {
    if (IsDie() || m_CurSkill != Skill::ExplosiveKeg) return;
    CancelInvoke("OnSpawnExplosiveKeg");
    StartCoroutine(IExplosiveKeg());
}

engine::Routine PiratesCaptain::IExplosiveKeg() {
    for (int i = 0; i < kKegs; ++i) {
        // Read anew for each keg, so each one leaves from where the captain stands at that moment.
        // At (10, 0) the keg starts at (15, 4).
        const engine::Vec3 here = GetTransform()->GetPosition();
        const engine::Vec2 from{here.x + 5, here.y + 4};
        if (auto* keg = TakeShot<ZombieBomb>(m_PrefKeg, from)) {
            keg->SetData(m_ZombieDataCurrent);
            keg->m_TimeLive = kKegLife;
            keg->SHAKE_WHEN_BOOM = true;
            keg->DoDrop(from);
            // All kegs share one horizontal speed, while the vertical speed is random, so their
            // arcs differ.
            if (auto* body = keg->m_RigidBody2D.Get())
                body->SetVelocity({kKegSpeedX, BossKit::RandomRange(0.0f, kKegSpeedYMax)});
        }
        ++m_KegsThrown;
        // The random extra keeps the kegs from coming at an even beat.
        co_await engine::WaitForSeconds(kKegGap + BossKit::RandomRange(0.0f, kKegGapExtra));
    }
    Invoke("OnExplosiveKegEnd", 1);
}

void PiratesCaptain::OnExplosiveKegEnd() {
    // From here on a late OnSpawnExplosiveKeg fails its skill check.
    m_CurSkill = Skill::None;
    Invoke("NextSkill", kTurnGap);
}

// --- power of the tide ----------------------------------------------------------------------------------

void PiratesCaptain::DoSkill_PowerOfTheTide() {
    if (IsDie()) return;
    PlaySkillAnim(Skill::PowerOfTheTide, kAnimTide, "OnSpawnBladeSplash");
}

void PiratesCaptain::OnSpawnBladeSplash() {
    if (IsDie() || m_CurSkill != Skill::PowerOfTheTide) return;
    CancelInvoke("OnSpawnBladeSplash");
    const engine::Vec3 here = GetTransform()->GetPosition();
    const engine::Vec2 from{here.x + kTideOffsetX, here.y};
    if (auto* wave = TakeShot<Z_GunnerBullet>(m_PrefBladeWave, from)) {
        wave->SetData(m_ZombieDataCurrent, m_BulletData);
        // Matches the distance to the goal given to StartMove below, so the wave's range and its
        // path agree.
        wave->m_ZombieData->m_Range = kTideRange;
        wave->GetTransform()->SetPosition(engine::Vec3(from));
        // The wave runs left at a constant height: from x = 20 with a range of 12, its goal would
        // be x = 8.
        wave->StartMove({from.x - kTideRange, from.y, here.z});
    }
    // Runs even when no wave was taken, so the turn loop goes on. With a single shot there is no
    // coroutine to wait for, and kTurnGap is the only pause.
    OnPowerOfTheTideEnd();
}

void PiratesCaptain::OnPowerOfTheTideEnd() {
    m_CurSkill = Skill::None;
    Invoke("NextSkill", kTurnGap);
}
