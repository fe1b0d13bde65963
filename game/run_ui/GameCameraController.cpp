/*
 * Frames the run: the controller turns a wanted view width into camera size, walls and depth, and
 * the follower moves the camera after its target. SetCameraProperties is the main entry; it copies
 * locks, dead zone and damping to the follower, then changes the width at once or through the
 * IZoom routine. Each physics step pushes the view size to the follower and renews the limit that
 * stops the camera from moving back. The width and height kept here also answer the tests for
 * points in or out of view. CameraControl is a separate linear mover for its MainAxis object.
 */
#include "run_ui/GameCameraController.h"

#include <cmath>

#include "app/GameConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kSettleDistance = 0.1f;
constexpr float kCatchUpSmoothTime = 0.3f;
constexpr float kMinPosBehindTarget = 15;
// Used when there is no main camera or it reports an empty size, so the division by the screen
// width in CalcCamHeight has a positive divisor.
constexpr int kFallbackScreenW = 1136, kFallbackScreenH = 640;
constexpr float kTargetViewMargin = 2;  // world units of the view's edge that do not count as "in view"

// A critically damped approach of `current` toward `target` with the given smooth time; `velocity`
// carries from step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smooth time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // This polynomial stands in for e to the power of -x. It stays at or below 1 for x from 0 up,
    // so a long frame cannot make the motion blow up.
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the goal.
    if ((target - current > 0) == (output > target)) {
        output = target;
        // With output already set to the target, the speed comes out as zero, and a step of no
        // time is kept from dividing by zero.
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

void ScreenPixels(int& w, int& h) {
    w = kFallbackScreenW;
    h = kFallbackScreenH;
    if (engine::Camera* camera = engine::Camera::main()) {
        if (camera->pixelWidth() > 0 && camera->pixelHeight() > 0) {
            w = camera->pixelWidth();
            h = camera->pixelHeight();
        }
    }
}
}  // namespace

// ---- CameraControl ----

void CameraControl::Shake(float, int, float) {}

void CameraControl::Move(float x, float y, float speed) {
    const engine::Vec3 origin = GetTransform()->GetPosition();
    // The goal is an offset from this object's own position, but the depth is taken from MainAxis,
    // because the final snap in Update writes all three coordinates to it.
    _newPosition = {origin.x + x, origin.y + y, MainAxis ? MainAxis->GetTransform()->GetPosition().z : origin.z};
    _currentMoveSpeed = speed > 0 ? speed : MoveSpeed;
    IsMoving = true;
    SetEnabled(true);
}

void CameraControl::SetPosition(float x, float y) {
    if (!MainAxis) return;
    MainAxis->GetTransform()->SetPosition({x, y, MainAxis->GetTransform()->GetPosition().z});
}

void CameraControl::Update() {
    if (!IsMoving || !MainAxis) return;
    engine::Vec3 position = MainAxis->GetTransform()->GetPosition();
    const engine::Vec3 delta{_newPosition.x - position.x, _newPosition.y - position.y, 0};
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    // Past this test the distance is above SnapDistance, which must not be negative, or the
    // division by distance below could be by zero.
    if (distance <= SnapDistance) {
        MainAxis->GetTransform()->SetPosition(_newPosition);
        IsMoving = false;
        SetEnabled(false);
        return;
    }
    // Capping the step at the distance left prevents overshoot: at speed 10 and a frame of 0.02
    // the step is 0.2, but with 0.15 left it is 0.15.
    const float step = std::min(distance, _currentMoveSpeed * engine::Time::deltaTime());
    MainAxis->GetTransform()->SetPosition({position.x + delta.x / distance * step, position.y + delta.y / distance * step, position.z});
}

// ---- MyCamera2DFollow ----

void MyCamera2DFollow::Start() {
    m_ReFollowX = true;
    m_ReFollowY = true;
    // Without a parent, the position that the follower writes is not carried along by another
    // object's motion.
    GetTransform()->SetParent(nullptr);
}

void MyCamera2DFollow::StartFollow(engine::GameObject* target, bool useTargetOffset) {
    if (m_IsFixedCam) return;
    // Clearing both flags makes the camera catch up again, even when the target is the same; the
    // depth offset changes only for a new target.
    m_FollowXDone = false;
    m_FollowYDone = false;
    m_EnableFollow = true;
    if (target && target != m_Target.Get()) {
        m_Target = target;
        if (useTargetOffset) m_OffsetZ = GetTransform()->GetPosition().z - target->GetTransform()->GetPosition().z;
    }
}

