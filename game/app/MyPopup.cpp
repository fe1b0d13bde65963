/*
 * Drives one shared popup. A Show call first runs ResetPopup to clear the panels, the button
 * callbacks and the spinner, then fills the panel it needs and lets AnimShow fade the background
 * in. Loading popups also start a timer that calls HidePopup by name, so the names in
 * ENGINE_METHODS must stay in step with the Invoke strings. Absent parts are skipped by null
 * checks, which lets a bare popup made without the template still run its callbacks and timers.
 */
#include "app/MyPopup.h"

#include "app/Singleton.h"
#include "app/SoundConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

MyPopup* MyPopup::getInstance() {
    if (instance) return instance.Get();
    if (MyPopup* found = engine::FindObjectOfType<MyPopup>(true)) {
        instance = found;
    } else {
        auto source = engine::Resources::Load<engine::ObjectTemplate>(kTemplatePath);
        engine::GameObject* object = source ? engine::Instantiate(source) : nullptr;
        if (!object) {
            engine::LogError("MyPopup: template {} missing; using a bare popup", kTemplatePath);
            object = engine::GameObject::Create("MyPopup");
            object->AddComponent<MyPopup>();
        }
        if (!instance) instance = object->GetComponent<MyPopup>();
    }
    if (instance) instance->GetGameObject()->SetName("MyPopup");
    return instance.Get();
}

void MyPopup::Awake() {
    singleton_detail::Register<MyPopup>(instance, this);
}

void MyPopup::OnDestroy() {
    // The fade tween works on this object, so it is stopped before the object goes.
    engine::TweenManager::Instance().KillTarget(this);
}

void MyPopup::SetActive(const engine::Component* part, bool active) {
    if (part) part->GetGameObject()->SetActive(active);
}

void MyPopup::SetActive(const engine::Handle<engine::GameObject>& part, bool active) {
    if (part) part->SetActive(active);
}

