#include "weapons/WeaponsComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "weapons/BulletController.h"
#include "weapons/E_BulletTriggerProcess.h"
#include "weapons/GunEffect.h"
#include "weapons/TextDamEffect.h"
#include "weapons/WeaponHighlight.h"

namespace {
template <typename T>
void RegisterGunEffect(const char* name) {
    engine::RegisterComponent<T>(name)
        .Field("m_SkeletonAnim", &T::m_SkeletonAnim)
        .Field("m_BulletColor", &T::m_BulletColor)
        .Field("m_BulletSize", &T::m_BulletSize)
        .Field("m_BulletType", &T::m_BulletType)
        .Field("m_Particle", &T::m_Particle)
        .Field("m_IsCustomFX", &T::m_IsCustomFX);
}
}  // namespace

void RegisterWeaponsComponents() {
    engine::RegisterComponent<BulletController>("BulletController")
        .Field("m_ImpactPrefab", &BulletController::m_ImpactPrefab)
        .Field("m_DamPrefab", &BulletController::m_DamPrefab)
        .Field("m_PrefabCritBullet", &BulletController::m_PrefabCritBullet)
        .Field("m_SkeletonAnim", &BulletController::m_SkeletonAnim)
        .Field("_BulletSprite", &BulletController::_BulletSprite)
        .Field("m_Trail", &BulletController::m_Trail)
        .Field("m_Particle", &BulletController::m_Particle)
        .Field("m_PhysicCollider", &BulletController::m_PhysicCollider)
        .Field("m_RB", &BulletController::m_RB)
        .Field("m_CurAnimName", &BulletController::m_CurAnimName)
        .Field("m_AOEDamOnlyOneOnPierce", &BulletController::m_AOEDamOnlyOneOnPierce)
        .Field("m_CountFireCrackerBullet", &BulletController::m_CountFireCrackerBullet)
        .Field("m_FireCrackerBulletSpeed", &BulletController::m_FireCrackerBulletSpeed)
        .Field("BillzardBulletsPerShot", &BulletController::BillzardBulletsPerShot);
    engine::RegisterComponent<E_BulletTriggerProcess>("E_BulletTriggerProcess")
        .Field("m_BulletMain", &E_BulletTriggerProcess::m_BulletMain)
        .Field("m_BoxCollider", &E_BulletTriggerProcess::m_BoxCollider);
    RegisterGunEffect<GunEffect>("GunEffect");
    RegisterGunEffect<GunDamEffect>("GunDamEffect");
    RegisterGunEffect<GunImpactEffect>("GunImpactEffect");
    RegisterGunEffect<VoltraneEffect>("VoltraneEffect");
    engine::RegisterComponent<TextDamEffect>("TextDamEffect")
        .Field("m_LbDam", &TextDamEffect::m_LbDam)
        .Field("m_ColorDam", &TextDamEffect::m_ColorDam)
        .Field("m_ColorCrit", &TextDamEffect::m_ColorCrit)
        .Field("m_ColorSkill", &TextDamEffect::m_ColorSkill)
        .Field("m_ColorBuff", &TextDamEffect::m_ColorBuff);
    engine::RegisterComponent<WeaponHighlight>("WeaponHighlight")
        .Field("m_SpriteMask", &WeaponHighlight::m_SpriteMask)
        .Field("m_WeaponSprite", &WeaponHighlight::m_WeaponSprite);
    engine::RegisterComponent<WeaponBoxController>("WeaponBoxController");
}
