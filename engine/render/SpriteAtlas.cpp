/*
 * Copies regions of image files into one square pixel buffer, uploads it as a texture and
 * registers it as a sprite. Requests are first reduced to distinct ones, whose pixels are read
 * from disk and ordered by height. A trial packing at the largest side tells how many can fit, and
 * growing sides are then tried until one holds as many. Each request finally gets its place
 * through an index into the distinct pictures.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// Rows are tightly packed, w * 4 bytes each. A width of 0 marks a picture without pixels, and
// later steps skip it.
struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
};

// The request's pixels, read from the sprite's image file; empty when unreadable.
Picture ReadPicture(const AtlasRequest& request) {
    Picture picture;
    // The sprite supplies only the placeholder check and the default rectangle; the pixels come
    // from the file, so a sprite registered at run time without an image file gives an empty
    // picture.
    std::shared_ptr<const Sprite> sprite = Sprite::Load(request.spritePath);
    if (!sprite || sprite->placeholder) return picture;
    Rect region = request.region;
    if (region.w <= 0 || region.h <= 0) region = sprite->rect;
    std::string error;
    SDL_Surface* surface = LoadImageSurface(JoinPath(AssetsPath(), request.spritePath) + ".png", error);
    if (!surface) return picture;
    // The region is rounded and clipped to the image, so the result can be smaller than asked: x =
    // -3 with w = 10 gives columns 0 to 7, a width of 7.
    const int x0 = std::max(0, static_cast<int>(std::lround(region.x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(region.y)));
    const int x1 = std::min(surface->w, static_cast<int>(std::lround(region.x + region.w)));
    const int y1 = std::min(surface->h, static_cast<int>(std::lround(region.y + region.h)));
    if (x1 > x0 && y1 > y0) {
        picture.w = x1 - x0;
        picture.h = y1 - y0;
        picture.rgba.resize(static_cast<size_t>(picture.w) * picture.h * 4);
        SDL_LockSurface(surface);
        const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
        // Copied row by row because the surface's pitch may be larger than the width of the
        // region.
        for (int y = 0; y < picture.h; ++y)
            std::memcpy(&picture.rgba[static_cast<size_t>(y) * picture.w * 4],
                        src + static_cast<size_t>(y0 + y) * surface->pitch + static_cast<size_t>(x0) * 4,
                        static_cast<size_t>(picture.w) * 4);
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return picture;
}

// Shelf packing into a square of `side`: each picture's top-left, or x = -1 where it does not fit.
std::vector<Vec2> Shelves(const std::vector<Picture>& pictures, const std::vector<size_t>& order, int side,
                          int padding, int& fitted) {
    std::vector<Vec2> at(pictures.size(), {-1, -1});
    int x = padding, y = padding, rowHeight = 0;
    fitted = 0;
    for (size_t index : order) {
        const Picture& p = pictures[index];
        if (p.w <= 0) continue;
        if (p.w + 2 * padding > side || p.h + 2 * padding > side) continue;  // wider or taller than the texture
        // Starts a new row below the tallest picture of this one. With side 64 and padding 2, a
        // 30x20 picture goes to (2, 2) and x becomes 34; a 30x10 one would need 34 + 30 + 2 = 66,
        // so it goes to (2, 24).
        if (x + p.w + padding > side) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        // After a wrap only the height can fail, as the width was checked above. Later, lower
        // pictures are still tried.
        if (x + p.w + padding > side || y + p.h + padding > side) continue;
        at[index] = {static_cast<float>(x), static_cast<float>(y)};
        x += p.w + padding;
        rowHeight = std::max(rowHeight, p.h);
        ++fitted;
    }
    return at;
}

}  // namespace

PackedAtlas PackSpriteAtlas(const std::string& atlasPath, const std::vector<AtlasRequest>& requests, int maxSize,
                            int padding) {
    PackedAtlas atlas;
    atlas.placed.assign(requests.size(), Rect{});
    // One picture per distinct request.
    std::vector<size_t> pictureOf(requests.size());
    std::vector<AtlasRequest> unique;
    for (size_t i = 0; i < requests.size(); ++i) {
        auto same = std::find_if(unique.begin(), unique.end(), [&](const AtlasRequest& r) {
            return r.spritePath == requests[i].spritePath && r.region == requests[i].region;
        });
        // Taken before push_back, which may invalidate the iterator; for a new request it equals
        // the index the request is about to get.
        pictureOf[i] = static_cast<size_t>(same - unique.begin());
        if (same == unique.end()) unique.push_back(requests[i]);
    }
    std::vector<Picture> pictures;
    int readable = 0;
    for (const AtlasRequest& request : unique) {
        pictures.push_back(ReadPicture(request));
        if (pictures.back().w > 0)
            ++readable;
        else
            LogWarning("atlas {}: {} has no readable pixels; left out", atlasPath, request.spritePath);
    }
    if (readable == 0) return atlas;
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps little space wasted above the shorter pictures in a row; the stable sort
    // keeps request order among equal heights, so the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pictures[a].h > pictures[b].h; });

    int side = 1;
    while (side < maxSize) side *= 2;
    // Cuts the doubled side back to the limit: 1000 doubles up to 1024 and ends as 1000, and a
    // limit of 0 or less gives 1.
    side = std::min(side, std::max(maxSize, 1));
    // As many as fit at the largest size, in the smallest square that holds that many.
    int fitted = 0;
    Shelves(pictures, order, side, padding, fitted);
    const int target = fitted, largest = side;
    std::vector<Vec2> at;
    // Ends at the latest when the trial reaches the largest side, which repeats the packing that
    // set the target. For the 30x20 and 30x10 pictures, 16 and 32 hold neither and 64 holds both.
    for (int trial = std::min(16, side);; trial *= 2) {
        at = Shelves(pictures, order, std::min(trial, side), padding, fitted);
        if (fitted >= target || trial >= side) {
            side = std::min(trial, side);
            break;
        }
    }
    if (fitted < readable) LogWarning("atlas {}: {} of {} pictures do not fit in {} pixels", atlasPath,
                                      readable - fitted, readable, largest);
    if (fitted == 0) return atlas;

    // Zero-filled, so padding and unused space stay fully transparent.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(side) * side * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (at[i].x < 0) continue;
        const Picture& p = pictures[i];
        const int x0 = static_cast<int>(at[i].x), y0 = static_cast<int>(at[i].y);
        for (int y = 0; y < p.h; ++y)
            std::memcpy(&rgba[(static_cast<size_t>(y0 + y) * side + x0) * 4], &p.rgba[static_cast<size_t>(y) * p.w * 4],
                        static_cast<size_t>(p.w) * 4);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = atlasPath;
    sprite->texture = Sprite::Device().CreateTexture({side, side}, rgba);
    sprite->rect = {0, 0, static_cast<float>(side), static_cast<float>(side)};
    // The path must be set by now, since Register uses it as the cache key.
    Sprite::Register(sprite);
    atlas.sprite = sprite;
    atlas.size = {side, side};
    // Moved only after CreateTexture has read the pixels.
    atlas.rgba = std::move(rgba);
    // Identical requests share an index and so get the same rectangle; those left out keep the
    // empty one set at the start.
    for (size_t i = 0; i < requests.size(); ++i) {
        const size_t p = pictureOf[i];
        if (at[p].x < 0) continue;
        atlas.placed[i] = {at[p].x, at[p].y, static_cast<float>(pictures[p].w), static_cast<float>(pictures[p].h)};
    }
    return atlas;
}

}  // namespace engine
