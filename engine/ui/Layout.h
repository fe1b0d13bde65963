#pragma once
// Automatic layout. Layout groups place their active children (those without an ignoring LayoutElement):
// horizontal and vertical groups in a row or column with padding, spacing and child alignment, optionally
// sizing the children from their min / preferred / flexible sizes; the grid in cells. A ContentSizeFitter
// sizes its own rectangle to its content's preferred (or min) size. Sizes come from a LayoutElement when
// it sets them, else from the object's layout group or graphic (text and image have natural sizes), else
// 0. Layout runs before the canvases draw in every frame in which something it depends on changed
// (LayoutVersion.h); ForceRebuildLayoutImmediate runs it at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement : public Component {
public:
    void OnEnable() override { UiLayoutVersion::BumpWithin(GetGameObject()); }
    void OnDisable() override { UiLayoutVersion::BumpWithin(GetGameObject()); }

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1, m_MinHeight = -1;
    float m_PreferredWidth = -1, m_PreferredHeight = -1;
    float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
};

class LayoutGroup : public Component {
public:
    void Awake() override;
    void OnEnable() override { UiLayoutVersion::BumpWithin(GetGameObject()); }
    void OnDisable() override { UiLayoutVersion::BumpWithin(GetGameObject()); }
    // Places (and with child control sizes) the children along one axis (0 horizontal, 1 vertical).
    virtual void SetLayout(int axis) = 0;
    // The group's own sizes along an axis, from its children.
    virtual LayoutSizes CalculateSizes(int axis) = 0;
    RectTransform* GetRectTransform();

    int m_PaddingLeft = 0, m_PaddingRight = 0, m_PaddingTop = 0, m_PaddingBottom = 0;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

protected:
    // The children taking part, in hierarchy order (a reused list).
    const std::vector<RectTransform*>& Children();
    float PaddingStart(int axis) const {
        return axis == 0 ? static_cast<float>(m_PaddingLeft) : static_cast<float>(m_PaddingTop);
    }
    float PaddingTotal(int axis) const {
        return static_cast<float>(axis == 0 ? m_PaddingLeft + m_PaddingRight
                                            : m_PaddingTop + m_PaddingBottom);
    }
    float AlignmentFactor(int axis) const;
    // Puts a child `pos` from the parent's start edge (left, or top) with `size` along the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    std::vector<RectTransform*> m_Children;
};

// Horizontal (m_Vertical false) or vertical row of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void SetLayout(int axis) override;
    LayoutSizes CalculateSizes(int axis) override;

    float m_Spacing = 0;
    bool m_ChildControlWidth = false, m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = true, m_ChildForceExpandHeight = true;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_IsVertical(vertical) {}

private:
    int MainAxis() const { return m_IsVertical ? 1 : 0; }
    LayoutSizes ChildSizes(RectTransform* child, int axis);
    bool m_IsVertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    void SetLayout(int axis) override;
    LayoutSizes CalculateSizes(int axis) override;
    // Columns and rows the children fill with the group's current width.
    void GridShape(int count, int& columns, int& rows);

    Vec2 m_CellSize{100, 100};
    Vec2 m_Spacing{0, 0};
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    void Awake() override;
    void OnEnable() override { UiLayoutVersion::BumpWithin(GetGameObject()); }
    void OnDisable() override { UiLayoutVersion::BumpWithin(GetGameObject()); }
    void SetLayout(int axis);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

class LayoutUtility {
public:
    // Sizes of a rectangle along an axis (0 horizontal, 1 vertical) for the layout of its parent.
    static LayoutSizes GetSizes(RectTransform* rect, int axis);
};

class LayoutRebuilder {
public:
    // Sizes the fitters bottom-up and places the groups top-down in the subtree of `rect`, now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine
