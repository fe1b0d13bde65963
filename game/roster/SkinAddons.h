#pragma once
// Extras some hero skins carry on their template beside the hero controller: a snow trail while running
// on the ground, a burst of bats at each jump, and a pet of the skin's own that the dragon-companion perk
// brings in place of the frost wyvern.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
class ParticleSystem;
}
class HeroController;

class HeroSnowyController : public engine::Component {
public:
    engine::Handle<HeroController> m_Hero;
    engine::Handle<engine::ParticleSystem> m_SnowParticle;
    std::vector<engine::Handle<engine::GameObject>> m_SnowParticleTransform;
    bool m_IsSnowParticleOn = false;
    bool m_IsLanding = false;
    bool m_IsMoving = false;

    void Start() override;
    void TryStartSnowParticle();
    void EndSnowParticle();
};

class HeroDraculaController : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> m_FXBat;
    engine::Handle<HeroController> m_Hero;

    void Start() override;
    void OnJump();
};

class HeroDaneriaController : public engine::Component {
public:
    engine::Handle<HeroController> m_Hero;
    std::shared_ptr<engine::ObjectTemplate> m_PetPrafab;

    void Start() override;
};
