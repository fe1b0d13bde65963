// Layout groups, layout elements and content size fitters.
#include "UiTestSupport.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::RectNear;

namespace {

// Builds a panel and its children for the tests below, which mostly force a rebuild by hand and
// then compare screen rectangles without running a frame.
class LayoutTest : public uitest::UiTest {
protected:
    // A 400 × 200 panel at the canvas' top-left corner, so screen rectangles read as panel offsets.
    RectTransform* MakePanel(Vec2 size = {400, 200}) {
        Canvas* canvas = MakeCanvas("Canvas");
        return MakeRect("Panel", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, size, {0, 1});
    }
    // The children start centred in the panel with no offset, a place that no expected result of a
    // group shares, so a child the group failed to move is noticed. They come back in sibling
    // order, the order in which groups place them.
    std::vector<RectTransform*> AddChildren(RectTransform* panel, std::vector<Vec2> sizes) {
        std::vector<RectTransform*> out;
        for (size_t i = 0; i < sizes.size(); ++i) {
            out.push_back(MakeRect("Child" + std::to_string(i), panel->GetGameObject(), {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, sizes[i]));
        }
        return out;
    }
};

// One arrangement of the same two children. controlSize and forceExpand are each applied to both
// axes, and expected holds one screen rectangle per child in sibling order.
struct RowCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    bool controlSize, forceExpand;
    std::vector<Rect> expected;
};

// The padding leaves 370 × 180 for the children, which need 50 + 10 + 100 = 160 across. Centred,
// half of the spare 210 goes in front: 10 + 105 = 115. At the lower right they end at 380 and
// start at 220. Expanded slots get 105 more each, so the second begins at 10 + 155 + 10 = 175.
// Controlled sizes split 370 - 10 into two widths of 180. Across the row each child is aligned by
// itself: middle tops are 5 + (180 - 20) / 2 = 85 and 5 + (180 - 40) / 2 = 75.
TEST_F(LayoutTest, RowsAndColumnsPlaceTheirChildren) {
    // Panel 400 × 200, padding left 10 / right 20 / top 5 / bottom 15, spacing 10, children 50×20 and 100×40.
    const RowCase cases[] = {
        {"horizontal, upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 5, 50, 20}, {70, 5, 100, 40}}},
        {"horizontal, middle centre",
         false,
         TextAnchor::MiddleCenter,
         false,
         false,
         {{115, 85, 50, 20}, {175, 75, 100, 40}}},
        {"horizontal, lower right",
         false,
         TextAnchor::LowerRight,
         false,
         false,
         {{220, 165, 50, 20}, {280, 145, 100, 40}}},
        // Force expand without size control spreads the slots, each child aligned in its slot.
        {"horizontal, expanded slots",
         false,
         TextAnchor::UpperLeft,
         false,
         true,
         {{10, 5, 50, 20}, {175, 5, 100, 40}}},
        // Size control with force expand fills the width and the height.
        {"horizontal, controlled and expanded",
         false,
         TextAnchor::UpperLeft,
         true,
         true,
         {{10, 5, 180, 180}, {200, 5, 180, 180}}},
        {"vertical, upper left",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         {{10, 5, 50, 20}, {10, 35, 100, 40}}},
        {"vertical, lower centre",
         true,
         TextAnchor::LowerCenter,
         false,
         false,
         {{170, 115, 50, 20}, {145, 145, 100, 40}}},
        {"vertical, controlled and expanded",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         {{10, 5, 370, 85}, {10, 100, 370, 85}}},
    };
    // The columns follow the same sums turned round. Lower centre needs 20 + 10 + 40 = 70 and ends
    // at 185, so it starts at 115, with the narrow child at 10 + (370 - 50) / 2 = 170. Controlled
    // and expanded heights are (180 - 10) / 2 = 85, which puts the second child at 5 + 85 + 10 =
    // 100.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an emptied engine, so the panels of earlier cases play no part.
        // The renderer is installed again after the reset and before the new canvas is made.
        Engine::Instance().Reset();
        InstallUiRenderer();
        RectTransform* panel = MakePanel();
        // Rows and columns share their settings through this base class, so the concrete type
        // matters only where the component is added.
        HorizontalOrVerticalLayoutGroup* group = nullptr;
        if (c.vertical) {
            group = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        } else {
            group = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        }
        group->m_PaddingLeft = 10;
        group->m_PaddingRight = 20;
        group->m_PaddingTop = 5;
        group->m_PaddingBottom = 15;
        group->m_Spacing = 10;
        group->m_ChildAlignment = c.alignment;
        group->m_ChildControlWidth = group->m_ChildControlHeight = c.controlSize;
        group->m_ChildForceExpandWidth = group->m_ChildForceExpandHeight = c.forceExpand;
        auto children = AddChildren(panel, {{50, 20}, {100, 40}});
        // Runs the layout at once. The fields above are written directly, and this call makes the
        // result readable without waiting for a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(RectNear(children[i]->GetScreenRect(), c.expected[i]));
        }
    }
}

