#pragma once
// The play camera: a follower that frames a target with a dead zone, axis locks and a smooth catch-up,
// limits that keep the view inside the room and never scroll back left unless allowed, three walls that
// keep the hero inside the view, the view's size from the zone's width and the screen's shape, and a
// zoom that eases the width over real time.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "level/CameraProperty.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

// The shake component of the camera. It accepts a shake request and leaves the view where it is, so a
// shake never runs and `_isShaking` stays false; callers read the flag before asking.
class CameraControl : public engine::Component {
public:
    float MoveSpeed = 10;
    float SnapDistance = 0.25f;
    engine::Handle<engine::GameObject> MainAxis;
    engine::Handle<engine::GameObject> ShakeAxis;
    bool _isShaking = false;
    bool IsMoving = false;

    void Start() override { SetEnabled(false); }
    void Update() override;
    void Shake(float intensity, int shakes, float speed);
    // Glides the main axis to this object's position plus (x, y); speed ≤ 0 takes MoveSpeed.
    void Move(float x, float y, float speed);
    void SetPosition(float x, float y);

private:
    engine::Vec3 _newPosition;
    float _currentMoveSpeed = 0;
};

class MyCamera2DFollow : public engine::Component {
public:
    bool m_IsFixedCam = false;
    float m_CamW = 20, m_CamH = 10;
    engine::Handle<engine::GameObject> m_Target;
    float m_Damping = 1;
    float m_OffsetZ = 0;
    engine::Vec3 m_CurrentVelocity;
    bool m_LockX = false, m_LockY = false;
    bool m_ReFollowX = true, m_ReFollowY = true;
    float m_LockYPos = 0, m_LockXPos = 0;
    engine::Vec2 m_MinPos{-1000, -1000};
    engine::Vec2 m_MaxPos{1000, 1000};
    float m_RatioW = 0.5f, m_RatioH = 0.5f;
    bool m_EnableLimit = false;
    bool m_EnableFollow = false;
    float m_DeltaX = 0, m_DeltaY = 0.5f;
    bool m_FollowXDone = false, m_FollowYDone = false;

    void Start() override;
    void FixedUpdate() override { UpdateOffset(true); }

    void StartFollow(engine::GameObject* target, bool useTargetOffset);
    void StopFollow() { m_EnableFollow = false; }
    void SetOffsetZ(float z, float w, float h);
    void SetTargetRatio(float ratioW, float ratioH);
    engine::Vec2 GetCamOffset() const;
    void UpdateMinPos();
    void ForceUpdateOffset();
    void UpdateOffset(bool smooth);
};

class GameCameraController : public engine::Component {
public:
    static constexpr float kZoomStep = 0.015f;  // real seconds between two zoom steps

    engine::Handle<engine::GameObject> m_TargetFollow;
    engine::Handle<MyCamera2DFollow> m_CameraFollow;
    engine::Handle<CameraControl> m_CamShake;
    engine::Handle<engine::Collider2D> m_WallLeft, m_WallRight, m_WallTop;
    bool m_IsKeepWidth = true;
    float m_WidthToView = 20;
    float m_HeightToView = 10;
    bool m_CanMoveBack = true;
    float m_SpeedZoomCamera = 5;
    CameraProperty m_CamProps;
    float m_LimitMoveHorizontal = 1;
    engine::Handle<engine::Collider2D> m_CamBox;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void SetupCamera();
    void SetCameraProperties(const CameraProperty& cameraProperty, bool immediate);
    void SetupCameraProps() { SetCameraProperties(m_CamProps, false); }
    void SetCameraWidth(float w, float speedZoom);
    void ZoomCamera(float xZoom) { SetCameraWidth(m_CamProps.m_CameraWidth / xZoom, 20); }
    void StartFollow(engine::GameObject* target);
    void StopFollow();
    void SetCanMoveBack(bool canMoveBack);
    void StopLock();
    void ShowWall(bool isShow);
    void SetDamping(float damping);
    void SetCamLimitToCurPos();
    void UpdateCamLimit();
    void ForceUpdateOffset();
    // A target the view does not show (a hero respawned behind a camera that may not move back) is taken
    // into view at once, instead of being left off-screen until it walks back in.
    void BringTargetIntoView();
    // The follower's fixed-camera flag and Y lock, as the play scene sets them.
    void SetFixedCam(bool fixed);
    void SetLockY(bool lockY);

    void ShakeCam(float intensity, int shakes, float speed);
    bool IsShaking() const { return m_CamShake && m_CamShake->_isShaking; }

    bool CheckPointInsideScreen(engine::Vec3 pos, float delta) const;
    bool CheckPointInsideCamera(engine::Vec3 pos) const;
    bool CheckPointInsideCamera(engine::Vec3 pos, float disOffset) const;
    int CheckPointOutsideCameraHorizontal(engine::Vec3 pos) const;
    int CheckPointOutsideCameraVertical(engine::Vec3 pos) const;

    // Screen height × width / screen width, from the drawing target's pixels.
    static float CalcCamHeight(float camWidth);

private:
    engine::Routine IZoom(float targetWidth, float speedZoom);
    void PushViewToFollower();
    void SetLeftWallByTarget();
    static void EnableWall(const engine::Handle<engine::Collider2D>& wall, bool on);
    engine::Coroutine m_Zoom;
};
