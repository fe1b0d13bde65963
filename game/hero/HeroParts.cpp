/*
 * Places and animates the helpers around a hero and tags its hit box. The off-screen marker
 * compares hero and camera positions on every fixed step, the aim marker copies its target's
 * position, and the hit mark moves by being parented to its enemy. The off-screen and aim markers
 * hide by scaling to 0, which leaves their objects active, while the revive effect and the hit
 * mark switch the object itself. Clips are checked for existence before they are played.
 */
#include "hero/HeroParts.h"

#include "enemies/ZombieController.h"

#include "content/GameUtils.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"

namespace {
// A missing clip returns before the tracks are cleared, so the current animation goes on.
void PlayShield(engine::anim::SkeletonAnimation* anim, const char* name, bool loop) {
    if (!anim || !anim->HasAnimation(name)) return;
    engine::anim::AnimationState* state = anim->GetAnimationState();
    state->ClearTracks();
    state->SetAnimation(0, name, loop);
}
}  // namespace

void HeroHitboxController::Awake() {
    GetGameObject()->SetTag(kTag);
}

// ---------------------------------------------------------------- off-screen marker

void HeroPos::Awake() {
    m_MaskCamBox = engine::LayerMask::GetMask({"CamBox"});
}

void HeroPos::Start() {
    UpdateUI();
}

void HeroPos::FixedUpdate() {
    UpdateHeroPos();
}

// Refreshes icon and position at once, so the marker does not show the previous hero until the
// next fixed step.
void HeroPos::SetHero(HeroController* hero) {
    m_Hero = hero;
    UpdateUI();
    UpdateHeroPos();
}

// Scale 0 keeps the object active, so FixedUpdate still runs and can show the marker again.
void HeroPos::Hide() {
    GetTransform()->SetLocalScale({0, 0, 0});
}

void HeroPos::UpdateUI() {
    if (!m_Hero) return Hide();
    const HeroModel* data = m_Hero->m_HeroData.get();
    if (m_HeroAva && data) m_HeroAva->SetSprite(data->GetDefaultSprite());
}

// The play camera's view decides whether the hero is on screen.
void HeroPos::UpdateHeroPos() {
    engine::Camera* cam = engine::Camera::main();
    if (!m_Hero || !cam) return Hide();
    const engine::Vec3 camPos = cam->GetTransform()->GetPosition();
    const engine::Rect view = cam->ViewRectAt(0);
    const float halfW = view.w * 0.5f, halfH = view.h * 0.5f;
    const engine::Vec3 heroPos = m_Hero->GetTransform()->GetPosition();
    // A hero exactly on the view's edge still counts as on screen.
    if (std::abs(heroPos.x - camPos.x) <= halfW && std::abs(heroPos.y - camPos.y) <= halfH) return Hide();
    GetTransform()->SetLocalScale({1, 1, 1});
    const bool below = heroPos.y <= camPos.y;
    if (m_ArrowRoot) m_ArrowRoot->GetTransform()->SetRotationZ(below ? -90.0f : 90.0f);
    // Sits m_Delta inside the top or bottom edge: with the camera at y 10, half height 5 and delta
    // 1.5, it is 6.5 below or 13.5 above.
    const float y = below ? camPos.y + m_Delta - halfH : camPos.y + halfH - m_Delta;
    GetTransform()->SetPosition({heroPos.x, y, GetTransform()->GetPosition().z});
}

// ---------------------------------------------------------------- revive shield

void HeroReviveFX::ShowReviveFX(bool autoRevive) {
    GetGameObject()->SetActive(true);
    if (m_ImgAutoRevive) m_ImgAutoRevive->SetActive(autoRevive);
}

void HeroReviveFX::AnimShield_Start() {
    engine::anim::SkeletonAnimation* anim = m_AnimImmortalShield.Get();
    if (!anim || !anim->HasAnimation("start")) return;
    anim->GetAnimationState()->ClearTracks();
    anim->GetAnimationState()->SetAnimation(0, "start", false);
    // Queued behind "start" on the same track, so the loop follows once the opening clip has
    // played.
    if (anim->HasAnimation("loop")) anim->GetAnimationState()->AddAnimation(0, "loop", true, 0);
}

void HeroReviveFX::AnimShield_Warning() {
    PlayShield(m_AnimImmortalShield.Get(), "warning", true);
}

void HeroReviveFX::AnimShield_End() {
    PlayShield(m_AnimImmortalShield.Get(), "end", false);
}

void HeroReviveFX::HideReviveFX() {
    GetGameObject()->SetActive(false);
}

// ---------------------------------------------------------------- aim marker and hit mark

void AimTargetController::SetTarget(engine::GameObject* target) {
    if (target && target == m_Target.Get()) return;  // already followed: its animation goes on
    // Stored before the null check, so HasTarget turns false even when the marker is only being
    // hidden.
    m_Target = target;
    if (!target) {
        Hide();
        return;
    }
    GetTransform()->SetPosition(target->GetTransform()->GetPosition());
    engine::anim::SkeletonAnimation* anim = m_Anim.Get();
    if (!anim) return;
    // Clears track 1 too, so a shot pulse from the previous target does not carry over.
    anim->GetAnimationState()->ClearTracks();
    if (anim->HasAnimation("appear")) anim->GetAnimationState()->SetAnimation(0, "appear", false);
    if (anim->HasAnimation("idle")) anim->GetAnimationState()->AddAnimation(0, "idle", true, 0);
}

void AimTargetController::Show() { GetTransform()->SetLocalScale({1, 1, 1}); }

void AimTargetController::Hide() { GetTransform()->SetLocalScale({0, 0, 0}); }

void AimTargetController::DoShoot() {
    // Plays on track 1, leaving "appear" or "idle" running on track 0.
    if (m_Anim && m_Anim->HasAnimation("hitted")) m_Anim->GetAnimationState()->SetAnimation(1, "hitted", false);
}

void AimTargetController::UpdatePostion() {
    if (m_Target) GetTransform()->SetPosition(m_Target->GetTransform()->GetPosition());
}

void HitMarkTarget::SetTarget(ZombieController* enemy) {
    m_Target = enemy;
    engine::GameObject* box = enemy ? enemy->m_HitBox.Get() : nullptr;
    // A null, dying or dead enemy switches the sign off before it is attached to anything.
    if (!enemy || enemy->m_CurrentState == ZombieState::Die || !enemy->IS_ALIVE) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    // Falls back to the enemy's own transform when it has no hit box.
    engine::Transform* anchor = box ? box->GetTransform() : enemy->GetTransform();
    GetTransform()->SetPosition(anchor->GetPosition());
    GetTransform()->SetParent(anchor, true);
}
