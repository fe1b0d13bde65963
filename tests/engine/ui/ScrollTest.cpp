// Scroll views and the recycling list.
#include "UiTestSupport.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Makes labelled cells and records every bind.
class CountingAdapter : public ListAdapter {
public:
    // The count is the test's to choose; the list asks for it, has cells made as it needs them and
    // binds an item to each.
    explicit CountingAdapter(int count) : m_Count(count) {}
    int GetItemCount() override { return m_Count; }
    GameObject* CreateCell(Transform* parent) override {
        // Counting first names the cells from Cell1, and the total shows whether the list reused
        // cells or made more.
        ++created;
        GameObject* cell = GameObject::Create("Cell" + std::to_string(created), parent);
        cell->AddComponent<Text>();
        return cell;
    }
    void BindCell(GameObject* cell, int index) override {
        binds.push_back(index);
        // Needs a cell made by CreateCell, since the Text is used without a check.
        cell->GetComponent<Text>()->SetText("Item " + std::to_string(index));
    }
    // Tests change this directly; the list is then told through ReloadData.
    int m_Count;
    int created = 0;
    // Item indices in the order they were bound, repeats included, so a needless rebind shows up.
    std::vector<int> binds;
};

class ScrollTest : public uitest::UiTest {
protected:
    // A 200 × 300 vertical view at the canvas' top-left corner with a content anchored to its top.
    ScrollRect* MakeScrollView(ScrollRect::MovementType movement, float contentHeight) {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* view =
            MakeRect("View", canvas->GetGameObject(), {0, 1}, {0, 1}, {0, 0}, {200, 300}, {0, 1});
        // The transparent image gives the view something to hit, so a drag over empty content
        // still reaches the ScrollRect.
        view->GetGameObject()->AddComponent<Image>()->SetColor(Color::Clear());
        view->GetGameObject()->AddComponent<RectMask2D>();
        // The content is as wide as the view and hangs from its top, so its anchored y is the
        // distance scrolled: 0 at the start, and contentHeight - 300 at the end.
        RectTransform* content =
            MakeRect("Content", view->GetGameObject(), {0, 1}, {1, 1}, {0, 0}, {0, contentHeight}, {0.5f, 1});
        auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->m_Content = content;
        scroll->m_Horizontal = false;
        scroll->m_MovementType = movement;
        return scroll;
    }
    std::vector<int> VisibleIndices(RecyclingListView* list, ScrollRect* scroll) {
        std::vector<int> out;
        for (Transform* child : scroll->GetContent()->GetTransform()->GetChildren()) {
            // Inactive children are spare cells kept for reuse and don't count as visible.
            if (child->GetGameObject()->activeSelf())
                out.push_back(list->IndexOfCell(child->GetGameObject()));
        }
        // Reused cells keep their place among the children, so child order says nothing about item
        // order.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ScrollTest, NormalizedPositionMapsToContentOffset) {
    ScrollRect* scroll = MakeScrollView(ScrollRect::MovementType::Clamped, 1000);
    RectTransform* content = scroll->GetContent();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4f);  // starts at the top
    // Normalized 1 is the top and 0 the end, so 0 gives 1000 - 300 = 700 and 0.5 gives 350.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 700, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 350, 1e-3f);
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.5f, 1e-4f);
}

