#pragma once
// The rectangle of a UI object. It lives beside the core Transform and drives it: the rectangle is given
// relative to the parent's rectangle (anchors, pivot, anchored position, size delta) and every layout pass
// writes the resulting pivot position into the Transform's local position. Rotation and scale stay the
// Transform's own. UI world units are screen pixels with the origin at the bottom-left corner and y up:
// a root canvas sits at the screen centre with its scale factor as local scale, so world corners read
// directly as pixels. When other code (a tween) moves the Transform, the next layout pass takes the move
// into the anchored position instead of undoing it.
//
// Sizes and placements are kept: a rectangle is worked out again only after something it depends on
// changed (see LayoutVersion.h), so reading rectangles of a UI that does not change costs next to nothing.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

    Vec2 GetAnchorMin() const { return m_AnchorMin; }
    Vec2 GetAnchorMax() const { return m_AnchorMax; }
    Vec2 GetPivot() const { return m_Pivot; }
    Vec2 GetAnchoredPosition();
    Vec2 GetSizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Local rectangle around the pivot (x, y is the lower-left corner), in this object's own units.
    Rect rect() const;
    Vec2 GetSize() const;
    // Sets the size along one axis, keeping the anchors: sizeDelta absorbs the difference.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rectangle `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in UI world units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners();
    // Bounding box of the world corners (bottom-left origin, y up).
    Rect GetWorldRect();
    // The same box in screen pixels with the origin at the top-left corner (what the device draws in).
    Rect GetScreenRect();
    bool ContainsScreenPoint(Vec2 screenPoint);
    // A screen point (top-left origin) in this rectangle's local space (around the pivot).
    Vec2 ScreenPointToLocal(Vec2 screenPoint);

    // The parent's RectTransform, nullptr at a root.
    RectTransform* GetParentRect() const;
    // Brings this rectangle and its parents' up to date (parents first) and writes their Transforms.
    void Refresh();
    // Writes this rectangle and its whole subtree (parents assumed up to date).
    void RefreshSubtree();
    // The same for the active part of the subtree only. Inactive rectangles are neither drawn nor hit;
    // they keep their older version and are brought up to date when read (Refresh) or when their
    // activation, which moves the layout version on, lets the next pass reach them.
    void RefreshActiveSubtree();
    // After writing the m_ fields directly: the same as a setter would do.
    void MarkChanged() { Changed(); }

    // Hears of moves of UI transforms by other code (installed with the UI renderer).
    static void OnTransformMoved(Transform& moved);

    // The object's RectTransform, added when missing.
    static RectTransform* Ensure(GameObject* object);

    Vec2 m_AnchorMin{0.5f, 0.5f};
    Vec2 m_AnchorMax{0.5f, 0.5f};
    Vec2 m_Pivot{0.5f, 0.5f};
    Vec2 m_AnchoredPosition{0, 0};
    Vec2 m_SizeDelta{100, 100};

private:
    // After a setter: the parents brought up to date, then this subtree written.
    void Changed();
    // Takes an outside move of the Transform into the anchored position.
    void AdoptTransformMove();
    void ApplySelf();
    Rect ParentRect() const;

    Vec2 m_WrittenLocal{0, 0};
    bool m_HasWritten = false;
    // GetSize's answer, valid while the layout version is m_SizeVersion.
    mutable Vec2 m_Size{0, 0};
    mutable uint64_t m_SizeVersion = 0;
    // The layout version at which this rectangle was last written into its Transform (0: needs writing).
    uint64_t m_AppliedVersion = 0;
    // Set while a rectangle writes its own Transform: such a move is not another code's.
    static inline bool s_Writing = false;
};

}  // namespace engine
