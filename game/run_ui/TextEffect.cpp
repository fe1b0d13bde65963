#include "run_ui/TextEffect.h"

#include "app/GameSetting.h"
#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

TextEffect* TextEffect::Spawn(const std::string& text, engine::Vec3 position, engine::Color textColor, float scale,
                              float timeLive) {
    GameSetting* setting = GameSetting::getInstance();
    if (!setting || !setting->SHOW_TEXT_DAM) return nullptr;
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    if (!prefabs || !prefabs->m_PrefTextFX) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefabs->m_PrefTextFX, position);
    TextEffect* effect = object ? object->GetComponent<TextEffect>() : nullptr;
    if (!effect) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    effect->Show(text, textColor, scale, timeLive);
    return effect;
}

void TextEffect::Awake() {
    if (!m_Text) m_Text = GetGameObject()->GetComponent<engine::TextMesh>();
    if (auto* text = m_Text.Get()) text->SetSortingOrder(kSortingOrder);
}

void TextEffect::Show(const std::string& text, engine::Color textColor, float scale, float timeLive) {
    if (auto* mesh = m_Text.Get()) {
        mesh->SetText(text);
        mesh->SetColor(textColor);
    }
    GetTransform()->SetLocalScale({scale, scale, 1});
    StopAllCoroutines();
    StartCoroutine(IFloat(timeLive));
}

engine::Routine TextEffect::IFloat(float timeLive) {
    co_await engine::WaitForSeconds(timeLive);
    const engine::Vec3 start = GetTransform()->GetPosition();
    engine::TextMesh* mesh = m_Text.Get();
    const engine::Color color = mesh ? mesh->GetColor() : engine::Color{};
    float elapsed = 0;
    while (elapsed < kFloatSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        const float t = elapsed / kFloatSeconds;
        GetTransform()->SetPosition(start + engine::Vec3(0, kFloatHeight * t, 0));
        if (auto* text = m_Text.Get()) text->SetColor({color.r, color.g, color.b, color.a * (1 - t)});
    }
    engine::ObjectPool::Instance().Return(GetGameObject());
}
