#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale from pixels to world units. Loaded by
// resource path without extension ("Sprites/UI/btn_green" is assets/Sprites/UI/btn_green.png) and
// cached. An optional "<name>.sprite.json" beside the image sets any of:
//   {"rect": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit": 100, "border": [left, bottom, right, top]}
// A missing or broken image yields a placeholder sprite and one logged line, never nothing.
// Load on the main thread: it creates textures on the current device.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class RenderDevice;

// Insets in pixels that stay unscaled when the sprite is drawn sliced (buttons, panels).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    std::string path;  // the resource path it was loaded by
    TextureId texture = kNoTexture;
    Rect rect;  // source pixels in the texture, top-left origin
    // Fraction of the rectangle from its bottom-left corner (world y up). DrawTexture's pivot counts
    // from the top-left, so on screen it is {pivot.x, 1 - pivot.y}.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    SpriteBorder border;
    bool placeholder = false;

    // Size in world units.
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }

    // The cached sprite for a resource path, loaded on first use through the current device.
    static std::shared_ptr<const Sprite> Load(const std::string& resourcePath);
    // The device that sprite textures are loaded into. Changing it empties the cache, since texture ids
    // belong to one device; nullptr falls back to a built-in null device (sizes only). The owner of a
    // device resets this before destroying it.
    static void SetDevice(RenderDevice* device);
    static RenderDevice& Device();
    static void ClearCache();
    static size_t CacheSize();
    // Puts a sprite made at run time (an atlas) into the cache under its `path`, replacing any there, so
    // that Load finds it. Its texture must belong to the current device.
    static void Register(std::shared_ptr<const Sprite> sprite);
};

}  // namespace engine
