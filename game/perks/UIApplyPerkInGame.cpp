/*
 * Plays the applied-perk banner as one tween sequence on a single instance that outlives scene
 * loads. Show builds the banner when needed and restarts it: DoShow ends the running sequence,
 * refills texts and icon, then scales and fades in from nothing. With a positive duration the same
 * sequence also plays the exit and finishes in DoForceHide; otherwise the banner stays until
 * ForceHide or a scene load. The sequence has the banner as its target, which is how
 * KillTarget(this) finds it.
 */
#include "perks/UIApplyPerkInGame.h"

#include "app/Singleton.h"
#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "home/ui_kit/AnimHelpers.h"
#include "run_ui/PerkModel.h"

UIApplyPerkInGame* UIApplyPerkInGame::getInstance() {
    if (instance) return instance.Get();
    auto source = singleton_detail::LoadPopupTemplate(kName, kPath);
    if (!source) {
        engine::LogError("Perk banner template missing: {}", kPath);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source);
    object->SetName(kName);
    // The banner sits under its own canvas in the template.
    auto* banner = object->GetComponentInChildren<UIApplyPerkInGame>(true);
    if (!banner) {
        engine::LogError("Perk banner template {} has no {} component", kPath, kName);
        engine::Destroy(object);
        return nullptr;
    }
    // Awake registers the instance as well; an instance already set is kept.
    if (!instance) instance = banner;
    // The root object is kept, since the banner itself may be a child of it.
    engine::DontDestroyOnLoad(object);
    return instance.Get();
}

void UIApplyPerkInGame::Awake() {
    // A copy that fails to register adds no scene callback, so m_SceneCallback stays 0 and
    // OnDestroy removes nothing.
    if (!singleton_detail::Register<UIApplyPerkInGame>(instance, this)) return;
    if (lbTitle) {
        currentColor = lbTitle->GetColor();
        currentColor.a = 0;
    }
    // The banner belongs to the play screen: a run left while it shows (paused, then quit) must not
    // carry it over the next screen, where its frozen animation would go on.
    engine::Handle<UIApplyPerkInGame> self(this);
    m_SceneCallback = engine::SceneManager::Instance().AddSceneLoadedCallback([self](const engine::Scene&) {
        if (self) self->DoForceHide();
    });
}

void UIApplyPerkInGame::OnDestroy() {
    if (m_SceneCallback) engine::SceneManager::Instance().RemoveSceneLoadedCallback(m_SceneCallback);
    engine::TweenManager::Instance().KillTarget(this);
}

void UIApplyPerkInGame::Show(const std::shared_ptr<PerkModel>& perk, float duration) {
    if (UIApplyPerkInGame* banner = getInstance()) banner->DoShow(perk, duration);
}

void UIApplyPerkInGame::ForceHide() {
    // Reads instance directly, so hiding never builds a banner.
    if (instance) instance->DoForceHide();
}

// Both labels take the title's colour as read in Awake; only the alpha changes.
void UIApplyPerkInGame::SetTextAlpha(float alpha) {
    engine::Color color = currentColor;
    color.a = alpha;
    for (engine::Text* label : {lbTitle.Get(), lbMsg.Get()})
        if (label) label->SetColor(color);
}

void UIApplyPerkInGame::DoShow(const std::shared_ptr<PerkModel>& perk, float duration) {
    if (!perk) return;
    // Without this, the sequence of an earlier perk would hide the new one when it ran out.
    engine::TweenManager::Instance().KillTarget(this);
    m_PerkData = perk;
    GetGameObject()->SetActive(true);
    if (lbMsg) {
        lbMsg->GetGameObject()->SetActive(true);
        lbMsg->SetText(perk->m_Desc);
    }
    if (lbTitle) {
        lbTitle->GetGameObject()->SetActive(true);
        lbTitle->SetText(perk->m_Name);
    }
    // A perk without an icon leaves the last icon shown.
    if (auto icon = GameUtils::LoadImgPerk(perk->m_NameCode); icon && m_ImgPerk)
        m_ImgPerk->SetSprite(std::const_pointer_cast<engine::Sprite>(icon));
    if (!m_AnimsCollected) {
        m_AnimsCollected = true;
        for (AnimShowUI* anim : GetGameObject()->GetComponentsInChildren<AnimShowUI>(true))
            if (anim->GetGameObject() != GetGameObject()) m_ListAnim.emplace_back(anim);
    }
    for (auto& anim : m_ListAnim)
        if (anim) anim->StartAnim(false);

    engine::Transform* self = GetTransform();
    self->SetLocalScale({0, 0, 0});
    SetTextAlpha(0);
    engine::Handle<UIApplyPerkInGame> handle(this);
    auto fade = [handle](float from, float to) {
        return engine::DOVirtual::Float(from, to, kStepSeconds, [handle](float a) {
            if (handle) handle->SetTextAlpha(a);
        });
    };
    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::DOScale(*self, 1.0f, kStepSeconds));
    sequence->Append(fade(0, 1));
    // A duration of 2.5 gives 0.15 + 0.15 in, 2.5 held and 0.15 + 0.15 out, 3.1 seconds in all.
    // With 0 the sequence ends after the first 0.3 and leaves the banner up.
    if (duration > 0) {
        sequence->AppendInterval(duration);
        sequence->Append(fade(1, 0));
        sequence->AppendCallback([handle] {
            if (!handle) return;
            for (auto& anim : handle->m_ListAnim)
                if (anim) anim->AnimHide();
        });
        sequence->Append(engine::DOScale(*self, 0.0f, kStepSeconds));
        sequence->AppendCallback([handle] {
            if (handle) handle->DoForceHide();
        });
    }
    sequence->SetTarget(this);
}

// Scale and text alpha stay as they were at the moment of hiding; DoShow resets both.
void UIApplyPerkInGame::DoForceHide() {
    GetGameObject()->SetActive(false);
    engine::TweenManager::Instance().KillTarget(this);
}
