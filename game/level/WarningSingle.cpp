/*
 * Readies a pooled marker for reuse: Awake stores the template's scale and animation name, and
 * each later Show starts again from them.
 */
#include "level/WarningSingle.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"

void WarningSingle::Awake() {
    if (!m_Anim) m_Anim = GetGameObject()->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    if (m_Anim && m_AnimName.empty()) m_AnimName = m_Anim->InitialAnimation();
    m_FirstScale = GetTransform()->GetLocalScale();
}

void WarningSingle::Show(float scale, bool loop, float timeShow) {
    GetGameObject()->SetActive(true);
    if (m_Anim) {
        if (engine::anim::AnimationState* state = m_Anim->GetAnimationState()) {
            state->ClearTracks();
            if (!m_AnimName.empty()) state->SetAnimation(0, m_AnimName, loop);
        }
    }
    // Multiplies the stored template scale, not the current one, so reuse never compounds: a
    // template of 2 shown twice at 1.5 is 3 both times.
    GetTransform()->SetLocalScale(m_FirstScale * scale);
    engine::ObjectPool::Instance().Return(GetGameObject(), timeShow);
}
