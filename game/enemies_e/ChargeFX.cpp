/*
 * Runs two timed enemy effects, both driven by delayed calls made by method name. The charge
 * effect fits its centre's particle lifetime and speed to the length of a charge, then hides its
 * parts in steps until the centre stops. The blast effect marks itself active, plays its
 * particles, tests the hero's distance once after a short delay and ends itself later. The names
 * given to Invoke must match those registered in the header, since that is how the delayed calls
 * find their methods.
 */
#include "enemies_e/ChargeFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenManager.h"
#include "hero/HeroController.h"
#include "hero/HeroParts.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

namespace {
void SetSystemActive(const engine::Handle<engine::ParticleSystem>& system, bool active) {
    if (auto* particles = system.Get()) particles->GetGameObject()->SetActive(active);
}

void StopSystem(const engine::Handle<engine::ParticleSystem>& system) {
    if (auto* particles = system.Get()) particles->Stop();
}
}  // namespace

// --- charge ------------------------------------------------------------------------------------------------

void ChargeFX::Awake() {
    // The authored speeds are kept here because the setters change the systems' own speeds;
    // ResetCharge restores them from these values.
    if (auto* center = m_Center.Get()) m_CenterDefaultSimulationSpeed = center->simulationSpeed;
    if (auto* seed = m_Seed.Get()) m_SeedDefaultSimulationSpeed = seed->simulationSpeed;
    if (auto* trail = m_Trail.Get()) m_TrailDefaultSimulationSpeed = trail->simulationSpeed;
}

void ChargeFX::StartCharge() {
    for (const auto* system : {&m_Trail, &m_Seed, &m_Center}) {
        // The object is switched on before playing, since an earlier charge may have left it
        // inactive through HideCharge or CompleteHide.
        SetSystemActive(*system, true);
        if (auto* particles = system->Get()) particles->Play();
    }
}

void ChargeFX::SetCenter(float lifetime, float simulateRate) {
    if (auto* center = m_Center.Get()) {
        center->startLifetime = lifetime;
        center->simulationSpeed = m_CenterDefaultSimulationSpeed * simulateRate;
    }
}

void ChargeFX::SetLifeTime(float phase1) {
    // The visible charge ends kChargeCut early: a phase of 1 s gives a particle lifetime and a
    // hide call of 0.95 s.
    timeLife = phase1 - kChargeCut;
    if (auto* center = m_Center.Get()) center->startLifetime = timeLife;
    Invoke("HideCharge", timeLife);
}

void ChargeFX::SetLifeTime(float phase1, float simulateRate) { SetLifeTime(phase1, simulateRate, false); }

void ChargeFX::SetLifeTime(float phase1, float simulateRate, bool hideTrail) {
    timeLife = phase1 - kChargeCut;
    SetCenter(timeLife, simulateRate);
    // HideCharge removes trail and seeds; HideTrail leaves the seeds showing and gives the centre
    // 0.75 s instead of 0.25 s before it stops.
    Invoke(hideTrail ? "HideTrail" : "HideCharge", timeLife);
}

void ChargeFX::SetLifeTime(float phase1, float simulateRate, bool hideTrail, bool speedUpSeedSimulate) {
    SetLifeTime(phase1, simulateRate, hideTrail);
    if (speedUpSeedSimulate)
        if (auto* seed = m_Seed.Get()) seed->simulationSpeed *= m_SeedDefaultSimulationSpeed * simulateRate;
}

void ChargeFX::SetLifeTimeOutEnd(float phase1, float simulateRate) {
    // Takes the full phase without the cut and schedules no hiding, so the effect runs on until
    // another call ends it.
    timeLife = phase1;
    SetCenter(phase1, simulateRate);
}

void ChargeFX::SetLifeTimeAll(float phase1, float simulateRate) { SetLifeTimeOutEnd(phase1, simulateRate); }

void ChargeFX::HideCharge() {
    SetSystemActive(m_Trail, false);
    SetSystemActive(m_Seed, false);
    Invoke("EndCharge", kCenterFadeAfterCharge);
}

void ChargeFX::HideTrail() {
    SetSystemActive(m_Trail, false);
    Invoke("EndCharge", kCenterFadeAfterTrail);
}

void ChargeFX::EndCharge() { StopSystem(m_Center); }

void ChargeFX::CompleteHide() {
    StopSystem(m_Center);
    SetSystemActive(m_Center, false);
}

void ChargeFX::StopAll() {
    StopSystem(m_Trail);
    StopSystem(m_Seed);
    StopSystem(m_Center);
}

void ChargeFX::ResetCharge() {
    if (auto* center = m_Center.Get()) center->simulationSpeed = m_CenterDefaultSimulationSpeed;
    if (auto* seed = m_Seed.Get()) seed->simulationSpeed = m_SeedDefaultSimulationSpeed;
    if (auto* trail = m_Trail.Get()) trail->simulationSpeed = m_TrailDefaultSimulationSpeed;
}

// --- area blast ------------------------------------------------------------------------------------------------

void AOEEnemyDamFX::DoBoom(float dam, engine::Vec2 pos) {
    // Tested before moving, so a second call during a running blast cannot shift it.
    if (IS_ACTIVE) return;
    const engine::Vec3 at = GetTransform()->GetPosition();
    GetTransform()->SetPosition({pos.x, pos.y, at.z});
    DoBoom(dam);
}

void AOEEnemyDamFX::DoBoom(float dam) {
    if (IS_ACTIVE) return;
    m_Dmg = dam;
    IS_ACTIVE = true;
    if (auto* particles = m_ParticleFX.Get()) {
        particles->GetGameObject()->SetActive(true);
        particles->Play();
    }
    // Both calls are timed from now: with the default life the damage test runs at 0.15 s and the
    // end at 3 s.
    Invoke("CheckDamAOE", kDamageDelay);
    Invoke("EndMove", m_TimeLife);
}

void AOEEnemyDamFX::CheckDamAOE() {
    if (REQUIRE_SHAKE_CAM) InGameManager::ShakeCamSmall();
    InGameManager* manager = InGameManager::getInstance();
    HeroController* hero = manager ? manager->m_Hero.Get() : nullptr;
    HeroHitboxController* hitBox = hero ? hero->m_HitBox.Get() : nullptr;
    if (!hitBox) return;
    const engine::Vec2 v = hitBox->GetTransform()->GetPosition().xy() - GetTransform()->GetPosition().xy();
    // Squares are compared, which needs no root: with range 4, an offset of (3, 2) gives 13,
    // within 16, and hits.
    if (v.SqrLength() > m_AOERange * m_AOERange) return;
    DamModel dam;
    dam.m_Dam = m_Dmg;
    dam.m_DamType = DamType::Melee;
    dam.m_DamTypeByRange = DamTypeByRange::AOE;
    dam.m_Knockback = 0;
    dam.m_ImpactDirect = v;
    // manager cannot be null here, because hitBox was reached through it.
    dam.m_InstanceID = manager->GenDamInstanceID();
    hero->DoHitted(dam, nullptr);
}

void AOEEnemyDamFX::EndMove() {
    IS_ACTIVE = false;
    if (!m_Personal) {
        engine::TweenManager::Instance().KillTarget(GetTransform());
        engine::TweenManager::Instance().Kill(GetInstanceID());
        StopAllCoroutines();
        CancelInvoke();
        engine::ObjectPool::Instance().Return(GetGameObject());
    }
    if (auto* particles = m_ParticleFX.Get()) {
        particles->Stop();
        particles->GetGameObject()->SetActive(false);
    }
}
