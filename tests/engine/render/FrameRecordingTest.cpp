// A frame's draw calls recorded and played back draw what the calls draw when made at once, and a window
// keeps the frame on show, without drawing or presenting, while the next frame's calls are the same.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/SdlImage.h"
#include "engine/render/SdlWindowDevice.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

class FrameRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        rendertest::UseDummyDrivers();
        SetAssetsPath(GAME_ASSETS_DIR);
    }

    static Color Clear() { return Color(0.1f, 0.1f, 0.2f); }

    // One of every call, on a device or into a recording, which has the same members.
    template <class Target>
    static void DrawScene(Target& target, FontId font, TextureId texture) {
        target.BeginFrame(Clear());
        DrawCalls(target, font, texture);
    }

    template <class Target>
    static void DrawCalls(Target& target, FontId font, TextureId texture) {
        const Vec2 points[] = {{10, 50}, {40, 70}, {70, 50}};
        const Vertex vertices[] = {{{80, 10}, Color::Green(), {0, 0}}, {{110, 10}, Color::Green(), {1, 0}},
                                   {{95, 40}, Color::Blue(), {0.5f, 1}}};
        const int indices[] = {0, 1, 2};
        target.FillRect({5, 5, 30, 20}, Color::Red());
        target.DrawRectOutline({40, 5, 30, 20}, Color::White(), 2);
        target.DrawLine({0, 90}, {120, 95}, Color::Green(), 3);
        target.DrawPolygon(points, Color::White(), 1, true);
        target.FillTriangles(vertices, indices, kNoTexture);
        target.PushClipRect({0, 0, 60, 120});
        target.SetBlendMode(BlendMode::Additive);
        target.DrawTexture(texture, {}, {20, 100, 60, 30}, 15, {0.5f, 0.5f}, true, false, Color(1, 1, 1, 0.8f));
        target.SetBlendMode(BlendMode::Alpha);
        target.PopClipRect();
        target.DrawText(font, 16, "Kept\nframe", {70, 60}, Color::White(), true);
        // Enough turned images over all of the frame that every pixel helper has bands to blend.
        for (int i = 0; i < 40; ++i) {
            const float x = static_cast<float>((i * 37) % 120), y = static_cast<float>((i * 53) % 120);
            target.DrawTexture(texture, {}, {x, y, 12, 8}, static_cast<float>(i * 9), {0.5f, 0.5f}, false, false,
                               Color(1, 1, 1, 0.6f));
        }
    }

    static std::vector<std::uint8_t> Pixels(RenderDevice& device) {
        std::vector<std::uint8_t> rgba;
        Size2i size;
        EXPECT_TRUE(device.ReadLastFrame(rgba, size));
        return rgba;
    }

    // The scene's calls made on a window outside any frame, so each is drawn at once on this thread.
    static std::vector<std::uint8_t> DrawnAtOnce(const std::vector<std::uint8_t>& checker) {
        auto window = SdlWindowDevice::Create(128, 128, "at once");
        EXPECT_NE(window, nullptr);
        if (!window) return {};
        const FontId font = window->LoadFont(FontPath());
        const TextureId texture = window->CreateTexture({2, 2}, checker);
        window->FillRect({0, 0, 128, 128}, Clear());
        DrawCalls(*window, font, texture);
        window->FillRect({127, 127, 1, 1}, Color::White());
        EXPECT_FALSE(window->FramePending());
        return Pixels(*window);
    }

    // A frame of one fill over black.
    static void FillFrame(SdlWindowDevice& window, Rect rect, Color colour) {
        window.BeginFrame(Color::Black());
        window.FillRect(rect, colour);
        window.EndFrame();
    }

    static std::string FontPath() { return JoinPath(AssetsPath(), std::string(TextMesh::kDefaultFont) + ".ttf"); }

    const std::vector<std::uint8_t> m_Checker = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
};

TEST_F(FrameRecordingTest, APlayedBackRecordingDrawsWhatTheCallsDraw) {
    auto direct = CreateRenderDevice(RenderMode::Offscreen, 128, 128, "direct");
    auto played = CreateRenderDevice(RenderMode::Offscreen, 128, 128, "played");
    const std::string fontPath = JoinPath(AssetsPath(), std::string(TextMesh::kDefaultFont) + ".ttf");
    const std::vector<std::uint8_t> checker = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    FontId directFont = direct->LoadFont(fontPath);
    FontId playedFont = played->LoadFont(fontPath);
    ASSERT_EQ(directFont, playedFont);
    TextureId directTexture = direct->CreateTexture({2, 2}, checker);
    TextureId playedTexture = played->CreateTexture({2, 2}, checker);
    ASSERT_EQ(directTexture, playedTexture);

    DrawScene(*direct, directFont, directTexture);
    direct->EndFrame();
    FrameRecording recording;
    DrawScene(recording, playedFont, playedTexture);
    recording.Replay(*played);
    played->EndFrame();

    std::vector<std::uint8_t> want, got;
    Size2i wantSize, gotSize;
    ASSERT_TRUE(direct->ReadLastFrame(want, wantSize));
    ASSERT_TRUE(played->ReadLastFrame(got, gotSize));
    EXPECT_EQ(wantSize, gotSize);
    EXPECT_TRUE(want == got) << "the played-back frame differs from the frame drawn at once";

    // Equal calls make equal recordings; any change in a call makes them differ.
    FrameRecording again;
    DrawScene(again, playedFont, playedTexture);
    EXPECT_TRUE(again == recording);
    again.DrawText(playedFont, 16, "x", {0, 0}, Color::White(), false);
    EXPECT_FALSE(again == recording);
}

