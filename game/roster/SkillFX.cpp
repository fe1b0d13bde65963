/*
 * Starts the GunEffect component of a given object, turning the 2D direction into a 3D one with z
 * at 0.
 */
#include "roster/SkillFX.h"

#include "engine/core/GameObject.h"
#include "weapons/GunEffect.h"

void SkillFX::Start(engine::GameObject* effect, engine::Vec2 direction, WeaponModel::BulletColor color) {
    if (!effect) return;
    if (GunEffect* gun = effect->GetComponent<GunEffect>()) gun->StartEffect({direction.x, direction.y, 0}, color, false);
}
