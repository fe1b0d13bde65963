// Sheriff: WoodPicking dashes, Rulo6 volleys and FireInTheEgg jumps on the aiming gunner.
#include "bosses/BossSheriff.h"

#include <cmath>

#include "app/GameConstants.h"
#include "bosses/BossKit.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "level/ProjectileTraps.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"

namespace {
// kTrackMarker shares the value 1 with kTrackLoop without a clash, because it is used on the
// lock-on marker's own skeleton and not on the boss's.
constexpr int kTrackSkill = 0, kTrackLoop = 1, kTrackShine = 3, kTrackMarker = 1;
constexpr float kShineEvery = 3, kDieFXAfter = 1, kStrikeOvershoot = 8, kArenaFallbackHalf = 10;
constexpr const char* kWoodStart = "skill_Woodpicking_start";
constexpr const char* kWood = "skill_Woodpicking";
constexpr const char* kWoodEnd = "skill_Woodpicking_end";
constexpr const char* kRuloStart = "skill_Rulo6_start";
constexpr const char* kRuloHold = "skill_Rulo6_hold";
constexpr const char* kRuloLoop = "skill_Rulo6_loop";
constexpr const char* kRuloEnd = "skill_Rulo6_end";
constexpr const char* kEggStart = "skill_Egginthehole_start";
constexpr const char* kEggHold = "skill_Egginthehole_hold";
constexpr const char* kEggLoop = "skill_Egginthehole_loop";
constexpr const char* kEggEnd = "skill_Egginthehole_end";

// Any direction other than Left, None included, gives Left.
MoveDirect Opposite(MoveDirect d) { return d == MoveDirect::Left ? MoveDirect::Right : MoveDirect::Left; }
}  // namespace

// --- set-up -----------------------------------------------------------------------------------------------

void BossSheriff::OnCreate() {
    // The base call goes straight to ZombieController, so nothing Z_Gunner might do at creation is
    // run here.
    ZombieController::OnCreate();
    if (auto* warning = m_WarningRulo6.Get()) warning->GetGameObject()->SetActive(false);
    ShowAimingLine(false);
    // No skill is running yet, so this call takes the hiding branch and the marker starts out
    // invisible.
    UpdateAimTarget();
    if (auto* particles = m_ParticleDieFX.Get()) {
        particles->Stop();
        particles->GetGameObject()->SetActive(false);
    }
}

void BossSheriff::LoadPrefabs() {
    // Saved before the base call, which may put the gunner's shared bullet into the same field.
    const auto own = m_PrefBullet;
    Z_Gunner::LoadPrefabs();
    // The bullet is the one on the boss's own template; the gunner's shared one only stands in.
    if (own) m_PrefBullet = own;
    if (m_PrefBullet) GamePrefabManager::CreateRecyleBin(m_PrefBullet, kPoolBullet);
    if (m_PrefEgg) GamePrefabManager::CreateRecyleBin(m_PrefEgg, kPoolEgg);
    if (m_PrefabWarningBomb) GamePrefabManager::CreateRecyleBin(m_PrefabWarningBomb, kPoolWarning);
}

void BossSheriff::OnStart() {
    Z_Gunner::OnStart();
    m_IsLockCam = BossKit::IsCameraLocked();
    StartCoroutine(IDoShineFX());
}

engine::Routine BossSheriff::IDoShineFX() {
    // The wait comes first, so the first shine shows three seconds after the start. Death is
    // tested again after the wait because the boss can die during it, and the loop then ends by
    // itself.
    while (!IsDie()) {
        co_await engine::WaitForSeconds(kShineEvery);
        if (!IsDie()) m_Anim.Play(kTrackShine, "shine", false);
    }
}

