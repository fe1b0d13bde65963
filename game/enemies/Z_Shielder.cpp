/*
 * Runs a timed cycle: open, fire a number of volleys, close, open again. The end of the opening
 * animation calls OnOpenFinish and so NextShoot; a volley then passes through DoShielderAttack,
 * which locks the aim, and DoFire, which shoots and schedules the next NextShoot until the count
 * runs out and DoClose follows. Invoke timers and animation-complete listeners chain the steps,
 * and each step checks IsDie first, so one that arrives after death does nothing. m_ShielderState
 * decides whether a hit is blocked.
 */
#include "enemies/Z_Shielder.h"

#include "content/GamePrefabManager.h"
#include "enemies/EnemyAnim.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenManager.h"
#include "run/InGameManager.h"
#include "run_ui/LineController.h"

namespace {
constexpr float kLockWidth = 0.045f, kAimWidth = 0.03f, kBlinkLow = 0.8f, kBlinkHigh = 1, kBlinkHalf = 0.15f;
constexpr float kAimFrom = 0.1f, kAimTo = 0.5f, kAimFade = 0.2f;
constexpr int kBlinks = 3;

void ShowLine(const engine::Handle<LineController>& line, bool shown) {
    if (auto* controller = line.Get()) {
        if (shown)
            controller->ShowLine();
        else
            controller->HideLine();
    }
}
}  // namespace

void Z_Shielder::OnStart() {
    m_ShielderState = ShielderState::Close;
    Z_Gunner::OnStart();
    HideShield();
    ShowLine(m_AimingLine, false);
    m_PrefBullet = BulletTemplate();
    engine::anim::AnimationState* state = GetAnimState();
    if (!state) return;
    // The listeners hold a handle, not a bare pointer, so an animation that completes after the
    // shielder is gone calls nothing.
    engine::Handle<Z_Shielder> self(this);
    state->AddCompleteListener("open", [self](engine::anim::TrackEntry&) {
        if (auto* shielder = self.Get()) shielder->OnOpenFinish();
    });
    state->AddCompleteListener("close", [self](engine::anim::TrackEntry&) {
        if (auto* shielder = self.Get()) shielder->OnCloseFinish();
    });
}

void Z_Shielder::ResetData() {
    Z_Gunner::ResetData();
    // A shielder back from the pool starts its cycle closed, whatever phase its last life ended in.
    m_ShielderState = ShielderState::Close;
    IS_OPENING = IS_CLOSING = IS_LOCK_AIM = false;
    m_NumberShoot = kVolleys;
}

std::shared_ptr<engine::ObjectTemplate> Z_Shielder::BulletTemplate() const {
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    return prefabs ? prefabs->m_PrefZShielderBullet : nullptr;
}

void Z_Shielder::UpdateRenderOrder() {
    Z_Gunner::UpdateRenderOrder();
    if (auto* shield = m_AnimShield.Get()) shield->SetSortingOrder(IsDie() ? kSortingDead : kSortingShield);
    if (auto* line = m_AimingLine.Get())
        if (auto* renderer = line->m_Line.Get()) renderer->SetSortingOrder(kSortingShield);
}

void Z_Shielder::HideShield() {
    if (auto* shield = m_AnimShield.Get()) shield->GetGameObject()->SetActive(false);
}

void Z_Shielder::PlayShield(int track, const std::string& anim, bool loop) {
    auto* shield = m_AnimShield.Get();
    auto* state = shield ? shield->GetAnimationState() : nullptr;
    if (state && shield->HasAnimation(anim)) state->SetAnimation(track, anim, loop);
}

void Z_Shielder::PlayBodyOnce(const std::string& anim) {
    // Clearing every track keeps earlier animations from playing over the new one, and UpdateNow
    // applies its pose at once.
    ClearAllTracks();
    PlayOnce(kTrackBody, anim);
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
}

