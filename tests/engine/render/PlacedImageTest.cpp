// Rotated and scaled draws kept as images: the rounding that lets nearby draws share one, the quads read
// back from triangles, the bounded cache, the pixel blend, and a software window drawing them as the
// renderer itself does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/SdlOffscreenDevice.h"
#include "engine/render/SdlWindowDevice.h"
#include "engine/render/TransformedImageCache.h"

using namespace engine;

namespace {

// Tests the kept-image path from the bottom up, each layer relying on the one before. A placement
// is rounded to a key, triangle corners are turned back into such a placement, the cache holds
// finished images by key, and BlendPixels puts their pixels into a frame. The last group runs all
// of this inside a software window and compares its frames with an offscreen device that keeps no
// images. Quad supplies turned corners to both the triangle tests and the window tests, while
// Pattern and Render provide the texture and the frame readback.
const std::string kAssets = GAME_ASSETS_DIR;

// ---------------------------------------------------------------- rounding

PlacedImage Image(Vec2 size, float angle) {
    // Only size and angle vary between calls; texture, source and centre stay fixed, so
    // differences between keys come from those two alone.
    PlacedImage image;
    image.texture = 7;
    image.src = {0, 0, 40, 20};
    image.center = {100, 100};
    image.size = size;
    image.angleDeg = angle;
    return image;
}

TEST(PlacedImageKeyTest, NearbyDrawsShareAnImageAndTheRoundingMovesNoCornerFar) {
    const auto base = KeyFor(Image({40.2f, 19.8f}, 30.0f));
    // KeyFor gives an optional, empty for a refused draw, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(base);
    EXPECT_EQ(base->key.width, 40);
    EXPECT_EQ(base->key.height, 20);
    // A hair of a turn lands on the same image, a visible turn on another.
    EXPECT_EQ(KeyFor(Image({40, 20}, 30.01f))->key, base->key);
    // A 40 x 20 image has a half diagonal of 22.36 pixels, so half a pixel at the corner allows a
    // step of at most 0.5 / 22.36 = 0.0224 radians, about 1.28 degrees. Three degrees therefore
    // always lands on another step, while 0.01 rarely does.
    EXPECT_NE(KeyFor(Image({40, 20}, 33.0f))->key, base->key);
    EXPECT_NE(KeyFor(Image({41, 20}, 30.0f))->key, base->key);
    // The angle drawn is within half a step, and a step moves a corner by at most half a pixel.
    for (float angle : {0.0f, 0.3f, 17.0f, 89.9f, 180.0f, 359.9f, -45.0f, 725.0f}) {
        SCOPED_TRACE(angle);
        const auto rounded = KeyFor(Image({40, 20}, angle));
        ASSERT_TRUE(rounded);
        const double step = AngleStepRadians(40, 20);
        // A corner moves along an arc of step times half the diagonal; the small addition only
        // absorbs floating-point error.
        EXPECT_LE(step * std::hypot(40.0, 20.0) / 2, 0.5 + 1e-9);
        // The remainder folds the difference into -pi to pi. Without it, 359.9 degrees rounded to
        // 0 would look like an error of almost a full turn instead of 0.1 degrees.
        double diff = std::remainder((rounded->angleDeg - angle) * std::numbers::pi / 180, 2 * std::numbers::pi);
        EXPECT_LE(std::fabs(diff), step / 2 + 1e-6);
        // The box holds the turned rectangle.
        const double r = rounded->angleDeg * std::numbers::pi / 180, c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        // The upright box around a turned rectangle is w * cos + h * sin wide. At 45 degrees that
        // is 60 * 0.7071 = 42.43 for 40 x 20, and a smaller box would cut the corners off.
        EXPECT_GE(rounded->boxW, 40 * c + 20 * s);
        EXPECT_GE(rounded->boxH, 40 * s + 20 * c);
    }
    // A turn by a full circle is the same draw.
    EXPECT_EQ(KeyFor(Image({40, 20}, 10))->key, KeyFor(Image({40, 20}, 370))->key);
}

TEST(PlacedImageKeyTest, DrawsThatCannotBeKeptAreRefused) {
    EXPECT_FALSE(KeyFor(Image({0.3f, 20}, 0)));                 // thinner than a pixel
    EXPECT_FALSE(KeyFor(Image({5000, 20}, 0)));                 // wider than any frame
    // Turned by 45 degrees, the square needs about 2829 pixels each way. Its size alone passes
    // RoundPlacement in the next test, so the box is what causes the refusal.
    EXPECT_FALSE(KeyFor(Image({2000, 2000}, 45)));              // a box too large to keep
    // NaN and infinity have no meaningful integer rounding, so they must be refused before a key
    // is made from them.
    EXPECT_FALSE(KeyFor(Image({NAN, 20}, 0)));
    EXPECT_FALSE(KeyFor(Image({40, 20}, INFINITY)));
    PlacedImage noSource = Image({40, 20}, 0);
    noSource.src = {0, 0, 0, 0};
    EXPECT_FALSE(KeyFor(noSource));
}

TEST(PlacedImageKeyTest, TheKeyLookedUpFirstIsTheOneTheAngleStepsGive) {
    // The step of the angle as fmod-normalised radians give it, for every angle.
    auto expectedStep = [](int w, int h, float angleDeg) {
        const double step = AngleStepRadians(w, h);
        // The step divides the full turn into a whole number of steps, which is what lets the last
        // one wrap cleanly to the first.
        const long steps = std::lround(2 * std::numbers::pi / step);
        double radians = std::fmod(angleDeg * std::numbers::pi / 180.0, 2 * std::numbers::pi);
        // fmod keeps the sign of its input: -725 degrees becomes -5, and the added turn makes it
        // 355.
        if (radians < 0) radians += 2 * std::numbers::pi;
        // The modulo is needed after rounding up: 359.99 degrees rounds to the full count of
        // steps, which is step 0 again.
        return static_cast<std::int32_t>(std::llround(radians / step) % steps);
    };
    struct Case {
        Vec2 size;
        float angle;
    };
    // The angles cover negative zero, whole turns either way, several turns, a huge value and
    // values just beside the wrap, where a shortcut for normalising would most easily slip by one
    // step.
    for (const Case& c : {Case{{40, 20}, 0.0f}, Case{{40, 20}, -0.0f}, Case{{40, 20}, 0.3f}, Case{{40, 20}, 359.99f},
                          Case{{40, 20}, 360.0f}, Case{{40, 20}, -360.0f}, Case{{40, 20}, -725.0f},
                          Case{{7, 300}, 1e6f}, Case{{3, 3}, -0.01f}, Case{{2000, 2000}, 45.0f}}) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " at " << c.angle);
        auto rounded = RoundPlacement(Image(c.size, c.angle));
        ASSERT_TRUE(rounded);
        const int w = static_cast<int>(c.size.x), h = static_cast<int>(c.size.y);
        EXPECT_EQ(rounded->key.angleStep, expectedStep(w, h, c.angle));
        // Exact equality is intended: the drawn angle depends on the key's step and size alone, so
        // draws that share a key also share the angle of the kept image.
        EXPECT_EQ(rounded->angleDeg,
                  static_cast<float>(rounded->key.angleStep * AngleStepRadians(w, h) * 180.0 / std::numbers::pi));
        EXPECT_EQ(rounded->boxW, 0);  // the box is left for a draw whose image is still to make
        const auto full = KeyFor(Image(c.size, c.angle));
        // PlaceBox is the second half of KeyFor: it fills in the box of an already rounded
        // placement and returns false if that box is too large.
        EXPECT_EQ(PlaceBox(*rounded), full.has_value());  // too large a box is refused by the second half
        // The 2000 x 2000 square at 45 degrees has no full key, so there is nothing further to
        // compare.
        if (!full) continue;
        EXPECT_EQ(rounded->key, full->key);
        EXPECT_EQ(rounded->boxW, full->boxW);
        EXPECT_EQ(rounded->boxH, full->boxH);
    }
}

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The list also holds 0.49999997,
// which becomes 1 if 0.5 is added in float and truncated, the last float with a half (8388607.5),
// and values too large for a 32-bit long.
TEST(PlacedImageKeyTest, RoundingToWholePixelsIsTheLibrarysRounding) {
    for (float x : {0.0f, -0.0f, 0.49999997f, 0.5f, -0.5f, 1.5f, 2.5f, -2.5f, -0.50000006f, 8388607.5f, 8388608.0f,
                    16777217.0f, 1073741800.0f, 3e9f, -3e9f, INFINITY, NAN}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(RoundToLong(x), std::lround(x));
    }
}

