#include "run_ui/GameCameraController.h"

#include "engine/core/GameObject.h"

void CameraControl::Shake(float, int, float) {}

void GameCameraController::Awake() {
    if (!m_CamShake) m_CamShake = GetGameObject()->GetComponentInChildren<CameraControl>(true);
}

void GameCameraController::ShakeCam(float intensity, int shakes, float speed) {
    if (m_CamShake) m_CamShake->Shake(intensity, shakes, speed);
}
