#pragma once
// Plain value types shared by every render device.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Handles into a device's texture and font tables. 0 is "none"; ids are only meaningful to the device
// that issued them.
using TextureId = std::uint32_t;
using FontId = std::uint32_t;
constexpr TextureId kNoTexture = 0;
constexpr FontId kNoFont = 0;

// One corner of a triangle: screen position in pixels, colour, and texture coordinate (0..1) used when
// the triangles are drawn with a texture.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

enum class BlendMode { Alpha, Additive, None };

enum class RenderMode {
    Window,     // an SDL window with an SDL renderer
    Offscreen,  // an in-memory surface with the software renderer (headless, screenshots still work)
    Null,       // draws nothing, counts calls
};

// Texture size in pixels.
struct Size2i {
    int w = 0, h = 0;
    constexpr bool operator==(const Size2i&) const = default;
};

}  // namespace engine
