#pragma once
// Small helpers for the skeletal animations of level objects: every call is safe on a missing
// animation component and on an animation name the skeleton does not have (a placeholder skeleton may
// carry fewer animations than the object asks for), so an object without its art still works.
#include <string>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/Object.h"

namespace levelanim {

inline engine::anim::AnimationState* State(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    engine::anim::SkeletonAnimation* a = anim.Get();
    return a ? a->GetAnimationState() : nullptr;
}

inline void Set(const engine::Handle<engine::anim::SkeletonAnimation>& anim, int track, const std::string& name,
                bool loop) {
    if (!anim || !anim->HasAnimation(name)) return;
    if (auto* state = State(anim)) state->SetAnimation(track, name, loop);
}

inline void Add(const engine::Handle<engine::anim::SkeletonAnimation>& anim, int track, const std::string& name,
                bool loop, float delay = 0) {
    if (!anim || !anim->HasAnimation(name)) return;
    if (auto* state = State(anim)) state->AddAnimation(track, name, loop, delay);
}

inline void Clear(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    if (auto* state = State(anim)) state->ClearTracks();
}

inline void SetupPose(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    if (auto* a = anim.Get()) a->ResetToSetupPose();
}

// Every track to the empty animation, with no blend.
inline void Empty(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    if (auto* state = State(anim)) state->SetEmptyAnimations(0);
}

}  // namespace levelanim
