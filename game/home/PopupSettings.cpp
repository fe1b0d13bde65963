/*
 * Drives the settings popup: ShowSettings opens it and adapts its buttons to the home scene or a
 * run, and the toggles write straight through to SoundManager and GameSetting. Button clicks
 * arrive as action words that open another popup or a link. Login runs as a coroutine that may
 * outlive the popup, and ends by closing it or by returning to the splash scene. The closing paths
 * go through the RemovePopup override, which is where a paused run resumes.
 */
#include "home/PopupSettings.h"

#include <exception>
#include <optional>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupManager.h"
#include "app/SceneConfig.h"
#include "app/SimpleLog.h"
#include "app/GameSetting.h"
#include "app/SoundManager.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayer.h"
#include "engine/core/Time.h"
#include "home/AccountPopups.h"
#include "home/UIHeader.h"
#include "home/ui_kit/ServicePopups.h"
#include "home/ui_kit/SmallWidgets.h"
#include "engine/platform/Platform.h"
#include "net/ErrorMgr.h"
#include "net/LoginManager.h"
#include "net/NFTGameConfig.h"
#include "run/InGameManager.h"
#include "services/remote_config/MyFirebase.h"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(engine::Component* component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}
// Links go to the system browser only when there is one to open.
void OpenLink(const std::string& url) {
    if (!url.empty()) engine::OpenUrl(url);
}
}  // namespace

PopupSettings* PopupSettings::getInstance() {
    return SingletonPopup<PopupSettings>::getInstance(kTemplatePath, kObjectName);
}

void PopupSettings::ShowSettings(bool isInGame) {
    ShowPopup();
    // Set in both directions, so objects hidden for a run come back when the same popup is next
    // opened at home.
    for (const auto& object : btnHideIngames) SetShown(object, !isInGame);
    if (isInGame) InGameManager::PauseGame();
    // A choice of language needs at least two enabled ones; with a single one the button is
    // hidden.
    SetShown(m_BtnLocalize.Get(), MyFirebase::GetEnableLanguages().size() > 1);
    UpdateLogin();
    SetShown(btnGiftCode.Get(), MyFirebase::GetRemoteConfigInt(MyFirebase::SHOW_BUTTON_GIFTCODE, 1) > 0);
    HideEmptyLinks(GetGameObject(), &PopupSettings::LinkOf);
}

void PopupSettings::ShowPopup() {
    GetGameObject()->SetActive(true);
    SetupAudio();
    PopupManager::getInstance()->m_PopupSetting = GetGameObject();
    if (UIHeader* header = UIHeader::GetIfExists()) header->ShowAPopup();
}

void PopupSettings::UpdateLogin() {
    auto player = DBHelper::GetPlayer();
    // A missing player record counts as not logged in. The last branch below may therefore read
    // player without a check: canLogin is false only when a player with an auth_id exists.
    const bool canLogin = !player || player->auth_id.empty();
    if (m_BtnLogin) m_BtnLogin->SetInteractable(canLogin);
    if (!txtLogin) return;
    if (canLogin)
        txtLogin->SetText(MyUtils::ToUpper(LanguageUtils::GetLocalizeShort("login")));
    else
        txtLogin->SetText(player->username);
}

void PopupSettings::SetupAudio() {
    // The stored state is put into the toggles without notifying, so that opening the popup does
    // not run the listeners and save the settings again.
    if (m_ToggleMusic) m_ToggleMusic->SetIsOnWithoutNotify(SoundManager::GetMusicOn());
    if (m_ToggleSound) m_ToggleSound->SetIsOnWithoutNotify(SoundManager::GetSoundOn());
    GameSetting* setting = GameSetting::getInstance();
    // The setting says "hide" while the toggle says "show", so the value is inverted here and
    // again in the listener: switching the toggle on saves false.
    if (m_ToggleTouchControls && setting) m_ToggleTouchControls->SetIsOnWithoutNotify(!setting->HIDE_TOUCH_CONTROLS);
    SoundManager::UpdateSoundMusicSetup();
    // SetupAudio runs at each opening, but the listeners are added once per popup object. Without
    // this flag a second opening would make every switch save twice. The toggle states above are
    // still refreshed each time.
    if (m_AudioBound) return;
    m_AudioBound = true;
    if (m_ToggleMusic) {
        m_ToggleMusic->onValueChanged.AddListener([](bool on) {
            SoundManager::SetMusicOn(on);
            SoundManager::UpdateSoundMusicSetup();
        });
    }
    if (m_ToggleSound) {
        m_ToggleSound->onValueChanged.AddListener([](bool on) {
            SoundManager::SetSoundOn(on);
            SoundManager::UpdateSoundMusicSetup();
        });
    }
    if (m_ToggleTouchControls) {
        m_ToggleTouchControls->onValueChanged.AddListener([](bool on) {
            if (GameSetting* setting = GameSetting::getInstance()) setting->SaveSetting_HideTouchControls(!on);
        });
    }
}

std::string PopupSettings::LanguageLabel(const std::string& code) {
    return "[" + MyUtils::ToUpper(code) + "] LANGUAGE";
}

