// The layout runs again exactly when something it depends on changed: each kind of change is laid out
// by the next frame, and a UI that does not change runs no pass at all.
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::RectNear;

namespace {

// A null device whose size can change under the UI, as a window's does.
class ResizableDevice : public NullRenderDevice {
public:
    // The base is built with the same 1136 × 640 that the size field starts with, so both agree
    // until a test writes a new size.
    ResizableDevice() : NullRenderDevice(1136, 640) {}
    // Answers from the public field, so a test resizes the screen by assigning to it between
    // frames and the next reader of Size sees the new value.
    Size2i Size() const override { return size; }
    Size2i size{1136, 640};
};

// Builds the column that several tests share and the two measures they compare. The screen stays
// at the canvas' reference size in those tests, so one UI unit is one pixel and the expected
// numbers can be read directly.
class LayoutChangesTest : public uitest::UiTest {
protected:
    // A column at the canvas' top-left corner that fits its height to three 100 × 20 rows and a label
    // that fits itself to its text.
    struct Column {
        // The canvas is the root of the column. Destroying its object is how the loops below clear
        // a case away.
        Canvas* canvas = nullptr;
        RectTransform* panel = nullptr;
        // In creation order, which a reordering case does not update: rows[2] stays the same
        // rectangle after it has become the first sibling.
        std::vector<RectTransform*> rows;
        Text* label = nullptr;
    };
    // Leaves the rows at tops 0, 20 and 40 with the label at 60, so the panel is 60 plus the
    // label's height. The frames at the end matter: callers read the pass counters straight
    // afterwards and need the building work to be over by then.
    Column MakeColumn() {
        Column c;
        c.canvas = MakeCanvas("Canvas");
        c.panel = MakeRect("Panel", c.canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {100, 10}, {0, 1});
        auto* group = c.panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        // With expansion off, the children keep their own heights and stack without gaps, which is
        // what makes the tops plain sums of the heights above.
        group->m_ChildForceExpandWidth = group->m_ChildForceExpandHeight = false;
        c.panel->GetGameObject()->AddComponent<ContentSizeFitter>()->m_VerticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 3; ++i) {
            c.rows.push_back(MakeRect("Row" + std::to_string(i), c.panel->GetGameObject(), {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {0, 0}, {100, 20}));
        }
        RectTransform* labelRect =
            MakeRect("Label", c.panel->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 10});
        c.label = labelRect->GetGameObject()->AddComponent<Text>();
        // The text may run past the 100 wide rectangle instead of wrapping, so its line count
        // comes from the newlines in the string alone.
        c.label->m_HorizontalOverflow = Text::HorizontalWrap::Overflow;
        c.label->SetText("One line");
        // This fitter sits inside the one on the panel: a new text has to change the label's
        // height first, and the panel's height follows from that.
        labelRect->GetGameObject()->AddComponent<ContentSizeFitter>()->m_VerticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        Steps(3);  // laid out and settled
        return c;
    }
    // Measured downwards from the top of the screen, so a lower row has a larger value.
    static float Top(RectTransform* rt) { return rt->GetScreenRect().y; }
    // The rectangle's own height in UI units, before any canvas scale.
    static float Height(RectTransform* rt) { return rt->GetSize().y; }
};

TEST_F(LayoutChangesTest, AnUnchangedUiRunsNoLayoutPass) {
    Column c = MakeColumn();
    // Both counters are taken after the column has settled. The pass count shows whether work was
    // done, and the version shows whether anything was marked as changed; a read that marked a
    // change would be caught by the second.
    const int passes = UiTree::Instance().LayoutPasses();
    const uint64_t version = UiLayoutVersion::Current();
    for (int i = 0; i < 5; ++i) {
        Step();
        // Reading rectangles and hit testing change nothing either.
        for (RectTransform* row : c.rows) (void)row->GetScreenRect();
        (void)UiTree::Instance().RaycastTop({50, 10});
    }
    EXPECT_EQ(UiTree::Instance().LayoutPasses(), passes);
    EXPECT_EQ(UiLayoutVersion::Current(), version);
    // Two rows of 20 lie above the third one, so the layout is still the one that was built.
    EXPECT_NEAR(Top(c.rows[2]), 40, 0.01f);
}