// The aim stays frozen while a shot is locked: the step does nothing then.
void Z_Shielder::OnPhysicsStep() {
    if (IsDie() || IS_LOCK_AIM) return;
    // This calls the base controller's step, not the gunner's, and does the aiming itself. The
    // bone positions are read after the aim update and then carry the two ends of the line.
    ZombieController::OnPhysicsStep();
    UpdateAiming();
    if (!m_SkeletonAnim) return;
    m_PosGunDirect = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("gun_direct"));
    m_PosSpawnPoint = engine::Vec3(m_SkeletonAnim->BoneWorldPosition("fire_point"));
    if (auto* line = m_AimingLine.Get()) {
        if (auto* start = line->m_PointStart.Get()) start->GetTransform()->SetPosition(m_PosSpawnPoint);
        if (auto* end = line->m_PointEnd.Get()) end->GetTransform()->SetPosition(m_PosGunDirect);
    }
}

void Z_Shielder::UpdateAiming() {
    if (!IsDie() && IsOpen() && !IS_LOCK_AIM) Z_Gunner::UpdateAiming();
}

void Z_Shielder::DoStartAim() {
    if (IsOpen()) Z_Gunner::DoStartAim();
}

void Z_Shielder::OnAppearFinish() {
    if (IS_APPEAR_FINISH) return;
    Z_Gunner::OnAppearFinish();
    Invoke("DoOpen", kFirstOpen);
}

void Z_Shielder::DoOpen() {
    if (IsDie()) return;
    DoActive();
    // IS_OPENING stays true until NextShoot clears it, so a second call in between does not
    // restart the opening.
    if (IS_OPENING) return;
    IS_OPENING = true;
    IS_LOCK_AIM = false;
    m_ShielderState = ShielderState::None;
    PlayBodyOnce("open");
    PlayShield(0, "shield_off", false);
    HideShield();
}

void Z_Shielder::OnOpenFinish() {
    if (IsDie()) return;
    // DoIdle returns early when the state is already Idle. Setting None first lets it run, and
    // setting Open before it lets it choose the open idle loop.
    m_CurrentState = ZombieState::None;
    m_ShielderState = ShielderState::Open;
    DoIdle(false);
    m_NumberShoot = kVolleys;
    NextShoot();
}

void Z_Shielder::NextShoot() {
    if (IsDie()) return;
    // The count drops before the test: starting from 2, the calls see 1, 0 and -1, which makes two
    // volleys and then the close.
    --m_NumberShoot;
    if (m_NumberShoot < 0) {
        Invoke("DoClose", kCloseAfter);
        return;
    }
    DoStartAim();
    Invoke("DoShielderAttack", kAimTime);
    IS_OPENING = false;
    UpdateAimLine(false);
}

void Z_Shielder::DoShielderAttack() {
    if (IsDie()) return;
    // Any pending call is dropped first, so retries cannot pile up. Waiting for a target uses up
    // no volley, because only NextShoot counts.
    CancelInvoke("DoShielderAttack");
    DoFindTargetAttack();
    ZombieTargetAttack* target = m_TargetAttack.Get();
    if (!target || !target->CAN_ATTACK) {
        Invoke("DoShielderAttack", kRetry);
        return;
    }
    DoEndAim();
    IS_LOCK_AIM = true;
    Invoke("DoFire", kLockTime);
    UpdateAimLine(true);
}

void Z_Shielder::DoFire() {
    if (IsDie()) return;
    Z_Gunner::DoAttack();
    Invoke("NextShoot", kNextVolley);
    // Each volley aims again: the lock holds only from the lock to the shot.
    IS_LOCK_AIM = false;
}

void Z_Shielder::DoClose() {
    if (IsDie() || IS_CLOSING) return;
    // None is neither open nor closed: hits during the closing animation still reach the gunner's
    // handling, and blocking starts only in OnCloseFinish.
    m_ShielderState = ShielderState::None;
    IS_CLOSING = true;
    DoEndAim();
    ShowLine(m_AimingLine, false);
    RestoreSetupPose();
    PlayBodyOnce("close");
    // The wait starts together with the closing animation, not after it, so kClosedTime includes
    // the time the animation takes.
    Invoke("DoOpen", kClosedTime);
}

