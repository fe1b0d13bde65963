/*
 * Reduces a scaled, turned and flipped image placement to a key of whole numbers, so that nearly
 * equal placements share one entry. RoundPlacement rounds the size, source and angle, PlaceBox
 * adds the pixel box that holds the turned image, and KeyFor runs both and refuses what is too
 * large. QuadFromTriangles works from the other side: it recognises four textured corners as such
 * a placement, or returns nothing. Angle steps depend on the rounded size through Steps, so a step
 * number has meaning only together with its width and height.
 */
#include "engine/render/TransformedImageCache.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
constexpr long kMaxBoxPixels = 2L * 1024 * 1024;
// Corners further apart than this are not where the triangles put them.
constexpr float kCornerSlack = 0.5f;
// Texture coordinates further than this from a whole texel do not name a texel rectangle.
constexpr float kTexelSlack = 0.05f;

// One step moves a corner by at most half a pixel, and rounding to the nearest step by about a
// quarter. A 30 by 40 image has diagonal 50 and gets 315 steps. The minimum of 4 keeps the count
// above zero for an empty size, since callers divide by it.
int Steps(int width, int height) {
    const double diagonal = std::hypot(static_cast<double>(width), static_cast<double>(height));
    return std::max(4, static_cast<int>(std::ceil(2 * std::numbers::pi * diagonal)));
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Writes the rounded value even when it returns false, so the output counts only on success.
bool NearWhole(float value, float& whole) {
    whole = std::round(value);
    return std::fabs(value - whole) <= kTexelSlack;
}

}  // namespace

size_t PlacedImageKeyHash::operator()(const PlacedImageKey& key) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(key.texture);
    // Each signed value goes through 32 bits unsigned first; a negative srcX widened directly
    // would fill the upper half that belongs to srcY.
    mix(static_cast<std::uint32_t>(key.srcX) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.srcY)) << 32));
    mix(static_cast<std::uint32_t>(key.srcW) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.srcH)) << 32));
    mix(static_cast<std::uint32_t>(key.width) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.height)) << 32));
    mix(static_cast<std::uint32_t>(key.angleStep) | (static_cast<std::uint64_t>(key.flips) << 32) |
        (static_cast<std::uint64_t>(key.kind) << 40));
    return static_cast<size_t>(h);
}

double AngleStepRadians(int width, int height) {
    return 2 * std::numbers::pi / Steps(width, height);
}

// Returns nothing for non-finite values, an empty source, or a size that rounds below 1 or above
// kMaxSide. The box fields are left for PlaceBox to fill.
std::optional<RoundedPlacement> RoundPlacement(const PlacedImage& image) {
    if (!Finite(image.center) || !Finite(image.size) || !std::isfinite(image.angleDeg)) return std::nullopt;
    if (image.src.w <= 0 || image.src.h <= 0) return std::nullopt;
    const long w = RoundToLong(image.size.x), h = RoundToLong(image.size.y);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    RoundedPlacement out;
    PlacedImageKey& key = out.key;
    key.texture = image.texture;
    key.srcX = static_cast<std::int32_t>(RoundToLong(image.src.x));
    key.srcY = static_cast<std::int32_t>(RoundToLong(image.src.y));
    key.srcW = static_cast<std::int32_t>(RoundToLong(image.src.w));
    key.srcH = static_cast<std::int32_t>(RoundToLong(image.src.h));
    key.width = static_cast<std::int32_t>(w);
    key.height = static_cast<std::int32_t>(h);
    key.flips = static_cast<std::uint8_t>((image.flipX ? 1 : 0) | (image.flipY ? 2 : 0));
    key.kind = image.kind;
    // Most draws are upright: step 0 whatever the size, with no need to know the steps.
    if (image.angleDeg == 0) return out;
    const int steps = Steps(key.width, key.height);
    constexpr double kTurn = 2 * std::numbers::pi;
    double radians = static_cast<double>(image.angleDeg) * std::numbers::pi / 180.0;
    // fmod is slow and leaves an angle within one turn as it is.
    if (radians >= kTurn || radians <= -kTurn) radians = std::fmod(radians, kTurn);
    if (radians < 0) radians += 2 * std::numbers::pi;
    const double step = 2 * std::numbers::pi / steps;
    // For -90 degrees at 30 by 40, the angle becomes 270, which is 236.25 steps and rounds to 236,
    // or about 269.7 degrees. The modulo folds a rounded-up full turn back to 0: 359.9 degrees
    // rounds to step 315, which is the same as step 0.
    key.angleStep = static_cast<std::int32_t>(std::llround(radians / step) % steps);
    out.angleDeg = static_cast<float>(key.angleStep * step * 180.0 / std::numbers::pi);
    return out;
}

