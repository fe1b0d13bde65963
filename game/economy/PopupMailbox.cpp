/*
 * Lists the player's mails, shows the body of one with its action button, and carries a reward
 * claim from the server call to the stored mark. PopupMailbox builds a row per listed mail; a
 * clicked row calls back into it, and it opens PopupMailContent with the same shared DBMail. The
 * read, claimed and deleted marks are kept by mail id through GamePlayerPrefs, and list order,
 * button label and click result are all derived from them. A claim posts MAIL_RELOAD and a delete
 * posts MAIL_RELOAD, then MAIL_HIDE; both popups observe these events while enabled.
 */
#include "economy/PopupMailbox.h"

#include <algorithm>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupManager.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "economy/MailUtils.h"
#include "economy/MoneyPanel.h"
#include "economy/OfferMgr.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "home/HubUi.h"
#include "home/UIHeader.h"
#include "home/ui_kit/RewardShower.h"
#include "net/APIHelper.h"
#include "net/ErrorMgr.h"
#include "rules/TaskCreator.h"
#include "services/MVGameLog.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;
using DataServices::API::Response::BaseRewardData;

namespace {
constexpr int kExcerptLength = 40;
constexpr const char* kMailMarkSource = "mail";
// Ten days in minutes, 14400: a mail with 14399 minutes left shows its time, one with 14400 does
// not.
constexpr int kTimeShownBelowMinutes = 10 * 24 * 60;

// A mail without data or without a type gives an empty string, which matches no known action, so
// MailContent hides the button.
std::string ActionType(const DBMail& mail) { return mail.data ? mail.data->action_type.value_or("") : std::string(); }
std::string ActionValue(const DBMail& mail) { return mail.data ? mail.data->action.value_or("") : std::string(); }

// Adding and removing walk the same list of names, so OnDisable takes off exactly what OnEnable
// put on.
void ObserveMail(engine::Component* popup, bool on) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : {GameEvent::MAIL_HIDE, GameEvent::MAIL_RELOAD}) {
        if (on) center->AddObserver(popup, name);
        else center->RemoveObserver(popup, name);
    }
}

void Post(const char* name) { NotificationCenter::DefaultCenter()->PostNotification(nullptr, name); }

// The present of a claimed reward, then the claim mark and the reload, then the answer.
engine::Task<void> PresentClaim(std::shared_ptr<DBMail> mail, std::shared_ptr<DataServices::API::Response::BaseResponse> reply,
                                MailContent::ClaimCallback callback, std::function<void()> reload) {
    // The parameters are taken by value, so the coroutine itself keeps the mail, the reply and the
    // callbacks alive while it waits here, after the caller's lambda has returned.
    co_await RewardShower(BaseRewardData::FromOfferData(mail->rewards.get()), true).ShowReward();
    GamePlayerPrefs::SetMailRewardReceive(mail->id);
    DBHelper::PersitGameData();
    // The mark lives in the game data, which the next load takes from the server: the server must have it
    // too, or a later device (or the next start) offers the claimed reward again.
    TaskCreator::AddTaskUpdateGameData(kMailMarkSource, 0);
    // The reload comes after the mark, because the redraw reads it to turn "get" into "delete" and
    // to sort the mail anew.
    if (reload) reload();
    if (callback) callback(true, 0, reply);
}
}  // namespace

// --- ItemMail ----------------------------------------------------------------------------------------------

std::string ItemMail::Excerpt(const std::string& content) {
    return (content.size() > kExcerptLength ? content.substr(0, kExcerptLength) : content) + "...";
}

std::string ItemMail::TimeLeftText(int minutes) {
    if (minutes <= 0 || minutes >= kTimeShownBelowMinutes) return {};
    return LanguageUtils::GetLocalizeString("delete_in", "Delete In") + " " + MyUtils::FormatTimeDayOrHour(minutes);
}

void ItemMail::SetMail(std::shared_ptr<DBMail> value) {
    mail = std::move(value);
    if (!mail) return;
    hub::SetLabel(txtTitle, mail->getTitle().value_or(""));
    hub::SetLabel(txtDesc, Excerpt(mail->getContent().value_or("")));
    std::string time = TimeLeftText(MailUtils::MinutesLeft(*mail));
    // An empty text stands for both an expired mail and one with ten days or more left.
    hub::SetShown(txtTime, !time.empty());
    hub::SetLabel(txtTime, time);
    ShowNotice(MailUtils::CanNotice(*mail));
}