void PopupSettings::OnEnable() {
    NotificationCenter::DefaultCenter()->AddObserver(this, GameConstants::GameEvent::EVENT_LOCALIZE_CHANGE);
    // The label is also refreshed at once, because a language change posted while the popup was
    // disabled did not reach it.
    OnLocalizeChange();
}

void PopupSettings::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameConstants::GameEvent::EVENT_LOCALIZE_CHANGE);
}

void PopupSettings::OnLocalizeChange() {
    if (txtLanguage) txtLanguage->SetText(LanguageLabel(GamePlayerPrefs::GetLocalize()));
}

void PopupSettings::OnClickActionButton(std::string action) {
    SimpleLog::Log("Settings action ", action);
    if (action == "gift_code") {
        if (PopupGiftCode* popup = PopupGiftCode::getInstance()) popup->Show();
    } else if (action == "feedback") {
        if (PopupFeedback* popup = PopupFeedback::getInstance()) popup->Show();
    } else if (action == "language") {
        // Words that open a popup are handled first; the rest are looked up as links, and a word
        // LinkOf does not know is just logged.
        if (PopupLanguage* popup = PopupLanguage::getInstance()) popup->Show();
    } else if (std::optional<std::string> link = LinkOf(action)) {
        OpenLink(*link);
    }
}

// Two kinds of "no address" must stay apart. An empty string means a link button with no address
// configured, which HideEmptyLinks hides; nullopt means the button is not a link, such as
// "language", and it stays as it is.
std::optional<std::string> PopupSettings::LinkOf(const std::string& action) {
    if (action == "support") return MyFirebase::GetRemoteConfigString(MyFirebase::KEY_SUPPORT_URL, "");
    if (action == "facebook") return MyFirebase::GetRemoteConfigString(MyFirebase::KEY_FACEBOOK_URL, "");
    if (action == "discord") return NFTGameConfig::CF_URL_DISCORD;
    if (action == "telegram") return NFTGameConfig::CF_URL_TELEGRAM;
    return std::nullopt;
}

void PopupSettings::HideEmptyLinks(engine::GameObject* root, LinkLookup linkOf) {
    if (!root) return;
    for (ActionButton* button : root->GetComponentsInChildren<ActionButton>(true)) {
        const std::optional<std::string> link = linkOf(button->action);
        // Buttons are hidden here but never shown again, so an address that arrives later does not
        // bring a hidden button back on this object.
        if (link && link->empty()) SetShown(button, false);
    }
}

void PopupSettings::OnClickExit() {
    engine::Time::SetTimeScale(1);
    RemovePopup();
}

void PopupSettings::Hide() {
    RemovePopup();
    if (UIHeader* header = UIHeader::GetIfExists()) header->HideAPopup();
}

void PopupSettings::RemovePopup() {
    // At home nothing is paused, so the flag is checked first. Closing the popup by another road
    // than this override would leave a run paused.
    if (InGameManager::IS_PAUSE) InGameManager::ResumeGame(0);
    SingletonPopup<PopupSettings>::RemovePopup();
}

void PopupSettings::ClickLoginCall() {
    DoLogin();
}

engine::Task<void> PopupSettings::DoLogin() {
    // The popup can be destroyed during any of the awaits below, so it is reached through this
    // handle and checked after the server login.
    engine::Handle<PopupSettings> self(this);
    LoginProvider provider = co_await LoginManager::ShowLoginSelect();
    PopupLoading::Show("Loading");
    std::optional<ExternalModules::LoginManager::LoginData> data;
    // Leaving the selection without a provider ends quietly, with no error message; the loading
    // screen raised just above has to come down first.
    if (provider == LoginProvider::None) {
        PopupLoading::Hide();
        co_return;
    }
    if (provider == LoginProvider::Facebook) {
        SimpleLog::Log("Show login facebook");
        data = co_await LoginManager::DoLoginFacebook();
    } else if (provider == LoginProvider::PlayGameService) {
        data = co_await LoginManager::DoLoginPlayServices();
    }
    PopupLoading::Hide();
    // Empty when the provider's login gave no data, and also for a provider that neither branch
    // above handles.
    if (!data) {
        ErrorMgr::ShowErrorCode(123);
        co_return;
    }
    PopupLoading::Show("Loading");
    LoginFirebaseResult result = co_await LoginManager::LoginToServer(*data);
    if (!result.success) {
        PopupLoading::Hide();
        SimpleLog::LogError("Login failed.");
    } else if (result.need_reload) {
        // When the account needs its data loaded again, the game restarts from the splash scene;
        // otherwise closing the popup is enough.
        if (self) self->GoToFlashScreen();
    } else if (self) {
        self->RemovePopup();
    }
    PopupLoading::Hide();
}

void PopupSettings::GoToFlashScreen() {
    // Removal comes first because it may resume a paused run; the time scale is then set to 1 for
    // the next scene.
    RemovePopup();
    engine::Time::SetTimeScale(1);
    UIHeader::ForceHide();
    // These prefs are written before the scene change, so that the splash flow finds them already
    // set. The current hero id is cleared along with them.
    GamePlayerPrefs::SetReloadPlayerData(true);
    GamePlayerPrefs::SetSaveOneSignalId(false);
    GamePlayerPrefs::SaveCurHeroID("");
    SceneConfig::GoToSplash();
}