void BossSheriff::InitAnimEvent() {
    // A name the skeleton lacks completes on its own after a while, so a skill never stalls on it.
    m_Anim.Bind(*this);
    m_Anim.OnEvent("fire_1", [this] { OnRulo6Fire(1); });
    // The second gun's event also starts aiming again, which DoRulo6Fire had ended just before it
    // played the shot animation.
    m_Anim.OnEvent("fire_2", [this] {
        OnRulo6Fire(2);
        DoStartAim();
    });
    m_Anim.OnEvent("boom", [] {});
    // This goes through Invoke by name, so the method must stay listed in ENGINE_METHODS; the
    // other completions call their methods directly.
    m_Anim.OnComplete(kWoodStart, [this] { Invoke("OnWoodPickingStartFinish", 0); });
    m_Anim.OnComplete(kWoodEnd, [this] { OnWoodPickingEnd(); });
    m_Anim.OnComplete(kEggStart, [this] { OnFireInTheEggStartFinish(); });
    m_Anim.OnComplete(kEggEnd, [this] { OnFireInTheEggEnd(); });
    m_Anim.OnComplete(kRuloStart, [this] { OnRulo6StartFinish(); });
    m_Anim.OnComplete(kRuloEnd, [this] { OnRulo6End(); });
}

void BossSheriff::LoadConfig() {
    ZombieController::LoadConfig();
    // Without zombie data the damage values set in the header stay in force.
    if (!m_ZombieData) return;
    BossKit::LoadSkillDamages(*this, {{"Rulo6", &m_DamRulo6},
                                      {"WoodPicking", &m_DamWoodPicking},
                                      {"FireInTheEgg", &m_DamFireInTheEgg}});
}

void BossSheriff::ResetData() {
    Z_Gunner::ResetData();
    // m_LastSkill is left alone, so the skill used before a reset still counts as the previous one
    // in the next draw.
    m_CurSkill = Skill::None;
    countFireInTheEgg = countWoodPicking = 0;
}

void BossSheriff::AppearBoss() {
    ZombieController::AppearBoss();
    ShowShadow();
}

void BossSheriff::OnAppearFinish() {
    // A repeated call would queue a second NextSkill, and two skill chains would then run over
    // each other.
    if (IS_APPEAR_FINISH) return;
    Z_Gunner::OnAppearFinish();
    const BossKit::ArenaBounds bounds = BossKit::GetArenaBounds(*this, 0, kArenaFallbackHalf);
    m_LeftPos = bounds.left;
    m_RightPos = bounds.right;
    // The middle of the arena at the height of its left bound: bounds at x -10 and 10 give x 0.
    // Its y later serves as the ground height for the egg warnings.
    m_FirstPos = {(m_LeftPos.x + m_RightPos.x) / 2, bounds.left.y, 0};
    Invoke("NextSkill", 0.5f);
}

// --- the draw ---------------------------------------------------------------------------------------------

void BossSheriff::NextSkill() {
    if (IsDie()) return;
    // An egg jump raises the gravity scale, so each draw begins by putting the normal one back.
    SetBodyGravityScale(CommonConfig::GRAVITY_SCALE);
    // With nobody to fight the boss idles and asks again every half second. This retry is what
    // keeps the chain alive, since no skill is running that could call NextSkill later.
    if (!BossKit::HasFightTarget(*this, m_TargetWait, 0.5f)) {
        IS_DETECT_ENEMY = false;
        if (m_CurSkill != Skill::None) m_CurrentState = ZombieState::None;
        DoIdle(true);
        Invoke("NextSkill", 0.5f);
        return;
    }
    m_CurrentState = ZombieState::None;
    DoIdle(false);
    // The result is shifted by one because 0 in the enum is None: a draw of 0 becomes WoodPicking
    // and a draw of 2 becomes FireInTheEgg.
    DoSkill(static_cast<Skill>(BossKit::DrawSkill(3, static_cast<int>(m_LastSkill)) + 1));
}

void BossSheriff::DoSkill(Skill skill) {
    // Aim left over from an earlier Rulo6 is dropped first, so that a dash or a jump does not
    // begin in the aiming pose.
    DoEndAim();
    m_LastSkill = skill;
    if (skill == Skill::FireInTheEgg) {
        DoSkill_FireInTheEgg();
    } else if (skill == Skill::Rulo6) {
        DoSkill_Rulo6();
    } else {
        m_CurrentState = ZombieState::None;
        // Must come before m_CurSkill is set, because DoIdle does nothing while the current skill
        // is WoodPicking.
        DoIdle(false);
        m_CurSkill = Skill::WoodPicking;
        BossKit::LogSkillStart(*this, "WoodPicking");
        PrepareWoodPicking(true);
    }
}

