/*
 * Registers the level's component types with the engine under text names, each with the fields
 * that can be reached by name. RegisterLevelComponents is the single entry point: it registers a
 * few general types itself and then calls one helper for each group. Traps share their common
 * fields through three nested templates, so a field added to an inner one reaches the outer ones
 * too. The names are plain strings that the compiler does not compare with the members, so
 * renaming a member in C++ leaves its registered name as it was.
 */
#include "level/LevelComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "enemies/EnemyTemplateFields.h"
#include "level/Breakables.h"
#include "level/ChasingHazards.h"
#include "level/EnemyWaveController.h"
#include "level/EnemyZoneController.h"
#include "level/ItemInGame.h"
#include "level/ItemSupport.h"
#include "level/LaserBeamController.h"
#include "level/PlatformController.h"
#include "level/Platforms.h"
#include "level/ProjectileTraps.h"
#include "level/Scenery.h"
#include "level/ShootableObjectController.h"
#include "level/TrapController.h"
#include "level/TrapDPS.h"
#include "level/WarningSingle.h"
#include "level/XmasTreeBox.h"
#include "level/ZoneTriggers.h"

namespace {
// Only setup values and object links are listed for a zone. Its record, hero, wave index and state
// flags are absent because they belong to a zone in play.
void RegisterSpawnComponents() {
    engine::RegisterComponent<EnemyZoneController>("EnemyZoneController")
        .Field("m_DelaySpawnEnemies", &EnemyZoneController::m_DelaySpawnEnemies)
        .Field("m_WavesParent", &EnemyZoneController::m_WavesParent)
        .Field("m_EnemiesAutoSpawnParent", &EnemyZoneController::m_EnemiesAutoSpawnParent)
        .Field("m_TriggerZone", &EnemyZoneController::m_TriggerZone)
        .Field("m_SprTrigger", &EnemyZoneController::m_SprTrigger)
        .Field("m_LbZoneInfo", &EnemyZoneController::m_LbZoneInfo)
        .Field("m_TimeWaitWave", &EnemyZoneController::m_TimeWaitWave);
    // Waves and subwaves are registered by name alone, with no field to set through the registry.
    engine::RegisterComponent<EnemyWaveController>("EnemyWaveController");
    engine::RegisterComponent<EnemySubwaveController>("EnemySubwaveController");
    // The group's fields cover its design position and the objects and labels of its design
    // display.
    engine::RegisterComponent<EnemyGroupController>("EnemyGroupController")
        .Field("m_UsePosDesign", &EnemyGroupController::m_UsePosDesign)
        .Field("m_PosDesign", &EnemyGroupController::m_PosDesign)
        .Field("m_DisplayObj", &EnemyGroupController::m_DisplayObj)
        .Field("m_Editor", &EnemyGroupController::m_Editor)
        .Field("m_UIInfo", &EnemyGroupController::m_UIInfo)
        .Field("m_LbEnemyName", &EnemyGroupController::m_LbEnemyName)
        .Field("m_LbGroupInfo", &EnemyGroupController::m_LbGroupInfo)
        .Field("m_LbHeight", &EnemyGroupController::m_LbHeight)
        .Field("m_HeightLine", &EnemyGroupController::m_HeightLine);
}

// Types that a trigger object may carry. Those without a Field call can still be found by name but
// offer no values to set.
void RegisterTriggerComponents() {
    engine::RegisterComponent<ColliderZoneController>("ColliderZoneController");
    engine::RegisterComponent<ColliderDetector>("ColliderDetector")
        .Field("m_BoxCollider", &ColliderDetector::m_BoxCollider)
        .Field("m_RangeDetectX", &ColliderDetector::m_RangeDetectX)
        .Field("m_RangeDetectY", &ColliderDetector::m_RangeDetectY);
    engine::RegisterComponent<TriggerZoneComplete>("TriggerZoneComplete")
        .Field("m_WallLength", &TriggerZoneComplete::m_WallLength)
        .Field("m_ColliderDetect", &TriggerZoneComplete::m_ColliderDetect)
        .Field("m_HeroWall", &TriggerZoneComplete::m_HeroWall)
        .Field("m_AnimGate", &TriggerZoneComplete::m_AnimGate)
        .Field("m_GateHolder", &TriggerZoneComplete::m_GateHolder)
        .Field("m_AnimDoor", &TriggerZoneComplete::m_AnimDoor);
    // m_Manager links a trigger to another component, while the manager type below lists no fields
    // of its own, so the link is set from the trigger's side.
    engine::RegisterComponent<PosTrigger>("PosTrigger")
        .Field("m_Collider", &PosTrigger::m_Collider)
        .Field("m_Number", &PosTrigger::m_Number)
        .Field("m_Manager", &PosTrigger::m_Manager);
    engine::RegisterComponent<PosTriggerManager>("PosTriggerManager");
    engine::RegisterComponent<PortalGateController>("PortalGateController")
        .Field("m_PortalAnim", &PortalGateController::m_PortalAnim)
        .Field("m_ShowTime", &PortalGateController::m_ShowTime)
        .Field("m_Personal", &PortalGateController::m_Personal);
    engine::RegisterComponent<DeadZone>("DeadZone");
    engine::RegisterComponent<RespawnPoint>("RespawnPoint");
}

// Adds the fields shared by all trap types. T is the concrete trap, so &T::member is resolved for
// that class, and a type without one of these members fails to compile. The builder is returned so
// that the caller can chain its own fields.
template <typename T>
engine::ComponentTypeBuilder<T> TrapFields(engine::ComponentTypeBuilder<T> r) {
    return r.Field("m_DetectCollider", &T::m_DetectCollider)
        .Field("IS_FIX_TRAP", &T::IS_FIX_TRAP)
        .Field("m_TemplateTrapType", &T::m_TemplateTrapType);
}

// Traps with a damage collider and an update time: the three common fields plus these two, five in
// all.
template <typename T>
engine::ComponentTypeBuilder<T> DpsFields(engine::ComponentTypeBuilder<T> r) {
    return TrapFields(r).Field("m_Collider", &T::m_Collider).Field("timeUpdate", &T::timeUpdate);
}

// Beam traps add ten fields to the five from DpsFields. LaserTrap, for example, ends with 16:
// three from TrapFields, two from DpsFields, ten from here and its own m_LaserBeam.
template <typename T>
engine::ComponentTypeBuilder<T> BeamFields(engine::ComponentTypeBuilder<T> r) {
    return DpsFields(r)
        .Field("m_TimeDelayStart", &T::m_TimeDelayStart)
        .Field("m_Height", &T::m_Height)
        .Field("m_TimeOn", &T::m_TimeOn)
        .Field("m_TimeOff", &T::m_TimeOff)
        .Field("m_StartPos", &T::m_StartPos)
        .Field("m_EndPos", &T::m_EndPos)
        .Field("m_DisplayEffect", &T::m_DisplayEffect)
        .Field("m_AnimStartPos", &T::m_AnimStartPos)
        .Field("m_AnimEndPos", &T::m_AnimEndPos)
        .Field("AUTO_ON_OFF", &T::AUTO_ON_OFF);
}

// Each trap passes through the widest helper whose members it has, then adds its own. No closing
// call follows a chain, so the returned builder can simply be dropped.
void RegisterTrapComponents() {
    // The base trap is registered as a type of its own, with just the common fields.
    TrapFields(engine::RegisterComponent<TrapController>("TrapController"));
    BeamFields(engine::RegisterComponent<LaserTrap>("LaserTrap")).Field("m_LaserBeam", &LaserTrap::m_LaserBeam);
    // ElectricTrap and SpikeTrap need nothing beyond the shared beam fields.
    BeamFields(engine::RegisterComponent<ElectricTrap>("ElectricTrap"));
    BeamFields(engine::RegisterComponent<FireThrowerTrap>("FireThrowerTrap")).Field("m_FXFire", &FireThrowerTrap::m_FXFire);
    BeamFields(engine::RegisterComponent<SpikeTrap>("SpikeTrap"));
    // The plain beam: the ground fire of a burst drum carries one laid flat.
    BeamFields(engine::RegisterComponent<BeamTrap>("BeamTrap"));
    // These take the damage fields without the beam timing and end points, so SpikeBall has six
    // fields: five shared and m_RigidBody.
    DpsFields(engine::RegisterComponent<SpikeBall>("SpikeBall")).Field("m_RigidBody", &SpikeBall::m_RigidBody);
    DpsFields(engine::RegisterComponent<ToxicSmoke>("ToxicSmoke")).Field("m_DisplayFX", &ToxicSmoke::m_DisplayFX);
    DpsFields(engine::RegisterComponent<MagmaPool>("MagmaPool"));
    // ChasmController skips DpsFields, so it has no m_Collider or timeUpdate entry; its one extra
    // value is m_PercentHP.
    TrapFields(engine::RegisterComponent<ChasmController>("ChasmController")).Field("m_PercentHP", &ChasmController::m_PercentHP);
    // m_StartPos and m_EndPos are listed here directly because DartTrap does not go through
    // BeamFields, which would also require the beam timing members. With the three common fields
    // it has eleven.
    TrapFields(engine::RegisterComponent<DartTrap>("DartTrap"))
        .Field("m_BulletData", &DartTrap::m_BulletData)
        .Field("m_RoundTime", &DartTrap::m_RoundTime)
        .Field("m_BulletsPerShot", &DartTrap::m_BulletsPerShot)
        .Field("m_DeltaTimeBullet", &DartTrap::m_DeltaTimeBullet)
        .Field("m_PrefBullet", &DartTrap::m_PrefBullet)
        .Field("m_Anim", &DartTrap::m_Anim)
        .Field("m_StartPos", &DartTrap::m_StartPos)
        .Field("m_EndPos", &DartTrap::m_EndPos);
    TrapFields(engine::RegisterComponent<AutoSpawnBombTrap>("AutoSpawnBombTrap"))
        .Field("m_PrefKeg", &AutoSpawnBombTrap::m_PrefKeg)
        .Field("m_SpawnPeriod", &AutoSpawnBombTrap::m_SpawnPeriod)
        .Field("m_KegSpeed", &AutoSpawnBombTrap::m_KegSpeed)
        .Field("RANDOM_DIRECT", &AutoSpawnBombTrap::RANDOM_DIRECT)
        .Field("m_TargetShoot", &AutoSpawnBombTrap::m_TargetShoot)
        .Field("m_DirectShoot", &AutoSpawnBombTrap::m_DirectShoot)
        .Field("NEED_WARNING", &AutoSpawnBombTrap::NEED_WARNING);
    // Both platforms are registered as traps, so they carry m_DetectCollider, IS_FIX_TRAP and
    // m_TemplateTrapType ahead of their own fields.
    TrapFields(engine::RegisterComponent<MovablePlatform>("MovablePlatform"))
        .Field("m_StartPos", &MovablePlatform::m_StartPos)
        .Field("m_EndPos", &MovablePlatform::m_EndPos)
        .Field("m_Arrow", &MovablePlatform::m_Arrow)
        .Field("m_Speed", &MovablePlatform::m_Speed);
    TrapFields(engine::RegisterComponent<DropablePlatform>("DropablePlatform"))
        .Field("m_AnimEngine", &DropablePlatform::m_AnimEngine)
        .Field("m_Engine", &DropablePlatform::m_Engine)
        .Field("m_FixedJoint", &DropablePlatform::m_FixedJoint)
        .Field("m_AnimBreak", &DropablePlatform::m_AnimBreak)
        .Field("m_ParticleBoomFX", &DropablePlatform::m_ParticleBoomFX)
        .Field("m_RbMain", &DropablePlatform::m_RbMain)
        .Field("m_RbPlatform", &DropablePlatform::m_RbPlatform)
        .Field("m_AnimSignal", &DropablePlatform::m_AnimSignal);
}

// Grounds, breakable objects and blocks. They share no helper, so fields common to several of
// them, such as m_RigidBody and m_Collider, are written out for each type and a change to one list
// does not reach the others.
void RegisterObjectComponents() {
    engine::RegisterComponent<MovableGround>("MovableGround")
        .Field("m_TimeStable", &MovableGround::m_TimeStable)
        .Field("m_TimeHide", &MovableGround::m_TimeHide)
        .Field("m_Smoke", &MovableGround::m_Smoke)
        .Field("m_SpeedMove", &MovableGround::m_SpeedMove)
        .Field("m_AutoStart", &MovableGround::m_AutoStart);
    engine::RegisterComponent<IcePlatform>("IcePlatform")
        .Field("m_RigidBody", &IcePlatform::m_RigidBody)
        .Field("m_Collider", &IcePlatform::m_Collider)
        .Field("m_FXBreak", &IcePlatform::m_FXBreak)
        .Field("m_SprIce", &IcePlatform::m_SprIce);
    engine::RegisterComponent<BreakableBox>("BreakableBox")
        .Field("m_HP", &BreakableBox::m_HP)
        .Field("m_Anim", &BreakableBox::m_Anim)
        .Field("m_Collider", &BreakableBox::m_Collider)
        .Field("m_Renderer", &BreakableBox::m_Renderer)
        .Field("m_RigidBody", &BreakableBox::m_RigidBody)
        .Field("IS_STATIC", &BreakableBox::IS_STATIC)
        .Field("m_ParticleBoomFX", &BreakableBox::m_ParticleBoomFX);
    // The collider is registered as m_WallCollider here, not m_Collider as in the neighbouring
    // types, so data for one type does not fit the other unchanged.
    engine::RegisterComponent<WallBreakable>("WallBreakable")
        .Field("m_Height", &WallBreakable::m_Height)
        .Field("m_SkeletonAnim", &WallBreakable::m_SkeletonAnim)
        .Field("m_WallCollider", &WallBreakable::m_WallCollider)
        .Field("m_SpineHolder", &WallBreakable::m_SpineHolder);
    engine::RegisterComponent<ShootableSignal>("ShootableSignal")
        .Field("SHOW_BG", &ShootableSignal::SHOW_BG)
        .Field("m_SprBG", &ShootableSignal::m_SprBG)
        .Field("m_Anim", &ShootableSignal::m_Anim);
    engine::RegisterComponent<DestructBlock>("DestructBlock")
        .Field("m_RigidBody", &DestructBlock::m_RigidBody)
        .Field("m_Collider", &DestructBlock::m_Collider);
    engine::RegisterComponent<SpawnBulletBlock>("SpawnBulletBlock")
        .Field("m_RigidBody", &SpawnBulletBlock::m_RigidBody)
        .Field("m_Collider", &SpawnBulletBlock::m_Collider)
        .Field("m_PrefabRocket", &SpawnBulletBlock::m_PrefabRocket)
        .Field("m_Anim", &SpawnBulletBlock::m_Anim)
        .Field("m_CountBullet", &SpawnBulletBlock::m_CountBullet)
        .Field("m_BulletType", &SpawnBulletBlock::m_BulletType);
    engine::RegisterComponent<WarningBomb>("WarningBomb")
        .Field("m_AnimWarning", &WarningBomb::m_AnimWarning)
        .Field("m_AnimName", &WarningBomb::m_AnimName);
}

// Moving hazards and their managers. A manager links to its first hazard and has its own
// m_DeltaTime, while the delay before a start, m_DelayStart, belongs to the single hazard.
void RegisterHazardComponents() {
    engine::RegisterComponent<MovePath>("MovePath")
        .Field("m_Waypoints", &MovePath::m_Waypoints)
        .Field("m_Duration", &MovePath::m_Duration);
    // m_MovePath refers to a MovePath component, which is why that type is registered in its own
    // right above.
    engine::RegisterComponent<FireWall>("FireWall")
        .Field("m_MovePath", &FireWall::m_MovePath)
        .Field("m_Render", &FireWall::m_Render)
        .Field("m_DelayStart", &FireWall::m_DelayStart);
    engine::RegisterComponent<FireWallManager>("FireWallManager")
        .Field("m_FirstFireWall", &FireWallManager::m_FirstFireWall)
        .Field("m_DeltaTime", &FireWallManager::m_DeltaTime);
    engine::RegisterComponent<SnowBall>("SnowBall")
        .Field("m_Render", &SnowBall::m_Render)
        .Field("m_Speed", &SnowBall::m_Speed)
        .Field("m_RigidBody", &SnowBall::m_RigidBody)
        .Field("m_FXSnow", &SnowBall::m_FXSnow)
        .Field("m_DelayStart", &SnowBall::m_DelayStart);
    engine::RegisterComponent<SnowBallManager>("SnowBallManager")
        .Field("m_FirstSnowBall", &SnowBallManager::m_FirstSnowBall)
        .Field("m_DeltaTime", &SnowBallManager::m_DeltaTime);
    // m_ListBoomFX and m_BoomFXParent are separate entries: one for the list, one for the parent
    // object.
    engine::RegisterComponent<Truck>("Truck")
        .Field("m_PhysicsCollider", &Truck::m_PhysicsCollider)
        .Field("m_BombSpawner", &Truck::m_BombSpawner)
        .Field("m_ListBoomFX", &Truck::m_ListBoomFX)
        .Field("m_BoomFXParent", &Truck::m_BoomFXParent)
        .Field("m_AnimTruck", &Truck::m_AnimTruck);
}

// Support items, item boxes and pickups. The calls name no base class, so each support kind lists
// m_Skeleton itself; a new kind needs that entry too, or its ending animation has no skeleton to
// play on.
void RegisterItemComponents() {
    engine::RegisterComponent<ItemSupportBase>("ItemSupportBase").Field("m_Skeleton", &ItemSupportBase::m_Skeleton);
    engine::RegisterComponent<ItemAngelController>("ItemAngelController").Field("m_Skeleton", &ItemAngelController::m_Skeleton);
    engine::RegisterComponent<ItemChestAdController>("ItemChestAdController").Field("m_Skeleton", &ItemChestAdController::m_Skeleton);
    // merchantBoxId is set for each stall and is passed on when the hero opens the market.
    engine::RegisterComponent<ItemBlackMarket>("ItemBlackMarket")
        .Field("m_Skeleton", &ItemBlackMarket::m_Skeleton)
        .Field("merchantBoxId", &ItemBlackMarket::merchantBoxId);
    // The treasure is not a field here because the chest obtains it in CheckCanShow.
    engine::RegisterComponent<ItemHiddenChest>("ItemHiddenChest").Field("m_Skeleton", &ItemHiddenChest::m_Skeleton);
    // The registered name leaves out the ItemInGame namespace. The name m_ItemType leads to the
    // plain int m_TemplateItemType, not to the record's type of the same name: OnCreate turns 1
    // into a speed item and anything else into health.
    engine::RegisterComponent<ItemInGame::ItemBoxController>("ItemBoxController")
        .Field("m_HP", &ItemInGame::ItemBoxController::m_HP)
        .Field("m_Anim", &ItemInGame::ItemBoxController::m_Anim)
        .Field("m_Collider", &ItemInGame::ItemBoxController::m_Collider)
        .Field("m_RigidBody", &ItemInGame::ItemBoxController::m_RigidBody)
        .Field("m_Editor", &ItemInGame::ItemBoxController::m_Editor)
        .Field("m_ItemType", &ItemInGame::ItemBoxController::m_TemplateItemType);
    // A pickup's type is not offered as a field, since each class sets its own in OnCreate.
    // m_Collider may stay empty, because Awake then looks for one on the same object.
    engine::RegisterComponent<ItemHPController>("ItemHPController").Field("m_Collider", &ItemHPController::m_Collider);
    engine::RegisterComponent<ItemSpeedController>("ItemSpeedController").Field("m_Collider", &ItemSpeedController::m_Collider);
}

// Background and decoration types. ScrollBG and ScrollingBG differ by only a few letters but are
// separate types with different fields, so their names must not be swapped.
void RegisterSceneryComponents() {
    engine::RegisterComponent<ScrollBG>("ScrollBG")
        .Field("m_LeftPos", &ScrollBG::m_LeftPos)
        .Field("m_Range", &ScrollBG::m_Range)
        .Field("m_MoveSpeed", &ScrollBG::m_MoveSpeed)
        .Field("m_Instance0", &ScrollBG::m_Instance0)
        .Field("m_Instance1", &ScrollBG::m_Instance1)
        .Field("m_Instance2", &ScrollBG::m_Instance2);
    engine::RegisterComponent<ScrollingBG>("ScrollingBG")
        .Field("m_VelocityX", &ScrollingBG::m_VelocityX)
        .Field("m_VelocityY", &ScrollingBG::m_VelocityY)
        .Field("m_Order", &ScrollingBG::m_Order)
        .Field("m_MeshRender", &ScrollingBG::m_MeshRender);
    engine::RegisterComponent<EvnAnim>("EvnAnim").Field("m_Anim", &EvnAnim::m_Anim).Field("m_AnimName", &EvnAnim::m_AnimName);
    engine::RegisterComponent<ReflexPlane>("ReflexPlane").Field("m_Collider", &ReflexPlane::m_Collider);
    engine::RegisterComponent<SteamController>("SteamController").Field("m_Collider", &SteamController::m_Collider);
}
}  // namespace