TEST_F(LayoutChangesTest, EachKindOfChangeIsLaidOutByTheNextFrame) {
    // The change is applied to a settled column and the check runs one frame later. The check is
    // handed the label's height from before the change, so it can tell what the label adds and
    // whether it grew.
    struct Case {
        const char* what;
        std::function<void(Column&)> change;
        std::function<void(Column&, float labelHeight)> check;
    };
    const Case cases[] = {
        {"a row resized", [](Column& c) { c.rows[1]->SetSizeDelta({100, 50}); },
         [](Column& c, float label) {
             // The rows above now take 20 + 50 = 70, and the three rows together 20 + 50 + 20 =
             // 90.
             EXPECT_NEAR(Top(c.rows[2]), 70, 0.01f);
             EXPECT_NEAR(Height(c.panel), 90 + label, 0.01f);
         }},
        {"a row switched off", [](Column& c) { c.rows[1]->GetGameObject()->SetActive(false); },
         [](Column& c, float label) {
             // An inactive row gives up its space: the third row moves up to 20 and two rows of 20
             // are left.
             EXPECT_NEAR(Top(c.rows[2]), 20, 0.01f);
             EXPECT_NEAR(Height(c.panel), 40 + label, 0.01f);
         }},
        {"a row destroyed", [](Column& c) { Destroy(c.rows[1]->GetGameObject()); },
         [](Column& c, float label) {
             // The checks read the third row and the panel and stay away from rows[1], whose
             // object has been destroyed.
             EXPECT_NEAR(Top(c.rows[2]), 20, 0.01f);
             EXPECT_NEAR(Height(c.panel), 40 + label, 0.01f);
         }},
        {"a row taken out", [](Column& c) { c.rows[1]->GetTransform()->SetParent(c.canvas->GetTransform()); },
         [](Column& c, float label) {
             // The row is still active but now hangs on the canvas, outside the group, so the
             // column closes up as if it were gone.
             EXPECT_NEAR(Top(c.rows[2]), 20, 0.01f);
             EXPECT_NEAR(Height(c.panel), 40 + label, 0.01f);
         }},
        {"rows reordered", [](Column& c) { c.rows[2]->GetTransform()->SetAsFirstSibling(); },
         [](Column& c, float label) {
             // The order is now rows[2], rows[0], rows[1], label. The tops change but the sum of
             // the heights does not, so the panel stays at 60 plus the label.
             EXPECT_NEAR(Top(c.rows[2]), 0, 0.01f);
             EXPECT_NEAR(Top(c.rows[0]), 20, 0.01f);
             EXPECT_NEAR(Height(c.panel), 60 + label, 0.01f);
         }},
        {"a row moved by other code is put back",
         [](Column& c) {
             // Goes through the Transform and not the RectTransform, as code unaware of the layout
             // would. Left alone, the row would sit at x 30 and y 25; the group owns its position
             // and brings it back to 0, 20.
             Transform* t = c.rows[1]->GetTransform();
             t->SetLocalPosition(t->GetLocalPosition() + Vec3{30, -5, 0});
         },
         [](Column& c, float) { EXPECT_TRUE(RectNear(c.rows[1]->GetScreenRect(), {0, 20, 100, 20})); }},
        {"the label's text grows", [](Column& c) { c.label->SetText("Two\nlines"); },
         [](Column& c, float label) {
             // Two lines are close to twice the height of one. The factor 1.8 leaves room for font
             // metrics while still ruling out a label that kept its old size.
             EXPECT_GT(Height(c.label->GetRectTransform()), label * 1.8f);
             // Uses the label's new height, so it holds only if the label's fitter and the panel's
             // fitter both took effect within the same frame.
             EXPECT_NEAR(Height(c.panel), 60 + Height(c.label->GetRectTransform()), 0.01f);
         }},
        {"the label's font grows", [](Column& c) { c.label->SetFontSize(c.label->GetFontSize() * 2); },
         [](Column& c, float label) {
             // One line at twice the font size, so the growth comes from the font and not from a
             // second line.
             EXPECT_GT(Height(c.label->GetRectTransform()), label * 1.8f);
             EXPECT_NEAR(Height(c.panel), 60 + Height(c.label->GetRectTransform()), 0.01f);
         }},
    };
    // Every case gets a fresh column, because a resized, hidden or destroyed row would spoil the
    // starting numbers of the next one.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Column c = MakeColumn();
        const float label = Height(c.label->GetRectTransform());
        // A label of zero height would let the growth checks pass for nearly any result, since 1.8
        // × 0 is 0. The case stops here if the text was not measured.
        ASSERT_GT(label, 5);
        ASSERT_NEAR(Height(c.panel), 60 + label, 0.01f);
        const int passes = UiTree::Instance().LayoutPasses();
        k.change(c);
        Step();
        // More than one pass is accepted here; the point is that the change was noticed. The test
        // with two trees further down insists on a single pass.
        EXPECT_GT(UiTree::Instance().LayoutPasses(), passes);
        k.check(c, label);
        // The canvas takes everything with it, including the row that one case moved from the
        // panel to the canvas. The frame that follows lets the engine run once without the old
        // column before the next is built.
        Destroy(c.canvas->GetGameObject());
        Step();
    }
}