// Picks the side to attack and the point to reach. With a target it is the target's side and the
// arena bound there. Without one the direction flips on each call, so the boss crosses back and
// forth; a starting value of None leads to Left.
void BossSheriff::SetupAttackDirect() {
    ZombieTargetAttack* target = m_TargetAttack.Get();
    const engine::Vec3 here = GetTransform()->GetPosition();
    if (target) {
        m_AttackDirect = target->GetTransform()->GetPosition().x < here.x ? MoveDirect::Left : MoveDirect::Right;
        m_EndPos = m_AttackDirect == MoveDirect::Left ? m_LeftPos : m_RightPos;
    } else if (m_AttackDirect == MoveDirect::Left) {
        m_AttackDirect = MoveDirect::Right;
        m_StartPos = m_LeftPos;
        m_EndPos = m_RightPos;
    } else {
        m_AttackDirect = MoveDirect::Left;
        m_StartPos = m_RightPos;
        m_EndPos = m_LeftPos;
    }
    const GameDataManager* data = GameDataManager::getInstance();
    if (!m_IsLockCam && target && data && data->m_GameMode == GameMode::Strike) {
        const engine::Vec3 at = target->GetTransform()->GetPosition();
        // In Strike mode with a free camera the goal lies eight units beyond the target instead of
        // at a bound: a target at x 30 gives 38 when attacking right and 22 when attacking left.
        m_EndPos = {at.x + kStrikeOvershoot * DirectSign(m_AttackDirect), here.y, at.z};
    }
}

// --- WoodPicking ------------------------------------------------------------------------------------------

void BossSheriff::DoSkill_WoodPicking() {
    m_CurSkill = Skill::WoodPicking;
    PrepareWoodPicking(true);
}

// The first dash passes true and gets a turn, a half-second pause and the start animation, whose
// completion leads to OnWoodPickingStartFinish. Later dashes pass false and go there at once. Both
// ways choose the direction anew, so each dash heads for where the target is now.
void BossSheriff::PrepareWoodPicking(bool needJump) {
    if (IsDie()) return;
    m_CurSkill = Skill::WoodPicking;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamWoodPicking;
    SetupAttackDirect();
    if (!needJump) {
        OnWoodPickingStartFinish();
        return;
    }
    // The callbacks hold a handle and not a bare pointer, because the sequence can outlive the
    // boss; Get then yields null and they do nothing.
    engine::Handle<BossSheriff> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->AppendCallback([self] {
        if (BossSheriff* boss = self.Get()) boss->SetDirectToward(boss->m_AttackDirect, false);
    });
    sequence->AppendInterval(0.5f).AppendCallback([self] {
        BossSheriff* boss = self.Get();
        if (!boss || boss->IsDie()) return;
        boss->m_Anim.ResetPose();
        boss->m_Anim.ClearTracks();
        boss->m_Anim.Play(kTrackSkill, kWoodStart, false);
    });
    sequence->SetId(GetInstanceID());
}

