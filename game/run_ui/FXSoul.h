#pragma once
// The soul orb of the blood-lust perk: it rises from a killed enemy, flies back to its hero and heals it
// on touching it, then goes back to its pool.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}
class HeroController;

class FXSoul : public engine::Component {
public:
    float m_Speed = 12;
    engine::Handle<engine::ParticleSystem> m_Smoke;
    engine::Handle<HeroController> m_Hero;

    void SetHero(HeroController* hero);
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Arrive(HeroController& hero);
};
