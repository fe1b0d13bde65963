/*
 * Decides whether an Escape press belongs to this screen. Update reads the popup state that
 * LateUpdate recorded at the end of the previous frame as well as the present one, and lets popups
 * and visible cancel buttons go first.
 */
#include "home/ui_kit/SceneBackKey.h"

#include "app/MyScene.h"
#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

bool SceneBackKey::AnyPopupOpen() {
    for (PopupOrderController* popup : engine::FindObjectsOfType<PopupOrderController>(false)) {
        // Strictly above: a canvas at the header's own order does not block the key.
        if (popup->m_PopupOrder > PopupOrder::UIHeader && popup->GetGameObject()->activeInHierarchy()) return true;
    }
    return false;
}

bool SceneBackKey::AnyCancelButtonShown() {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(false))
        if (button->m_Cancel && button->isActiveAndEnabled() && button->IsInteractable()) return true;
    return false;
}

void SceneBackKey::Update() {
    if (!engine::Input::Instance().GetKeyDown(engine::KeyCode::Escape)) return;
    if (m_PopupWasOpen || AnyPopupOpen()) return;
    // A shown back button (the header's) answers Escape through the keyboard focus: one press, one back.
    if (AnyCancelButtonShown()) return;
    if (onBack) onBack();
}

// Recorded after Update, so the next frame still knows about a popup that closes before its Update
// runs.
void SceneBackKey::LateUpdate() { m_PopupWasOpen = AnyPopupOpen(); }
