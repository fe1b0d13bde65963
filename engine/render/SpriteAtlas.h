#pragma once
// Packing regions of sprite images into one new texture (a runtime atlas), so that a set of pictures
// drawn together reads from a single texture. The atlas is registered as a sprite under its own resource
// path, so anything that draws by sprite path and pixel region can point at it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct Sprite;

// One picture to pack: a sprite's resource path and the pixels of its texture to take (a region with w
// or h of 0 takes the sprite's own rectangle).
struct AtlasRequest {
    std::string spritePath;
    Rect region;
};

struct PackedAtlas {
    std::shared_ptr<const Sprite> sprite;  // the atlas, registered under its path
    Size2i size;
    std::vector<std::uint8_t> rgba;  // the atlas's pixels, rows from the top, as given to the texture
    // Per request, in order: where its pixels sit in the atlas; w of 0 for a picture that could not be
    // read or did not fit.
    std::vector<Rect> placed;
};

// Packs the requests in rows, tallest first, each `padding` pixels from its neighbours, into the smallest
// square power-of-two texture up to `maxSize` that holds them (RGBA 32-bit, no mip maps). Identical
// requests share one place. Pictures that cannot be read, and those that do not fit at `maxSize`, are
// logged and left out. Answers an atlas without sprite when nothing could be packed.
PackedAtlas PackSpriteAtlas(const std::string& atlasPath, const std::vector<AtlasRequest>& requests, int maxSize = 1024,
                            int padding = 2);

}  // namespace engine
