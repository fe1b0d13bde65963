#pragma once
// Clipping and holes. A Mask clips its children to its graphic's rectangle (and can hide that graphic); a
// RectMask2D clips its children to its own rectangle, no graphic needed. Both clip drawing (through the
// device's clip rectangle) and pointer hits.
//
// An Unmask sits on a child of a graphic (typically a full-screen dim) and cuts its own rectangle out of
// that graphic: the parent draws around the hole and pointer hits inside the hole pass through it. With a
// fit target the hole is placed over the target's screen rectangle by Fit(), and again every late update
// while m_FitOnLateUpdate is set, so it follows a moving target.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class Mask : public Component {
public:
    bool GetShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_ShowMaskGraphic = value; }
    bool m_ShowMaskGraphic = true;
};

class RectMask2D : public Component {};

// The screen rectangle (top-left origin) an enabled Mask or RectMask2D of `object` clips its children to.
bool ClipRectOf(GameObject* object, Rect& screenRect);

class Unmask : public Component {
public:
    void LateUpdate() override;

    RectTransform* GetFitTarget() const;
    void SetFitTarget(RectTransform* target);
    bool GetFitOnLateUpdate() const { return m_FitOnLateUpdate; }
    void SetFitOnLateUpdate(bool value) { m_FitOnLateUpdate = value; }
    // Places this rectangle over the fit target's screen rectangle (nothing without a target).
    void Fit();

    // The screen rectangle of the first enabled Unmask on an active direct child of `graphicObject`.
    static bool FindHole(GameObject* graphicObject, Rect& screenRect);

    Handle<RectTransform> m_FitTarget;
    bool m_FitOnLateUpdate = false;
};

}  // namespace engine