void ItemMail::OnClickMail() {
    if (ClickMail && mail) ClickMail(mail);
}

// ClickMail runs this on each row with the clicked id, so the former selection loses its highlight
// in the same pass. A row without a mail is never selected.
void ItemMail::SetSelected(int mailId) {
    bool selected = mail && mail->id == mailId;
    hub::SetShown(bg_selected, selected);
    if (selected) ShowNotice(MailUtils::CanNotice(*mail));
}

void ItemMail::ShowNotice(bool show) { hub::SetShown(icon_notice, show); }

// --- MailContent -------------------------------------------------------------------------------------------

std::string MailContent::ButtonSprite(const std::string& actionColor) {
    // No colour gives the plain button, while a colour outside the list falls through to yellow.
    // The match is exact, so "Green" also gives btn_yellow.
    if (actionColor.empty()) return "btn_equip_long";
    if (actionColor == "green") return "btn_green";
    if (actionColor == "blue") return "btn_blue";
    if (actionColor == "purple") return "btn_purple";
    return "btn_yellow";
}

void MailContent::Clear() {
    hub::SetLabel(txtTitle, "");
    hub::SetLabel(txtContent, "");
    hub::SetShown(rewardHolder, false);
    hub::SetShown(btnAction, false);
    hub::SetShown(img_claim, false);
}

// Runs on opening and again on each reload, so it must rebuild the view from the marks and not
// rely on what was drawn before.
void MailContent::SetMail(std::shared_ptr<DBMail> value) {
    mail = std::move(value);
    if (!mail) return Clear();
    // Showing the body is what marks the mail as read; at the next rebuild it leaves the first
    // group unless a reward is still unclaimed.
    GamePlayerPrefs::SetMailRead(mail->id);
    hub::SetLabel(txtTitle, mail->getTitle().value_or(""));
    hub::SetLabel(txtContent, mail->getContent().value_or(""));
    // The reward cells of the previous pass go first, or a reload after a claim would add a second
    // set beside them.
    if (rewardHolder) MyUtils::RemoveAllChildrenObject(rewardHolder->GetTransform());
    hub::SetShown(rewardHolder, false);
    hub::SetShown(img_claim, false);
    if (m_Scrollbar) m_Scrollbar->SetVerticalNormalizedPosition(1.0f);
    // The label is a localization key, translated and put in upper case below. The mail's own name
    // serves for "url" and "go_to"; a reward mail replaces it with "get" or "delete".
    std::string label = mail->data && mail->data->action_name && !mail->data->action_name->empty()
                            ? *mail->data->action_name
                            : "open";
    std::string type = ActionType(*mail);
    engine::Button* button = btnAction ? btnAction->GetComponent<engine::Button>() : nullptr;
    if (type == "reward") {
        if (mail->rewards) {
            hub::SetShown(rewardHolder, true);
            if (rewardHolder) OfferMgr::Show(mail->rewards.get(), rewardHolder->GetTransform(), false, nullptr);
            hub::SetShown(btnAction, true);
            // ClickAction tests this same mark to choose between claiming and deleting, so the
            // label and the click must keep using one condition.
            bool claimed = GamePlayerPrefs::IsMailRewardReceive(mail->id);
            label = claimed ? "delete" : "get";
            hub::SetShown(img_claim, claimed);
            if (button) button->SetInteractable(true);
        }
    } else if (type == "url" || type == "go_to") {
        hub::SetShown(btnAction, true);
        if (button) button->SetInteractable(true);
    } else {
        hub::SetShown(btnAction, false);
    }
    hub::SetLabel(btnText, MyUtils::ToUpper(LanguageUtils::GetLocalizeShort(label)));
    std::string sprite = ButtonSprite(mail->data ? mail->data->action_color.value_or("") : std::string());
    if (btnImg) hub::SetSprite(btnImg, GameUtils::LoadImage(sprite, "Images/UI/" + sprite));
}

