/*
 * Drives the loading popup with two cancellable timers, one that reveals the spinner and one that
 * takes the backdrop down. The static show and hide calls go through getInstance, which builds the
 * popup when none is registered. A show cancels a waiting hide and restarts the spinner timer, and
 * a hide that runs to its end stops the spinner timer. The popup object itself stays active after
 * a hide, since only the backdrop is switched off.
 */
#include "app/PopupLoading.h"

#include "app/CallFuncDelay.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"

namespace {
constexpr float kSpinnerDelay = 0.5f;
constexpr float kHideDelay = 0.2f;
}  // namespace

PopupLoading* PopupLoading::getInstance() {
    if (instance) return instance.Get();
    auto source = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/Common/PopupLoading");
    engine::GameObject* object = nullptr;
    if (source) {
        object = engine::Instantiate(source);
    } else {
        engine::LogError("PopupLoading: template Prefabs/UI/Common/PopupLoading missing; using a bare popup");
        object = engine::GameObject::Create("PopupLoading");
        object->AddComponent<PopupLoading>();
    }
    object->SetName("PopupLoading");
    PopupLoading* popup = object->GetComponent<PopupLoading>();
    // Awake may already have registered the popup, so the handle is filled only when it is still
    // empty.
    if (!instance && popup) instance = popup;
    return instance.Get();
}

void PopupLoading::Awake() {
    if (!singleton_detail::Register<PopupLoading>(instance, this)) return;
    GetGameObject()->SetName("PopupLoading");
}

void PopupLoading::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the registered popup.
    if (instance.Get() == this) instance.Reset();
}

void PopupLoading::Show(const std::string& msg) {
    if (PopupLoading* popup = getInstance()) popup->ShowWithMsg(msg);
}

void PopupLoading::ShowWithDelay(const std::string& msg, float hideDelay) {
    Show(msg);
    CallFuncDelay::CallFunc(hideDelay, true, [] { Hide(); });
}

void PopupLoading::Hide() {
    if (PopupLoading* popup = getInstance()) popup->HidePopup();
}

bool PopupLoading::IsShowing() {
    // Reads the handle directly, so asking never creates the popup.
    return instance && instance->bgTransparent && instance->bgTransparent->activeSelf() &&
           instance->GetGameObject()->activeSelf();
}

void PopupLoading::ShowWithMsg(const std::string& msg) {
    SimpleLog::Log("Show popup " + msg, instance.Get() == this);
    if (hideTask.IsRunning()) StopCoroutine(hideTask);
    m_LbMsg = msg;
    if (m_TxtMsg) m_TxtMsg->SetText(msg);
    GetGameObject()->SetActive(true);
    if (bgTransparent) bgTransparent->SetActive(true);
    // Switched off on each show, so a spinner left on by the last one waits out its delay again.
    if (m_Root) m_Root->SetActive(false);
    ShowLoadingFX();
}

void PopupLoading::ShowLoadingFX() {
    if (showLoadingFXTask.IsRunning()) StopCoroutine(showLoadingFXTask);
    showLoadingFXTask = StartCoroutine(DelayShowFX());
}

void PopupLoading::HidePopup() {
    if (!GetGameObject()->activeInHierarchy()) return;  // nothing shows, so nothing to hide
    // A repeated hide restarts the wait: asked at 0 s and again at 0.1 s, the backdrop goes at 0.3
    // s.
    if (hideTask.IsRunning()) StopCoroutine(hideTask);
    hideTask = StartCoroutine(DelayHide());
}

engine::Routine PopupLoading::DelayShowFX() {
    co_await engine::WaitForSecondsRealtime(kSpinnerDelay);
    if (m_Root) m_Root->SetActive(true);
}

engine::Routine PopupLoading::DelayHide() {
    co_await engine::WaitForSecondsRealtime(kHideDelay);
    // A spinner still waiting must not appear after the hide: shown at 0 s and hidden at 0.1 s,
    // the backdrop goes at 0.3 s and the 0.5 s timer ends here.
    if (showLoadingFXTask.IsRunning()) StopCoroutine(showLoadingFXTask);
    if (bgTransparent) bgTransparent->SetActive(false);
}