TEST_F(FrameRecordingTest, AWindowKeepsAnUnchangedFrameAndDrawsAChangedOne) {
    auto window = SdlWindowDevice::Create(100, 60, "keep");
    ASSERT_NE(window, nullptr);
    auto frame = [&window](Color colour) { FillFrame(*window, {0, 0, 50, 60}, colour); };
    frame(Color::Red());
    const long drawn = window->DrawnFrames();
    EXPECT_GE(drawn, 1);
    frame(Color::Red());
    frame(Color::Red());
    EXPECT_EQ(window->DrawnFrames(), drawn);
    EXPECT_EQ(window->KeptFrames(), 2);
    // The kept frame is still the one on show and read back.
    EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 10, 10), {255, 0, 0, 255}));
    frame(Color::Blue());
    EXPECT_EQ(window->DrawnFrames(), drawn + 1);
    EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 10, 10), {0, 0, 255, 255}));
    // An unchanged frame is drawn again at least every so many frames, which heals a spoilt window.
    for (int i = 0; i < SdlWindowDevice::kRedrawEveryFrames; ++i) frame(Color::Blue());
    EXPECT_EQ(window->DrawnFrames(), drawn + 2);
}

// The software window draws a frame on its own thread while the game goes on; what it shows, and what a
// read or a screenshot taken while the draw is still pending gets, is the frame drawn at once.
TEST_F(FrameRecordingTest, AFrameDrawnAsideIsTheFrameDrawnAtOnce) {
    const std::vector<std::uint8_t> want = DrawnAtOnce(m_Checker);
    auto window = SdlWindowDevice::Create(128, 128, "aside");
    ASSERT_NE(window, nullptr);
    if (!window->DrawsAside()) GTEST_SKIP() << "the window does not use the software renderer";
    const FontId font = window->LoadFont(FontPath());
    const TextureId texture = window->CreateTexture({2, 2}, m_Checker);
    for (int frame = 0; frame < 3; ++frame) {
        // Another frame each time, so each is drawn rather than kept; the last ends as the one at once.
        DrawScene(*window, font, texture);
        window->FillRect({127, 127, 1, 1}, frame % 2 ? Color::Black() : Color::White());
        window->EndFrame();
        EXPECT_TRUE(window->FramePending());
        // What the game asks while the frame is drawn aside.
        EXPECT_EQ(window->TextureSize(texture), (Size2i{2, 2}));
        EXPECT_GT(window->MeasureText(font, 16, "Kept").x, 0);
    }
    const std::vector<std::uint8_t> got = Pixels(*window);
    EXPECT_FALSE(window->FramePending());
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the frame drawn aside differs from the frame drawn at once";

    // A screenshot while a frame is pending is of that frame.
    window->BeginFrame(Color::Green());
    window->EndFrame();
    ASSERT_TRUE(window->FramePending());
    const std::string png = JoinPath(testing::TempDir(), "aside.png");
    ASSERT_TRUE(window->CaptureToPng(png));
    std::string error;
    SDL_Surface* shot = LoadImageSurface(png, error);
    ASSERT_NE(shot, nullptr) << error;
    const auto* centre = static_cast<const std::uint8_t*>(shot->pixels) + 64 * shot->pitch + 64 * 4;
    EXPECT_TRUE(rendertest::Near({centre[0], centre[1], centre[2], centre[3]}, {0, 255, 0, 255}));
    SDL_FreeSurface(shot);
}

// A texture let go while its frame is recorded is still drawn by that frame, and gone after it.
TEST_F(FrameRecordingTest, ATextureLetGoDuringItsFrameIsStillDrawnByIt) {
    auto window = SdlWindowDevice::Create(64, 64, "let go");
    ASSERT_NE(window, nullptr);
    const std::vector<std::uint8_t> red = {255, 0, 0, 255};
    const TextureId texture = window->CreateTexture({1, 1}, red);
    window->BeginFrame(Color::Black());
    window->DrawTexture(texture, {}, {0, 0, 64, 64});
    window->DestroyTexture(texture);
    EXPECT_EQ(window->TextureSize(texture), (Size2i{1, 1}));
    window->EndFrame();
    EXPECT_TRUE(rendertest::Near(rendertest::ReadPixel(*window, 32, 32), {255, 0, 0, 255}));
    EXPECT_EQ(window->TextureSize(texture), (Size2i{}));
}

// The window changes size while a frame is drawn aside: the change waits for that draw, and the next
// frame fills the new size.
TEST_F(FrameRecordingTest, AWindowResizedWhileAFrameIsPendingDrawsTheNextFrameAtTheNewSize) {
    auto window = SdlWindowDevice::Create(100, 60, "resized aside");
    ASSERT_NE(window, nullptr);
    SDL_Window* sdlWindow = nullptr;
    for (Uint32 id = 1; id < 256 && !sdlWindow; ++id) {
        SDL_Window* candidate = SDL_GetWindowFromID(id);
        if (candidate && std::string(SDL_GetWindowTitle(candidate)) == "resized aside") sdlWindow = candidate;
    }
    ASSERT_NE(sdlWindow, nullptr);
    auto frame = [&window](Color colour) { FillFrame(*window, {0, 0, 400, 400}, colour); };
    frame(Color::Red());
    SDL_SetWindowSize(sdlWindow, 160, 90);
    SDL_PumpEvents();
    frame(Color::Blue());
    std::vector<std::uint8_t> rgba;
    Size2i size;
    ASSERT_TRUE(window->ReadLastFrame(rgba, size));
    EXPECT_EQ(size, (Size2i{160, 90}));
    EXPECT_TRUE(rendertest::Near(rendertest::PixelAt(rgba, size, 150, 80), {0, 0, 255, 255}));
}

}  // namespace