// The button has three meanings: claim an unclaimed reward, delete a mail whose reward is claimed,
// or follow the link or screen of another mail.
void MailContent::ClickAction() {
    if (!mail) return;
    // This copy keeps the mail alive to the log call at the end, even if the reload or hide
    // callbacks replace the member.
    std::shared_ptr<DBMail> current = mail;
    if (ActionType(*current) == "reward") {
        if (GamePlayerPrefs::IsMailRewardReceive(current->id)) {
            // Deleting only marks the id, and ListedMails then skips it. The mark has to precede
            // the reload, or the rebuilt list would still hold the row.
            GamePlayerPrefs::SetMailDelete(current->id);
            TaskCreator::AddTaskUpdateGameData(kMailMarkSource, 0);
            if (actionReloadUI) actionReloadUI();
            if (actionHideMail) actionHideMail();
        } else if (current->rewards) {
            // Success needs nothing more here, since PresentClaim has already posted the reload.
            // On failure the code is shown, and both popups are taken down only when it calls for
            // a logout.
            ClaimMailReward(current, [](bool ok, int code, auto) {
                if (ok) return;
                ErrorMgr::ShowErrorCode(code);
                if (!ErrorMgr::ShouldLogout(code)) return;
                if (PopupMailbox::instance) PopupMailbox::instance->RemovePopup();
                if (PopupMailContent::instance) PopupMailContent::instance->RemovePopup();
            });
        }
    } else {
        DoAction(*current);
    }
    MVGameLog::ClickEmail(current->id);
}

// A "url" leaves the mail popups as they are, while "go_to" hands over actionHideMail so that they
// can be closed. An empty action does nothing.
void MailContent::DoAction(const DBMail& value) {
    std::string type = ActionType(value);
    std::string action = ActionValue(value);
    if (action.empty()) return;
    if (type == "url") engine::OpenUrl(action);
    else if (type == "go_to") MailUtils::GoTo(action, actionHideMail);
}

// Makes two requests in a row, the claim and then a load of the player data. The callback gets
// false with the code of whichever failed, or true once PresentClaim is done. It uses no member,
// so it does not depend on the popup staying open. A null mail returns without calling back.
void MailContent::ClaimMailReward(std::shared_ptr<DBMail> dbMail, ClaimCallback callback) {
    if (!dbMail) return;
    PopupLoading::Show("Loading");
    APIHelper::ClaimMailReward(*dbMail, [dbMail, callback](bool ok, int code, auto reply) {
        if (!ok) {
            PopupLoading::Hide();
            if (callback) callback(false, code, reply);
            return;
        }
        PopupLoading::Show("Loading");
        // The claim mark is set in PresentClaim, after this load: the load takes the game data
        // from the server and would replace a mark set earlier.
        APIHelper::LoadPlayerData(
            [dbMail, callback, reply](bool loaded, int loadCode, auto loadReply) {
                PopupLoading::Hide();
                if (!loaded) {
                    if (callback) callback(false, loadCode, loadReply);
                    return;
                }
                if (UIHeader* header = UIHeader::GetIfExists()) header->UpdateUI();
                PresentClaim(dbMail, reply, callback, [] { Post(GameEvent::MAIL_RELOAD); });
            },
            APIHelper::LoadFailure::CallerShows);
    });
}

// --- PopupMailContent --------------------------------------------------------------------------------------

void PopupMailContent::Show(std::shared_ptr<DBMail> value) {
    mail = std::move(value);
    SingletonPopup::Show();
    if (!mailContent) return;
    // Both actions post events and do not call this popup directly, so the mailbox list reacts to
    // them as well.
    mailContent->actionReloadUI = [] { Post(GameEvent::MAIL_RELOAD); };
    mailContent->actionHideMail = [] { Post(GameEvent::MAIL_HIDE); };
    mailContent->SetMail(mail);
}

void PopupMailContent::OnReloadMail() {
    // The mail object is the same as before; what changed is its marks, which SetMail reads again.
    if (mailContent) mailContent->SetMail(mail);
}

void PopupMailContent::OnEnable() { ObserveMail(this, true); }
void PopupMailContent::OnDisable() { ObserveMail(this, false); }

// --- PopupMailbox ------------------------------------------------------------------------------------------

