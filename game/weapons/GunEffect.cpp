/*
 * Plays a pooled shot effect and hands it back after a fixed time. Both start calls end in Play,
 * which restarts the particles, picks an animation, turns and scales the object and arms a
 * countdown. Update runs that countdown down and ForceDestroy stops everything and returns the
 * object. A negative countdown means nothing is pending.
 */
#include "weapons/GunEffect.h"

#include <random>

#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {
constexpr int kCustomSortingOrder = 124;
constexpr int kSortingOrder = 122;

const char* ColorName(WeaponModel::BulletColor color) {
    using C = WeaponModel::BulletColor;
    switch (color) {
        case C::orange: return "orange";
        case C::green: return "green";
        case C::blue: return "blue";
        case C::pink: return "pink";
        case C::purple: return "purple";
        case C::yellow: return "yellow";
        case C::turquoise: return "turquoise";
        case C::red: return "red";
        case C::blue_yellow: return "blue_yellow";
        case C::pink_yellow: return "pink_yellow";
        case C::purple_blue: return "purple_blue";
        case C::turquoise_pink: return "turquoise_pink";
    }
    // Reached only by a value outside the listed colours.
    return "orange";
}
}  // namespace

void GunEffect::Awake() {
    if (m_SkeletonAnim) {
        // Kept for custom effects, which replay this animation whatever colour they are started
        // with.
        m_CurAnimName = m_SkeletonAnim->InitialAnimation();
        if (auto* state = m_SkeletonAnim->GetAnimationState()) state->ClearTracks();
    }
    if (m_Particle) m_Particle->Stop();
    UpdateRenderOrder();
}

void GunEffect::UpdateRenderOrder() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetSortingOrder(m_IsCustomFX ? kCustomSortingOrder : kSortingOrder);
}

void GunEffect::OnEnable() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetEnabled(true);
}

void GunEffect::OnDisable() {
    if (m_SkeletonAnim) m_SkeletonAnim->SetEnabled(false);
    // Disarmed here as well, so an effect switched off midway does not resume an old countdown
    // when enabled again.
    m_ReleaseIn = -1;
}

void GunEffect::StartEffect(engine::Vec3 direction, WeaponModel::BulletColor color, bool isLoop) {
    Play(direction, ColorName(color), isLoop, true);
}

void GunEffect::StartEffect(engine::Vec3 direction, EnemyBulletColor, bool isLoop) {
    Play(direction, "Default", isLoop, false);
}

void GunEffect::Play(engine::Vec3 direction, const char* animation, bool isLoop, bool emptyTracks) {
    if (m_Particle) m_Particle->Play();
    if (m_SkeletonAnim) {
        if (auto* state = m_SkeletonAnim->GetAnimationState()) {
            if (emptyTracks)
                state->SetEmptyAnimations(0);
            else
                state->ClearTracks();
            // The conditional yields a temporary string, whose life the const reference extends to
            // the end of the block.
            const std::string& name = m_IsCustomFX ? m_CurAnimName : std::string(animation);
            // A skeleton lacking the name shows no new animation, but the release below is still
            // armed.
            if (m_SkeletonAnim->HasAnimation(name)) state->SetAnimation(0, name, isLoop);
        }
        GetTransform()->SetRotationZ(MyUtils::LookToTarget2D({direction.x, direction.y}, 1));
        std::uniform_real_distribution<float> factor(0.9f, 1.1f);
        // Varies the size by up to a tenth either way; the scale is set outright, so reuse does
        // not compound it.
        const float s = factor(GameUtils::Random());
        GetTransform()->SetLocalScale({s, s, s});
    }
    m_ReleaseIn = kReleaseSeconds;
}

void GunEffect::Update() {
    if (m_ReleaseIn < 0) return;
    m_ReleaseIn -= engine::Time::deltaTime();
    if (m_ReleaseIn <= 0) ForceDestroy();
}

engine::Routine GunEffect::IDeleteObject(float wait) {
    co_await engine::WaitForSeconds(wait);
    ForceDestroy();
}

void GunEffect::ForceDestroy() {
    m_ReleaseIn = -1;
    // An inactive object is not returned to the pool again, so a repeated call does nothing more.
    if (!GetGameObject()->activeInHierarchy()) return;
    StopAllCoroutines();
    if (m_Particle) m_Particle->Stop();
    if (m_SkeletonAnim)
        if (auto* state = m_SkeletonAnim->GetAnimationState()) state->ClearTracks();
    engine::ObjectPool::Instance().Return(GetGameObject());
}