// Must run before anything looks up a level component by name. The helpers do not read each
// other's results, so a new type can go into whichever group suits it, but a new helper has to be
// called from here to have any effect.
void RegisterLevelComponents() {
    // These names have no m_ prefix because they repeat the members' spelling. The beam's two end
    // points are left out, since StartBeam supplies them each time the beam is switched on.
    engine::RegisterComponent<LaserBeamController>("LaserBeamController")
        .Field("beamStart", &LaserBeamController::beamStart)
        .Field("beamEnd", &LaserBeamController::beamEnd)
        .Field("beam", &LaserBeamController::beam);
    engine::RegisterComponent<WarningSingle>("WarningSingle")
        .Field("m_Anim", &WarningSingle::m_Anim)
        .Field("m_AnimName", &WarningSingle::m_AnimName);
    // The base shootable object is registered with its hit points. Item boxes list m_HP again
    // under their own name.
    engine::RegisterComponent<ShootableObjectController>("ShootableObjectController")
        .Field("m_HP", &ShootableObjectController::m_HP);
    // m_IsMovablePlatform and m_MovablePlatform are separate entries, a setting and a link, so
    // setting one does not fill in the other.
    engine::RegisterComponent<PlatformController>("PlatformController")
        .Field("m_RangeDetect", &PlatformController::m_RangeDetect)
        .Field("m_IsMovablePlatform", &PlatformController::m_IsMovablePlatform)
        .Field("m_MovablePlatform", &PlatformController::m_MovablePlatform)
        .Field("m_RigidBody", &PlatformController::m_RigidBody)
        .Field("m_PlatformType", &PlatformController::m_PlatformType)
        .Field("m_TriggerDistance", &PlatformController::m_TriggerDistance)
        .Field("m_Collider", &PlatformController::m_Collider);
    engine::RegisterComponent<XmasTreeBox>("XmasTreeBox")
        .Field("m_TreeAnim", &XmasTreeBox::m_TreeAnim)
        .Field("m_Rb2d", &XmasTreeBox::m_Rb2d);
    RegisterTrapComponents();
    RegisterObjectComponents();
    RegisterHazardComponents();
    RegisterItemComponents();
    RegisterSceneryComponents();
    RegisterSpawnComponents();
    RegisterTriggerComponents();
}