void BossSheriff::OnWoodPickingStartFinish() {
    if (IsDie()) return;
    // Refreshed before each dash, as the same damage box serves the whole series.
    if (auto* box = m_DamBox.Get()) box->RefreshDamBox();
    SetDirectToward(m_AttackDirect, true);
    m_Anim.Play(kTrackSkill, kWood, true);
    const float x = GetTransform()->GetPosition().x;
    // The dash is ended by time, not by reaching a place. From x -10 to 10 at speed 16 it lasts 20
    // / 16 = 1.25 seconds, and a boss already at its goal gets a run of zero. The distance is
    // taken before the half-second wait, during which the boss has not yet been given its dash
    // speed.
    const float runFor = std::fabs(x - m_EndPos.x) / m_WoodPickingMoveSpeed;
    engine::Handle<BossSheriff> self(this);
    auto sequence = engine::Sequence::Create();
    sequence->AppendInterval(0.5f).AppendCallback([self] {
        BossSheriff* boss = self.Get();
        if (!boss || boss->IsDie()) return;
        boss->SetVelocity(boss->GetWoodPickingMoveSpeed());
        // From here on UpdateKeepMoving renews the speed at each physics step, so friction or a
        // bump does not leave the dash short.
        boss->m_IsWoodPicking = true;
    });
    sequence->AppendInterval(runFor).AppendCallback([self] {
        if (BossSheriff* boss = self.Get()) boss->OnWoodPickingMoveFinish();
    });
    sequence->SetId(GetInstanceID());
}

engine::Vec2 BossSheriff::GetWoodPickingMoveSpeed() const {
    return {m_WoodPickingMoveSpeed * DirectSign(m_AttackDirect), 0};
}

void BossSheriff::OnWoodPickingMoveFinish() {
    if (IsDie()) return;
    SetVelocity({0, 0});
    m_IsWoodPicking = false;
    ++countWoodPicking;
    // The limit is drawn again after each dash as 2, 3 or 4. After the first dash 1 is below any
    // of them, so a second follows; after the third only a 4 goes on; after the fourth the series
    // must end.
    numberWoodPicking = BossKit::RandomRange(2, 5);
    if (countWoodPicking < numberWoodPicking)
        PrepareWoodPicking(false);
    else
        DoWoodPickingEnd();
}

void BossSheriff::DoWoodPickingEnd() {
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackSkill, kWoodEnd, false);
}

// Runs when the end animation completes. The skill is cleared before DoIdle, which would otherwise
// be ignored, and the boss turns to face the way it came.
void BossSheriff::OnWoodPickingEnd() {
    if (IsDie()) return;
    SetDirectToward(Opposite(m_AttackDirect), false);
    countWoodPicking = 0;
    m_CurSkill = Skill::None;
    m_CurrentState = ZombieState::None;
    DoIdle(false);
    Invoke("NextSkill", 0.2f);
}

// --- Rulo6 ------------------------------------------------------------------------------------------------

void BossSheriff::DoSkill_Rulo6() {
    if (IsDie()) return;
    m_CurSkill = Skill::Rulo6;
    BossKit::LogSkillStart(*this, "Rulo6");
    SetupAttackDirect();
    SetDirectToward(m_AttackDirect, true);
    DoStartAim();
    ShowAimingLine(true);
    // A short delay before the marker is reset to its idle loop on the target; UpdateAimTarget may
    // do this sooner if it finds the marker hidden.
    Invoke("DoFollowTarget", 0.1f);
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackSkill, kRuloStart, false);
}

void BossSheriff::OnRulo6StartFinish() {
    if (IsDie()) return;
    // The damage is written into the current data before the first shot, because the bullets read
    // their damage from that record when they are spawned.
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamRulo6;
    m_Anim.Play(kTrackSkill, kRuloHold, true);
    Invoke("DoRulo6Fire", kRulo6Gap);
}

// One shot of the series: lock the aim, remember the aimed point, and play the firing animation.
// The bullets themselves come from that animation's fire_1 and fire_2 events through OnRulo6Fire.
void BossSheriff::DoRulo6Fire() {
    if (IsDie()) return;
    DoEndAim();
    DoLockTarget();
    // The point is stored once per shot, so bullets of the same burst fly to it even if the target
    // has moved on.
    if (m_SkeletonAnim) m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("Aim_target"));
    m_Anim.Play(kTrackLoop, kRuloLoop, false);
    ShowAimingLine(true);
    // With numberRulo6 at 6, the calls that find a count of 0 to 5 each queue another, and the
    // seventh finds 6 and closes the series. Between two shots the aim stays locked for 0.75
    // seconds and then follows the target for the remaining 0.45.
    if (countRulo6 < numberRulo6) {
        ++countRulo6;
        Invoke("DoRulo6Fire", kRulo6Gap);
        Invoke("DoFollowTarget", kFollowAgain);
    } else {
        countRulo6 = 0;
        Invoke("DoRulo6End", 1);
    }
}

