#pragma once
// The play camera as the run's objects see it: the size of its view and its shake entry. Following,
// zoom, walls and limits belong to the full camera; this is what the play-time services rely on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The shake component of the camera. It accepts a shake request and leaves the view where it is, so a
// shake never runs and `_isShaking` stays false; callers read the flag before asking.
class CameraControl : public engine::Component {
public:
    float MoveSpeed = 10;
    float SnapDistance = 0.25f;
    bool _isShaking = false;
    bool IsMoving = false;

    void Shake(float intensity, int shakes, float speed);
};

class GameCameraController : public engine::Component {
public:
    engine::Handle<CameraControl> m_CamShake;
    bool m_IsKeepWidth = true;
    float m_WidthToView = 20;
    float m_HeightToView = 10;

    // Finds the shake component among the children when the scene did not set it.
    void Awake() override;
    void ShakeCam(float intensity, int shakes, float speed);
    bool IsShaking() const { return m_CamShake && m_CamShake->_isShaking; }
};
