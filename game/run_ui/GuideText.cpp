/*
 * Builds, shows and hides the single guide banner. The getter makes it from a template on first
 * use and keeps it across scene loads, and Awake records it as the shared instance. Each showing
 * drops the banner's running tween, fills the labels and starts one sequence that grows the
 * banner, waits and shrinks it. That sequence is tagged with the banner's transform, which is how
 * a later showing, a forced hide or the destruction finds and stops it.
 */
#include "run_ui/GuideText.h"

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "perks/UIApplyPerkInGame.h"

namespace {
void SetShown(engine::Text* label, bool shown) {
    if (label) label->GetGameObject()->SetActive(shown);
}
void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

GuideText* GuideText::getInstance() {
    if (instance) return instance.Get();
    auto source = singleton_detail::LoadPopupTemplate(kName, kPath);
    if (!source) {
        engine::LogError("Guide banner template missing: {}", kPath);
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(source);
    object->SetName(kName);
    // The banner sits under its own canvas in the template.
    auto* banner = object->GetComponentInChildren<GuideText>(true);
    // The new object is destroyed here because nothing else would hold it, and the next call would
    // build another.
    if (!banner) {
        engine::LogError("Guide banner template {} has no {} component", kPath, kName);
        engine::Destroy(object);
        return nullptr;
    }
    // Awake may have registered the banner during instantiation; this covers the case where it has
    // not.
    if (!instance) instance = banner;
    engine::DontDestroyOnLoad(object);
    return instance.Get();
}

void GuideText::Awake() {
    if (!singleton_detail::Register<GuideText>(instance, this)) return;
    if (lbMsgSingle) currentColor = lbMsgSingle->GetColor();
}

void GuideText::OnDestroy() { engine::TweenManager::Instance().KillTarget(GetTransform()); }

void GuideText::ShowGuide(const std::string& title, const std::string& msg, float duration) {
    UIApplyPerkInGame::ForceHide();
    // An earlier showing may still be waiting to shrink; left running, its last callback would
    // switch off the banner just shown.
    engine::TweenManager::Instance().KillTarget(GetTransform());
    GetGameObject()->SetActive(true);
    const bool single = msg.empty();
    SetShown(lbMsgSingle.Get(), single);
    SetShown(lbTitle.Get(), !single);
    SetShown(lbMsg.Get(), !single);
    SetText(lbTitle.Get(), title);
    SetText(lbMsgSingle.Get(), title);
    SetText(lbMsg.Get(), msg);

    engine::Transform* self = GetTransform();
    self->SetLocalScale({0, 0, 0});
    if (lbTitle) {
        engine::Color color = lbTitle->GetColor();
        color.a = 1;
        lbTitle->SetColor(color);
        // The title's colour, made opaque, becomes the colour of both message labels. Without a
        // title label they take the last stored colour, at first the one Awake read from the
        // one-line label.
        currentColor = color;
    }
    for (engine::Text* label : {lbMsgSingle.Get(), lbMsg.Get()})
        if (label) label->SetColor(currentColor);

    auto sequence = engine::Sequence::Create();
    sequence->Append(engine::DOScale(*self, 1.0f, kScaleSeconds));
    // With a duration of 2 the banner is up for 0.15 + 2 + 0.15 = 2.3 seconds. At 0 or below
    // nothing is appended, so it stays until hidden by a call.
    if (duration > 0) {
        engine::Handle<GuideText> handle(this);
        sequence->AppendInterval(duration);
        sequence->Append(engine::DOScale(*self, 0.0f, kScaleSeconds));
        sequence->AppendCallback([handle] {
            if (handle) handle->ForceHideGuideText();
        });
    }
    sequence->SetTarget(self);
}

void GuideText::ForceHideGuideText() {
    engine::TweenManager::Instance().KillTarget(GetTransform());
    GetGameObject()->SetActive(false);
}
