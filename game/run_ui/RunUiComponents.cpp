#include "run_ui/RunUiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "run_ui/GameCameraController.h"
#include "run_ui/PhysicsManager.h"

void RegisterRunUiComponents() {
    engine::RegisterComponent<PhysicsManager>("PhysicsManager");
    engine::RegisterComponent<CameraControl>("CameraControl")
        .Field("MoveSpeed", &CameraControl::MoveSpeed)
        .Field("SnapDistance", &CameraControl::SnapDistance);
    engine::RegisterComponent<GameCameraController>("GameCameraController")
        .Field("m_CamShake", &GameCameraController::m_CamShake)
        .Field("m_IsKeepWidth", &GameCameraController::m_IsKeepWidth)
        .Field("m_WidthToView", &GameCameraController::m_WidthToView)
        .Field("m_HeightToView", &GameCameraController::m_HeightToView);
}
