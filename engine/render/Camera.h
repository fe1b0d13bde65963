#pragma once
// A camera looking along +z at the play plane, placed by its transform (the camera's rotation is not
// applied: the view stays upright). Orthographic by default: the view is 2 × orthographicSize world
// units high and aspect × that wide, whatever the depth. A perspective camera (orthographic off) sees
// 2 × d × tan(fieldOfView / 2) units high at distance d in front of it, so a camera at z = −h / 2 with a
// 90° field of view shows exactly h units of the plane z = 0; renderers are projected at their own depth.
//
// Coordinates: world y points up; screen points are pixels of the main render device with the origin at
// the top-left and y down; viewport points are 0..1 with (0, 0) at the bottom-left and (1, 1) at the
// top-right of the view. The z of a screen or viewport point is the distance in front of the camera.
//
// Template fields: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane", "farClipPlane",
// "backgroundColor", "clearFlags" (0 solid colour, 1 keep what is drawn), "cullingMask" (bit n set: the
// camera draws layer n; -1 all), "depth" (cameras draw from low to high depth).
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

enum class CameraClearFlags { SolidColor = 0, DontClear = 1 };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled camera tagged "MainCamera" (the first one enabled when several are), else the first
    // enabled camera, else nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_OrthographicSize = halfHeight; }
    float GetFieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float GetNearClipPlane() const { return m_NearClip; }
    void SetNearClipPlane(float distance) { m_NearClip = distance; }
    float GetFarClipPlane() const { return m_FarClip; }
    void SetFarClipPlane(float distance) { m_FarClip = distance; }
    Color GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(Color color) { m_BackgroundColor = color; }
    CameraClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    int GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    bool DrawsLayer(int layer) const;
    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }

    // Width / height of the view: the device's unless set with SetAspect.
    float aspect() const;
    void SetAspect(float aspect) { m_AspectOverride = aspect; }
    void ResetAspect() { m_AspectOverride = 0; }
    // Size of the drawing target in pixels: the main render device's, else the sprite loading device's.
    Size2i pixelSize() const;
    int pixelWidth() const { return pixelSize().w; }
    int pixelHeight() const { return pixelSize().h; }

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // Where the ray through a screen point meets the plane z = planeZ.
    Vec3 ScreenToWorldPointOnPlane(Vec2 screen, float planeZ) const;

    // Half the visible height in world units at the depth of `worldZ` (0 behind a perspective camera).
    float HalfHeightAt(float worldZ) const;
    // The visible world rectangle at the depth of `worldZ`; empty when that depth is not drawn (behind
    // a perspective camera, or outside its clip planes).
    Rect ViewRectAt(float worldZ) const;
    // Screen pixels per world unit at the depth of `worldZ`.
    float PixelsPerUnitAt(float worldZ) const;

    unsigned long long CreationOrder() const { return m_CreationOrder; }

private:
    friend void RegisterRenderComponents();
    Vec3 Position() const;
    float DistanceTo(float worldZ) const;
    float AspectFor(Size2i pixels) const;
    // HalfHeightAt for a camera at `position`.
    float HalfHeightFrom(Vec3 position, float worldZ) const;
    // tan(fieldOfView / 2), worked out again only when the field of view changes.
    float HalfFovTan() const;

    bool m_Orthographic = true;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000;
    Color m_BackgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    int m_CullingMask = -1;
    float m_Depth = 0;
    float m_AspectOverride = 0;

    unsigned long long m_CreationOrder;
    int m_ListIndex = -1;
    mutable float m_TanFov = 0;
    mutable float m_TanFovOf = std::numeric_limits<float>::quiet_NaN();  // the field of view m_TanFov is for
};

}  // namespace engine
