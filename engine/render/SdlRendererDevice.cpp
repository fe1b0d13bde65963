/*
 * Draws textures, shapes, text and triangles through an SDL renderer, and has a second path that
 * blends pixels straight into the frame's surface. With m_Placed set, a turned or scaled image is
 * rendered once, read back and kept, and later draws blend the kept pixels, at once or collected
 * in m_Bands. Draw order across the two paths rests on one rule: RunPixels comes before an SDL
 * draw, and SDL_RenderFlush before a direct write. Both paths share the clip stack and the blend
 * mode, which BeginFrame resets.
 */
#include "engine/render/SdlRendererDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SdlImage.h"

namespace engine {

namespace {

// Clamping comes first so that the cast cannot overflow: 0.2 gives 51, and 1.7 gives 255.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(RoundToLong(Clamp01(channel) * 255.0f));
}

SDL_Color ToSdlColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_BlendMode ToSdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Rectangles that do not meet give a zero width or height, never a negative one: {0, 0, 10, 10}
// and {20, 0, 5, 5} give {20, 0, 0, 5}.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The surface stays with the caller, who still has to free it.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace

SdlRendererDevice::SdlRendererDevice(SDL_Renderer* renderer) : m_Renderer(renderer) {}

SdlRendererDevice::~SdlRendererDevice() {
    ReleaseRenderer();
}

// Frees what depends on the renderer before the renderer itself. Collected pixel work runs first
// because it may read kept images and text lines that are dropped next. A null m_Renderer marks
// the release as done, so a derived destructor can call this early and the base destructor's call
// then does nothing.
void SdlRendererDevice::ReleaseRenderer() {
    if (!m_Renderer) return;
    RunPixels();
    m_Defers = false;
    if (m_Placed) m_Placed->Clear();
    for (auto& cached : m_TextCache) SDL_DestroyTexture(cached.texture);
    m_TextCache.clear();
    m_TextIndex.clear();
    for (auto& [id, entry] : m_Textures) SDL_DestroyTexture(entry.texture);
    m_Textures.clear();
    SDL_DestroyRenderer(m_Renderer);
    m_Renderer = nullptr;
}

void SdlRendererDevice::SetCachesPlacedImages(bool caches) {
    if (!caches) {
        m_Placed.reset();
        return;
    }
    if (!m_Placed) {
        m_Placed = std::make_unique<TransformedImageCache<std::vector<std::uint32_t>>>(
            [this](std::vector<std::uint32_t>& pixels) {
                // Collected blends may still point into these pixels. Moving the vector keeps its
                // buffer at the same address, so they stay readable in m_Retired until RunPixels
                // has run. The swap below frees the memory when nothing was moved.
                if (m_Bands && !m_Bands->Empty()) m_Retired.push_back(std::move(pixels));
                std::vector<std::uint32_t>().swap(pixels);
            });
    }
}

void SdlRendererDevice::SetPixelHelpers(int helpers) {
    // The old queue is about to be replaced, so its collected work has to land first.
    RunPixels();
    m_Bands = std::make_unique<BandedPixelQueue>(std::max(0, helpers));
    m_Defers = false;
}

// Carries out the collected blends. The retired pixels are freed only after the run, since the run
// may read them.
void SdlRendererDevice::RunPixels() {
    if (m_Bands) m_Bands->Run();
    m_Retired.clear();
}

void SdlRendererDevice::BeginFrame(Color clear) {
    // Work collected for the frame before must land before the clear, or it would show up on top
    // of the new frame.
    RunPixels();
    BindFrameTarget();
    // Measured once per frame, so OutsideTarget need not ask SDL for each image.
    m_FrameSize = Size();
    // A clip left on the stack by an unmatched push does not reach the new frame.
    m_ClipStack.clear();
    ApplyClip();
    m_Blend = BlendMode::Alpha;
    SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_Renderer);
}

Size2i SdlRendererDevice::Size() const {
    Size2i size;
    SDL_GetRendererOutputSize(m_Renderer, &size.w, &size.h);
    return size;
}

void SdlRendererDevice::ApplyDrawColor(Color color) {
    SDL_Color c = ToSdlColor(color);
    // An opaque colour blended over anything is itself: a plain fill gives the same pixels, and the
    // software renderer fills far faster than it blends.
    bool opaque = c.a == 255 && m_Blend == BlendMode::Alpha;
    SDL_SetRenderDrawBlendMode(m_Renderer, opaque ? SDL_BLENDMODE_NONE : ToSdlBlend(m_Blend));
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
}