void BossSheriff::OnRulo6Fire(int order) {
    if (!IsDie()) StartCoroutine(ISpawnBulletRulo(order));
}

engine::Routine BossSheriff::ISpawnBulletRulo(int order) {
    // Copied so that a change of the field during the waits does not alter a burst under way.
    // Death in the middle of a burst is handled in SpawnBulletRulo, which tests it for each
    // bullet.
    const int bullets = m_BulletsPerShot;
    for (int i = 0; i < bullets; ++i) {
        SpawnBulletRulo(order);
        co_await engine::WaitForSeconds(m_DeltaTimeBullet);
    }
}

void BossSheriff::SpawnBulletRulo(int order) {
    if (IsDie() || !m_PrefBullet) return;
    // Order 1 uses the first gun and any other value the second; a missing fire point falls back
    // to the boss's own position.
    engine::GameObject* muzzle = (order == 1 ? m_FirePoint1 : m_FirePoint2).Get();
    const engine::Vec3 from = muzzle ? muzzle->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    engine::GameObject* object =
        engine::ObjectPool::Instance().Take(m_PrefBullet, from, InGameManager::GetEnemyBulletParent());
    Z_GunnerBullet* bullet = object ? object->GetComponent<Z_GunnerBullet>() : nullptr;
    if (!bullet) {
        // An object without the expected component goes back to the pool instead of being left in
        // the scene.
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    bullet->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData, m_BulletData);
    object->GetTransform()->SetPosition(from);
    const float facing = DirectSign(m_TowardDirect) < 0 ? -1.0f : 1.0f;
    // When not aiming, the bullet gets a point ten units straight ahead, on the right unless the
    // boss faces left.
    bullet->StartMove(m_IsAiming ? m_PosGunDirect : from + engine::Vec3{10 * facing, 0, 0});
}

void BossSheriff::DoRulo6End() {
    if (IsDie()) return;
    m_Anim.Play(kTrackSkill, kRuloEnd, false);
    if (auto* warning = m_WarningRulo6.Get()) warning->GetGameObject()->SetActive(false);
    ShowAimingLine(false);
    DoEndAim();
}

void BossSheriff::OnRulo6End() {
    if (IsDie()) return;
    // Clearing the skill also makes UpdateAimTarget hide the marker and line from the next physics
    // step on.
    m_CurSkill = Skill::None;
    ShowShadow();
    DoIdle(true);
    countRulo6 = 0;
    Invoke("NextSkill", 0.8f);
}

// --- the lock-on marker -----------------------------------------------------------------------------------

void BossSheriff::UpdateAimTarget() {
    engine::GameObject* aim = m_CurAimTarget.Get();
    const engine::Vec3 here = GetTransform()->GetPosition();
    const bool shown = aim && IS_APPEAR_FINISH && !IsDie() && !IS_BLINDING && !IS_SLEEPING &&
                       m_CurSkill == Skill::Rulo6 && InGameManager::CheckPointInsideScreen(here.x, here.y, 0);
    if (!shown) {
        ShowAimLockTarget(false);
        ShowAimingLine(false);
        return;
    }
    if (!IS_LOCK_AIM) {
        auto* marker = m_AnimLockTarget.Get();
        // The test must precede ShowAimLockTarget(true) below, or the marker would never be seen
        // as hidden and its animation would not restart when it reappears.
        if (marker && !marker->GetGameObject()->activeSelf()) DoFollowTarget();
        if (marker) marker->GetTransform()->SetPosition(aim->GetTransform()->GetPosition());
    }
    ShowAimLockTarget(true);
    ShowAimingLine(true);
}