// ---------------------------------------------------------------- quads from triangles

std::array<Vertex, 4> Quad(Vec2 center, float w, float h, float angleDeg, Color color, bool mirrored = false) {
    const float a = angleDeg * std::numbers::pi_v<float> / 180, c = std::cos(a), s = std::sin(a);
    // Mirroring negates the corners' local y but leaves their texture coordinates alone, so the
    // same texels appear upside down and the winding reverses.
    const float my = mirrored ? -1.0f : 1.0f;
    // Texel rectangle (8, 4)-(24, 12) of a 32 x 16 texture, corners walked round.
    const Vec2 local[4] = {{-w / 2, -h / 2 * my}, {w / 2, -h / 2 * my}, {w / 2, h / 2 * my}, {-w / 2, h / 2 * my}};
    const Vec2 uv[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    std::array<Vertex, 4> out;
    // Rotates each corner about the centre, then moves it there. Turned by 90 degrees, a local
    // corner at (15, -6) ends up at (6, 15) from the centre.
    for (int i = 0; i < 4; ++i)
        out[i] = {{center.x + local[i].x * c - local[i].y * s, center.y + local[i].x * s + local[i].y * c}, color, uv[i]};
    return out;
}

TEST(QuadFromTrianglesTest, ARotatedRectangleIsReadBackWhole) {
    const Color tint{1, 0.5f, 0.25f, 0.8f};
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        const auto corners = Quad({50, 60}, 30, 12, 25, tint, mirrored);
        const auto quad = QuadFromTriangles(corners, 3, {32, 16});
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->tint, tint);
        EXPECT_EQ(quad->image.texture, 3u);
        EXPECT_FLOAT_EQ(quad->image.src.x, 8);
        EXPECT_FLOAT_EQ(quad->image.src.y, 4);
        // The size comes from the span of the coordinates times the texture size: (0.75 - 0.25) *
        // 32 = 16 texels wide and 0.5 * 16 = 8 high.
        EXPECT_FLOAT_EQ(quad->image.src.w, 16);
        EXPECT_FLOAT_EQ(quad->image.src.h, 8);
        EXPECT_NEAR(quad->image.center.x, 50, 1e-3);
        EXPECT_NEAR(quad->image.center.y, 60, 1e-3);
        EXPECT_NEAR(quad->image.size.x, 30, 1e-3);
        EXPECT_NEAR(quad->image.size.y, 12, 1e-3);
        EXPECT_NEAR(quad->image.angleDeg, 25, 1e-3);
        // A mirrored quad is reported through flipY with its angle still 25, not as a different
        // rotation.
        EXPECT_EQ(quad->image.flipY, mirrored);
        EXPECT_EQ(quad->image.kind, PlacedImageKind::Triangles);
    }
    // The same quad starting from another corner is the same image.
    auto corners = Quad({50, 60}, 30, 12, 25, tint);
    std::array<Vertex, 4> turned{corners[2], corners[3], corners[0], corners[1]};
    const auto quad = QuadFromTriangles(turned, 3, {32, 16});
    ASSERT_TRUE(quad);
    // The list now starts at the opposite corner, where its first edge points to 205 degrees.
    // Getting 25 back shows that the orientation follows the texture coordinates and not the order
    // of the corners.
    EXPECT_NEAR(quad->image.angleDeg, 25, 1e-3);
}

