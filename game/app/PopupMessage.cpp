/*
 * Animates popups with tweens and runs the message popup on top of that. A static show call finds
 * or builds the popup, the ShowWith methods store texts and actions and choose the buttons,
 * RefreshLabels copies the texts to the labels, and Popup::Show plays the entrance. A click goes
 * through Press, which runs the stored action and then hides the popup unless disableHide is set.
 * Handles are tested before use because the bare fallback popup has none of its parts set.
 */
#include "app/PopupMessage.h"

#include <algorithm>
#include <memory>

#include "app/MyUtils.h"
#include "app/Singleton.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

// --- Popup -----------------------------------------------------------------------------------------------

void Popup::Show() {
    // HidePopup ignores a popup that is already hiding, so the flag must be down for this show to
    // be closable.
    m_Hiding = false;
    GetGameObject()->SetActive(true);
    // An older fade left running would compete with the new one for the background's alpha.
    engine::TweenManager::Instance().KillTarget(this);
    if (popup) {
        engine::Transform& panel = *popup->GetTransform();
        engine::TweenManager::Instance().KillTarget(&panel);
        // The panel grows from nothing to 1.2 in 0.2 s and settles at 1 in another 0.1 s, so the
        // entrance takes 0.3 s.
        panel.SetLocalScale({0, 0, 1});
        auto sequence = engine::Sequence::Create();
        sequence->Append(engine::DOScale(panel, engine::Vec3{1.2f, 1.2f, 1}, 0.2f))
            .Append(engine::DOScale(panel, engine::Vec3{1, 1, 1}, 0.1f))
            .SetUpdate(true);
    }
    // Runs beside the scaling rather than after it, and ends 0.2 s later than the panel.
    if (popupBG) engine::DOFade(*this, kBGShownAlpha, 0.5f)->SetUpdate(true);
}

void Popup::Hide() {
    m_Hiding = true;
    // The callback holds a handle instead of a raw pointer, because the object may be destroyed by
    // other means before the animation ends.
    engine::Handle<engine::GameObject> self(GetGameObject());
    engine::TweenManager::Instance().KillTarget(this);
    if (popupBG) engine::DOFade(*this, 0.0f, 0.5f)->SetUpdate(true);
    auto sequence = engine::Sequence::Create();
    if (popup) {
        engine::Transform& panel = *popup->GetTransform();
        engine::TweenManager::Instance().KillTarget(&panel);
        sequence->Append(engine::DOScale(panel, engine::Vec3{1.2f, 1.2f, 1}, 0.1f))
            .Append(engine::DOScale(panel, engine::Vec3{0, 0, 1}, 0.1f));
    }
    // Runs after the two 0.1 s scalings, so the object goes at 0.2 s, before the 0.5 s fade is
    // complete. Without a panel the callback is the sequence's only step.
    sequence->AppendCallback([self] {
        if (self) engine::Destroy(self.Get());
    });
    sequence->SetUpdate(true);
}

// Tweens that outlived the popup would go on writing to it and its panel, so both targets are
// cleared here.
void Popup::OnDestroy() {
    engine::TweenManager::Instance().KillTarget(this);
    if (popup) engine::TweenManager::Instance().KillTarget(popup->GetTransform());
}

// --- PopupMessage ----------------------------------------------------------------------------------------

PopupMessage* PopupMessage::GetIfExists() {
    // Neither searches the scene nor builds a popup, so callers can test for one without side
    // effects.
    return instance.Get();
}

PopupMessage* PopupMessage::getInstance() {
    if (PopupMessage* existing = singleton_detail::Adopt<PopupMessage>(instance, true)) return existing;
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/Common/PopupMessage");
    engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
    if (!object) {
        engine::LogError("PopupMessage: template Prefabs/UI/Common/PopupMessage missing; using a bare popup");
        object = engine::GameObject::Create("PopupMessage");
        object->AddComponent<PopupMessage>();
    }
    if (!instance) instance = object->GetComponent<PopupMessage>();
    return instance.Get();
}

void PopupMessage::Awake() {
    if (!singleton_detail::Register<PopupMessage>(instance, this)) return;
    GetGameObject()->SetName("PopupMessage");
}

