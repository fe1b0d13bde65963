/*
 * Turns a list of points into a strip of triangles on the screen and submits it in one device
 * call. Draw first collects world positions with the distance covered so far, then turns that
 * distance into width, colour and texture coordinate. DrawWorldStrip projects the result and hands
 * it to the device. Bounds, depth and drawing all read points through WorldPoint, so the choice
 * between world and local space is made in one place.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"

namespace engine {

void DrawWorldStrip(const RenderContext& context, std::span<const WorldStripPoint> points, bool loop,
                    const Sprite* texture, std::vector<StripPoint>& scratch, std::vector<Vertex>& vertices) {
    if (points.size() < 2) return;
    scratch.clear();
    for (const WorldStripPoint& p : points) {
        // The scale is taken at each point's own z, so one world width can give different pixel
        // widths along the strip. At 100 pixels per unit a width of 0.2 gives a half width of 10.
        float halfWidth = 0.5f * p.width * context.PixelsPerUnit(p.position.z);
        scratch.push_back({context.ToScreen(p.position), halfWidth, p.color, p.u});
    }
    vertices.clear();
    TextureId id = kNoTexture;
    Rect uv{0, 0, 1, 1};
    if (texture) {
        Size2i size = context.device.TextureSize(texture->texture);
        // Without a usable size the divisions below would be by zero, so the strip is drawn
        // untextured instead. The sprite's rect becomes a fraction of its texture: x = 32 in a
        // texture 128 wide gives 0.25.
        if (size.w > 0 && size.h > 0) {
            id = texture->texture;
            uv = {texture->rect.x / size.w, texture->rect.y / size.h, texture->rect.w / size.w,
                  texture->rect.h / size.h};
        }
    }
    AppendStrip(vertices, scratch, loop, id != kNoTexture, uv);
    if (!vertices.empty()) context.device.FillTriangles(vertices, {}, id);
}

void LineRenderer::SetPositionCount(int count) {
    m_Positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= GetPositionCount()) {
        LogError("LineRenderer on '{}': point {} out of range ({} points)", GetName(), index,
                 GetPositionCount());
        return;
    }
    m_Positions[index] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= GetPositionCount()) return {};
    return m_Positions[index];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    m_Positions.assign(positions.begin(), positions.end());
}

void LineRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    m_Sprite = std::const_pointer_cast<Sprite>(std::move(sprite));
}

Vec3 LineRenderer::WorldPoint(int index) const {
    Vec3 p = GetPosition(index);
    const Transform* transform = GetTransform();
    return m_UseWorldSpace || !transform ? p : transform->TransformPoint(p);
}

float LineRenderer::GetDepth() const {
    return m_Positions.empty() ? Renderer::GetDepth() : WorldPoint(0).z;
}

std::optional<Rect> LineRenderer::GetWorldBounds() const {
    if (m_Positions.size() < 2) return std::nullopt;
    Rect bounds{WorldPoint(0).x, WorldPoint(0).y, 0, 0};
    for (int i = 1; i < GetPositionCount(); ++i) {
        Vec3 p = WorldPoint(i);
        bounds = Union(bounds, {p.x, p.y, 0, 0});
    }
    // Half the wider end covers every point, as widths in between are interpolated. Widths 0.2 and
    // 0.6 pad each side by 0.3.
    float pad = 0.5f * std::max(std::abs(m_StartWidth), std::abs(m_EndWidth));
    return Rect{bounds.x - pad, bounds.y - pad, bounds.w + 2 * pad, bounds.h + 2 * pad};
}

void LineRenderer::Draw(const RenderContext& context) {
    int n = GetPositionCount();
    if (n < 2) return;
    m_World.clear();
    float total = 0;
    for (int i = 0; i < n; ++i) {
        Vec3 p = WorldPoint(i);
        if (i > 0) total += Vec3::Distance(m_World.back().position, p);
        // Here u holds the distance from the first point, not yet a texture coordinate: points
        // (0,0), (3,0), (3,4) store 0, 3 and 7.
        m_World.push_back({p, 0, {}, total});
    }
    for (WorldStripPoint& p : m_World) {
        // If all points coincide the total is zero, and the whole line takes the start width and
        // colour.
        float t = total > 0 ? p.u / total : 0.0f;
        p.width = Lerp(m_StartWidth, m_EndWidth, t);
        p.color = Color::Lerp(m_StartColor, m_EndColor, t);
        float along = m_TextureMode == LineTextureMode::Tile ? p.u : t;
        p.u = m_TextureOffset.x + along * m_TextureScale.x;
    }
    DrawWorldStrip(context, m_World, m_Loop, m_Sprite.get(), m_Strip, m_Vertices);
}

}  // namespace engine
