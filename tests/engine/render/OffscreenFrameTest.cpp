// Drawing through the offscreen device with the software renderer, checked pixel by pixel.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Placeholder.h"
#include "engine/render/SdlOffscreenDevice.h"

using namespace engine;
using rendertest::Near;
using rendertest::ReadPixel;
using rendertest::Rgba;

namespace {

// Draws frames through an SDL device without a window, reads the pixels back and compares them
// with expected colours. The fixture gives a test its own 160 by 120 device, and a pixel check
// follows one path: BeginFrame, draw calls, EndFrame, then a read of the finished frame. One
// reference scene serves two tests, a comparison with a stored PNG that allows small differences
// and a set of single-pixel probes. Other tests feed in bad images, indices, fonts and paths, and
// expect a placeholder, a dropped draw or a logged failure.
const std::string kAssets = GAME_ASSETS_DIR;
// kFont and kExpectedFrame are built from kAssets, so it must stay above them: namespace-scope
// objects of one file are initialised in the order they are declared.
const std::string kFont = kAssets + "/Fonts/DejaVuSans.ttf";

// The expected frame lives beside this test. To regenerate it after an intended change of the drawing,
// run the test once with GAME_REGENERATE_EXPECTED=1, look at the new PNG and commit it:
//   GAME_REGENERATE_EXPECTED=1 <build>/tests/engine/render/test_engine_render
//   --gtest_filter='*ExpectedImage*'
const std::string kExpectedFrame = kAssets + "/../tests/engine/render/expected/offscreen_frame.png";

class OffscreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers are set before the device is made, because SDL chooses its video driver when
        // the video subsystem starts.
        rendertest::UseDummyDrivers();
        m_Device = SdlOffscreenDevice::Create(160, 120);
        // A failed ASSERT here makes gtest skip the test body, so Device() and Pixel() are not
        // reached with a null device.
        ASSERT_NE(m_Device, nullptr);
    }
    SdlOffscreenDevice& Device() { return *m_Device; }
    Rgba Pixel(int x, int y) { return ReadPixel(*m_Device, x, y); }

    std::unique_ptr<SdlOffscreenDevice> m_Device;
};

// A small scene that uses every kind of drawing once.
void DrawReferenceScene(RenderDevice& device) {
    device.BeginFrame({0.1f, 0.12f, 0.2f, 1});
    device.FillRect({10, 10, 50, 30}, Color::Red());
    device.DrawRectOutline({70, 10, 40, 30}, Color::Yellow(), 3);
    device.DrawLine({10, 50}, {150, 50}, Color::White(), 4);
    device.DrawLine({10, 60}, {150, 110}, Color::Green(), 1);
    TextureId coin = device.LoadTexture(kAssets + "/Sprites/Items/coin.png");
    device.DrawTexture(coin, {}, {118, 8, 32, 32});
    const Vertex triangle[] = {
        {{20, 75}, Color::Red(), {}}, {{60, 75}, Color::Green(), {}}, {{40, 110}, Color::Blue(), {}}};
    device.FillTriangles(triangle);
    FontId font = device.LoadFont(kFont);
    device.DrawText(font, 16, "Hi 42", {70, 80}, Color::White(), false);
    device.DrawText(font, 12, "bold", {70, 100}, {1, 0.6f, 0.2f, 1}, true);
    device.EndFrame();
}

struct ImageDiff {
    double meanError = 0;
    double badShare = 0;  // share of pixels off by more than the per-pixel tolerance
};

// Judges the images in two ways: the mean catches a slight change over the whole frame, the bad
// share a strong change in a small spot. Both images must have the same size, and at least one
// pixel, as b is indexed by a's length and the sums are divided by the pixel count.
ImageDiff Compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int tolerance) {
    ImageDiff diff;
    size_t pixels = a.size() / 4, bad = 0;
    double total = 0;
    for (size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int d = std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c]));
            worst = std::max(worst, d);
            total += d;
        }
        // A pixel counts once, by its worst channel: with tolerance 24 a channel off by 30 makes
        // it bad, one off by 24 does not.
        bad += worst > tolerance;
    }
    diff.meanError = total / (pixels * 4.0);
    diff.badShare = static_cast<double>(bad) / pixels;
    return diff;
}

