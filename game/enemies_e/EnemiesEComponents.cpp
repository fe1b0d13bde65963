/*
 * Binds enemy, bullet, effect and sensor types to the engine's component registry, pairing each
 * type with a string name and its settable members with string keys. RegisterEnemiesEComponents is
 * the entry point and runs the group functions one after another. The field templates layer shared
 * sets: each takes a builder, adds its fields and returns the builder, so a kind can chain its own
 * fields after the shared ones. No enemy behaviour runs here, and the code keeps no variables of
 * its own between calls.
 */
#include "enemies_e/EnemiesEComponents.h"

#include "enemies_e/AttackFireFields.h"
#include "enemies_e/ChargeFX.h"
#include "enemies_e/E_ClassBeholder.h"
#include "enemies_e/E_ClassFlyBosses.h"
#include "enemies_e/E_ClassMoveFly.h"
#include "enemies_e/E_ClassMoveFly45.h"
#include "enemies_e/E_ClassMoveRun.h"
#include "enemies_e/E_ClassMoveRunPatrol.h"
#include "enemies_e/E_ClassPlant.h"
#include "enemies_e/E_ClassSpider.h"
#include "enemies_e/E_BulletController.h"
#include "enemies_e/E_ClassAttackFire.h"
#include "enemies_e/EnemyEquipManager.h"
#include "enemies_e/LaserBoss.h"
#include "enemies_e/TriggerGround.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "level/LaserBeamController.h"
#include "run_ui/LineController.h"

namespace {
// The field helpers take the builder by non-const reference, so each registration result is stored
// in a named local before it is passed on. The fire archetype gets the AttackFireFields set that
// most moving kinds below build on, while melee gets the EnemyFields set instead.
void RegisterArchetypes() {
    auto fire = engine::RegisterComponent<E_ClassAttackFire>("E_ClassAttackFire");
    AttackFireFields(fire);
    auto melee = engine::RegisterComponent<E_ClassAttackMelee>("E_ClassAttackMelee");
    EnemyFields(melee);
}

// Bullets share no field template, so each type lists its keys in place. A key is a plain string
// beside a member pointer: renaming a member forces the pointer to change at compile time, but
// nothing checks the string, which stays the name the registry knows.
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
    // The link collision carries a handle-like pair of its own, the main bullet and the line, and
    // takes nothing from the bullet list above.
    engine::RegisterComponent<E_BulletLinkCollision>("E_BulletLinkCollision")
        .Field("m_MainBullet", &E_BulletLinkCollision::m_MainBullet)
        .Field("m_LinkLine", &E_BulletLinkCollision::m_LinkLine);
    // Registered by name only; this call binds no field.
    engine::RegisterComponent<E_BulletRifle>("E_BulletRifle");
    // The beam's running state is left out of the keys: the hero it met, the time of the last
    // tick, the on flag and the target point are written while it works, and the two layer masks
    // are built in LaserBoss::Awake.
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
    // The four m_Hook lists are read side by side by index, so entry i of each must describe the
    // same hook. The combined list, equippables, has no key because Awake clears it and rebuilds
    // it from these four.
    engine::RegisterComponent<EnemyEquipManager>("EnemyEquipManager")
        .Field("skeletonAnimation", &EnemyEquipManager::skeletonAnimation)
        .Field("m_HookGearTypes", &EnemyEquipManager::m_HookGearTypes)
        .Field("m_HookSlots", &EnemyEquipManager::m_HookSlots)
        .Field("m_HookSkins", &EnemyEquipManager::m_HookSkins)
        .Field("m_HookAttachments", &EnemyEquipManager::m_HookAttachments);
}

// Both effect types stand alone here: their builders are chained directly, with no archetype
// fields beneath them.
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