// Passes leave hidden rectangles alone; one whose parent changed meanwhile is right when it is read
// while hidden, and its Transform (what drawing and the game read) is in place once it shows.
TEST_F(LayoutChangesTest, AHiddenRectangleFollowsChangesMadeWhileItWasHidden) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Anchored and pivoted at the bottom left, so the panel's size is also the position of its
    // top-right corner, and with it the badge's centre.
    RectTransform* panel = MakeRect("Panel", canvas->GetGameObject(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    // Centred on the panel's top-right corner, under a hidden holder.
    RectTransform* holder = MakeRect("Holder", panel->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* badge = MakeRect("Badge", holder->GetGameObject(), {1, 1}, {1, 1}, {0, 0}, {10, 10});
    Steps(2);
    // Before anything is hidden the Transform is at the panel's corner, 100. This makes sure the
    // later values come from the resizing.
    ASSERT_NEAR(badge->GetTransform()->GetPosition().x, 100, 0.01f);
    // The holder is switched off and not the badge, so the badge is hidden through its parent
    // while the panel above stays active and keeps being laid out.
    holder->GetGameObject()->SetActive(false);
    Step();
    panel->SetSizeDelta({200, 150});
    Steps(2);
    // Read while hidden: worked out on the spot.
    EXPECT_TRUE(RectNear(badge->GetWorldRect(), {195, 145, 10, 10}));

    // A second size, which nobody reads while the badge is hidden. The read above may already have
    // brought the badge up to date, so without this change the last checks could pass thanks to
    // that read.
    panel->SetSizeDelta({300, 250});
    Steps(2);
    holder->GetGameObject()->SetActive(true);
    Step();
    // Taken from the Transform on purpose: asking the rectangle could work the position out on the
    // spot and hide a Transform that was left behind.
    const Vec3 at = badge->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 300, 0.01f);
    EXPECT_NEAR(at.y, 250, 0.01f);
}

TEST_F(LayoutChangesTest, AnOutsideMoveOfAFreeRectangleIsKeptWithoutAPass) {
    Canvas* canvas = MakeCanvas("Canvas");
    // No group or fitter drives this rectangle, which is what separates it from the column's row
    // that gets put back.
    RectTransform* badge = MakeRect("Badge", canvas->GetGameObject(), {0, 1}, {0, 1}, {50, -50}, {20, 20});
    Steps(2);
    const int passes = UiTree::Instance().LayoutPasses();
    Transform* t = badge->GetTransform();
    t->SetLocalPosition(t->GetLocalPosition() + Vec3{10, -10, 0});  // as a tween does
    Steps(2);
    // Two frames have gone by and the move has not been taken for a layout change, so a running
    // tween does not cost a pass per frame.
    EXPECT_EQ(UiTree::Instance().LayoutPasses(), passes);
    // The centre is now 60 from the left and 60 from the top; half of the 20 × 20 size comes off,
    // which leaves 50, 50.
    EXPECT_TRUE(RectNear(badge->GetScreenRect(), {50, 50, 20, 20}));
    // The move was written to the Transform, yet the anchored position has followed it: 50 + 10 =
    // 60, and -50 - 10 = -60 below. A later pass therefore has nothing old to restore.
    EXPECT_NEAR(badge->GetAnchoredPosition().x, 60, 0.01f);
    EXPECT_NEAR(badge->GetAnchoredPosition().y, -60, 0.01f);
}

TEST_F(LayoutChangesTest, TheCanvasScaleFollowsTheDeviceSize) {
    auto owned = std::make_unique<ResizableDevice>();
    // Taken before the pointer is moved away: the fixture owns the device from UseDevice on, and
    // the test keeps this plain pointer to resize it.
    ResizableDevice* device = owned.get();
    UseDevice(std::move(owned));
    Canvas* canvas = MakeCanvas("Canvas");  // reference 1136 × 640, matching the width
    RectTransform* full = MakeRect("Full", canvas->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Anchored to the bottom-right corner with its centre 50 units in from both edges, so its 100
    // × 100 touches the corner exactly at whatever scale.
    RectTransform* corner = MakeRect("Corner", canvas->GetGameObject(), {1, 0}, {1, 0}, {-50, 50}, {100, 100});
    // The scale is the screen width over 1136: 2272 gives 2 and 568 gives 0.5, although the height
    // is still 640 in that case. The last entry goes back to the first size to show that the scale
    // also returns.
    struct Case {
        Size2i screen;
        float scale;
    } cases[] = {{{1136, 640}, 1}, {{2272, 1280}, 2}, {{568, 640}, 0.5f}, {{1136, 640}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.w << "x" << c.screen.h);
        device->size = c.screen;
        // A single frame must be enough to notice the new size and lay everything out with it.
        Step();
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-4f);
        EXPECT_TRUE(RectNear(full->GetScreenRect(), {0, 0, float(c.screen.w), float(c.screen.h)}, 0.05f));
        const float side = 100 * c.scale;
        // At 568 × 640 the side is 50 pixels, so the rectangle starts at 568 - 50 = 518 and 640 -
        // 50 = 590, counted from the top left.
        EXPECT_TRUE(RectNear(corner->GetScreenRect(), {c.screen.w - side, c.screen.h - side, side, side}, 0.05f));
        // The same size frame after frame costs no pass.
        const int passes = UiTree::Instance().LayoutPasses();
        Steps(2);
        EXPECT_EQ(UiTree::Instance().LayoutPasses(), passes);
    }
}

// The scale is looked at as the input is handled and again before the pass: a change between the two
// (the window resized, a scaler's setting) is laid out by the end of that same frame.
TEST_F(LayoutChangesTest, AScaleChangeAfterTheInputIsLaidOutInTheSameFrame) {
    auto owned = std::make_unique<ResizableDevice>();
    ResizableDevice* device = owned.get();
    UseDevice(std::move(owned));
    Canvas* canvas = MakeCanvas("Canvas");  // reference 1136 × 640, matching the width
    auto* scaler = canvas->GetGameObject()->GetComponent<CanvasScaler>();
    // Settles at scale 1, so the first case starts from a finished layout.
    Steps(2);
    std::function<void()> change;
    // The handler runs inside the frame, between the two looks at the scale. It clears the
    // function after calling it, so a case acts in one frame and not again in the next.
    Engine::Instance().AddPhaseHandler(Phase::AfterDelayedCalls, [&change](float, float) {
        if (change) change();
        change = nullptr;
    });
    // The cases build on one another and their order matters: the window stays 2272 wide, so the
    // smaller reference gives 2272 / 568 = 4, and the last case keeps that 4 without a change.
    struct Case {
        const char* what;
        std::function<void()> change;
        float scale;
    } cases[] = {
        {"the window", [device] { device->size = {2272, 1280}; }, 2},
        {"the reference", [scaler] { scaler->SetReferenceResolution({568, 320}); }, 4},
        {"nothing", nullptr, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null entry makes an empty function, which the handler skips.
        change = c.change;
        Step();
        // The pass itself scales the canvas' transform: read without asking the rectangle again.
        EXPECT_NEAR(canvas->GetGameObject()->GetTransform()->GetLocalScale().x, c.scale, 1e-4f);
    }
}

TEST_F(LayoutChangesTest, ADeviceNobodyCountsDrawsGetsNoUiDrawingButTheLayout) {
    // The cast is unchecked: the fixture's device has to be a NullRenderDevice for SetDrawsWorld
    // and the counts to be usable.
    auto* device = static_cast<NullRenderDevice*>(m_Device.get());
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {200, 10}, {0, 1});
    panel->GetGameObject()->AddComponent<ContentSizeFitter>()->m_VerticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    panel->GetGameObject()->AddComponent<Text>()->SetText("Three\nshort\nlines");
    MakeImage("Box", canvas->GetGameObject(), {0, 0}, {50, 50});

    device->SetDrawsWorld(false);
    Steps(2);
    // Counts cannot be negative, so a sum of zero means that none of the three kinds was drawn.
    EXPECT_EQ(device->Counts().texts + device->Counts().rects + device->Counts().textures, 0);
    // The panel was made 10 high, so more than 30 can only come from the fitter measuring the
    // three lines of text.
    EXPECT_GT(panel->GetSize().y, 30);  // laid out all the same

    // The same scene is drawn as soon as the switch is back on, which proves that the zero above
    // came from the switch and not from an empty scene.
    device->SetDrawsWorld(true);
    Step();
    EXPECT_GT(device->Counts().texts, 0);
    EXPECT_GT(device->Counts().rects, 0);
}

}  // namespace

