/*
 * Runs the small account popups: each fills its widgets when shown, passes the player's choice on,
 * and closes itself. Name change and gift code go through RulesForwards and finish in a reply
 * callback, with the loading popup covering the wait. Those callbacks hold an engine handle
 * instead of a bare pointer, since the popup may be gone when the answer arrives. The language
 * choice is saved locally and announced by notification, and the welcome banner runs on timed
 * calls.
 */
#include "home/AccountPopups.h"

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "home/ui_kit/HeaderLink.h"
#include "home/ui_kit/RewardShower.h"
#include "engine/platform/Platform.h"
#include "net/ErrorMgr.h"
#include "rules/OfflineLogic.h"
#include "rules/RulesForwards.h"
#include "services/remote_config/MyFirebase.h"

using DataServices::API::Response::BaseRewardData;

// --- name change -------------------------------------------------------------------------------------------

PopupChangeName* PopupChangeName::getInstance() {
    return SingletonPopup<PopupChangeName>::getInstance(kTemplatePath, kObjectName);
}

void PopupChangeName::Show(std::function<void()> OnNameChange) {
    auto player = DBHelper::GetPlayer();
    // Without a player record the input starts empty, and OnClickUpdate ignores an empty name.
    if (txtName) txtName->SetText(player ? player->username : "");
    auto gameData = DBHelper::GetGameData();
    // The price the rules layer will charge: nothing for the first change.
    const int price = gameData ? OfflineLogic::RenamePrice(*gameData) : 0;
    if (txtRuby) txtRuby->SetText(std::to_string(price));
    // Replaces the callback of any earlier Show, so only the latest caller is told.
    _onNameChange = std::move(OnNameChange);
    GetGameObject()->SetActive(true);
}

void PopupChangeName::OnClickUpdate() {
    const std::string name = txtName ? txtName->GetText() : "";
    SimpleLog::Log("Update player data ", name);
    // Must come before the loading popup is shown, because only the reply callback hides it again.
    if (name.empty()) return;
    PopupLoading::Show("Saving...");
    engine::Handle<PopupChangeName> self(this);
    RulesForwards::ChangeName(name, [self](bool ok, int, std::shared_ptr<OfflineLogic::ChangeNameResponse> reply) {
        // The loading popup and the header are handled outside the self check, so they are updated
        // even if this popup has been destroyed meanwhile.
        PopupLoading::Hide();
        HeaderLink::UpdateUI();
        if (self) {
            // Called for a refusal as well as a success, and before Hide.
            if (self->_onNameChange) self->_onNameChange();
            self->Hide();
        }
        // Shown after this popup has closed, and also when it no longer exists.
        if (!ok) ErrorMgr::ShowError(reply.get());
    });
}

// --- language ----------------------------------------------------------------------------------------------

PopupLanguage* PopupLanguage::getInstance() {
    return SingletonPopup<PopupLanguage>::getInstance(kTemplatePath, kObjectName);
}

void PopupLanguage::Show() {
    const std::vector<std::string> codes = MyFirebase::GetEnableLanguages();
    engine::Handle<PopupLanguage> self(this);
    // Every button shares this action; the code passed in tells which language was pressed.
    auto onAction = [self](const std::string& code) {
        if (self) self->OnClickActionButton(code);
    };
    // The popup can be shown repeatedly, so the old buttons and the handles to them are cleared
    // together before the list is rebuilt; otherwise each Show would add a second set.
    if (listHolder) MyUtils::RemoveAllChildrenObject(listHolder->GetTransform());
    listButtons.clear();
    if (listHolder && prefab_actionButton) {
        for (const std::string& code : codes) {
            engine::GameObject* copy = engine::Instantiate(prefab_actionButton->GetGameObject());
            copy->GetTransform()->SetParent(listHolder->GetTransform(), false);
            copy->SetName("Lang_" + code);
            // Done after parenting, so the template's layout is applied to the copy in its final
            // place under the holder.
            MyUtils::CloneRectTransform(copy->GetComponent<engine::RectTransform>(),
                                        prefab_actionButton->GetGameObject()->GetComponent<engine::RectTransform>());
            auto* button = copy->GetComponent<ActionButton>();
            // The language code doubles as the button's action, and its label comes from
            // configuration: code "en" reads "lang_name_en". A missing entry falls back to an
            // empty label.
            button->SetAction(code, DBHelper::GetConfigString("lang_name_" + code, ""));
            button->buttonAction.AddListener(onAction);
            // Makes the copy visible even when the template object is kept inactive.
            copy->SetActive(true);
            listButtons.push_back(button);
        }
    }
    GetGameObject()->SetActive(true);
}

void PopupLanguage::OnClickActionButton(std::string action) {
    SimpleLog::Log("Language ", action);
    // Saved before the notification goes out, so listeners that read the preference find the new
    // language.
    GamePlayerPrefs::SaveLocalize(action);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameConstants::GameEvent::EVENT_LOCALIZE_CHANGE);
    RemovePopup();
}

// --- gift code ---------------------------------------------------------------------------------------------

PopupGiftCode* PopupGiftCode::getInstance() {
    return SingletonPopup<PopupGiftCode>::getInstance(kTemplatePath, kObjectName);
}

void PopupGiftCode::ClickRedeem() {
    PopupLoading::Show("Redeem...");
    engine::Handle<PopupGiftCode> self(this);
    const std::string code = txtName ? txtName->GetText() : "";
    RulesForwards::RedeemGiftCode(
        code, [self](bool ok, int, std::shared_ptr<OfflineLogic::RedeemGiftCodeResponse> reply) {
            // Precedes the test of ok, so success and refusal both take the loading popup down.
            PopupLoading::Hide();
            if (!ok) {
                ErrorMgr::ShowError(reply.get());
                return;
            }
            HeaderLink::UpdateUI();
            std::shared_ptr<BaseRewardData> data;
            // A success without data still goes on to PresentAndClose, with a null reward.
            if (reply && reply->data) data = reply->data;
            PresentAndClose(self, data);
        });
}

engine::Task<void> PopupGiftCode::PresentAndClose(engine::Handle<PopupGiftCode> self,
                                                  std::shared_ptr<BaseRewardData> data) {
    // A static coroutine that takes its arguments by value: the handle, the reward and the shower
    // live in its frame across the wait, so nothing here depends on the popup surviving until the
    // reward has been shown.
    RewardShower shower(data, true);
    co_await shower.ShowReward();
    if (self) self->RemovePopup();
}

void PopupGiftCode::ClickText() {
    const std::string url = MyFirebase::GetRemoteConfigString(MyFirebase::KEY_FACEBOOK_URL, "");
    // With no address configured the click does nothing.
    if (!url.empty()) engine::OpenUrl(url);
}

// --- welcome -----------------------------------------------------------------------------------------------

PopupWelcome* PopupWelcome::getInstance() {
    return SingletonPopup<PopupWelcome>::getInstance(kTemplatePath, kObjectName);
}

void PopupWelcome::Show() {
    GetGameObject()->SetActive(true);
    // Timed calls name their method as text, so "Hide" and "OnHideFinish" must stay in the class's
    // ENGINE_METHODS list. Left alone, the banner goes inactive after 5 + 0.5 = 5.5 seconds.
    Invoke("Hide", kShowSeconds);
}

void PopupWelcome::Hide() {
    if (m_AnimShowUI) m_AnimShowUI->AnimHide();
    // Scheduled even without an animation, so the banner still disappears.
    Invoke("OnHideFinish", kHideSeconds);
}

void PopupWelcome::OnHideFinish() {
    GetGameObject()->SetActive(false);
}
