#pragma once
// The terms-of-service popup: agreeing goes on to Home (through the asset check scene when the bundles
// must be downloaded first); the two links open the privacy policy and the terms; no flow of this build
// opens it.
#include "app/Singleton.h"

namespace GameUI::Home {

class PopupTerm : public SingletonPopup<PopupTerm> {
    ENGINE_METHODS(PopupTerm, engine::Component, {"ClickAgree", &PopupTerm::ClickAgree},
                   {"ClickPrivacy", &PopupTerm::ClickPrivacy}, {"ClickTOS", &PopupTerm::ClickTOS},
                   {"GoToFlashScreen", &PopupTerm::GoToFlashScreen}, {"AskRetry", &PopupTerm::AskRetry})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Home/PopupTerm";

    // A player token was held when the popup opened.
    bool import_ok = false;

    static PopupTerm* getInstance() { return SingletonPopup::getInstance(kTemplatePath, "PopupTerm"); }

    // Activates the popup, notes whether a token is held and asks the server for newer config tables.
    void Show() override;
    void ClickAgree();
    void GoToHome();
    // Home behind the loading screen when "mission12_to_home" (default 1) is 1; otherwise nothing.
    static void DoGoToHome();
    void GoToFlashScreen();
    void AskRetry();
    void ClickPrivacy();
    void ClickTOS();

private:
    void ForgetPushIdAndHero();
};

}  // namespace GameUI::Home
