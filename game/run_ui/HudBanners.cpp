/*
 * Runs two boss banners that each play a one-shot animation and then switch themselves off. The
 * warning closes on a timer of fixed length, whatever its animation does. The fight banner closes
 * when its animation completes: a listener added in Start begins a coroutine that calls the stored
 * callback and hides the object. Where that animation is absent, Show starts the same coroutine
 * itself, so the callback still comes.
 */
#include "run_ui/HudBanners.h"

#include "app/SoundConfig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"

namespace {
// Clears the old track and pose first so nothing of an earlier run shows through; a missing
// graphic, state or animation leaves everything as it was.
void PlayOnce(engine::anim::SkeletonGraphic* anim, const char* name) {
    if (!anim) return;
    engine::anim::AnimationState* state = anim->GetAnimationState();
    if (!state || !anim->HasAnimation(name)) return;
    state->ClearTracks();
    anim->ResetToSetupPose();
    state->SetAnimation(0, name, false);
}
}  // namespace

void UIBossWarning::ShowWarning() {
    engine::LogInfo("boss warning");
    GetGameObject()->SetActive(true);
    Invoke("HideWarning", kShowSeconds);
    PlayOnce(m_AnimWarning.Get(), "warning_boss");
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundBossIntroAppear();
}

void UIBossWarning::HideWarning() {
    // Drops the pending timed call, so a banner hidden early leaves no timer behind.
    CancelInvoke("HideWarning");
    GetGameObject()->SetActive(false);
}

UIFight* UIFight::getInstance() {
    if (instance) return instance.Get();
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::Instantiate(prefab);
    object->SetName("UIFight");
    // The shared instance is set in Awake, not here.
    return object->GetComponent<UIFight>();
}

void UIFight::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
}

void UIFight::Start() {
    if (!m_Anim || !m_Anim->GetAnimationState()) return;
    m_Anim->GetAnimationState()->AddCompleteListener([this](engine::anim::TrackEntry& entry) {
        if (entry.AnimationName() == "fight") StartCoroutine(IFinish());
    });
}

void UIFight::Show(std::function<void()> onFinish) {
    engine::LogInfo("fight banner");
    GetGameObject()->SetActive(true);
    m_OnFinish = std::move(onFinish);
    engine::anim::AnimationState* state = m_Anim ? m_Anim->GetAnimationState() : nullptr;
    if (state && m_Anim->HasAnimation("fight")) {
        state->ClearTracks();
        state->SetAnimation(0, "fight", false);
        return;
    }
    // Without the banner's animation the intro ends as if it had played.
    StartCoroutine(IFinish());
}

engine::Routine UIFight::IFinish() {
    // Counted in real time, so a slowed or paused game does not hold back the end of the intro.
    co_await engine::WaitForSecondsRealtime(0.25f);
    if (m_OnFinish) m_OnFinish();
    GetGameObject()->SetActive(false);
}
