#include "enemies_e/EnemiesEComponents.h"

#include "enemies_e/AttackFireFields.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassAttackFire.h"
#include "enemies_e/EnemyEquipManager.h"
#include "enemies_e/LaserBoss.h"
#include "enemies_e/TriggerGround.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "level/LaserBeamController.h"

namespace {
void RegisterArchetypes() {
    auto fire = engine::RegisterComponent<E_ClassAttackFire>("E_ClassAttackFire");
    AttackFireFields(fire);
    auto melee = engine::RegisterComponent<E_ClassAttackMelee>("E_ClassAttackMelee");
    EnemyFields(melee);
}

void RegisterBullets() {
    engine::RegisterComponent<E_BulletController>("E_BulletController")
        .Field("m_DamRadius", &E_BulletController::m_DamRadius)
        .Field("m_ShakeWhenBoom", &E_BulletController::m_ShakeWhenBoom)
        .Field("m_BulletData", &E_BulletController::m_BulletData)
        .Field("m_ParticleImpact", &E_BulletController::m_ParticleImpact)
        .Field("m_SpineHolder", &E_BulletController::m_SpineHolder)
        .Field("m_AnimFly", &E_BulletController::m_AnimFly)
        .Field("m_AnimDam", &E_BulletController::m_AnimDam)
        .Field("m_AnimImpact", &E_BulletController::m_AnimImpact)
        .Field("m_SprFly", &E_BulletController::m_SprFly)
        .Field("m_ImpactParticle", &E_BulletController::m_ImpactParticle)
        .Field("m_Collider", &E_BulletController::m_Collider)
        .Field("m_PhysicCollider", &E_BulletController::m_PhysicCollider)
        .Field("m_Trail", &E_BulletController::m_Trail)
        .Field("m_Smoke", &E_BulletController::m_Smoke)
        .Field("m_LaserControl", &E_BulletController::m_LaserControl)
        .Field("MinSpeed", &E_BulletController::MinSpeed)
        .Field("m_Rigibody", &E_BulletController::m_Rigibody)
        .Field("InteractWithGround", &E_BulletController::InteractWithGround)
        .Field("m_StunnedAbility", &E_BulletController::m_StunnedAbility)
        .Field("m_AngelVelocityReduceSpeed", &E_BulletController::m_AngelVelocityReduceSpeed)
        .Field("m_ExistTime", &E_BulletController::m_ExistTime)
        .Field("m_BurnMode", &E_BulletController::m_BurnMode)
        .Field("m_ParticleMode", &E_BulletController::m_ParticleMode)
        .Field("m_BurnParticle", &E_BulletController::m_BurnParticle)
        .Field("m_FlyParticle", &E_BulletController::m_FlyParticle)
        .Field("m_HyperPoint", &E_BulletController::m_HyperPoint)
        .Field("m_BoomerangBullet", &E_BulletController::m_BoomerangBullet)
        .Field("m_PhysicsBullet", &E_BulletController::m_PhysicsBullet)
        .Field("m_LinkedCollision", &E_BulletController::m_LinkedCollision);
    engine::RegisterComponent<E_BulletLinkCollision>("E_BulletLinkCollision")
        .Field("m_MainBullet", &E_BulletLinkCollision::m_MainBullet)
        .Field("m_LinkLine", &E_BulletLinkCollision::m_LinkLine);
    engine::RegisterComponent<E_BulletRifle>("E_BulletRifle");
    engine::RegisterComponent<LaserBoss>("LaserBoss")
        .Field("m_Dam", &LaserBoss::m_Dam)
        .Field("m_StartPos", &LaserBoss::m_StartPos)
        .Field("m_EndPos", &LaserBoss::m_EndPos)
        .Field("m_DisplayEffect", &LaserBoss::m_DisplayEffect)
        .Field("timeUpdate", &LaserBoss::timeUpdate)
        .Field("m_LaserBeam", &LaserBoss::m_LaserBeam)
        .Field("m_EndlessRay", &LaserBoss::m_EndlessRay);
}

void RegisterEquipment() {
    engine::RegisterComponent<EnemyEquipManager>("EnemyEquipManager")
        .Field("skeletonAnimation", &EnemyEquipManager::skeletonAnimation)
        .Field("m_HookGearTypes", &EnemyEquipManager::m_HookGearTypes)
        .Field("m_HookSlots", &EnemyEquipManager::m_HookSlots)
        .Field("m_HookSkins", &EnemyEquipManager::m_HookSkins)
        .Field("m_HookAttachments", &EnemyEquipManager::m_HookAttachments);
}

void RegisterEffects() {
    engine::RegisterComponent<ChargeFX>("ChargeFX")
        .Field("m_Trail", &ChargeFX::m_Trail)
        .Field("m_Seed", &ChargeFX::m_Seed)
        .Field("m_Center", &ChargeFX::m_Center);
    engine::RegisterComponent<AOEEnemyDamFX>("AOEEnemyDamFX")
        .Field("m_AOERange", &AOEEnemyDamFX::m_AOERange)
        .Field("m_TimeLife", &AOEEnemyDamFX::m_TimeLife)
        .Field("REQUIRE_SHAKE_CAM", &AOEEnemyDamFX::REQUIRE_SHAKE_CAM)
        .Field("m_ParticleFX", &AOEEnemyDamFX::m_ParticleFX)
        .Field("m_Personal", &AOEEnemyDamFX::m_Personal);
}
}  // namespace

void RegisterEnemiesEComponents() {
    RegisterArchetypes();
    RegisterBullets();
    RegisterEffects();
    RegisterEquipment();
    engine::RegisterComponent<TriggerGround>("TriggerGround")
        .Field("m_JustCheckGround", &TriggerGround::m_JustCheckGround)
        .Field("m_JumpCheck", &TriggerGround::m_JumpCheck)
        .Field("m_IgnorePlatform", &TriggerGround::m_IgnorePlatform);
}
