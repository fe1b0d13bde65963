/*
 * Takes a label object from the pool, resets it, and plays one tween sequence that ends by handing
 * the object back. The short Spawn checks the setting and the shared template, then passes on to
 * the long one, which runs ResetData, Show and the re-parenting in that order. Tween callbacks
 * reach the effect through a handle, since the object may be gone when they fire. Pooled objects
 * are reused, so old tweens are killed before new ones start.
 */
#include "run_ui/TextEffect.h"

#include <random>

#include "app/GameSetting.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"

TextEffect* TextEffect::Spawn(const std::string& text, engine::Vec3 pos, engine::Color textColor, float scale,
                              float timeLive) {
    GameSetting* setting = GameSetting::getInstance();
    if (!setting || !setting->SHOW_TEXT_DAM) return nullptr;
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    if (!prefabs || !prefabs->m_PrefTextFX) return nullptr;
    return Spawn(prefabs->m_PrefTextFX, text, pos, textColor, scale, timeLive);
}

TextEffect* TextEffect::Spawn(const std::shared_ptr<engine::ObjectTemplate>& prefab, const std::string& text,
                              engine::Vec3 pos, engine::Color textColor, float scale, float timeLive) {
    if (!prefab) return nullptr;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, pos);
    TextEffect* effect = object ? object->GetComponent<TextEffect>() : nullptr;
    // A template without this component is no use here, so the object taken goes straight back to
    // the pool.
    if (!effect) {
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    effect->ResetData();
    effect->GetTransform()->SetPosition(pos);
    effect->Show(text, textColor, scale, timeLive);
    object->GetTransform()->SetParent(GetTextFXParent(), true);
    return effect;
}

engine::Transform* TextEffect::GetTextFXParent() {
    if (!m_TextParent) m_TextParent = engine::GameObject::Create(kParentName);
    return m_TextParent->GetTransform();
}

void TextEffect::Awake() {
    if (!m_LbDam) m_LbDam = GetGameObject()->GetComponentInChildren<engine::TextMesh>(true);
}

// Covers the three targets a label can be animated through: its own transform (scale, rise, whole
// sequence), the text's transform, and the text itself (fade).
void TextEffect::KillTweens() {
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.KillTarget(GetTransform());
    if (engine::TextMesh* label = m_LbDam.Get()) {
        tweens.KillTarget(label->GetGameObject()->GetTransform());
        tweens.KillTarget(label);
    }
}

void TextEffect::ResetData() {
    if (engine::TextMesh* label = m_LbDam.Get()) m_ColorText = label->GetColor();
    m_ColorText.a = 1;
    GetTransform()->SetLocalScale({1, 1, 1});
    KillTweens();
}

void TextEffect::Show(const std::string& text, engine::Color textColor, float scale, float timeLive) {
    engine::TextMesh* label = m_LbDam.Get();
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->SetSortingOrder(kSortingOrder);
    if (label) label->SetSortingOrder(kSortingOrder);
    // The colour's own alpha is not used: the label is opaque until it fades.
    m_ColorText = {textColor.r, textColor.g, textColor.b, 1};
    if (label) {
        label->SetColor(m_ColorText);
        label->SetText(text);
    }
    m_Scale = scale;
    engine::Transform* self = GetTransform();
    self->SetLocalScale({scale, scale, scale});
    const engine::Color fade{textColor.r, textColor.g, textColor.b, 0};
    KillTweens();

    std::uniform_real_distribution<float> riseTime(kRiseMinSeconds, kRiseMaxSeconds);
    engine::Handle<TextEffect> handle(this);
    auto sequence = engine::Sequence::Create();
    // With scale 2 the label grows to 3 and returns to 2, 0.15 s each way, then settles at 1.2.
    sequence->Append(engine::DOScale(*self, kPopScale * m_Scale, kPopSeconds));
    sequence->Append(engine::DOScale(*self, m_Scale, kPopSeconds));
    // The shrink starts from a callback, so the sequence does not wait for its 0.75 s; it runs
    // during the hold, and into the rise when timeLive is shorter.
    sequence->AppendCallback([handle] {
        if (handle) engine::DOScale(*handle->GetTransform(), kSettleScale * handle->m_Scale, kSettleSeconds);
    });
    sequence->AppendInterval(timeLive);
    // The fade also starts from a callback, so it plays alongside the rise appended next.
    sequence->AppendCallback([handle, fade] {
        if (engine::TextMesh* text = handle ? handle->m_LbDam.Get() : nullptr)
            engine::DOColor(*text, fade, kFadeSeconds);
    });
    sequence->Append(engine::DOBlendableMoveBy(*self, engine::Vec3{0, kRise, 0}, riseTime(GameUtils::Random())));
    sequence->AppendCallback([handle] {
        if (handle) handle->Hide();
    });
    // Tags the sequence with the transform so that KillTweens can find it.
    sequence->SetTarget(self);
}

void TextEffect::Hide() { engine::ObjectPool::Instance().Return(GetGameObject(), kReturnDelay); }