void MyPopup::SetLabel(const engine::Handle<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Whatever a Show method sets has to come after this call. m_OnProgressSuccess is left alone,
// which lets ShowFakeProgress store its callback before the reset.
void MyPopup::ResetPopup() {
    SetActive(m_PopupBG.Get(), false);
    SetActive(m_PopupMessage.Get(), false);
    SetActive(m_PopupLoading.Get(), false);
    m_OnClickBtnLeft = nullptr;
    m_OnClickBtnRight = nullptr;
    m_OnClickBtnCenter = nullptr;
    m_RotateProgress = true;
    if (m_ImgLoading) {
        m_ImgLoading->SetFillAmount(1);
        m_ImgLoading->GetGameObject()->GetTransform()->SetLocalRotationZ(0);
    }
}

void MyPopup::Update() {
    if (!m_RotateProgress || !m_ImgLoading) return;
    engine::Transform* spinner = m_ImgLoading->GetGameObject()->GetTransform();
    // Scaled by frame time, so at the default 90 degrees per second a full turn takes 4 s at any
    // frame rate.
    spinner->SetLocalRotationZ(spinner->GetLocalRotationZ() + m_RotateSpeed * engine::Time::deltaTime());
}

void MyPopup::ShowPopupMsg(const std::string& title, const std::string& msg, Action onClickCenter) {
    ResetPopup();
    SetActive(m_PopupMessage.Get(), true);
    SetLabel(m_LbTitle, title);
    SetLabel(m_LbMsg, msg);
    m_OnClickBtnCenter = std::move(onClickCenter);
    SetActive(m_BtnLeft, false);
    SetActive(m_BtnRight, false);
    SetActive(m_BtnCenter, true);
    AnimShow();
}

void MyPopup::ShowPopupMsg(const std::string& title, const std::string& msg, const std::string& left,
                           Action onClickLeft, const std::string& right, Action onClickRight) {
    ResetPopup();
    SetActive(m_PopupMessage.Get(), true);
    SetLabel(m_LbTitle, title);
    SetLabel(m_LbMsg, msg);
    SetLabel(m_LbBtnLeft, left);
    SetLabel(m_LbBtnRight, right);
    m_OnClickBtnLeft = std::move(onClickLeft);
    m_OnClickBtnRight = std::move(onClickRight);
    SetActive(m_BtnLeft, true);
    SetActive(m_BtnRight, true);
    SetActive(m_BtnCenter, false);
    AnimShow();
}

void MyPopup::AnimShow() {
    GetGameObject()->SetActive(true);
    SetActive(m_PopupBG.Get(), true);
    // A fade still running would compete with the new one for the alpha, so it is stopped before
    // the restart from 0.
    engine::TweenManager::Instance().KillTarget(this);
    SetAlpha(0);
    engine::DOFade(*this, kBGAlpha, 0.5f);
}

void MyPopup::ShowPopupLoading(const std::string& msg, bool autoHide, float timeShow) {
    ResetPopup();
    SetActive(m_PopupLoading.Get(), true);
    SetLabel(m_LbMsgLoading, msg);
    AnimShow();
    // The timer of an earlier loading popup is dropped first; otherwise it would close this one
    // too soon.
    CancelInvoke("HidePopup");
    // timeShow counts only with autoHide: autoHide false with timeShow 3 still waits
    // kLoadingTimeout, 10 s, unless something hides the popup earlier.
    Invoke("HidePopup", autoHide ? timeShow : kLoadingTimeout);
}

void MyPopup::ShowPopupProgress(const std::string& msg, bool autoHide, float timeShow) {
    ShowPopupLoading(msg, autoHide, timeShow);
    // Both settings must follow ShowPopupLoading, whose reset turns the rotation on and sets the
    // fill to 1.
    m_RotateProgress = false;
    SetProgress(0);
}

void MyPopup::SetProgress(float percent) {
    if (m_ImgLoading) m_ImgLoading->SetFillAmount(percent);
}

void MyPopup::ShowFakeProgress(const std::string& msg, float timeShow, bool autoHide, Action onEndProgress) {
    engine::LogInfo("ShowSettings fake progress");
    m_OnProgressSuccess = std::move(onEndProgress);
    // Passing false gives the popup the 10 s timer, so with a timeShow of 3 the delayed call below
    // ends the progress first and decides about hiding.
    ShowPopupLoading(msg, false, timeShow);
    engine::Handle<MyPopup> self(this);
    engine::DOVirtual::DelayedCall(
        timeShow,
        [self, autoHide] {
            if (self) self->EndFakeProgress(autoHide);
        },
        false);
}

void MyPopup::EndFakeProgress(bool autoHide) {
    if (autoHide) HidePopup();
    engine::LogInfo("ShowSettings fake progress end");
    // The callback is taken out and cleared before it runs, so it can start another fake progress
    // without its new callback being wiped.
    Action action = std::move(m_OnProgressSuccess);
    m_OnProgressSuccess = nullptr;
    if (action) action();
}

void MyPopup::HidePopup() {
    CancelInvoke("HidePopup");
    AnimHide();
}

void MyPopup::AnimHide() {
    Invoke("ResetPopup", 0);
    // Stopping the fade first keeps it from raising the alpha again after it is set to 0.
    engine::TweenManager::Instance().KillTarget(this);
    SetAlpha(0);
}

void MyPopup::OnClickCenter() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundClick();
    if (m_OnClickBtnCenter) m_OnClickBtnCenter();
    HidePopup();
}

// The side buttons leave hiding to their callback, whereas OnClickCenter hides the popup itself.
void MyPopup::OnClickLeft() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundClick();
    if (m_OnClickBtnLeft) m_OnClickBtnLeft();
}

void MyPopup::OnClickRight() {
    if (SoundConfig* sound = SoundConfig::getInstance()) sound->PlaySoundClick();
    if (m_OnClickBtnRight) m_OnClickBtnRight();
}
