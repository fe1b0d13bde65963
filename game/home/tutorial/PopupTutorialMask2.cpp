/*
 * Highlights a named target and lets a tap on the button over it press the target's own button and
 * advance TutorialMgr. ShowDelay starts a coroutine that looks up the target after a short wait,
 * shows it and then decides when the skip button appears. The target's rectangle is kept so that
 * LateUpdate can follow it. Unlike the first mask, this one receives a target name and a message,
 * not a step.
 */
#include "home/tutorial/PopupTutorialMask2.h"

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "app/Toast.h"
#include "home/tutorial/TutorialMgr.h"
#include "services/remote_config/MyFirebase.h"

PopupTutorialMask2* PopupTutorialMask2::getInstance() {
    return SingletonPopup<PopupTutorialMask2>::getInstance(kTemplatePath, kObjectName);
}

void PopupTutorialMask2::ShowDelay(const std::string& targetname, bool canSkip, bool isNewScene,
                                   const std::string& msg) {
    GetGameObject()->SetActive(true);
    // The button is off during the wait and comes back once the coroutine has looked up the new
    // target.
    if (btnMask) btnMask->GetGameObject()->SetActive(false);
    StartCoroutine(DoShowDelay(targetname, canSkip, isNewScene, msg));
}

// The strings are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings could dangle after the wait.
engine::Routine PopupTutorialMask2::DoShowDelay(std::string targetname, bool canSkip, bool isNewScene,
                                                std::string msg) {
    co_await engine::WaitForSeconds(kShowDelay);
    SimpleLog::Log("Tutorial show mask ", targetname);
    engine::GameObject* target = targetname.empty() ? nullptr : engine::GameObject::Find(targetname);
    if (btnSkip) btnSkip->SetActive(canSkip);
    if (btnMask) btnMask->GetGameObject()->SetActive(true);
    if (target) {
        button_reference = target->GetComponent<engine::Button>();
        Show(target, msg);
    } else {
        SimpleLog::Log("Null tutorial target ", targetname);
        TutorialMgr::TargetNull(isNewScene);
    }
    // Drops the timer of an earlier show, which would otherwise reveal the skip button too early
    // for this one.
    CancelInvoke("ShowSkipButton");
    // The delay is in seconds, 5 unless remote config says otherwise. With canSkip false and a
    // value of 5 the button comes 5 s from here; zero, a negative value or canSkip true shows it
    // at once.
    const int skipDelay = MyFirebase::GetRemoteConfigInt(MyFirebase::TIME_TUTORIAL_SKIP, 5);
    if (skipDelay <= 0 || canSkip)
        ShowSkipButton();
    else
        Invoke("ShowSkipButton", static_cast<float>(skipDelay));
}

void PopupTutorialMask2::Show(engine::GameObject* obj, const std::string& outSideMsg) {
    if (!obj) return;
    m_ClickOutSideMsg =
        outSideMsg.empty() ? LanguageUtils::GetLocalizeString("follow_tut", "Please follow the tutorial.")
                           : outSideMsg;
    // ShowSkipButton darkens the background, so each new target has to put the normal colour back.
    if (backGroundImage) backGroundImage->SetColor(background_normal_color);
    Show(obj->GetComponent<engine::RectTransform>());
    PlayHighlight();
}

void PopupTutorialMask2::Show(engine::RectTransform* rect) {
    // Kept for LateUpdate. A null rect stops the following and leaves the button area where it
    // was.
    m_Target = rect;
    if (btnMaskTransform && rect) MyUtils::FitTo(btnMaskTransform.Get(), rect);
}

void PopupTutorialMask2::PlayHighlight() {
    if (!m_AnimHighlight) return;
    engine::anim::AnimationState* state = m_AnimHighlight->GetAnimationState();
    if (!state) return;
    // Clearing the tracks restarts "focus" for every target; it plays once, and the queued "idle"
    // then loops.
    state->ClearTracks();
    state->SetAnimation(0, "focus", false);
    state->AddAnimation(0, "idle", true, 0);
    m_AnimHighlight->UpdateNow();
}

// Called directly or by Invoke through its name, so renaming it means changing the string in
// DoShowDelay and the entry in ENGINE_METHODS too.
void PopupTutorialMask2::ShowSkipButton() {
    if (backGroundImage) backGroundImage->SetColor(background_skip_color);
    if (btnSkip) btnSkip->SetActive(true);
}

void PopupTutorialMask2::OnClickOutSide() {
    if (Toast* toast = Toast::getInstance()) toast->showToast(m_ClickOutSideMsg, 1);
}

void PopupTutorialMask2::OnButtonMaskClick() {
    SimpleLog::Log("Button Tutorial Click");
    // The target's own action runs before the tutorial moves on. If the button is gone or the
    // target never had one, the press is left out but the tutorial still advances.
    if (button_reference) button_reference->InvokeClickEvent();
    TutorialMgr::NextAction();
}

void PopupTutorialMask2::Skip() {
    TutorialMgr::Skip();
}

void PopupTutorialMask2::NextAction() {
    TutorialMgr::NextAction();
}

void PopupTutorialMask2::LateUpdate() {
    // Follows a target that moves or is laid out again; once the target is destroyed the area
    // keeps its last place.
    if (btnMaskTransform && m_Target) MyUtils::FitTo(btnMaskTransform.Get(), m_Target.Get());
}
