#pragma once
// Rotated and scaled images kept ready to be copied 1:1. A software renderer rotates or scales an image
// anew on every draw (with a scratch surface each time); most of what a room draws (skeleton parts,
// bullets, particles) shows the same part at nearly the same angle and size frame after frame. A draw is
// described as a `PlacedImage`; `KeyFor` rounds its size to whole pixels and its angle to the step that
// moves no corner by more than a quarter pixel, so nearby draws share one image, which is placed at the
// exact centre of the draw. The cache holds at most kMaxEntries images and kMaxPixels pixels; the least
// recently drawn goes first.
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <unordered_map>

#include "engine/render/RenderTypes.h"

namespace engine {

// How the image is made, so it looks as the draw would have: a rotated copy of a rectangle (smoothed as
// the renderer smooths), or two textured triangles.
enum class PlacedImageKind : std::uint8_t { Copy, Triangles };

// A source rectangle drawn as a rectangle of `size` screen pixels, rotated clockwise by `angleDeg` about
// its centre `center`, mirrored along its own axes by the flips.
struct PlacedImage {
    TextureId texture = kNoTexture;
    Rect src;  // texel rectangle
    Vec2 center;
    Vec2 size;
    float angleDeg = 0;
    bool flipX = false, flipY = false;
    PlacedImageKind kind = PlacedImageKind::Copy;
};

// std::lround without the library call for the values a draw has (within ±2^30), halves away from zero.
inline long RoundToLong(float x) {
    if (!(std::fabs(x) < 1073741824.0f)) return std::lround(x);
    const long whole = static_cast<long>(x);  // toward zero
    const float rest = x - static_cast<float>(whole);  // exact: x and its whole part are this close
    return rest >= 0.5f ? whole + 1 : rest <= -0.5f ? whole - 1 : whole;
}

struct PlacedImageKey {
    TextureId texture = kNoTexture;
    std::int32_t srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    std::int32_t width = 0, height = 0;  // whole screen pixels
    std::int32_t angleStep = 0;          // in units of AngleStepRadians(width, height)
    std::uint8_t flips = 0;
    PlacedImageKind kind = PlacedImageKind::Copy;
    bool operator==(const PlacedImageKey&) const = default;
};

struct PlacedImageKeyHash {
    size_t operator()(const PlacedImageKey& key) const;
};

// The rounded draw: the image is made at this size and angle.
struct RoundedPlacement {
    PlacedImageKey key;
    float angleDeg = 0;    // the angle the step stands for
    int boxW = 0, boxH = 0;  // the image holding the rotated rectangle, a pixel of margin all round
};

// The step that moves the corners of a w x h rectangle by at most half a pixel between two steps.
double AngleStepRadians(int width, int height);

// None when the draw is too small to see, too large to keep, or not a finite placement.
std::optional<RoundedPlacement> KeyFor(const PlacedImage& image);
// KeyFor in two halves, so a draw whose image is kept needs no trigonometry: the key and the rounded
// angle (the box left at 0; none when too small, too large a side, or not finite), then the box, false
// when it is too large to keep.
std::optional<RoundedPlacement> RoundPlacement(const PlacedImage& image);
bool PlaceBox(RoundedPlacement& rounded);

// A textured quad as two triangles sharing a diagonal (a, b, c) and (a, c, d), each corner one colour
// and the texture coordinates an upright rectangle, read as a placed image of `textureSize` texels. None
// when the four corners are not the rectangle's (sheared, skewed, coloured unevenly).
struct QuadImage {
    PlacedImage image;
    Color tint;
};
std::optional<QuadImage> QuadFromTriangles(std::span<const Vertex, 4> corners, TextureId texture,
                                           Size2i textureSize);

// The images in a cache of any payload (a texture of a device); `destroy` frees the payload of an
// image that leaves.
template <class Payload>
class TransformedImageCache {
public:
    static constexpr size_t kMaxEntries = 4096;
    static constexpr long kMaxPixels = 8L * 1024 * 1024;

    struct Entry {
        PlacedImageKey key;
        Payload payload{};
        int w = 0, h = 0;
    };

    explicit TransformedImageCache(std::function<void(Payload&)> destroy) : m_Destroy(std::move(destroy)) {}
    ~TransformedImageCache() { Clear(); }
    TransformedImageCache(const TransformedImageCache&) = delete;
    TransformedImageCache& operator=(const TransformedImageCache&) = delete;

    // The image for the key, made the most recently used; nullptr when it is not kept.
    const Entry* Find(const PlacedImageKey& key) {
        auto found = m_Index.find(key);
        if (found == m_Index.end()) return nullptr;
        m_Entries.splice(m_Entries.begin(), m_Entries, found->second);
        return &m_Entries.front();
    }

    // Keeps a new image, letting the least recently used go until it fits. An image larger than the
    // whole budget is not kept: `destroy` frees it at once and nullptr is returned.
    const Entry* Add(const PlacedImageKey& key, Payload payload, int w, int h) {
        const long pixels = static_cast<long>(w) * h;
        if (pixels > kMaxPixels) {
            m_Destroy(payload);
            return nullptr;
        }
        if (auto found = m_Index.find(key); found != m_Index.end()) Erase(found->second);
        while (!m_Entries.empty() && (m_Entries.size() >= kMaxEntries || m_Pixels + pixels > kMaxPixels))
            Erase(std::prev(m_Entries.end()));
        m_Entries.push_front({key, std::move(payload), w, h});
        m_Index[key] = m_Entries.begin();
        m_Pixels += pixels;
        return &m_Entries.front();
    }

    // Drops every image made from the texture (it is being destroyed).
    void DropTexture(TextureId texture) {
        for (auto it = m_Entries.begin(); it != m_Entries.end();) {
            auto next = std::next(it);
            if (it->key.texture == texture) Erase(it);
            it = next;
        }
    }

    void Clear() {
        while (!m_Entries.empty()) Erase(m_Entries.begin());
    }

    size_t Count() const { return m_Entries.size(); }
    long Pixels() const { return m_Pixels; }

private:
    using Iterator = typename std::list<Entry>::iterator;
    void Erase(Iterator it) {
        m_Pixels -= static_cast<long>(it->w) * it->h;
        m_Destroy(it->payload);
        m_Index.erase(it->key);
        m_Entries.erase(it);
    }

    std::function<void(Payload&)> m_Destroy;
    std::list<Entry> m_Entries;  // front = most recently used
    std::unordered_map<PlacedImageKey, Iterator, PlacedImageKeyHash> m_Index;
    long m_Pixels = 0;
};

}  // namespace engine
