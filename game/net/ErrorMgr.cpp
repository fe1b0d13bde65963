/*
 * Chooses what the player sees for an error code and what the buttons then do. The Show methods
 * look up the text with getErrorCodeString, sort the code by the lists below and hand the result
 * to the installed ErrorPopups. A message popup's OK button leads to ClickOk, which works from the
 * static saved_error_code and callbackAction, so these must be set before the popup is shown. The
 * retry popup carries its own callbacks instead.
 */
#include "net/ErrorMgr.h"
#include "net/ShownText.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/GamePlayerPrefs.h"
#include "data/DBService.h"
#include "data/tables/DBErrorCode.h"
#include "engine/core/Log.h"

namespace ExternalModules::DataServices::Error {
namespace {

// No code appears in more than one of these four lists, so the order in which they are checked
// does not change the outcome. Keep that in mind when adding a code.
constexpr std::array kLogoutCodes{1, 3, 4, 5, 13, 131, 132};
constexpr std::array kForceUpdateCodes{14};
constexpr std::array kBuyGoldCodes{7, 32, 507, 508, 802, 2000, 3000};
constexpr std::array kBuyRubyCodes{26, 305, 501, 509, 804, 806, 902, 1205, 1301, 1701, 2002};

template <size_t N>
bool Contains(const std::array<int, N>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Stands in until the shell installs its popups: the player sees nothing, the log keeps the text.
class LogOnlyPopups : public ErrorPopups {
public:
    void ShowMessage(const std::string& text, const std::string& title, const std::string&,
                     std::function<void()>) override {
        engine::LogWarning("error popup (no popups installed): {} | {}", title, text);
    }
    void ShowMessageWith2Btns(const std::string& text, const std::string&, std::function<void()>,
                              const std::string&, std::function<void()>) override {
        engine::LogWarning("retry popup (no popups installed): {}", text);
    }
    void SetMessageTitle(const std::string&) override {}
    void ShowUpdate(const std::string& text, const std::string&, const std::string&,
                    std::function<void()>) override {
        engine::LogWarning("update popup (no popups installed): {}", text);
    }
    void ShowBuyMore() override { engine::LogWarning("buy-more popup (no popups installed)"); }
    void HideHeaderAndGoToSplash() override {}
    void OpenUpdatePage() override {}
    // Returns the key itself, so without installed popups Title gives "notice" or "NOTICE".
    std::string LocalizeShort(const std::string& key) override { return key; }
};

std::shared_ptr<ErrorPopups>& Installed() {
    static std::shared_ptr<ErrorPopups> popups = std::make_shared<LogOnlyPopups>();
    return popups;
}

std::shared_ptr<DBErrorCode> FindErrorRow(int code) {
    // A database that is closed or throws must not stop the error from being shown; both cases
    // return null and the caller falls back to a generic text.
    try {
        DBService& db = DBService::getInstance();
        if (!db.IsOpen()) return nullptr;
        return db.GetError(code);
    } catch (const std::exception& e) {
        engine::LogError("error text of code {} unreadable: {}", code, e.what());
        return nullptr;
    }
}

std::string Upper(std::string text) {
    // The cast is needed because toupper is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void ErrorMgr::SetPopups(std::shared_ptr<ErrorPopups> popups) {
    // Null brings back the log-only popups, so Popups can always dereference the pointer.
    Installed() = popups ? std::move(popups) : std::make_shared<LogOnlyPopups>();
}

ErrorPopups& ErrorMgr::Popups() {
    return *Installed();
}

bool ErrorMgr::ShouldLogout(int code) {
    return Contains(kLogoutCodes, code);
}
bool ErrorMgr::ShouldForceUpdate(int code) {
    return Contains(kForceUpdateCodes, code);
}
bool ErrorMgr::ShouldBuyGold(int code) {
    return Contains(kBuyGoldCodes, code);
}
bool ErrorMgr::ShouldBuyRuby(int code) {
    return Contains(kBuyRubyCodes, code);
}

std::optional<std::string> ErrorMgr::getErrorCodeString(int error_code) {
    // A lookup also records the code, so ClickOk judges the last code looked up.
    saved_error_code = error_code;
    auto row = FindErrorRow(error_code);
    // Without a row or its texts the answer is the fallback followed by the number, which is not
    // the same as no text. Otherwise the player's language is tried, then "en"; nullopt means that
    // the row has neither.
    if (!row || !row->languages) return kNoTextFallback + std::to_string(error_code);
    const auto& texts = *row->languages;
    auto it = texts.find(GamePlayerPrefs::GetLocalize());
    if (it != texts.end() && !it->second.empty()) return it->second;
    auto en = texts.find("en");
    if (en != texts.end()) return en->second;
    return std::nullopt;
}

std::string ErrorMgr::Title(bool upper) {
    std::string notice = Popups().LocalizeShort("notice");
    return upper ? Upper(notice) : notice;
}

void ErrorMgr::ShowMessagePopup(const std::string& text, const std::string& title) {
    // The handler captures nothing and reads the saved state when the button is pressed, not when
    // the popup opens.
    Popups().ShowMessage(text, title, "OK", [] { ClickOk(); });
}

void ErrorMgr::ShowNotice(const std::string& text) {
    ShowMessagePopup(text, Title(false));
}

void ErrorMgr::ShowError(const Response* response, std::function<void()> callback) {
    int code = response ? response->error_code : -1;
    std::optional<std::string> msg =
        response && response->msg ? std::optional(net_text::Shown(*response->msg)) : std::nullopt;
    saved_error_code = code;
    callbackAction = std::move(callback);
    std::optional<std::string> text = getErrorCodeString(code);
    std::string title = Title(true);
    // Reached when the row exists but offers no usable text. A logout code takes its fixed line
    // first, then comes the server's message, then the sync line; code 13 gives kLogoutLine, a
    // line break and "Error 13".
    if (!text || text->empty()) {
        std::string line = ShouldLogout(code) ? kLogoutLine : msg ? *msg : kSyncLine;
        ShowMessagePopup(line + "\nError " + std::to_string(code), title);
        return;
    }
    if (ShouldBuyGold(code)) {
        Popups().ShowBuyMore();
        return;
    }
    if (ShouldBuyRuby(code)) return;
    // The server's message wins over the local text when it is not empty: "Busy" with code 40
    // shows "Busy", a line break and "Code:40".
    std::string shown = msg && !msg->empty() ? *msg + "\nCode:" + std::to_string(code) : *text;
    ShowMessagePopup(shown, title);
}

void ErrorMgr::ShowErrorCode(int error_code) {
    std::string title = Title(true);
    std::string text = getErrorCodeString(error_code).value_or("");
    // Drops the callback of an earlier ShowError, so that OK does not run it for this error.
    callbackAction = nullptr;
    if (ShouldBuyGold(error_code)) {
        Popups().ShowBuyMore();
        return;
    }
    if (ShouldBuyRuby(error_code)) return;
    ShowMessagePopup(text, title);
}

void ErrorMgr::ShowWithRetry(const Response* response, std::function<void()> retryCallBack,
                             std::function<void()> okCallBack) {
    int code = response ? response->error_code : -1;
    // A logout code offers no retry: ShowError takes over with the OK callback and retryCallBack
    // is dropped.
    if (response && ShouldLogout(code)) {
        ShowError(response, std::move(okCallBack));
        return;
    }
    if (response && ShouldForceUpdate(code)) {
        Popups().ShowUpdate(net_text::Shown(response->msg.value_or("")), "Update Game Version", "Update",
                            [] { Popups().OpenUpdatePage(); });
        return;
    }
    std::string text = getErrorCodeString(code).value_or("");
    // The callbacks are moved into the lambdas because the popup may call them after this method
    // has returned. Exit goes to the splash screen first and runs the caller's callback second.
    auto onExit = [okCallBack = std::move(okCallBack)] {
        Popups().HideHeaderAndGoToSplash();
        if (okCallBack) okCallBack();
    };
    auto onRetry = [retryCallBack = std::move(retryCallBack)] {
        if (retryCallBack) retryCallBack();
    };
    Popups().ShowMessageWith2Btns(text, Popups().LocalizeShort("exit"), onExit,
                                  Popups().LocalizeShort("retry"), onRetry);
    // The two-button call takes no title, so it is set once the popup has been requested.
    Popups().SetMessageTitle(Title(false));
}

void ErrorMgr::ClickOk() {
    // For a logout code the splash screen replaces the callback, which is not run.
    if (ShouldLogout(saved_error_code)) {
        Popups().HideHeaderAndGoToSplash();
        return;
    }
    if (callbackAction) callbackAction();
}

}  // namespace ExternalModules::DataServices::Error
