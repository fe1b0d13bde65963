/*
 * Shared start-up work for scenes, plus two helpers for popup canvases. Start fetches the token
 * and then gives the buttons their click sound; PopupOrderController turns its enum value into the
 * canvas sorting order, and UpdateBGColor darkens the "BG" child of a popup root.
 */
#include "app/MyScene.h"

#include "app/UiButtons.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "net/APIHelper.h"

void MyScene::Start() {
    // Warms the in-memory token; the value itself is not needed here and is never logged.
    (void)APIHelper::GetPlayerToken();
    AddSoundClickForButtons();
}

void MyScene::AddSoundClickForButtons() {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(false)) {
        engine::GameObject* host = button->GetGameObject();
        // The check lets this run repeatedly without giving a button two SoundButtons. Buttons
        // created later are reached only by another call.
        if (!host->GetComponent<SoundButton>()) host->AddComponent<SoundButton>();
    }
}

void MyScene::TrackView() {
    const std::string text = "MyScene: TrackView " + engine::SceneManager::Instance().GetActiveScene().name;
    engine::LogInfo("{}", text);
    engine::LogInfo("{} Done", text);
}

void PopupOrderController::UpdateOrder() {
    // The canvas is looked up once and kept; an object without one is left as it is.
    if (!m_Canvas) m_Canvas = GetGameObject()->GetComponent<engine::Canvas>();
    if (!m_Canvas) return;
    m_Canvas->SetSortingOrder(static_cast<int>(m_PopupOrder));
}

// Returns false and changes nothing when the root, its "BG" child or the Image on it is missing.
// The alpha, about 0.78, equals MyPopup::kBGAlpha.
bool singleton_detail::UpdateBGColor(engine::GameObject* popupRoot) {
    engine::Transform* bg = popupRoot ? popupRoot->GetTransform()->Find("BG") : nullptr;
    engine::Image* image = bg ? bg->GetGameObject()->GetComponent<engine::Image>() : nullptr;
    if (!image) return false;
    image->SetColor(engine::Color{0, 0, 0, 200.0f / 255.0f});
    return true;
}