// The pivot is a fraction of the destination size, so (0.5, 0.5) is its centre. An unknown texture
// id draws nothing. When images are kept, a turned or scaled one tries DrawPlaced first; an
// unscaled, unturned one, and whatever DrawPlaced turns down, is copied by SDL.
void SdlRendererDevice::DrawTexture(TextureId texture, Rect srcPixels, Rect dstScreen, float rotationDeg,
                                    Vec2 pivot, bool flipX, bool flipY, Color tint) {
    auto found = m_Textures.find(texture);
    if (found == m_Textures.end() || Skipped()) return;
    const TextureEntry& entry = found->second;
    SDL_Rect src{static_cast<int>(srcPixels.x), static_cast<int>(srcPixels.y), static_cast<int>(srcPixels.w),
                 static_cast<int>(srcPixels.h)};
    // An empty source rectangle stands for the whole texture. A placeholder is shown whole too,
    // because the requested region was measured on the image it replaces and need not fit the
    // placeholder's size.
    if (srcPixels.w <= 0 || srcPixels.h <= 0 || entry.placeholder) src = {0, 0, entry.size.w, entry.size.h};
    if (m_Placed) {
        // Full turns count as no rotation, so 720 degrees takes the plain path.
        const bool rotated = std::fmod(rotationDeg, 360.0f) != 0;
        const bool scaled = RoundToLong(dstScreen.w) != src.w || RoundToLong(dstScreen.h) != src.h;
        if (rotated || scaled) {
            // The rectangle turns about the pivot; the kept image turns about its own centre, so it goes
            // where the pivot puts the centre.
            const float radians = rotationDeg * std::numbers::pi_v<float> / 180.0f;
            const float c = std::cos(radians), s = std::sin(radians);
            const Vec2 pivotAt{dstScreen.x + pivot.x * dstScreen.w, dstScreen.y + pivot.y * dstScreen.h};
            const Vec2 fromPivot{dstScreen.x + dstScreen.w * 0.5f - pivotAt.x,
                                 dstScreen.y + dstScreen.h * 0.5f - pivotAt.y};
            PlacedImage image;
            image.texture = texture;
            image.src = {static_cast<float>(src.x), static_cast<float>(src.y), static_cast<float>(src.w),
                         static_cast<float>(src.h)};
            // With dst {100, 100, 40, 20}, pivot (0, 0) and 90 degrees, pivotAt is (100, 100),
            // fromPivot is (20, 10), c is 0 and s is 1, so the centre lands at (90, 120).
            image.center = {pivotAt.x + fromPivot.x * c - fromPivot.y * s, pivotAt.y + fromPivot.x * s + fromPivot.y * c};
            image.size = {dstScreen.w, dstScreen.h};
            image.angleDeg = rotationDeg;
            image.flipX = flipX;
            image.flipY = flipY;
            image.kind = PlacedImageKind::Copy;
            if (DrawPlaced(image, tint)) return;
        }
    }
    RunPixels();
    SDL_FRect dst{dstScreen.x, dstScreen.y, dstScreen.w, dstScreen.h};
    SDL_FPoint center{pivot.x * dstScreen.w, pivot.y * dstScreen.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(entry.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(entry.texture, c.a);
    SDL_SetTextureBlendMode(entry.texture, ToSdlBlend(m_Blend));
    SDL_RenderCopyExF(m_Renderer, entry.texture, &src, &dst, rotationDeg, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRendererDevice::FillRect(Rect rect, Color color) {
    if (Skipped() || rect.w <= 0 || rect.h <= 0) return;
    RunPixels();
    ApplyDrawColor(color);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(m_Renderer, &r);
}

void SdlRendererDevice::DrawRectOutline(Rect rect, Color color, float width) {
    // At least one pixel, and at most half the shorter side. A 10x4 rectangle with width 3 gets t
    // = 2: the top and bottom strips fill it, and the side strips have height 0, which FillRect
    // skips. The side strips leave out the corners, so a translucent outline is not blended twice
    // there.
    float t = std::min({std::max(width, 1.0f), rect.w * 0.5f, rect.h * 0.5f});
    if (t <= 0) return;
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

// The corners must run round the outline, because the quad is split along the diagonal from corner
// 0 to corner 2. Skipped is not tested here; DrawLine has done so before it calls this.
void SdlRendererDevice::FillQuad(const Vec2 (&corners)[4], Color color) {
    SDL_Color c = ToSdlColor(color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    RunPixels();
    SDL_SetRenderDrawBlendMode(m_Renderer, ToSdlBlend(m_Blend));
    SDL_RenderGeometry(m_Renderer, nullptr, v, 4, indices, 6);
}

void SdlRendererDevice::DrawLine(Vec2 a, Vec2 b, Color color, float width) {
    if (Skipped()) return;
    if (width <= 1.0f) {
        RunPixels();
        ApplyDrawColor(color);
        SDL_RenderDrawLineF(m_Renderer, a.x, a.y, b.x, b.y);
        return;
    }
    Vec2 along = (b - a).Normalized();
    if (along == Vec2{}) along = {1, 0};
    Vec2 side = Vec2{-along.y, along.x} * (width * 0.5f);
    // A line from (0, 0) to (10, 0) with width 4 has side (0, 2), which gives the corners (0, 2),
    // (10, 2), (10, -2), (0, -2).
    const Vec2 corners[4] = {a + side, b + side, b - side, a - side};
    FillQuad(corners, color);
}

void SdlRendererDevice::DrawPolygon(std::span<const Vec2> points, Color color, float width, bool closed) {
    if (points.size() < 2) return;
    for (size_t i = 0; i + 1 < points.size(); ++i) DrawLine(points[i], points[i + 1], color, width);
    // With two points the closing line would cover the first one again, and a translucent colour
    // would be blended twice.
    if (closed && points.size() > 2) DrawLine(points.back(), points.front(), color, width);
}

// Without indices the vertices are taken three at a time. The counts and each index are checked
// before anything is drawn, so a bad batch draws nothing at all instead of a part. An unknown
// texture id does not stop the draw: the triangles are then filled with their vertex colours
// alone.
void SdlRendererDevice::FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                                      TextureId texture) {
    if (Skipped() || vertices.empty()) return;
    if (indices.size() % 3 != 0 || (indices.empty() && vertices.size() % 3 != 0)) {
        LogError("Render: FillTriangles needs whole triangles ({} vertices, {} indices)", vertices.size(),
                 indices.size());
        return;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            LogError("Render: FillTriangles index {} out of range ({} vertices)", index, vertices.size());
            return;
        }
    }
    auto found = m_Textures.find(texture);
    // A false from either direct path means that it has drawn nothing, so the whole batch can
    // still go to SDL below without being drawn twice.
    if (m_Placed && found != m_Textures.end() &&
        FillQuadsPlaced(vertices, indices, texture, found->second.texture, found->second.size))
        return;
    if (m_Placed && found == m_Textures.end() && FillUntexturedIntoFrame(vertices, indices)) return;
    RunPixels();
    std::vector<SDL_Vertex> sdl;
    sdl.reserve(vertices.size());
    // SDL refuses a whole textured batch when one coordinate leaves 0..1, and computed repeats can stray
    // by a rounding error; nothing here relies on wrapping, so coordinates are kept inside.
    for (const Vertex& v : vertices) {
        sdl.push_back({{v.position.x, v.position.y}, ToSdlColor(v.color), {Clamp01(v.uv.x), Clamp01(v.uv.y)}});
    }
    SDL_Texture* tex = nullptr;
    if (found != m_Textures.end()) {
        tex = found->second.texture;
        // The colours come with the vertices here. Modulation left on the texture by an earlier
        // DrawTexture or DrawText-style draw would multiply them again, so it is set back to
        // neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, ToSdlBlend(m_Blend));
    }
    SDL_SetRenderDrawBlendMode(m_Renderer, ToSdlBlend(m_Blend));
    SDL_RenderGeometry(m_Renderer, tex, sdl.data(), static_cast<int>(sdl.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

// One pixel of slack on each side allows for the later rounding to whole pixels: a box that ends
// at x = -0.5 still counts as touching a view that starts at 0. Without a clip and without a known
// frame size the answer is false, so the image is drawn, not dropped.
bool SdlRendererDevice::OutsideTarget(float x0, float y0, float x1, float y1) const {
    Rect view{0, 0, static_cast<float>(m_FrameSize.w), static_cast<float>(m_FrameSize.h)};
    if (!m_ClipStack.empty()) view = m_ClipStack.back();
    else if (m_FrameSize.w <= 0 || m_FrameSize.h <= 0) return false;
    return x1 < view.x - 1 || y1 < view.y - 1 || x0 > view.x + view.w + 1 || y0 > view.y + view.h + 1;
}

// Draws a batch made up of quads from kept images. It returns false when some part is not a quad
// it can use; all quads are therefore worked out into m_Quads before the first is drawn, since the
// caller then draws the whole batch itself. Once drawing has begun it returns true, and a quad
// that cannot be kept is drawn by SDL in its turn.
bool SdlRendererDevice::FillQuadsPlaced(std::span<const Vertex> vertices, std::span<const int> indices,
                                        TextureId texture, SDL_Texture* source, Size2i sourceSize) {
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    auto sameVertex = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.uv == b.uv && a.color == b.color;
    };
    m_Quads.clear();
    if (!indices.empty()) {
        if (vertices.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuadIndices),
                                                std::end(kQuadIndices)))
            return false;
        auto quad = QuadFromTriangles(std::span<const Vertex, 4>(vertices.data(), 4), texture, sourceSize);
        if (!quad) return false;
        m_Quads.push_back(*quad);
    } else {
        // Quads laid out as (a, b, c) (a, c, d), one after another.
        if (vertices.size() % 6 != 0) return false;
        for (size_t i = 0; i < vertices.size(); i += 6) {
            const Vertex* v = vertices.data() + i;
            if (!sameVertex(v[3], v[0]) || !sameVertex(v[4], v[2])) return false;
            // v[3] and v[4] repeat the first and third corners, so the fourth corner is v[5].
            const Vertex corners[4] = {v[0], v[1], v[2], v[5]};
            auto quad = QuadFromTriangles(corners, texture, sourceSize);
            if (!quad) return false;
            m_Quads.push_back(*quad);
        }
    }
    SDL_Surface* frame = PlacedFrame();
    // Remembers the entry the previous quad used, so a run of quads with the same key needs one
    // lookup. It is a bare pointer into the cache, so it is cleared before and after the batch.
    m_BatchPlaced = nullptr;
    for (const QuadImage& quad : m_Quads) {
        const bool drawn = frame && DrawPlacedInto(frame, quad.image, quad.tint, source, sourceSize);
        m_BatchPlaced = drawn ? m_BatchPlaced : nullptr;
        if (drawn) continue;
        // Not kept (too large, say): this one quad is drawn as the triangles it came as.
        const Rect& r = quad.image.src;
        // A vertical flip negates hh while the texture coordinates keep their order. For a 20x10
        // quad hh becomes -5, so the image's top-left corner goes to (-10, 5), at the bottom.
        const float hw = quad.image.size.x * 0.5f, hh = quad.image.size.y * 0.5f * (quad.image.flipY ? -1.0f : 1.0f);
        const float radians = quad.image.angleDeg * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        const Vec2 uvs[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        SDL_Vertex sdl[4];
        for (int k = 0; k < 4; ++k) {
            sdl[k] = {{quad.image.center.x + local[k].x * c - local[k].y * s,
                       quad.image.center.y + local[k].x * s + local[k].y * c},
                      ToSdlColor(quad.tint),
                      {Clamp01(uvs[k].x / sourceSize.w), Clamp01(uvs[k].y / sourceSize.h)}};
        }
        // Needed for each quad drawn this way, because the quads before it may have left blends in
        // the queue.
        RunPixels();
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetTextureBlendMode(source, ToSdlBlend(m_Blend));
        SDL_RenderGeometry(m_Renderer, source, sdl, 4, kQuadIndices, 6);
    }
    m_BatchPlaced = nullptr;
    return true;
}

// Renders the image once, untinted and centred, into a temporary target of the box size, then
// reads it back into `pixels`. On false the pixels must not be used and the caller draws directly.
// After the target has been made, both outcomes go through the same end, which restores the
// previous target and the clip and frees the texture.
bool SdlRendererDevice::MakePlaced(const PlacedImage& image, const RoundedPlacement& rounded,
                                   SDL_Texture* source, Size2i sourceSize, std::vector<std::uint32_t>& pixels) {
    SDL_Texture* made = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          rounded.boxW, rounded.boxH);
    if (!made) {
        LogWarning("Render: cannot keep a {}x{} rotated image ({}); drawing it directly", rounded.boxW,
                   rounded.boxH, SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer);
    SDL_SetRenderTarget(m_Renderer, made);
    // The frame's clip has no meaning in this target and could cut the picture; ApplyClip sets it
    // again from the stack at the end.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_Renderer);
    // Drawn without blending onto clear pixels, the image holds exactly the pixels the draw would have
    // blended; copied later with the draw's blend and tint, it gives the same frame.
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    // The size comes from the rounded key and not from the image, so the picture fits each later
    // placement that rounds to the same key.
    const PlacedImageKey& key = rounded.key;
    const float w = static_cast<float>(key.width), h = static_cast<float>(key.height);
    const float cx = rounded.boxW * 0.5f, cy = rounded.boxH * 0.5f;
    const SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
    // Each kind is rendered with the SDL call its direct draw uses: a rotated copy for
    // DrawTexture, two triangles for FillTriangles.
    if (image.kind == PlacedImageKind::Copy) {
        const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
        const int flip = (image.flipX ? SDL_FLIP_HORIZONTAL : 0) | (image.flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(m_Renderer, source, &src, &dst, rounded.angleDeg, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    } else {
        static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        const float radians = rounded.angleDeg * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        const float hw = w * 0.5f, hh = h * 0.5f * (image.flipY ? -1.0f : 1.0f);
        const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        // Pixels become fractions of the texture: srcX 32 and srcW 16 in a texture 64 wide give u0
        // = 0.5 and u1 = 0.75.
        const float u0 = static_cast<float>(key.srcX) / sourceSize.w, v0 = static_cast<float>(key.srcY) / sourceSize.h;
        const float u1 = static_cast<float>(key.srcX + key.srcW) / sourceSize.w;
        const float v1 = static_cast<float>(key.srcY + key.srcH) / sourceSize.h;
        const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            v[k] = {{cx + local[k].x * c - local[k].y * s, cy + local[k].x * s + local[k].y * c},
                    {255, 255, 255, 255},
                    {Clamp01(uvs[k].x), Clamp01(uvs[k].y)}};
        }
        SDL_RenderGeometry(m_Renderer, source, v, 4, kQuadIndices, 6);
    }
    pixels.resize(static_cast<size_t>(rounded.boxW) * rounded.boxH);
    // SDL reads from the current target, so this must come before the switch back to the previous
    // one.
    const bool read = SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           rounded.boxW * 4) == 0;
    if (!read) LogWarning("Render: cannot read a rotated image back ({}); drawing it directly", SDL_GetError());
    SDL_SetRenderTarget(m_Renderer, previous);
    SDL_DestroyTexture(made);
    ApplyClip();
    return read;
}

// Rounds outwards as ApplyClip does, so direct writes stop at the same pixels as SDL's draws: x
// 10.2 with width 5.5 covers pixels 10 to 15, a width of 6. The result is also cut to the frame,
// because these writes go to its memory.
PixelRect SdlRendererDevice::FrameClip(const SDL_Surface* frame) const {
    if (m_ClipStack.empty()) return {0, 0, frame->w, frame->h};
    const Rect& r = m_ClipStack.back();
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x))), y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    const int x1 = std::min(frame->w, static_cast<int>(std::ceil(r.x + r.w)));
    const int y1 = std::min(frame->h, static_cast<int>(std::ceil(r.y + r.h)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The frame's surface when direct blending can work on it: 32-bit pixels with red, green and blue
// in the same bits, with or without alpha. Otherwise nullptr, and the callers fall back to SDL.
SDL_Surface* SdlRendererDevice::BlendableFrame() {
    SDL_Surface* frame = FrameSurface();
    if (!frame || frame->format->BytesPerPixel != 4 ||
        (frame->format->format != SDL_PIXELFORMAT_RGB888 && frame->format->format != SDL_PIXELFORMAT_ARGB8888))
        return nullptr;
    return frame;
}

// Blends a block of pixels with its top-left corner at (x, y), now or later through m_Bands. When
// it is collected for later, `pixels` must stay alive until RunPixels; the m_Retired list and the
// run before a text line is evicted see to that. False means that the surface could not be locked
// and nothing was drawn.
bool SdlRendererDevice::BlendIntoFrame(SDL_Surface* frame, const std::uint32_t* pixels, int w, int h, int x, int y,
                                       Color tint) {
    // What the renderer has queued lands first, so the frame keeps the order of the draws.
    SDL_RenderFlush(m_Renderer);
    const PixelRect clip = FrameClip(frame);
    const bool lock = SDL_MUSTLOCK(frame);
    SDL_Color c = ToSdlColor(tint);
    // The pixels of a surface that needs locking may be touched only between lock and unlock, so
    // blending into it cannot wait.
    if (m_Defers && !lock) {
        // SDL gives the pitch in bytes and the pixel code counts 32-bit words: 3200 bytes are 800
        // pixels.
        m_Bands->SetFrame(static_cast<std::uint32_t*>(frame->pixels), frame->pitch / 4, frame->h);
        m_Bands->Blend(pixels, w, h, x, y, clip, {c.r, c.g, c.b, c.a}, m_Blend);
        return true;
    }
    if (lock && SDL_LockSurface(frame) != 0) return false;
    BlendPixels(pixels, w, h, static_cast<std::uint32_t*>(frame->pixels), frame->pitch / 4, x, y, clip,
                {c.r, c.g, c.b, c.a}, m_Blend);
    if (lock) SDL_UnlockSurface(frame);
    return true;
}

// Fills triangles by vertex colour alone, straight into the frame. Both false returns come before
// the first triangle, so the caller can hand the same batch to SDL.
bool SdlRendererDevice::FillUntexturedIntoFrame(std::span<const Vertex> vertices, std::span<const int> indices) {
    SDL_Surface* frame = BlendableFrame();
    if (!frame) return false;
    SDL_RenderFlush(m_Renderer);
    const PixelRect clip = FrameClip(frame);
    const bool lock = SDL_MUSTLOCK(frame);
    const bool defer = m_Defers && !lock;
    if (lock && SDL_LockSurface(frame) != 0) return false;
    auto* pixels = static_cast<std::uint32_t*>(frame->pixels);
    const int pitch = frame->pitch / 4;
    if (defer) m_Bands->SetFrame(pixels, pitch, frame->h);
    const size_t count = indices.empty() ? vertices.size() : indices.size();
    for (size_t i = 0; i + 2 < count; i += 3) {
        // The indices are used unchecked here; FillTriangles has already tested their range and
        // that they come in threes.
        const Vertex& a = indices.empty() ? vertices[i] : vertices[static_cast<size_t>(indices[i])];
        const Vertex& b = indices.empty() ? vertices[i + 1] : vertices[static_cast<size_t>(indices[i + 1])];
        const Vertex& c = indices.empty() ? vertices[i + 2] : vertices[static_cast<size_t>(indices[i + 2])];
        if (defer) m_Bands->FillTriangle(a, b, c, clip, m_Blend);
        else FillTrianglePixels(a, b, c, pixels, pitch, clip, m_Blend);
    }
    if (lock) SDL_UnlockSurface(frame);
    return true;
}

SDL_Surface* SdlRendererDevice::PlacedFrame() {
    // Without blending the renderer writes only the turned rectangle, a kept box would write its margin.
    return m_Blend == BlendMode::None ? nullptr : BlendableFrame();
}

bool SdlRendererDevice::DrawPlaced(const PlacedImage& image, Color tint) {
    auto found = m_Textures.find(image.texture);
    if (found == m_Textures.end()) return false;
    SDL_Surface* frame = PlacedFrame();
    m_BatchPlaced = nullptr;
    const bool drawn = frame && DrawPlacedInto(frame, image, tint, found->second.texture, found->second.size);
    m_BatchPlaced = nullptr;  // only a batch keeps it: between draws the cache may let it go
    return drawn;
}

// Draws from the kept image, making it on first use. True means that the draw is dealt with, which
// includes an image wholly out of view; false leaves it to the caller. The tint is applied while
// blending and is not part of the kept pixels, so one entry serves draws of different colours.
bool SdlRendererDevice::DrawPlacedInto(SDL_Surface* frame, const PlacedImage& image, Color tint, SDL_Texture* source,
                                       Size2i sourceSize) {
    auto rounded = RoundPlacement(image);
    if (!rounded) return false;
    // A kept image knows its box; only one still to make needs the box worked out.
    const bool sameAsBefore = m_BatchPlaced && m_BatchPlaced->key == rounded->key;
    const auto* entry = sameAsBefore ? m_BatchPlaced : m_Placed->Find(rounded->key);
    if (entry) {
        rounded->boxW = entry->w;
        rounded->boxH = entry->h;
    } else if (!PlaceBox(*rounded)) {
        return false;
    }
    // The box is centred on the exact centre and moved to whole pixels only when blended: centre
    // 100.2 with a box 30 wide gives left 85.2, drawn at 85.
    const float left = image.center.x - rounded->boxW * 0.5f, top = image.center.y - rounded->boxH * 0.5f;
    // Wholly outside the view: nothing to draw, and nothing worth keeping.
    if (OutsideTarget(left, top, left + rounded->boxW, top + rounded->boxH)) return true;
    if (!entry) {
        std::vector<std::uint32_t> pixels;
        if (!MakePlaced(image, *rounded, source, sourceSize, pixels)) return false;
        entry = m_Placed->Add(rounded->key, std::move(pixels), rounded->boxW, rounded->boxH);
        if (!entry) return false;
    }
    m_BatchPlaced = entry;
    return BlendIntoFrame(frame, entry->payload.data(), entry->w, entry->h, static_cast<int>(RoundToLong(left)),
                          static_cast<int>(RoundToLong(top)), tint);
}

// Returns a rendered line, from the cache or newly made, or nullptr when that fails. The most
// recently used line is at the front of the list, and the index maps each key to its place there.
// Text is rendered in white, so the draw can give it any colour. The pointer is for use at once: a
// later call may evict the line.
const SdlRendererDevice::CachedText* SdlRendererDevice::TextLine(FontId font, int pixelSize,
                                                                 std::string_view line, bool bold) {
    // The line comes last, after plain numbers, so a '|' in the text cannot make two different
    // keys equal.
    std::string key = fmt::format("{}|{}|{}|{}", font, pixelSize, bold ? 1 : 0, line);
    auto found = m_TextIndex.find(key);
    if (found != m_TextIndex.end()) {
        // Splicing moves the list node without copying it, so the iterator held in the index stays
        // valid.
        m_TextCache.splice(m_TextCache.begin(), m_TextCache, found->second);
        return &m_TextCache.front();
    }
    SDL_Surface* surface = nullptr;
    {
        // The mutex guards the fonts, which measuring and loading use as well; it is held only
        // while the glyphs are rendered.
        std::lock_guard lock(m_FontMutex);
        TTF_Font* face = m_Fonts.Face(font, pixelSize, bold);
        if (!face) return nullptr;
        std::string text(line);
        surface = TTF_RenderUTF8_Blended(face, text.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (!surface) {
        LogError("Render: cannot render text: {}", TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = TextureFromSurface(m_Renderer, surface);
    Size2i size{surface->w, surface->h};
    std::vector<std::uint32_t> pixels;
    // A second copy of the pixels serves direct blending. If it cannot be taken the vector stays
    // empty, and DrawText uses the texture instead.
    if (m_Placed && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
        pixels.resize(static_cast<size_t>(size.w) * size.h);
        for (int row = 0; row < size.h; ++row)
            std::memcpy(pixels.data() + static_cast<size_t>(row) * size.w,
                        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                        static_cast<size_t>(size.w) * 4);
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    if (m_TextCache.size() >= kTextCacheCapacity) {
        RunPixels();  // collected work may still read the line that goes
        SDL_DestroyTexture(m_TextCache.back().texture);
        // The index entry goes first, because its key is read from the list entry that pop_back
        // destroys.
        m_TextIndex.erase(m_TextCache.back().key);
        m_TextCache.pop_back();
    }
    m_TextCache.push_front({key, texture, size, std::move(pixels)});
    m_TextIndex[key] = m_TextCache.begin();
    return &m_TextCache.front();
}

void SdlRendererDevice::DrawText(FontId font, int pixelSize, std::string_view utf8, Vec2 topLeft, Color color,
                                 bool bold) {
    if (Skipped()) return;
    int lineSkip = 0;
    {
        // The lock ends with this block because TextLine takes the same mutex further down.
        std::lock_guard lock(m_FontMutex);
        lineSkip = m_Fonts.LineSkip(font, pixelSize, bold);
    }
    // Text starts on whole pixels, so the glyphs are copied one to one and not smeared between
    // pixels.
    float y = std::floor(topLeft.y);
    SDL_Color c = ToSdlColor(color);
    SDL_Surface* frame = m_Placed ? BlendableFrame() : nullptr;
    for (std::string_view line : FontLibrary::SplitLines(utf8)) {
        // An empty line has nothing to render but still moves y down by one line.
        const CachedText* cached = line.empty() ? nullptr : TextLine(font, pixelSize, line, bold);
        if (cached && frame && !cached->pixels.empty()) {
            BlendIntoFrame(frame, cached->pixels.data(), cached->size.w, cached->size.h,
                           static_cast<int>(std::floor(topLeft.x)), static_cast<int>(y), color);
        } else if (cached) {
            RunPixels();
            SDL_SetTextureColorMod(cached->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(cached->texture, c.a);
            SDL_SetTextureBlendMode(cached->texture, ToSdlBlend(m_Blend));
            SDL_FRect dst{std::floor(topLeft.x), y, static_cast<float>(cached->size.w),
                          static_cast<float>(cached->size.h)};
            SDL_RenderCopyF(m_Renderer, cached->texture, nullptr, &dst);
        }
        y += static_cast<float>(lineSkip);
    }
}

Vec2 SdlRendererDevice::MeasureText(FontId font, int pixelSize, std::string_view utf8, bool bold) {
    std::lock_guard lock(m_FontMutex);
    return m_Fonts.Measure(font, pixelSize, utf8, bold);
}

// Hands the top of the clip stack to SDL. It has to run after each change of the stack, and after
// anything else that touched SDL's clip, as MakePlaced does.
void SdlRendererDevice::ApplyClip() {
    m_ClipEmpty = false;
    if (m_ClipStack.empty()) {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    const Rect& r = m_ClipStack.back();
    // Rounded outwards, so a partly covered pixel is kept: x 10.5 with width 20 becomes 10 with
    // width 31 - 10 = 21.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    // SDL treats an empty clip rectangle as "no clipping", so an empty clip skips drawing instead.
    m_ClipEmpty = r.w <= 0 || r.h <= 0;
    SDL_RenderSetClipRect(m_Renderer, &clip);
}

void SdlRendererDevice::PushClipRect(Rect rect) {
    Size2i size = Size();
    Rect current = m_ClipStack.empty() ? Rect{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)}
                                       : m_ClipStack.back();
    // Storing the intersection means that a nested clip can only shrink the area, and that a pop
    // brings back the outer clip without working it out again.
    m_ClipStack.push_back(Intersect(current, rect));
    ApplyClip();
}

void SdlRendererDevice::PopClipRect() {
    if (m_ClipStack.empty()) {
        LogWarning("Render: PopClipRect without a matching PushClipRect");
        return;
    }
    m_ClipStack.pop_back();
    ApplyClip();
}

void SdlRendererDevice::SetBlendMode(BlendMode mode) {
    // Only stored here; the draws pass it on to SDL or to the pixel code when they run.
    m_Blend = mode;
}

bool SdlRendererDevice::ReadLastFrame(std::vector<std::uint8_t>& rgba, Size2i& size) {
    // Collected blends belong to the picture, so they land before it is read.
    RunPixels();
    BindFrameTarget();
    size = Size();
    if (size.w <= 0 || size.h <= 0) return false;
    rgba.assign(static_cast<size_t>(size.w) * size.h * 4, 0);
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.w * 4) != 0) {
        LogError("Render: cannot read the frame: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRendererDevice::CaptureToPng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    Size2i size;
    return ReadLastFrame(rgba, size) && WritePng(path, size, rgba);
}

// Takes over the texture, which is later freed by DestroyTexture or ReleaseRenderer. Ids count
// upwards and a destroyed one is not handed out again, so an old id finds nothing.
TextureId SdlRendererDevice::AddTexture(SDL_Texture* texture, Size2i size, bool placeholder) {
    TextureId id = m_NextTexture++;
    m_Textures[id] = {texture, size, placeholder};
    return id;
}

// Each call makes a texture of its own, so destroying one placeholder leaves the others intact.
TextureId SdlRendererDevice::AddPlaceholder() {
    SDL_Surface* surface = PlaceholderSurface();
    SDL_Texture* texture = surface ? TextureFromSurface(m_Renderer, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        LogError("Render: cannot make the placeholder texture: {}", SDL_GetError());
        return kNoTexture;
    }
    return AddTexture(texture, PlaceholderSize(), true);
}

// A failed load is logged and still returns a usable id, that of a placeholder; kNoTexture comes
// back only when the placeholder cannot be made either.
TextureId SdlRendererDevice::LoadTexture(const std::string& path) {
    std::string error;
    SDL_Surface* surface = LoadImageSurface(path, error);
    SDL_Texture* texture = surface ? TextureFromSurface(m_Renderer, surface) : nullptr;
    Size2i size = surface ? Size2i{surface->w, surface->h} : Size2i{};
    if (surface) SDL_FreeSurface(surface);
    if (texture) return AddTexture(texture, size, false);
    // A surface without a texture means that the file was read and SDL failed afterwards, so
    // `error` is still empty and the reason comes from SDL.
    if (surface) error = SDL_GetError();
    LogError("Render: cannot load image {} ({}); showing a placeholder", path, error);
    return AddPlaceholder();
}

TextureId SdlRendererDevice::CreateTexture(Size2i size, std::span<const std::uint8_t> rgba) {
    SDL_Surface* surface = SurfaceFromRgba(size, rgba);
    if (!surface) {
        LogError("Render: CreateTexture with {} bytes for {}x{}; showing a placeholder", rgba.size(), size.w,
                 size.h);
        return AddPlaceholder();
    }
    SDL_Texture* texture = TextureFromSurface(m_Renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        LogError("Render: CreateTexture failed: {}", SDL_GetError());
        return AddPlaceholder();
    }
    return AddTexture(texture, size, false);
}

void SdlRendererDevice::DestroyTexture(TextureId texture) {
    auto found = m_Textures.find(texture);
    if (found == m_Textures.end()) return;
    if (m_Placed) m_Placed->DropTexture(texture);
    SDL_DestroyTexture(found->second.texture);
    m_Textures.erase(found);
}

Size2i SdlRendererDevice::TextureSize(TextureId texture) const {
    auto found = m_Textures.find(texture);
    return found == m_Textures.end() ? Size2i{} : found->second.size;
}

bool SdlRendererDevice::IsPlaceholder(TextureId texture) const {
    auto found = m_Textures.find(texture);
    return found != m_Textures.end() && found->second.placeholder;
}

FontId SdlRendererDevice::LoadFont(const std::string& path) {
    std::lock_guard lock(m_FontMutex);
    return m_Fonts.Load(path);
}

}  // namespace engine
