#pragma once
// The go-to actions of mails and home notices: whether a target screen is open to the player, and opening
// it. The screens register how they open (their scenes and popups live in their own subsystems).
#include <functional>
#include <map>
#include <string>

class ActionUtils {
public:
    // "event", "upgrade", "load_out", "battle_pass" by their unlock rules; anything else (also "mail") false.
    static bool CanGoTo(const std::string& target);
    // Runs the registered opener of "mail", "event", "upgrade", "load_out" or "battle_pass"; others do
    // nothing.
    static void DoGoTo(const std::string& target);
    static std::map<std::string, std::function<void()>>& Openers();
};
