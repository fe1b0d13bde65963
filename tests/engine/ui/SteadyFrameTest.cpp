// A UI that does not change draws and answers the pointer without allocating memory.

#include "CountingAllocator.h"
#include "UiTestSupport.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class SteadyFrameTest : public uitest::UiTest {};

TEST_F(SteadyFrameTest, RepeatedFramesDoNotAllocate) {
    Canvas* canvas = MakeCanvas("Canvas");
    // The sorting order of 3 puts the overlay above the first canvas, so the measured frames walk
    // more than one canvas.
    Canvas* overlay = MakeCanvas("Overlay", 3);
    RectTransform* column = MakeRect("Column", canvas->GetGameObject(), {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->m_Spacing = 4;
    column->GetGameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 5; ++i) {
        Image* row = MakeImage("Row" + std::to_string(i), column->GetGameObject(), {0, 0}, {200, 40});
        row->GetGameObject()->AddComponent<Button>();
        auto* label = MakeRect("Label", row->GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0})
                          ->GetGameObject()
                          ->AddComponent<Text>();
        // The colour tag splits the label into a plain and a coloured span, so the rich text path
        // is measured too.
        label->SetText("Row <color=red>" + std::to_string(i) + "</color>");
    }
    MakeImage("Badge", overlay->GetGameObject(), {100, 100}, {50, 50})
        ->GetGameObject()
        ->AddComponent<CanvasGroup>();
    Steps(3);  // layouts and caches settle

    // The count is taken after the settling frames, because the first layouts may allocate and
    // just the repeats must not.
    long before = g_Allocations.load();
    for (int i = 0; i < 10; ++i) {
        // Rendering and raycasting are called directly instead of through Step, which leaves the
        // input and engine frame out of the count.
        UiTree::Instance().Render(*m_Device);
        UiTree::Instance().RaycastTop({100, 300});
    }
    EXPECT_EQ(g_Allocations.load() - before, 0);
}

}  // namespace