TEST(QuadFromTrianglesTest, QuadsThatAreNotARectangleOfTexelsAreLeftToTheRenderer) {
    const Color white = Color::White();
    auto uneven = Quad({50, 60}, 30, 12, 0, white);
    // A placed image carries one tint, so corners of different colours cannot be expressed by it.
    uneven[2].color = Color::Red();
    auto skewed = Quad({50, 60}, 30, 12, 0, white);
    // Shifting both lower corners by the same amount keeps opposite sides parallel but loses the
    // right angles.
    skewed[2].position.x += 6;
    skewed[3].position.x += 6;
    auto sheared = Quad({50, 60}, 30, 12, 0, white);
    sheared[2].position.x += 3;  // not even a parallelogram
    auto offTexel = Quad({50, 60}, 30, 12, 0, white);
    for (int i : {1, 2}) offTexel[i].uv.x = 0.7f;  // 22.4 texels
    auto twisted = Quad({50, 60}, 30, 12, 0, white);
    // With the coordinates of two neighbouring corners exchanged, the outline is still a rectangle
    // but the texture crosses over inside it.
    std::swap(twisted[1].uv, twisted[2].uv);
    for (const auto* corners : {&uneven, &skewed, &sheared, &offTexel, &twisted})
        EXPECT_FALSE(QuadFromTriangles(*corners, 3, {32, 16}));
    // Without a texture size the coordinates cannot be turned into a texel rectangle.
    EXPECT_FALSE(QuadFromTriangles(Quad({50, 60}, 30, 12, 0, white), 3, {0, 0}));
}

