// Destroyer: bullet phases and sweeping laser phases on the aiming flyer.
#include "bosses/BossDestroyer.h"

#include <cmath>

#include "app/SoundManager.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieModel.h"
#include "enemies_e/LaserBoss.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"

namespace {
constexpr int kTrackLaser = 1;
constexpr const char* kAnimLaserStart = "attack_boss_laser_start";
constexpr const char* kAnimLaser = "attack_boss_laser";
constexpr const char* kAnimLaserEnd = "attack_boss_laser_end";

// Turns a vector counterclockwise for positive degrees: {1, 0} turned by 90 becomes about {0, 1}.
engine::Vec2 Rotate(engine::Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}
}  // namespace

void BossDestroyer::OnStart() {
    Z_DragonFly::OnStart();
    InitAnimEvent();
}

void BossDestroyer::InitAnimEvent() {
    engine::anim::AnimationState* state = GetAnimState();
    if (!state) return;
    // The listener holds a handle instead of the raw pointer, so a completion that arrives after
    // the boss is gone finds null and does nothing.
    engine::Handle<BossDestroyer> self(this);
    state->AddCompleteListener([self](engine::anim::TrackEntry& entry) {
        if (BossDestroyer* boss = self.Get(); boss && entry.AnimationName() == kAnimLaserStart)
            boss->Invoke("DoStartSkillLaser", 0);
    });
}

void BossDestroyer::TakeShotTemplates() {
    // The bullet and muzzle-flash templates are the boss template's own; the archetype's shared ones
    // stand in only when the template leaves them out.
    if (!m_PrefBullet || !m_PrefVoltrane) Z_DragonFly::TakeShotTemplates();
}

void BossDestroyer::LoadPrefabs() {
    Z_DragonFly::LoadPrefabs();
    if (m_PrefBullet) GamePrefabManager::CreateRecyleBin(m_PrefBullet, kPoolShots);
    if (m_PrefVoltrane) GamePrefabManager::CreateRecyleBin(m_PrefVoltrane, kPoolShots);
    LoadAudio();
}

void BossDestroyer::LoadAudio() {
    // Loads a clip only into an empty slot, so a clip already assigned is kept and a repeated call
    // loads nothing again.
    auto load = [](std::shared_ptr<engine::AudioClip>& clip, const char* path) {
        if (!clip) clip = engine::Resources::Load<engine::AudioClip>(path);
    };
    load(m_SoundLaserStart, "Audio/Character/boss/bulldozer/Laser Start");
    load(m_SoundLaserLoop, "Audio/Character/boss/bulldozer/Laser Loop");
    load(m_SoundLaserEnd, "Audio/Character/boss/bulldozer/Laser end");
}

void BossDestroyer::LoadConfig() {
    ZombieController::LoadConfig();
    if (!m_ZombieData) return;
    BossKit::LoadSkillDamages(*this, {{"Laser", &m_DamLaser}});
    if (LaserBoss* beam = m_LaserBeam.Get()) {
        // Must come after LoadSkillDamages, which gets the address of m_DamLaser; before it, the
        // beam would take the old value.
        beam->m_Dam = m_DamLaser;
        // The beam's damage tick deals its bullet record's damage: that is the laser damage too.
        beam->m_BulletData.m_Dam = m_DamLaser;
    }
}

void BossDestroyer::OnAppearFinish() {
    // A repeated finish must stop here, or a second phase timer would run beside the first.
    if (IS_APPEAR_FINISH) return;
    Z_DragonFly::OnAppearFinish();
    StartAttackPhase(AttackPhase::Bullet);
}

// Starts one phase and its timer. The cycle is this method, INextPhase for the length of the
// phase, IStartAttackPhase for the closing and the pause, then this method again with the other
// phase.
void BossDestroyer::StartAttackPhase(AttackPhase phase) {
    if (IsDie()) return;
    // Set before anything else, because DoStartSkillLaser, the firing gates and INextPhase all
    // read it.
    m_CurPhase = phase;
    if (phase == AttackPhase::Laser)
        DoPrepareSkillLaser();
    else
        DoStartAim();
    BossKit::LogSkillStart(*this, phase == AttackPhase::Laser ? "Laser" : "Bullet");
    StartCoroutine(INextPhase());
}

engine::Routine BossDestroyer::INextPhase() {
    const AttackPhase phase = m_CurPhase;
    co_await engine::WaitForSeconds(phase == AttackPhase::Bullet ? m_TimePhaseBullet : m_TimePhaseLaser);
    if (IsDie()) co_return;
    // The phase is read again after the wait. If the sweep has already ended the laser, it is None
    // by now, and None still leads to Bullet; only a running bullet phase leads to Laser.
    StartCoroutine(IStartAttackPhase(m_CurPhase == AttackPhase::Bullet ? AttackPhase::Laser : AttackPhase::Bullet));
}

