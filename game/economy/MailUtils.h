#pragma once
// The rules of the mailbox: loading the player's mail from the game server, which mails apply to this
// player and app, which need the player's attention (the header's badge), and the go-to action of a mail.
#include <functional>
#include <string>

class DBMail;

class MailUtils {
public:
    // The platform name mails are filtered by.
    static constexpr const char* kPlatform = "android";

    // Asks for every mail after id 0 (stored locally by the request) and then runs `callback`, whether
    // the request succeeded or not.
    static void LoadMail(std::function<void()> callback);
    static bool CanShowEmail(const DBMail& mail);
    static bool CanNotice(const DBMail& mail);
    static bool ShouldNoticeMail();
    static bool ShouldNotice() { return ShouldNoticeMail(); }
    static void GoTo(const std::string& target, std::function<void()> hide);
    static bool CanGoTo(const std::string& target);
    // Whole minutes from now to the mail's expiry (negative once expired).
    static int MinutesLeft(const DBMail& mail);
    static bool IsRewardMail(const DBMail& mail);
};