void BossSheriff::DoFollowTarget() {
    if (IsDie()) return;
    // UpdateAimTarget can call this directly while a delayed call is still waiting. Without the
    // cancel, that late call could release a lock made in the meantime.
    CancelInvoke("DoFollowTarget");
    IS_LOCK_AIM = false;
    ShowAimLockTarget(true);
    ShowAimingLine(true);
    if (auto* marker = m_AnimLockTarget.Get()) {
        if (auto* state = marker->GetAnimationState()) {
            // Removes the focus animation that DoLockTarget put on track 1, so it does not cover
            // the idle loop on track 0.
            state->ClearTracks();
            if (marker->HasAnimation("idle")) state->AddAnimation(0, "idle", true, 0);
        }
        if (engine::GameObject* aim = m_CurAimTarget.Get())
            marker->GetTransform()->SetPosition(aim->GetTransform()->GetPosition());
    }
}

void BossSheriff::DoLockTarget() {
    // This flag freezes two things at once: the marker stops moving in UpdateAimTarget, and
    // UpdateAiming stops turning the guns.
    IS_LOCK_AIM = true;
    if (auto* marker = m_AnimLockTarget.Get())
        if (auto* state = marker->GetAnimationState(); state && marker->HasAnimation("focus"))
            state->SetAnimation(kTrackMarker, "focus", false);
    ShowAimingLine(true);
    SetAimingLineWidth(kLockedLineWidth);
}

void BossSheriff::ShowAimLockTarget(bool isShow) {
    if (auto* marker = m_AnimLockTarget.Get()) marker->GetGameObject()->SetActive(isShow);
}

void BossSheriff::ShowAimingLine(bool shown) {
    LineController* line = m_AimingLine.Get();
    if (!line) return;
    if (shown)
        line->ShowLine();
    else
        line->HideLine();
}

void BossSheriff::SetAimingLineWidth(float width) {
    LineController* line = m_AimingLine.Get();
    if (engine::LineRenderer* renderer = line ? line->m_Line.Get() : nullptr) {
        renderer->SetWidth(width, width);
    }
}

void BossSheriff::UpdateAiming() {
    if (m_CurSkill == Skill::Rulo6 && !IS_LOCK_AIM) Z_Gunner::UpdateAiming();
}

// --- FireInTheEgg -----------------------------------------------------------------------------------------

void BossSheriff::DoSkill_FireInTheEgg() {
    if (IsDie()) return;
    SetupAttackDirect();
    SetDirectToward(m_AttackDirect, true);
    if (m_CurSkill != Skill::FireInTheEgg) BossKit::LogSkillStart(*this, "FireInTheEgg");
    m_CurSkill = Skill::FireInTheEgg;
    m_CurrentState = ZombieState::None;
    // Has to be the same constant that JumpToPos puts in its formula, otherwise the flight time
    // and landing point no longer agree.
    SetBodyGravityScale(kJumpGravity);
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackSkill, kEggStart, false);
}

void BossSheriff::OnFireInTheEggStartFinish() {
    if (IsDie()) return;
    m_CurSkill = Skill::FireInTheEgg;
    if (m_ZombieDataCurrent) m_ZombieDataCurrent->m_DamShot = m_DamFireInTheEgg;
    HideShadow();
    m_Anim.ResetPose();
    m_Anim.ClearTracks();
    m_Anim.Play(kTrackSkill, kEggHold, true);
    // The jump sets m_InJump, which the first egg drop a tenth of a second later needs in order to
    // go ahead.
    JumpToPos(m_EndPos);
    Invoke("DoFireInTheEggDropBomb", 0.1f);
}

void BossSheriff::JumpToPos(engine::Vec3 pos) {
    engine::Transform* transform = GetTransform();
    const engine::Vec3 here = transform->GetPosition();
    // With a free camera the jump is always one arena width long, whatever end point was chosen:
    // bounds at -10 and 10 give 20 units in the attack direction.
    if (!m_IsLockCam) pos.x = here.x + std::fabs(m_LeftPos.x - m_RightPos.x) * DirectSign(m_AttackDirect);
    transform->SetLocalScale({kJumpScale, kJumpScale, 1});
    // The boss shrinks to 0.6 at take-off and grows back to full size over half a second.
    engine::DOScale(*transform, 1.0f, kJumpGrow)->SetId(GetInstanceID());
    SetSimulated(true);
    m_InJump = true;
    const float g = kJumpGravity * 9.81f;
    // A ballistic jump that reaches the goal after two seconds.
    SetVelocity({(pos.x - here.x) * 0.5f, (pos.y - here.y) * 0.5f + g});
}

