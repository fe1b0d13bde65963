/*
 * Lets the player pick how to sign in or which account to keep, and runs the login scene that acts
 * on the pick. Each popup stores one handler, answers it once from Choose, and offers an awaitable
 * form that wraps the same callback. SceneLogin either starts the game on local data or signs in
 * first; a successful first login goes back through the splash scene, a refused one shows its
 * error, except for code 12.
 */
#include "net/LoginPopups.h"

#include "app/CallFuncDelay.h"
#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/PopupLoading.h"
#include "app/SceneConfig.h"
#include "data/DBHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "net/CallbackAwaiter.h"
#include "net/ErrorMgr.h"
#include "net/NFTGameConfig.h"
#include "net/SocialSignIn.h"

namespace UI::Home {

void PopupLoginSelect::Show(std::function<void(LoginProvider)> callback) {
    ClickLogin = std::move(callback);
    SingletonPopup::Show();
    // The games-service button is offered on Android only and is hidden again on other platforms
    // at each Show.
    if (btnPlayService) btnPlayService->SetActive(MyUtils::GetCurrentRuntimePlatform() == "android");
}

engine::Task<LoginProvider> PopupLoginSelect::ShowAsync() {
    CallbackAwaiter<LoginProvider> awaiter{[](std::function<void(LoginProvider)> done) {
        PopupLoginSelect* popup = getInstance();
        // Without a popup instance the handler is answered at once with None; otherwise the
        // awaiting login would never resume.
        if (!popup) return done(LoginProvider::None);
        popup->Show(done);
    }};
    LoginProvider choice = co_await awaiter;
    co_return choice;
}

void PopupLoginSelect::Choose(LoginProvider provider) {
    // The handler is taken out and cleared before it is called, so a second click finds nothing to
    // answer, and a handler that opens the popup again does not have its new callback wiped.
    auto handler = std::move(ClickLogin);
    ClickLogin = nullptr;
    RemovePopup();
    if (handler) handler(provider);
}

void PopupLinkFB::Show(const LinkFBInfo& info, std::function<void(LinkFBResult)> callback) {
    SingletonPopup::Show();
    if (txtLevel) txtLevel->SetText(std::to_string(info.slevel));
    if (txtRuby) txtRuby->SetText(std::to_string(info.sruby));
    ClickAction = std::move(callback);
    // A scripted choice answers in place of a click, 0.1 seconds after the popup opens. The handle
    // guards against the popup being destroyed within that delay.
    if (s_ScriptedChoice) {
        LinkFBResult choice = *s_ScriptedChoice;
        engine::Handle<PopupLinkFB> self = this;
        CallFuncDelay::CallFunc(0.1f, true, [self, choice] {
            if (self) self->Choose(choice);
        });
    }
}

engine::Task<LinkFBResult> PopupLinkFB::ShowAsync(LinkFBInfo info) {
    CallbackAwaiter<LinkFBResult> awaiter{[info](std::function<void(LinkFBResult)> done) {
        PopupLinkFB* popup = getInstance();
        // None counts as declining, so a missing popup never overwrites either account.
        if (!popup) return done(LinkFBResult::None);
        popup->Show(info, done);
    }};
    LinkFBResult choice = co_await awaiter;
    co_return choice;
}

// Follows the same order as PopupLoginSelect::Choose: release the handler, close the popup, then
// answer.
void PopupLinkFB::Choose(LinkFBResult result) {
    auto handler = std::move(ClickAction);
    ClickAction = nullptr;
    RemovePopup();
    if (handler) handler(result);
}

}  // namespace UI::Home

namespace Scenes {

void SceneLogin::ClickPlayNow() {
    GamePlayerPrefs::SetInt(PREF_CHOOSE_LOGIN_STATUS, 1);
    PlayNow();
}

void SceneLogin::OpenStoryModeScene() { SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_STORY_MODE); }

// Starts on the local data without a reload. Config values are loaded before they are applied.
void SceneLogin::PlayNow() {
    GamePlayerPrefs::SetReloadPlayerData(false);
    GameConfigManager::getInstance().LoadInitValues();
    NFTGameConfig::ApplyConfigValues();
    DBHelper::ForceReloadHeroConfigs();
    // The run state (current world 0, hero data) belongs to the run scene, which installs the opener.
    s_OpenStoryMode();
}

void SceneLogin::ClickLogin() {
    GamePlayerPrefs::SetInt(PREF_CHOOSE_LOGIN_STATUS, 2);
    DoLogin();
}

engine::Task<void> SceneLogin::DoLogin() {
    LoginProvider choice = co_await LoginManager::ShowLoginSelect();
    // Closing without a choice leaves the scene as it was, with no message.
    if (choice == LoginProvider::None) co_return;
    std::optional<LoginRequest> record;
    if (choice == LoginProvider::Facebook) record = co_await LoginManager::DoLoginFacebook();
    // The games-service path signs in and ends here: it has no first login of its own.
    if (choice == LoginProvider::PlayGameService) {
        auto signedIn = co_await LoginManager::DoLoginPlayServices();
        PopupLoading::Hide();
        if (!signedIn) ErrorMgr::ShowNotice(ExternalModules::PlayGameServices::PlayGameServices::kNotAvailable);
        co_return;
    }
    PopupLoading::Hide();
    if (!record) {
        // This platform has no social network: say so rather than a sync error code.
        ErrorMgr::ShowNotice(MyFacebookUtil::kNotAvailable);
        co_return;
    }
    PopupLoading::Show("Loading");
    LoginFirebaseResult result = co_await LoginManager::LoginToServerFirst(*record);
    if (result.success) {
        // The first login has cleared the local player without saving the reply's, so the game
        // must restart through the splash scene instead of going on to PlayNow.
        GoToFlashScreen();
    } else if (result.error_code == 12) {
        // Code 12 is not shown as an error: the local player, if there is one, takes the
        // identity's user id and play starts on the local data.
        if (auto player = DBHelper::GetPlayer()) {
            player->auth_id = record->f_user_id;
            DBHelper::SavePlayer(player);
        }
        PlayNow();
    } else {
        // Also covers a missing reply, which arrives here as -1.
        ErrorMgr::ShowErrorCode(result.error_code);
    }
}

void SceneLogin::GoToFlashScreen() {
    // The time scale is global and outlives the scene, so it is put back to normal speed before
    // leaving.
    engine::Time::SetTimeScale(1);
    // The opposite of PlayNow: here the local rows are gone and the player data has to be loaded
    // anew.
    GamePlayerPrefs::SetReloadPlayerData(true);
    GamePlayerPrefs::SetSaveOneSignalId(false);
    GamePlayerPrefs::SaveCurHeroID("");
    SceneConfig::GoToSplash();
}

}  // namespace Scenes
