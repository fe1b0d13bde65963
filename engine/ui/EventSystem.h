#pragma once
// Pointer events for the UI, from the mouse (touch is emulated with the mouse). Each frame, after input
// is read, the event system casts the pointer against the canvases, top canvas first (sortingOrder) and
// inside a canvas the graphic drawn last first; the first raycast target hit, outside canvas groups that
// let rays through, receives the events. A component receives an event by deriving from the matching
// handler interface; the event goes to the nearest object, from the hit object up its parents, that has
// an enabled handler for it.
//
// Press: pointer down goes to the hit object's down handler; the click handler of the press receives
// the click when the pointer is released over it again. Drag: once the pointer moves past the drag
// threshold (at once for handlers that ask so), begin-drag, drag and end-drag go to the drag handler; a
// drag taken by another object than the pressed one cancels the press (the pressed one gets pointer up
// and no click), so a button inside a scrolled list does not fire when the list is dragged.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    Vec2 position;       // screen pixels, top-left origin
    Vec2 pressPosition;  // where the press started
    Vec2 delta;          // movement since the last event, screen pixels (y down)
    Vec2 scrollDelta;    // wheel movement (y positive away from the user)
    int button = 0;
    bool dragging = false;
    GameObject* pointerPress = nullptr;  // the object that took the press (valid during the call)
    GameObject* pointerDrag = nullptr;
    GameObject* hitObject = nullptr;  // what the pointer is over
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    // False: drag events start with the first movement (sticks, sliders).
    virtual bool UseDragThreshold() const { return true; }
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class EventSystem {
public:
    static EventSystem& Instance();

    // One frame of pointer input from Input::Instance().
    void Process();
    // Forgets the press, the drag and the selection (no events sent).
    void Reset();

    GameObject* GetCurrentSelectedGameObject() const { return m_Selected.Get(); }
    // Deselects the old object and selects the new one (their select handlers run).
    void SetSelectedGameObject(GameObject* object);
    // The pointer is over a raycast target of some canvas.
    bool IsPointerOverGameObject() const;
    GameObject* GetPressedObject() const { return m_Press.Get(); }
    bool IsDragging() const { return m_Dragging; }

    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }
    float GetDragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

    // The nearest object from `start` up that has an enabled component of interface T.
    template <typename T>
    static GameObject* FindHandler(GameObject* start) {
        for (GameObject* o = start; o;
             o = o->GetTransform()->GetParent() ? o->GetTransform()->GetParent()->GetGameObject() : nullptr) {
            if (HasHandler<T>(o)) return o;
        }
        return nullptr;
    }
    template <typename T>
    static bool HasHandler(GameObject* object) {
        for (const auto& c : object->GetAllComponents()) {
            if (!c->IsDestroyed() && c->isActiveAndEnabled() && ComponentCast<T>(c.get())) return true;
        }
        return false;
    }
    // Calls `fn(handler)` on every enabled T of the object. Handlers may destroy objects meanwhile.
    template <typename T, typename F>
    static void Execute(GameObject* object, F&& fn) {
        if (!Object::IsAlive(object)) return;
        const auto& components = object->GetAllComponents();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (T* handler = ComponentCast<T>(c)) fn(*handler);
            if (!Object::IsAlive(object)) return;
        }
    }

private:
    void PressDown(Vec2 position);
    void UpdateDrag(Vec2 position);
    void Release(Vec2 position);
    void Scroll(Vec2 position, Vec2 wheel);
    void FillData(Vec2 position);

    PointerEventData m_Data;
    Handle<GameObject> m_Press;  // receiver of down and up
    Handle<GameObject> m_Click;  // receiver of the click, when still eligible
    Handle<GameObject> m_Drag;
    Handle<GameObject> m_Selected;
    bool m_Pressing = false;
    bool m_Dragging = false;
    bool m_Enabled = true;
    Vec2 m_LastPosition;
    float m_DragThreshold = 10.0f;
};

}  // namespace engine
