/*
 * Opens the tree where it stands with StartSpawn; once CollideGroundInEndless has thrown it up and
 * set the flag, FixedUpdate pulls it down on each physics step.
 */
#include "level/XmasTreeBox.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "run/SceneStoryMode.h"

void XmasTreeBox::Awake() {
    if (!m_Rb2d) m_Rb2d = GetGameObject()->GetComponent<engine::Rigidbody2D>();
    if (m_TreeAnim) m_TreeAnim->ResetToSetupPose();
}

void XmasTreeBox::FixedUpdate() {
    if (!ENDLESS_COLLIDE_GROUND || !m_Rb2d) return;
    // A kinematic body gets no gravity from the physics engine, so the fall is added by hand: an
    // upward speed of 10 is used up after half a second at 20 per second squared.
    m_Rb2d->SetVelocity(m_Rb2d->velocity() + engine::Vec2{0, -20} * engine::Time::fixedDeltaTime());
}

void XmasTreeBox::StartSpawn(ZombieController*) {
    if (m_TreeAnim && m_TreeAnim->HasAnimation("open"))
        if (auto* state = m_TreeAnim->GetAnimationState()) state->SetAnimation(0, "open", false);
    if (m_Rb2d) {
        m_Rb2d->SetBodyType(engine::BodyType::Dynamic);
        m_Rb2d->SetVelocity({0, 0});
    }
    Invoke("EmptyStep", 1);
}

void XmasTreeBox::CollideGroundInEndless() {
    if (m_Rb2d) {
        m_Rb2d->SetVelocity({-3, 10});
        m_Rb2d->SetBodyType(engine::BodyType::Kinematic);
    }
    ENDLESS_COLLIDE_GROUND = true;
}

SceneStoryMode* XmasTreeBox::GetSceneStoryMode() {
    if (!m_SceneStoryMode) m_SceneStoryMode = SceneStoryMode::GetInstance();
    return m_SceneStoryMode.Get();
}
