// A UI frame drawn on the offscreen device with the software renderer, checked by its pixels.
#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlOffscreenDevice.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class UiRenderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto device = SdlOffscreenDevice::Create(320, 180);
        ASSERT_NE(device, nullptr);
        m_Offscreen = device.get();
        UseDevice(std::move(device));
        // The runtime registers this loader in the game; the UI library alone does not.
        Resources::RegisterLoader<Sprite>("sprite", [](const std::string& path) {
            return std::const_pointer_cast<Sprite>(Sprite::Load(path));
        });
        // As the game's runner does: the frame begins before and ends after every drawing handler.
        Engine::Instance().AddPhaseHandler(
            Phase::Render, [this](float, float) { m_Offscreen->BeginFrame(Color::Black()); }, -1000);
        Engine::Instance().AddPhaseHandler(
            Phase::Render, [this](float, float) { m_Offscreen->EndFrame(); }, 1000);
    }
    Canvas* MakeScreenCanvas(const std::string& name, int order) {
        Canvas* canvas = MakeCanvas(name, order);
        canvas->GetGameObject()->GetComponent<CanvasScaler>()->SetReferenceResolution({320, 180});
        return canvas;
    }
    void Grab() { ASSERT_TRUE(m_Offscreen->ReadLastFrame(m_Pixels, m_Size)); }
    Rgba At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * m_Size.w + x) * 4;
        return {m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2], m_Pixels[i + 3]};
    }
    // Pixels in the screen rectangle whose every channel is above `level`.
    int BrightPixels(Rect r, int level = 200) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                Rgba p = At(x, y);
                n += (p.r > level && p.g > level && p.b > level) ? 1 : 0;
            }
        }
        return n;
    }

    SdlOffscreenDevice* m_Offscreen = nullptr;
    std::vector<std::uint8_t> m_Pixels;
    Size2i m_Size;
};

TEST_F(UiRenderTest, ButtonWithLabelShowsItsSpriteAndText) {
    Canvas* canvas = MakeScreenCanvas("Canvas", 0);
    Image* image = MakeImage("Button", canvas->GetGameObject(), {0, 0}, {160, 60});
    image->SetSprite(Resources::Load<Sprite>("Sprites/UI/btn_green"));
    ASSERT_NE(image->GetSprite(), nullptr);
    ASSERT_FALSE(image->GetSprite()->placeholder);
    image->SetType(Image::Type::Sliced);
    image->GetGameObject()->AddComponent<Button>();
    RectTransform* labelRect = MakeRect("Label", image->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* label = labelRect->GetGameObject()->AddComponent<Text>();
    label->SetText("OK");
    label->SetFontSize(28);
    label->SetColor(Color::White());
    label->SetAlignment(TextAnchor::MiddleCenter);
    Step();
    Grab();
    if (const char* shot = std::getenv("UI_TEST_SHOT")) m_Offscreen->CaptureToPng(shot);

    // The button covers 80..240 × 60..120; its body is green and outside it stays black.
    Rgba body = At(100, 70);
    EXPECT_GT(body.g, body.r + 40);
    EXPECT_GT(body.g, body.b + 40);
    Rgba outside = At(40, 20);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
    // The white label sits in the middle of the button, not at its ends.
    EXPECT_GT(BrightPixels({130, 70, 60, 40}), 40);
    EXPECT_EQ(BrightPixels({88, 85, 30, 25}), 0);
    EXPECT_EQ(BrightPixels({202, 85, 30, 25}), 0);
}

TEST_F(UiRenderTest, CanvasesDrawBySortingOrderAndGroupsFade) {
    Canvas* top = MakeScreenCanvas("Top", 10);
    Canvas* bottom = MakeScreenCanvas("Bottom", 0);
    MakeImage("Blue", bottom->GetGameObject(), {0, 0}, {100, 100}, Color::Blue());
    MakeImage("Red", top->GetGameObject(), {30, 0}, {100, 100}, Color::Red());
    Step();
    Grab();
    Rgba overlap = At(160, 90), blueOnly = At(115, 90);
    EXPECT_GT(overlap.r, 200);
    EXPECT_LT(overlap.b, 50);
    EXPECT_GT(blueOnly.b, 200);

    top->SetSortingOrder(-1);
    Step();
    Grab();
    EXPECT_GT(At(160, 90).b, 200);

    auto* group = bottom->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    Step();
    Grab();
    EXPECT_GT(At(160, 90).r, 200);  // the blue one is gone, the red one shows
    EXPECT_EQ(At(115, 90).b, 0);
}

TEST_F(UiRenderTest, FilledImageShowsItsAmount) {
    Canvas* canvas = MakeScreenCanvas("Canvas", 0);
    Image* bar = MakeImage("Bar", canvas->GetGameObject(), {0, 0}, {200, 20});
    bar->SetSprite(Resources::Load<Sprite>("Sprites/UI/panel"));
    ASSERT_NE(bar->GetSprite(), nullptr);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Step();
    Grab();
    // The bar spans x 60..260; a quarter is 60..110.
    Rgba filled = At(80, 90), empty = At(200, 90);
    EXPECT_GT(filled.r + filled.g + filled.b, 30);
    EXPECT_EQ(empty.r + empty.g + empty.b, 0);

    bar->SetFillMethod(Image::FillMethod::Radial360);
    bar->SetFillAmount(0.5f);  // from the bottom, clockwise: the left half
    Step();
    Grab();
    Rgba left = At(100, 90), right = At(220, 90);
    EXPECT_GT(left.r + left.g + left.b, 30);
    EXPECT_EQ(right.r + right.g + right.b, 0);

    // Without a sprite the fill cuts the plain colour rectangle the same way.
    bar->SetSprite(nullptr);
    bar->SetColor(Color::Green());
    bar->SetFillMethod(Image::FillMethod::Vertical);
    bar->SetFillAmount(0.5f);  // from the bottom: 90..100
    Step();
    Grab();
    EXPECT_GT(At(150, 95).g, 200);
    EXPECT_EQ(At(150, 84).g, 0);
}

}  // namespace
