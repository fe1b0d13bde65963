/*
 * Registers the enemy components under string names and binds their fields to C++ members.
 * Function templates hold the field lists shared by a family and build on each other, so a class
 * gets its family's list first and then chains its own fields. RegisterEnemyComponents is the
 * entry point; the functions it calls each cover one group and share no local state. In the lists
 * here each string repeats its member's name, but the compiler checks just the member pointer, so
 * a misspelt string still compiles.
 */
#include "enemies/EnemyComponents.h"

#include "content/GamePrefabManager.h"
#include "enemies/EnemyFieldList.h"
#include "enemies/EnemyTemplateFields.h"
#include "enemies/BombKinds.h"
#include "enemies/ItemChest.h"
#include "enemies/Z_Dog.h"
#include "enemies/Z_DragonFly.h"
#include "enemies/Z_Flyer.h"
#include "enemies/Z_Shielder.h"
#include "enemies/Z_SmallKinds.h"
#include "enemies/Z_Thrower.h"
#include "enemies/Z_Gunner.h"
#include "enemies/Z_Runner.h"
#include "enemies/ZombieAnimEvent.h"
#include "enemies/ZombieBomb.h"
#include "enemies/ZombieBullet.h"
#include "enemies/ZombieController.h"
#include "run_ui/BloodBar.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "level/ShootableObjectController.h"
#include "run_ui/LineController.h"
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
// Adds the three jump settings to the common enemy list. The helper takes the builder by reference
// and returns it, so a caller can go on chaining: Z_Dog adds its two speed limits this way and
// ends with five fields beyond EnemyFields. T must have every member named here, its own or
// inherited, or the call does not compile.
template <typename T>
auto& ChaserFields(engine::ComponentTypeBuilder<T>& r) {
    return EnemyFields(r)
        .Field("m_JumpHeight", &T::m_JumpHeight)
        .Field("m_DistanceToJumpUp", &T::m_DistanceToJumpUp)
        .Field("m_DistanceToJumpDown", &T::m_DistanceToJumpDown);
}

// The shooters' list: five aiming and bullet settings on top of EnemyFields. A field added here
// reaches each class passed through this helper, including turrets, throwers and flying shooters,
// so all of them must have the member.
template <typename T>
auto& GunnerFields(engine::ComponentTypeBuilder<T>& r) {
    return EnemyFields(r)
        .Field("m_BulletData", &T::m_BulletData)
        .Field("m_CorrectAim", &T::m_CorrectAim)
        .Field("m_BulletsPerShot", &T::m_BulletsPerShot)
        .Field("m_DeltaTimeBullet", &T::m_DeltaTimeBullet)
        .Field("m_DefaultAimTarget", &T::m_DefaultAimTarget);
}

// Starts from the bare builder, not from another helper, so these six fields are all that a bullet
// registered through it gets.
template <typename T>
auto& GunnerBulletFields(engine::ComponentTypeBuilder<T>& r) {
    return r.Field("m_MinRange", &T::m_MinRange)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_AnimFly", &T::m_AnimFly)
        .Field("m_AnimDam", &T::m_AnimDam)
        .Field("m_AnimImpact", &T::m_AnimImpact)
        .Field("m_Collider", &T::m_Collider);
}

// The two timing fields are shared by EnemyFlyChase and Z_Bat, while Z_Flyer is registered with
// the plain enemy list.
template <typename T>
auto& FlyChaseFields(engine::ComponentTypeBuilder<T>& r) {
    return EnemyFields(r).Field("m_TimeStable", &T::m_TimeStable).Field("m_TimeMove", &T::m_TimeMove);
}

// The nine fields common to the bomb kinds, and the base for IceBombFields and KegFields.
// ZombieBomb itself does not go through this helper but repeats the same nine in
// RegisterEnemyParts, so a change here must be made there too.
template <typename T>
auto& BombFields(engine::ComponentTypeBuilder<T>& r) {
    return r.Field("m_DamRadius", &T::m_DamRadius)
        .Field("m_TimeLive", &T::m_TimeLive)
        .Field("m_SpineHolder", &T::m_SpineHolder)
        .Field("m_SkeletonAnim", &T::m_SkeletonAnim)
        .Field("m_AnimBoom", &T::m_AnimBoom)
        .Field("m_SmokeEffect", &T::m_SmokeEffect)
        .Field("m_RigidBody2D", &T::m_RigidBody2D)
        .Field("m_Collider", &T::m_Collider)
        .Field("COLLIDE_GROUND", &T::COLLIDE_GROUND);
}

