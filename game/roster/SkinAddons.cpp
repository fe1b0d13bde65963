/*
 * Ties visual extras of hero skins to the events of the HeroController on the same object. Each
 * Start fills m_Hero if the template left it empty, and two of them then add listeners. The snow
 * trail is driven by two flags, one set by moving and one by landing, and plays only while both
 * hold. The bat burst restarts at each jump.
 */
#include "roster/SkinAddons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "hero/HeroController.h"

void HeroSnowyController::Start() {
    if (!m_Hero) m_Hero = GetGameObject()->GetComponent<HeroController>();
    HeroController* hero = m_Hero.Get();
    if (hero) {
        // The listeners capture a handle, not a bare this, and are not removed here. A call that
        // comes after the add-on is gone finds the handle empty and does nothing.
        engine::Handle<HeroSnowyController> self(this);
        hero->m_OnStartMove.AddListener([self] {
            if (!self) return;
            self->m_IsMoving = true;
            self->TryStartSnowParticle();
        });
        hero->m_OnMoveEnd.AddListener([self] {
            if (!self) return;
            self->m_IsMoving = false;
            self->EndSnowParticle();
        });
        // Despite its name, m_IsLanding stays true from a landing until the next jump, so it means
        // "on the ground". A hero who lands while still moving gets the trail back here without a
        // new start of movement.
        hero->m_OnLand.AddListener([self] {
            if (!self) return;
            self->m_IsLanding = true;
            self->TryStartSnowParticle();
        });
        hero->m_OnJump.AddListener([self] {
            if (!self) return;
            self->m_IsLanding = false;
            self->EndSnowParticle();
        });
    }
    m_IsSnowParticleOn = true;  // so that the first stop below really stops it
    EndSnowParticle();
}

// Called from both the move and the land event, in whichever order they come; the call that
// completes the conditions starts the trail.
void HeroSnowyController::TryStartSnowParticle() {
    HeroController* hero = m_Hero.Get();
    if (!hero || hero->m_MoveDirect == MoveDirect::None || !m_IsLanding || !m_IsMoving || m_IsSnowParticleOn) return;
    // The direction is taken when the trail starts; it does not follow a turn while it plays.
    const float x = hero->m_MoveDirect == MoveDirect::Left ? -1.0f : 1.0f;
    // An x scale of -1 mirrors the part for a run to the left. Any other scale it had is
    // overwritten with 1.
    for (const auto& part : m_SnowParticleTransform)
        if (engine::GameObject* object = part.Get()) object->GetTransform()->SetLocalScale({x, 1, 1});
    if (engine::ParticleSystem* snow = m_SnowParticle.Get()) snow->Play();
    m_IsSnowParticleOn = true;
}

void HeroSnowyController::EndSnowParticle() {
    if (!m_IsSnowParticleOn) return;
    if (engine::ParticleSystem* snow = m_SnowParticle.Get()) snow->Stop();
    m_IsSnowParticleOn = false;
}

void HeroDraculaController::Start() {
    if (!m_Hero) m_Hero = GetGameObject()->GetComponent<HeroController>();
    if (HeroController* hero = m_Hero.Get()) {
        engine::Handle<HeroDraculaController> self(this);
        hero->m_OnJump.AddListener([self] {
            if (self) self->OnJump();
        });
    }
}

void HeroDraculaController::OnJump() {
    engine::ParticleSystem* bats = m_FXBat.Get();
    if (!bats) return;
    bats->Stop(false);
    bats->Play();
}

void HeroDaneriaController::Start() {
    if (!m_Hero) m_Hero = GetGameObject()->GetComponent<HeroController>();
}