namespace {
// The ground runners, flyers and beholders, each registered with the archetype's fields and its own.
template <typename T>
auto& RunnerFields(engine::ComponentTypeBuilder<T>& r) {
    // T is the concrete kind being registered, so every type passed in must have or inherit
    // m_RangeCheckMoveToWall, or the template does not compile. When the member is inherited,
    // &T::name has the base class's member pointer type, which Field has to accept.
    return AttackFireFields(r).Field("m_RangeCheckMoveToWall", &T::m_RangeCheckMoveToWall);
}

// Third layer of the runner stack: AttackFireFields, then the wall range from RunnerFields, then
// these four. A kind that uses this template therefore gets five fields beyond the
// AttackFireFields set and should not list them again.
template <typename T>
auto& ChaserFields(engine::ComponentTypeBuilder<T>& r) {
    return RunnerFields(r)
        .Field("m_RangeChase", &T::m_RangeChase)
        .Field("m_JumpHeight", &T::m_JumpHeight)
        .Field("m_DistanceToJumpUp", &T::m_DistanceToJumpUp)
        .Field("m_DistanceToJumpDown", &T::m_DistanceToJumpDown);
}

// Shared by eight kinds: the 45 flyer, both beholders and the five flying bosses registered
// further down. A field added here must exist in all eight types, so one that suits a single kind
// belongs in that kind's own chain, as m_CircleRadius does for the exploding beholder.
template <typename T>
auto& Fly45Fields(engine::ComponentTypeBuilder<T>& r) {
    return AttackFireFields(r)
        .Field("m_IgnorePlatform", &T::m_IgnorePlatform)
        .Field("m_OnRecord", &T::m_OnRecord)
        .Field("m_IsShowAimLine", &T::m_IsShowAimLine)
        .Field("DefaultTrail", &T::DefaultTrail)
        .Field("jetName", &T::jetName)
        .Field("m_ChaseTotalTime", &T::m_ChaseTotalTime)
        .Field("m_ChaseSpeedRate", &T::m_ChaseSpeedRate)
        .Field("m_SimulationSpeedRate", &T::m_SimulationSpeedRate)
        .Field("m_DiveFXExist", &T::m_DiveFXExist)
        .Field("HAS_JET_ENGINE", &T::HAS_JET_ENGINE)
        .Field("m_ChargeFX", &T::m_ChargeFX)
        .Field("m_AimingLine", &T::m_AimingLine)
        .Field("m_AnimExtraCode", &T::m_AnimExtraCode)
        .Field("m_AttackAnimName", &T::m_AttackAnimName)
        .Field("m_PrepareAnimName", &T::m_PrepareAnimName);
}

// Each kind picks the deepest template whose members it has, then chains what is left. Giving a
// kind a template that is too deep fails at compile time on the missing member; one that is too
// shallow compiles, but leaves keys unregistered.
void RegisterMovingKinds() {
    auto run = engine::RegisterComponent<E_ClassMoveRun>("E_ClassMoveRun");
    RunnerFields(run);
    auto chase = engine::RegisterComponent<E_ClassMoveRunChase>("E_ClassMoveRunChase");
    ChaserFields(chase);
    auto gunChase = engine::RegisterComponent<E_GunChaseController>("E_GunChaseController");
    // ChaserFields has no aiming line, so the gun chaser adds its own; kinds built on Fly45Fields
    // already have that key from the template.
    ChaserFields(gunChase).Field("m_AimingLine", &E_GunChaseController::m_AimingLine);
    auto patrol = engine::RegisterComponent<E_ClassMoveRunPatrol>("E_ClassMoveRunPatrol");
    // The patrol set comes from the shared header because the gunners and poggies, registered in
    // another source file, start from the same fields.
    PatrolRunnerFields(patrol);
    auto fly = engine::RegisterComponent<E_ClassMoveFly>("E_ClassMoveFly");
    // The two plain flyers build straight on AttackFireFields and each names m_IgnorePlatform by
    // hand. Fly45Fields has that key too, but would also demand the trail, jet and dive members.
    AttackFireFields(fly).Field("m_IgnorePlatform", &E_ClassMoveFly::m_IgnorePlatform);
    auto flyChase = engine::RegisterComponent<E_ClassMoveFlyChase>("E_ClassMoveFlyChase");
    AttackFireFields(flyChase)
        .Field("m_IgnorePlatform", &E_ClassMoveFlyChase::m_IgnorePlatform)
        .Field("SpeedUpDelta", &E_ClassMoveFlyChase::SpeedUpDelta)
        .Field("buffSpeed", &E_ClassMoveFlyChase::buffSpeed)
        .Field("buffTime", &E_ClassMoveFlyChase::buffTime);
    auto fly45 = engine::RegisterComponent<E_ClassMoveFly45>("E_ClassMoveFly45");
    Fly45Fields(fly45);
    auto beholder = engine::RegisterComponent<E_ClassBeholder>("E_ClassBeholder");
    // Adds two keys on top of the fifteen from Fly45Fields. The exploding beholder below is built
    // from the same template, not from this chain, so these two keys do not reach it.
    Fly45Fields(beholder)
        .Field("m_bulletAttack2Code", &E_ClassBeholder::m_bulletAttack2Code)
        .Field("m_AimCharge", &E_ClassBeholder::m_AimCharge);
    auto exploding = engine::RegisterComponent<E_ClassBeholderExploding>("E_ClassBeholderExploding");
    Fly45Fields(exploding).Field("m_CircleRadius", &E_ClassBeholderExploding::m_CircleRadius);
}

// Common to the plain plant and the carnivine; the birth settings stay out because only the
// carnivine has them among the plants.
template <typename T>
auto& PlantFields(engine::ComponentTypeBuilder<T>& r) {
    return AttackFireFields(r)
        .Field("m_TouchDie", &T::m_TouchDie)
        .Field("m_AOEOnEnemyOnly", &T::m_AOEOnEnemyOnly)
        .Field("m_AOEDamEffect", &T::m_AOEDamEffect);
}

// Used by the spider and the blood mother. The sensors in TriggerGround.cpp act on a spider
// through its members: UpCheck, for one, turns the m_UIZombie object upright and tests that handle
// first, so it may be left empty.
template <typename T>
auto& SpiderFields(engine::ComponentTypeBuilder<T>& r) {
    return AttackFireFields(r)
        .Field("m_StickToAllGeo", &T::m_StickToAllGeo)
        .Field("m_OffsetX", &T::m_OffsetX)
        .Field("m_OffsetY", &T::m_OffsetY)
        .Field("m_WallCheck", &T::m_WallCheck)
        .Field("m_GroundCheck", &T::m_GroundCheck)
        .Field("m_UpCheck", &T::m_UpCheck)
        .Field("m_JumpSpeed", &T::m_JumpSpeed)
        .Field("m_SpawnTakeOver", &T::m_SpawnTakeOver)
        .Field("m_AbleToPlayFall", &T::m_AbleToPlayFall)
        .Field("m_ChangeToJump", &T::m_ChangeToJump)
        .Field("m_GrdNail", &T::m_GrdNail)
        .Field("m_NailDis", &T::m_NailDis)
        .Field("m_UIZombie", &T::m_UIZombie)
        .Field("m_AbsoluteClimbing", &T::m_AbsoluteClimbing)
        .Field("m_DebugText", &T::m_DebugText);
}

// The rooted plants, the wall-crawling spiders and the flying mini-bosses.
void RegisterPlantsSpidersAndFlyingBosses() {
    auto plant = engine::RegisterComponent<E_ClassPlant>("E_ClassPlant");
    PlantFields(plant);
    auto carnivine = engine::RegisterComponent<E_CLassCarnivine>("E_CLassCarnivine");
    // The blood mother has the same two birth keys, but she builds on SpiderFields, so each chain
    // names them for its own type.
    PlantFields(carnivine)
        .Field("m_GiveBirthRate", &E_CLassCarnivine::m_GiveBirthRate)
        .Field("m_BirthTotal", &E_CLassCarnivine::m_BirthTotal);
    auto spider = engine::RegisterComponent<E_ClassSpider>("E_ClassSpider");
    SpiderFields(spider);
    auto mother = engine::RegisterComponent<E_ClassBloodMother>("E_ClassBloodMother");
    SpiderFields(mother)
        .Field("m_AttackPos", &E_ClassBloodMother::m_AttackPos)
        .Field("m_BirthTotal", &E_ClassBloodMother::m_BirthTotal)
        .Field("m_GiveBirthRate", &E_ClassBloodMother::m_GiveBirthRate);
    auto hover = engine::RegisterComponent<E_ClassHoverBoss>("E_ClassHoverBoss");
    // The flying bosses reuse the 45 flyer's template, so a change to Fly45Fields reaches them as
    // well as the kinds in RegisterMovingKinds.
    Fly45Fields(hover).Field("m_NormalShotPos", &E_ClassHoverBoss::m_NormalShotPos);
    auto curve = engine::RegisterComponent<E_ClassCurveBoss>("E_ClassCurveBoss");
    Fly45Fields(curve)
        .Field("TotalAttackCount", &E_ClassCurveBoss::TotalAttackCount)
        .Field("m_WeaponCode", &E_ClassCurveBoss::m_WeaponCode);
    auto deadClone = engine::RegisterComponent<E_ClassDeadClone>("E_ClassDeadClone");
    // This kind has no keys beyond the shared flyer set.
    Fly45Fields(deadClone);
    auto cloud = engine::RegisterComponent<E_ClassCloudBoss>("E_ClassCloudBoss");
    // The key follows the member's spelling exactly and differs from the curve boss's
    // TotalAttackCount, so the two names cannot be swapped.
    Fly45Fields(cloud).Field("m_TotalAttactCount", &E_ClassCloudBoss::m_TotalAttactCount);
    auto glalie = engine::RegisterComponent<E_ClassGlalie>("E_ClassGlalie");
    Fly45Fields(glalie).Field("m_WeaponCode", &E_ClassGlalie::m_WeaponCode);
    // Both sensors need m_Spider filled in, because SpiderContactCheck::FixedUpdate skips the
    // reaction when the handle is empty. Their touch flag and timer are contact state and get no
    // key.
    engine::RegisterComponent<BackCheck>("BackCheck").Field("m_Spider", &BackCheck::m_Spider);
    engine::RegisterComponent<UpCheck>("UpCheck").Field("m_Spider", &UpCheck::m_Spider);
}
}  // namespace

// The groups hand nothing to each other; each makes its own builders. Those in the unnamed
// namespaces can be reached only from this file, so this function is their single way in, while
// the gunner and charger groups are declared in the header because they live outside it. A new
// group has to be called from here to take effect.
void RegisterEnemiesEComponents() {
    RegisterArchetypes();
    RegisterBullets();
    RegisterEffects();
    RegisterEquipment();
    RegisterGunnerAndPoggyKinds();
    // Only the settings and the spider handle are bound. The contact count and the ground and
    // platform flags are left out, since the trigger callbacks maintain them.
    engine::RegisterComponent<TriggerGround>("TriggerGround")
        .Field("m_JustCheckGround", &TriggerGround::m_JustCheckGround)
        .Field("m_JumpCheck", &TriggerGround::m_JumpCheck)
        .Field("m_IgnorePlatform", &TriggerGround::m_IgnorePlatform)
        .Field("m_BeSpider", &TriggerGround::m_BeSpider)
        .Field("m_Spider", &TriggerGround::m_Spider);
    RegisterMovingKinds();
    RegisterPlantsSpidersAndFlyingBosses();
    RegisterChargerAndMiniBossKinds();
}
