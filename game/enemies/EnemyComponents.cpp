#include "enemies/EnemyComponents.h"

#include "content/GamePrefabManager.h"
#include "enemies/EnemyFieldList.h"
#include "enemies/EnemyTemplateFields.h"
#include "enemies/ItemChest.h"
#include "enemies/Z_Gunner.h"
#include "enemies/Z_Runner.h"
#include "enemies/ZombieAnimEvent.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieController.h"
#include "run_ui/BloodBar.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "enemies_e/EnemyEquipManager.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "run_ui/EnemyHud.h"
#include "engine/render/TextMesh.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/TextEffect.h"

namespace {
template <typename T>
auto& ChaserFields(engine::ComponentTypeBuilder<T>& r) {
    return EnemyFields(r)
        .Field("m_JumpHeight", &T::m_JumpHeight)
        .Field("m_DistanceToJumpUp", &T::m_DistanceToJumpUp)
        .Field("m_DistanceToJumpDown", &T::m_DistanceToJumpDown);
}

template <typename T>
auto& GunnerFields(engine::ComponentTypeBuilder<T>& r) {
    return EnemyFields(r)
        .Field("m_BulletData", &T::m_BulletData)
        .Field("m_CorrectAim", &T::m_CorrectAim)
        .Field("m_BulletsPerShot", &T::m_BulletsPerShot)
        .Field("m_DeltaTimeBullet", &T::m_DeltaTimeBullet)
        .Field("m_DefaultAimTarget", &T::m_DefaultAimTarget);
}

template <typename T>
auto& GunnerBulletFields(engine::ComponentTypeBuilder<T>& r) {
    return r.Field("m_MinRange", &T::m_MinRange)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_AnimFly", &T::m_AnimFly)
        .Field("m_AnimDam", &T::m_AnimDam)
        .Field("m_AnimImpact", &T::m_AnimImpact)
        .Field("m_Collider", &T::m_Collider);
}

void RegisterEnemies() {
    auto zombie = engine::RegisterComponent<ZombieController>("ZombieController");
    EnemyFields(zombie);
    auto runner = engine::RegisterComponent<Z_Runner>("Z_Runner");
    EnemyFields(runner);
    auto chaser = engine::RegisterComponent<Z_Chaser>("Z_Chaser");
    ChaserFields(chaser);
    auto chaserB = engine::RegisterComponent<Z_Chaser_B>("Z_Chaser_B");
    ChaserFields(chaserB);
    auto gunner = engine::RegisterComponent<Z_Gunner>("Z_Gunner");
    GunnerFields(gunner);
    auto gunnerB = engine::RegisterComponent<Z_Gunner_B>("Z_Gunner_B");
    GunnerFields(gunnerB);
    auto chest = engine::RegisterComponent<ItemChest>("ItemChest");
    EnemyFields(chest);
    auto stable = engine::RegisterComponent<EnemyStableController>("EnemyStableController");
    EnemyFields(stable);
    engine::RegisterComponent<LowPositionThreatDetector>("LowPositionThreatDetector");
}

void RegisterEnemyParts() {
    engine::RegisterComponent<ZombieTargetAttack>("ZombieTargetAttack")
        .Field("CAN_ATTACK", &ZombieTargetAttack::CAN_ATTACK)
        .Field("m_BoxCollider", &ZombieTargetAttack::m_BoxCollider);
    engine::RegisterComponent<ZombieDamBox>("ZombieDamBox")
        .Field("m_ZombieData", &ZombieDamBox::m_ZombieData)
        .Field("m_Collider", &ZombieDamBox::m_Collider)
        .Field("m_AutoDisable", &ZombieDamBox::m_AutoDisable)
        .Field("m_BeLaser", &ZombieDamBox::m_BeLaser)
        .Field("m_DamByTouch", &ZombieDamBox::m_DamByTouch);
    engine::RegisterComponent<ZombieCriDamBox>("ZombieCriDamBox")
        .Field("m_ZombieController", &ZombieCriDamBox::m_ZombieController);
    engine::RegisterComponent<ZombieBulletController>("ZombieBulletController")
        .Field("m_BulletData", &ZombieBulletController::m_BulletData)
        .Field("m_SpineHolder", &ZombieBulletController::m_SpineHolder)
        .Field("m_AnimFly", &ZombieBulletController::m_AnimFly)
        .Field("m_AnimDam", &ZombieBulletController::m_AnimDam)
        .Field("m_AnimImpact", &ZombieBulletController::m_AnimImpact)
        .Field("m_Collider", &ZombieBulletController::m_Collider);
    engine::RegisterComponent<ZombieBomb>("ZombieBomb")
        .Field("m_DamRadius", &ZombieBomb::m_DamRadius)
        .Field("m_TimeLive", &ZombieBomb::m_TimeLive)
        .Field("m_SpineHolder", &ZombieBomb::m_SpineHolder)
        .Field("m_SkeletonAnim", &ZombieBomb::m_SkeletonAnim)
        .Field("m_AnimBoom", &ZombieBomb::m_AnimBoom)
        .Field("m_SmokeEffect", &ZombieBomb::m_SmokeEffect)
        .Field("m_RigidBody2D", &ZombieBomb::m_RigidBody2D)
        .Field("m_Collider", &ZombieBomb::m_Collider)
        .Field("COLLIDE_GROUND", &ZombieBomb::COLLIDE_GROUND);
    engine::RegisterComponent<ZombieBloodHit>("ZombieBloodHit").Field("m_Direct", &ZombieBloodHit::m_Direct);
    auto bullet = engine::RegisterComponent<Z_GunnerBullet>("Z_GunnerBullet");
    GunnerBulletFields(bullet);
    auto wave = engine::RegisterComponent<BladeWave>("BladeWave");
    GunnerBulletFields(wave);
    engine::RegisterComponent<Z_VoltraneEffect>("Z_VoltraneEffect")
        .Field("m_SpineHolder", &Z_VoltraneEffect::m_SpineHolder)
        .Field("m_SkeletonAnim", &Z_VoltraneEffect::m_SkeletonAnim)
        .Field("m_MeshRender", &Z_VoltraneEffect::m_MeshRender);
}

void RegisterSharedParts() {
    engine::RegisterComponent<EnemyPos>("EnemyPos").Field("m_Arrow", &EnemyPos::m_Arrow);
}
}  // namespace

void RegisterEnemyComponents() {
    RegisterEnemies();
    RegisterEnemyParts();
    RegisterSharedParts();
    engine::RegisterComponent<GamePrefabManager>("GamePrefabManager")
        .Field("m_PrefZGunnerBullet", &GamePrefabManager::m_PrefZGunnerBullet)
        .Field("m_PrefZGunnerBBullet", &GamePrefabManager::m_PrefZGunnerBBullet)
        .Field("m_PrefZVoltrane_Medium", &GamePrefabManager::m_PrefZVoltrane_Medium);
}