std::vector<std::shared_ptr<DBMail>> PopupMailbox::ListedMails() {
    auto all = DBHelper::GetMail();
    std::vector<std::shared_ptr<DBMail>> mails(all.begin(), all.end());
    // Sorting by falling id comes before the split, so both groups keep the newest-first order
    // without a sort of their own.
    std::sort(mails.begin(), mails.end(), [](const auto& a, const auto& b) { return a && b && a->id > b->id; });
    std::vector<std::shared_ptr<DBMail>> first, second;
    for (const auto& mail : mails) {
        // Dropped here are mails marked as deleted, those not to be shown, and expired ones; zero
        // minutes left already counts as expired.
        if (!mail || GamePlayerPrefs::IsMailDelete(mail->id) || !MailUtils::CanShowEmail(*mail) ||
            MailUtils::MinutesLeft(*mail) <= 0)
            continue;
        // With mail 5 read, 4 unread and 3 read but its reward unclaimed, the list comes out as 4,
        // 3, 5.
        bool attention = !GamePlayerPrefs::IsMailRead(mail->id) ||
                         (MailUtils::IsRewardMail(*mail) && !GamePlayerPrefs::IsMailRewardReceive(mail->id));
        (attention ? first : second).push_back(mail);
    }
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void PopupMailbox::Show() {
    SingletonPopup::Show();
    ShowMail();
    if (PopupManager* manager = PopupManager::getInstance()) manager->m_PopupMail = GetGameObject();
    // The header's money-only state is undone by HideAPopup, which both ways of closing, ClickBack
    // and OnHideMail, therefore call.
    if (UIHeader* header = UIHeader::GetIfExists()) header->ShowOnlyMoney();
}

// Also bound as OnReloadMail, so a claim or a delete rebuilds the whole list.
void PopupMailbox::ShowMail() {
    if (moneyPanel) moneyPanel->UpdateUI();
    if (listMailItem) MyUtils::RemoveAllChildrenObject(listMailItem->GetTransform());
    // Cleared together with the row objects, so ClickMail walks only rows of the current list.
    listItemMails.clear();
    std::vector<std::shared_ptr<DBMail>> mails = ListedMails();
    // The rows hold a handle that is tested on each click, so a click does nothing once the popup
    // is gone.
    engine::Handle<PopupMailbox> self(this);
    for (const auto& mail : mails) {
        if (!prefab_ItemMail || !listMailItem) {
            engine::LogError("PopupMailbox: no mail row template or list");
            // Leaving the loop logs the missing template once and not once per mail.
            break;
        }
        engine::GameObject* row = engine::Instantiate(prefab_ItemMail, listMailItem->GetTransform());
        auto* item = row->GetComponent<ItemMail>();
        if (!item) continue;
        item->SetMail(mail);
        item->ClickMail = [self](std::shared_ptr<DBMail> m) {
            if (self) self->ClickMail(std::move(m));
        };
        listItemMails.emplace_back(item);
    }
    // Depends on the mails and not on the rows built, so a missing template does not pass for an
    // empty mailbox.
    hub::SetShown(m_LayoutMailEmpty, mails.empty());
}

void PopupMailbox::ClickMail(std::shared_ptr<DBMail> mail) {
    if (!mail) return;
    for (auto& row : listItemMails)
        if (row) row->SetSelected(mail->id);
    // Opening the content also marks the mail as read, through MailContent::SetMail.
    if (PopupMailContent* popup = PopupMailContent::getInstance()) popup->Show(mail);
    MVGameLog::ViewEmail(mail->id);
}

void PopupMailbox::ClickBack() {
    RemovePopup();
    Post(GameEvent::EVENT_MAIL_CLOSE);
    if (UIHeader* header = UIHeader::GetIfExists()) header->HideAPopup();
}

// Closes as ClickBack does but without posting EVENT_MAIL_CLOSE.
void PopupMailbox::OnHideMail() {
    RemovePopup();
    if (UIHeader* header = UIHeader::GetIfExists()) header->HideAPopup();
}

void PopupMailbox::OnEnable() { ObserveMail(this, true); }
void PopupMailbox::OnDisable() { ObserveMail(this, false); }
