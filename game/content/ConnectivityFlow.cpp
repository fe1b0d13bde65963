// The no-internet flow: without a network the player gets a popup whose retry waits two seconds of real
// time behind the loading popup and then runs the caller's retry action.
#include <algorithm>

#include "app/CallFuncDelay.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"

namespace {
constexpr float kRetryWait = 2.0f;

}  // namespace

// Online, nextAction runs inside this call. Offline it is dropped and only retryAction is kept, so
// a caller that wants to go on after a retry has to start the flow again from there.
void GameUtils::CheckInternetFlow(std::function<void()> nextAction, std::function<void()> retryAction) {
    if (MyUtils::CheckInternet()) {
        if (nextAction) nextAction();
        return;
    }
    ShowPopupSyncDataFailFlow(std::move(retryAction));
}

void GameUtils::ShowPopupSyncDataFailFlow(std::function<void()> retryAction) {
    const std::string title = LanguageUtils::GetLocalizeString("no_internet", "No internet connection!");
    const std::string message = LanguageUtils::GetLocalizeString(
        "ask_internet", "Please turn on your internet connection and try again!");
    const std::string retry = MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("retry"));
    // Captured by value, because the button and the delayed call run after this function has
    // returned. The network is not tested again here; that is left to retryAction. With an empty
    // retryAction the popups just close.
    auto onRetry = [retryAction] {
        PopupMessage::HidePopup();
        PopupLoading::Show("Loading");
        CallFuncDelay::CallFunc(kRetryWait, true, [retryAction] {
            PopupLoading::Hide();
            if (retryAction) retryAction();
        });
    };
    // The exit button leads to the splash scene, so on the splash itself only retry is offered.
    if (SceneConfig::GetCurScene() == SceneConfig::SCENE_SPLASH) {
        PopupMessage::Show(message, title, retry, onRetry);
        return;
    }
    auto onExit = [] {
        PopupMessage::HidePopup();
        SceneConfig::GoToSplash();
    };
    PopupMessage::Show2Btns(message, title, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("exit")), onExit,
                            retry, onRetry, true);
}