void MyCamera2DFollow::SetOffsetZ(float z, float w, float h) {
    m_OffsetZ = z;
    m_CamW = w;
    m_CamH = h;
}

void MyCamera2DFollow::SetTargetRatio(float ratioW, float ratioH) {
    m_RatioW = ratioW;
    m_RatioH = ratioH;
}

engine::Vec2 MyCamera2DFollow::GetCamOffset() const {
    // The ratios say where in the view the target sits, measured from the left and bottom. With a
    // width of 20 and a ratio of 0.25 the offset is 10 - 5 = 5, so the camera stands 5 to the
    // right of the target; a ratio of 0.5 centres it.
    return {m_CamW / 2 - m_CamW * m_RatioW, m_CamH / 2 - m_CamH * m_RatioH};
}

void MyCamera2DFollow::UpdateMinPos() {
    if (m_Target) m_MinPos.x = m_Target->GetTransform()->GetPosition().x + GetCamOffset().x - kMinPosBehindTarget;
}

void MyCamera2DFollow::ForceUpdateOffset() {
    if (m_IsFixedCam || !m_Target) return;
    const engine::Vec3 target = m_Target->GetTransform()->GetPosition();
    const engine::Vec2 offset = GetCamOffset();
    // The camera jumps here without damping, and neither the position limits nor the axis locks
    // are applied.
    GetTransform()->SetPosition({target.x + offset.x, target.y + offset.y, target.z + m_OffsetZ});
}

void MyCamera2DFollow::UpdateOffset(bool smooth) {
    if (m_IsFixedCam || !m_EnableFollow || !m_Target) return;
    const engine::Vec3 p = GetTransform()->GetPosition();
    const engine::Vec2 o = GetCamOffset();
    engine::Vec3 a = m_Target->GetTransform()->GetPosition();
    // While an axis is catching up, a lock replaces the target's coordinate with the stored one,
    // so the camera glides to the lock point.
    if (m_ReFollowX && m_LockX) a.x = m_LockXPos;
    if (m_ReFollowY && m_LockY) a.y = m_LockYPos;

    // The dead zone is a share of half the view: a delta of 0.4 on a width of 20 gives 4 units
    // that the target can drift before the camera follows again.
    const float gx = std::fabs(o.x + a.x - p.x), dx = m_DeltaX * m_CamW / 2;
    const float gy = std::fabs(o.y + a.y - p.y), dy = m_DeltaY * m_CamH / 2;
    bool holdX = (gx < dx && !m_ReFollowX) ? true : m_LockX;
    bool holdY = (gy < dy && !m_ReFollowY) ? true : m_LockY;
    if (gx >= dx) m_ReFollowX = true;
    if (gy >= dy) m_ReFollowY = true;
    // An axis is held only after it has settled once. Without this, a new lock or a new target
    // inside the dead zone would freeze the camera before it got there.
    holdX = holdX && m_FollowXDone;
    holdY = holdY && m_FollowYDone;

    const float smoothTime = (m_ReFollowX || m_ReFollowY) ? kCatchUpSmoothTime : m_Damping;
    const float dt = engine::Time::deltaTime();
    float x = a.x + o.x, y = a.y + o.y;
    if (smooth) {
        x = SmoothDamp(p.x, x, m_CurrentVelocity.x, smoothTime, dt);
        y = SmoothDamp(p.y, y, m_CurrentVelocity.y, smoothTime, dt);
    }
    // Only the horizontal limits can be switched off; the vertical ones apply on every call that
    // gets this far.
    if (m_EnableLimit) {
        if (x < m_MinPos.x) x = m_MinPos.x;
        if (x > m_MaxPos.x) x = m_MaxPos.x;
    }
    if (y < m_MinPos.y) y = m_MinPos.y;
    if (y > m_MaxPos.y) y = m_MaxPos.y;
    // The holds come after the limits, so a held axis keeps its exact old coordinate even when
    // that lies outside them.
    if (holdX) x = p.x;
    if (holdY) y = p.y;
    GetTransform()->SetPosition({x, y, m_OffsetZ});

    if (std::fabs(a.x - p.x) <= kSettleDistance && m_ReFollowX && !m_FollowXDone) {
        m_ReFollowX = false;
        m_FollowXDone = true;
        // The left limit moves to where the camera settled, so while limits are on it cannot drift
        // back from there.
        m_MinPos.x = x;
    } else if (gx >= dx) {
        m_ReFollowX = true;
    }
    if (std::fabs(a.y - p.y) <= kSettleDistance && m_ReFollowY && !m_FollowYDone) {
        m_ReFollowY = false;
        m_FollowYDone = true;
    } else if (gy >= dy) {
        m_ReFollowY = true;
    }
}

