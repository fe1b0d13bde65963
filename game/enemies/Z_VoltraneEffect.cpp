/*
 * Plays a pooled muzzle flash, turned to the shot's direction and slightly varied in size.
 * StartEffect restarts it on every use; a one-shot flash then returns itself to the pool, while a
 * looping one runs until ForceDestroy is called.
 */
#include <random>

#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "enemies/Z_Gunner.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"

// --- muzzle flash -------------------------------------------------------------------------------------------

void Z_VoltraneEffect::OnCreate() {
    if (auto* anim = m_SkeletonAnim.Get())
        if (auto* state = anim->GetAnimationState()) state->ClearTracks();
    UpdateRenderOrder();
}

void Z_VoltraneEffect::UpdateRenderOrder() {
    if (auto* renderer = m_MeshRender.Get()) renderer->SetSortingOrder(kSortingOrder);
}

void Z_VoltraneEffect::StartEffect(engine::Vec2 direct, bool isLoop) {
    if (auto* anim = m_SkeletonAnim.Get()) {
        if (auto* state = anim->GetAnimationState()) {
            // A reused object may still hold its last animation, so the tracks are cleared and the
            // new one starts without a blend.
            state->ClearTracks();
            if (anim->HasAnimation("idle"))
                if (auto entry = state->SetAnimation(0, "idle", isLoop)) entry->SetMixDuration(0);
        }
    }
    GetTransform()->SetRotationZ(MyUtils::LookToTarget2D(direct, 1));
    // Only the one-shot flash gets the 2 s timer; whoever starts a loop has to end it.
    if (!isLoop) StartCoroutine(IDestroyLater());
    // Between 90 and 110 percent, the same on all axes, so repeated flashes don't look identical.
    std::uniform_real_distribution<float> scale(0.9f, 1.1f);
    const float s = scale(GameUtils::Random());
    GetTransform()->SetLocalScale({s, s, s});
}

engine::Routine Z_VoltraneEffect::IDestroyLater() {
    co_await engine::WaitForSeconds(2);
    ForceDestroy();
}

void Z_VoltraneEffect::ForceDestroy() {
    if (auto* anim = m_SkeletonAnim.Get())
        if (auto* state = anim->GetAnimationState()) state->ClearTracks();
    engine::ObjectPool::Instance().Return(GetGameObject());
}
