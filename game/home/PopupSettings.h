#pragma once
// The settings popup of the home scene and of a run: sound and music switches, language, login, links,
// gift code and feedback. In a run it pauses the game while open and resumes it when removed.
#include <optional>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class PopupSettings : public SingletonPopup<PopupSettings> {
    ENGINE_METHODS(PopupSettings, engine::Component,
                   {"OnClickActionButton", &PopupSettings::OnClickActionButton},
                   {"OnLocalizeChange", &PopupSettings::OnLocalizeChange},
                   {"OnClickExit", &PopupSettings::OnClickExit}, {"Hide", &PopupSettings::Hide},
                   {"ClickLoginCall", &PopupSettings::ClickLoginCall},
                   {"GoToFlashScreen", &PopupSettings::GoToFlashScreen})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupSettings";
    static constexpr const char* kObjectName = "PopupSettings";

    engine::Handle<engine::Text> txtLanguage;
    std::vector<engine::Handle<engine::GameObject>> btnHideIngames;
    engine::Handle<engine::Toggle> m_ToggleSound;
    engine::Handle<engine::Toggle> m_ToggleMusic;
    engine::Handle<engine::Toggle> m_ToggleTouchControls;  // on: the move, fire and jump controls are drawn
    engine::Handle<engine::Button> m_BtnLogin;
    engine::Handle<engine::Button> m_BtnLocalize;
    engine::Handle<engine::Text> txtLogin;
    engine::Handle<engine::Button> btnGiftCode;

    static PopupSettings* getInstance();

    void ShowSettings(bool isInGame);
    void ShowPopup();
    void UpdateLogin();
    void SetupAudio();
    // The action word of one of the settings' action buttons.
    void OnClickActionButton(std::string action);
    // The address a link button opens, or nothing for a button that is not a link.
    static std::optional<std::string> LinkOf(const std::string& action);
    // A link button with no address to open would do nothing: it is not shown. `linkOf` answers a
    // button's address, or nothing for a button that is not a link.
    using LinkLookup = std::optional<std::string> (*)(const std::string& action);
    static void HideEmptyLinks(engine::GameObject* root, LinkLookup linkOf);
    void OnLocalizeChange();
    void OnClickExit();
    void Hide() override;
    void RemovePopup() override;
    // Fire-and-forget: the provider choice, its login and the server login.
    void ClickLoginCall();
    void GoToFlashScreen();

    // "[" + the language code in upper case + "] LANGUAGE".
    static std::string LanguageLabel(const std::string& code);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<void> DoLogin();
    bool m_AudioBound = false;
};
