/*
 * Handles the choices on the terms popup and moves the player on from it. Show records whether a
 * token is held, and ClickAgree uses that only to pick the log event before GoToHome runs.
 * GoToHome clears pending state, closes the popups and then either loads Home or goes through the
 * asset check scene first. GoToFlashScreen is the other way out, back to the splash scene.
 */
#include "app/PopupTerm.h"

#include "app/GamePlayerPrefs.h"
#include "app/PopupMessage.h"
#include "app/SceneConfig.h"
#include "app/SceneSplash.h"
#include "content/AssetBundleManager.h"
#include "content/SceneCheckAssets.h"
#include "data/DBHelper.h"
#include "engine/platform/Platform.h"
#include "net/APIHelper.h"
#include "rules/UpdateTaskMgr.h"
#include "services/MVGameLog.h"
#include "services/device/Notifications.h"
#include "services/remote_config/MyFirebase.h"

namespace GameUI::Home {

namespace {
// Opens a link of the remote configuration; an empty link (the default) opens nothing.
void OpenRemoteLink(const char* key) {
    const std::string url = MyFirebase::GetRemoteConfigString(key, "");
    if (!url.empty()) engine::OpenUrl(url);
}

void HideHeader() {
    SceneSplash::GetHooks().hideHeader();
}
}  // namespace

void PopupTerm::Show() {
    SingletonPopup::Show();
    import_ok = !APIHelper::GetPlayerToken().empty();
    APIHelper::UpdateGameVersion([](bool ok) { MVGameLog::LogLoadConfig(ok); });
}

void PopupTerm::ClickAgree() {
    if (import_ok) {
        MVGameLog::LogAcceptTerm();
    } else {
        MVGameLog::LogAcceptTermFail();
    }
    GoToHome();
    // Push messaging is set up after the agreement, for both outcomes of the token test.
    OneSignalManager::getInstance().Init();
}

void PopupTerm::ForgetPushIdAndHero() {
    GamePlayerPrefs::SetSaveOneSignalId(false);
    GamePlayerPrefs::SaveCurHeroID("");
}

void PopupTerm::GoToHome() {
    UpdateTaskMgr::getInstance().ClearCallback();
    ForgetPushIdAndHero();
    if (PopupMessage::GetIfExists()) PopupMessage::HidePopup();
    Hide();
    if (AssetBundleManager::CheckNeedDownloadAssets()) {
        // The check scene is handed the last step as its next action, so the early return leaves
        // the move to Home to it.
        SceneCheckAssets::ActionNext = &PopupTerm::DoGoToHome;
        SceneConfig::LoadScene(SceneConfig::SCENE_CHECK_ASSETS, false);
        return;
    }
    DoGoToHome();
    AssetBundleManager* bundles = AssetBundleManager::getInstance();
    // Reached only when no download is required first; the forced update then starts alongside the
    // move to Home.
    if (bundles->CheckCanUpdateByAssetBundle() && bundles->IS_FORCE_UPDATE) bundles->StartDownloadAsync();
}

void PopupTerm::DoGoToHome() {
    if (DBHelper::GetConfigInt("mission12_to_home", 1) == 1)
        SceneConfig::LoadSceneWithLoadingScreen(SceneConfig::SCENE_HOME);
}

void PopupTerm::GoToFlashScreen() {
    HideHeader();
    // The saved flag is cleared before ReSendIdToServer is called below.
    ForgetPushIdAndHero();
    SceneConfig::GoToSplash();
    OneSignalManager::getInstance().ReSendIdToServer();
    Hide();
}

void PopupTerm::AskRetry() {
    MVGameLog::LogTermRetry();
}

void PopupTerm::ClickPrivacy() {
    OpenRemoteLink(MyFirebase::KEY_APP_POLICY_URL);
}

void PopupTerm::ClickTOS() {
    OpenRemoteLink(MyFirebase::KEY_APP_TOS_URL);
}

}  // namespace GameUI::Home
