#include "run_ui/RunUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/PhysicsComponents.h"
#include "enemies_e/TriggerGround.h"
#include "run_ui/BloodBar.h"
#include "engine/render/ParticleSystem.h"
#include "run_ui/FXSoul.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/OnPlatformDetect.h"
#include "run_ui/PhysicsManager.h"

void RegisterRunUiComponents() {
    engine::RegisterComponent<PhysicsManager>("PhysicsManager");
    engine::RegisterComponent<BloodBar>("BloodBar")
        .Field("m_Fill", &BloodBar::m_Fill)
        .Field("m_SubFill", &BloodBar::m_SubFill)
        .Field("m_TeamAColor", &BloodBar::m_TeamAColor)
        .Field("m_TeamBColor", &BloodBar::m_TeamBColor)
        .Field("m_HideWhenEmpty", &BloodBar::m_HideWhenEmpty);
    engine::RegisterComponent<CameraControl>("CameraControl")
        .Field("MoveSpeed", &CameraControl::MoveSpeed)
        .Field("SnapDistance", &CameraControl::SnapDistance);
    engine::RegisterComponent<GameCameraController>("GameCameraController")
        .Field("m_CamShake", &GameCameraController::m_CamShake)
        .Field("m_IsKeepWidth", &GameCameraController::m_IsKeepWidth)
        .Field("m_WidthToView", &GameCameraController::m_WidthToView)
        .Field("m_HeightToView", &GameCameraController::m_HeightToView);
    engine::RegisterComponent<OnPlatformDetect>("OnPlatformDetect")
        .Field("m_RigidBody2D", &OnPlatformDetect::m_RigidBody2D)
        .Field("m_PhysicsCollider", &OnPlatformDetect::m_PhysicsCollider)
        .Field("m_Radius", &OnPlatformDetect::m_Radius)
        .Field("m_WallLeftCheck", &OnPlatformDetect::m_WallLeftCheck)
        .Field("m_WallRightCheck", &OnPlatformDetect::m_WallRightCheck)
        .Field("CHECK_ON_PHYSICS_OBJ", &OnPlatformDetect::CHECK_ON_PHYSICS_OBJ);
    engine::RegisterComponent<FXSoul>("FXSoul").Field("m_Speed", &FXSoul::m_Speed).Field("m_Smoke", &FXSoul::m_Smoke);
    engine::RegisterComponent<PerkSnowEye>("PerkSnowEye")
        .Field("m_Offset", &PerkSnowEye::m_Offset)
        .Field("m_Follow", &PerkSnowEye::m_Follow);
}