// Works from the key's rounded angle, so equal keys get equal boxes. The box is stored even when
// the result is false.
bool PlaceBox(RoundedPlacement& rounded) {
    const PlacedImageKey& key = rounded.key;
    const double step = 2 * std::numbers::pi / Steps(key.width, key.height);
    const double radians = key.angleStep * step;
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    rounded.boxW = static_cast<int>(std::ceil(key.width * c + key.height * s)) + 2;
    rounded.boxH = static_cast<int>(std::ceil(key.width * s + key.height * c)) + 2;
    // The area is limited as well as the sides: an upright 4096 by 512 image passes the side
    // limit, but its 4098 by 514 box is too large.
    return static_cast<long>(rounded.boxW) * rounded.boxH <= kMaxBoxPixels;
}

std::optional<RoundedPlacement> KeyFor(const PlacedImage& image) {
    auto rounded = RoundPlacement(image);
    if (!rounded || !PlaceBox(*rounded)) return std::nullopt;
    return rounded;
}

// The corners must come in order around the quad, starting anywhere and going either way. One
// colour must cover all four, because the result carries a single tint.
std::optional<QuadImage> QuadFromTriangles(std::span<const Vertex, 4> corners, TextureId texture,
                                           Size2i textureSize) {
    if (textureSize.w <= 0 || textureSize.h <= 0) return std::nullopt;
    const Color tint = corners[0].color;
    for (const Vertex& v : corners) {
        if (!(v.color == tint) || !Finite(v.position) || !Finite(v.uv)) return std::nullopt;
    }
    // Walking round the quad, each side keeps either u or v, alternately.
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
    const bool firstKeepsV = same(corners[0].uv.y, corners[1].uv.y);
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = corners[i].uv, b = corners[(i + 1) % 4].uv;
        const bool keepsV = (i % 2 == 0) == firstKeepsV;
        // A side must hold one coordinate and change the other; a side that changes neither would
        // mean an empty texture area.
        if (keepsV ? !same(a.y, b.y) || same(a.x, b.x) : !same(a.x, b.x) || same(a.y, b.y)) return std::nullopt;
    }
    // The corner at the texel rectangle's top-left, and its neighbours along the texture's x and y.
    int topLeft = 0;
    for (int i = 1; i < 4; ++i) {
        if (corners[i].uv.x <= corners[topLeft].uv.x + 1e-6f && corners[i].uv.y <= corners[topLeft].uv.y + 1e-6f)
            topLeft = i;
    }
    const int next = (topLeft + 1) % 4, previous = (topLeft + 3) % 4, opposite = (topLeft + 2) % 4;
    // The walking direction decides which neighbour lies along the texture's x: the one that
    // shares the top-left corner's v.
    const int alongX = same(corners[next].uv.y, corners[topLeft].uv.y) ? next : previous;
    const int alongY = alongX == next ? previous : next;
    const Vertex& tl = corners[topLeft];
    const float u0 = tl.uv.x * textureSize.w, v0 = tl.uv.y * textureSize.h;
    const float u1 = corners[alongX].uv.x * textureSize.w, v1 = corners[alongY].uv.y * textureSize.h;
    float x0, y0, x1, y1;
    if (!NearWhole(u0, x0) || !NearWhole(v0, y0) || !NearWhole(u1, x1) || !NearWhole(v1, y1)) return std::nullopt;
    // Also refuses a source area whose edges round to the same texel.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;

    const Vec2 ex = corners[alongX].position - tl.position, ey = corners[alongY].position - tl.position;
    // In a parallelogram the fourth corner follows from the other three; if the given one is
    // elsewhere, a single rotation and size cannot describe the quad.
    const Vec2 far = tl.position + ex + ey;
    if (std::fabs(far.x - corners[opposite].position.x) > kCornerSlack ||
        std::fabs(far.y - corners[opposite].position.y) > kCornerSlack)
        return std::nullopt;
    const float lx = ex.Length(), ly = ey.Length();
    if (lx <= 0 || ly <= 0) return std::nullopt;
    // Dividing the dot product by the longer side tells how far the shorter side leans along it,
    // in pixels: sides of 100 and 10 may have a dot product of up to 50.
    const float dot = ex.x * ey.x + ex.y * ey.y, cross = ex.x * ey.y - ex.y * ey.x;
    // A skewed quad is not a rotated rectangle: a corner would move by more than slack.
    if (std::fabs(dot) / std::max(lx, ly) > kCornerSlack) return std::nullopt;

    QuadImage out;
    out.tint = tint;
    PlacedImage& image = out.image;
    image.texture = texture;
    image.src = {x0, y0, x1 - x0, y1 - y0};
    image.center = tl.position + (ex + ey) * 0.5f;
    image.size = {lx, ly};
    image.angleDeg = std::atan2(ex.y, ex.x) * 180.0f / std::numbers::pi_v<float>;
    // A negative cross product means the quad is mirrored. A left-right mirror needs no flipX, as
    // it equals a half turn with flipY: ex (-10, 0) and ey (0, 10) give 180 degrees and a cross
    // product of -100.
    image.flipY = cross < 0;
    image.kind = PlacedImageKind::Triangles;
    return out;
}

}  // namespace engine