// ---------------------------------------------------------------- the cache

TEST(TransformedImageCacheTest, KeepsTheMostRecentlyDrawnWithinItsBounds) {
    // Records the payloads in the order they are freed. It is declared before the cache and so
    // outlives it, which matters because the callback holds a reference to it.
    std::vector<int> freed;
    TransformedImageCache<int> cache([&freed](int& payload) { freed.push_back(payload); });
    auto key = [](TextureId texture, int step) {
        PlacedImageKey k;
        k.texture = texture;
        k.angleStep = step;
        return k;
    };
    const int side = 1024;  // a million pixels each: eight fill the budget
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(cache.Add(key(1, i), i, side, side));
    EXPECT_EQ(cache.Pixels(), 8L * side * side);
    // Find counts as a use and moves the entry to the recent end, which leaves image 1 as the
    // oldest.
    ASSERT_TRUE(cache.Find(key(1, 0)));  // drawn again: now the most recent
    // Eight images of 1,048,576 pixels already fill the budget of 8,388,608, so a ninth must push
    // one out.
    ASSERT_TRUE(cache.Add(key(2, 0), 100, side, side));
    EXPECT_EQ(freed, std::vector<int>{1});  // the least recently drawn went
    EXPECT_FALSE(cache.Find(key(1, 1)));
    EXPECT_TRUE(cache.Find(key(1, 0)));
    EXPECT_LE(cache.Pixels(), TransformedImageCache<int>::kMaxPixels);

    // Too large for the whole budget: freed at once, nothing else lost.
    EXPECT_EQ(cache.Add(key(3, 0), 300, 4096, 4096), nullptr);
    // The cache takes over the payload even when Add returns null and frees it through the
    // callback, so a caller must not free it again. At 16,777,216 pixels the image is twice the
    // budget, and evicting others would not have helped.
    EXPECT_EQ(freed.back(), 300);
    EXPECT_EQ(cache.Count(), 8u);

    // A destroyed texture takes its images with it.
    cache.DropTexture(1);
    // Of the eight entries, seven belong to texture 1 (steps 0 and 2 to 7); the one left belongs
    // to texture 2.
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_TRUE(cache.Find(key(2, 0)));

    // Many small images: bounded by count.
    for (int i = 0; i < static_cast<int>(TransformedImageCache<int>::kMaxEntries) + 10; ++i)
        cache.Add(key(4, i), i, 2, 2);
    // At 4 pixels each these images are limited by their number, so the ten extra additions push
    // out older entries.
    EXPECT_EQ(cache.Count(), TransformedImageCache<int>::kMaxEntries);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Pixels(), 0);
}

// ---------------------------------------------------------------- pixel blend

// The renderer's blit, channel by channel: tint, weigh by alpha, then blend or add.
std::uint32_t Reference(std::uint32_t src, std::uint32_t dst, PixelTint t, BlendMode mode) {
    auto ch = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); };
    // Every product is truncated on its own, so the order of operations is part of the result:
    // alpha 200 under a tint of 128 gives 25600 / 255 = 100.
    int sa = ch(src, 24) * t.a / 255, sr = ch(src, 16) * t.r / 255, sg = ch(src, 8) * t.g / 255, sb = ch(src, 0) * t.b / 255;
    int da = ch(dst, 24), dr = ch(dst, 16), dg = ch(dst, 8), db = ch(dst, 0);
    // Without blending, the tinted source replaces the pixel, alpha included, and its colours are
    // not weighed by alpha.
    if (mode == BlendMode::None) return (sa << 24) | (sr << 16) | (sg << 8) | sb;
    if (mode == BlendMode::Alpha && sa == 0) return dst;
    sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
    if (mode == BlendMode::Additive) {
        if (sa == 0) return dst;
        // Adding light leaves the frame's alpha as it was and holds each channel at 255, so an
        // overflow cannot spill into the neighbouring channel.
        return (da << 24) | (std::min(255, dr + sr) << 16) | (std::min(255, dg + sg) << 8) | std::min(255, db + sb);
    }
    // With alpha 100, rest is 155: a weighed red of 78 over 50 gives 78 + 155 * 50 / 255 = 108. No
    // clamp is needed, because the weighed colour is at most sa and the other part at most rest.
    const int rest = 255 - sa;
    return ((sa + rest * da / 255) << 24) | ((sr + rest * dr / 255) << 16) | ((sg + rest * dg / 255) << 8) |
           (sb + rest * db / 255);
}

