#include "home/ui_kit/SceneBackKey.h"

#include "app/MyScene.h"
#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

bool SceneBackKey::AnyPopupOpen() {
    for (PopupOrderController* popup : engine::FindObjectsOfType<PopupOrderController>(false)) {
        if (popup->m_PopupOrder > PopupOrder::UIHeader && popup->GetGameObject()->activeInHierarchy()) return true;
    }
    return false;
}

void SceneBackKey::Update() {
    if (!engine::Input::Instance().GetKeyDown(engine::KeyCode::Escape)) return;
    if (m_PopupWasOpen || AnyPopupOpen()) return;
    if (onBack) onBack();
}

void SceneBackKey::LateUpdate() { m_PopupWasOpen = AnyPopupOpen(); }
