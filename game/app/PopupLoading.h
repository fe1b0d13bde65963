#pragma once
// The blocking loading popup: its backdrop blocks touches at once, the spinner appears only after 0.5 s
// of real time, and a hide takes effect 0.2 s (real time) after it is asked, so a show within those
// 0.2 s keeps it up. It counts as shown exactly while the backdrop is active.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class PopupLoading : public engine::Component {
public:
    std::string m_LbMsg;  // the text shown under the spinner
    engine::Handle<engine::GameObject> m_Root;
    engine::Handle<engine::GameObject> bgTransparent;
    engine::Handle<engine::Text> m_TxtMsg;  // the label showing m_LbMsg, when the template has one
    engine::Coroutine showLoadingFXTask;
    engine::Coroutine hideTask;

    static PopupLoading* getInstance();
    static void Show(const std::string& msg);
    static void ShowWithDelay(const std::string& msg, float hideDelay);
    static void Hide();
    static bool IsShowing();

    void ShowWithMsg(const std::string& msg);
    void HidePopup();
    void ShowLoadingFX();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine DelayShowFX();
    engine::Routine DelayHide();
    static inline engine::Handle<PopupLoading> instance;
};
