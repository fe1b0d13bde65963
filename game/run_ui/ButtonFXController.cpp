/*
 * Shows or hides a button highlight and plays the matching animation through Play, which does
 * nothing without a skeleton or its animation state.
 */
#include "run_ui/ButtonFXController.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"

void ButtonFXController::Awake() {
    if (engine::anim::SkeletonGraphic* anim = m_Anim.Get())
        if (engine::anim::AnimationState* state = anim->GetAnimationState()) state->ClearTracks();
    GetGameObject()->SetActive(false);
}

void ButtonFXController::DoAnimActive() {
    GetGameObject()->SetActive(true);
    Play("out", false);
}

void ButtonFXController::DoAnimFocus() {
    GetGameObject()->SetActive(true);
    Play("in", true);
}

void ButtonFXController::DoAnimEnd() {
    GetGameObject()->SetActive(false);
    Play("end", false);
}

void ButtonFXController::Play(const std::string& animation, bool loop) {
    engine::anim::SkeletonGraphic* anim = m_Anim.Get();
    if (!anim) return;
    engine::anim::AnimationState* state = anim->GetAnimationState();
    if (!state) return;
    state->ClearTracks();
    // The tracks are already cleared, so a name the skeleton lacks leaves nothing playing instead
    // of the previous animation. Track 0 is the one used.
    if (anim->HasAnimation(animation)) state->SetAnimation(0, animation, loop);
}
