/*
 * Turns sprites, textures and plain colours into rectangle, texture and triangle calls on the
 * render device, and moves the layout version on when a natural size that a layout reads may have
 * changed. Image::DrawGraphic works out the tint, stops if it is fully transparent, then picks one
 * path by sprite, type and fill amount; DrawFilled passes the radial methods on to DrawRadial. The
 * free helpers do the shared geometry: cutting a rectangle around an unmask hole, and mapping a
 * part of the destination back to the same part of the sprite. RawImage has one path and loads its
 * texture the first time something asks for it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// Part `piece` of `dst` mapped onto the same part of `src`.
Rect MapPiece(Rect dst, Rect src, Rect piece) {
    // Source pixels per destination pixel on each axis; an empty destination gives 0 instead of
    // dividing by zero. With dst x 100, w 200 and src x 10, w 50, fx is 0.25, so a piece at x 150,
    // w 100 reads from x 22.5, w 25.
    float fx = dst.w != 0 ? src.w / dst.w : 0;
    float fy = dst.h != 0 ? src.h / dst.h : 0;
    return {src.x + (piece.x - dst.x) * fx, src.y + (piece.y - dst.y) * fy, piece.w * fx, piece.h * fy};
}

// Up to four rectangles of `dst` around `hole` (already clipped to dst).
int PiecesAround(Rect dst, Rect hole, std::array<Rect, 4>& out) {
    // The strips above and below take the full width and the side strips only the hole's height,
    // so no two pieces overlap and a translucent tint is not blended twice. For dst {0,0,100,60}
    // and hole {20,10,30,20} they are {0,0,100,10}, {0,30,100,30}, {0,10,20,20} and {50,10,50,20}.
    // A hole that covers dst gives 0 pieces.
    int n = 0;
    float right = dst.x + dst.w, bottom = dst.y + dst.h;
    float hr = hole.x + hole.w, hb = hole.y + hole.h;
    if (hole.y > dst.y) out[n++] = {dst.x, dst.y, dst.w, hole.y - dst.y};
    if (hb < bottom) out[n++] = {dst.x, hb, dst.w, bottom - hb};
    if (hole.x > dst.x) out[n++] = {dst.x, hole.y, hole.x - dst.x, hole.h};
    if (hr < right) out[n++] = {hr, hole.y, right - hr, hole.h};
    return n;
}

// Rectangles that only touch along an edge do not intersect. On false, `out` is left as it was, so
// callers read it only after true.
bool Intersect(Rect a, Rect b, Rect& out) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Screen-space drawing size and rotation of a rectangle: its unrotated box around the centre.
struct DrawBox {
    Rect dst;
    float rotationDeg;
};

// The screen rectangle serves only for its centre, as a rotated widget's bounds differ from its
// own size: 100x20 turned by 90 degrees has bounds of 20x100. The size comes from the local
// rectangle times the world scale, made positive because a mirrored widget has a negative scale.
DrawBox BoxOf(RectTransform* rt) {
    Rect aabb = rt->GetScreenRect();
    Vec3 scale = rt->GetTransform()->GetLossyScale();
    Rect local = rt->rect();
    float w = std::fabs(local.w * scale.x), h = std::fabs(local.h * scale.y);
    Vec2 c = aabb.Center();
    // World rotation is counter-clockwise with y up; the device turns clockwise on a y-down screen.
    return {{c.x - w * 0.5f, c.y - h * 0.5f, w, h}, -rt->GetTransform()->GetRotationZ()};
}

float PixelScaleOf(RectTransform* rt) {
    return std::fabs(rt->GetTransform()->GetLossyScale().x);
}

}  // namespace

void Graphic::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void Graphic::OnEnable() {
    UiLayoutVersion::BumpWithin(GetGameObject());
}

void Graphic::OnDisable() {
    UiLayoutVersion::BumpWithin(GetGameObject());
}

void Graphic::NaturalSizeChanged() {
    // Only a fitter on the object, or a layout group on its parent, reads a natural size (what they size
    // is read in turn by the layouts above). Without either no rectangle depends on it, and a label
    // that counts down every frame would otherwise have its whole tree laid out each time. Enabling one
    // of them, or moving the object under one, moves the version on by itself.
    GameObject* object = GetGameObject();
    // Without an object there is no layout to tell.
    if (!object) return;
    auto* fitter = object->GetComponent<ContentSizeFitter>();
    Transform* parent = object->GetTransform()->GetParent();
    auto* group = parent ? parent->GetGameObject()->GetComponent<LayoutGroup>() : nullptr;
    if ((fitter && fitter->enabled()) || (group && group->enabled())) UiLayoutVersion::BumpWithin(object);
}

RectTransform* Graphic::GetRectTransform() {
    return RectTransform::Ensure(GetGameObject());
}

bool Graphic::HitTest(Vec2 screenPoint) {
    RectTransform* rt = GetRectTransform();
    if (!rt->ContainsScreenPoint(screenPoint)) return false;
    Rect hole;
    // A point in the hole misses this graphic even though it lies inside the rectangle.
    if (Unmask::FindHole(GetGameObject(), hole) && hole.Contains(screenPoint)) return false;
    return true;
}

// --- Image ---

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    // Setting the same sprite again stops here, so code that does it every frame causes no new
    // layout.
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    NaturalSizeChanged();  // the natural size is the sprite's
}

Vec2 Image::GetPreferredSize() {
    if (!m_Sprite) return {-1, -1};
    // Canvas units per sprite pixel: a sprite with twice the default pixels per unit comes out at
    // half its pixel size. The lower bound keeps a zero or negative value from dividing by zero or
    // flipping the size.
    float k = Sprite::kDefaultPixelsPerUnit / std::max(1e-3f, m_Sprite->pixelsPerUnit);
    return {m_Sprite->rect.w * k, m_Sprite->rect.h * k};
}

void Image::SetNativeSize() {
    Vec2 size = GetPreferredSize();
    // The -1 of an image without a sprite is a marker, not a size; the rectangle stays as it is.
    if (size.x < 0) return;
    RectTransform* rt = GetRectTransform();
    // The anchors are brought together first: between stretched anchors the size delta would be
    // added to the anchored span instead of being the size itself.
    rt->SetAnchors(rt->m_AnchorMin, rt->m_AnchorMin);
    rt->SetSizeDelta(size);
}

Rect Image::FitAspect(Rect dst) const {
    if (!m_PreserveAspect || !m_Sprite || m_Sprite->rect.w <= 0 || m_Sprite->rect.h <= 0) return dst;
    float spriteAspect = m_Sprite->rect.w / m_Sprite->rect.h;
    if (dst.h <= 0) return dst;
    float rectAspect = dst.w / dst.h;
    // The side that is too long shrinks and the result is centred. A square sprite in a 200x100
    // rectangle has aspect 1 against 2, so it takes the second case: 100 wide, moved right by 50.
    if (spriteAspect > rectAspect) {
        float h = dst.w / spriteAspect;
        return {dst.x, dst.y + (dst.h - h) * 0.5f, dst.w, h};
    }
    float w = dst.h * spriteAspect;
    return {dst.x + (dst.w - w) * 0.5f, dst.y, w, dst.h};
}

void Image::DrawGraphic(UiDrawContext& context) {
    Color tint = Faded(EffectiveColor(), context.alpha);
    if (tint.a <= 0) return;
    RectTransform* rt = GetRectTransform();
    if (!m_Sprite && m_Type == Type::Filled && m_FillAmount < 1.0f) {
        DrawFilled(context, rt->GetScreenRect(), tint);
        return;
    }
    if (!m_Sprite) {
        Rect dst = rt->GetScreenRect();
        Rect hole, clipped;
        if (Unmask::FindHole(GetGameObject(), hole) && Intersect(dst, hole, clipped)) {
            std::array<Rect, 4> pieces;
            int n = PiecesAround(dst, clipped, pieces);
            for (int i = 0; i < n; ++i) context.device.FillRect(pieces[i], tint);
        } else {
            context.device.FillRect(dst, tint);
        }
        return;
    }
    // A sliced image whose sprite has no border set goes on to DrawSimple, as does a Tiled one.
    // Only the sliced path ignores m_PreserveAspect, since its middle cells are meant to stretch.
    bool sliced = m_Type == Type::Sliced && !(m_Sprite->border == SpriteBorder{});
    if (sliced) {
        DrawSliced(context, rt->GetScreenRect(), tint);
    } else if (m_Type == Type::Filled && m_FillAmount < 1.0f) {
        DrawFilled(context, FitAspect(rt->GetScreenRect()), tint);
    } else {
        DrawSimple(context, FitAspect(rt->GetScreenRect()), tint);
    }
}

void Image::DrawSimple(UiDrawContext& context, Rect dst, Color tint) {
    RectTransform* rt = GetRectTransform();
    Rect src = m_Sprite->rect;
    Rect hole, clipped;
    if (Unmask::FindHole(GetGameObject(), hole) && Intersect(dst, hole, clipped)) {
        std::array<Rect, 4> pieces;
        int n = PiecesAround(dst, clipped, pieces);
        for (int i = 0; i < n; ++i) {
            context.device.DrawTexture(m_Sprite->texture, MapPiece(dst, src, pieces[i]), pieces[i], 0,
                                       {0.5f, 0.5f}, false, false, tint);
        }
        return;
    }
    DrawBox box = BoxOf(rt);
    if (std::fabs(box.rotationDeg) > 1e-3f && !m_PreserveAspect) {
        context.device.DrawTexture(m_Sprite->texture, src, box.dst, box.rotationDeg, {0.5f, 0.5f}, false,
                                   false, tint);
        return;
    }
    context.device.DrawTexture(m_Sprite->texture, src, dst, 0, {0.5f, 0.5f}, false, false, tint);
}

void Image::DrawSliced(UiDrawContext& context, Rect dst, Color tint) {
    const Rect src = m_Sprite->rect;
    const SpriteBorder& b = m_Sprite->border;
    // Screen pixels per sprite pixel for the borders. The x scale serves both axes, so corners
    // keep their proportions.
    float k = PixelScaleOf(GetRectTransform()) * Sprite::kDefaultPixelsPerUnit /
              std::max(1e-3f, m_Sprite->pixelsPerUnit);
    float l = b.left * k, r = b.right * k, t = b.top * k, bo = b.bottom * k;
    // Borders too wide for the rectangle shrink together until they just meet: 20 + 20 in a width
    // of 30 gives f = 0.75 and 15 + 15. The middle column is then empty and the loop skips it.
    if (l + r > dst.w && l + r > 0) {
        float f = dst.w / (l + r);
        l *= f;
        r *= f;
    }
    if (t + bo > dst.h && t + bo > 0) {
        float f = dst.h / (t + bo);
        t *= f;
        bo *= f;
    }
    // Four cut lines per axis bound three cells. The source lines use the unscaled borders, so a
    // shrunken corner still shows its whole picture.
    const float sx[4] = {src.x, src.x + b.left, src.x + src.w - b.right, src.x + src.w};
    const float sy[4] = {src.y, src.y + b.top, src.y + src.h - b.bottom, src.y + src.h};
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) continue;
            context.device.DrawTexture(m_Sprite->texture, s, d, 0, {0.5f, 0.5f}, false, false, tint);
        }
    }
}

void Image::DrawFilled(UiDrawContext& context, Rect dst, Color tint) {
    // Clamped again because m_FillAmount is public and can be set without SetFillAmount.
    float amount = Clamp01(m_FillAmount);
    if (amount <= 0) return;
    if (m_FillMethod != FillMethod::Horizontal && m_FillMethod != FillMethod::Vertical) {
        DrawRadial(context, dst, tint);
        return;
    }
    Rect piece;
    if (m_FillMethod == FillMethod::Horizontal) {
        bool fromRight = m_FillOrigin == 1;
        piece = {fromRight ? dst.x + dst.w * (1 - amount) : dst.x, dst.y, dst.w * amount, dst.h};
    } else {
        bool fromTop = m_FillOrigin == 1;
        // Screen y grows downward, so filling from the bottom starts below the empty part: at 0.25
        // of a height of 200 the piece begins 150 down and is 50 high.
        piece = {dst.x, fromTop ? dst.y : dst.y + dst.h * (1 - amount), dst.w, dst.h * amount};
    }
    if (!m_Sprite) {
        context.device.FillRect(piece, tint);
        return;
    }
    // The sprite is cropped to the filled part, not squeezed into it.
    context.device.DrawTexture(m_Sprite->texture, MapPiece(dst, m_Sprite->rect, piece), piece, 0,
                               {0.5f, 0.5f}, false, false, tint);
}

// A pie from the centre, swept from the origin side by amount × 360°. Angles are taken in the unit square
// of the rectangle, so its corners sit at 45° steps whatever its aspect.
void Image::DrawRadial(UiDrawContext& context, Rect dst, Color tint) {
    static constexpr float kStart[4] = {90, 0, -90, 180};  // bottom, right, top, left on a y-down screen
    float start = kStart[std::clamp(m_FillOrigin, 0, 3)];
    float sweep = 360.0f * Clamp01(m_FillAmount);
    float dir = m_FillClockwise ? 1.0f : -1.0f;

    // Holds the start, each corner the sweep passes, and the end. Without the corners, a
    // triangle's outer edge would cut straight across them.
    std::array<float, 8> angles{};
    int count = 0;
    angles[count++] = start;
    // The first corner strictly past the start in the sweep's direction: from 90 it is 135
    // clockwise and 45 the other way. A clockwise quarter from 90 then gives 90, 135, 180, which
    // makes two triangles.
    float corner = dir > 0 ? 45 + 90 * (std::floor((start - 45) / 90) + 1)
                           : 45 + 90 * (std::ceil((start - 45) / 90) - 1);
    // Stopping at 7 keeps the last slot for the end angle. A full circle passes four corners and
    // uses 6 of the 8.
    while (count < 7 && std::fabs(corner - start) < sweep) {
        angles[count++] = corner;
        corner += 90 * dir;
    }
    angles[count++] = start + dir * sweep;

    TextureId texture = m_Sprite ? m_Sprite->texture : kNoTexture;
    Size2i tex = m_Sprite ? context.device.TextureSize(texture) : Size2i{};
    Rect src = m_Sprite ? m_Sprite->rect : Rect{};
    Vec2 c = dst.Center();
    auto vertexAt = [&](Vec2 p) {
        float fx = dst.w != 0 ? (p.x - dst.x) / dst.w : 0, fy = dst.h != 0 ? (p.y - dst.y) / dst.h : 0;
        // Without a sprite the texture size is zero, and the checks give uv 0 instead of a
        // division by zero.
        Vec2 uv{tex.w > 0 ? (src.x + fx * src.w) / tex.w : 0, tex.h > 0 ? (src.y + fy * src.h) / tex.h : 0};
        return Vertex{p, tint, uv};
    };
    auto boundary = [&](float deg) {
        float a = deg * kDeg2Rad, cx = std::cos(a), cy = std::sin(a);
        // Dividing by the larger component pushes the point from the circle out to the edge of the
        // square: 45 degrees becomes (1, 1), the bottom-right corner. The larger one is at least
        // about 0.7, so it is never zero.
        float m = std::max(std::fabs(cx), std::fabs(cy));
        return Vec2{c.x + cx / m * dst.w * 0.5f, c.y + cy / m * dst.h * 0.5f};
    };
    // Eight angles bound at most seven triangles of three vertices.
    std::array<Vertex, 21> vertices;
    int n = 0;
    for (int i = 0; i + 1 < count; ++i) {
        vertices[n++] = vertexAt(c);
        vertices[n++] = vertexAt(boundary(angles[i]));
        vertices[n++] = vertexAt(boundary(angles[i + 1]));
    }
    context.device.FillTriangles(std::span<const Vertex>(vertices.data(), n), {}, texture);
}

// --- RawImage ---

void RawImage::SetTexture(TextureId texture) {
    if (texture == m_Texture) return;
    m_Texture = texture;
    NaturalSizeChanged();  // the natural size is the texture's
}

TextureId RawImage::GetTexture() {
    RenderDevice* device = nullptr;
    if (m_Texture == kNoTexture && !m_TexturePath.empty()) {
        device = &Sprite::Device();
        // The device is remembered before loading, so a load that yields kNoTexture is not tried
        // again on the same device at every call. A texture given through SetTexture goes before
        // the path.
        if (m_LoadedOn != device) {
            m_LoadedOn = device;
            m_Texture = device->LoadTexture(JoinPath(AssetsPath(), m_TexturePath + ".png"));
        }
    }
    return m_Texture;
}

Vec2 RawImage::GetPreferredSize() {
    // Asking for the size can itself load the texture.
    TextureId texture = GetTexture();
    if (texture == kNoTexture) return {-1, -1};
    Size2i size = Sprite::Device().TextureSize(texture);
    return {size.w * m_UvSize.x, size.h * m_UvSize.y};
}

void RawImage::DrawGraphic(UiDrawContext& context) {
    Color tint = Faded(EffectiveColor(), context.alpha);
    if (tint.a <= 0) return;
    Rect dst = GetRectTransform()->GetScreenRect();
    TextureId texture = GetTexture();
    if (texture == kNoTexture) {
        context.device.FillRect(dst, tint);
        return;
    }
    Size2i size = context.device.TextureSize(texture);
    // Fractions become texture pixels: on a width of 256, position 0.25 and size 0.5 read from x
    // 64, w 128.
    Rect src{m_UvPosition.x * size.w, m_UvPosition.y * size.h, m_UvSize.x * size.w, m_UvSize.y * size.h};
    context.device.DrawTexture(texture, src, dst, 0, {0.5f, 0.5f}, false, false, tint);
}

}  // namespace engine