TEST(PixelBlendTest, EveryModeAndTintMatchesTheRenderersBlit) {
    // A width that uses the eight- and four-pixel steps and a single pixel after them; rows of mixed,
    // wholly clear and wholly opaque pixels (the steps skip or copy those).
    const int w = 13, h = 4;
    std::vector<std::uint32_t> image(w * h), frame(w * h);
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same pixels on every
    // run, so a failing pixel index can be reproduced.
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (size_t i = 0; i < image.size(); ++i) {
        const size_t row = i / w;
        // Rows 0 and 1 mix clear, opaque and random alphas, row 2 is wholly clear and row 3 wholly
        // opaque. The random alpha uses the generator's top bits, which vary better than its low
        // ones.
        std::uint32_t alpha = row == 2 ? 0 : row == 3 ? 255 : (i % 5 == 0) ? 0 : (i % 5 == 1) ? 255 : (next() >> 24);
        image[i] = (alpha << 24) | (next() & 0xffffff);
        frame[i] = next();
    }
    struct Case {
        const char* name;
        PixelTint tint;
        BlendMode mode;
    } cases[] = {
        {"alpha, white", {}, BlendMode::Alpha},
        {"alpha, tinted", {200, 100, 50, 128}, BlendMode::Alpha},
        {"alpha, clear tint", {255, 255, 255, 0}, BlendMode::Alpha},
        {"additive, white", {}, BlendMode::Additive},
        {"additive, tinted", {90, 255, 30, 200}, BlendMode::Additive},
        {"none, tinted", {255, 128, 0, 64}, BlendMode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case blends into its own copy, so one case's result never becomes the background of
        // the next.
        std::vector<std::uint32_t> out = frame;
        BlendPixels(image.data(), w, h, out.data(), w, 0, 0, {0, 0, w, h}, c.tint, c.mode);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], Reference(image[i], frame[i], c.tint, c.mode)) << "pixel " << i;
    }
}

TEST(PixelBlendTest, OnlyTheClipIsTouched) {
    const std::uint32_t red = 0xffff0000u, grey = 0xff808080u;
    std::vector<std::uint32_t> image(10 * 10, red), frame(20 * 20, grey);
    // Placed partly off the frame's top-left, clipped to a window inside it.
    BlendPixels(image.data(), 10, 10, frame.data(), 20, -3, -3, {2, 2, 4, 4}, {}, BlendMode::Alpha);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The image covers -3 to 6 on each axis and the clip 2 to 5, so exactly the 4 x 4 clip
            // turns red. The frame's stride of 20 differs from the image's 10, so mixing them up
            // would show here.
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6 && x < 7 && y < 7;
            ASSERT_EQ(frame[y * 20 + x], inside ? red : grey) << x << "," << y;
        }
    // Wholly outside: nothing at all.
    BlendPixels(image.data(), 10, 10, frame.data(), 20, 30, 30, {0, 0, 20, 20}, {}, BlendMode::Alpha);
    EXPECT_EQ(frame[19 * 20 + 19], grey);
}

// ---------------------------------------------------------------- the software window