engine::Routine BossDestroyer::IStartAttackPhase(AttackPhase next) {
    m_CurrentState = ZombieState::None;
    // True only if the laser outlasted its phase time. When the sweep ended it earlier, the phase
    // is None and the other branch runs.
    if (m_CurPhase == AttackPhase::Laser) {
        DoEndSkillLaser();
    } else {
        m_CurAimTarget = nullptr;
        DoStartAim();
        DoIdle(true);
    }
    // None shuts target search and firing during the pause, since both overrides ask for Bullet.
    m_CurPhase = AttackPhase::None;
    DoEndAim();
    co_await engine::WaitForSeconds(m_TimeWait);
    StartAttackPhase(next);
}

void BossDestroyer::UpdateFindTargetAttack() {
    if (m_CurPhase == AttackPhase::Bullet) Z_DragonFly::UpdateFindTargetAttack();
}

void BossDestroyer::OnFire() {
    if (m_CurPhase == AttackPhase::Bullet) Z_DragonFly::OnFire();
}

void BossDestroyer::OnPhysicsStep() {
    Z_DragonFly::OnPhysicsStep();
    // Runs after the base step, so the beam is laid from where the gun is once that step is done.
    if (m_CurPhase == AttackPhase::Laser) UpdateLaserEndPos();
}

void BossDestroyer::UpdateAiming() {
    if (m_CurPhase != AttackPhase::Laser) {
        Z_DragonFly::UpdateAiming();
        return;
    }
    if (IsDie()) return;
    // In the laser phase the gun follows the sweep's moving point instead of the chosen target,
    // which keeps barrel and beam in line.
    EnemyAim::PlaceAimBone(m_SkeletonAnim.Get(), m_BoneAim, m_LaserAimTarget.Get());
}

// --- laser ------------------------------------------------------------------------------------------------

void BossDestroyer::DoPrepareSkillLaser() {
    m_CurrentState = ZombieState::None;
    ++m_CountPhaseLaser;
    DoIdle(true);
    m_CurrentState = ZombieState::Attack;
    m_LaserStarted = false;
    const float facing = static_cast<float>(DirectSign(m_TowardDirect));
    const engine::Vec2 from = m_SkeletonAnim ? m_SkeletonAnim->BoneWorldPosition("fire_point") : Position();
    engine::GameObject* aim = m_DefaultAimTarget.Get();
    // With no default target the boss aims ahead and slightly down: from {2, 5} facing left, the
    // point is {2 - 4, 5 - 1} = {-2, 4}.
    const engine::Vec2 toward = aim ? aim->GetTransform()->GetPosition().xy() : from + engine::Vec2{4 * facing, -1};
    // Multiplying the angle by the facing mirrors the scan. Facing right turns the aim line
    // clockwise and facing left counterclockwise, so with a positive angle both start on the lower
    // side.
    m_LaserStartScanPos = from + Rotate((toward - from).Normalized(), -kScanAngle * facing) * kScanReach;
    m_LaserEndScanPos = toward - engine::Vec2{0, kScanDown};
    // The point is moved now, so the gun already aims at the start of the scan while the start
    // animation plays.
    if (engine::GameObject* target = m_LaserAimTarget.Get())
        target->GetTransform()->SetPosition({m_LaserStartScanPos.x, m_LaserStartScanPos.y, 0});
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackLaser);
    PlayOnce(kTrackLaser, kAnimLaserStart);
    m_IsAiming = false;
    DoStartAim();
    if (SoundManager* sounds = SoundManager::getInstance()) sounds->PlaySound(m_SoundLaserStart);
    Invoke("DoStartSkillLaser", kBeamOnAfter);
}