void Z_Shielder::OnCloseFinish() {
    if (IsDie()) return;
    m_ShielderState = ShielderState::Close;
    // The base version is called directly because the shielder's own OnAttackFinish would start
    // aiming and update the aim line again.
    ZombieController::OnAttackFinish();
    DoIdle(false);
    if (auto* shield = m_AnimShield.Get())
        if (auto* state = shield->GetAnimationState()) {
            if (shield->HasAnimation("shield_on")) state->SetAnimation(0, "shield_on", false);
            if (shield->HasAnimation("idle")) state->AddAnimation(0, "idle", true, 0);
            shield->UpdateNow();
        }
    IS_CLOSING = false;
}

void Z_Shielder::OnAttackFinish() {
    if (IsDie()) return;
    Z_Gunner::OnAttackFinish();
    DoStartAim();
    UpdateAimLine(false);
    IS_LOCK_AIM = false;
}

void Z_Shielder::DoIdle(bool) {
    if (m_CurrentState == ZombieState::Idle || IsDie() || !IS_ALIVE) return;
    m_CurrentState = ZombieState::Idle;
    if (auto* state = GetAnimState()) state->ClearTrack(kTrackBody);
    PlayLoop(kTrackBody, IsOpen() ? "idle_open" : "idle_close");
    if (m_SkeletonAnim) m_SkeletonAnim->UpdateNow();
    SetVelocity({0, 0});
}

void Z_Shielder::UpdateAimLine(bool readyShoot) {
    LineController* controller = m_AimingLine.Get();
    engine::LineRenderer* line = controller ? controller->m_Line.Get() : nullptr;
    if (!line) return;
    const engine::Vec2 at = Position();
    if (!InGameManager::CheckPointInsideScreen(at.x, at.y, 0)) {
        controller->HideLine();
        return;
    }
    controller->ShowLine();
    engine::Handle<engine::LineRenderer> handle(line);
    const int id = GetInstanceID();
    // The previous fade must end first, or two tweens would write the same alpha.
    engine::TweenManager::Instance().Kill(id);
    auto setAlpha = [handle](float alpha) {
        if (auto* renderer = handle.Get()) {
            engine::Color start = renderer->GetStartColor();
            start.a = alpha;
            renderer->SetStartColor(start);
        }
    };
    auto blink = engine::Sequence::Create();
    if (readyShoot) {
        line->SetStartWidth(kLockWidth);
        // Each blink goes up and down in 0.15 s steps, so three blinks last 3 * 2 * 0.15 = 0.9 s.
        for (int i = 0; i < kBlinks; ++i) {
            blink->Append(engine::DOVirtual::Float(kBlinkLow, kBlinkHigh, kBlinkHalf, setAlpha));
            blink->Append(engine::DOVirtual::Float(kBlinkHigh, kBlinkLow, kBlinkHalf, setAlpha));
        }
    } else {
        line->SetStartWidth(kAimWidth);
        blink->Append(engine::DOVirtual::Float(kAimFrom, kAimTo, kAimFade, setAlpha));
    }
    blink->SetId(id);
}

bool Z_Shielder::DoHitted(DamModel& damModel, engine::Vec2 collidePoint, engine::Vec2) {
    if (IsDie()) return false;
    // A hit on a closed shielder is reported as handled, but the gunner's DoHitted is never
    // reached, so damModel is not applied here. The shield object is switched on at this point
    // because DoOpen hides it at each opening.
    if (m_ShielderState == ShielderState::Close) {
        if (auto* shield = m_AnimShield.Get()) shield->GetGameObject()->SetActive(true);
        PlayShield(kTrackShieldHit, "hitted", false);
        return true;
    }
    return Z_Gunner::DoHitted(damModel, collidePoint, collidePoint);
}

void Z_Shielder::DoDie(float dam, DamType damType, bool animDie) {
    ShowLine(m_AimingLine, false);
    HideShield();
    Z_Gunner::DoDie(dam, damType, animDie);
}

void Z_Shielder::DoSpawnBullet(engine::Vec2 targetShoot) {
    // A bullet that comes due after the shielder has died is dropped.
    if (!IsDie()) Z_Gunner::DoSpawnBullet(targetShoot);
}
