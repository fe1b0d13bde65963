#pragma once
// Two small effects of the E family. ChargeFX is the charge-up shown before a shot: a centre glow whose
// particles live exactly as long as the charge, converging seeds and a trail that vanish when the charge
// ends, after which the centre fades. AOEEnemyDamFX is an enemy's one-hit area blast: placed at a point it
// plays its particles and, 0.15 s later, hurts the hero once when the hero's hit box is within range.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class ChargeFX : public engine::Component {
public:
    ENGINE_METHODS(ChargeFX, engine::Component, {"HideCharge", &ChargeFX::HideCharge},
                   {"HideTrail", &ChargeFX::HideTrail}, {"EndCharge", &ChargeFX::EndCharge})

    static constexpr float kChargeCut = 0.05f, kCenterFadeAfterCharge = 0.25f, kCenterFadeAfterTrail = 0.75f;

    engine::Handle<engine::ParticleSystem> m_Trail;
    engine::Handle<engine::ParticleSystem> m_Seed;
    engine::Handle<engine::ParticleSystem> m_Center;
    float timeLife = 0.5f;
    float m_CenterDefaultSimulationSpeed = 1;
    float m_SeedDefaultSimulationSpeed = 1;
    float m_TrailDefaultSimulationSpeed = 1;

    void StartCharge();
    void SetLifeTime(float phase1);
    void SetLifeTime(float phase1, float simulateRate);
    void SetLifeTime(float phase1, float simulateRate, bool hideTrail);
    void SetLifeTime(float phase1, float simulateRate, bool hideTrail, bool speedUpSeedSimulate);
    void SetLifeTimeOutEnd(float phase1, float simulateRate);
    void SetLifeTimeAll(float phase1, float simulateRate);
    void HideCharge();
    void HideTrail();
    void EndCharge();
    void CompleteHide();
    void StopAll();
    void ResetCharge();

    void Awake() override;

private:
    void SetCenter(float lifetime, float simulateRate);
};

class AOEEnemyDamFX : public engine::Component {
public:
    ENGINE_METHODS(AOEEnemyDamFX, engine::Component, {"CheckDamAOE", &AOEEnemyDamFX::CheckDamAOE},
                   {"EndMove", &AOEEnemyDamFX::EndMove})

    static constexpr float kDamageDelay = 0.15f;

    float m_Dmg = 0;
    float m_AOERange = 4;
    float m_TimeLife = 3;
    bool REQUIRE_SHAKE_CAM = false;
    bool IS_ACTIVE = false;
    engine::Handle<engine::ParticleSystem> m_ParticleFX;
    int m_DamInstanceID = 0;  // not read
    bool m_Personal = true;

    void DoBoom(float dam, engine::Vec2 pos);
    void DoBoom(float dam);
    void CheckDamAOE();
    void EndMove();
    void ResetData() { IS_ACTIVE = false; }
};