namespace {

// Two trees side by side: a change inside one lays out that tree alone, and the other stays as it was; a
// change that may reach every tree lays out both.
TEST_F(LayoutChangesTest, AChangeInsideOneTreeLaysOutOnlyThatTree) {
    // treesPerPass is how many canvases the one pass after the change may lay out: 1 when the
    // change stays in its tree, 2 when it reaches both.
    struct Case {
        const char* what;
        std::function<void(Column&)> change;
        int treesPerPass;
        std::function<void(Column&)> check;
    };
    const Case cases[] = {
        {"the label's text grows", [](Column& c) { c.label->SetText("Two\nlines\nmore"); }, 1,
         [](Column& c) { EXPECT_NEAR(Height(c.panel), 60 + Height(c.label->GetRectTransform()), 0.01f); }},
        {"a row resized", [](Column& c) { c.rows[1]->SetSizeDelta({100, 50}); }, 1,
         [](Column& c) { EXPECT_NEAR(Top(c.rows[2]), 70, 0.01f); }},
        {"a row switched off", [](Column& c) { c.rows[1]->GetGameObject()->SetActive(false); }, 1,
         [](Column& c) { EXPECT_NEAR(Top(c.rows[2]), 20, 0.01f); }},
        {"a row moved by other code is put back",
         [](Column& c) {
             Transform* t = c.rows[1]->GetTransform();
             t->SetLocalPosition(t->GetLocalPosition() + Vec3{30, -5, 0});
         },
         1, [](Column& c) { EXPECT_TRUE(RectNear(c.rows[1]->GetScreenRect(), {0, 20, 100, 20})); }},
        {"a row taken out", [](Column& c) { c.rows[1]->GetTransform()->SetParent(c.canvas->GetTransform()); }, 2,
         [](Column& c) { EXPECT_NEAR(Top(c.rows[2]), 20, 0.01f); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both columns have the same numbers but live under separate canvases, so each one is a
        // tree of its own.
        Column changed = MakeColumn();
        Column other = MakeColumn();
        // Building the second column is itself a change, so both trees settle again before the
        // counters are read.
        Steps(2);
        const float otherLabel = Height(other.label->GetRectTransform());
        UiTree& tree = UiTree::Instance();
        // Passes and canvas layouts are counted apart: one pass may lay out one tree or several,
        // and the difference between the counters tells which.
        const int passes = tree.LayoutPasses(), trees = tree.CanvasLayouts();
        k.change(changed);
        Step();
        // Stops the case unless exactly one pass ran, because the number of trees below is only
        // meaningful for a single pass.
        ASSERT_EQ(tree.LayoutPasses(), passes + 1);
        EXPECT_EQ(tree.CanvasLayouts(), trees + k.treesPerPass);
        // The counters have been compared by now, so these frames may run further passes without
        // disturbing the result.
        Steps(3);  // settled
        k.check(changed);
        EXPECT_NEAR(Top(other.rows[2]), 40, 0.01f);
        // Compared with the height measured before the change, so a layout that leaked into the
        // other tree would show up here as well as in the count.
        EXPECT_NEAR(Height(other.panel), 60 + otherLabel, 0.01f);
        Destroy(changed.canvas->GetGameObject());
        Destroy(other.canvas->GetGameObject());
        Step();
    }
}

// A label's natural size is read only by a fitter on it or a layout group around it: a new text
// anywhere else lays nothing out.
TEST_F(LayoutChangesTest, ANewTextIsLaidOutOnlyWhereALayoutReadsItsSize) {
    // fitterOn and groupOn matter only when the matching component is added. The switched-off
    // variants show that a component's presence is not enough: it has to be enabled to read the
    // label's size.
    struct Case {
        const char* what;
        bool fitter, fitterOn, group, groupOn;
        bool laidOut;
    };
    const Case cases[] = {
        {"a plain label", false, false, false, false, false},
        {"a label that fits itself", true, true, false, false, true},
        {"a label whose fitter is off", true, false, false, false, false},
        {"a label in a row", false, false, true, true, true},
        {"a label in a row that is off", false, false, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* panel = MakeRect("Panel", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {200, 40}, {0, 1});
        if (k.group) panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>()->SetEnabled(k.groupOn);
        RectTransform* rect = MakeRect("Label", panel->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 10});
        auto* label = rect->GetGameObject()->AddComponent<Text>();
        label->m_HorizontalOverflow = Text::HorizontalWrap::Overflow;
        label->SetText("One line");
        if (k.fitter) {
            auto* fitter = rect->GetGameObject()->AddComponent<ContentSizeFitter>();
            fitter->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
            fitter->SetEnabled(k.fitterOn);
        }
        Steps(3);  // laid out and settled
        const float height = Height(rect);
        const int passes = UiTree::Instance().LayoutPasses();
        label->SetText("Two\nlines");
        Step();
        // Compares the two truth values, so the test fails both when a needed pass is missing and
        // when a needless one runs.
        EXPECT_EQ(UiTree::Instance().LayoutPasses() > passes, k.laidOut);
        // Growth is asked only of a label with a working fitter. For a label in a row the test
        // looks at the pass alone.
        if (k.fitter && k.fitterOn) EXPECT_GT(Height(rect), height * 1.8f);
        Destroy(canvas->GetGameObject());
        Step();
    }
}

// A rectangle given a new anchored position takes its subtree along at once, and the next pass leaves
// the subtree where it is.
TEST_F(LayoutChangesTest, AMovedRectangleTakesItsSubtreeAlong) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {200, 100}, {0, 1});
    RectTransform* child = MakeRect("Child", panel->GetGameObject(), {0, 1}, {0, 1}, {20, -10}, {50, 30}, {0, 1});
    // Anchored and pivoted at the child's bottom-right corner. The child ends at 70 across and 40
    // down, so this 10 × 10 rectangle starts at 60, 30.
    RectTransform* grandchild = MakeRect("Grandchild", child->GetGameObject(), {1, 0}, {1, 0}, {0, 0}, {10, 10}, {1, 0});
    Steps(2);
    ASSERT_TRUE(RectNear(child->GetScreenRect(), {20, 10, 50, 30}));
    ASSERT_TRUE(RectNear(grandchild->GetScreenRect(), {60, 30, 10, 10}));
    // Moves everything by 30 to the right and 15 down on screen. No frame runs before the next two
    // checks, so the subtree must follow through the call itself: 20, 10 becomes 50, 25 and 60, 30
    // becomes 90, 45.
    panel->SetAnchoredPosition({30, -15});
    EXPECT_TRUE(RectNear(child->GetScreenRect(), {50, 25, 50, 30}));
    EXPECT_TRUE(RectNear(grandchild->GetScreenRect(), {90, 45, 10, 10}));
    Step();
    // The same numbers after a frame: a pass that applied the move a second time would put the
    // child at 80, 40.
    EXPECT_TRUE(RectNear(child->GetScreenRect(), {50, 25, 50, 30}));
    EXPECT_TRUE(RectNear(grandchild->GetScreenRect(), {90, 45, 10, 10}));
    // Checks the Transforms as well as the rectangles. Both pivots are on the left edge, so the
    // distance between them is the child's own offset of 20.
    EXPECT_NEAR(child->GetTransform()->GetPosition().x - panel->GetTransform()->GetPosition().x, 20, 0.01f);
}

}  // namespace
