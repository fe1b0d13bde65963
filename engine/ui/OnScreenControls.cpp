/*
 * Turns pointer events into a stick vector and a button state that game code can poll. On the
 * stick, a press or drag goes through TrackPointer, which stores m_Input and then lets PlaceHandle
 * move the knob to match. Release and disabling both end a touch, so a control switched off while
 * pressed still sends its end event.
 */
#include "engine/ui/OnScreenControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace engine {

// --- OnScreenStick ---

void OnScreenStick::Awake() {
    RectTransform::Ensure(GetGameObject());
}

void OnScreenStick::OnDisable() {
    // ResetStick clears the flag, so it is read beforehand; the event goes last, when listeners
    // already see a centred stick.
    bool wasTouching = m_Touching;
    ResetStick();
    if (wasTouching) onTouchEnd.Invoke();
}

void OnScreenStick::ResetStick() {
    m_Input = {};
    m_Touching = false;
    PlaceHandle();
}

void OnScreenStick::SetVisualsVisible(bool visible) {
    if (RectTransform* bg = m_Background.Get()) bg->GetGameObject()->SetActive(visible);
    if (RectTransform* handle = m_Handle.Get()) handle->GetGameObject()->SetActive(visible);
}

void OnScreenStick::PlaceHandle() {
    RectTransform* handle = m_Handle.Get();
    RectTransform* bg = m_Background.Get();
    if (!handle) return;
    Vec2 radius = bg ? bg->GetSize() * 0.5f : Vec2{};
    handle->SetAnchoredPosition({m_Input.x * radius.x * m_HandleRange, m_Input.y * radius.y * m_HandleRange});
}

void OnScreenStick::TrackPointer(Vec2 screenPoint) {
    RectTransform* ring = m_Background.Get();
    if (!ring) ring = RectTransform::Ensure(GetGameObject());
    Rect world = ring->GetWorldRect();
    Vec2 centre = world.Center();
    Vec2 radius{world.w * 0.5f, world.h * 0.5f};
    // A flat ring would divide by zero, so the previous input stays.
    if (radius.x <= 0 || radius.y <= 0) return;
    Vec2 point = UiScreen::ScreenToUi(screenPoint);
    Vec2 input{(point.x - centre.x) / radius.x, (point.y - centre.y) / radius.y};
    if (m_AxisOptions == AxisOptions::Horizontal) input.y = 0;
    if (m_AxisOptions == AxisOptions::Vertical) input.x = 0;
    // The length is taken after the axis limit. With a radius of 50, a pointer 60 right and 80 up
    // gives (1.2, 1.6), length 2, which becomes (0.6, 0.8). Values beyond the dead zone are not
    // rescaled.
    float magnitude = input.Length();
    if (magnitude <= m_DeadZone) {
        input = {};
    } else if (magnitude > 1) {
        input = input / magnitude;
    }
    m_Input = input;
    PlaceHandle();
}

void OnScreenStick::OnPointerDown(PointerEventData& data) {
    m_Touching = true;
    TrackPointer(data.position);
    onTouchStart.Invoke();
}

void OnScreenStick::OnDrag(PointerEventData& data) {
    if (!m_Touching) return;
    TrackPointer(data.position);
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
    if (!m_Touching) return;
    ResetStick();
    onTouchEnd.Invoke();
}

// --- OnScreenButton ---

bool OnScreenButton::WentDown() const {
    // A press and release within one frame make both WentDown and WentUp true.
    return m_DownFrame == Time::frameCount();
}
bool OnScreenButton::WentUp() const {
    return m_UpFrame == Time::frameCount();
}

void OnScreenButton::OnPointerDown(PointerEventData&) {
    // A second press during a hold is ignored, which keeps onDown and onUp paired.
    if (m_Held) return;
    m_Held = true;
    m_DownFrame = Time::frameCount();
    onDown.Invoke();
}

void OnScreenButton::OnPointerUp(PointerEventData&) {
    Release();
}

void OnScreenButton::OnDisable() {
    Release();
}

void OnScreenButton::Release() {
    if (!m_Held) return;
    m_Held = false;
    m_UpFrame = Time::frameCount();
    onUp.Invoke();
}

}  // namespace engine