void PopupMessage::OnDestroy() {
    // An override replaces the base version, so the tweens are stopped only if it is called
    // explicitly.
    Popup::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void PopupMessage::SetShown(const engine::Handle<engine::GameObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}

void PopupMessage::Show(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                        Action onClickMiddle, bool disableHide) {
    if (PopupMessage* popup = getInstance())
        popup->ShowWithMsg(msg, title, lbMiddle, std::move(onClickMiddle), disableHide);
}

void PopupMessage::Show2Btns(const std::string& msg, const std::string& title, const std::string& lbLeft,
                             Action onClickLeft, const std::string& lbRight, Action onClickRight,
                             bool disableHide) {
    PopupMessage* popup = getInstance();
    if (!popup) return;
    popup->ShowWith2Btns(msg, lbLeft, std::move(onClickLeft), lbRight, std::move(onClickRight), disableHide);
    // ShowWith2Btns takes no title, so it is set afterwards and the labels are refreshed a second
    // time. It stays as written, while the one-button form turns "Notice" into "NOTICE".
    popup->m_LbTitle = title;
    popup->RefreshLabels();
}

void PopupMessage::Show2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                             const std::string& lbRight, Action onClickRight, bool disableHide) {
    if (PopupMessage* popup = getInstance())
        popup->ShowWith2Btns(msg, lbLeft, std::move(onClickLeft), lbRight, std::move(onClickRight),
                             disableHide);
}

void PopupMessage::HidePopup() {
    // Uses the handle, not getInstance, so a hide never builds a popup. The IsHiding test keeps a
    // second call from restarting the closing animation.
    if (PopupMessage* popup = instance.Get(); popup && !popup->IsHiding()) popup->Hide();
}

void PopupMessage::ShowWithMsg(const std::string& msg, const std::string& title, const std::string& lbMiddle,
                               Action onClickMiddle, bool hideDisabled) {
    m_LbMsg = msg;
    SetShown(m_BtnLeft, false);
    SetShown(m_BtnRight, false);
    m_LbMiddle = lbMiddle;
    SetShown(m_BtnMiddle, true);
    m_OnClickMiddle = std::move(onClickMiddle);
    m_TitleShown = !title.empty();
    if (m_TitleShown) m_LbTitle = MyUtils::ToUpper(title);
    disableHide = hideDisabled;
    // The labels get their texts before the popup is activated and starts to grow.
    RefreshLabels();
    Popup::Show();
}

void PopupMessage::ShowWith2Btns(const std::string& msg, const std::string& lbLeft, Action onClickLeft,
                                 const std::string& lbRight, Action onClickRight, bool hideDisabled) {
    m_LbMsg = msg;
    SetShown(m_BtnLeft, true);
    m_LbLeft = lbLeft;
    m_OnClickLeft = std::move(onClickLeft);
    SetShown(m_BtnRight, true);
    m_LbRight = lbRight;
    m_OnClickRight = std::move(onClickRight);
    SetShown(m_BtnMiddle, false);
    // Drops the hidden button's action together with whatever it captured.
    m_OnClickMiddle = nullptr;
    disableHide = hideDisabled;
    RefreshLabels();
    Popup::Show();
}

void PopupMessage::RefreshLabels() {
    auto set = [](const engine::Handle<engine::Text>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(m_TxtMsg, m_LbMsg);
    set(m_TxtTitle, m_LbTitle);
    // A non-empty title is enough to show the label, which is how the titled two-button form works
    // without setting m_TitleShown.
    if (m_TxtTitle) m_TxtTitle->GetGameObject()->SetActive(m_TitleShown || !m_LbTitle.empty());
    set(m_TxtMiddle, m_LbMiddle);
    set(m_TxtLeft, m_LbLeft);
    set(m_TxtRight, m_LbRight);
}

void PopupMessage::Press(const Action& action) {
    // The action may show this popup again; keep a copy so it is not destroyed while it runs.
    Action run = action;
    // An empty action is allowed; the button then only closes the popup.
    if (run) run();
    // Read after the action has run, so if the action shows this popup again with disableHide set,
    // it stays up. If the action already called HidePopup, this second call does nothing.
    if (!disableHide) HidePopup();
}

void PopupMessage::OnClickMiddle() {
    Press(m_OnClickMiddle);
}
void PopupMessage::OnClickLeft() {
    Press(m_OnClickLeft);
}
void PopupMessage::OnClickRight() {
    Press(m_OnClickRight);
}
