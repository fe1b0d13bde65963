// A hero bullet meeting an enemy. The enemy framework is not part of the build yet, so a bullet finds no
// enemy to hurt: it flies on, pierces nothing and ends as any other flight does.
#include "weapons/BulletController.h"

bool BulletController::DoCollideWithEnemy(engine::Collider2D&) { return false; }

ZombieController* BulletController::AutoFindNextTarget(engine::Collider2D&) { return nullptr; }

bool BulletController::BounceToNextTarget(engine::Collider2D&) { return false; }

void BulletController::CheckDamAOE(bool, float) {
    if (m_WeaponData->m_IsAura) DamShootableObjects();
}

void BulletController::DoElectricEffectZombie(ZombieController*) {}
