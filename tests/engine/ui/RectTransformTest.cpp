// Rectangles to screen: anchors, pivots, offsets, nesting and the canvas scaler.
#include <cmath>

#include "UiTestSupport.h"

using namespace engine;
using uitest::RectNear;

namespace {

// Checks how anchors, pivot, position and size turn into screen rectangles, alone, nested and
// under a canvas scaler, and how changes made through the rectangle or its Transform carry over.
// Layout positions count y upward, while screen rectangles start at the top left and count it
// downward. Most checks read the rectangle straight after a change without running a frame, so the
// getters must give up-to-date results.
class RectTransformTest : public uitest::UiTest {};

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expectedScreen;  // top-left origin
};

TEST_F(RectTransformTest, AnchorsAndPivotsGiveScreenRectangles) {
    // With stretched anchors the size is added to the parent's: 1136 - 40 = 1096 and 640 - 20 =
    // 620, leaving margins of 20 and 10. In the bottom-right case the pivot sits at (1131, 635),
    // so the box starts at (1081, 585). With pivot (0, 0) the box grows right and up from the
    // centre, so its top is 320 - 100 = 220.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {518, 295, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {10, 20, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1096, 620}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {1081, 585, 50, 50}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 0, 1136, 80}},
        {"offset pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 100}, {568, 220, 100, 100}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt =
            MakeRect(c.name, canvas->GetGameObject(), c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        EXPECT_TRUE(RectNear(rt->GetScreenRect(), c.expectedScreen));
    }
}

// One screen size and match value; a match of 0 scales by width, 1 by height.
struct ScalerCase {
    Size2i screen;
    float match;
    float expectedScale;
};

TEST_F(RectTransformTest, ScalerMatchesWidthOrHeight) {
    // The reference is 1136 × 640. Halfway between width and height the scale is the geometric
    // mean of both ratios: about 1.6901 and 1.6875 give 1.6888.
    const ScalerCase cases[] = {
        {{1136, 640}, 0, 1.0f},
        {{2272, 1280}, 0, 2.0f},
        {{2436, 1125}, 0, 2436.0f / 1136},  // a long phone matched by width
        {{2436, 1125}, 1, 1125.0f / 640},   // … and by height
        {{1920, 1080}, 0.5f, std::sqrt((1920.0f / 1136) * (1080.0f / 640))},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject()->GetComponent<CanvasScaler>();
    // Anchored and pivoted at the top right, the box shows both the canvas's far edge and the
    // scale of its content.
    RectTransform* corner =
        MakeRect("Corner", canvas->GetGameObject(), {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h << " match " << c.match);
        UiScreen::SetSizeOverride(c.screen);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.expectedScale, 1e-3f);
        // The canvas measures the screen in scaled units: 2436 × 1125 matched by height has scale
        // 1.758 and a canvas of about 1386 × 640.
        Vec2 canvasSize = canvas->GetRectTransform()->GetSize();
        EXPECT_NEAR(canvasSize.x, c.screen.w / c.expectedScale, 0.05f);
        EXPECT_NEAR(canvasSize.y, c.screen.h / c.expectedScale, 0.05f);
        float side = 100 * c.expectedScale;
        EXPECT_TRUE(RectNear(corner->GetScreenRect(), {c.screen.w - side, 0, side, side}, 0.05f));
    }
}

TEST_F(RectTransformTest, ConstantPixelSizeUsesItsFactor) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetGameObject()->GetComponent<CanvasScaler>();
    scaler->m_UiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->m_ScaleFactor = 2;
    UiScreen::SetSizeOverride({2000, 1000});
    RectTransform* box = MakeRect("Box", canvas->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});
    // Factor 2 makes 10 units 20 pixels whatever the screen size, so the box at the bottom starts
    // at 1000 - 20 = 980.
    EXPECT_TRUE(RectNear(box->GetScreenRect(), {0, 980, 20, 20}));
}

TEST_F(RectTransformTest, NestedRectanglesFollowParentSizeAndScale) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel =
        MakeRect("Panel", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* inner = MakeRect("Inner", panel->GetGameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    // The panel covers 368..768 × 220..420 and the inner one fills its left half, 200 wide.
    EXPECT_TRUE(RectNear(inner->GetScreenRect(), {368, 220, 200, 200}));

    panel->SetSizeDelta({600, 200});
    // The panel grows about its centre pivot to 268..868, and the inner half follows to 300.
    EXPECT_TRUE(RectNear(inner->GetScreenRect(), {268, 220, 300, 200}));

    panel->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    // Halving the scale shrinks the panel to 300 × 100 about its pivot, covering 418..718 ×
    // 270..370; the child's anchors still take half of that.
    EXPECT_TRUE(RectNear(inner->GetScreenRect(), {418, 270, 150, 100}));
    // World corners count y upward, so the bottom-left corner has the smaller y.
    auto corners = inner->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 418, 0.01f);  // bottom-left
    EXPECT_NEAR(corners[0].y, 270, 0.01f);
    EXPECT_NEAR(corners[2].x, 568, 0.01f);  // top-right
    EXPECT_NEAR(corners[2].y, 370, 0.01f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndParentEdges) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* stretched = MakeRect("Stretched", canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(stretched->rect().w, 300);
    // The anchors stay stretched, so the size is stored as a difference from the parent's width:
    // -836.
    EXPECT_FLOAT_EQ(stretched->GetSizeDelta().x, 300 - 1136);
    EXPECT_FLOAT_EQ(stretched->rect().h, 640);

    RectTransform* edge =
        MakeRect("Edge", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 80);
    // Each call sets one axis only; the right edge's inset and width must survive this one. The
    // left side ends at 1136 - 10 - 80 = 1046.
    edge->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 40);
    EXPECT_TRUE(RectNear(edge->GetScreenRect(), {1136 - 90, 20, 80, 40}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    // Tweens move the Transform; layout passes must keep that move instead of snapping back.
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* box =
        MakeRect("Box", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Lays the box out first, so that the local position read next is the one layout gave it.
    box->Refresh();
    Vec3 local = box->GetTransform()->GetLocalPosition();
    box->GetTransform()->SetLocalPosition({local.x + 30, local.y - 10, 0});
    Step();
    EXPECT_EQ(box->GetAnchoredPosition(), Vec2(30, -10));
    // Thirty to the right and ten down from the centred 518, 270.
    EXPECT_TRUE(RectNear(box->GetScreenRect(), {548, 280, 100, 100}));
}

TEST_F(RectTransformTest, ScreenPointsToLocalAndContainment) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* box = MakeRect("Box", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {100, 100}, {0, 1});
    // The pivot is at the screen's top-left corner, so only the sign of y changes.
    EXPECT_EQ(box->ScreenPointToLocal({10, 20}), Vec2(10, -20));
    EXPECT_TRUE(box->ContainsScreenPoint({50, 50}));
    EXPECT_FALSE(box->ContainsScreenPoint({150, 50}));
    EXPECT_FALSE(box->ContainsScreenPoint({50, 101}));
}

}  // namespace
