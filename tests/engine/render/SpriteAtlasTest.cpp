// Packing sprite pictures into one runtime texture: where each lands (padded, inside the smallest square
// that holds them, tallest first), that the pixels are the source's, that the same picture is packed
// once, and that unreadable or oversized pictures are left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/render/SdlImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

using namespace engine;

namespace {

// Points the assets path at a temporary folder, so a test writes its own pictures with Picture and
// then requests them by bare name. The assets path and the sprite cache are global, which is why
// both are put back after each test.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::UseDummyDrivers();
        m_Dir = rendertest::TempFolder("atlas");
        // Saved before the next line replaces it; TearDown needs the old value.
        m_OldAssets = AssetsPath();
        SetAssetsPath(m_Dir.string());
        Sprite::ClearCache();
    }
    void TearDown() override {
        // Sprites loaded from the temporary folder must not stay cached for tests that use the
        // real assets.
        Sprite::ClearCache();
        SetAssetsPath(m_OldAssets);
        std::filesystem::remove_all(m_Dir);
    }
    // A picture of w x h pixels of one colour; its top-left pixel marked white.
    void Picture(const std::string& name, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
            rgba[i + 3] = 255;
        }
        // The white corner shows where a picture's first pixel landed, so a shifted or flipped
        // copy is noticed.
        rgba[0] = rgba[1] = rgba[2] = 255;
        ASSERT_TRUE(WritePng((m_Dir / (name + ".png")).string(), {w, h}, rgba));
    }
    // True when the rectangles come closer than gap on both axes. The comparisons are strict, so
    // two pictures exactly gap apart do not overlap.
    static bool Overlap(Rect a, Rect b, float gap) {
        return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
    }

    std::filesystem::path m_Dir;
    std::string m_OldAssets;
};

TEST_F(SpriteAtlasTest, PicturesArePaddedApartInTheSmallestSquareAndKeepTheirPixels) {
    Picture("red", 30, 20, 200, 10, 10);
    Picture("green", 12, 40, 10, 200, 10);
    Picture("blue", 20, 20, 10, 10, 200);
    // Five requests but four different pictures: the second red repeats the first, while the
    // second green asks for only the lower 12 x 20 part of its file and so gets a place of its
    // own. The empty rectangle stands for the whole picture.
    const std::vector<AtlasRequest> requests = {
        {"red", {}}, {"green", {}}, {"blue", {}}, {"red", {}}, {"green", {0, 20, 12, 20}}};
    PackedAtlas atlas = PackSpriteAtlas("Runtime/TestAtlas", requests, 1024, 2);
    ASSERT_TRUE(atlas.sprite);
    EXPECT_EQ(atlas.size, (Size2i{128, 128})) << "the four pictures and their padding do not fit in 64 pixels";
    EXPECT_EQ(Sprite::Load("Runtime/TestAtlas"), atlas.sprite) << "the atlas is found by its path";
    ASSERT_EQ(atlas.placed.size(), requests.size());
    EXPECT_EQ(atlas.placed[0], atlas.placed[3]) << "the same picture is packed once";
    EXPECT_EQ(atlas.placed[1], (Rect{2, 2, 12, 40})) << "the tallest comes first, two pixels in";
    // Leaves out placed[3], which is the same rectangle as placed[0] and would count as an
    // overlap.
    const Rect whole[] = {atlas.placed[0], atlas.placed[1], atlas.placed[2], atlas.placed[4]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(whole[i].w, 0);
        EXPECT_GE(whole[i].x, 2);
        // The far side keeps its padding too: 128 - 2 = 126.
        EXPECT_LE(whole[i].x + whole[i].w, 126);
        // The gap is a hair under 2 so that float rounding cannot turn an exact two-pixel distance
        // into an overlap.
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(Overlap(whole[i], whole[j], 2 - 1e-3f)) << i << " and " << j;
    }
    EXPECT_EQ(atlas.placed[4].w, 12);
    EXPECT_EQ(atlas.placed[4].h, 20);
    auto at = [&](Rect place, int dx, int dy) {
        return rendertest::PixelAt(atlas.rgba, atlas.size, static_cast<int>(place.x) + dx, static_cast<int>(place.y) + dy);
    };
    EXPECT_TRUE(rendertest::Near(at(atlas.placed[0], 0, 0), {255, 255, 255, 255}));
    // The last pixel of the 30 x 20 picture, so with the corner check above both ends are known to
    // be in place.
    EXPECT_TRUE(rendertest::Near(at(atlas.placed[0], 29, 19), {200, 10, 10, 255}));
    EXPECT_TRUE(rendertest::Near(at(atlas.placed[2], 5, 5), {10, 10, 200, 255}));
    // The lower half of green starts below its marked corner.
    EXPECT_TRUE(rendertest::Near(at(atlas.placed[4], 0, 0), {10, 200, 10, 255}));
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(atlas.rgba, atlas.size, 0, 0), {0, 0, 0, 0})) << "padding is clear";
}

TEST_F(SpriteAtlasTest, UnreadableAndOversizedPicturesAreLeftOut) {
    Picture("small", 10, 10, 50, 50, 50);
    Picture("huge", 40, 40, 90, 90, 90);
    rendertest::LogCapture log("atlas_log");
    // The largest side allowed is 32: the 40-pixel picture cannot fit, and the missing one has no
    // file. Neither stops the small one from being packed.
    PackedAtlas atlas = PackSpriteAtlas("Runtime/Small", {{"missing", {}}, {"small", {}}, {"huge", {}}}, 32, 2);
    ASSERT_TRUE(atlas.sprite);
    // 10 pixels with 2 of padding on both sides make 14, which fits a 16-pixel square.
    EXPECT_EQ(atlas.size, (Size2i{16, 16}));
    // A picture left out keeps its entry with zero width, so placed still lines up with the
    // requests by index.
    EXPECT_EQ(atlas.placed[0].w, 0);
    EXPECT_EQ(atlas.placed[1], (Rect{2, 2, 10, 10}));
    EXPECT_EQ(atlas.placed[2].w, 0) << "a picture wider than the largest texture stays out";
    EXPECT_EQ(log.CountContaining("missing has no readable pixels"), 1);
    EXPECT_EQ(log.CountContaining("do not fit"), 1);

    // With nothing to pack there is no atlas sprite, yet the request still gets its zero-width
    // entry.
    PackedAtlas none = PackSpriteAtlas("Runtime/None", {{"missing", {}}});
    EXPECT_FALSE(none.sprite);
    ASSERT_EQ(none.placed.size(), 1u);
    EXPECT_EQ(none.placed[0].w, 0);
}

}  // namespace
