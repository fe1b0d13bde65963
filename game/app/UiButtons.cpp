/*
 * Small components that give UI objects a click sound, mark a button as the cancel one, and shrink
 * a target while it is pressed.
 */
#include "app/UiButtons.h"

#include "app/SoundConfig.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Selectable.h"

void SoundButton::Awake() {
    engine::Button* button = GetGameObject()->GetComponent<engine::Button>();
    if (!button) return;
    m_Button = button;
    m_ListenerId = button->onClick.AddListener([] {
        if (SoundConfig* config = SoundConfig::getInstance()) config->PlaySoundClick();
    });
}

void SoundButton::OnDestroy() {
    // The button may have been destroyed first or never found, so the handle is tested before the
    // listener is removed.
    if (m_Button && m_ListenerId >= 0) m_Button->onClick.RemoveListener(m_ListenerId);
}

void BackButton::Awake() {
    if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>()) button->m_Cancel = true;
}

engine::GameObject* TweenButton::Target() {
    return tweenObject ? tweenObject.Get() : GetGameObject();
}

void TweenButton::ScaleTo(float scale) {
    engine::Transform& target = *Target()->GetTransform();
    // Without this, a quick release would leave the tween to 0.9 running against the one back to
    // 1.0 on the same transform.
    engine::TweenManager::Instance().KillTarget(&target);
    engine::DOScale(target, engine::Vec3{scale, scale, 1}, duration);
}

void TweenButton::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(0.9f);
}

void TweenButton::OnPointerUp(engine::PointerEventData&) {
    ScaleTo(1.0f);
}

void TweenButton::OnDestroy() {
    // The scaled object may be a separate one that outlives this component, so its tween is ended
    // here.
    engine::TweenManager::Instance().KillTarget(Target()->GetTransform());
}
