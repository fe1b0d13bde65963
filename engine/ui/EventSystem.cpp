/*
 * Turns the mouse state of each frame into handler calls on UI objects. Process runs press, drag,
 * release and wheel in that order, then hands over to FocusOrder for the keys. PressDown picks the
 * receivers once and keeps them in handles; UpdateDrag and Release work from those handles, not
 * from what is under the pointer by then. m_Data is shared by the events of one press, and
 * FillData refreshes it as the pointer moves.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/FocusOrder.h"

#include "engine/input/Input.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

EventSystem& EventSystem::Instance() {
    static EventSystem system;
    return system;
}

// Leaves the enabled flag, the drag threshold and the last position as they are.
void EventSystem::Reset() {
    m_Data = {};
    m_Press.Reset();
    m_Click.Reset();
    m_Drag.Reset();
    m_Selected.Reset();
    m_Pressing = false;
    m_Dragging = false;
    FocusOrder::Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = m_Selected.Get();
    if (old == object) return;
    // Stored before the handlers run, so a handler that asks for the selection already sees the
    // new object.
    m_Selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject() const {
    return UiTree::Instance().RaycastTop(Input::Instance().MousePosition()) != nullptr;
}

// Also moves m_LastPosition, so a second call at the same position gives a zero delta.
void EventSystem::FillData(Vec2 position) {
    m_Data.delta = position - m_LastPosition;
    m_Data.position = position;
    m_Data.pointerPress = m_Press.Get();
    m_Data.pointerDrag = m_Drag.Get();
    m_Data.dragging = m_Dragging;
    m_LastPosition = position;
}

void EventSystem::Process() {
    if (!m_Enabled) return;
    Input& input = Input::Instance();
    Vec2 position = input.MousePosition();
    if (input.GetMouseButtonDown(0)) PressDown(position);
    if (m_Pressing) UpdateDrag(position);
    // Runs after UpdateDrag, so the last movement is delivered before the end of the drag. The
    // second test ends a press whose button-up was missed, for example while the system was
    // disabled.
    if (m_Pressing && (input.GetMouseButtonUp(0) || !input.GetMouseButton(0))) Release(position);
    Vec2 wheel = input.MouseWheel();
    if (wheel.x != 0 || wheel.y != 0) Scroll(position, wheel);
    m_LastPosition = position;
    FocusOrder::ProcessKeys();
}

void EventSystem::PressDown(Vec2 position) {
    if (m_Pressing) Release(position);  // a lost release: finish the old press first
    FocusOrder::OnPointerPress();
    m_Data = {};
    // Set before FillData so that the press starts with a zero delta.
    m_LastPosition = position;
    m_Data.pressPosition = position;
    GameObject* hit = UiTree::Instance().RaycastTop(position);
    m_Data.hitObject = hit;
    FillData(position);

    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // Without a down handler the click receiver takes the press, and so still gets the pointer up.
    m_Press = down ? down : click;
    m_Click = click;
    m_Drag = FindHandler<IDragHandler>(hit);
    m_Pressing = true;
    m_Dragging = false;
    GameObject* selectable = FindHandler<ISelectHandler>(hit);
    // A press on nothing selectable passes null here, which clears the selection.
    SetSelectedGameObject(selectable);
    // FillData ran before the new handles were set, so both fields are filled in again.
    m_Data.pointerPress = m_Press.Get();
    m_Data.pointerDrag = m_Drag.Get();
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(m_Data); });
}

void EventSystem::UpdateDrag(Vec2 position) {
    GameObject* drag = m_Drag.Get();
    if (!drag) return;
    if (!m_Dragging) {
        bool useThreshold = true;
        Execute<IDragHandler>(drag,
                              [&](IDragHandler& h) { useThreshold = useThreshold && h.UseDragThreshold(); });
        float moved = Vec2::Distance(position, m_Data.pressPosition);
        bool start = useThreshold ? moved >= m_DragThreshold : moved > 0;
        if (!start) return;
        m_Dragging = true;
        FillData(position);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_Data); });
        GameObject* press = m_Press.Get();
        // An object that takes both press and drag keeps its press, so a click can still follow
        // the drag. Otherwise the handles are cleared, and Release sends no second pointer up.
        if (press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });
            m_Press.Reset();
            m_Click.Reset();
        }
        // The first drag event covers the whole way from the press. Pressed at x 100 with
        // threshold 10, then at 106 and 111: begin-drag gets delta 5, this event 11.
        m_Data.delta = position - m_Data.pressPosition;
        if (Object::IsAlive(drag)) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(m_Data); });
        return;
    }
    if (position == m_LastPosition) return;
    FillData(position);
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(m_Data); });
}

void EventSystem::Release(Vec2 position) {
    FillData(position);
    GameObject* hit = UiTree::Instance().RaycastTop(position);
    m_Data.hitObject = hit;
    GameObject* press = m_Press.Get();
    GameObject* click = m_Click.Get();
    GameObject* drag = m_Drag.Get();
    bool wasDragging = m_Dragging;
    // The state is cleared before any handler runs, so handlers see the press as over; the locals
    // and m_Data still describe it.
    m_Pressing = false;
    m_Dragging = false;
    m_Press.Reset();
    m_Click.Reset();
    m_Drag.Reset();
    if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });
    // The search climbs from what is under the pointer now, so pressing one child of a button and
    // releasing over another still clicks it.
    if (click && Object::IsAlive(click) && FindHandler<IPointerClickHandler>(hit) == click) {
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(m_Data); });
    }
    if (wasDragging && Object::IsAlive(drag)) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(m_Data); });
    }
}

void EventSystem::Scroll(Vec2 position, Vec2 wheel) {
    GameObject* hit = UiTree::Instance().RaycastTop(position);
    GameObject* target = FindHandler<IScrollHandler>(hit);
    if (!target) return;
    // A separate record, so the wheel leaves the data of a press in progress untouched.
    PointerEventData data;
    data.position = position;
    data.scrollDelta = wheel;
    data.hitObject = hit;
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