// Returns false, leaving rgba and size as they were, when the file cannot be read or converted. On
// success rgba holds tightly packed rows, four bytes per pixel.
bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, Size2i& size) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what the
    // channel indexing of the comparison expects.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return false;
    size = {converted->w, converted->h};
    rgba.resize(static_cast<size_t>(size.w) * size.h * 4);
    // A surface's rows can be padded, so pitch may exceed w * 4; copying row by row drops the
    // padding.
    for (int y = 0; y < size.h; ++y) {
        std::memcpy(rgba.data() + y * size.w * 4,
                    static_cast<std::uint8_t*>(converted->pixels) + y * converted->pitch, size.w * 4);
    }
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace

TEST_F(OffscreenFrameTest, ReferenceSceneMatchesExpectedImage) {
    DrawReferenceScene(Device());
    // Being set is enough, whatever the value. The run then ends as skipped, so that a freshly
    // written picture is not compared with itself and counted as a pass.
    if (std::getenv("GAME_REGENERATE_EXPECTED")) {
        ASSERT_TRUE(Device().CaptureToPng(kExpectedFrame));
        GTEST_SKIP() << "wrote " << kExpectedFrame;
    }
    std::vector<std::uint8_t> actual, expected;
    Size2i actualSize, expectedSize;
    ASSERT_TRUE(Device().ReadLastFrame(actual, actualSize));
    ASSERT_TRUE(LoadPng(kExpectedFrame, expected, expectedSize)) << kExpectedFrame;
    ASSERT_EQ(actualSize, expectedSize);
    // A share of 0.002 of 160 x 120 = 19200 pixels is 38.4, so at most 38 pixels may be off by
    // more than 24 in a channel.
    ImageDiff diff = Compare(actual, expected, 24);
    EXPECT_LT(diff.meanError, 0.5);
    EXPECT_LT(diff.badShare, 0.002)
        << "a different frame; write it with GAME_REGENERATE_EXPECTED=1 to look at it";
}

TEST_F(OffscreenFrameTest, PrimitivesLandOnTheirPixels) {
    DrawReferenceScene(Device());
    struct Probe {
        const char* what;
        int x, y;
        Rgba expected;
    };
    // The clear colour 0.1, 0.12, 0.2 becomes 26, 31, 51 when multiplied by 255 and rounded. The
    // filled rectangle starts at x 10 and is 50 wide, so it covers 10 to 59 and pixel 60 already
    // shows the background. A red of -1 marks a probe with no fixed colour.
    const Probe probes[] = {
        {"clear colour", 2, 2, {26, 31, 51, 255}},
        {"filled rectangle", 35, 25, {255, 0, 0, 255}},
        {"filled rectangle's far edge is exclusive", 60, 25, {26, 31, 51, 255}},
        {"outline", 71, 25, {255, 235, 4, 255}},
        {"inside the outline", 90, 25, {26, 31, 51, 255}},
        {"thick line", 80, 51, {255, 255, 255, 255}},
        {"triangle interior is lit", 40, 85, {-1, -1, -1, 255}},
    };
    for (const Probe& probe : probes) {
        Rgba actual = Pixel(probe.x, probe.y);
        // Inside the triangle red, green and blue mix with weights that add up to 1, so the three
        // channels sum to about 255 wherever the probe falls; 200 leaves room for rounding.
        if (probe.expected.r < 0) {
            EXPECT_GT(actual.r + actual.g + actual.b, 200) << probe.what;
        } else {
            EXPECT_TRUE(Near(actual, probe.expected, 3)) << probe.what;
        }
    }
}

