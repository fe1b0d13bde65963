#pragma once
// Starts a pooled gun-side effect (a hit spark, a muzzle flash) taken for a skill. Kept apart so that
// skill code reaching enemies need not see the gun effects' declarations.
#include "engine/core/Math.h"
#include "weapons/WeaponModel.h"

namespace engine {
class GameObject;
}

namespace SkillFX {
// Starts the object's gun effect along `direction` in the colour, not looping; nothing without one.
void Start(engine::GameObject* effect, engine::Vec2 direction, WeaponModel::BulletColor color);
}