// The children start with no size, so whatever size the group's children end up with comes from
// their layout elements. The preferred widths take 100 + 50 = 150 of the 400, and the spare 250
// goes to the one child with a flexible width, which makes it 50 + 250 = 300 wide.
TEST_F(LayoutTest, ControlledSizesUseLayoutElements) {
    RectTransform* panel = MakePanel();
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    row->m_ChildControlWidth = row->m_ChildControlHeight = true;
    // With expansion off, spare room is shared by flexible sizes alone. The first child therefore
    // stays 100 wide, and the heights stay at the preferred 30 and 60 instead of filling the
    // panel's 200.
    row->m_ChildForceExpandWidth = row->m_ChildForceExpandHeight = false;
    auto children = AddChildren(panel, {{0, 0}, {0, 0}, {0, 0}});
    auto* fixed = children[0]->GetGameObject()->AddComponent<LayoutElement>();
    fixed->m_PreferredWidth = 100;
    fixed->m_PreferredHeight = 30;
    auto* flexible = children[1]->GetGameObject()->AddComponent<LayoutElement>();
    flexible->m_PreferredWidth = 50;
    flexible->m_FlexibleWidth = 1;
    flexible->m_PreferredHeight = 60;
    // An ignored child takes no room in the row and is not moved by it. It keeps its own size and
    // stays centred: 200 - 5.5 = 194.5 and 100 - 5.5 = 94.5.
    children[2]->GetGameObject()->AddComponent<LayoutElement>()->m_IgnoreLayout = true;
    children[2]->SetSizeDelta({11, 11});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_TRUE(RectNear(children[0]->GetScreenRect(), {0, 0, 100, 30}));
    EXPECT_TRUE(RectNear(children[1]->GetScreenRect(), {100, 0, 300, 60}));        // takes the spare 250
    EXPECT_TRUE(RectNear(children[2]->GetScreenRect(), {194.5f, 94.5f, 11, 11}));  // left alone, centred
}

// Two children prefer 160 together but have 100. Their minimums take 40, and the remaining 60 is
// half of the 120 between minimum and preferred, so each gets 20 + 0.5 × 60 = 50.
TEST_F(LayoutTest, ShortSpaceShrinksTowardsMinimumSizes) {
    RectTransform* panel = MakePanel({100, 50});
    auto* row = panel->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // Only the width is controlled, so the children keep the height of 10 they were made with.
    row->m_ChildControlWidth = true;
    row->m_ChildForceExpandWidth = false;
    auto children = AddChildren(panel, {{0, 10}, {0, 10}});
    for (RectTransform* child : children) {
        auto* e = child->GetGameObject()->AddComponent<LayoutElement>();
        e->m_MinWidth = 20;
        e->m_PreferredWidth = 80;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_NEAR(children[0]->GetSize().x, 50, 0.01f);
    // The second child starts where the first one ends, so the shrunken widths fill the panel
    // exactly.
    EXPECT_NEAR(children[1]->GetScreenRect().x, 50, 0.01f);
}

// One way of filling the same grid with four children. The size is left out of the expectation
// because it is the cell's size in every case.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    // The number of columns or rows, depending on the constraint. The flexible case passes 0, as
    // its column count comes from the panel's width.
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    std::vector<Vec2> expectedTopLeft;  // of children 0, 1, 2, 3
};

