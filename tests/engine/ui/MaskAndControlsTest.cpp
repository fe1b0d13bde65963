// Unmask holes, clipping of hits, the safe area and the on-screen controls.
#include "UiTestSupport.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using uitest::RectNear;

namespace {

// Tests of pointer hits and drawing around masks, of anchors taken from the safe area, and of the
// on-screen stick and button. Each test builds a small canvas, feeds input or changes a rectangle,
// and reads results after a Step where a frame has to run. On the default 1136 × 640 screen,
// anchored positions count y upward from the anchor, while pointer positions and screen rectangles
// count it downward from the top, so the expected numbers flip the sign of y.
class MaskTest : public uitest::UiTest {};

TEST_F(MaskTest, UnmaskHoleFollowsItsTarget) {
    Canvas* game = MakeCanvas("Game", 0);
    // The centre lands at (568 - 200, 320 - 100) = (368, 220), so the target covers 308..428 ×
    // 190..250.
    Image* target = MakeImage("Target", game->GetGameObject(), {-200, 100}, {120, 60});
    int clicks = 0;
    target->GetGameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    // Order 50 puts this canvas over the game's 0, so the dim gets presses first and the button is
    // reached only through the hole.
    Canvas* tutorial = MakeCanvas("Tutorial", 50);
    RectTransform* dim = MakeRect("Dim", tutorial->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dim->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.7f});
    // The hole starts as 10 × 10 in the middle of the screen, so it can match the target only if
    // the fit moves and resizes it.
    RectTransform* hole =
        MakeRect("Hole", dim->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* unmask = hole->GetGameObject()->AddComponent<Unmask>();
    unmask->SetFitOnLateUpdate(true);
    unmask->SetFitTarget(target->GetRectTransform());

    Rect expected = target->GetRectTransform()->GetScreenRect();
    EXPECT_TRUE(RectNear(hole->GetScreenRect(), expected));  // fitted at once
    Rect found;
    ASSERT_TRUE(Unmask::FindHole(dim->GetGameObject(), found));
    EXPECT_TRUE(RectNear(found, expected));

    // The target moves: the next late update refits the hole.
    target->GetRectTransform()->SetAnchoredPosition({150, -50});
    // The refit happens in the late update, so the hole is compared only after a whole frame has
    // run.
    Step();
    Rect moved = target->GetRectTransform()->GetScreenRect();
    EXPECT_TRUE(RectNear(hole->GetScreenRect(), moved));

    // Through the hole the target is reachable; elsewhere the dim takes the press.
    ClickAt(moved.Center());
    EXPECT_EQ(clicks, 1);
    // The target now covers 658..778 × 340..400, clear of its old place. The old centre is
    // therefore plain dim again and the click count stays at 1.
    ClickAt(expected.Center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UiTree::Instance().RaycastTop(expected.Center()), dim->GetGameObject());
}

TEST_F(MaskTest, UnmaskDrawsTheDimAroundTheHole) {
    auto device = std::make_unique<NullRenderDevice>(1136, 640);
    // The raw pointer is taken before the move, which leaves `device` empty; the counters are read
    // through it afterwards.
    NullRenderDevice* counts = device.get();
    UseDevice(std::move(device));
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* dim = MakeRect("Dim", canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    dim->GetGameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    Step();
    // The first frame has no hole and draws the dim as one rectangle. Subtracting this count later
    // leaves the rectangles added by the second frame.
    int whole = counts->Counts().rects;
    EXPECT_EQ(whole, 1);
    // The hole covers 518..618 × 270..370, away from every screen edge, so all four strips around
    // it have an area.
    MakeRect("Hole", dim->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100})
        ->GetGameObject()
        ->AddComponent<Unmask>();
    Step();
    EXPECT_EQ(counts->Counts().rects - whole, 4);  // above, below, left and right of the hole
}

TEST_F(MaskTest, MasksClipHitsOfTheirChildren) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* view =
        MakeRect("View", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {100, 100}, {0, 1});
    view->GetGameObject()->AddComponent<RectMask2D>();
    // The image is centred on the 100 × 100 view and reaches from -150 to 250 on both axes. The
    // point (150, 50) is thus inside the image but outside the mask.
    Image* inside = MakeImage("Big", view->GetGameObject(), {0, 0}, {400, 400});
    EXPECT_EQ(UiTree::Instance().RaycastTop({50, 50}), inside->GetGameObject());
    EXPECT_EQ(UiTree::Instance().RaycastTop({150, 50}), nullptr);  // drawn there, but clipped away
}

TEST_F(MaskTest, SafeAreaSetsAnchorsFromTheArea) {
    UiScreen::SetSizeOverride({1000, 500});
    Canvas* canvas = MakeCanvas("Canvas");
    // The offset and size start non-zero on purpose: the last check matches the area exactly only
    // if SafeArea clears them as well as setting the anchors.
    RectTransform* panel =
        MakeRect("Panel", canvas->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {50, 50});
    auto* safe = panel->GetGameObject()->AddComponent<SafeArea>();
    EXPECT_EQ(panel->GetAnchorMin(), Vec2(0, 0));  // the default is the whole screen
    EXPECT_EQ(panel->GetAnchorMax(), Vec2(1, 1));
    // The area counts y from the bottom. The anchors become 50 / 1000 = 0.05 and 950 / 1000 = 0.95
    // across, and 0 and 480 / 500 = 0.96 upward; seen from the top, the panel starts at 500 - 480
    // = 20.
    UiScreen::SetSafeArea({50, 0, 900, 480});  // notch on both sides, a bar at the top
    Step();
    EXPECT_EQ(panel->GetAnchorMin(), Vec2(0.05f, 0));
    EXPECT_EQ(panel->GetAnchorMax(), Vec2(0.95f, 0.96f));
    EXPECT_EQ(safe->GetAppliedArea(), (Rect{50, 0, 900, 480}));
    EXPECT_TRUE(RectNear(panel->GetScreenRect(), {50, 20, 900, 480}));
}

