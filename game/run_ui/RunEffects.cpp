/*
 * Plays the short visual effects of a run by toggling game objects, tweening a transform and
 * starting skeleton animations. One-shot animations go through PlayOnceOn, while the Melt clone
 * drives its animation state itself because it has to loop and then end. Effects that finish later
 * rely on a deferred call: a tween callback, an Invoke by method name, a coroutine or an
 * animation-complete listener. The tween callback and the listener hold a handle to their
 * component, so they do nothing if it was destroyed meanwhile.
 */
#include "run_ui/RunEffects.h"

#include <exception>
#include <random>

#include "content/GameUtils.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "run/InGameManager.h"

namespace {
// Clearing the tracks first makes a repeated call restart the animation instead of mixing with the
// previous one. The tracks are cleared even when the name is unknown, so an old animation does not
// keep running in its place.
void PlayOnceOn(engine::anim::SkeletonComponent* anim, const std::string& name) {
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    if (!state) return;
    state->ClearTracks();
    if (anim->HasAnimation(name)) state->SetAnimation(0, name, false);
}
}  // namespace

// ---- FXBlink ----

void FXBlink::StartEffect(engine::Vec3 startPos, float direct, float speed, float time) {
    engine::Transform* self = GetTransform();
    self->SetLocalScale({direct < 0 ? -1.0f : 1.0f, 1, 1});
    if (auto* trail = m_Trail.Get()) trail->Clear();
    GetGameObject()->SetActive(true);
    self->SetPosition(startPos);
    // Stops a dash still in progress, whose closing callback would otherwise hide the new streak
    // early. This works because the sequence below registers the same transform as its target.
    engine::TweenManager::Instance().KillTarget(self);
    engine::Handle<FXBlink> handle(this);
    auto sequence = engine::Sequence::Create();
    // With start x 2, speed 10, time 0.3 and direct -1 the streak ends at x -1, then hides 0.2
    // seconds later. The size of direct scales the distance too, not only its sign.
    sequence->Append(engine::DOMoveX(*self, startPos.x + speed * time * direct, time));
    sequence->AppendInterval(kHideDelay);
    sequence->AppendCallback([handle] {
        if (handle) handle->EndEffect();
    });
    sequence->SetTarget(self);
}

void FXBlink::EndEffect() { GetGameObject()->SetActive(false); }

// ---- FXBoomSeri ----

void FXBoomSeri::Start() {
    if (auto* parent = m_BoomFXParent.Get()) parent->SetActive(false);
    if (auto* last = m_LastBoomFX.Get()) last->GetGameObject()->SetActive(false);
}

void FXBoomSeri::DoBoom() {
    // The delay of the final boom counts from this call, not from the end of the listed booms.
    Invoke("DoLastBoom", m_DelayLastBoom);
    if (auto* parent = m_BoomFXParent.Get()) parent->SetActive(true);
    const size_t count = m_ListBoomFX.size();
    std::uniform_real_distribution<float> jitter(-kJitter, kJitter);
    for (size_t i = 0; i < count; ++i) {
        engine::anim::SkeletonAnimation* boom = m_ListBoomFX[i].Get();
        if (!boom) continue;
        boom->GetGameObject()->SetActive(false);
        boom->SetSortingOrder(kSortingOrder);
        // Four booms over 2 seconds get the slots 0, 0.5, 1 and 1.5, each moved by up to 0.2
        // either way. A negative result, possible for the first slot, is played without waiting in
        // IBoom.
        const float wait = m_TotalTime / static_cast<float>(count) * static_cast<float>(i) + jitter(GameUtils::Random());
        StartCoroutine(IBoom(boom, wait));
    }
}

engine::Routine FXBoomSeri::IBoom(engine::Handle<engine::anim::SkeletonAnimation> boom, float wait) {
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    if (auto* anim = boom.Get()) Play(*anim);
}

void FXBoomSeri::Play(engine::anim::SkeletonAnimation& boom) {
    boom.GetGameObject()->SetActive(true);
    PlayOnceOn(&boom, boom.InitialAnimation());
    if (NEED_SHAKE_CAM) InGameManager::ShakeCam(kShakeIntensity, kShakes, kShakeSpeed);
}

void FXBoomSeri::DoLastBoom() {
    // Drops a scheduled call still pending, so calling this directly does not lead to a second
    // final boom.
    CancelInvoke("DoLastBoom");
    engine::anim::SkeletonAnimation* last = m_LastBoomFX.Get();
    if (!last) return;
    last->SetSortingOrder(kSortingOrder);
    Play(*last);
}

// ---- FXHeroTrail ----

void FXHeroTrail::PlayOnce(const char* name) { PlayOnceOn(m_SkeletonAnim.Get(), name); }

// ---- FXMelt ----

void FXMelt::Awake() { GetGameObject()->SetActive(false); }

void FXMelt::Start() {
    engine::anim::AnimationState* state = m_SkeletonAnim ? m_SkeletonAnim->GetAnimationState() : nullptr;
    if (!state) return;
    engine::Handle<FXMelt> self(this);
    // Listens for the end animation only; loops of the idle one also complete and must not hide
    // the clone.
    state->AddCompleteListener(kEnd, [self](engine::anim::TrackEntry&) {
        if (self) self->GetGameObject()->SetActive(false);
    });
}

void FXMelt::StartFX(engine::Vec3 startPos, float direct) {
    GetGameObject()->SetActive(true);
    GetTransform()->SetPosition(startPos);
    // Only x is replaced by the facing; y and z keep the scale set on the object.
    engine::Vec3 scale = GetTransform()->GetLocalScale();
    scale.x = direct < 0 ? -1.0f : 1.0f;
    GetTransform()->SetLocalScale(scale);
    engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
    engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
    if (!state) return;
    anim->ResetToSetupPose();
    if (anim->HasAnimation(kIdle)) state->SetAnimation(0, kIdle, true);
}

void FXMelt::EndEffect() {
    // The throws stay inside this method and turn a missing animation into a warning. Hiding is
    // left to the listener from Start, once the end animation completes.
    try {
        engine::anim::SkeletonAnimation* anim = m_SkeletonAnim.Get();
        engine::anim::AnimationState* state = anim ? anim->GetAnimationState() : nullptr;
        if (!state) throw std::runtime_error("the clone has no animation");
        anim->ResetToSetupPose();
        if (!anim->HasAnimation(kEnd)) throw std::runtime_error(std::string("no animation ") + kEnd);
        state->SetAnimation(0, kEnd, false);
    } catch (const std::exception& error) {
        engine::LogWarning("Effect Melt Error: {}", error.what());
    }
}

// ---- FXShine ----

void FXShine::Awake() {
    // Remembers the name up front, since StartEffect replays it on every round.
    if (auto* anim = m_AnimShine.Get()) m_AnimName = anim->InitialAnimation();
}

void FXShine::StartEffect() {
    // A shine that cannot play is skipped; the next one is still scheduled.
    PlayOnceOn(m_AnimShine.Get(), m_AnimName);
    // Counted from the start of this shine, not its end: with 3 seconds the shines begin at 0, 3,
    // 6 and so on.
    Invoke("StartEffect", m_TimeSchedule);
}
