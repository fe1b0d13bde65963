/*
 * Answers which screen area a mask leaves visible or an Unmask cuts out, and keeps such a hole
 * fitted to a target. ClipRectOf and FindHole leave their output argument untouched when they
 * return false. Fit runs from SetFitTarget at once and from LateUpdate on request; it sizes the
 * rectangle first, then moves its Transform, and RefreshSubtree turns that move into an anchored
 * position.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ClipRectOf(GameObject* object, Rect& screenRect) {
    auto* mask = object->GetComponent<Mask>();
    auto* rectMask = object->GetComponent<RectMask2D>();
    if (!(mask && mask->enabled()) && !(rectMask && rectMask->enabled())) return false;
    screenRect = RectTransform::Ensure(object)->GetScreenRect();
    return true;
}

RectTransform* Unmask::GetFitTarget() const {
    return m_FitTarget.Get();
}

void Unmask::SetFitTarget(RectTransform* target) {
    m_FitTarget = target;
    Fit();
}

void Unmask::LateUpdate() {
    if (m_FitOnLateUpdate) Fit();
}

void Unmask::Fit() {
    RectTransform* target = m_FitTarget.Get();
    if (!target || !GetGameObject()) return;
    RectTransform* self = RectTransform::Ensure(GetGameObject());
    Rect world = target->GetWorldRect();
    RectTransform* parent = self->GetParentRect();
    // The size delta is in the parent's units, so world pixels are divided by the parent's scale:
    // a target 200 wide under a scale of 2 needs 100. A zero scale counts as 1 to avoid dividing
    // by zero.
    Vec3 parentScale = parent ? parent->GetTransform()->GetLossyScale() : Vec3{1, 1, 1};
    float sx = parentScale.x != 0 ? parentScale.x : 1, sy = parentScale.y != 0 ? parentScale.y : 1;
    const Vec2 centred{0.5f, 0.5f};
    const Vec2 size{world.w / sx, world.h / sy};
    Transform* t = self->GetTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotationZ(0);
    // An unchanged size only needs Refresh; MarkChanged would move the layout version on at every
    // fit.
    if (self->m_AnchorMin == centred && self->m_AnchorMax == centred && self->m_Pivot == centred &&
        self->m_SizeDelta == size) {
        self->Refresh();
    } else {
        self->m_AnchorMin = self->m_AnchorMax = self->m_Pivot = centred;
        self->m_SizeDelta = size;
        self->MarkChanged();
    }
    Vec2 centre = world.Center();
    t->SetPosition({centre.x, centre.y, t->GetPosition().z});
    self->RefreshSubtree();
}

bool Unmask::FindHole(GameObject* graphicObject, Rect& screenRect) {
    for (Transform* child : graphicObject->GetTransform()->GetChildren()) {
        GameObject* object = child->GetGameObject();
        if (!object->activeInHierarchy()) continue;
        auto* unmask = object->GetComponent<Unmask>();
        if (!unmask || !unmask->enabled()) continue;
        screenRect = RectTransform::Ensure(object)->GetScreenRect();
        return true;
    }
    return false;
}

}  // namespace engine
