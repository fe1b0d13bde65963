#pragma once
// Small skeleton operations the enemy pieces share: hide an animation object, or show it and play one
// animation from the start on track 0 with no blending.
#include <string>

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace EnemyAnim {
inline void Hide(const engine::Handle<engine::anim::SkeletonAnimation>& anim) {
    if (auto* skeleton = anim.Get()) skeleton->GetGameObject()->SetActive(false);
}

inline void ShowAndPlay(const engine::Handle<engine::anim::SkeletonAnimation>& anim, const std::string& name,
                        bool loop) {
    auto* skeleton = anim.Get();
    if (!skeleton) return;
    skeleton->GetGameObject()->SetActive(true);
    auto* state = skeleton->GetAnimationState();
    if (!state) return;
    state->ClearTracks();
    if (!skeleton->HasAnimation(name)) return;
    if (auto entry = state->SetAnimation(0, name, loop)) entry->SetMixDuration(0);
}
}  // namespace EnemyAnim
