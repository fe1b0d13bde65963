#pragma once
// The provider choice and the link-account choice that every login path uses, and the login scene with
// its two ways in (play at once as a guest, or sign in and take the identity's server account). Both
// popups answer their handler once, at the first button press, and then remove themselves.
#include <functional>
#include <optional>

#include "engine/core/ConnectionPoint.h"
#include "app/Singleton.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "net/LoginManager.h"

namespace UI::Home {

class PopupLoginSelect : public SingletonPopup<PopupLoginSelect> {
    ENGINE_METHODS(PopupLoginSelect, engine::Component, {"ClickFB", &PopupLoginSelect::ClickFB},
                   {"ClickPlayGameServices", &PopupLoginSelect::ClickPlayGameServices},
                   {"ClickClose", &PopupLoginSelect::ClickClose})
public:
    std::function<void(LoginProvider)> ClickLogin;
    engine::Handle<engine::GameObject> btnPlayService;

    static PopupLoginSelect* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Home/PopupLoginSelect", "PopupLoginSelect");
    }
    void Show(std::function<void(LoginProvider)> callback);
    // Completes with the choice; None when the popup cannot be made.
    static engine::Task<LoginProvider> ShowAsync();

    void ClickFB() { Choose(LoginProvider::Facebook); }
    void ClickPlayGameServices() { Choose(LoginProvider::PlayGameService); }
    void ClickClose() { Choose(LoginProvider::None); }

private:
    void Choose(LoginProvider provider);
};

class PopupLinkFB : public SingletonPopup<PopupLinkFB> {
    ENGINE_METHODS(PopupLinkFB, engine::Component, {"OnClickSyncServer", &PopupLinkFB::OnClickSyncServer},
                   {"OnClickOverrideServer", &PopupLinkFB::OnClickOverrideServer},
                   {"ClickClose", &PopupLinkFB::ClickClose})
public:
    std::function<void(LinkFBResult)> ClickAction;
    engine::Handle<engine::Text> txtLevel;
    // A choice that answers the popup without a player (scripted runs).
    static inline std::optional<LinkFBResult> s_ScriptedChoice;
    engine::Handle<engine::Text> txtRuby;

    static PopupLinkFB* getInstance() {
        return SingletonPopup::getInstance("Prefabs/UI/Home/PopupLinkFB", "PopupLinkFB");
    }
    void Show(const LinkFBInfo& info, std::function<void(LinkFBResult)> callback);
    // Completes with the choice; None when the popup cannot be made.
    static engine::Task<LinkFBResult> ShowAsync(LinkFBInfo info);

    void OnClickSyncServer() { Choose(LinkFBResult::SyncServer); }
    void OnClickOverrideServer() { Choose(LinkFBResult::OverrideServer); }
    void ClickClose() { Choose(LinkFBResult::None); }

private:
    void Choose(LinkFBResult result);
};

}  // namespace UI::Home

namespace Scenes {

class SceneLogin : public engine::Component {
    ENGINE_METHODS(SceneLogin, engine::Component, {"ClickPlayNow", &SceneLogin::ClickPlayNow},
                   {"ClickLogin", &SceneLogin::ClickLogin})
public:
    static constexpr const char* PREF_CHOOSE_LOGIN_STATUS = "pref_choose_login_status";
    engine::Handle<engine::GameObject> btnLogin;
    engine::Handle<engine::GameObject> btnPlayNow;

    // Opens the first story run; the run scene installs it (the guest's way in).
    static void OpenStoryModeScene();
    static inline engine::ConnectionPoint<void()> s_OpenStoryMode{"SceneLogin.s_OpenStoryMode", &OpenStoryModeScene};

    void ClickPlayNow();
    void ClickLogin();
    static void GoToFlashScreen();
    // The login task of ClickLogin (exposed for tests).
    static engine::Task<void> DoLogin();

private:
    static void PlayNow();
};

}  // namespace Scenes
