// Sprites by resource path: size, pivot, border, cache and the placeholder.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The device, the sprite cache and the assets path are process-wide state, so the fixture sets
// them before each test and detaches or restores them afterwards.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_SavedAssets = AssetsPath();
        SetAssetsPath(GAME_ASSETS_DIR);
        Sprite::SetDevice(&m_Device);
        // LoadsAreCachedUntilTheDeviceChanges expects exactly one cache entry, so nothing loaded
        // by an earlier test may remain.
        Sprite::ClearCache();
    }
    void TearDown() override {
        // m_Device dies with the fixture, so the static device pointer is dropped before that.
        Sprite::SetDevice(nullptr);
        SetAssetsPath(m_SavedAssets);
    }

    NullRenderDevice m_Device;
    std::string m_SavedAssets;
};

}  // namespace

TEST_F(SpriteTest, ShippedSpritesLoadWithTheirDescriptions) {
    struct Case {
        const char* path;
        Rect rect;
        Vec2 pivot;
        SpriteBorder border;
    };
    const Case cases[] = {
        {"Sprites/UI/btn_green", {0, 0, 192, 64}, {0.5f, 0.5f}, {24, 24, 24, 24}},
        {"Sprites/UI/panel", {0, 0, 128, 128}, {0.5f, 0.5f}, {20, 20, 20, 20}},
        {"Sprites/Characters/hero_silhouette", {0, 0, 96, 128}, {0.5f, 0.0f}, {}},
        {"Sprites/Items/coin", {0, 0, 64, 64}, {0.5f, 0.5f}, {}},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::Load(c.path);
        ASSERT_NE(sprite, nullptr) << c.path;
        EXPECT_FALSE(sprite->placeholder) << c.path;
        EXPECT_EQ(sprite->path, c.path);
        EXPECT_EQ(sprite->rect, c.rect) << c.path;
        EXPECT_EQ(sprite->pivot, c.pivot) << c.path;
        EXPECT_EQ(sprite->border, c.border) << c.path;
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100) << c.path;
        // Each rect here starts at 0 and spans the full image, so the texture on the device must
        // have the same width as the rect.
        EXPECT_EQ(m_Device.TextureSize(sprite->texture).w, c.rect.w) << c.path;
    }
    // 64 pixels at 100 pixels per unit give 0.64 world units on each side.
    EXPECT_EQ(Sprite::Load("Sprites/Items/coin")->WorldSize(), (Vec2{0.64f, 0.64f}));
}

TEST_F(SpriteTest, LoadsAreCachedUntilTheDeviceChanges) {
    auto first = Sprite::Load("Sprites/Items/coin");
    // This compares pointers: a second load must return the same sprite object, not an equal copy.
    EXPECT_EQ(Sprite::Load("Sprites/Items/coin"), first);
    EXPECT_EQ(Sprite::CacheSize(), 1u);
    NullRenderDevice other;
    Sprite::SetDevice(&other);
    EXPECT_EQ(Sprite::CacheSize(), 0u) << "texture ids of the old device must not leak to the new one";
    EXPECT_NE(Sprite::Load("Sprites/Items/coin"), first);
    // The local device ends with this test body, before TearDown runs, so the static pointer goes
    // back to the fixture's device first.
    Sprite::SetDevice(&m_Device);
}

TEST_F(SpriteTest, MissingSpriteIsThePlaceholderWithOneLogLine) {
    rendertest::LogCapture log("sprite_missing");
    auto sprite = Sprite::Load("Sprites/UI/does_not_exist");
    // The second load shows that the placeholder is cached too: it is the same pointer, and the
    // log below still holds a single line.
    auto again = Sprite::Load("Sprites/UI/does_not_exist");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(again, sprite);
    EXPECT_TRUE(sprite->placeholder);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, kPlaceholderSize, kPlaceholderSize}));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.CountContaining("does_not_exist.png"), 1);
}

TEST_F(SpriteTest, WorksWithoutADeviceSet) {
    // This undoes the device set in SetUp; loading must still read the real image size, and
    // Device() must still return something usable, in Null mode.
    Sprite::SetDevice(nullptr);
    auto sprite = Sprite::Load("Sprites/Items/coin");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect.w, 64);
    EXPECT_EQ(Sprite::Device().Mode(), RenderMode::Null);
}

TEST_F(SpriteTest, DescriptionFilesAreCheckedFieldByField) {
    auto folder = rendertest::TempFolder("sprites");
    // The image is copied to a temporary folder so that description files can be written beside it
    // without touching the real assets.
    std::filesystem::copy_file(std::string(GAME_ASSETS_DIR) + "/Sprites/Items/coin.png", folder / "coin.png");
    // With the assets path moved, the resource path "coin" resolves inside the temporary folder;
    // TearDown puts the old path back.
    SetAssetsPath(folder.string());
    struct Case {
        const char* what;
        const char* json;
        Rect rect;
        Vec2 pivot;
        float pixelsPerUnit;
        bool logged;
    };
    // A field that is absent takes its default silently: the whole 64 by 64 image, a centred
    // pivot, 100 pixels per unit. A malformed file or field ends at the same defaults but is
    // logged.
    const Case cases[] = {
        {"every field",
         R"({"rect": [8, 4, 32, 16], "pivot": [0, 1], "pixelsPerUnit": 50, "border": [1, 2, 3, 4]})",
         {8, 4, 32, 16},
         {0, 1},
         50,
         false},
        {"only a pivot", R"({"pivot": [0.25, 0.75]})", {0, 0, 64, 64}, {0.25f, 0.75f}, 100, false},
        {"not JSON", "{rect: oops", {0, 0, 64, 64}, {0.5f, 0.5f}, 100, true},
        {"rect of three numbers", R"({"rect": [1, 2, 3]})", {0, 0, 64, 64}, {0.5f, 0.5f}, 100, true},
        {"text in the pivot", R"({"pivot": ["a", 0]})", {0, 0, 64, 64}, {0.5f, 0.5f}, 100, true},
        {"zero pixels per unit", R"({"pixelsPerUnit": 0})", {0, 0, 64, 64}, {0.5f, 0.5f}, 100, true},
        {"empty rect", R"({"rect": [0, 0, 0, 10]})", {0, 0, 64, 64}, {0.5f, 0.5f}, 100, true},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Load reads it, and opening it discards the previous case's text.
        std::ofstream(folder / "coin.sprite.json") << c.json;
        // Without this, every round after the first would get the cached sprite of the first case.
        Sprite::ClearCache();
        // A new capture for each round keeps the count below to this case alone.
        rendertest::LogCapture log(std::string("sprite_meta"));
        auto sprite = Sprite::Load("coin");
        EXPECT_EQ(sprite->rect, c.rect) << c.what;
        EXPECT_EQ(sprite->pivot, c.pivot) << c.what;
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, c.pixelsPerUnit) << c.what;
        EXPECT_EQ(log.CountContaining("coin.sprite.json"), c.logged ? 1 : 0) << c.what;
    }
}
