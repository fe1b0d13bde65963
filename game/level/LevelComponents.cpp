#include "level/LevelComponents.h"

#include "engine/anim/SkeletonComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/LaserBeamController.h"
#include "level/PlatformController.h"
#include "level/ShootableObjectController.h"
#include "level/WarningSingle.h"
#include "level/XmasTreeBox.h"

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
    engine::RegisterComponent<ShootableObjectController>("ShootableObjectController")
        .Field("m_HP", &ShootableObjectController::m_HP);
    engine::RegisterComponent<XmasTreeBox>("XmasTreeBox")
        .Field("m_TreeAnim", &XmasTreeBox::m_TreeAnim)
        .Field("m_Rb2d", &XmasTreeBox::m_Rb2d);
}