void BossDestroyer::DoStartSkillLaser() {
    // The end of the start animation and the one-second call race; the first one switches the beam on.
    CancelInvoke("DoStartSkillLaser");
    // CancelInvoke drops only a waiting call. m_LaserStarted stops a start animation that
    // completes after the timed call, and the phase test stops a start that comes after the laser
    // has ended.
    if (IsDie() || m_CurPhase != AttackPhase::Laser || m_LaserStarted) return;
    m_LaserStarted = true;
    PlayLoop(kTrackLaser, kAnimLaser);
    // The ends are placed before the beam comes on, so it doesn't first appear where the last one
    // stopped.
    UpdateLaserEndPos();
    if (LaserBoss* beam = m_LaserBeam.Get()) beam->DoOn();
    if (engine::GameObject* target = m_LaserAimTarget.Get()) {
        engine::Transform& at = *target->GetTransform();
        const engine::Vec3 start{m_LaserStartScanPos.x, m_LaserStartScanPos.y, 0};
        const engine::Vec3 end{m_LaserEndScanPos.x, m_LaserEndScanPos.y, 0};
        auto sweep = engine::Sequence::Create();
        // The sweeps run one after another, so the beam lasts kSweeps * (kSweepOut + kSweepBack)
        // before the callback ends it, unless the phase timer does so first.
        for (int i = 0; i < kSweeps; ++i) {
            auto out = engine::DOMove(at, end, kSweepOut);
            out->SetEase(engine::Ease::Linear);
            auto back = engine::DOMove(at, start, kSweepBack);
            back->SetEase(engine::Ease::Linear);
            sweep->Append(out).Append(back);
        }
        engine::Handle<BossDestroyer> self(this);
        sweep->AppendCallback([self] {
            if (BossDestroyer* boss = self.Get()) boss->DoEndSkillLaser();
        });
        sweep->SetId(GetInstanceID());
    }
    if (SoundManager* sounds = SoundManager::getInstance()) sounds->PlaySound(m_SoundLaserLoop, true);
}

void BossDestroyer::UpdateLaserEndPos() {
    LaserBoss* beam = m_LaserBeam.Get();
    if (!beam || !m_SkeletonAnim) return;
    const engine::Vec2 from = m_SkeletonAnim->BoneWorldPosition("fire_point");
    engine::GameObject* aim = m_LaserAimTarget.Get();
    const engine::Vec2 toward = aim ? aim->GetTransform()->GetPosition().xy() : m_LaserEndScanPos;
    // The target gives only the direction; the length is fixed. From {0, 0} toward {3, -4} the
    // unit vector is {0.6, -0.8}, and the beam ends at that times kScanReach.
    const engine::Vec2 to = from + (toward - from).Normalized() * kScanReach;
    if (engine::GameObject* start = beam->m_StartPos.Get()) start->GetTransform()->SetPosition({from.x, from.y, 0});
    if (engine::GameObject* end = beam->m_EndPos.Get()) end->GetTransform()->SetPosition({to.x, to.y, 0});
    // The beam is drawn from, tested along and dealt along where the gun points now, not where it pointed
    // when it came on: its own step runs here, as nothing else runs it for this beam.
    if (beam->m_IsOn) beam->UpdateLaser();
}

void BossDestroyer::DoEndSkillLaser() {
    // Both the end of the sweep and IStartAttackPhase call this. The first call sets the phase to
    // None, so the second doesn't replay the end animation and sound.
    if (m_CurPhase != AttackPhase::Laser) return;
    m_CurPhase = AttackPhase::None;
    PlayOnce(kTrackLaser, kAnimLaserEnd);
    // Queued behind the end animation, so the laser track settles into idle instead of holding the
    // last pose.
    if (auto* state = GetAnimState()) state->AddAnimation(kTrackLaser, "idle", true, 0);
    if (LaserBoss* beam = m_LaserBeam.Get()) beam->DoOff();
    if (SoundManager* sounds = SoundManager::getInstance()) {
        sounds->StopSoundLoop(m_SoundLaserLoop);
        sounds->PlaySound(m_SoundLaserEnd);
    }
}

void BossDestroyer::ForceDisappear() { engine::ObjectPool::Instance().Return(GetGameObject()); }

// --- death and removal -------------------------------------------------------------------------------------

void BossDestroyer::DoDie(float dam, DamType damType, bool animDie) {
    // The beam and its looping sound are ended by hand, because once the routines stop, neither
    // the sweep nor the phase timer will do it.
    if (LaserBoss* beam = m_LaserBeam.Get()) beam->DoOff();
    if (SoundManager* sounds = SoundManager::getInstance()) sounds->StopSoundLoop(m_SoundLaserLoop);
    Z_DragonFly::DoDie(dam, damType, animDie);
    BossKit::StopBossRoutines(*this);
}

void BossDestroyer::OnDisable() {
    Z_DragonFly::OnDisable();
    BossKit::StopBossRoutines(*this);
    // Needed besides DoDie, since ForceDisappear sends the boss back to its pool without a death.
    if (LaserBoss* beam = m_LaserBeam.Get()) beam->DoOff();
}

void BossDestroyer::OnDestroyed() {
    Z_DragonFly::OnDestroyed();
    // The loop is played by the sound manager, not by the boss, so it would go on after the boss
    // is destroyed.
    if (SoundManager* sounds = SoundManager::getInstance()) sounds->StopSoundLoop(m_SoundLaserLoop);
}
