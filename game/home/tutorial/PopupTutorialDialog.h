#pragma once
// A tutorial dialog box with a text, next, skip and back buttons; the next and skip buttons appear after
// their remote-configured delays. Built from "Prefabs/UI/Tutorial/PopupTutorialDialog"; it talks to the
// same runner as the masks.
#include <string>

#include "app/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class PopupTutorialDialog : public SingletonPopup<PopupTutorialDialog> {
    ENGINE_METHODS(PopupTutorialDialog, engine::Component,
                   {"ShowNextButton", &PopupTutorialDialog::ShowNextButton},
                   {"ShowSkipButton", &PopupTutorialDialog::ShowSkipButton},
                   {"Next", &PopupTutorialDialog::Next}, {"Skip", &PopupTutorialDialog::Skip},
                   {"Back", &PopupTutorialDialog::Back})
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/Tutorial/PopupTutorialDialog";
    static constexpr const char* kObjectName = "PopupTutorialDialog";
    static constexpr const char* kPlayerNameToken = "@player_name@";

    engine::Handle<engine::Button> btnSkip, btnBack, btnNext;
    engine::Handle<engine::Text> txtDialog, txtName, txtNext;
    engine::Handle<engine::GameObject> imgCharacter;

    static PopupTutorialDialog* getInstance();

    void Show(const std::string& msg, bool canSkip);
    using SingletonPopup<PopupTutorialDialog>::Show;
    void ShowNextButton();
    void ShowSkipButton();
    void ShowCharacter(const std::string& name, int position);

    void Next();
    void Skip();
    void Back();

    // Every "@player_name@" of `msg` replaced by the player's user name.
    static std::string FillPlayerName(std::string msg);
};
