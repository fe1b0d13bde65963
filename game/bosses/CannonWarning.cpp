/*
 * Plays the warning skeleton in order: a single start, a looping attack, then on stop a single end
 * before the object is switched off.
 */
#include "bosses/CannonWarning.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"

void CannonWarning::StartWarning() {
    GetGameObject()->SetActive(true);
    auto* skeleton = m_AnimWarning.Get();
    auto* state = skeleton ? skeleton->GetAnimationState() : nullptr;
    if (!state) return;
    state->ClearTracks();
    state->SetAnimation(0, "start", false);
    state->AddAnimation(0, "attack", true, 0);
}

void CannonWarning::StopWarning() {
    auto* skeleton = m_AnimWarning.Get();
    if (auto* state = skeleton ? skeleton->GetAnimationState() : nullptr) state->SetAnimation(0, "end", false);
    // The second's delay lets the end animation show before the object goes.
    Invoke("Hide", 1);
}

void CannonWarning::Hide() { GetGameObject()->SetActive(false); }
