// The window and null devices and the factory that picks between the three kinds.
#include <SDL.h>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SdlWindowDevice.h"

using namespace engine;

namespace {

// The build must define the macro as a string literal that names the assets folder.
const std::string kAssets = GAME_ASSETS_DIR;

class DeviceModesTest : public ::testing::Test {
protected:
    // Runs before each test body, so the drivers are chosen before the test makes its first
    // device.
    void SetUp() override { rendertest::UseDummyDrivers(); }
};

}  // namespace

TEST_F(DeviceModesTest, FactoryMakesTheAskedKind) {
    for (RenderMode mode : {RenderMode::Null, RenderMode::Offscreen, RenderMode::Window}) {
        auto device = CreateRenderDevice(mode, 120, 80, "test");
        ASSERT_NE(device, nullptr);
        // The factory can answer with another kind when the asked one fails, so a non-null pointer
        // alone would not prove the kind.
        EXPECT_EQ(device->Mode(), mode);
        EXPECT_EQ(device->Size(), (Size2i{120, 80}));
    }
}

TEST_F(DeviceModesTest, FactoryFallsBackWhenTheOffscreenSurfaceCannotBeMade) {
    // Created before the device, because the message to be counted is logged while the factory
    // runs.
    rendertest::LogCapture log("fallback");
    auto device = CreateRenderDevice(RenderMode::Offscreen, 0, 0, "test");
    ASSERT_NE(device, nullptr);
    // No surface of 0 by 0 can be made. The caller still gets a working device, the null one, and
    // not a null pointer.
    EXPECT_EQ(device->Mode(), RenderMode::Null);
    EXPECT_GE(log.CountContaining("offscreen"), 1);
}

TEST_F(DeviceModesTest, WindowUsesTheSoftwareRendererUnderTheDummyDriver) {
    auto window = SdlWindowDevice::Create(100, 60, "test");
    ASSERT_NE(window, nullptr);
    const char* renderDriver = SDL_getenv("SDL_RENDER_DRIVER");
    // The window is created first because SDL has no current video driver until video is started,
    // and the name would then be null.
    bool dummy = SDL_strcmp(SDL_GetCurrentVideoDriver(), "dummy") == 0;
    // The variable may be unset, so the pointer is tested before it is compared.
    bool software = renderDriver && SDL_strcmp(renderDriver, "software") == 0;
    if (!dummy && !software) GTEST_SKIP() << "a real display with an accelerated renderer asked for";
    EXPECT_TRUE(window->IsSoftware());
}

TEST_F(DeviceModesTest, WindowKeepsTheLastFrameAfterPresenting) {
    auto window = SdlWindowDevice::Create(100, 60, "test");
    ASSERT_NE(window, nullptr);
    for (Color colour : {Color::Red(), Color::Blue()}) {  // two frames: the capture shows the second
        window->BeginFrame(Color::Black());
        // Covers the left 50 of 100 columns. Column 10 then shows the fill and column 90 the clear
        // colour, so one frame checks both.
        window->FillRect({0, 0, 50, 60}, colour);
        window->EndFrame();
    }
    // Blue is the colour of the second frame. Red here would mean that the capture still held the
    // first one.
    EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 10, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 90, 10), {0, 0, 0, 255}));
    auto folder = rendertest::TempFolder("window");
    EXPECT_TRUE(window->CaptureToPng((folder / "shot.png").string()));
    // Reading back does not disturb the next frame.
    window->BeginFrame(Color::Green());
    window->EndFrame();
    EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 10, 10), {0, 255, 0, 255}));
}

TEST_F(DeviceModesTest, NullDeviceCountsCallsAndDrawsNothing) {
    NullRenderDevice device(320, 200);
    EXPECT_EQ(device.Size(), (Size2i{320, 200}));
    const Vec2 points[] = {{0, 0}, {1, 1}, {2, 0}};
    const Vertex vertices[] = {{}, {}, {}};
    device.BeginFrame(Color::Black());
    device.FillRect({0, 0, 1, 1}, Color::Red());
    device.DrawRectOutline({0, 0, 1, 1}, Color::Red(), 1);
    device.DrawLine({0, 0}, {1, 1}, Color::Red(), 1);
    device.DrawPolygon(points, Color::Red(), 1, true);
    device.FillTriangles(vertices);
    // Neither this texture id nor the font below was loaded. The null device counts the calls all
    // the same.
    device.DrawTexture(1, {}, {0, 0, 1, 1}, 0, {}, false, false, Color::White());
    device.DrawText(kNoFont, 10, "x", {}, Color::White(), false);
    device.PushClipRect({0, 0, 5, 5});
    device.PushClipRect({0, 0, 5, 5});
    device.PopClipRect();
    device.EndFrame();
    const NullRenderCounts& counts = device.Counts();
    EXPECT_EQ(counts.frames, 1);
    // The outline counts as a rectangle too, so one fill and one outline make 2.
    EXPECT_EQ(counts.rects, 2);
    EXPECT_EQ(counts.lines, 1);
    EXPECT_EQ(counts.polygons, 1);
    EXPECT_EQ(counts.triangleBatches, 1);
    EXPECT_EQ(counts.textures, 1);
    EXPECT_EQ(counts.texts, 1);
    EXPECT_EQ(counts.clipPushes, 2);
    EXPECT_EQ(counts.clipPops, 1);
    // Two pushes and one pop leave one clip open at the end of the frame. The depth is checked
    // again below, after the next BeginFrame, which drops the leftover clip.
    EXPECT_EQ(device.ClipDepth(), 1);
    device.BeginFrame(Color::Black());
    EXPECT_EQ(device.ClipDepth(), 0);

    std::vector<std::uint8_t> rgba;
    Size2i size;
    // There are no pixels to hand out, so reading back and capturing report failure instead of
    // giving an empty picture.
    EXPECT_FALSE(device.ReadLastFrame(rgba, size));
    EXPECT_FALSE(device.CaptureToPng((rendertest::TempFolder("null") / "x.png").string()));
}

TEST_F(DeviceModesTest, NullDeviceKnowsTextureAndTextSizesLikeARealOne) {
    NullRenderDevice null;
    auto offscreen = CreateRenderDevice(RenderMode::Offscreen, 64, 64, "");
    // The cast gives both entries of the list the same pointer type, without which the loop could
    // not deduce one.
    for (RenderDevice* device : {static_cast<RenderDevice*>(&null), offscreen.get()}) {
        TextureId coin = device->LoadTexture(kAssets + "/Sprites/Items/coin.png");
        EXPECT_EQ(device->TextureSize(coin), (Size2i{64, 64}));
        EXPECT_FALSE(device->IsPlaceholder(coin));
        TextureId missing = device->LoadTexture(kAssets + "/Sprites/none.png");
        EXPECT_TRUE(device->IsPlaceholder(missing));
        // A file that cannot be loaded still yields a usable id with the size of the placeholder.
        // An id that was never given out, such as 9999, yields an empty size instead.
        EXPECT_EQ(device->TextureSize(missing), PlaceholderSize());
        EXPECT_EQ(device->TextureSize(9999), (Size2i{}));
    }
    // Each device loads the font for itself, and each id is used only with the device that
    // returned it.
    FontId a = null.LoadFont(kAssets + "/Fonts/DejaVuSans.ttf");
    FontId b = offscreen->LoadFont(kAssets + "/Fonts/DejaVuSans.ttf");
    // Both devices must measure the same text alike, so a layout worked out on the null device
    // matches the drawn one.
    EXPECT_EQ(null.MeasureText(a, 18, "Same text", true), offscreen->MeasureText(b, 18, "Same text", true));
}
