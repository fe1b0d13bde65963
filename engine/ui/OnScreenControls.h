#pragma once
// Touch controls for play, readable by game input code each frame.
//
// OnScreenStick: a knob (m_Handle) inside a ring (m_Background). Pressing anywhere on the stick's own
// raycast area and dragging moves the knob; Horizontal() and Vertical() read -1..1 (right and up
// positive), the offset from the ring's centre divided by its radius, clamped to the unit circle and 0
// inside the dead zone. Releasing recentres it. Touch start and end are events (onTouchStart,
// onTouchEnd) for controls that act on them.
//
// OnScreenButton: held while pressed; WentDown() / WentUp() are true in the frame of the change.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class OnScreenStick : public Component,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

    void Awake() override;
    void OnDisable() override;

    float Horizontal() const { return m_Input.x; }
    float Vertical() const { return m_Input.y; }
    Vec2 Direction() const { return m_Input; }
    bool IsTouching() const { return m_Touching; }
    // Back to the centre without a touch-end event (the touch is forgotten).
    void ResetStick();
    // Shows or hides the ring and the knob.
    void SetVisualsVisible(bool visible);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    bool UseDragThreshold() const override { return false; }

    UiEvent<> onTouchStart;
    UiEvent<> onTouchEnd;

    Handle<RectTransform> m_Background;
    Handle<RectTransform> m_Handle;
    float m_HandleRange = 1.0f;
    float m_DeadZone = 0.0f;
    AxisOptions m_AxisOptions = AxisOptions::Both;

private:
    void TrackPointer(Vec2 screenPoint);
    void PlaceHandle();

    Vec2 m_Input;
    bool m_Touching = false;
};

class OnScreenButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnDisable() override;

    bool IsHeld() const { return m_Held; }
    bool WentDown() const;
    bool WentUp() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    UiEvent<> onDown;
    UiEvent<> onUp;

private:
    void Release();

    bool m_Held = false;
    long long m_DownFrame = -1;
    long long m_UpFrame = -1;
};

}  // namespace engine
