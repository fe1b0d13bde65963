/*
 * Builds up the registered fields of enemy components in layers, each helper adding its names to
 * those of the layer below and returning the builder. A kind built on the patrol runner therefore
 * makes one call and gets the common enemy fields, the firing fields and the movement fields, in
 * that order.
 */
#pragma once
// The template fields of the aimed-fire archetype, registered the same way for it and for every E-family
// kind built on it (each kind's registration starts from these).
#include "enemies/EnemyFieldList.h"
#include "enemies/ZombieDamBox.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "run_ui/BloodBar.h"
#include "run_ui/EnemyHud.h"
#include "run_ui/OnPlatformDetect.h"
#include "enemies_e/E_ClassAttackFire.h"

template <typename T>
inline auto& AttackFireFields(engine::ComponentTypeBuilder<T>& r) {
    // EnemyFields runs first and its result carries the chain. T must have each of these members,
    // its own or inherited, and accessible from here, or the instantiation does not compile.
    return EnemyFields(r)
        .Field("m_CorrectAim", &T::m_CorrectAim)
        .Field("m_DefaultAimTarget", &T::m_DefaultAimTarget)
        .Field("DefaultBulletPrefab", &T::DefaultBulletPrefab)
        .Field("m_UseEspecialWeapon2Prefab", &T::m_UseEspecialWeapon2Prefab)
        .Field("m_EspecialWeapon2PrefabName", &T::m_EspecialWeapon2PrefabName)
        .Field("m_FireRange", &T::m_FireRange)
        .Field("m_OnlyFireOnRange", &T::m_OnlyFireOnRange)
        .Field("m_AimOnFire", &T::m_AimOnFire)
        .Field("m_BulletInitiateAmount", &T::m_BulletInitiateAmount)
        .Field("m_BulletSpawnOnDie", &T::m_BulletSpawnOnDie)
        .Field("m_IgnoreVoltrane", &T::m_IgnoreVoltrane)
        .Field("m_ActivateLineOfside", &T::m_ActivateLineOfside)
        .Field("m_W1SpawnW2", &T::m_W1SpawnW2)
        .Field("m_CustomFirePoint", &T::m_CustomFirePoint);
}

// The patrol runner's template fields, for the kinds built on it.
template <typename T>
inline auto& PatrolRunnerFields(engine::ComponentTypeBuilder<T>& r) {
    // Adds to the firing fields rather than replacing them, so a kind that calls this need not
    // call AttackFireFields as well.
    return AttackFireFields(r)
        .Field("m_RangeCheckMoveToWall", &T::m_RangeCheckMoveToWall)
        .Field("m_ProjectionObj", &T::m_ProjectionObj)
        .Field("m_WallCheck", &T::m_WallCheck)
        .Field("m_GroundCheck", &T::m_GroundCheck)
        .Field("m_JumpSpeed", &T::m_JumpSpeed)
        .Field("m_ChangeToJump", &T::m_ChangeToJump)
        .Field("m_AbleToPlayFall", &T::m_AbleToPlayFall)
        .Field("m_FlipTotalTime", &T::m_FlipTotalTime);
}
