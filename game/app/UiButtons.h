#pragma once
// Small button helpers: the click sound, the device back key and the press-in animation.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
}

// Plays the click sound whenever the button on the same object is pressed.
class SoundButton : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Button> m_Button;
    int m_ListenerId = -1;
};

// The escape (device back) key presses the button of this object, as a tap would, while its canvas has
// the keys (a popup over it answers Escape first).
class BackButton : public engine::Component {
public:
    void Awake() override;
};

// Scales the target to 0.9 on press and back to 1 on release.
class TweenButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    float duration = 0.1f;
    engine::Handle<engine::GameObject> tweenObject;  // empty: this object

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDestroy() override;

private:
    engine::GameObject* Target();
    void ScaleTo(float scale);
};
