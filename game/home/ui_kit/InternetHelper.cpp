/*
 * Gates an action behind an internet check that can go round in a loop. CheckInternet either runs
 * the stored action or opens the question; the question's retry shows the loading cover and
 * schedules CheckInternet again. The requirement and the action travel together in copies of the
 * helper, so Init has to come before CheckInternet.
 */
#include "home/ui_kit/InternetHelper.h"

#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SimpleLog.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "home/ui_kit/SharedPopups.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"
#include "services/remote_config/MyFirebase.h"

void InternetHelper::Init(int type, std::function<void()> byPassAction) {
    require_type = type;
    ByPassRequireAction = std::move(byPassAction);
}

void InternetHelper::CheckInternet() {
    // Takes down the cover that RetryInternet put up before this check; on a first check it comes
    // before any question is shown.
    PopupLoading::Hide();
    if (require_type <= 0 || engine::IsInternetReachable()) {
        PlayAnyway();
        return;
    }
    AskActiveInternet(require_type);
}

void InternetHelper::AskActiveInternet(int requireType) {
    MVGameLog::LogRawEvent(MVGameLogCode::show_ask_internet, nullptr);
    const std::string msg = LanguageUtils::GetLocalizeString(
        "ask_internet", "Please turn on your internet connection for the game to load more resources!");
    const std::string title = MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("notice"));
    const std::string retry = MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("retry"));
    InternetHelper copy = *this;
    auto onRetry = [copy]() mutable { copy.RetryInternet(); };
    // Only type 1 gets the second button; with 2 or more, retry is the sole choice offered.
    if (requireType == 1) {
        const std::string playAnyway = LanguageUtils::GetLocalizeShort("play_anyway");
        PopupError::Show2Btns(msg, title, retry, onRetry, playAnyway, [copy]() mutable { copy.PlayAnyway(); }, true);
    } else {
        PopupError::Show(msg, title, retry, onRetry, true);
    }
}

void InternetHelper::RetryInternet() {
    SimpleLog::Log("Retry internet");
    PopupLoading::Show("Loading...");
    InternetHelper copy = *this;
    // PopupError::ClickLeft removes the popup after its action returns. The delay puts the new
    // check after that removal, so a question asked again is not removed with the old one.
    engine::Engine::Instance().Schedule(kRetryDelay, true, [copy]() mutable { copy.CheckInternet(); });
}

void InternetHelper::PlayAnyway() {
    SimpleLog::Log("Bypass Internet");
    if (ByPassRequireAction) ByPassRequireAction();
}

bool InternetHelper::CanPlayWithNoInternet(const std::string& configKey) {
    return MyFirebase::GetRemoteConfigInt(configKey, 1) == 0 || engine::IsInternetReachable();
}