void BossSheriff::DoFireInTheEggDropBomb() {
    if (IsDie() || !m_InJump) return;
    m_Anim.Play(kTrackLoop, kEggLoop, false);
    // The drop queues itself every quarter second until the landing. In a two-second flight the
    // eggs fall at 0.1, 0.35 and so on up to 1.85 seconds, eight in all.
    Invoke("DoFireInTheEggDropBomb", kEggGap);
    OnDropBomb();
}

void BossSheriff::OnDropBomb() {
    if (m_CurSkill != Skill::FireInTheEgg || !m_PrefEgg) return;
    engine::GameObject* spawn = m_BombSpawnPoint.Get();
    const engine::Vec3 at = spawn ? spawn->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefEgg, at, InGameManager::GetEnemyBulletParent());
    ZombieBomb* egg = object ? object->GetComponent<ZombieBomb>() : nullptr;
    if (!egg) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    egg->SetData(m_ZombieDataCurrent ? m_ZombieDataCurrent : m_ZombieData);
    egg->DoDrop(at.xy());
    egg->SHAKE_WHEN_BOOM = true;
    // The warning takes the egg's x but the arena's ground height, so it appears below the boss
    // and not at the drop point in the air.
    ShowDropBombWarning(at.x, m_FirstPos.y);
}

void BossSheriff::ShowDropBombWarning(float x, float y) {
    if (!m_PrefabWarningBomb) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefabWarningBomb, {x, y, 0});
    WarningBomb* warning = object ? object->GetComponent<WarningBomb>() : nullptr;
    if (!warning) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    warning->ShowWarning({x, y}, 1, true);
}

void BossSheriff::OnLanding() {
    ZombieController::OnLanding();
    // Only the landing of a jump ends it; the feet touching the ground before take-off do not.
    if (m_CurSkill == Skill::FireInTheEgg && m_InJump && Velocity().y <= 0) DoFireInTheEggEnd();
}

void BossSheriff::DoFireInTheEggEnd() {
    if (IsDie()) return;
    // Stops the pending egg drop, which could otherwise carry over into the next jump.
    CancelInvoke("DoFireInTheEggDropBomb");
    m_InJump = false;
    SetBodyGravityScale(CommonConfig::GRAVITY_SCALE);
    m_CurSkill = Skill::None;
    // The limit is 1 or 2 and is drawn at each landing, while the count is raised only when
    // another jump is queued. The first landing compares 0 and always leads to a second jump, the
    // second needs a 2 to go on, and the third always ends the series.
    numberFireInTheEgg = BossKit::RandomRange(1, 3);
    m_CurrentState = ZombieState::None;
    DoIdle(true);
    if (countFireInTheEgg < numberFireInTheEgg) {
        ++countFireInTheEgg;
        Invoke("DoSkill_FireInTheEgg", 1);
    } else {
        countFireInTheEgg = 0;
        Invoke("OnFireInTheEggEnd", 1);
    }
}

void BossSheriff::OnFireInTheEggEnd() {
    if (IsDie()) return;
    m_CurSkill = Skill::None;
    DoIdle(true);
    countFireInTheEgg = 0;
    Invoke("NextSkill", 0.8f);
}

// --- the step ---------------------------------------------------------------------------------------------

