// The scene and UI helpers of MyUtils: everything here works on live engine objects, main thread only.
#include "app/MyUtils.h"

#include "app/SimpleLog.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

// The screen point goes straight into world x and y when there is no main camera, so callers get a
// usable position instead of an error.
Vec3 MyUtils::GetWorldPosition(Vec2 screenPoint, float z) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return Vec3(screenPoint.x, screenPoint.y, z);
    return camera->ScreenToWorldPointOnPlane(screenPoint, z);
}

// Pivot is matched before position, so that both positions refer to the same point of the rect.
// The two objects may have different parents: position and scale are therefore matched in world
// terms, not copied as local values.
void MyUtils::FitTo(RectTransform* origin, RectTransform* target) {
    if (!origin || !target) return;
    Transform* from = origin->GetTransform();
    Transform* to = target->GetTransform();
    origin->SetPivot(target->GetPivot());
    from->SetPosition(to->GetPosition());
    from->SetRotationZ(to->GetRotationZ());
    Vec3 targetScale = to->GetLossyScale();
    Vec3 parentScale = from->GetParent() ? from->GetParent()->GetLossyScale() : Vec3(1, 1, 1);
    // Local scale is the wanted world scale divided by the parent's: a target at 2 under a parent
    // at 0.5 needs 4. A parent scale of 0 leaves the target's value undivided.
    auto ratio = [](float a, float b) { return b != 0 ? a / b : a; };
    from->SetLocalScale(Vec3(ratio(targetScale.x, parentScale.x), ratio(targetScale.y, parentScale.y),
                             ratio(targetScale.z, parentScale.z)));
    // Changing anchors and size can move the rect, so the world position is saved here and put
    // back last.
    Vec3 kept = from->GetPosition();
    origin->SetAnchors(s_Center, s_Center);
    // With both anchors on one point the size delta is the full size, which is why GetSize and not
    // the target's own delta is used.
    origin->SetSizeDelta(target->GetSize());
    from->SetPosition(kept);
}

// Pivot, rotation and parent stay as they are, so the two rects coincide only where those already
// agree.
void MyUtils::CloneRectTransform(RectTransform* target, RectTransform* source) {
    if (!target || !source) return;
    target->SetAnchors(source->GetAnchorMin(), source->GetAnchorMax());
    target->SetAnchoredPosition(source->GetAnchoredPosition());
    target->SetSizeDelta(source->GetSizeDelta());
    target->GetTransform()->SetLocalScale(source->GetTransform()->GetLocalScale());
}

Vec2 MyUtils::GetLocalPosFromRectTransform(RectTransform* rect) {
    if (!rect) return {};
    auto corners = rect->GetWorldCorners();
    Vec3 sum;
    for (const Vec3& corner : corners) sum += corner;
    // Four corners averaging (400, 300) under a canvas scale of 2 give (200, 150); a scale of 0
    // skips the division.
    Vec2 centre = (sum / 4.0f).xy();
    auto* canvas = rect->GetGameObject()->GetComponentInParent<engine::Canvas>();
    float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    return scale != 0 ? centre / scale : centre;
}

engine::Rect MyUtils::RectTransformToScreenSpace(RectTransform* rect) {
    return rect ? rect->GetScreenRect() : engine::Rect{};
}

// Depth first, the object itself before its children: a match deep under the first child wins over
// a direct child further on.
GameObject* MyUtils::FindChildByName(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->GetGameObject()->GetName() == name) return root->GetGameObject();
    for (int i = 0; i < root->ChildCount(); ++i) {
        if (GameObject* found = FindChildByName(root->GetChild(i), name)) return found;
    }
    return nullptr;
}

void MyUtils::RemoveAllChildrenObject(Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        GameObject* child = parent->GetChild(i)->GetGameObject();
        if (child->activeInHierarchy()) {
            engine::Destroy(child);
        } else {
            RemoveAllChildrenObject(child->GetTransform());
        }
    }
}

void MyUtils::ShowNoticeOnObject(GameObject* obj, bool show) {
    if (!obj) return;
    if (Transform* notice = obj->GetTransform()->Find("icon_notice"))
        notice->GetGameObject()->SetActive(show);
}

bool MyUtils::CheckExistAnim(engine::anim::SkeletonAnimation* skeleton, const std::string& name) {
    // A null skeleton takes the same path as a missing animation: warning and false.
    if (skeleton && skeleton->HasAnimation(name)) return true;
    SimpleLog::LogWarning("Anim not found: ", name);
    return false;
}
