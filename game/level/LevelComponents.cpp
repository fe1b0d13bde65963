#include "level/LevelComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "level/EnemyWaveController.h"
#include "level/EnemyZoneController.h"
#include "level/ItemSupport.h"
#include "level/LaserBeamController.h"
#include "level/PlatformController.h"
#include "level/ShootableObjectController.h"
#include "level/TrapController.h"
#include "level/WarningSingle.h"
#include "level/XmasTreeBox.h"
#include "level/ZoneTriggers.h"

namespace {
void RegisterSpawnComponents() {
    engine::RegisterComponent<EnemyZoneController>("EnemyZoneController")
        .Field("m_DelaySpawnEnemies", &EnemyZoneController::m_DelaySpawnEnemies)
        .Field("m_WavesParent", &EnemyZoneController::m_WavesParent)
        .Field("m_EnemiesAutoSpawnParent", &EnemyZoneController::m_EnemiesAutoSpawnParent)
        .Field("m_TriggerZone", &EnemyZoneController::m_TriggerZone)
        .Field("m_SprTrigger", &EnemyZoneController::m_SprTrigger)
        .Field("m_LbZoneInfo", &EnemyZoneController::m_LbZoneInfo)
        .Field("m_TimeWaitWave", &EnemyZoneController::m_TimeWaitWave);
    engine::RegisterComponent<EnemyWaveController>("EnemyWaveController");
    engine::RegisterComponent<EnemySubwaveController>("EnemySubwaveController");
    engine::RegisterComponent<EnemyGroupController>("EnemyGroupController")
        .Field("m_UsePosDesign", &EnemyGroupController::m_UsePosDesign)
        .Field("m_PosDesign", &EnemyGroupController::m_PosDesign)
        .Field("m_DisplayObj", &EnemyGroupController::m_DisplayObj)
        .Field("m_Editor", &EnemyGroupController::m_Editor)
        .Field("m_UIInfo", &EnemyGroupController::m_UIInfo);
}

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
}  // namespace

void RegisterLevelComponents() {
    engine::RegisterComponent<LaserBeamController>("LaserBeamController")
        .Field("beamStart", &LaserBeamController::beamStart)
        .Field("beamEnd", &LaserBeamController::beamEnd)
        .Field("beam", &LaserBeamController::beam);
    engine::RegisterComponent<WarningSingle>("WarningSingle")
        .Field("m_Anim", &WarningSingle::m_Anim)
        .Field("m_AnimName", &WarningSingle::m_AnimName);
    engine::RegisterComponent<ShootableObjectController>("ShootableObjectController")
        .Field("m_HP", &ShootableObjectController::m_HP);
    engine::RegisterComponent<PlatformController>("PlatformController")
        .Field("m_RangeDetect", &PlatformController::m_RangeDetect)
        .Field("m_IsMovablePlatform", &PlatformController::m_IsMovablePlatform)
        .Field("m_RigidBody", &PlatformController::m_RigidBody)
        .Field("m_PlatformType", &PlatformController::m_PlatformType)
        .Field("m_Collider", &PlatformController::m_Collider);
    engine::RegisterComponent<XmasTreeBox>("XmasTreeBox")
        .Field("m_TreeAnim", &XmasTreeBox::m_TreeAnim)
        .Field("m_Rb2d", &XmasTreeBox::m_Rb2d);
    engine::RegisterComponent<TrapController>("TrapController");
    engine::RegisterComponent<ItemSupportBase>("ItemSupportBase");
    RegisterSpawnComponents();
    RegisterTriggerComponents();
}
