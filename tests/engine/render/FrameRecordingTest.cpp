// A frame's draw calls recorded and played back draw what the calls draw when made at once, and a window
// keeps the frame on show, without drawing or presenting, while the next frame's calls are the same.
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Paths.h"
#include "engine/render/FrameRecording.h"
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

    // One of every call, on a device or into a recording, which has the same members.
    template <class Target>
    static void DrawScene(Target& target, FontId font, TextureId texture) {
        const Vec2 points[] = {{10, 50}, {40, 70}, {70, 50}};
        const Vertex vertices[] = {{{80, 10}, Color::Green(), {0, 0}}, {{110, 10}, Color::Green(), {1, 0}},
                                   {{95, 40}, Color::Blue(), {0.5f, 1}}};
        const int indices[] = {0, 1, 2};
        target.BeginFrame(Color(0.1f, 0.1f, 0.2f));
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
    }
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
    auto frame = [&window](Color colour) {
        window->BeginFrame(Color::Black());
        window->FillRect({0, 0, 50, 60}, colour);
        window->EndFrame();
    };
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

}  // namespace
