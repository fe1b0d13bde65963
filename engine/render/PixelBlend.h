#pragma once
// Copies a 32-bit image (0xAARRGGBB) onto a 32-bit frame with a tint and a blend mode, the way the
// software renderer's own blits combine pixels, in one pass without a scratch surface. The frame's top
// byte is its alpha (kept as the renderer keeps it; ignored by a window without alpha).
#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PixelTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool IsWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Draws the w x h image with its top-left corner at (x, y) of the frame, only inside `clip` (which the
// caller keeps inside the frame). `framePitch` is in pixels.
void BlendPixels(const std::uint32_t* image, int w, int h, std::uint32_t* frame, int framePitch, int x, int y,
                 PixelRect clip, PixelTint tint, BlendMode mode);

// Fills the triangle onto the frame inside `clip`, its vertex colours blended across it: a pixel is in
// when its centre is (on a shared edge, in exactly one of the two triangles). Positions are in pixels.
void FillTrianglePixels(const Vertex& a, const Vertex& b, const Vertex& c, std::uint32_t* frame, int framePitch,
                        PixelRect clip, BlendMode mode);

}  // namespace engine
