/*
 * Turns a sprite into draw calls by one of three paths. Draw picks the path: nine pieces for a
 * sliced sprite, a triangle grid when the image is offset or repeated, otherwise a single piece.
 * Local supplies the pivot-based rectangle for the bounds and for the simple and textured paths,
 * and DrawPiece takes the simple and sliced pieces to the screen. Mirroring travels as swapped
 * rectangle ends, so x0 may be greater than x1. The private helpers dereference m_Sprite unchecked
 * and rely on Draw and GetWorldBounds to test it first.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderGeometry.h"

namespace engine {

namespace {

// At most this many repeats of the image per axis are drawn; more would only cost triangles.
constexpr int kMaxRepeats = 32;

// Splits [0, 1] where u0 + s × scale crosses a whole number. Returns the number of breakpoints written
// (first 0, last 1).
int RepeatBreaks(float u0, float scale, std::array<float, kMaxRepeats + 2>& out) {
    int count = 0;
    out[count++] = 0;
    // A scale near zero shows one image position across the whole axis, so there is nothing to cut
    // and the division below is avoided.
    if (std::fabs(scale) > 1e-6f) {
        float lo = std::min(u0, u0 + scale), hi = std::max(u0, u0 + scale);
        // Offset 0.25 with scale 2 runs from 0.25 to 2.25 and crosses 1 and 2, giving breakpoints
        // 0, 0.375, 0.875, 1. The count limit keeps the last array slot free for the closing 1.
        for (float k = std::floor(lo) + 1; k < hi && count < kMaxRepeats + 1; k += 1) {
            out[count++] = (k - u0) / scale;
        }
        // With a negative scale, rising k gives falling positions: offset 0.5 and scale -2 write
        // 0.75, then 0.25. Callers need them ascending.
        if (scale < 0) std::reverse(out.begin() + 1, out.begin() + count);
    }
    out[count++] = 1;
    return count;
}

// The part of one repeat of the image between the breakpoints a and b, as fractions 0..1 of the image.
void RepeatSpan(float u0, float scale, float a, float b, float& fa, float& fb) {
    float ua = u0 + a * scale, ub = u0 + b * scale;
    // The repeat is chosen at the middle of the span because the ends sit on whole numbers. A span
    // from 1 to 2 has middle 1.5, so k is 1 and the fractions are 0 and 1; flooring the end itself
    // would wrap 2 to 0.
    float k = std::floor((ua + ub) * 0.5f);
    fa = ua - k;
    fb = ub - k;
}

}  // namespace

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    // Sprites are immutable once loaded; the field keeps them without const for the resource loader.
    m_Sprite = std::const_pointer_cast<Sprite>(std::move(sprite));
}

// A set size counts only when both axes are positive; (3, 0) falls back to the sprite's own size
// on both. Without a sprite the fallback is a default Vec2.
Vec2 SpriteRenderer::GetSize() const {
    if (m_Size.x > 0 && m_Size.y > 0) return m_Size;
    return m_Sprite ? m_Sprite->WorldSize() : Vec2{};
}

SpriteRenderer::LocalRect SpriteRenderer::Local() const {
    Vec2 size = m_DrawMode == SpriteDrawMode::Sliced ? GetSize() : m_Sprite->WorldSize();
    Vec2 pivot = m_Sprite->pivot;
    // Pivot 0.25 on a sprite 4 units wide gives x from -1 to 3; flipX then makes it 1 to -3.
    LocalRect r{-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
    // Mirroring about the pivot: the image's left edge lands where its right edge was.
    if (m_FlipX) r = {-r.x0, r.y0, -r.x1, r.y1};
    if (m_FlipY) r = {r.x0, -r.y0, r.x1, -r.y1};
    return r;
}

// The comparison is exact, so an offset of (1, 0) takes the textured path although it shows the
// same image as no offset.
bool SpriteRenderer::UsesTextureTransform() const {
    return !(m_TextureOffset == Vec2{0, 0}) || !(m_TextureScale == Vec2{1, 1});
}

std::optional<Rect> SpriteRenderer::GetWorldBounds() const {
    if (!m_Sprite || !GetTransform()) return std::nullopt;
    LocalRect r = Local();
    const Transform* t = GetTransform();
    std::array<Vec3, 4> corners = {t->TransformPoint({r.x0, r.y0, 0}), t->TransformPoint({r.x1, r.y0, 0}),
                                   t->TransformPoint({r.x0, r.y1, 0}), t->TransformPoint({r.x1, r.y1, 0})};
    return BoundsOf(corners);
}

void SpriteRenderer::Draw(const RenderContext& context) {
    if (!m_Sprite) return;
    if (m_DrawMode == SpriteDrawMode::Sliced) {
        DrawSliced(context);
    } else if (UsesTextureTransform()) {
        DrawTextured(context);
    } else {
        DrawSimple(context);
    }
}

void SpriteRenderer::DrawSimple(const RenderContext& context) {
    DrawPiece(context, m_Sprite->rect, Local());
}

void SpriteRenderer::DrawPiece(const RenderContext& context, Rect src, const LocalRect& piece) {
    const Transform* t = GetTransform();
    Vec2 a = context.ToScreen(t->TransformPoint({piece.x0, piece.y0, 0}));
    Vec2 b = context.ToScreen(t->TransformPoint({piece.x1, piece.y0, 0}));
    // Three corners fix the quad: the edges a-b and a-c carry its size, turn and mirroring.
    Vec2 c = context.ToScreen(t->TransformPoint({piece.x0, piece.y1, 0}));
    ScreenQuad quad = QuadFromEdges(a, b, c);
    if (quad.dst.w <= 0 || quad.dst.h <= 0) return;
    context.device.DrawTexture(m_Sprite->texture, src, quad.dst, quad.rotationDeg, {0.5f, 0.5f}, quad.flipX,
                               quad.flipY, m_Color);
}

void SpriteRenderer::DrawSliced(const RenderContext& context) {
    const Sprite& sprite = *m_Sprite;
    Vec2 size = GetSize();
    Vec2 pivot = sprite.pivot;
    float ppu = sprite.pixelsPerUnit;
    float left = sprite.border.left / ppu, right = sprite.border.right / ppu;
    float bottom = sprite.border.bottom / ppu, top = sprite.border.top / ppu;
    // Borders of 3 and 1 on a width of 2 are halved to 1.5 and 0.5. The middle column then has no
    // width and is skipped below. The source borders stay whole, so their image is squeezed, not
    // cropped.
    if (left + right > size.x) {
        float f = size.x / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > size.y) {
        float f = size.y / (bottom + top);
        bottom *= f;
        top *= f;
    }
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    const float xs[4] = {x0, x0 + left, x0 + size.x - right, x0 + size.x};
    const float ys[4] = {y0, y0 + bottom, y0 + size.y - top, y0 + size.y};
    const Rect& r = sprite.rect;
    const SpriteBorder& px = sprite.border;
    const float sx[4] = {r.x, r.x + px.left, r.x + r.w - px.right, r.x + r.w};
    // Texture rows run top-down, world rows bottom-up.
    const float sy[4] = {r.y + r.h, r.y + r.h - px.bottom, r.y + px.top, r.y};
    float mx = m_FlipX ? -1.0f : 1.0f, my = m_FlipY ? -1.0f : 1.0f;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Tested before mirroring, since a flipped piece has negative extents on purpose.
            if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            Rect src{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            if (src.w <= 0 || src.h <= 0) continue;
            // Coordinates are relative to the pivot, so a change of sign mirrors each piece and
            // its place in the layout together.
            LocalRect piece{xs[col] * mx, ys[row] * my, xs[col + 1] * mx, ys[row + 1] * my};
            DrawPiece(context, src, piece);
        }
    }
}

void SpriteRenderer::DrawTextured(const RenderContext& context) {
    const Sprite& sprite = *m_Sprite;
    Size2i texSize = context.device.TextureSize(sprite.texture);
    if (texSize.w <= 0 || texSize.h <= 0) return;
    LocalRect r = Local();
    const Transform* t = GetTransform();
    Vec2 a = context.ToScreen(t->TransformPoint({r.x0, r.y0, 0}));
    // Screen-space edge vectors of the whole rectangle; every grid point below is the corner a
    // plus fractions of these two, so turn, scale and flips need no further handling.
    Vec2 ex = context.ToScreen(t->TransformPoint({r.x1, r.y0, 0})) - a;
    Vec2 ey = context.ToScreen(t->TransformPoint({r.x0, r.y1, 0})) - a;

    std::array<float, kMaxRepeats + 2> us, vs;
    int nu = RepeatBreaks(m_TextureOffset.x, m_TextureScale.x, us);
    int nv = RepeatBreaks(m_TextureOffset.y, m_TextureScale.y, vs);
    m_Vertices.clear();
    // Each cell between neighbouring breakpoints becomes one quad with its own texture
    // coordinates. The repeats are cut here because the sprite may be just a region of its
    // texture, where wrapping the texture itself would show its neighbours.
    for (int j = 0; j + 1 < nv; ++j) {
        float fa, fb;
        RepeatSpan(m_TextureOffset.y, m_TextureScale.y, vs[j], vs[j + 1], fa, fb);
        // Image fraction measured from its bottom; texture v from its top.
        float v0 = (sprite.rect.y + (1 - fa) * sprite.rect.h) / texSize.h;
        float v1 = (sprite.rect.y + (1 - fb) * sprite.rect.h) / texSize.h;
        for (int i = 0; i + 1 < nu; ++i) {
            float ga, gb;
            RepeatSpan(m_TextureOffset.x, m_TextureScale.x, us[i], us[i + 1], ga, gb);
            float u0 = (sprite.rect.x + ga * sprite.rect.w) / texSize.w;
            float u1 = (sprite.rect.x + gb * sprite.rect.w) / texSize.w;
            Vec2 p00 = a + ex * us[i] + ey * vs[j], p10 = a + ex * us[i + 1] + ey * vs[j];
            Vec2 p01 = a + ex * us[i] + ey * vs[j + 1], p11 = a + ex * us[i + 1] + ey * vs[j + 1];
            AppendQuad(m_Vertices, {p00, m_Color, {u0, v0}}, {p10, m_Color, {u1, v0}},
                       {p11, m_Color, {u1, v1}}, {p01, m_Color, {u0, v1}});
        }
    }
    context.device.FillTriangles(m_Vertices, {}, sprite.texture);
}

}  // namespace engine
