/*
 * Animates a room's scenery and supplies a slanted plane's normal. The three-piece strip is driven
 * by tweens: each piece glides to the left limit, jumps behind the last piece and starts again.
 * The texture scroller instead advances an offset every frame, and the looping animation is queued
 * once with a random delay. The strip's tweens carry its instance id, so destroying the strip ends
 * them.
 */
#include "level/Scenery.h"

#include <cmath>
#include <random>

#include "content/GameUtils.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

// --- ScrollBG ------------------------------------------------------------------------------------------

void ScrollBG::Awake() {
    if (m_Instance0) m_FirstPos = m_Instance0->GetTransform()->GetPosition();
    InitInstances();
}

void ScrollBG::OnDestroy() { engine::TweenManager::Instance().Kill(GetInstanceID()); }

// Makes only the copies that are missing, so a second call from StartRolling reuses them. Their
// places count from m_FirstPos: with a start of 0 and a range of 100 they stand at 100 and 200,
// and the third piece is the rightmost.
void ScrollBG::InitInstances() {
    engine::GameObject* first = m_Instance0.Get();
    if (!first) return;
    engine::Transform* parent = first->GetTransform()->GetParent();
    auto copy = [&](engine::Handle<engine::GameObject>& slot, const char* suffix) {
        if (slot) return;
        engine::GameObject* made = engine::Instantiate(first, parent);
        made->SetName(first->GetName() + suffix);
        slot = made;
    };
    copy(m_Instance1, "_1");
    copy(m_Instance2, "_2");
    m_Instance1->GetTransform()->SetParent(parent, true);
    m_Instance2->GetTransform()->SetParent(parent, true);
    m_Instance1->GetTransform()->SetPosition(m_FirstPos + engine::Vec3{m_Range, 0, 0});
    m_Instance2->GetTransform()->SetPosition(m_FirstPos + engine::Vec3{2 * m_Range, 0, 0});
    m_LastInstance = m_Instance2;
}

void ScrollBG::StartRolling() {
    if (!m_Instance0) return;
    InitInstances();
    for (auto* piece : {m_Instance0.Get(), m_Instance1.Get(), m_Instance2.Get()})
        if (piece) RollingInstance(piece);
}

void ScrollBG::RollingInstance(engine::GameObject* piece) {
    // A speed of zero or less leaves the piece still and also avoids dividing by zero below.
    if (!piece || m_MoveSpeed <= 0) return;
    engine::Transform* transform = piece->GetTransform();
    // Time is distance over speed, which gives all pieces the same pace and so keeps their
    // spacing. With a limit of -100 and speed 15, pieces at 0, 100 and 200 need about 6.7, 13.3
    // and 20 s. A piece already past the limit gets 0 instead of a negative time.
    const float duration = std::max(0.0f, (transform->GetPosition().x - m_LeftPos) / m_MoveSpeed);
    engine::Handle<ScrollBG> self(this);
    engine::Handle<engine::GameObject> handle(piece);
    auto move = engine::DOMoveX(*transform, m_LeftPos, duration);
    // Any other easing would make pieces with different distances drift apart.
    move->SetEase(engine::Ease::Linear);
    auto sequence = engine::Sequence::Create();
    sequence->Append(move).AppendCallback([self, handle] {
        // The strip stops rolling when it or the piece is gone.
        if (!self || !handle) return;
        // The last piece is itself moving, so its position is read at this moment. When the first
        // piece reaches -100, the last has come from 200 to 100, and the first is put at 200, one
        // range behind it. It then becomes the last, ready for the next to arrive.
        engine::GameObject* last = self->m_LastInstance.Get();
        const engine::Vec3 at = last ? last->GetTransform()->GetPosition() : self->m_FirstPos;
        handle->GetTransform()->SetPosition(at + engine::Vec3{self->m_Range, 0, 0});
        self->m_LastInstance = handle;
        self->RollingInstance(handle.Get());
    });
    sequence->SetId(GetInstanceID());
    sequence->SetTargetAlive([self, handle] { return self && handle; });
}

// --- ScrollingBG ---------------------------------------------------------------------------------------

void ScrollingBG::Awake() {
    if (!m_Mat) m_Mat = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (m_MeshRender) m_MeshRender->SetSortingOrder(m_Order);
}

void ScrollingBG::Update() {
    // Holds the velocity in textures per second, copied each frame so that a changed speed acts at
    // once. The running offset itself lives in the sprite.
    m_Offset = {m_VelocityX, m_VelocityY};
    engine::SpriteRenderer* sprite = m_Mat.Get();
    if (!sprite) return;
    const float dt = engine::Time::deltaTime();
    engine::Vec2 offset = sprite->GetTextureOffset() + m_Offset * dt;
    // The offset repeats every whole texture; keeping it small keeps it exact over a long room.
    offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
    sprite->SetTextureOffset(offset);
}

// --- EvnAnim -------------------------------------------------------------------------------------------

void EvnAnim::Awake() {
    if (!m_Anim) m_Anim = GetGameObject()->GetComponent<engine::anim::SkeletonAnimation>();
    if (m_Anim && m_AnimName.empty()) m_AnimName = m_Anim->InitialAnimation();
}

void EvnAnim::StartAnim() {
    engine::anim::SkeletonAnimation* anim = m_Anim.Get();
    if (!anim || !anim->HasAnimation(m_AnimName)) return;
    auto* state = anim->GetAnimationState();
    if (!state) return;
    // The random start keeps several copies of the same scenery from moving in step.
    std::uniform_real_distribution<float> delay(0, 2);
    state->ClearTracks();
    state->AddAnimation(0, m_AnimName, true, delay(GameUtils::Random()));
}

// --- ReflexPlane ---------------------------------------------------------------------------------------

void ReflexPlane::Awake() {
    if (!m_Collider) m_Collider = GetGameObject()->GetComponent<engine::BoxCollider2D>();
    CalcNormalVector();
}

// Turns the up vector by the object's z rotation: 0 degrees gives (0, 1) and 90 degrees gives (-1,
// 0). Awake computes it once, so a plane rotated later needs another call.
void ReflexPlane::CalcNormalVector() {
    const float a = GetTransform()->GetRotationZ() * 3.14159265f / 180.0f;
    m_Normal = {-std::sin(a), std::cos(a), 0};
}
