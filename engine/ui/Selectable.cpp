/*
 * Runs the state of the pointer-driven widgets: pointer events and setters change a pressed flag,
 * an on flag or a value, then refresh the visuals and call the listeners. Button, Toggle and
 * Slider build on Selectable, which reapplies its tint each frame. Toggle and Slider each funnel
 * changes through a private Set, which updates the visuals before raising the event and can stay
 * silent. Toggles register with their group while enabled, and the group switches the others off
 * through that same Set.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void InvokePersistentCalls(const std::vector<Handle<GameObject>>& targets,
                           const std::vector<std::string>& methods, const std::any& argument) {
    size_t count = std::min(targets.size(), methods.size());
    for (size_t i = 0; i < count; ++i) {
        GameObject* target = targets[i].Get();
        if (!target || methods[i].empty()) continue;
        // A handler with no parameter is called without the event's value.
        bool takesArgument = false;
        for (const auto& c : target->GetAllComponents()) {
            if (c->IsDestroyed()) continue;
            if (const MethodEntry* entry = c->GetMethodTable().Find(methods[i])) {
                // The first live component that has the method decides, for the whole message,
                // whether the value is passed.
                takesArgument = entry->takesArgument;
                break;
            }
        }
        target->SendMessage(methods[i], takesArgument ? argument : std::any{});
    }
}

// --- Selectable ---

void Selectable::Awake() {
    RectTransform::Ensure(GetGameObject());
    if (!m_TargetGraphic) m_TargetGraphic = GetGameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiFocusVersion::Bump();
    ApplyTint();
}

void Selectable::OnDisable() {
    UiFocusVersion::Bump();
    // A widget disabled in mid-press must not come back looking pressed.
    m_Pressed = false;
    ApplyTint();
}

// Repeated each frame because a canvas group or a directly written public field can change the
// outcome without any call to this widget.
void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::SetInteractable(bool value) {
    if (value != m_Interactable) UiFocusVersion::Bump();
    m_Interactable = value;
    if (!value) m_Pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::InteractableAt(GetGameObject());
}

Graphic* Selectable::GetTargetGraphic() const {
    return m_TargetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = m_TargetGraphic.Get();
    if (!graphic || m_Transition != Transition::ColorTint) return;
    // Disabled wins over pressed, which wins over normal. The multiplier scales alpha too, capped
    // at 1: with 1.5 the default disabled colour becomes (1, 1, 1, 0.75).
    Color c = !IsInteractable() ? m_DisabledColor : m_Pressed ? m_PressedColor : m_NormalColor;
    float k = m_ColorMultiplier;
    graphic->SetTint(
        {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), std::min(1.0f, c.a * k)});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not gated by IsInteractable, so a press is released even if the widget was locked meanwhile.
    m_Pressed = false;
    ApplyTint();
}

// --- Button ---

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    InvokeClickEvent();
}

void Button::InvokeClickEvent() {
    // A listener may destroy the button, so the handle is tested before its members are read
    // again.
    Handle<Button> self(this);
    onClick.Invoke();
    if (self) InvokePersistentCalls(m_OnClickTargets, m_OnClickMethods, {});
}

// --- ToggleGroup ---

void ToggleGroup::Start() {
    // Counts only toggles registered by now; RegisterToggle does not repeat the check.
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const auto& h : m_Toggles) {
        if (h.Get() == toggle) return;
    }
    m_Toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(m_Toggles, [toggle](const Handle<Toggle>& h) { return h.IsEmpty() || h.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Indexed rather than iterated, since Set can run callbacks that add or remove toggles. The
    // given toggle must already be on and registered, or in a group without switch-off the last
    // other toggle would refuse to go off.
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        Toggle* other = m_Toggles[i].Get();
        if (other && other != toggle && other->m_IsOn) other->Set(false, sendCallback);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(),
                       [](const Handle<Toggle>& h) { return h && h->m_IsOn; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& h : m_Toggles) {
        if (h && h->m_IsOn) out.push_back(h.Get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool oldAllow = m_AllowSwitchOff;
    // Lifted for the loop, otherwise Toggle::Set would keep the last one on. Callbacks raised
    // meanwhile see the flag as true.
    m_AllowSwitchOff = true;
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        if (Toggle* t = m_Toggles[i].Get()) t->Set(false, sendCallback);
    }
    m_AllowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState() {
    if (m_AllowSwitchOff || AnyTogglesOn()) return;
    for (const auto& h : m_Toggles) {
        if (h && h->isActiveAndEnabled()) {
            h->Set(true, true);
            // Returning at once also matters because the callbacks may have changed m_Toggles
            // under this loop.
            return;
        }
    }
}

// --- Toggle ---

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_Group.Get()) {
        group->RegisterToggle(this);
        // Registered first, so the group counts this toggle as on when the others are told to go
        // off. The newcomer wins, without events.
        if (m_IsOn) group->NotifyToggleOn(this, false);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // m_IsOn is kept, so enabling the toggle again brings it back on and turns the others off.
    if (ToggleGroup* group = m_Group.Get()) group->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get()) old->UnregisterToggle(this);
    m_Group = group;
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (m_IsOn) group->NotifyToggleOn(this);
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool sendCallback) {
    ToggleGroup* group = m_Group.Get();
    // A toggle that is not active bypasses the group's rules and can be set freely.
    bool inGroup = group && isActiveAndEnabled();
    // The last toggle on in a group without switch-off stays on.
    if (!value && m_IsOn && inGroup && !group->m_AllowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : group->ActiveToggles()) othersOn = othersOn || t != this;
        if (!othersOn) return;
    }
    if (m_IsOn == value) return;
    m_IsOn = value;
    // m_IsOn is already set here, which lets the previous toggle pass the check above. Switching
    // from A to B gives A's false event first, then B's true.
    if (value && inGroup) group->NotifyToggleOn(this, sendCallback);
    UpdateGraphic();
    if (!sendCallback) return;
    Handle<Toggle> self(this);
    onValueChanged.Invoke(value);
    if (self) InvokePersistentCalls(m_OnValueChangedTargets, m_OnValueChangedMethods, std::any(value));
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

// --- Slider ---

void Slider::Awake() {
    Selectable::Awake();
    m_Value = ClampValue(m_Value);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Set returns early when the value is already valid, so the visuals are refreshed separately.
    Set(m_Value, false);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    float v = Clamp(value, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    // Rounding can leave the range: with a maximum of 2.5, 2.5 rounds to 3 and is brought back to
    // 2.5.
    return Clamp(v, lo, hi);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    m_MinValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_MaxValue = value;
    Set(m_Value, true);
    // Needed even if the value stays: 5 in 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    m_WholeNumbers = value;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    if (m_MaxValue == m_MinValue) return 0;
    return Clamp01((m_Value - m_MinValue) / (m_MaxValue - m_MinValue));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Lerp(m_MinValue, m_MaxValue, Clamp01(normalized)));
}

void Slider::Set(float value, bool sendCallback) {
    float v = ClampValue(value);
    if (v == m_Value) return;
    m_Value = v;
    UpdateVisuals();
    if (!sendCallback) return;
    Handle<Slider> self(this);
    onValueChanged.Invoke(v);
    if (self) InvokePersistentCalls(m_OnValueChangedTargets, m_OnValueChangedMethods, std::any(v));
}

void Slider::UpdateVisuals() {
    float n = GetNormalizedValue();
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    if (RectTransform* fill = m_FillRect.Get()) {
        Vec2 min = fill->m_AnchorMin, max = fill->m_AnchorMax;
        // Only the anchors along the slide axis change. At 0.25 a reversed fill spans 0.75 to 1,
        // and the handle sits at 0.75.
        float& lo = vertical ? min.y : min.x;
        float& hi = vertical ? max.y : max.x;
        lo = reversed ? 1 - n : 0;
        hi = reversed ? 1 : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vec2 min = handle->m_AnchorMin, max = handle->m_AnchorMax;
        float at = reversed ? 1 - n : n;
        (vertical ? min.y : min.x) = at;
        (vertical ? max.y : max.x) = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(Vec2 screenPoint) {
    // The handle's or fill's parent is the space its anchors divide, so measuring there matches
    // the pointer to what UpdateVisuals draws.
    RectTransform* area = nullptr;
    if (RectTransform* handle = m_HandleRect.Get()) area = handle->GetParentRect();
    if (!area) {
        if (RectTransform* fill = m_FillRect.Get()) area = fill->GetParentRect();
    }
    if (!area) area = RectTransform::Ensure(GetGameObject());
    Rect r = area->rect();
    Vec2 local = area->ScreenPointToLocal(screenPoint);
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    float extent = vertical ? r.h : r.w;
    if (extent <= 0) return;
    // With r.x -100 and a width of 200, local.x -50 gives 0.25, or 0.75 when reversed.
    float n = Clamp01(vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // The base call gives no sign when it ignores the press, so the state is tested again.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.position);
}

}  // namespace engine