// ---- GameCameraController ----

void GameCameraController::Awake() {
    engine::GameObject* self = GetGameObject();
    if (!m_CamShake) m_CamShake = self->GetComponentInChildren<CameraControl>(true);
    if (!m_CameraFollow) m_CameraFollow = self->GetComponent<MyCamera2DFollow>();
    EnableWall(m_WallLeft, false);
    EnableWall(m_WallRight, false);
    EnableWall(m_WallTop, false);
}

void GameCameraController::Start() {
    // The view comes first because SetCanMoveBack compares the target with the left wall, whose
    // place is set by SetupCamera.
    SetupCamera();
    SetCanMoveBack(m_CanMoveBack);
}

float GameCameraController::CalcCamHeight(float camWidth) {
    int w = 0, h = 0;
    ScreenPixels(w, h);
    // The height follows the screen's shape: a width of 20 on 1136 by 640 pixels gives about
    // 11.27.
    return static_cast<float>(h) * camWidth / static_cast<float>(w);
}

void GameCameraController::SetupCamera() {
    const float w = m_WidthToView;
    if (m_IsKeepWidth) {
        m_HeightToView = CalcCamHeight(w);
        engine::Vec3 position = GetTransform()->GetPosition();
        // This depth must match the one in PushViewToFollower, since the follower writes its own z
        // whenever it moves the camera.
        position.z = -m_HeightToView / 2;
        GetTransform()->SetPosition(position);
    }
    const float h = m_HeightToView;
    // The game's view shows w × h at the play plane: an orthographic camera of half-height h / 2.
    if (engine::Camera* camera = GetGameObject()->GetComponent<engine::Camera>()) camera->SetOrthographicSize(h / 2);
    if (m_WallLeft) m_WallLeft->GetTransform()->SetLocalPosition({-w / 2, 0, 0});
    // A limit of 1 puts the right wall on the view's right edge; with 0.75 and a width of 20 it
    // stands 5 units right of the centre, which narrows the room to move.
    if (m_WallRight) m_WallRight->GetTransform()->SetLocalPosition({w * (m_LimitMoveHorizontal - 0.5f), 0, 0});
    if (m_WallTop) m_WallTop->GetTransform()->SetLocalPosition({0, h / 2, 0});
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(m_CamBox.Get())) {
        box->GetTransform()->SetLocalPosition({0, 0, 0});
        box->SetSize({w, h});
    }
}

void GameCameraController::PushViewToFollower() {
    if (!m_IsKeepWidth || !m_CameraFollow) return;
    const float h = CalcCamHeight(m_WidthToView);
    // IZoom changes the width without telling the follower, so the repeated call from FixedUpdate
    // is what keeps its offsets and dead zone in step during a zoom.
    m_CameraFollow->SetOffsetZ(-h / 2, m_WidthToView, h);
}

void GameCameraController::FixedUpdate() {
    PushViewToFollower();
    UpdateCamLimit();
}

void GameCameraController::UpdateCamLimit() {
    if (!m_CameraFollow) return;
    if (m_CanMoveBack) {
        m_CameraFollow->m_EnableLimit = false;
        return;
    }
    m_CameraFollow->m_EnableLimit = true;
    const float x = GetTransform()->GetPosition().x;
    // The limit works as a ratchet: a camera at x 12 lifts a limit of 8 to 12, and falling back to
    // 10 would not lower it.
    if (m_CameraFollow->m_MinPos.x < x) m_CameraFollow->m_MinPos.x = x;
}

