// A SkeletonGraphic must sit where the UI draws its rectangle: the skeleton origin on the pivot of the
// RectTransform (the centre of an Image on the same object), skeleton y up turned into the device's y
// down, and sizes scaled by the canvas scale factor like every other UI graphic.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::anim;

namespace {

// Keeps the rectangles the UI fills and the corners of every skeleton quad.
class RecordingDevice : public NullRenderDevice {
public:
    RecordingDevice() : NullRenderDevice(1136, 640) {}
    void FillRect(Rect rect, Color color) override {
        rects.push_back(rect);
        NullRenderDevice::FillRect(rect, color);
    }
    void FillTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       TextureId texture) override {
        quads.emplace_back(vertices.begin(), vertices.end());
        NullRenderDevice::FillTriangles(vertices, indices, texture);
    }
    std::vector<Rect> rects;
    std::vector<std::vector<Vertex>> quads;
};

Vec2 CentreOf(const std::vector<Vertex>& quad) {
    Vec2 sum{};
    for (const Vertex& v : quad) sum += v.position;
    return sum * (1.0f / static_cast<float>(quad.size()));
}

struct Placement {
    std::string name;
    float canvasScale;
    bool inPanel;  // under a panel anchored to the canvas's bottom-right corner
    Vec2 anchor;
    Vec2 anchoredPosition;
    Vec2 expectedCentre;  // screen pixels, top-left origin
};

void PrintTo(const Placement& placement, std::ostream* os) {
    *os << placement.name;
}

const Placement kPlacements[] = {
    {"TopLeft", 1, false, {0, 1}, {80, -60}, {80, 60}},
    {"Centre", 1, false, {0.5f, 0.5f}, {0, 0}, {568, 320}},
    {"BottomRight", 1, false, {1, 0}, {-90, 50}, {1046, 590}},
    // Canvas 757.3 x 426.7 units at 1.5 pixels each; the panel's top-left corner is 200 x 160 units up
    // and left of its pivot (-100, 80) from the bottom-right corner.
    {"ScaledCanvasInPanel", 1.5f, true, {0, 1}, {30, -20}, {881, 430}},
};

class SkeletonGraphicOnCanvas : public uitest::UiTest, public ::testing::WithParamInterface<Placement> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto device = std::make_unique<RecordingDevice>();
        m_Recorder = device.get();
        UseDevice(std::move(device));
    }
    RecordingDevice* m_Recorder = nullptr;
};

TEST_P(SkeletonGraphicOnCanvas, RootLandsOnTheCentreOfAnImageOnTheSameRectangle) {
    const Placement& p = GetParam();
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject()->GetComponent<CanvasScaler>();
    scaler->m_UiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->m_ScaleFactor = p.canvasScale;
    GameObject* parent = canvas->GetGameObject();
    if (p.inPanel) parent = MakeRect("Panel", parent, {1, 0}, {1, 0}, {-100, 80}, {200, 160})->GetGameObject();
    RectTransform* rect = MakeRect("Item", parent, p.anchor, p.anchor, p.anchoredPosition, {60, 40});
    rect->GetGameObject()->AddComponent<Image>();
    auto* graphic = rect->GetGameObject()->AddComponent<SkeletonGraphic>();
    graphic->SetSkeletonData(anim_test::LoadRig());
    const float ppu = 20;
    graphic->SetPixelsPerUnit(ppu);

    Step();
    ASSERT_EQ(m_Recorder->rects.size(), 1u);
    const Vec2 imageCentre = m_Recorder->rects[0].Center();
    EXPECT_NEAR(imageCentre.x, p.expectedCentre.x, 0.01f);
    EXPECT_NEAR(imageCentre.y, p.expectedCentre.y, 0.01f);

    ASSERT_EQ(graphic->Draw(*m_Recorder), 2);
    ASSERT_EQ(m_Recorder->quads.size(), 2u);
    // The 2 x 1 body is centred on the root bone.
    const std::vector<Vertex>& body = m_Recorder->quads[0];
    const Vec2 root = CentreOf(body);
    EXPECT_NEAR(root.x, imageCentre.x, 0.01f);
    EXPECT_NEAR(root.y, imageCentre.y, 0.01f);
    const float pixels = ppu * p.canvasScale;  // screen pixels per skeleton unit
    EXPECT_NEAR(std::abs(body[2].position.x - body[0].position.x), 2 * pixels, 0.01f);
    EXPECT_NEAR(std::abs(body[2].position.y - body[0].position.y), 1 * pixels, 0.01f);
    // Bottom-left of the attachment is below its top-right on a y-down screen.
    EXPECT_GT(body[0].position.y, body[2].position.y);
    // The hat sits at (1, 2.5) in skeleton space: right of and above the root on screen.
    const Vec2 hat = CentreOf(m_Recorder->quads[1]);
    EXPECT_NEAR(hat.x - root.x, 1 * pixels, 0.01f);
    EXPECT_NEAR(hat.y - root.y, -2.5f * pixels, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Placements, SkeletonGraphicOnCanvas, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return info.param.name; });

}  // namespace