// Nine bomb fields plus three make twelve. The saved drop position is left out because it is
// private state that DoDrop sets on each drop.
template <typename T>
auto& IceBombFields(engine::ComponentTypeBuilder<T>& r) {
    return BombFields(r)
        .Field("m_ParticleBoomFX", &T::m_ParticleBoomFX)
        .Field("m_ParticleStartFX", &T::m_ParticleStartFX)
        .Field("m_ListRender", &T::m_ListRender);
}

// Thirteen fields in all. m_ShootableObj may be left unset, as Keg::CheckComponent then searches
// the children. m_HP is a starting value that LoadKegConfig replaces when enemy data is found. The
// break animation's name and the broken flag are not listed, because the keg sets them itself at
// run time.
template <typename T>
auto& KegFields(engine::ComponentTypeBuilder<T>& r) {
    return BombFields(r)
        .Field("m_ShootableObj", &T::m_ShootableObj)
        .Field("m_AnimBreak", &T::m_AnimBreak)
        .Field("m_HP", &T::m_HP)
        .Field("m_ParticleBoomFX", &T::m_ParticleBoomFX);
}

// The kinds built on the archetypes: flyers, throwers, the flying shooters, shielder, dog and the small
// kinds.
void RegisterKinds() {
    // The builder is kept in a named variable because the helpers take a non-const reference, to
    // which a temporary cannot bind. The same pattern is used wherever a helper fills the list.
    auto flyer = engine::RegisterComponent<Z_Flyer>("Z_Flyer");
    EnemyFields(flyer);
    auto flyChase = engine::RegisterComponent<EnemyFlyChase>("EnemyFlyChase");
    FlyChaseFields(flyChase);
    auto bat = engine::RegisterComponent<Z_Bat>("Z_Bat");
    FlyChaseFields(bat);
    auto ticky = engine::RegisterComponent<Z_Ticky>("Z_Ticky");
    // The blast radius and blast animation are listed directly on an enemy here; BombFields does
    // not fit, as it names members that belong to bombs.
    EnemyFields(ticky).Field("m_DamRadius", &Z_Ticky::m_DamRadius).Field("m_AnimBoom", &Z_Ticky::m_AnimBoom);
    auto transDeath = engine::RegisterComponent<Z_TransDeath>("Z_TransDeath");
    EnemyFields(transDeath)
        .Field("m_StepMove", &Z_TransDeath::m_StepMove)
        .Field("m_DeltaMove", &Z_TransDeath::m_DeltaMove)
        .Field("m_DurationMove", &Z_TransDeath::m_DurationMove)
        .Field("m_BombSpawnPoint", &Z_TransDeath::m_BombSpawnPoint);
    auto turret = engine::RegisterComponent<Z_Turret>("Z_Turret");
    GunnerFields(turret);
    auto thrower = engine::RegisterComponent<Z_Thrower>("Z_Thrower");
    GunnerFields(thrower);
    auto bouncer = engine::RegisterComponent<Z_Bouncer>("Z_Bouncer");
    GunnerFields(bouncer);
    auto dragonFly = engine::RegisterComponent<Z_DragonFly>("Z_DragonFly");
    GunnerFields(dragonFly);
    auto fireBat = engine::RegisterComponent<Z_FireBat>("Z_FireBat");
    GunnerFields(fireBat);
    auto quadrone = engine::RegisterComponent<Z_Quadrone>("Z_Quadrone");
    // Five shooter fields plus these four make nine beyond EnemyFields. The bullet and effect
    // prefabs are set on the component itself, in addition to those held by GamePrefabManager.
    GunnerFields(quadrone)
        .Field("m_AnimLockTarget", &Z_Quadrone::m_AnimLockTarget)
        .Field("m_LineAim", &Z_Quadrone::m_LineAim)
        .Field("m_PrefBullet", &Z_Quadrone::m_PrefBullet)
        .Field("m_PrefVoltrane", &Z_Quadrone::m_PrefVoltrane);
    auto shielder = engine::RegisterComponent<Z_Shielder>("Z_Shielder");
    GunnerFields(shielder)
        .Field("m_AnimShield", &Z_Shielder::m_AnimShield)
        .Field("m_AimingLine", &Z_Shielder::m_AimingLine);
    auto dog = engine::RegisterComponent<Z_Dog>("Z_Dog");
    ChaserFields(dog).Field("m_MaxSpeed", &Z_Dog::m_MaxSpeed).Field("m_MinSpeed", &Z_Dog::m_MinSpeed);
}

