/*
 * Shows a tutorial message and controls when the player may move on. Show fills in the player's
 * name, opens the box and then reveals the next and skip buttons at once or after delays read from
 * the remote config. Both buttons hand over to TutorialMgr, which decides what follows; the dialog
 * does not close itself on a click.
 */
#include "home/tutorial/PopupTutorialDialog.h"

#include "app/CallFuncDelay.h"
#include "data/DBHelper.h"
#include "data/tables/DBPlayer.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "home/tutorial/TutorialMgr.h"
#include "services/remote_config/MyFirebase.h"

namespace {
void SetButtonShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}
}  // namespace

PopupTutorialDialog* PopupTutorialDialog::getInstance() {
    return SingletonPopup<PopupTutorialDialog>::getInstance(kTemplatePath, kObjectName);
}

// The message is taken by value and edited in place, so the caller's text is untouched. Without a
// player the token is replaced by nothing.
std::string PopupTutorialDialog::FillPlayerName(std::string msg) {
    const std::string token = kPlayerNameToken;
    auto player = DBHelper::GetPlayer();
    const std::string name = player ? player->username : std::string();
    // The search resumes behind the inserted name, so a name that itself contains the token cannot
    // cause an endless loop. In "Hi @player_name@!" the token starts at 3; with the name "Al" the
    // search goes on from 5.
    for (size_t at = msg.find(token); at != std::string::npos; at = msg.find(token, at + name.size()))
        msg.replace(at, token.size(), name);
    return msg;
}

void PopupTutorialDialog::Show(const std::string& msg, bool canSkip) {
    if (txtDialog) txtDialog->SetText(FillPlayerName(msg));
    SetButtonShown(btnSkip, canSkip);
    GetGameObject()->SetActive(true);
    SetButtonShown(btnNext, false);

    const int nextDelay = MyFirebase::GetRemoteConfigInt(MyFirebase::TIME_TUTORIAL_NEXT, 0);
    if (nextDelay <= 0) {
        ShowNextButton();
    } else {
        // A handle guards the delayed call, since the dialog can be destroyed before the delay
        // ends.
        engine::Handle<PopupTutorialDialog> self(this);
        CallFuncDelay::CallFunc(static_cast<float>(nextDelay), true, [self] {
            if (self) self->ShowNextButton();
        });
    }

    // Drops a timer left by an earlier Show, which could otherwise reveal the skip button too
    // early for this message.
    CancelInvoke("ShowSkipButton");
    const int skipDelay = MyFirebase::GetRemoteConfigInt(MyFirebase::TIME_TUTORIAL_SKIP, 5);
    // A false canSkip only postpones the button: with the default of 5 it appears after five
    // seconds, and with a delay of 0 or less at once.
    if (skipDelay <= 0 || canSkip)
        ShowSkipButton();
    else
        Invoke("ShowSkipButton", static_cast<float>(skipDelay));
}

void PopupTutorialDialog::ShowNextButton() {
    SetButtonShown(btnNext, true);
    // Returns the shared tween speed to normal, so the label animation below plays at its intended
    // pace. This affects other running tweens too.
    engine::TweenManager::Instance().timeScale = 1.0f;
    if (!txtNext) return;
    engine::Transform* label = txtNext->GetGameObject()->GetTransform();
    // The label starts at one and a half times its size and shrinks to normal in 0.4 seconds to
    // draw the eye.
    label->SetLocalScale(engine::Vec3(1.5f, 1.5f, 1));
    engine::DOScale(*label, engine::Vec3(1, 1, 1), 0.4f);
}

void PopupTutorialDialog::ShowSkipButton() {
    SetButtonShown(btnSkip, true);
}

void PopupTutorialDialog::ShowCharacter(const std::string&, int) {}

void PopupTutorialDialog::Next() {
    TutorialMgr::NextAction();
}

void PopupTutorialDialog::Skip() {
    TutorialMgr::Skip();
}

void PopupTutorialDialog::Back() {}
