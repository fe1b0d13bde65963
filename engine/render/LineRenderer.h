#pragma once
// A line through a list of points, in world space (the default) or in the object's local space. Width
// and colour run from their start values at the first point to their end values at the last one, by
// distance along the line. With `loop` the last point joins the first.
//
// Optionally textured by a sprite: along the line the image is stretched once (texture mode Stretch) or
// repeated once per world unit (Tile), in both cases times the texture scale's x plus the texture offset's
// x, so moving the offset scrolls it (a beam).
//
// Template fields: "positions", "useWorldSpace", "startWidth", "endWidth", "startColor", "endColor",
// "loop", "sprite", "textureMode" (0 stretch, 1 tile), "textureOffset", "textureScale", "sortingOrder",
// "sortingLayerName".
#include <memory>
#include <span>
#include <vector>

#include "engine/render/RenderGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// One point of a line or trail in world space: width in world units, u along the texture.
struct WorldStripPoint {
    Vec3 position;
    float width = 0;
    Color color;
    float u = 0;
};

// Draws a strip of world points through a camera: the shared path of lines and trails. `texture` may be
// null for a plain coloured strip, else it repeats along u. The two vectors are the caller's scratch
// space, kept between frames.
void DrawWorldStrip(const RenderContext& context, std::span<const WorldStripPoint> points, bool loop,
                    const Sprite* texture, std::vector<StripPoint>& scratch, std::vector<Vertex>& vertices);

enum class LineTextureMode { Stretch = 0, Tile = 1 };

class LineRenderer : public Renderer {
public:
    int GetPositionCount() const { return static_cast<int>(m_Positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are logged and ignored (read as the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& GetPositions() const { return m_Positions; }

    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }

    float GetStartWidth() const { return m_StartWidth; }
    float GetEndWidth() const { return m_EndWidth; }
    void SetStartWidth(float width) { m_StartWidth = width; }
    void SetEndWidth(float width) { m_EndWidth = width; }
    void SetWidth(float start, float end) {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    Color GetStartColor() const { return m_StartColor; }
    Color GetEndColor() const { return m_EndColor; }
    void SetStartColor(Color color) { m_StartColor = color; }
    void SetEndColor(Color color) { m_EndColor = color; }
    void SetColors(Color start, Color end) {
        m_StartColor = start;
        m_EndColor = end;
    }

    std::shared_ptr<const Sprite> GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    LineTextureMode GetTextureMode() const { return m_TextureMode; }
    void SetTextureMode(LineTextureMode mode) { m_TextureMode = mode; }
    Vec2 GetTextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(Vec2 offset) { m_TextureOffset = offset; }
    Vec2 GetTextureScale() const { return m_TextureScale; }
    void SetTextureScale(Vec2 scale) { m_TextureScale = scale; }

    // A point in world space.
    Vec3 WorldPoint(int index) const;

    std::optional<Rect> GetWorldBounds() const override;
    void Draw(const RenderContext& context) override;
    float GetDepth() const override;

private:
    friend void RegisterRenderComponents();

    std::vector<Vec3> m_Positions;
    bool m_UseWorldSpace = true;
    bool m_Loop = false;
    float m_StartWidth = 0.1f;
    float m_EndWidth = 0.1f;
    Color m_StartColor;
    Color m_EndColor;
    std::shared_ptr<Sprite> m_Sprite;
    LineTextureMode m_TextureMode = LineTextureMode::Stretch;
    Vec2 m_TextureOffset{0, 0};
    Vec2 m_TextureScale{1, 1};

    std::vector<WorldStripPoint> m_World;  // kept between frames
    std::vector<StripPoint> m_Strip;
    std::vector<Vertex> m_Vertices;
};

}  // namespace engine