void RegisterBombs() {
    // The thrown bullet has a field list of its own and takes nothing from BombFields, although it
    // is registered with the bombs.
    auto thrown = engine::RegisterComponent<Z_ThrowerBullet>("Z_ThrowerBullet");
    ThrowerBulletFields(thrown);
    auto ice = engine::RegisterComponent<Z_IceBomb>("Z_IceBomb");
    IceBombFields(ice);
    // A magma stone adds no fields to the ice bomb's list; it differs in LoadConfig. It still
    // needs its own registration, so that its name creates the class with that override.
    auto magma = engine::RegisterComponent<Z_MagmaStone>("Z_MagmaStone");
    IceBombFields(magma);
    auto snow = engine::RegisterComponent<Z_SnowBomb>("Z_SnowBomb");
    BombFields(snow).Field("m_ParticleBoomFX", &Z_SnowBomb::m_ParticleBoomFX);
    auto keg = engine::RegisterComponent<Keg>("Keg");
    KegFields(keg);
    // The same thirteen fields as a keg. The separate type brings in its own DataName, and with it
    // a different row for hit points and damage.
    auto truck = engine::RegisterComponent<TruckBomb>("TruckBomb");
    KegFields(truck);
}

void RegisterEnemies() {
    auto zombie = engine::RegisterComponent<ZombieController>("ZombieController");
    EnemyFields(zombie);
    auto runner = engine::RegisterComponent<Z_Runner>("Z_Runner");
    EnemyFields(runner);
    auto chaser = engine::RegisterComponent<Z_Chaser>("Z_Chaser");
    ChaserFields(chaser);
    // The B variants of the chaser and the gunner are types of their own with the same lists as
    // the plain ones, so a field that just one variant has must be chained after the helper call.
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
    // Registered by name with no fields, so there is nothing to set on it through the registry.
    engine::RegisterComponent<LowPositionThreatDetector>("LowPositionThreatDetector");
}

void RegisterEnemyParts() {
    // The parts with short lists are chained straight from the registration call, which needs no
    // named builder because no helper is involved.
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
    auto plainBullet = engine::RegisterComponent<ZombieBulletController>("ZombieBulletController");
    ZombieBulletFields(plainBullet);
    // Spelled out in full, matching BombFields entry for entry; keep the two in step.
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
    // Z_GunnerBullet and BladeWave share one list, while the plain ZombieBulletController above
    // uses ZombieBulletFields instead.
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

// Call this before anything looks these components up by name, since a name is unknown until its
// registration has run.
void RegisterEnemyComponents() {
    RegisterEnemies();
    RegisterKinds();
    RegisterBombs();
    RegisterEnemyParts();
    RegisterSharedParts();
    // Holds the ten bullet, effect and bomb prefabs in one place. A new prefab member must be
    // added to this chain to be settable by name. The bomb configurations also read this class's
    // static s_IsPlaying flag, which is not a registered field.
    engine::RegisterComponent<GamePrefabManager>("GamePrefabManager")
        .Field("m_PrefZGunnerBullet", &GamePrefabManager::m_PrefZGunnerBullet)
        .Field("m_PrefZGunnerBBullet", &GamePrefabManager::m_PrefZGunnerBBullet)
        .Field("m_PrefZVoltrane_Medium", &GamePrefabManager::m_PrefZVoltrane_Medium)
        .Field("m_PrefZVoltrane_FireBat", &GamePrefabManager::m_PrefZVoltrane_FireBat)
        .Field("m_PrefZTurretBullet", &GamePrefabManager::m_PrefZTurretBullet)
        .Field("m_PrefZShielderBullet", &GamePrefabManager::m_PrefZShielderBullet)
        .Field("m_PrefZFireBatBullet", &GamePrefabManager::m_PrefZFireBatBullet)
        .Field("m_PrefZThrowerBullet", &GamePrefabManager::m_PrefZThrowerBullet)
        .Field("m_PrefZBouncerBullet", &GamePrefabManager::m_PrefZBouncerBullet)
        .Field("m_PrefZTransDeadBomb", &GamePrefabManager::m_PrefZTransDeadBomb);
}
