#pragma once
// Interactive widgets: the Selectable base (interactable flag, colour tint of a target graphic), Button,
// Toggle with ToggleGroup, and Slider. A widget is interactable when its own flag is set and no canvas
// group above it turns interaction off; a widget that is not interactable ignores the pointer.
//
// Each event has code listeners (AddListener) and persistent calls set on templates: parallel lists of
// target objects and method names ("m_OnClickTargets", "m_OnClickMethods"), called by name.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool GetInteractable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // Own flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed; }
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    Handle<Graphic> m_TargetGraphic;
    Color m_NormalColor{1, 1, 1, 1};
    Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color m_PressedColor{0.784f, 0.784f, 0.784f, 1};
    Color m_SelectedColor{0.96f, 0.96f, 0.96f, 1};
    Color m_DisabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float m_ColorMultiplier = 1.0f;

protected:
    // Writes the tint of the current state into the target graphic.
    void ApplyTint();

private:
    bool m_Pressed = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& data) override;
    // A press by code: runs the click event when the button is active and interactable.
    void Click();
    // Runs the click listeners and persistent calls whatever the button's state (as a tutorial pressing
    // the button on the player's behalf).
    void InvokeClickEvent();

    UiEvent<> onClick;
    std::vector<Handle<GameObject>> m_OnClickTargets;
    std::vector<std::string> m_OnClickMethods;
    // The form's submit button: Enter in any input field of its canvas presses it.
    bool m_Submit = false;
    // The way back or out (close, resume, back): Escape presses it while its canvas has the keys.
    bool m_Cancel = false;
};

class Toggle;

// Keeps at most one of its toggles on; without m_AllowSwitchOff also at least one.
class ToggleGroup : public Component {
public:
    void Start() override;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off, turns the first toggle on when none is.
    void EnsureValidState();
    bool GetAllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_AllowSwitchOff = value; }

    bool m_AllowSwitchOff = false;

private:
    std::vector<Handle<Toggle>> m_Toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool GetIsOn() const { return m_IsOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* GetGroup() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);
    void OnPointerClick(PointerEventData& data) override;

    UiEvent<bool> onValueChanged;
    bool m_IsOn = true;
    Handle<ToggleGroup> m_Group;
    Handle<Graphic> m_Graphic;  // the check mark, shown while on
    std::vector<Handle<GameObject>> m_OnValueChangedTargets;
    std::vector<std::string> m_OnValueChangedMethods;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void UpdateGraphic();
};

class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    void Awake() override;
    void OnEnable() override;

    float GetValue() const { return m_Value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetMinValue() const { return m_MinValue; }
    float GetMaxValue() const { return m_MaxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);
    // 0..1 between min and max (0 when they are equal).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // The value a raw number becomes: clamped to min..max and rounded with whole numbers.
    float ClampValue(float value) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool UseDragThreshold() const override { return false; }

    UiEvent<float> onValueChanged;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    Handle<RectTransform> m_FillRect;
    Handle<RectTransform> m_HandleRect;
    std::vector<Handle<GameObject>> m_OnValueChangedTargets;
    std::vector<std::string> m_OnValueChangedMethods;

private:
    void Set(float value, bool sendCallback);
    void UpdateVisuals();
    void SetFromPointer(Vec2 screenPoint);
};

}  // namespace engine
