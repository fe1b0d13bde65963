#pragma once
// A status effect playing on an enemy for a fixed time: fire and poison hurt it every half second, ice
// and electric only show. The object stays attached to the enemy for reuse; a second hit of the same
// effect restarts it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "weapons/DamTypes.h"

namespace engine {
class ParticleSystem;
}
class ZombieController;

class DamFX : public engine::Component {
public:
    ENGINE_METHODS(DamFX, engine::Component, {"IDamEffect", &DamFX::IDamEffect})

    static constexpr float kDuration = 2;
    static constexpr float kTickSeconds = 0.5f;

    bool IS_ACTIVE = false;
    DamEffect m_DamEffect = DamEffect::None;
    engine::Handle<ZombieController> m_Enemy;
    float m_Dmg = 0;
    engine::Handle<engine::ParticleSystem> m_FX;

    void StartDamFX(ZombieController* enemy, float dmg, DamEffect damEffect);
    engine::Routine IDamEffect(float time);
    void EndFX();

private:
    void Finish();
};