void GameCameraController::SetCameraProperties(const CameraProperty& cameraProperty, bool immediate) {
    m_CamProps = cameraProperty;
    if (m_CameraFollow) {
        MyCamera2DFollow& follow = *m_CameraFollow;
        follow.m_LockX = m_CamProps.m_LockX;
        follow.m_LockY = m_CamProps.m_LockY;
        follow.m_MinPos.y = m_CamProps.m_MinHeight;
        follow.m_Damping = m_CamProps.m_Damping;
        follow.m_DeltaX = m_CamProps.m_DeltaX;
        follow.m_DeltaY = m_CamProps.m_DeltaY;
        if (m_CamProps.m_LockX && m_TargetFollow) {
            // The lock point is where the target stands now, and switching the catch-up on makes
            // the camera travel there before it holds.
            follow.m_ReFollowX = true;
            follow.m_LockXPos = m_TargetFollow->GetTransform()->GetPosition().x;
        }
        if (m_CamProps.m_LockY && m_TargetFollow) {
            follow.m_ReFollowY = true;
            follow.m_LockYPos = m_TargetFollow->GetTransform()->GetPosition().y;
        }
        follow.m_FollowXDone = false;
        follow.m_FollowYDone = false;
    }
    SetCanMoveBack(m_CamProps.m_CanMoveBack);
    if (m_CameraFollow) m_CameraFollow->SetTargetRatio(m_CamProps.m_RatioX, m_CamProps.m_RatioY);
    const GameConfigManager& config = GameConfigManager::getInstance();
    // A reference, so the clamped width is also what stays stored in m_CamProps.
    float& width = m_CamProps.m_CameraWidth;
    if (width < config.CF_MIN_CAM_WIDTH) width = config.CF_MIN_CAM_WIDTH;
    else if (width > config.CF_MAX_CAM_WIDTH) width = config.CF_MAX_CAM_WIDTH;
    // A speed of zero is the signal for SetCameraWidth to jump instead of zooming.
    SetCameraWidth(width, immediate ? 0 : m_SpeedZoomCamera);
    // This needs the new ratios and, for a jump, the new width, so it follows both calls.
    // UpdateCamLimit may then raise the limit to the camera's own x when moving back is barred.
    if (m_CameraFollow) m_CameraFollow->UpdateMinPos();
    UpdateCamLimit();
}

void GameCameraController::SetCameraWidth(float w, float speedZoom) {
    // A positive speed is remembered and serves later changes of properties that are not
    // immediate; zero or less leaves the old one.
    m_SpeedZoomCamera = speedZoom > 0 ? speedZoom : m_SpeedZoomCamera;
    if (speedZoom <= 0) {
        // A zoom still running would go on pulling the width toward its old goal.
        if (m_Zoom.IsRunning()) StopCoroutine(m_Zoom);
        m_WidthToView = w;
        SetupCamera();
        PushViewToFollower();
        UpdateCamLimit();
        if (m_CameraFollow) m_CameraFollow->UpdateOffset(true);
        return;
    }
    if (m_Zoom.IsRunning()) StopCoroutine(m_Zoom);
    // An inactive object cannot run the zoom routine, so the width is set at once.
    if (!GetGameObject()->activeInHierarchy()) {
        m_WidthToView = w;
        SetupCamera();
        return;
    }
    m_Zoom = StartCoroutine(IZoom(w, speedZoom));
}

engine::Routine GameCameraController::IZoom(float targetWidth, float speedZoom) {
    const float direction = targetWidth >= m_WidthToView ? 1.f : -1.f;
    const float step = speedZoom * kZoomStep;
    while ((direction > 0 && m_WidthToView < targetWidth) || (direction < 0 && m_WidthToView > targetWidth)) {
        m_WidthToView += direction * step;
        // The last step is cut to land on the goal: from 10 to 11.2 in steps of 0.5 the width goes
        // 10.5, 11, 11.2. Without the cut it would end past the goal.
        if ((direction > 0 && m_WidthToView > targetWidth) || (direction < 0 && m_WidthToView < targetWidth))
            m_WidthToView = targetWidth;
        SetupCamera();
        // The wait is in real time, so the zoom goes on while game time is paused.
        co_await engine::WaitForSecondsRealtime(kZoomStep);
    }
}

void GameCameraController::StartFollow(engine::GameObject* target) {
    // The controller keeps its own handle to the target for the walls and the lock points, so both
    // handles are set and cleared together.
    m_TargetFollow = target;
    if (m_CameraFollow) m_CameraFollow->StartFollow(target, true);
}

void GameCameraController::StopFollow() {
    m_TargetFollow = nullptr;
    if (m_CameraFollow) m_CameraFollow->StopFollow();
}

void GameCameraController::EnableWall(const engine::Handle<engine::Collider2D>& wall, bool on) {
    if (wall) wall->SetEnabled(on);
}

void GameCameraController::SetLeftWallByTarget() {
    const bool targetRightOfWall =
        m_TargetFollow && m_WallLeft && m_TargetFollow->GetTransform()->GetPosition().x > m_WallLeft->GetTransform()->GetPosition().x;
    // The left wall closes only behind a target that has already passed it; closing it earlier
    // would shut the target out of the view.
    EnableWall(m_WallLeft, targetRightOfWall && !m_CanMoveBack);
}

void GameCameraController::SetCanMoveBack(bool canMoveBack) {
    m_CanMoveBack = canMoveBack;
    SetLeftWallByTarget();
    UpdateCamLimit();
}