// Cells repeat every 100 + 10 across and 50 + 5 down, so the possible corners are multiples of 110
// and 55. Filling by rows puts the second child at 110, 0, while filling by columns puts it at 0,
// 55. From the upper right the order within a row is reversed, but the two columns still occupy 0
// and 110: the block is not pushed to the panel's right edge.
TEST_F(LayoutTest, GridFillsCellsByConstraintCornerAndAxis) {
    // Panel 400 wide, cells 100 × 50, spacing 10 × 5: four columns fit in a flexible grid.
    const GridCase cases[] = {
        {"flexible, rows first",
         GridLayoutGroup::Constraint::Flexible,
         0,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {0, 55}}},
        {"two columns",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Horizontal,
         {{0, 0}, {110, 0}, {0, 55}, {110, 55}}},
        {"two rows, columns first",
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::Axis::Vertical,
         {{0, 0}, {0, 55}, {110, 0}, {110, 55}}},
        {"two columns from the upper right",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::Axis::Horizontal,
         {{110, 0}, {0, 0}, {110, 55}, {0, 55}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As with the rows, an emptied engine and a newly installed renderer come before each
        // panel.
        Engine::Instance().Reset();
        InstallUiRenderer();
        RectTransform* panel = MakePanel({400, 200});
        auto* grid = panel->GetGameObject()->AddComponent<GridLayoutGroup>();
        grid->m_CellSize = {100, 50};
        grid->m_Spacing = {10, 5};
        grid->m_Constraint = c.constraint;
        grid->m_ConstraintCount = c.count;
        grid->m_StartCorner = c.corner;
        grid->m_StartAxis = c.axis;
        // Made 1 × 1 so that a child the grid did not resize cannot be mistaken for a cell.
        auto children = AddChildren(panel, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
        // At 330 wide, three columns need 320 and a fourth would need 430, so the fourth child
        // wraps to the second row at 0, 55. The other cases fix their count and keep the 400.
        if (c.constraint == GridLayoutGroup::Constraint::Flexible) {
            // Four columns would fit: shrink the panel to three (3 × 100 + 2 × 10 = 320).
            panel->SetSizeDelta({330, 200});
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        for (size_t i = 0; i < children.size(); ++i) {
            SCOPED_TRACE(i);
            Rect r = children[i]->GetScreenRect();
            // The grid gives every child the cell size, whatever size it was made with.
            EXPECT_TRUE(RectNear(r, {c.expectedTopLeft[i].x, c.expectedTopLeft[i].y, 100, 50}));
        }
    }
}

// The panel starts at 10 × 10, smaller than its children, so its final size has to come from the
// fitter. The width is that of the widest child, 60; the height is the sum of the children, the
// spacing and the padding.
TEST_F(LayoutTest, ContentSizeFitterWrapsAGroupAndFollowsChanges) {
    RectTransform* panel = MakePanel({10, 10});
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->m_PaddingTop = column->m_PaddingBottom = 4;
    column->m_Spacing = 2;
    // Extra height is not handed out, so the children keep their 20 each and the sum stays exact.
    column->m_ChildForceExpandHeight = false;
    auto* fitter = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->m_HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    AddChildren(panel, {{30, 20}, {60, 20}, {40, 20}});
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // The height is padding 4, three children of 20, two gaps of 2 and padding 4, which makes 72.
    EXPECT_TRUE(RectNear(panel->GetScreenRect(), {0, 0, 60, 4 + 60 + 4 + 4}));

    // The per-frame pass sees a child switched off.
    panel->GetTransform()->GetChild(2)->GetGameObject()->SetActive(false);
    // An ordinary frame is run here instead of a forced rebuild, so the change has to be noticed
    // without being announced.
    Step();
    // The hidden child takes its gap along: two children and one gap of 2 remain, which makes 50.
    EXPECT_NEAR(panel->GetSize().y, 4 + 40 + 2 + 4, 0.01f);
}

// A pass sizes inner fitters before the ones around them and places a group's children before their own
// children; a switched-off fitter and an inactive row take no part.
TEST_F(LayoutTest, NestedFittersSizeInnerRowsFirstAndSkipWhatIsOff) {
    // If the panel were fitted before its rows, it would still read both visible rows as 10 × 10
    // and come out 10 wide and 22 high. Fitting the inner row first gives 75 and 32.
    RectTransform* panel = MakePanel({10, 10});
    auto* column = panel->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->m_Spacing = 2;
    column->m_ChildForceExpandWidth = column->m_ChildForceExpandHeight = false;
    auto* outer = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
    outer->m_HorizontalFit = outer->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Every row starts at 10 × 10 with two children that need 30 + 5 + 40 = 75 by 20. The order of
    // the calls is the order in the column.
    auto addRow = [&](const std::string& name) {
        RectTransform* row = MakeRect(name, panel->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {10, 10}, {0, 1});
        auto* line = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        line->m_Spacing = 5;
        line->m_ChildForceExpandWidth = line->m_ChildForceExpandHeight = false;
        auto* fitter = row->GetGameObject()->AddComponent<ContentSizeFitter>();
        fitter->m_HorizontalFit = fitter->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
        AddChildren(row, {{30, 20}, {40, 10}});
        return row;
    };
    RectTransform* fitted = addRow("Fitted");
    RectTransform* unfitted = addRow("Unfitted");
    // Switched off before the first rebuild, so this row never gets the fitted size and its
    // children simply reach beyond it.
    unfitted->GetGameObject()->GetComponent<ContentSizeFitter>()->SetEnabled(false);
    // Hidden before the rebuild too: it adds neither its height nor another gap of 2 to the panel.
    addRow("Hidden")->GetGameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

    // The unfitted row starts below the fitted one at 20 + 2 = 22, which shows that rows are
    // placed with their final heights. The second child sits at 30 + 5 = 35 within its row, so the
    // inner group was laid out as well.
    const struct {
        const char* name;
        RectTransform* rect;
        Rect expected;
    } cases[] = {
        {"panel wraps the fitted row and the unfitted one", panel, {0, 0, 75, 20 + 2 + 10}},
        {"fitted row wraps its children", fitted, {0, 0, 75, 20}},
        {"unfitted row keeps its size, below the fitted one", unfitted, {0, 22, 10, 10}},
        {"second child of the fitted row", fitted->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<RectTransform>(),
         {35, 0, 40, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RectNear(c.rect->GetScreenRect(), c.expected));
    }
}

// Fits a rectangle to a text with no group involved. The exact size depends on the font, so the
// first checks are loose lower limits and the later ones compare two measurements of the same
// font.
TEST_F(LayoutTest, TextGivesItsPreferredSize) {
    RectTransform* panel = MakePanel({10, 10});
    auto* fitter = panel->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->m_HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* label = panel->GetGameObject()->AddComponent<Text>();
    // Without this the 10 wide panel could make the text wrap, and the width would no longer be
    // that of the whole line.
    label->m_HorizontalOverflow = Text::HorizontalWrap::Overflow;
    label->SetFontSize(20);
    label->SetText("Hello");
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Kept as a copy, because the panel's size is about to change with the second text.
    Vec2 one = panel->GetSize();
    EXPECT_GT(one.x, 20);
    EXPECT_GT(one.y, 15);
    label->SetText("Hello\nHello");
    // No frame runs in this test, so the new text needs its own rebuild before the size is read
    // again.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // Both lines are the same word, so the widest line and with it the width stay as they were,
    // while the height nearly doubles.
    EXPECT_NEAR(panel->GetSize().x, one.x, 0.5f);
    EXPECT_GT(panel->GetSize().y, one.y * 1.8f);
}

}  // namespace