TEST_F(ScrollTest, DragMovesContentWithinItsMovementType) {
    struct Case {
        const char* name;
        ScrollRect::MovementType movement;
        float dragUp;
        float expectedAfterRelease;  // content y once settled
    };
    // A positive drag moves the finger up and scrolls on. 1200 goes past the range and stops at
    // 700; -150 pulls the content below its top, which elastic undoes and unrestricted keeps.
    const Case cases[] = {
        {"clamped stops at the end", ScrollRect::MovementType::Clamped, 1200, 700},
        {"clamped in range", ScrollRect::MovementType::Clamped, 120, 120},
        {"elastic springs back", ScrollRect::MovementType::Elastic, -150, 0},
        {"unrestricted stays", ScrollRect::MovementType::Unrestricted, -150, -150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Instance().Reset();
        InstallUiRenderer();
        ScrollRect* scroll = MakeScrollView(c.movement, 1000);
        // Without inertia the content doesn't glide after release, so the final offset comes from
        // the drag and the movement type alone.
        scroll->m_Inertia = false;
        DragFrom({100, 200}, {100, 200 - c.dragUp}, 6);
        // Gives the elastic case 120 frames to spring back before the offset is read.
        Steps(120);
        EXPECT_NEAR(scroll->GetContent()->GetAnchoredPosition().y, c.expectedAfterRelease, 0.5f);
    }
}

TEST_F(ScrollTest, WheelScrollsAndInertiaGlides) {
    ScrollRect* scroll = MakeScrollView(ScrollRect::MovementType::Clamped, 1000);
    Step([](Input& in) {
        // The pointer is put over the view first, so that the wheel has a view to scroll.
        in.InjectMouseMove({100, 100});
        in.InjectWheel({0, -2});  // towards the user: further down the list
    });
    EXPECT_NEAR(scroll->GetContent()->GetAnchoredPosition().y, 2 * ScrollRect::kWheelStep, 1e-3f);

    scroll->m_Inertia = true;
    // Two quick moves upward leave the content with a speed at release, which the following frames
    // must carry on.
    DragFrom({100, 250}, {100, 150}, 2);
    float released = scroll->GetContent()->GetAnchoredPosition().y;
    EXPECT_GT(scroll->GetVelocity().y, 0);
    Steps(10);
    EXPECT_GT(scroll->GetContent()->GetAnchoredPosition().y, released);
}

TEST_F(ScrollTest, ButtonInsideADraggedListDoesNotClick) {
    ScrollRect* scroll = MakeScrollView(ScrollRect::MovementType::Clamped, 1000);
    // With its centre 50 below the content's top, the cell covers the first 100 units.
    RectTransform* cell =
        MakeRect("Cell", scroll->GetContent()->GetGameObject(), {0, 1}, {1, 1}, {0, -50}, {0, 100});
    cell->GetGameObject()->AddComponent<Image>();
    int clicks = 0;
    cell->GetGameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The cell travels with the finger, so press and release both fall on it; only the drag can be
    // what stops the click.
    DragFrom({100, 60}, {100, 10}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll->GetContent()->GetAnchoredPosition().y, 10);
    // The content has moved by 50 at most, so the cell still lies under y 20, and a plain click
    // must work again after the drag.
    ClickAt({100, 20});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, RecyclingListKeepsVisibleCellsPlusOne) {
    // The content starts with no height; the list sets it from its items, 50 × 100 = 5000.
    ScrollRect* scroll = MakeScrollView(ScrollRect::MovementType::Clamped, 0);
    auto* list = scroll->GetGameObject()->AddComponent<RecyclingListView>();
    list->m_CellExtent = 100;
    list->m_Spacing = 0;
    CountingAdapter adapter(50);
    list->SetAdapter(&adapter);
    // Cells are made and bound within SetAdapter, before any frame runs.
    EXPECT_EQ(adapter.created, 4);  // 300 / 100 visible + 1
    EXPECT_NEAR(scroll->GetContent()->GetSize().y, 5000, 1e-3f);
    EXPECT_EQ(VisibleIndices(list, scroll), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(adapter.binds, (std::vector<int>{0, 1, 2, 3}));
    GameObject* cell2 = list->CellAt(2);
    ASSERT_NE(cell2, nullptr);
    EXPECT_TRUE(uitest::RectNear(RectTransform::Ensure(cell2)->GetScreenRect(), {0, 200, 200, 100}));

    // Scroll by 250: items 2..5 show; 2 and 3 keep their cells, 4 and 5 reuse the cells of 0 and 1.
    adapter.binds.clear();
    // The view now shows 250..550 of the content, which touches items 2 to 5.
    scroll->GetContent()->SetAnchoredPosition({0, 250});
    Step();
    EXPECT_EQ(VisibleIndices(list, scroll), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(adapter.binds, (std::vector<int>{4, 5}));
    // The same pointer as before: an item that stays in view keeps its cell and isn't bound again.
    EXPECT_EQ(list->CellAt(2), cell2);
    EXPECT_EQ(adapter.created, 4);
    // Item 4 starts at 400 in the content, so 400 - 250 = 150 on screen.
    EXPECT_TRUE(
        uitest::RectNear(RectTransform::Ensure(list->CellAt(4))->GetScreenRect(), {0, 150, 200, 100}));
    EXPECT_EQ(list->CellAt(4)->GetComponent<Text>()->GetText(), "Item 4");

    // Jump to the end: the last three items fill the view; the fourth cell has nothing to show.
    list->ScrollToIndex(49);
    // 5000 - 300 = 4700 is the largest offset. Items 47 to 49 fill the view exactly there, and
    // this happens without a Step.
    EXPECT_NEAR(scroll->GetContent()->GetAnchoredPosition().y, 4700, 1e-3f);
    EXPECT_EQ(VisibleIndices(list, scroll), (std::vector<int>{47, 48, 49}));
    EXPECT_EQ(adapter.created, 4);
}

TEST_F(ScrollTest, RecyclingListWithFewItemsAndReload) {
    ScrollRect* scroll = MakeScrollView(ScrollRect::MovementType::Clamped, 0);
    auto* list = scroll->GetGameObject()->AddComponent<RecyclingListView>();
    list->m_CellExtent = 100;
    CountingAdapter adapter(2);
    list->SetAdapter(&adapter);
    // Fewer items than the four cells that would fit: the pool stops at the item count.
    EXPECT_EQ(adapter.created, 2);
    EXPECT_EQ(VisibleIndices(list, scroll), (std::vector<int>{0, 1}));

    adapter.m_Count = 0;
    list->ReloadData();
    // With no items left, the cells made earlier must be hidden rather than keep showing old ones.
    EXPECT_TRUE(VisibleIndices(list, scroll).empty());

    adapter.m_Count = 3;
    // Clearing the log leaves only the binds of the next reload, which must bind each of the three
    // items once, including 0 and 1 that were shown before.
    adapter.binds.clear();
    list->ReloadData();
    EXPECT_EQ(VisibleIndices(list, scroll), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(adapter.binds, (std::vector<int>{0, 1, 2}));
}

}  // namespace