class ControlsTest : public uitest::UiTest {
protected:
    // A stick whose ring (radius 100) is centred at screen (300, 400).
    OnScreenStick* MakeStick(float deadZone) {
        Canvas* canvas = MakeCanvas("Canvas");
        // The image is transparent but still takes the press that starts a touch.
        Image* area = MakeImage("Stick", canvas->GetGameObject(), {-268, -80}, {200, 200}, Color::Clear());
        RectTransform* ring =
            MakeRect("Ring", area->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        RectTransform* knob =
            MakeRect("Knob", ring->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
        auto* stick = area->GetGameObject()->AddComponent<OnScreenStick>();
        stick->m_Background = ring;
        stick->m_Handle = knob;
        stick->m_DeadZone = deadZone;
        return stick;
    }
};

TEST_F(ControlsTest, StickAxesFollowTheDrag) {
    struct Case {
        const char* name;
        Vec2 pointer;
        float deadZone;
        Vec2 expected;
    };
    // An axis is the offset from (300, 400) divided by the radius 100, with y flipped. (500, 200)
    // is 283 away and is cut to length 1, giving 0.70711 twice. (310, 405) is 0.11 away, under the
    // dead zone of 0.2, and gives zero; (330, 400) passes as 0.3, not rescaled from the zone's
    // edge.
    const Case cases[] = {
        {"right half way", {350, 400}, 0, {0.5f, 0}},
        {"up is positive", {300, 330}, 0, {0, 0.7f}},
        {"beyond the ring is clamped", {300, 700}, 0, {0, -1}},
        {"diagonal past the ring", {500, 200}, 0, {0.70711f, 0.70711f}},
        {"inside the dead zone", {310, 405}, 0.2f, {0, 0}},
        {"just outside the dead zone", {330, 400}, 0.2f, {0.3f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case puts its stick in the same place, so the engine is reset first and the
        // renderer installed again before the new stick is made.
        Engine::Instance().Reset();
        InstallUiRenderer();
        OnScreenStick* stick = MakeStick(c.deadZone);
        int starts = 0, ends = 0;
        stick->onTouchStart.AddListener([&] { ++starts; });
        stick->onTouchEnd.AddListener([&] { ++ends; });
        // Pressing at the exact centre gives no deflection, so the values checked below come from
        // the move alone.
        Step([](Input& in) { in.InjectMouseDown(0, {300, 400}); });
        EXPECT_TRUE(stick->IsTouching());
        Step([&](Input& in) { in.InjectMouseMove(c.pointer); });
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-3f);
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-3f);
        Vec2 knob = stick->m_Handle->GetAnchoredPosition();
        // The knob shows the reported value times the radius, so it stays at rest inside the dead
        // zone and stops at the ring beyond it.
        EXPECT_NEAR(knob.x, c.expected.x * 100, 0.1f);
        EXPECT_NEAR(knob.y, c.expected.y * 100, 0.1f);
        // The release may be far outside the stick, even below the screen at y 700, and must still
        // end the touch and centre the knob.
        Step([&](Input& in) { in.InjectMouseUp(0, c.pointer); });
        EXPECT_EQ(stick->Direction(), Vec2(0, 0));
        EXPECT_EQ(stick->m_Handle->GetAnchoredPosition(), Vec2(0, 0));
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(ControlsTest, StickReleasesWhenHidden) {
    OnScreenStick* stick = MakeStick(0);
    int ends = 0;
    stick->onTouchEnd.AddListener([&] { ++ends; });
    Step([](Input& in) { in.InjectMouseDown(0, {350, 400}); });
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);
    // No pointer release is sent and no frame runs: deactivating the object must itself zero the
    // axes and report the end once.
    stick->GetGameObject()->SetActive(false);
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(ControlsTest, ButtonReportsHeldAndEdges) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Jump", canvas->GetGameObject(), {0, 0}, {100, 100});
    auto* button = image->GetGameObject()->AddComponent<OnScreenButton>();
    struct Seen {
        bool held, down, up;
    };
    std::vector<Seen> seen;
    struct Reader : Component {
        // Samples the button as game code would, from inside Update, where the one-frame edges
        // have to be visible.
        void Update() override { out->push_back({button->IsHeld(), button->WentDown(), button->WentUp()}); }
        OnScreenButton* button = nullptr;
        std::vector<Seen>* out = nullptr;
    };
    auto* reader = canvas->GetGameObject()->AddComponent<Reader>();
    // Both pointers must be set before the first Step, because Update uses them without a check.
    reader->button = button;
    reader->out = &seen;
    Step([](Input& in) { in.InjectMouseDown(0, {568, 320}); });
    Step();
    Step([](Input& in) { in.InjectMouseUp(0, {0, 0}); });  // released anywhere
    Step();
    // One Update per Step gives four samples; the assert also guards the indexing below.
    ASSERT_EQ(seen.size(), 4u);
    // Held, down and up should read 1 1 0 on the press, 1 0 0 while held, 0 0 1 on the release and
    // 0 0 0 afterwards, so each edge lasts one frame.
    EXPECT_TRUE(seen[0].held && seen[0].down && !seen[0].up);
    EXPECT_TRUE(seen[1].held && !seen[1].down && !seen[1].up);
    EXPECT_TRUE(!seen[2].held && !seen[2].down && seen[2].up);
    EXPECT_TRUE(!seen[3].held && !seen[3].down && !seen[3].up);
}

}  // namespace
