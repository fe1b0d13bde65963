/*
 * Shows a long list through a small pool of cells that are moved and rebound as the content
 * scrolls. Refresh does the work, every late update and on request: it sizes the content, derives
 * the first visible index from the scroll bounds, grows the pool, then places each cell and binds
 * those whose item changed. m_ForceRebind carries a pending full rebind across calls that return
 * early. Adapter callbacks run inside Refresh, so the adapter is checked again after each bind.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void RecyclingListView::SetAdapter(ListAdapter* adapter) {
    m_Adapter = adapter;
    auto* component = dynamic_cast<Component*>(adapter);
    // The flag is needed because an empty handle alone cannot tell a destroyed component from an
    // adapter that never was one.
    m_AdapterIsComponent = component != nullptr;
    m_AdapterComponent = component;
    ReloadData();
}

ListAdapter* RecyclingListView::LiveAdapter() {
    if (m_Adapter && m_AdapterIsComponent && !m_AdapterComponent) m_Adapter = nullptr;
    return m_Adapter;
}

bool RecyclingListView::IsVertical() {
    auto* scroll = GetGameObject()->GetComponent<ScrollRect>();
    return !scroll || scroll->m_Vertical;
}

void RecyclingListView::ReloadData() {
    m_ForceRebind = true;
    Refresh();
}

void RecyclingListView::LateUpdate() {
    Refresh();
}

int RecyclingListView::IndexOfCell(const GameObject* cell) const {
    for (const Cell& c : m_Cells) {
        if (c.object.Get() == cell) return c.index;
    }
    return -1;
}

GameObject* RecyclingListView::CellAt(int index) const {
    // Hidden cells carry index -1, so a negative request would otherwise match one of them.
    if (index < 0) return nullptr;
    for (const Cell& c : m_Cells) {
        if (c.index == index) return c.object.Get();
    }
    return nullptr;
}

void RecyclingListView::PlaceCell(RectTransform* cell, int index, bool vertical) {
    float inset = m_PaddingStart + index * Stride();
    // Across the list the cell fills the content; the fields are written directly, so a change is
    // announced (this runs every frame for every cell).
    auto xOf = [](Vec2& v) -> float& { return v.x; };
    auto yOf = [](Vec2& v) -> float& { return v.y; };
    auto stretch = [cell](auto axis) {
        if (axis(cell->m_AnchorMin) == 0 && axis(cell->m_AnchorMax) == 1 && axis(cell->m_SizeDelta) == 0 &&
            axis(cell->m_AnchoredPosition) == 0) {
            return;
        }
        axis(cell->m_AnchorMin) = 0;
        axis(cell->m_AnchorMax) = 1;
        axis(cell->m_SizeDelta) = 0;
        axis(cell->m_AnchoredPosition) = 0;
        cell->MarkChanged();
    };
    if (vertical) {
        stretch(xOf);
        cell->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, inset, m_CellExtent);
    } else {
        stretch(yOf);
        cell->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, inset, m_CellExtent);
    }
}

void RecyclingListView::Refresh() {
    ListAdapter* adapter = LiveAdapter();
    auto* scroll = GetGameObject()->GetComponent<ScrollRect>();
    RectTransform* content = scroll ? scroll->GetContent() : nullptr;
    // Leaving here keeps m_ForceRebind set, so a reload asked for too early happens once content
    // and adapter exist. A stride of zero would also break the divisions below.
    if (!adapter || !content || Stride() <= 0) return;
    bool vertical = IsVertical();
    int count = std::max(0, adapter->GetItemCount());
    if (count != m_Count) m_ForceRebind = true;
    m_Count = count;

    // Spacing lies only between cells: 10 cells of 100 with spacing 10 and no padding need 1090.
    float total = m_PaddingStart + m_PaddingEnd + count * m_CellExtent + std::max(0, count - 1) * m_Spacing;
    int axis = vertical ? 1 : 0;
    // The tolerance keeps rounding differences from resizing the content, and so redoing layout,
    // every frame.
    if (std::fabs((axis == 0 ? content->GetSize().x : content->GetSize().y) - total) > 1e-3f) {
        content->SetSizeWithCurrentAnchors(
            vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, total);
    }

    ScrollRect::Bounds view = scroll->ViewBounds();
    ScrollRect::Bounds bounds = scroll->ContentBounds();
    float distance = vertical ? bounds.max.y - view.max.y : view.min.x - bounds.min.x;
    float viewSize = vertical ? view.Size().y : view.Size().x;
    // With a stride of 100 and no padding, a scroll of 250 starts at item 2. Pulling past the
    // start gives a negative result, which the clamp turns into 0.
    int first = static_cast<int>(std::floor((distance - m_PaddingStart) / Stride()));
    first = std::clamp(first, 0, std::max(0, count - 1));
    // The extra cell covers a partly scrolled view: 350 at stride 100 needs 4 cells, plus 1.
    int pool = std::min(count, static_cast<int>(std::ceil(viewSize / Stride())) + 1);
    if (pool != static_cast<int>(m_Cells.size())) m_ForceRebind = true;
    while (static_cast<int>(m_Cells.size()) < pool) {
        GameObject* object = adapter->CreateCell(content->GetTransform());
        if (!Object::IsAlive(object)) {
            LogError("RecyclingListView on '{}': the adapter made no cell", GetName());
            return;
        }
        if (object->GetTransform()->GetParent() != content->GetTransform()) {
            object->GetTransform()->SetParent(content->GetTransform(), false);
        }
        RectTransform::Ensure(object);
        m_Cells.push_back({object, -1});
    }
    m_First = first;

    bool force = m_ForceRebind;
    m_ForceRebind = false;
    for (int k = 0; k < static_cast<int>(m_Cells.size()); ++k) {
        Cell& cell = m_Cells[k];
        GameObject* object = cell.object.Get();
        if (!object) continue;
        // Picks the one index in first to first + pool - 1 whose remainder is k. With pool 5 and
        // first 7, cell 2 shows item 7 and cell 0 shows item 10. Adding pool corrects the negative
        // remainder C++ gives for k below first % pool.
        int index = pool > 0 ? first + ((k - first % pool) % pool + pool) % pool : -1;
        if (k >= pool || index >= count) {
            if (object->activeSelf()) object->SetActive(false);
            // Forgetting the item makes the cell bind again when it returns to view.
            cell.index = -1;
            continue;
        }
        if (!object->activeSelf()) object->SetActive(true);
        PlaceCell(RectTransform::Ensure(object), index, vertical);
        if (force || cell.index != index) {
            cell.index = index;
            ++m_BindCount;
            adapter->BindCell(object, index);
            // BindCell may have destroyed the adapter, so the loop must not call it again.
            if (!LiveAdapter()) return;
        }
    }
}

void RecyclingListView::ScrollToIndex(int index) {
    auto* scroll = GetGameObject()->GetComponent<ScrollRect>();
    if (!scroll || !scroll->GetContent()) return;
    // Sizes the content for the current item count before its bounds are measured.
    Refresh();
    bool vertical = IsVertical();
    ScrollRect::Bounds view = scroll->ViewBounds();
    ScrollRect::Bounds bounds = scroll->ContentBounds();
    float hidden = vertical ? bounds.Size().y - view.Size().y : bounds.Size().x - view.Size().x;
    // When everything fits there is nowhere to scroll, and the division below would be by zero.
    if (hidden <= 0) return;
    float distance = Clamp(m_PaddingStart + std::max(0, index) * Stride(), 0, hidden);
    if (vertical) {
        // The vertical position counts down from 1 at the top: 250 of 1000 hidden gives 0.75,
        // where a horizontal list gets 0.25.
        scroll->SetVerticalNormalizedPosition(1 - distance / hidden);
    } else {
        scroll->SetHorizontalNormalizedPosition(distance / hidden);
    }
    scroll->StopMovement();
    // Binds the cells at the new position now, without waiting for the late update.
    Refresh();
}

}  // namespace engine