void GameCameraController::StopLock() {
    // Only the horizontal lock is lifted; a vertical one stays until SetLockY or new properties
    // change it.
    if (m_CameraFollow) m_CameraFollow->m_LockX = false;
    EnableWall(m_WallRight, false);
    EnableWall(m_WallTop, false);
    SetLeftWallByTarget();
}

void GameCameraController::ShowWall(bool isShow) {
    // This overrides the side test of SetLeftWallByTarget until that next runs, and leaves the top
    // wall off in both cases.
    EnableWall(m_WallLeft, isShow);
    EnableWall(m_WallRight, isShow);
    EnableWall(m_WallTop, false);
}

void GameCameraController::SetDamping(float damping) {
    if (m_CameraFollow) m_CameraFollow->m_Damping = damping;
}

void GameCameraController::SetCamLimitToCurPos() {
    // Unlike UpdateCamLimit, this can also lower the limit, so a camera that was moved back is not
    // pulled forward again.
    if (m_CameraFollow) m_CameraFollow->m_MinPos.x = GetTransform()->GetPosition().x;
}

void GameCameraController::ForceUpdateOffset() {
    if (m_CameraFollow) m_CameraFollow->ForceUpdateOffset();
}

void GameCameraController::BringTargetIntoView() {
    if (!m_TargetFollow || !m_CameraFollow || m_CameraFollow->m_IsFixedCam) return;
    // The margin is taken from the whole width, half on each side: with a width of 20 and a margin
    // of 2, the target counts as in view up to 9 units from the centre.
    if (CheckPointInsideCamera(m_TargetFollow->GetTransform()->GetPosition(), kTargetViewMargin)) return;
    MyCamera2DFollow& follow = *m_CameraFollow;
    follow.ForceUpdateOffset();
    // Speed left from the glide before the jump would otherwise carry the camera off its new
    // place.
    follow.m_CurrentVelocity = {};
    // The limit that keeps the camera from moving back follows it, or the next step would pull it away again.
    follow.m_MinPos.x = GetTransform()->GetPosition().x;
    follow.m_ReFollowX = follow.m_ReFollowY = true;
    follow.m_FollowXDone = follow.m_FollowYDone = false;
    // The jump can change which side of the left wall the target is on, so the wall is decided
    // again.
    SetLeftWallByTarget();
}

void GameCameraController::SetFixedCam(bool fixed) {
    if (m_CameraFollow) m_CameraFollow->m_IsFixedCam = fixed;
}

void GameCameraController::SetLockY(bool lockY) {
    if (m_CameraFollow) m_CameraFollow->m_LockY = lockY;
}

void GameCameraController::ShakeCam(float intensity, int shakes, float speed) {
    if (m_CamShake) m_CamShake->Shake(intensity, shakes, speed);
}

bool GameCameraController::CheckPointInsideScreen(engine::Vec3 pos, float delta) const {
    const engine::Vec3 c = GetTransform()->GetPosition();
    // Here delta widens the view on each side in full: a width of 20 and a delta of 2 reach 12
    // units from the centre, while the offset in CheckPointInsideCamera shrinks the view and
    // counts by half.
    return std::fabs(pos.x - c.x) <= m_WidthToView / 2 + delta && std::fabs(pos.y - c.y) <= m_HeightToView / 2 + delta;
}

bool GameCameraController::CheckPointInsideCamera(engine::Vec3 pos) const { return CheckPointInsideCamera(pos, 0); }

bool GameCameraController::CheckPointInsideCamera(engine::Vec3 pos, float disOffset) const {
    const engine::Vec3 c = GetTransform()->GetPosition();
    return std::fabs(pos.x - c.x) <= (m_WidthToView - disOffset) / 2 &&
           std::fabs(pos.y - c.y) <= (m_HeightToView - disOffset) / 2;
}

// Returns 1 for a point left of the view, 2 for one to the right and 0 otherwise; a point exactly
// on the edge counts as inside.
int GameCameraController::CheckPointOutsideCameraHorizontal(engine::Vec3 pos) const {
    const float cx = GetTransform()->GetPosition().x;
    if (pos.x < cx - m_WidthToView / 2) return 1;
    if (pos.x > cx + m_WidthToView / 2) return 2;
    return 0;
}

// Returns 1 below the view, 2 above it and 0 otherwise, whatever the point's x.
int GameCameraController::CheckPointOutsideCameraVertical(engine::Vec3 pos) const {
    const float cy = GetTransform()->GetPosition().y;
    if (pos.y < cy - m_HeightToView / 2) return 1;
    if (pos.y > cy + m_HeightToView / 2) return 2;
    return 0;
}
