/*
 * Decides which mails apply to this player, which deserve a notice, and where a mail's go-to
 * action leads. CanShowEmail checks the mail's own limits, while CanNotice checks expiry and the
 * flags kept in GamePlayerPrefs. ShouldNoticeMail needs one locally held mail to pass both.
 */
#include "economy/MailUtils.h"

#include <cmath>

#include "app/ActionUtils.h"
#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/LanguageUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBMail.h"
#include "data/tables/DBPlayer.h"
#include "engine/core/Log.h"
#include "home/ui_kit/SharedPopups.h"
#include "net/APIHelper.h"

void MailUtils::LoadMail(std::function<void()> callback) {
    APIHelper::GetMail(0, [callback = std::move(callback)](bool, int, auto) {
        engine::LogInfo("Load mail ok");
        if (callback) callback();
    });
}

bool MailUtils::CanShowEmail(const DBMail& mail) {
    const MailData none;
    const MailData& data = mail.data ? *mail.data : none;
    auto player = DBHelper::GetPlayer();
    int firstConfig = player ? player->first_config : 0;
    int version = Constants::APP_VERSION_CODE;
    // An upper bound on the player's first_config: with config_first 50, a player at 60 is refused
    // and one at 50 passes. Limits of 0 or less are not applied.
    if (data.config_first > 0 && data.config_first < firstConfig) return false;
    // Both version bounds are inclusive.
    if (data.config_min > 0 && version < data.config_min) return false;
    if (data.config_max > 0 && data.config_max < version) return false;
    std::string platform = data.platform.value_or("");
    return platform.empty() || platform == "all" || platform == kPlatform;
}

int MailUtils::MinutesLeft(const DBMail& mail) {
    // Rounds down, so 30 seconds left gives 0, which CanNotice already treats as expired.
    return static_cast<int>(std::floor((mail.time_expired - engine::DateTime::UtcNow()).TotalMinutes()));
}

bool MailUtils::IsRewardMail(const DBMail& mail) {
    return mail.data && mail.data->action_type.value_or("") == "reward";
}

bool MailUtils::CanNotice(const DBMail& mail) {
    if (GamePlayerPrefs::IsMailDelete(mail.id)) return false;
    if (MinutesLeft(mail) <= 0) return false;
    // An unclaimed reward keeps its notice even after the mail was read.
    if (IsRewardMail(mail) && !GamePlayerPrefs::IsMailRewardReceive(mail.id)) return true;
    return !GamePlayerPrefs::IsMailRead(mail.id);
}

bool MailUtils::ShouldNoticeMail() {
    for (const auto& mail : DBHelper::GetMail())
        if (mail && !GamePlayerPrefs::IsMailDelete(mail->id) && CanShowEmail(*mail) && CanNotice(*mail)) return true;
    return false;
}

bool MailUtils::CanGoTo(const std::string& target) { return ActionUtils::CanGoTo(target); }

void MailUtils::GoTo(const std::string& target, std::function<void()> hide) {
    if (!CanGoTo(target)) {
        std::string text = target == "event"
                               ? LanguageUtils::GetLocalizeString("no_event", "No event at the moment. Stay tuned!")
                               : LanguageUtils::GetLocalizeShort("mail_please_level_up");
        if (PopupSmallInfo* info = PopupSmallInfo::getInstance()) info->Show(text);
        // Returns without running `hide`, so the caller's window stays open behind the message.
        return;
    }
    ActionUtils::DoGoTo(target);
    if (hide) hide();
}
