/*
 * Computes sizes from the leaves up and writes rectangles from the root down. LayoutRebuilder
 * collects the enabled fitters and groups of a subtree, then runs them for width and after that
 * for height. Fitters and groups that control their children ask LayoutUtility::GetSizes for min,
 * preferred and flexible sizes, which calls a nested group's CalculateSizes and so recurses down
 * the tree. SetLayout then places children inside the group's current rectangle, so a parent must
 * be placed before its child groups read their own size. An axis is 0 for horizontal and 1 for
 * vertical throughout.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float AxisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

LayoutElement* ActiveElement(GameObject* object) {
    auto* element = object->GetComponent<LayoutElement>();
    return element && element->enabled() ? element : nullptr;
}

LayoutGroup* ActiveGroup(GameObject* object) {
    auto* group = object->GetComponent<LayoutGroup>();
    return group && group->enabled() ? group : nullptr;
}

}  // namespace

// --- LayoutUtility ---

LayoutSizes LayoutUtility::GetSizes(RectTransform* rect, int axis) {
    GameObject* object = rect->GetGameObject();
    LayoutSizes sizes;
    if (LayoutGroup* group = ActiveGroup(object)) {
        sizes = group->CalculateSizes(axis);
    } else {
        for (const auto& component : object->GetAllComponents()) {
            auto* graphic = ComponentCast<Graphic>(component.get());
            if (!graphic || !graphic->enabled() || graphic->IsDestroyed()) continue;
            float preferred = AxisOf(graphic->GetPreferredSize(), axis);
            // With several graphics on one object the largest preferred size wins; a negative one
            // contributes nothing. Graphics never raise the min size.
            if (preferred >= 0) sizes.preferred = std::max(sizes.preferred, preferred);
        }
    }
    if (LayoutElement* e = ActiveElement(object)) {
        float min = axis == 0 ? e->m_MinWidth : e->m_MinHeight;
        float preferred = axis == 0 ? e->m_PreferredWidth : e->m_PreferredHeight;
        float flexible = axis == 0 ? e->m_FlexibleWidth : e->m_FlexibleHeight;
        if (min >= 0) sizes.min = min;
        if (preferred >= 0) sizes.preferred = preferred;
        if (flexible >= 0) sizes.flexible = flexible;
    }
    // Keeps preferred at or above min, which the shrink step in SetLayout relies on: a min of 80
    // over a natural 50 gives a preferred size of 80.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// --- LayoutGroup ---

void LayoutGroup::Awake() {
    RectTransform::Ensure(GetGameObject());
}

RectTransform* LayoutGroup::GetRectTransform() {
    return RectTransform::Ensure(GetGameObject());
}

// Refills and returns the group's own list, so the reference holds only until the next call on the
// same group. Measuring nested groups while looping over it is fine, as each has a list of its
// own. The test is activeSelf, so an inactive parent does not empty the list.
const std::vector<RectTransform*>& LayoutGroup::Children() {
    m_Children.clear();
    for (Transform* child : GetTransform()->GetChildren()) {
        GameObject* object = child->GetGameObject();
        if (!object->activeSelf() || object->IsDestroyed()) continue;
        auto* rt = object->GetComponent<RectTransform>();
        if (!rt) continue;
        if (LayoutElement* e = ActiveElement(object); e && e->m_IgnoreLayout) continue;
        m_Children.push_back(rt);
    }
    return m_Children;
}

// Reads the anchor value as a cell of a 3 by 3 table, column by remainder and row by whole
// division, and returns the share of free space put before the content. Value 5 gives 1 across and
// 0.5 down.
float LayoutGroup::AlignmentFactor(int axis) const {
    int a = static_cast<int>(m_ChildAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

// --- Horizontal / vertical ---

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) {
    bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    bool expand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        float current = AxisOf(child->GetSize(), axis);
        // A child whose size is not controlled is rigid: its current size serves as both min and
        // preferred, so a shortage of space cannot shrink its slot.
        sizes = {current, current, 0};
    }
    // Force expand gives a child at least one share of the surplus; a larger flexible value from a
    // LayoutElement is kept.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

// Along the main axis the children's sizes add up, with spacing between them; across it the
// largest child decides. Padding is added in both cases.
LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(int axis) {
    const auto& children = Children();
    bool along = axis == MainAxis();
    LayoutSizes total;
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(child, axis);
        if (along) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The check for children also protects the unsigned size() - 1, which would wrap around for an
    // empty list.
    if (along && !children.empty()) {
        float gaps = m_Spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingTotal(axis);
    total.preferred += PaddingTotal(axis);
    total.flexible = 0;  // a group is not flexible by itself; a LayoutElement can make it so
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* self = GetRectTransform();
    float inner = AxisOf(self->GetSize(), axis) - PaddingTotal(axis);
    bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    float align = AlignmentFactor(axis);
    const std::vector<RectTransform*>& children = Children();

    if (axis != MainAxis()) {
        for (RectTransform* child : children) {
            LayoutSizes s = ChildSizes(child, axis);
            // A controlled child takes the inner size if it is flexible, else stops at its
            // preferred size: with 200 inside, a preferred 120 stays 120 but fills 200 when
            // flexible.
            float size = control ? Clamp(inner, s.min, s.flexible > 0 ? inner : s.preferred)
                                 : AxisOf(child->GetSize(), axis);
            SetChildAlongAxis(child, axis, PaddingStart(axis) + (inner - size) * align, size);
        }
        return;
    }

    // Along the main axis the totals come first, since one child's slot depends on what all of
    // them ask for. Two children of min 50 and preferred 100 with spacing 20 give a total min of
    // 120 and a total preferred of 220.
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(child, axis);
        totalMin += s.min;
        totalPreferred += s.preferred;
        totalFlexible += s.flexible;
    }
    float gaps = children.empty() ? 0 : m_Spacing * static_cast<float>(children.size() - 1);
    totalMin += gaps;
    totalPreferred += gaps;

    float pos = PaddingStart(axis);
    float flexMultiplier = 0;
    float shrink = 1;  // lerp from min (0) to preferred (1) when space is short
    float surplus = inner - totalPreferred;
    // With those totals and 300 inside, the surplus is 80. Without flexible children the whole row
    // shifts by the alignment, 40 when centred; with flexible values 1 and 3 a share is 20 and the
    // slots become 120 and 160.
    if (surplus > 0) {
        if (totalFlexible <= 0) {
            pos += surplus * align;
        } else {
            flexMultiplier = surplus / totalFlexible;
        }
    } else if (totalPreferred > totalMin) {
        // With 170 inside, shrink is (170 - 120) / 100 = 0.5, so both slots are 75 and the row
        // fits exactly. Below the total min it stays at 0 and the row runs past the end. The
        // condition above keeps the divisor from being zero.
        shrink = Clamp01((inner - totalMin) / (totalPreferred - totalMin));
    }
    for (RectTransform* child : children) {
        LayoutSizes s = ChildSizes(child, axis);
        float slot = Lerp(s.min, s.preferred, shrink) + s.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, slot);
        } else {
            float size = AxisOf(child->GetSize(), axis);
            // The slot may have grown or shrunk, but an uncontrolled child keeps its size and is
            // only aligned within the slot.
            SetChildAlongAxis(child, axis, pos + (slot - size) * align, size);
        }
        pos += slot + m_Spacing;
    }
}

// --- Grid ---

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) {
    if (m_Constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, m_ConstraintCount);
        // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = std::max(1, (count + columns - 1) / columns);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = std::max(1, m_ConstraintCount);
        columns = std::max(1, (count + rows - 1) / rows);
    } else {
        float width = GetRectTransform()->GetSize().x - PaddingTotal(0);
        // One spacing is added to the width because n columns have only n - 1 gaps: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small addend keeps a
        // rounding error from losing a column that just fits.
        columns = std::max(
            1, static_cast<int>(std::floor((width + m_Spacing.x + 0.001f) / (m_CellSize.x + m_Spacing.x))));
        rows = std::max(1, (count + columns - 1) / columns);
    }
}

LayoutSizes GridLayoutGroup::CalculateSizes(int axis) {
    int count = static_cast<int>(Children().size());
    float cell = AxisOf(m_CellSize, axis), spacing = AxisOf(m_Spacing, axis);
    auto span = [&](int n) { return n <= 0 ? 0.0f : n * cell + (n - 1) * spacing; };
    LayoutSizes sizes;
    if (axis == 0) {
        int minColumns = 1, preferredColumns;
        if (m_Constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = std::max(1, m_ConstraintCount);
        } else if (m_Constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns =
                std::max(1, (count + std::max(1, m_ConstraintCount) - 1) / std::max(1, m_ConstraintCount));
        } else {
            // A flexible grid prefers a roughly square shape, so 10 children ask for 4 columns,
            // while its min width is a single column.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        }
        sizes.min = PaddingTotal(0) + span(minColumns);
        sizes.preferred = PaddingTotal(0) + span(preferredColumns);
    } else {
        int columns = 1, rows = 1;
        // The height follows from the columns that fit the current width, so the width must be
        // settled before this axis is asked for.
        GridShape(count, columns, rows);
        sizes.min = sizes.preferred = PaddingTotal(1) + span(rows);
    }
    return sizes;
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*>& children = Children();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = 1, rows = 1;
    GridShape(count, columns, rows);
    bool horizontalFirst = m_StartAxis == Axis::Horizontal;
    // perMain is the number of cells filled before moving on to the next line, a row or a column
    // depending on the start axis.
    int perMain = horizontalFirst ? columns : rows;
    // Counts the cells really occupied, so alignment centres the used block and not the whole
    // grid. With 4 children filling downwards in a 3 by 2 shape, only 2 columns are used.
    int cellsX = horizontalFirst ? std::min(columns, count)
                                 : std::max(1, std::min(columns, (count + perMain - 1) / perMain));
    int cellsY = horizontalFirst ? std::max(1, std::min(rows, (count + perMain - 1) / perMain))
                                 : std::min(rows, count);
    int cellsAlong = axis == 0 ? cellsX : cellsY;
    float cell = AxisOf(m_CellSize, axis), spacing = AxisOf(m_Spacing, axis);
    float required = cellsAlong * cell + (cellsAlong - 1) * spacing;
    float inner = AxisOf(GetRectTransform()->GetSize(), axis) - PaddingTotal(axis);
    float start = PaddingStart(axis) + (inner - required) * AlignmentFactor(axis);
    int corner = static_cast<int>(m_StartCorner);
    bool reverse = axis == 0 ? (corner % 2) == 1 : (corner / 2) == 1;
    for (int i = 0; i < count; ++i) {
        int x = horizontalFirst ? i % perMain : i / perMain;
        int y = horizontalFirst ? i / perMain : i % perMain;
        int index = axis == 0 ? x : y;
        // Mirrors the position within the occupied cells for a start corner at the far side: with
        // 3 cells, index 0 becomes 2.
        if (reverse) index = cellsAlong - 1 - index;
        SetChildAlongAxis(children[i], axis, start + (cell + spacing) * index, cell);
    }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void ContentSizeFitter::SetLayout(int axis) {
    FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = RectTransform::Ensure(GetGameObject());
    LayoutSizes sizes = LayoutUtility::GetSizes(rt, axis);
    float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    // A rectangle already at its size, within a small tolerance, is not written again.
    if (std::fabs(AxisOf(rt->GetSize(), axis) - size) < 1e-4f) return;
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

// --- LayoutRebuilder ---

namespace {

// What a pass drives, over the active part of a tree: the fitters in the order they size (children
// before their parent) and the groups in the order they place (parents before their children).
struct LayoutDrivers {
    std::vector<ContentSizeFitter*> fitters;
    std::vector<LayoutGroup*> groups;
};

// One walk for the whole pass: a pass neither activates objects nor adds components, so what it
// finds stays true for both axes, and most of a tree's objects have neither a fitter nor a group.
void CollectDrivers(GameObject* object, LayoutDrivers& drivers) {
    if (!object->activeInHierarchy()) return;
    if (LayoutGroup* group = ActiveGroup(object)) drivers.groups.push_back(group);
    for (Transform* child : object->GetTransform()->GetChildren()) CollectDrivers(child->GetGameObject(), drivers);
    auto* fitter = object->GetComponent<ContentSizeFitter>();
    if (fitter && fitter->enabled()) drivers.fitters.push_back(fitter);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!Object::IsAlive(rect)) return;
    rect->Refresh();
    // The lists of the last pass, kept for their room (a pass runs on many frames of a fight); never
    // destroyed, as a pass may still run while the statics go.
    static LayoutDrivers& spare = *new LayoutDrivers();
    // Moving the lists out leaves a pass started from within this one with lists of its own. The
    // old pointers may be stale, so they are cleared unread; clearing keeps the capacity.
    LayoutDrivers drivers = std::move(spare);
    drivers.fitters.clear();
    drivers.groups.clear();
    CollectDrivers(rect->GetGameObject(), drivers);
    // Widths first, since wrapped text needs its width to know its height.
    for (int axis = 0; axis < 2; ++axis) {
        // Fitters run before groups on each axis, so groups place children that already have their
        // fitted sizes.
        for (ContentSizeFitter* fitter : drivers.fitters) fitter->SetLayout(axis);
        for (LayoutGroup* group : drivers.groups) group->SetLayout(axis);
    }
    spare = std::move(drivers);
}

}  // namespace engine