TEST_F(OffscreenFrameTest, TextureOptionsAreApplied) {
    // Two pixels: red on the left, blue on the right.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    TextureId texture = Device().CreateTexture({2, 1}, pixels);
    ASSERT_EQ(Device().TextureSize(texture), (Size2i{2, 1}));
    struct Case {
        const char* what;
        bool flipX;
        float rotation;
        Color tint;
        Rgba left, right;
    };
    const Case cases[] = {
        {"as is", false, 0, Color::White(), {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"mirrored", true, 0, Color::White(), {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"half a turn", false, 180, Color::White(), {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"tinted half transparent over black", false, 0, {1, 1, 1, 0.5f}, {128, 0, 0, 255}, {0, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        Device().BeginFrame(Color::Black());
        Device().SetBlendMode(BlendMode::Alpha);
        // Each of the two texture pixels is stretched to 40 by 40 on screen, red over x 40..80 and
        // blue over 80..120 when unturned, so the probes at 50 and 110 stay well away from the
        // seam. Turning about the centre (0.5, 0.5) keeps the image in the same rectangle.
        Device().DrawTexture(texture, {}, {40, 40, 80, 40}, c.rotation, {0.5f, 0.5f}, c.flipX, false, c.tint);
        Device().EndFrame();
        EXPECT_TRUE(Near(Pixel(50, 60), c.left, 3)) << c.what << " (left)";
        EXPECT_TRUE(Near(Pixel(110, 60), c.right, 3)) << c.what << " (right)";
    }
}

TEST_F(OffscreenFrameTest, ClipRectanglesNestAndRestore) {
    Device().BeginFrame(Color::Black());
    Device().PushClipRect({20, 20, 80, 80});
    Device().PushClipRect({60, 0, 100, 40});  // intersects to 60..100 x 20..40
    Device().FillRect({0, 0, 160, 120}, Color::Red());
    Device().PopClipRect();
    Device().FillRect({0, 90, 160, 30}, Color::Green());  // clipped by the outer rectangle to y 90..100
    Device().PopClipRect();
    Device().PopClipRect();  // one too many: ignored
    Device().FillRect({150, 110, 10, 10}, Color::Blue());
    // An empty clip must not be taken for no clip: the white fill would then cover the whole frame
    // and every probe below would fail.
    Device().PushClipRect({200, 200, 10, 10});  // off screen: nothing may be drawn
    Device().FillRect({0, 0, 160, 120}, Color::White());
    Device().DrawText(Device().LoadFont(kFont), 20, "x", {0, 0}, Color::White(), false);
    Device().EndFrame();

    EXPECT_TRUE(Near(Pixel(70, 30), {255, 0, 0, 255})) << "inside both";
    EXPECT_TRUE(Near(Pixel(40, 30), {0, 0, 0, 255})) << "outside the inner one";
    EXPECT_TRUE(Near(Pixel(70, 50), {0, 0, 0, 255})) << "below the inner one";
    EXPECT_TRUE(Near(Pixel(50, 95), {0, 255, 0, 255})) << "outer clip after the pop";
    EXPECT_TRUE(Near(Pixel(50, 105), {0, 0, 0, 255})) << "below the outer clip";
    EXPECT_TRUE(Near(Pixel(155, 115), {0, 0, 255, 255})) << "no clip after both pops";
    EXPECT_TRUE(Near(Pixel(5, 5), {0, 0, 0, 255})) << "an empty clip draws nothing";
}

TEST_F(OffscreenFrameTest, BeginFrameDropsClipsLeftOpen) {
    Device().BeginFrame(Color::Black());
    Device().PushClipRect({0, 0, 10, 10});
    Device().EndFrame();
    // The first frame ends with its clip still pushed. Were it carried over, the red fill would
    // stop at 10 by 10 and pixel (100, 100) would stay black.
    Device().BeginFrame(Color::Black());
    Device().FillRect({0, 0, 160, 120}, Color::Red());
    Device().EndFrame();
    EXPECT_TRUE(Near(Pixel(100, 100), {255, 0, 0, 255}));
}

TEST_F(OffscreenFrameTest, BlendModes) {
    struct Case {
        BlendMode mode;
        Rgba expected;
    };
    // Half-transparent yellow over blue.
    const Case cases[] = {{BlendMode::Alpha, {128, 128, 128, 255}},
                          {BlendMode::Additive, {128, 128, 255, 255}},
                          {BlendMode::None, {255, 255, 0, 128}}};
    for (const Case& c : cases) {
        Device().BeginFrame({0, 0, 1, 1});
        Device().SetBlendMode(c.mode);
        // Over blue, Alpha gives 255 x 0.5 = 128 in red and green and halves the blue to 128.
        // Additive adds the same 128 but keeps blue at 255. None stores the colour unmixed, with
        // its own alpha of 128.
        Device().FillRect({0, 0, 160, 120}, {1, 1, 0, 0.5f});
        Device().EndFrame();
        EXPECT_TRUE(Near(Pixel(80, 60), c.expected, 3)) << "blend mode " << static_cast<int>(c.mode);
    }
}

TEST_F(OffscreenFrameTest, TrianglesWithBadIndicesAreDroppedWhole) {
    const Vertex quad[] = {{{10, 10}, Color::White(), {0, 0}},
                           {{150, 10}, Color::White(), {1, 0}},
                           {{150, 110}, Color::White(), {1, 1}},
                           {{10, 110}, Color::White(), {0, 1}}};
    struct Case {
        const char* what;
        std::vector<int> indices;
        size_t vertexCount;
        bool drawn;
    };
    const Case cases[] = {
        {"indexed quad", {0, 1, 2, 0, 2, 3}, 4, true}, {"index past the end", {0, 1, 4}, 4, false},
        {"negative index", {0, -1, 2}, 4, false},      {"not whole triangles", {0, 1}, 4, false},
        {"four plain vertices", {}, 4, false},
    };
    rendertest::LogCapture log("triangles");
    for (const Case& c : cases) {
        Device().BeginFrame(Color::Black());
        // With an empty index list the vertices are taken in threes, so four of them are as wrong
        // as two indices.
        Device().FillTriangles(std::span<const Vertex>(quad, c.vertexCount), c.indices);
        Device().EndFrame();
        EXPECT_EQ(Pixel(120, 90).r > 200, c.drawn) << c.what;
    }
    EXPECT_EQ(log.CountContaining("FillTriangles"), 4);
}

TEST_F(OffscreenFrameTest, TexturedTrianglesSampleTheTexture) {
    std::vector<std::uint8_t> green(4 * 4 * 4);
    // Sets green and alpha in each pixel and leaves red and blue at 0. The vertices are white, so
    // an untextured quad would come out white, not green.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    TextureId texture = Device().CreateTexture({4, 4}, green);
    const Vertex quad[] = {{{10, 10}, Color::White(), {0, 0}},
                           {{150, 10}, Color::White(), {1, 0}},
                           {{150, 110}, Color::White(), {1, 1}},
                           {{10, 110}, Color::White(), {0, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    Device().BeginFrame(Color::Black());
    Device().FillTriangles(quad, indices, texture);
    Device().EndFrame();
    EXPECT_TRUE(Near(Pixel(80, 60), {0, 255, 0, 255}, 3));
}

// Repeated sprites compute their texture coordinates and may land a hair outside 0..1 (-0.0000001); the
// software renderer refuses such a batch whole, so the device keeps them inside.
TEST_F(OffscreenFrameTest, TextureCoordinatesJustOutsideTheImageStillDraw) {
    std::vector<std::uint8_t> green(4 * 4 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    TextureId texture = Device().CreateTexture({4, 4}, green);
    // 1.0000001f does not round back to 1: it is stored as about 1.00000012, the next float above,
    // so the coordinates really lie outside 0..1.
    const Vertex quad[] = {{{10, 10}, Color::White(), {-1e-7f, 0}},
                           {{150, 10}, Color::White(), {1.0000001f, 0}},
                           {{150, 110}, Color::White(), {1.0000001f, 1}},
                           {{10, 110}, Color::White(), {-1e-7f, 1}}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    Device().BeginFrame(Color::Black());
    Device().FillTriangles(quad, indices, texture);
    Device().EndFrame();
    EXPECT_TRUE(Near(Pixel(80, 60), {0, 255, 0, 255}, 3));
}

TEST_F(OffscreenFrameTest, MissingOrBrokenImagesShowThePlaceholder) {
    auto folder = rendertest::TempFolder("broken");
    // The temporary streams close at the end of their statements, so both files are complete
    // before anything loads them.
    std::ofstream(folder / "garbage.png") << "this is not a png";
    std::ofstream(folder / "empty.png");
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {{"missing", (folder / "missing.png").string()},
                          {"not an image", (folder / "garbage.png").string()},
                          {"empty file", (folder / "empty.png").string()}};
    for (const Case& c : cases) {
        rendertest::LogCapture log(std::string("placeholder_") + c.what[0]);
        TextureId texture = Device().LoadTexture(c.path);
        ASSERT_NE(texture, kNoTexture) << c.what;
        EXPECT_TRUE(Device().IsPlaceholder(texture)) << c.what;
        EXPECT_EQ(Device().TextureSize(texture), PlaceholderSize()) << c.what;
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_EQ(log.CountContaining(c.path), 1) << c.what;

        // Drawn 1:1 the placeholder shows its outline, a magenta and a grey cell; whatever source
        // rectangle was asked for.
        Device().BeginFrame(Color::Black());
        Device().DrawTexture(texture, {500, 500, 4, 4}, {0, 0, 64, 64}, 0, {0.5f, 0.5f}, false, false,
                             Color::White());
        Device().EndFrame();
        EXPECT_TRUE(Near(Pixel(0, 30), {0x20, 0x20, 0x20, 255})) << c.what;
        EXPECT_TRUE(Near(Pixel(12, 12), {255, 0, 255, 255})) << c.what;
        EXPECT_TRUE(Near(Pixel(20, 12), {128, 128, 128, 255})) << c.what;
    }
}

TEST_F(OffscreenFrameTest, RealImagesLoadWithTheirSize) {
    TextureId texture = Device().LoadTexture(kAssets + "/Sprites/UI/btn_green.png");
    EXPECT_FALSE(Device().IsPlaceholder(texture));
    EXPECT_EQ(Device().TextureSize(texture), (Size2i{192, 64}));
    // The id is used again after it is destroyed: its size must read as 0 by 0, and a draw with it
    // must not bring the program down.
    Device().DestroyTexture(texture);
    EXPECT_EQ(Device().TextureSize(texture), (Size2i{}));
    Device().DrawTexture(texture, {}, {0, 0, 10, 10}, 0, {}, false, false, Color::White());  // harmless
}

TEST_F(OffscreenFrameTest, CreateTextureWithTheWrongByteCountGivesThePlaceholder) {
    const std::uint8_t tooFew[] = {1, 2, 3};
    TextureId texture = Device().CreateTexture({2, 2}, tooFew);
    EXPECT_TRUE(Device().IsPlaceholder(texture));
}

TEST_F(OffscreenFrameTest, CaptureWritesAReadablePngOfTheLastFrame) {
    Device().BeginFrame(Color::Black());
    Device().FillRect({0, 0, 80, 120}, Color::Red());
    Device().EndFrame();
    auto folder = rendertest::TempFolder("capture");
    std::string path = (folder / "new" / "shot.png").string();  // the folder is made when missing
    ASSERT_TRUE(Device().CaptureToPng(path));

    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::vector<std::uint8_t> rgba;
    Size2i size;
    ASSERT_TRUE(LoadPng(path, rgba, size));
    EXPECT_EQ(size, (Size2i{160, 120}));
    EXPECT_TRUE(Near(rendertest::PixelAt(rgba, size, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(rendertest::PixelAt(rgba, size, 150, 10), {0, 0, 0, 255}));
}

TEST_F(OffscreenFrameTest, CaptureToAnUnwritablePlaceFails) {
    Device().BeginFrame(Color::Black());
    Device().EndFrame();
    auto folder = rendertest::TempFolder("unwritable");
    // A path that goes through a regular file cannot be created whatever rights the user has, so
    // this fails even when the tests run as root, where a read-only folder would not.
    std::ofstream(folder / "file") << "x";
    rendertest::LogCapture log("unwritable_log");
    EXPECT_FALSE(Device().CaptureToPng((folder / "file" / "shot.png").string()));
    EXPECT_EQ(log.CountContaining("cannot write"), 1);
}

TEST_F(OffscreenFrameTest, TextMeasuresAndDraws) {
    FontId font = Device().LoadFont(kFont);
    ASSERT_NE(font, kNoFont);
    EXPECT_EQ(Device().LoadFont(kFont), font) << "one id per file";
    Vec2 one = Device().MeasureText(font, 20, "Hello", false);
    Vec2 longer = Device().MeasureText(font, 20, "Hello, world", false);
    Vec2 bold = Device().MeasureText(font, 20, "Hello", true);
    Vec2 twoLines = Device().MeasureText(font, 20, "Hello\nHi", false);
    Vec2 bigger = Device().MeasureText(font, 40, "Hello", false);
    EXPECT_GT(one.x, 20);
    EXPECT_GT(longer.x, one.x);
    EXPECT_GT(bold.x, one.x);
    EXPECT_FLOAT_EQ(twoLines.x, one.x) << "the widest line";
    EXPECT_FLOAT_EQ(twoLines.y, 2 * one.y);
    // Twice the pixel size gives about twice the height; 1.8 leaves room for rounding to whole
    // pixels.
    EXPECT_GT(bigger.y, 1.8f * one.y);
    EXPECT_EQ(Device().MeasureText(font, 20, "", false).x, 0);

    Device().BeginFrame(Color::Black());
    Device().DrawText(font, 40, "H", {10, 10}, Color::Green(), false);
    Device().EndFrame();
    // The H's left stem is solid green near its middle height.
    int lit = 0;
    // Counts bright pixels along a row through the letter instead of naming a column, so the test
    // does not depend on the exact place of the stem.
    for (int x = 10; x < 30; ++x) lit += Pixel(x, 35).g > 200;
    EXPECT_GE(lit, 3);
    EXPECT_EQ(Pixel(5, 35).g, 0) << "nothing left of the text";
}

TEST_F(OffscreenFrameTest, TextCacheStaysBounded) {
    FontId font = Device().LoadFont(kFont);
    Device().BeginFrame(Color::Black());
    // Each string is new and so needs an entry of its own; 50 more than the cache holds forces
    // evictions while the frame is still being drawn.
    for (size_t i = 0; i < SdlRendererDevice::kTextCacheCapacity + 50; ++i)
        Device().DrawText(font, 12, "line " + std::to_string(i), {0, 0}, Color::White(), false);
    Device().EndFrame();
    EXPECT_EQ(Device().CachedTextCount(), SdlRendererDevice::kTextCacheCapacity);
    Device().DrawText(font, 12, "line 0", {0, 0}, Color::White(), false);  // evicted, made again
    EXPECT_EQ(Device().CachedTextCount(), SdlRendererDevice::kTextCacheCapacity);
}

TEST_F(OffscreenFrameTest, MissingFontIsLoggedAndTextStillMeasures) {
    rendertest::LogCapture log("font");
    FontId font = Device().LoadFont(kAssets + "/Fonts/NoSuchFont.ttf");
    EXPECT_EQ(font, kNoFont);
    EXPECT_EQ(log.CountContaining("NoSuchFont.ttf"), 1);
    // Without a font a character counts as half the pixel size wide and a line as 1.2 times it
    // high: 4 x 10 = 40 and 20 x 1.2 = 24.
    Vec2 size = Device().MeasureText(font, 20, "abcd", false);
    EXPECT_FLOAT_EQ(size.x, 40) << "half the pixel size per character";
    EXPECT_FLOAT_EQ(size.y, 24);
    // These five bytes are three code points in UTF-8, so 3 x 10 = 30; counting bytes would give
    // 50.
    EXPECT_FLOAT_EQ(Device().MeasureText(font, 20, "\xc3\xa9t\xc3\xa9", false).x, 30)
        << "code points, not bytes";
    Device().BeginFrame(Color::Black());
    Device().DrawText(font, 20, "abcd", {0, 0}, Color::White(), false);
    Device().EndFrame();
    EXPECT_TRUE(Near(Pixel(5, 10), {0, 0, 0, 255}));
}