// A 32 x 16 texture: opaque colour bands in the middle, fading alpha at the ends.
std::vector<std::uint8_t> Pattern() {
    std::vector<std::uint8_t> rgba(32 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &rgba[(y * 32 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 8);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = static_cast<std::uint8_t>(x < 16 ? 200 : 40);
            // The four columns at each end have alphas 0, 60, 120 and 180 from left to right; the
            // 24 between them are opaque.
            p[3] = static_cast<std::uint8_t>(x < 4 || x >= 28 ? 60 * (x % 4) : 255);
        }
    return rgba;
}

using Draw = std::function<void(RenderDevice&, TextureId)>;

// The frame's pixels; `kept` is how many images the device kept for it.
std::vector<std::uint8_t> Render(SdlRendererDevice& device, const Draw& draw, size_t& kept) {
    const TextureId texture = device.CreateTexture({32, 16}, Pattern());
    device.BeginFrame(Color::Black());
    // An opaque backdrop gives translucent draws something to blend with; it reads back as (77,
    // 102, 128), which the window test uses to find untouched pixels.
    device.FillRect({0, 0, 160, 120}, Color{0.3f, 0.4f, 0.5f, 1});
    draw(device, texture);
    device.EndFrame();
    std::vector<std::uint8_t> rgba;
    Size2i size;
    EXPECT_TRUE(device.ReadLastFrame(rgba, size));
    // The count has to be read before the texture is destroyed, since that drops its kept images
    // as well.
    kept = device.CachedImageCount();
    device.DestroyTexture(texture);
    return rgba;
}

class SoftwareWindowTest : public ::testing::Test {
protected:
    // SetUp runs ahead of each test body, so the drivers are chosen before any device is created.
    void SetUp() override { rendertest::UseDummyDrivers(); }
};

// The same draws in the window (kept images) and in an offscreen device (the renderer's own drawing):
// a player sees the same frame. Pixels may differ where an edge falls a fraction of a pixel away.
TEST_F(SoftwareWindowTest, RotatedAndScaledDrawsLookAsTheRendererDrawsThem) {
    auto quad = [](Vec2 center, float w, float h, float angle, Color color) {
        // Captures by value, because the returned function is stored in the table and runs long
        // after the arguments are gone.
        return [=](RenderDevice& device, TextureId texture) {
            static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
            const auto corners = Quad(center, w, h, angle, color);
            device.FillTriangles(corners, kIndices, texture);
        };
    };
    struct Case {
        const char* name;
        Draw draw;
        bool keepsImages = true;  // drawn through a kept image; else blended straight in
    } cases[] = {
        {"rotated", [](RenderDevice& d, TextureId t) { d.DrawTexture(t, {}, {40, 30, 64, 32}, 30); }},
        {"scaled up", [](RenderDevice& d, TextureId t) { d.DrawTexture(t, {}, {20, 20, 96, 48}); }},
        {"part, turned about a corner and mirrored",
         [](RenderDevice& d, TextureId t) {
             d.DrawTexture(t, {4, 2, 24, 12}, {50, 40, 48, 24}, -70, {0, 1}, true, false);
         }},
        {"tinted and faded",
         [](RenderDevice& d, TextureId t) { d.DrawTexture(t, {}, {40, 30, 64, 32}, 150, {0.5f, 0.5f}, false, true, {1, 0.5f, 0.2f, 0.6f}); }},
        {"added light",
         [](RenderDevice& d, TextureId t) {
             d.SetBlendMode(BlendMode::Additive);
             d.DrawTexture(t, {}, {40, 30, 64, 32}, 45);
         }},
        {"skeleton part", quad({80, 60}, 48, 24, 20, Color::White())},
        {"faded skeleton part", quad({80, 60}, 48, 24, 200, {1, 1, 1, 0.5f})},
        {"particles",
         [](RenderDevice& d, TextureId t) {
             std::vector<Vertex> v;
             for (int i = 0; i < 3; ++i) {
                 const Vec2 c{30.0f + i * 45, 60};
                 const Color color{1, 1, 1, 0.3f + 0.3f * i};
                 v.push_back({{c.x - 16, c.y - 8}, color, {0, 0}});
                 v.push_back({{c.x + 16, c.y - 8}, color, {1, 0}});
                 v.push_back({{c.x + 16, c.y + 8}, color, {1, 1}});
                 // Repeats the first and third corners to start the second triangle. The push
                 // grows the vector by one, so the offset from the end goes from 3 to 2: index 0,
                 // then index 2.
                 v.push_back(v[v.size() - 3]);
                 v.push_back(v[v.size() - 2]);
                 v.push_back({{c.x - 16, c.y + 8}, color, {0, 1}});
             }
             d.FillTriangles(v, {}, t);
         }},
        {"clipped",
         [](RenderDevice& d, TextureId t) {
             d.PushClipRect({50, 40, 30, 20});
             d.DrawTexture(t, {}, {40, 30, 64, 32}, 30);
             // The same device serves the later cases, so the clip must not stay on its stack.
             d.PopClipRect();
         }},
        {"shaded quad, no texture",
         [](RenderDevice& d, TextureId) {
             const Vertex v[4] = {{{20.3f, 20.7f}, {1, 0, 0, 1}, {}},
                                  {{140.2f, 30.1f}, {0, 1, 0, 0.8f}, {}},
                                  {{130.6f, 100.4f}, {0, 0, 1, 0.2f}, {}},
                                  {{30.5f, 90.9f}, {1, 1, 1, 0.6f}, {}}};
             static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
             d.FillTriangles(v, kIndices);
         },
         false},
        {"fading trail, added",
         [](RenderDevice& d, TextureId) {
             std::vector<Vertex> v;
             for (int i = 0; i < 8; ++i) {
                 const float x = 10.0f + i * 18, y = 60 + 20 * std::sin(i * 0.7f);
                 const Color color{1, 0.8f, 0.2f, i / 8.0f};
                 const Vertex top{{x, y - 3}, color, {}}, bottom{{x + 1, y + 3}, color, {}};
                 if (i > 0) {
                     const Vertex prevTop = v[v.size() - 2], prevBottom = v[v.size() - 1];
                     v.insert(v.end(), {prevTop, top, bottom, prevTop, bottom, prevBottom});
                 } else {
                     v.insert(v.end(), {top, bottom});
                 }
             }
             // The first step contributes two lone vertices that form no triangle. Removing them
             // leaves 7 * 6 = 42, a whole number of triangles.
             v.erase(v.begin(), v.begin() + 2);
             d.SetBlendMode(BlendMode::Additive);
             d.FillTriangles(v);
         },
         false},
        {"text",
         [](RenderDevice& d, TextureId) {
             const FontId font = d.LoadFont(kAssets + "/Fonts/DejaVuSans.ttf");
             d.DrawText(font, 20, "123 hit!\nsecond line", {12.6f, 30.2f}, {1, 0.9f, 0.1f, 0.8f}, true);
         },
         false},
    };
    auto window = SdlWindowDevice::Create(160, 120, "test");
    ASSERT_NE(window, nullptr);
    // The comparison is about kept images in a software window, so the test stops here if the
    // window is of another kind.
    ASSERT_TRUE(window->IsSoftware());
    auto offscreen = SdlOffscreenDevice::Create(160, 120);
    ASSERT_NE(offscreen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t kept = 0, keptOffscreen = 0;
        const auto seen = Render(*window, c.draw, kept);
        const auto expected = Render(*offscreen, c.draw, keptOffscreen);
        if (c.keepsImages) {
            EXPECT_GE(kept, 1u) << "drawn through a kept image";
        }
        // The offscreen device must keep nothing, or both sides would go through the same path and
        // the comparison would prove little.
        EXPECT_EQ(keptOffscreen, 0u);
        EXPECT_EQ(window->CachedImageCount(), 0u) << "a destroyed texture takes its images along";
        ASSERT_EQ(seen.size(), expected.size());
        int far = 0, changed = 0;
        long total = 0;
        for (size_t i = 0; i < seen.size(); i += 4) {
            int diff = 0;
            // A pixel's difference is that of its worst colour channel; alpha is left out.
            for (int k = 0; k < 3; ++k) diff = std::max(diff, std::abs(seen[i + k] - expected[i + k]));
            total += diff;
            if (diff > 48) ++far;
            // Counts pixels that no longer show the backdrop: 0.3, 0.4 and 0.5 of 255 round to 77,
            // 102 and 128.
            if (expected[i] != 77 || expected[i + 1] != 102 || expected[i + 2] != 128) ++changed;
        }
        EXPECT_GT(changed, 100) << "the draw shows";
        // Only pixels along an edge may differ much: well under a pixel's width of the outline.
        EXPECT_LT(far, changed / 10 + 8) << far << " of " << changed << " drawn pixels differ";
        // The mean runs over all 19,200 pixels, so the differences may sum to just under 57,600.
        // It catches a faint shift over a wide area, which the count of far pixels would miss.
        EXPECT_LT(static_cast<double>(total) / (seen.size() / 4), 3.0) << "colours are off across the frame";
    }
}

TEST_F(SoftwareWindowTest, KeptImagesKeepTheOrderOfTheFrame) {
    auto window = SdlWindowDevice::Create(160, 120, "test");
    ASSERT_NE(window, nullptr);
    const TextureId texture = window->CreateTexture({32, 16}, Pattern());
    // The image over a fill, a fill over the image, both in one frame, twice (the second from the cache).
    for (int frame = 0; frame < 2; ++frame) {
        window->BeginFrame(Color::Black());
        window->FillRect({0, 0, 80, 120}, Color::Green());
        window->DrawTexture(texture, {}, {8, 40, 64, 32}, 10);
        window->DrawTexture(texture, {}, {88, 40, 64, 32}, 10);
        // Drawn last, this fill must hide the second image. If kept images were put into the frame
        // only after the fills, the image would show on top.
        window->FillRect({80, 0, 80, 120}, Color::Blue());
        window->EndFrame();
        EXPECT_GE(window->CachedImageCount(), 1u);
        // (40, 56) is the middle of the first image, 8 + 64 / 2 and 40 + 32 / 2; (120, 56) is the
        // middle of the second.
        const auto left = rendertest::ReadPixel(*window, 40, 56);
        EXPECT_GT(left.r + left.g + left.b, 0);
        EXPECT_FALSE(rendertest::Near(left, {0, 255, 0, 255}, 10)) << "the image lies over the fill";
        EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 120, 56), {0, 0, 255, 255}))
            << "the fill lies over the image";
    }
    window->DestroyTexture(texture);
    EXPECT_EQ(window->CachedImageCount(), 0u);
}

