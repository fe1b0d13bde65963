#pragma once
// Turns a refusal code into what the player sees: a localized message popup, a return to the splash
// scene for codes that invalidate the sign-in, the app-update prompt, the buy-more guide for lack of
// gold, or nothing for lack of ruby. The popups themselves live in the shell; ErrorMgr drives them
// through ErrorPopups, so its decisions work (and are tested) without a screen.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/BaseResponse.h"

namespace ExternalModules::DataServices::Error {

// What the shell provides to show errors. Every call runs on the main thread.
class ErrorPopups {
public:
    virtual ~ErrorPopups() = default;
    // The shared message popup with one middle button.
    virtual void ShowMessage(const std::string& text, const std::string& title, const std::string& label,
                             std::function<void()> onClick) = 0;
    // The shared message popup with a left and a right button; its title is then set by SetMessageTitle.
    virtual void ShowMessageWith2Btns(const std::string& text, const std::string& lbLeft,
                                      std::function<void()> onClickLeft, const std::string& lbRight,
                                      std::function<void()> onClickRight) = 0;
    virtual void SetMessageTitle(const std::string& title) = 0;
    virtual void ShowUpdate(const std::string& text, const std::string& title, const std::string& label,
                            std::function<void()> onClick) = 0;
    virtual void ShowBuyMore() = 0;
    // Hides the top bar and loads the splash scene, which signs in again.
    virtual void HideHeaderAndGoToSplash() = 0;
    // Opens the edition's store page for an update in the browser.
    virtual void OpenUpdatePage() = 0;
    // The short localized text of a key; the key itself when there is none.
    virtual std::string LocalizeShort(const std::string& key) = 0;
};

class ErrorMgr {
public:
    using Response = ::DataServices::API::Response::BaseResponse;

    // Installs the shell's popups; until then errors are written to the log only.
    static void SetPopups(std::shared_ptr<ErrorPopups> popups);

    static std::optional<std::string> getErrorCodeString(int error_code);
    static void ShowError(const Response* response, std::function<void()> callback = nullptr);
    static void ShowErrorCode(int error_code);
    // A plain notice through the same popup, with the error title (a sign-in that is not available).
    static void ShowNotice(const std::string& text);
    static void ShowWithRetry(const Response* response, std::function<void()> retryCallBack,
                              std::function<void()> okCallBack = nullptr);
    static void ClickOk();

    static bool ShouldLogout(int code);
    static bool ShouldForceUpdate(int code);
    static bool ShouldBuyGold(int code);
    static bool ShouldBuyRuby(int code);

    static int SavedErrorCode() { return saved_error_code; }
    static bool HasCallbackAction() { return static_cast<bool>(callbackAction); }

    static constexpr const char* kNoTextFallback = "Can't sync data with server.\nCode: ";
    static constexpr const char* kLogoutLine =
        "Your data is out of date. You need to log in again to update the latest data.";
    static constexpr const char* kSyncLine = "Can't sync data with server.";

private:
    static ErrorPopups& Popups();
    static std::string Title(bool upper);
    static void ShowMessagePopup(const std::string& text, const std::string& title);

    static inline int saved_error_code = 0;
    static inline std::function<void()> callbackAction;
};

}  // namespace ExternalModules::DataServices::Error

using ExternalModules::DataServices::Error::ErrorMgr;
using ExternalModules::DataServices::Error::ErrorPopups;
