/*
 * Computes UI rectangles from their parents and writes the resulting positions into Transforms.
 * Most setters end in Changed, which moves the layout version on, refreshes the parents and
 * rewrites the subtree; geometry queries such as GetWorldCorners call Refresh, which does work
 * only when m_AppliedVersion is behind. Sizes are pulled from the parent on demand and cached
 * under a version of their own. m_WrittenLocal remembers the last position written, so
 * AdoptTransformMove can tell a move by other code from the layout's own.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/UiScreen.h"

namespace engine {
namespace {

float& AxisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A canvas at the top of a UI tree covers the screen; nested canvases are laid out like any rectangle.
Canvas* RootCanvasOf(const RectTransform& rt) {
    if (rt.GetParentRect()) return nullptr;
    return rt.GetGameObject()->GetComponent<Canvas>();
}

}  // namespace

RectTransform::RectTransform() {
    UiLayoutVersion::Bump();
}

void RectTransform::OnEnable() {
    UiLayoutVersion::BumpWithin(GetGameObject());
}

void RectTransform::OnDisable() {
    UiLayoutVersion::BumpWithin(GetGameObject());
}

void RectTransform::OnDestroy() {
    if (GetGameObject()) GetTransform()->SetReportsMoves(false);
}

void RectTransform::OnTransformParentChanged() {
    UiLayoutVersion::Bump();
}

void RectTransform::OnTransformChildrenChanged() {
    UiLayoutVersion::BumpWithin(GetGameObject());
}

void RectTransform::OnTransformMoved(Transform& moved) {
    // Without this, placing a rectangle under an enabled layout group would itself request another
    // pass.
    if (s_Writing) return;
    auto* rt = moved.GetGameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    // The move is taken into the anchored position when the rectangle is next read or written. Only a
    // layout group above, or a root canvas's own placement, puts the object back: that takes a pass.
    rt->m_AppliedVersion = 0;
    Transform* parent = moved.GetParent();
    auto* group = parent ? parent->GetGameObject()->GetComponent<LayoutGroup>() : nullptr;
    if ((group && group->enabled()) || RootCanvasOf(*rt)) UiLayoutVersion::BumpWithin(rt->GetGameObject());
}

RectTransform* RectTransform::Ensure(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform* RectTransform::GetParentRect() const {
    Transform* parent = GetGameObject()->GetTransform()->GetParent();
    return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::GetAnchoredPosition() {
    AdoptTransformMove();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    m_AnchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    m_AnchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vec2 v) {
    m_Pivot = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Adopting first brings m_WrittenLocal level with the Transform. Otherwise ApplySelf would add
    // the outside move to the new value: written at 50, moved to 60 and then set to 0, the
    // position would end as 10.
    AdoptTransformMove();
    m_AnchoredPosition = v;
    // The subtree moves along through the Transforms: its places within this rectangle, which depend on
    // its size and pivot only, stay as they are (a spinning reel sets this every frame).
    UiLayoutVersion::BumpWithin(GetGameObject());
    if (!GetGameObject()) return;
    if (RectTransform* parent = GetParentRect()) parent->Refresh();
    ApplySelf();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    m_SizeDelta = v;
    Changed();
}

Vec2 RectTransform::GetSize() const {
    if (m_SizeVersion == UiLayoutVersion::Current()) return m_Size;
    // A root canvas takes its size from the screen, not its fields: 1920 by 1080 at scale 2 gives
    // 960 by 540 units.
    if (Canvas* canvas = RootCanvasOf(*this)) {
        Size2i screen = UiScreen::Size();
        float scale = canvas->GetScaleFactor();
        m_Size = {screen.w / scale, screen.h / scale};
    } else {
        RectTransform* parent = GetParentRect();
        Vec2 parentSize = parent ? parent->GetSize() : Vec2{};
        // The anchors take a share of the parent and the size delta is added: a parent 400 wide
        // with anchors 0.25 and 0.75 and a delta of 20 gives 220.
        m_Size = {parentSize.x * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
                  parentSize.y * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
    }
    // Read after the work: a scale factor found changed on the way has moved the version on.
    m_SizeVersion = UiLayoutVersion::Current();
    return m_Size;
}

Rect RectTransform::rect() const {
    Vec2 size = GetSize();
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = GetParentRect();
    return parent ? parent->rect() : Rect{};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    RectTransform* parent = GetParentRect();
    Vec2 parentSize = parent ? parent->GetSize() : Vec2{};
    // GetSize solved for the delta: to be 300 wide in a parent of 400 with anchors 0 and 1, the
    // delta becomes -100.
    AxisOf(m_SizeDelta, a) = size - AxisOf(parentSize, a) * (AxisOf(m_AnchorMax, a) - AxisOf(m_AnchorMin, a));
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    AdoptTransformMove();
    float anchor = fromEnd ? 1.0f : 0.0f;
    float pivot = AxisOf(m_Pivot, a);
    // The position runs from the chosen edge to the pivot, negative from the top or right. An
    // inset of 10 and size of 50 with pivot 0.5 give 35 from the left and -35 from the right.
    float position = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    // Layout sets the same values frame after frame; unchanged values need no new pass.
    if (AxisOf(m_AnchorMin, a) == anchor && AxisOf(m_AnchorMax, a) == anchor &&
        AxisOf(m_SizeDelta, a) == size && AxisOf(m_AnchoredPosition, a) == position && m_HasWritten) {
        // The m_HasWritten test keeps a rectangle whose fields happen to match, but which was
        // never placed, from being skipped.
        return;
    }
    AxisOf(m_AnchorMin, a) = anchor;
    AxisOf(m_AnchorMax, a) = anchor;
    AxisOf(m_SizeDelta, a) = size;
    AxisOf(m_AnchoredPosition, a) = position;
    Changed();
}

void RectTransform::AdoptTransformMove() {
    if (!m_HasWritten || !GetGameObject()) return;
    Vec3 local = GetTransform()->GetLocalPosition();
    if (local.x == m_WrittenLocal.x && local.y == m_WrittenLocal.y) return;
    // A root canvas is placed by the screen, so an outside move is not adopted and the next
    // ApplySelf overwrites it.
    if (RootCanvasOf(*this)) return;
    // Recording the new position along with the shift keeps the same move from being counted
    // twice.
    m_AnchoredPosition += Vec2{local.x - m_WrittenLocal.x, local.y - m_WrittenLocal.y};
    m_WrittenLocal = {local.x, local.y};
}

void RectTransform::ApplySelf() {
    Transform* transform = GetTransform();
    // From the first write on, a move by other code is heard of (and taken in on the next read).
    transform->SetReportsMoves(true);
    // Layout decides x and y only; the depth set by other code is carried through.
    float z = transform->GetLocalPosition().z;
    // Looked up once: a layout pass places every rectangle of a tree, each asking for its parent.
    RectTransform* parentRect = GetParentRect();
    if (Canvas* canvas = parentRect ? nullptr : GetGameObject()->GetComponent<Canvas>()) {
        Size2i screen = UiScreen::Size();
        float scale = canvas->GetScaleFactor();
        // The fields of a root canvas are overwritten on each write, so values set on them by
        // other code do not last.
        m_AnchorMin = m_AnchorMax = m_Pivot = {0.5f, 0.5f};
        m_SizeDelta = {screen.w / scale, screen.h / scale};
        m_AnchoredPosition = {};
        m_WrittenLocal = {screen.w * 0.5f, screen.h * 0.5f};
        s_Writing = true;
        transform->SetLocalPosition({m_WrittenLocal.x, m_WrittenLocal.y, z});
        s_Writing = false;
        transform->SetLocalScale({scale, scale, 1});
        transform->SetLocalRotationZ(0);
        m_HasWritten = true;
        m_AppliedVersion = UiLayoutVersion::Current();
        return;
    }
    AdoptTransformMove();
    const Rect parent = parentRect ? parentRect->rect() : Rect{};
    // The reference point lies between the anchors at the pivot's fraction. In a parent spanning
    // -200 to 200, anchors 0 and 1 with pivot 0.25 give -100, and an anchored position of 10 puts
    // the pivot at -90.
    Vec2 anchorRef{parent.x + parent.w * Lerp(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x),
                   parent.y + parent.h * Lerp(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y)};
    m_WrittenLocal = anchorRef + m_AnchoredPosition;
    s_Writing = true;
    transform->SetLocalPosition({m_WrittenLocal.x, m_WrittenLocal.y, z});
    s_Writing = false;
    m_HasWritten = true;
    // Stamped last, because asking the parent for its rectangle may move the version on.
    m_AppliedVersion = UiLayoutVersion::Current();
}

void RectTransform::Refresh() {
    // Written at the current version: neither this rectangle nor any it depends on changed since.
    if (m_AppliedVersion == UiLayoutVersion::Current()) return;
    // The recursion climbs until it meets a parent already at the current version, then writes
    // downwards from there.
    if (RectTransform* parent = GetParentRect()) parent->Refresh();
    ApplySelf();
}

void RectTransform::RefreshSubtree() {
    if (!GetGameObject()) return;
    ApplySelf();
    // The walk goes on only through children that have a RectTransform; rectangles below a plain
    // object are not reached from here.
    for (Transform* child : GetTransform()->GetChildren()) {
        if (auto* rt = child->GetGameObject()->GetComponent<RectTransform>()) rt->RefreshSubtree();
    }
}

void RectTransform::RefreshActiveSubtree() {
    GameObject* object = GetGameObject();
    if (!object || !object->activeInHierarchy()) return;
    ApplySelf();
    for (Transform* child : GetTransform()->GetChildren()) {
        if (auto* rt = child->GetGameObject()->GetComponent<RectTransform>()) rt->RefreshActiveSubtree();
    }
}

void RectTransform::Changed() {
    // The version must move before the refresh, or GetSize would go on returning sizes cached from
    // the old fields.
    UiLayoutVersion::BumpWithin(GetGameObject());
    if (!GetGameObject()) return;
    if (RectTransform* parent = GetParentRect()) parent->Refresh();
    RefreshSubtree();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    Refresh();
    Rect r = rect();
    Transform* t = GetTransform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.h, 0}),
            t->TransformPoint({r.x + r.w, r.y + r.h, 0}), t->TransformPoint({r.x + r.w, r.y, 0})};
}

Rect RectTransform::GetWorldRect() {
    auto corners = GetWorldCorners();
    // A rotated rectangle grows here: a square of 100 turned by 45 degrees reports about 141 by
    // 141.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect RectTransform::GetScreenRect() {
    Rect world = GetWorldRect();
    float screenH = static_cast<float>(UiScreen::Size().h);
    // The flip uses the top edge: on a screen 1080 high, a box at y 100 with height 50 starts at
    // 930 from the top.
    return {world.x, screenH - (world.y + world.h), world.w, world.h};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) {
    // The test is made in local space, so a rotated rectangle is hit by its true shape, not its
    // bounding box. This call also refreshes the rectangle before rect() is read.
    Vec2 local = ScreenPointToLocal(screenPoint);
    return rect().Contains(local);
}

Vec2 RectTransform::ScreenPointToLocal(Vec2 screenPoint) {
    Refresh();
    Vec2 ui = UiScreen::ScreenToUi(screenPoint);
    return GetTransform()->InverseTransformPoint({ui.x, ui.y, 0}).xy();
}

}  // namespace engine
