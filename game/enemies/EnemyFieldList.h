#pragma once
// The template fields every enemy may set, shared by the registrations of the base, its Z kinds and the
// E family, so one list serves every enemy template.
#include "enemies/EnemyTemplateFields.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "run_ui/BloodBar.h"
#include "run_ui/EnemyHud.h"
#include "run_ui/RunEffects.h"
#include "run_ui/OnPlatformDetect.h"

// The fields of ZombieController that templates set, registered on the kind T.
template <typename T>
auto& EnemyFields(engine::ComponentTypeBuilder<T>& r) {
    return r.Field("m_RigidBody", &T::m_RigidBody)
        .Field("m_PhysicsCollider", &T::m_PhysicsCollider)
        .Field("m_Collider", &T::m_Collider)
        .Field("m_Shadow", &T::m_Shadow)
        .Field("m_OnPlatformDetect", &T::m_OnPlatformDetect)
        .Field("m_EquipManager", &T::m_EquipManager)
        .Field("m_BloodFXType", &T::m_BloodFXType)
        .Field("m_ZombieData", &T::m_ZombieData)
        .Field("m_CurGun", &T::m_CurGun)
        .Field("m_ImgGun", &T::m_ImgGun)
        .Field("m_MinPosX", &T::m_MinPosX)
        .Field("m_MaxPosX", &T::m_MaxPosX)
        .Field("m_TimeAutoDie", &T::m_TimeAutoDie)
        .Field("NEED_ANIM_DIE", &T::NEED_ANIM_DIE)
        .Field("m_TimeDelayBoomDieFX", &T::m_TimeDelayBoomDieFX)
        .Field("m_BloodBar", &T::m_BloodBar)
        .Field("m_TextDamSpawner", &T::m_TextDamSpawner)
        .Field("m_HitBox", &T::m_HitBox)
        .Field("m_ZombieDamBox", &T::m_ZombieDamBox)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_SkeletonAnim", &T::m_SkeletonAnim)
        .Field("m_AnimBoomDie", &T::m_AnimBoomDie)
        .Field("m_FXBoomSeri", &T::m_FXBoomSeri)
        .Field("m_ForgeShow", &T::m_ForgeShow)
        .Field("m_TimeWaitDisappear", &T::m_TimeWaitDisappear)
        .Field("m_Harmless", &T::m_Harmless)
        .Field("m_IceBox", &T::m_IceBox)
        .Field("m_IceGas", &T::m_IceGas);
}

// The fields of a thrown bomb that templates set, registered on the bomb kind T.
template <typename T>
auto& ThrowerBulletFields(engine::ComponentTypeBuilder<T>& r) {
    return r.Field("m_DamRadius", &T::m_DamRadius)
        .Field("m_MaxSpeed", &T::m_MaxSpeed)
        .Field("m_MinSpeed", &T::m_MinSpeed)
        .Field("m_ShakeWhenBoom", &T::m_ShakeWhenBoom)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_AnimFly", &T::m_AnimFly)
        .Field("m_AnimBoom", &T::m_AnimBoom)
        .Field("m_SmokeEffect", &T::m_SmokeEffect)
        .Field("m_RigidBody2D", &T::m_RigidBody2D)
        .Field("m_Collider", &T::m_Collider)
        .Field("m_TimeLive", &T::m_TimeLive)
        .Field("m_TimeWarning", &T::m_TimeWarning)
        .Field("animFlyName", &T::animFlyName)
        .Field("AUTO_ROTATE", &T::AUTO_ROTATE);
}

// The fields of an enemy bullet that templates set, registered on the bullet kind T.
template <typename T>
auto& ZombieBulletFields(engine::ComponentTypeBuilder<T>& r) {
    return r.Field("m_BulletData", &T::m_BulletData)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_AnimFly", &T::m_AnimFly)
        .Field("m_AnimDam", &T::m_AnimDam)
        .Field("m_AnimImpact", &T::m_AnimImpact)
        .Field("m_Collider", &T::m_Collider);
}
