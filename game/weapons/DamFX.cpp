/*
 * Runs one timed status effect on an enemy. Starting it stores the target and launches a routine,
 * which plays the particles and, for fire and poison, sends a damage record on each tick. Running
 * out of time and being ended early share one cleanup that lets go of the enemy.
 */
#include "weapons/DamFX.h"

#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "run/InGameManager.h"
#include "weapons/DamModel.h"

void DamFX::StartDamFX(ZombieController* enemy, float dmg, DamEffect damEffect) {
    m_Enemy = enemy;
    m_Dmg = dmg;
    m_DamEffect = damEffect;
    IS_ACTIVE = true;
    if (!enemy || !enemy->IS_ALIVE) return;  // stored, nothing runs for a dead enemy
    GetGameObject()->SetActive(true);
    StopAllCoroutines();
    StartCoroutine(IDamEffect(kDuration));
}

engine::Routine DamFX::IDamEffect(float time) {
    float elapsed = 0;
    if (m_FX) m_FX->Play();
    // With a time of 2 and ticks of 0.5, hits fall at 0, 0.5, 1 and 1.5: four times m_Dmg in a
    // full run.
    while (elapsed < time && IS_ACTIVE && m_Enemy) {
        if (m_DamEffect == DamEffect::Fire || m_DamEffect == DamEffect::Poison) {
            DamModel dam;
            dam.m_Dam = m_Dmg;
            dam.m_DamType = m_DamEffect == DamEffect::Fire ? DamType::Burn : DamType::Poison;
            dam.m_Knockback = 0;
            // Each tick is a new event: a DamHistory refuses an id it has already taken.
            dam.m_InstanceID = InGameManager::getInstance()->GenDamInstanceID();
            const engine::Vec3 at = GetTransform()->GetPosition();
            m_Enemy->DoHitted(dam, {at.x, at.y});
        }
        co_await engine::WaitForSeconds(kTickSeconds);
        elapsed += kTickSeconds;
    }
    Finish();  // the routine ends by itself: nothing to stop
}

void DamFX::EndFX() {
    StopAllCoroutines();
    Finish();
}

void DamFX::Finish() {
    if (m_FX) m_FX->Stop();
    IS_ACTIVE = false;
    m_Enemy.Reset();
}