void BossSheriff::OnPhysicsStep() {
    if (IsDie()) return;
    UpdateAimTarget();
    // Walking and gunner behaviour run only between skills and in Rulo6. A dash is only kept
    // moving, and a jump only refreshes its target, so that nothing disturbs the ballistic
    // velocity.
    switch (m_CurSkill) {
        case Skill::None:
        case Skill::Rulo6: Z_Gunner::OnPhysicsStep(); break;
        case Skill::WoodPicking: UpdateKeepMoving(); break;
        case Skill::FireInTheEgg: {
            DoFindTargetAttack();
            ZombieTargetAttack* target = m_TargetAttack.Get();
            if (!target || !target->CAN_ATTACK) {
                IS_DETECT_ENEMY = false;
                DoIdle(false);
            }
            break;
        }
    }
}

void BossSheriff::UpdateKeepMoving() {
    if (IsDie()) return;
    // Renews only the sideways speed, and only on the ground, so a falling boss keeps its vertical
    // speed.
    if (m_IsWoodPicking && OnPlatform()) SetVelocity({m_WoodPickingMoveSpeed * DirectSign(m_AttackDirect), Velocity().y});
    if (m_IsLockCam) {
        const engine::Vec3 here = GetTransform()->GetPosition();
        const float vx = Velocity().x;
        // Only a boss beyond a bound and still heading outward is stopped and set back: at x 10.3
        // with a right bound of 10 and speed 16 it goes to 10 with speed 0. One returning from
        // outside is left to walk in.
        const bool pastLeft = vx < 0 && here.x < m_LeftPos.x, pastRight = vx > 0 && here.x > m_RightPos.x;
        if (pastLeft || pastRight) {
            SetVelocity({0, Velocity().y});
            if (engine::Rigidbody2D* body = m_RigidBody.Get()) body->SetPosition({pastLeft ? m_LeftPos.x : m_RightPos.x, here.y});
        }
    }
    if (m_CurSkill == Skill::None) Z_Gunner::UpdateKeepMoving();
}

void BossSheriff::UpdateMove(MoveDirect moveDirect) {
    if (!IsDie() && m_CurSkill == Skill::None) Z_Gunner::UpdateMove(moveDirect);
}

void BossSheriff::DoIdle(bool isForce) {
    // Idle requests during a dash or jump are dropped, so code that ends one of these skills must
    // clear m_CurSkill before asking for idle.
    if (m_CurSkill != Skill::WoodPicking && m_CurSkill != Skill::FireInTheEgg) Z_Gunner::DoIdle(isForce);
}

// --- death ------------------------------------------------------------------------------------------------

void BossSheriff::DoDie(float dam, DamType damType, bool animDie) {
    BossKit::StopBossRoutines(*this);
    SetVelocity({0, 0});
    ZombieController::DoDie(dam, damType, animDie);
    // Repeated after the base call so that work queued during it is stopped as well. The death
    // effect below is created only after this.
    BossKit::StopBossRoutines(*this);
    // The corpse of a jump falls to the ground: only rotation stays frozen, at the normal gravity.
    m_InJump = false;
    // Death can cut the growth tween of a jump short and leave the boss at a partial scale.
    GetTransform()->SetLocalScale({1, 1, 1});
    if (engine::Rigidbody2D* body = m_RigidBody.Get()) {
        body->SetConstraints(engine::BodyConstraints::FreezeRotation);
        body->SetGravityScale(CommonConfig::GRAVITY_SCALE);
    }
    SetSimulated(true);
    engine::Handle<BossSheriff> self(this);
    auto later = engine::Sequence::Create();
    later->AppendInterval(kDieFXAfter).AppendCallback([self] {
        if (BossSheriff* boss = self.Get()) boss->ShowParticleDieFX();
    });
    // The id differs by one from that of the skill tweens, which keeps the death effect apart from
    // them.
    later->SetId(GetInstanceID() + 1);
    // Needed here because OnPhysicsStep returns early for a dead boss, so UpdateAimTarget no
    // longer hides them.
    ShowAimLockTarget(false);
    ShowAimingLine(false);
}

void BossSheriff::ShowParticleDieFX() { BossKit::ShowDieFX(m_ParticleDieFX.Get()); }

void BossSheriff::OnDisable() {
    Z_Gunner::OnDisable();
    // Skill steps still waiting must not go on acting on a disabled boss.
    BossKit::StopBossRoutines(*this);
}
