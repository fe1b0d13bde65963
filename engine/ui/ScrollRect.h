#pragma once
// A scrolling view: the content rectangle moves inside the viewport when dragged or scrolled with the
// wheel. Movement is unrestricted, elastic (pulled back after overshooting) or clamped to the content's
// edges; with inertia a released drag glides on and slows down. Normalized position runs 0..1 on each
// axis: x 0 shows the left end, y 0 the bottom end. The content is expected to be a child of the
// viewport (or of an object the same size and scale). Motion uses real time, so lists scroll while the
// game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    // Content units one wheel step moves by default.
    static constexpr float kWheelStep = 40.0f;

    void Awake() override;
    void LateUpdate() override;

    RectTransform* GetContent() const;
    void SetContent(RectTransform* content) { m_Content = content; }
    // The viewport, or this object's rectangle when none is set.
    RectTransform* GetViewport();

    Vec2 GetNormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float GetHorizontalNormalizedPosition();
    float GetVerticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vec2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    // Content bounds and viewport bounds in the viewport's local space.
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    Bounds ContentBounds();
    Bounds ViewBounds();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    UiEvent<Vec2> onValueChanged;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;

private:
    // How far the content must move (in viewport units) to be back within the view after moving by delta.
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentPosition(Vec2 position);
    Vec2 ContentPosition() const;
    void SetNormalizedAxis(float value, int axis);

    Vec2 m_Velocity;
    Vec2 m_PointerStartLocal;
    Vec2 m_ContentStartPosition;
    Vec2 m_PrevPosition;
    bool m_Dragging = false;
    bool m_HasPrev = false;
};

}  // namespace engine