// A batch whose quads share kept images, with others between them, gives the frame the same quads give
// drawn one call each.
TEST_F(SoftwareWindowTest, ABatchOfQuadsSharingImagesDrawsAsTheQuadsOneByOne) {
    struct Placed {
        Vec2 center;
        float w, h, angle;
    };
    // The eight quads need four images: 20 x 10 upright (four times), 24 x 12 upright, 40 x 20 at
    // 35 degrees (twice) and at 36. The last quad overlaps the lowest corner of the one before it,
    // near (140, 99.8), so drawing all uses of one image together regardless of order would change
    // pixels.
    const Placed quads[] = {{{30, 30}, 20, 10, 0},  {{60, 30}, 20, 10, 0},  {{90, 30}, 24, 12, 0},
                            {{120, 30}, 20, 10, 0}, {{40, 80}, 40, 20, 35}, {{90, 80}, 40, 20, 35},
                            {{130, 80}, 40, 20, 36}, {{140, 100}, 20, 10, 0}};
    // Each quad gets its own opacity, from 0.8 down to 0.45, and images are still shared, so the
    // tint is applied when drawing and is not part of the key.
    auto corners = [](const Placed& q, int i) { return Quad(q.center, q.w, q.h, q.angle, Color{1, 1, 1, 0.8f - 0.05f * i}); };
    const Draw batch = [&](RenderDevice& device, TextureId texture) {
        std::vector<Vertex> vertices;
        for (int i = 0; i < static_cast<int>(std::size(quads)); ++i) {
            const auto c = corners(quads[i], i);
            vertices.insert(vertices.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
        }
        device.FillTriangles(vertices, {}, texture);
    };
    const Draw oneByOne = [&](RenderDevice& device, TextureId texture) {
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < static_cast<int>(std::size(quads)); ++i) device.FillTriangles(corners(quads[i], i), kIndices, texture);
    };
    auto window = SdlWindowDevice::Create(160, 120, "test");
    ASSERT_NE(window, nullptr);
    size_t keptBatch = 0, keptOneByOne = 0;
    const auto fromBatch = Render(*window, batch, keptBatch);
    // Render destroyed the first texture along with its images, so this run starts with an empty
    // cache and the two counts can be compared.
    const auto fromQuads = Render(*window, oneByOne, keptOneByOne);
    EXPECT_EQ(keptBatch, 4u);  // two upright sizes, two angles
    EXPECT_EQ(keptOneByOne, keptBatch);
    // Both frames come from the same window and the same kept images, so every byte must match,
    // with no tolerance at the edges.
    EXPECT_TRUE(fromBatch == fromQuads) << "the batch drew other pixels than its quads one by one";
}

}  // namespace
