/*
 * Turns world positions into viewport and screen points and back for an upright camera looking
 * along +z, and keeps the process-wide list of enabled cameras. The conversions share one path:
 * Position gives the camera's place, HalfHeightFrom gives half the visible height at a depth, and
 * the aspect widens that to half the width. OnEnable and OnDisable maintain the list that main
 * searches in order. Sizes are asked of the device on each call, so results follow a resized
 * target.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MainDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Never destroyed: components may still unlist themselves while the program shuts down.
std::vector<Camera*>& EnabledCameras() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Numbers start at 1 and are not reused when a camera is destroyed.
unsigned long long NextCameraNumber() {
    static unsigned long long next = 0;
    return ++next;
}

// Keeps the conversions finite for a degenerate view (zero size, zero distance).
constexpr float kTiny = 1e-6f;

float SafeDivide(float a, float b) {
    return std::fabs(b) < kTiny ? 0.0f : a / b;
}

}  // namespace

Camera::Camera() : m_CreationOrder(NextCameraNumber()) {}

// The list holds raw pointers, so a camera must leave it before its memory goes; erasing one that
// OnDisable already removed does nothing.
Camera::~Camera() {
    auto& cameras = EnabledCameras();
    std::erase(cameras, this);
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // A second enable keeps the existing place, which matters because main settles ties by list
    // order.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* camera : EnabledCameras()) {
        if (!camera->isActiveAndEnabled()) continue;
        // A tagged camera wins even when it comes later: with an untagged A before a tagged B, B
        // is returned and A is only the fallback.
        if (camera->GetGameObject()->CompareTag(kMainCameraTag)) return camera;
        if (!first) first = camera;
    }
    return first;
}

// This is the live list, not a copy: enabling or disabling a camera while iterating over it can
// invalidate the iterators.
const std::vector<Camera*>& Camera::allCameras() {
    return EnabledCameras();
}

bool Camera::DrawsLayer(int layer) const {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // are refused first. A mask of 5 draws layers 0 and 2.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(m_CullingMask) >> layer) & 1u;
}

Size2i Camera::pixelSize() const {
    RenderDevice* device = MainRenderDevice();
    Size2i size = device ? device->Size() : Sprite::Device().Size();
    // At least one pixel each way, because AspectFor and ScreenToViewportPoint divide by these.
    return {std::max(size.w, 1), std::max(size.h, 1)};
}

float Camera::aspect() const {
    if (m_AspectOverride > 0) return m_AspectOverride;
    return AspectFor(pixelSize());
}

float Camera::AspectFor(Size2i pixels) const {
    if (m_AspectOverride > 0) return m_AspectOverride;
    return static_cast<float>(pixels.w) / static_cast<float>(pixels.h);
}

Vec3 Camera::Position() const {
    const Transform* transform = GetTransform();
    return transform ? transform->GetPosition() : Vec3{};
}

float Camera::DistanceTo(float worldZ) const {
    return worldZ - Position().z;
}

float Camera::HalfFovTan() const {
    // The cached angle starts as NaN, which equals nothing, so the first call computes the
    // tangent. Written as m_TanFovOf != m_FieldOfView it would behave the same; a plain "less or
    // greater" test would not.
    if (!(m_TanFovOf == m_FieldOfView)) {
        m_TanFov = std::tan(m_FieldOfView * 0.5f * kDeg2Rad);
        m_TanFovOf = m_FieldOfView;
    }
    return m_TanFov;
}

// For perspective, a 60 degree view at distance 10 gives 10 × tan(30°), about 5.77. At or behind
// the camera the result is 0, which SafeDivide then absorbs in the callers.
float Camera::HalfHeightFrom(Vec3 position, float worldZ) const {
    if (m_Orthographic) return m_OrthographicSize;
    float distance = worldZ - position.z;
    if (distance <= 0) return 0;
    return distance * HalfFovTan();
}

float Camera::HalfHeightAt(float worldZ) const {
    return HalfHeightFrom(Position(), worldZ);
}

Rect Camera::ViewRectAt(float worldZ) const {
    Vec3 p = Position();
    if (!m_Orthographic) {
        float distance = worldZ - p.z;
        if (distance < m_NearClip || distance > m_FarClip) return {};
    }
    float halfH = HalfHeightFrom(p, worldZ);
    float halfW = halfH * aspect();
    // x and y are the lowest corner: at the origin with size 5 and aspect 1.6 this is {-8, -5, 16,
    // 10}.
    return {p.x - halfW, p.y - halfH, 2 * halfW, 2 * halfH};
}

float Camera::PixelsPerUnitAt(float worldZ) const {
    return SafeDivide(static_cast<float>(pixelSize().h), 2 * HalfHeightAt(worldZ));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 p = Position();
    float halfH = HalfHeightFrom(p, world.z);
    float halfW = halfH * aspect();
    return {SafeDivide(world.x - p.x, 2 * halfW) + 0.5f, SafeDivide(world.y - p.y, 2 * halfH) + 0.5f,
            world.z - p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 p = Position();
    float worldZ = p.z + viewport.z;
    float halfH = HalfHeightAt(worldZ);
    float halfW = halfH * aspect();
    return {p.x + (viewport.x - 0.5f) * 2 * halfW, p.y + (viewport.y - 0.5f) * 2 * halfH, worldZ};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Size2i size = pixelSize();
    // The y axis flips here: viewport y 0.75 on a 720 pixel high target becomes screen y 180.
    return {viewport.x * size.w, (1 - viewport.y) * size.h, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Size2i size = pixelSize();
    return {screen.x / size.w, 1 - screen.y / size.h, screen.z};
}

// WorldToViewportPoint then ViewportToScreenPoint, asking for the position and the screen size once.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 p = Position();
    const Size2i size = pixelSize();
    const float halfH = HalfHeightFrom(p, world.z);
    const float halfW = halfH * AspectFor(size);
    const float x = SafeDivide(world.x - p.x, 2 * halfW) + 0.5f, y = SafeDivide(world.y - p.y, 2 * halfH) + 0.5f;
    return {x * size.w, (1 - y) * size.h, world.z - p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::ScreenToWorldPointOnPlane(Vec2 screen, float planeZ) const {
    Vec3 world = ScreenToWorldPoint({screen.x, screen.y, planeZ - Position().z});
    // Adding the camera's z back to the difference can round, so the exact plane depth is stored.
    world.z = planeZ;
    return world;
}

}  // namespace engine
