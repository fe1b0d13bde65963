/*
 * Answers whether a target screen is open to the player, from level, tutorial state and
 * configuration, and runs the function registered for it. The two halves are independent: DoGoTo
 * does not consult CanGoTo, so a caller that wants the unlock rules applied asks first. Openers
 * holds the shared map that screens fill and DoGoTo reads.
 */
#include "app/ActionUtils.h"

#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "data/DataEvents.h"
#include "engine/platform/Invariant.h"

namespace {

int PlayerLevel() {
    auto gameData = DBHelper::GetGameData();
    // Without game data the level is 0, which stays below the default thresholds.
    return gameData ? gameData->level : 0;
}

bool TutorialsOff() {
    return GamePlayerPrefs::GetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0) <= 0;
}

// The first-drop progress of the player's user data; text that is not a number reads as 0.
int FirstDropFinish() {
    int value = 0;
    return engine::TryParseInt(DBHelper::GetUserProperty("first_drop_finish", "0"), value) ? value : 0;
}

}  // namespace

bool ActionUtils::CanGoTo(const std::string& target) {
    int level = PlayerLevel();
    if (target == "event") return level >= DBHelper::GetConfigInt("event_level_show", 4);
    if (target == "upgrade")
        return level >= DBHelper::GetConfigInt("upgrade_level_show", 2) || TutorialsOff();
    if (target == "load_out")
        return FirstDropFinish() > 0 || TutorialsOff() ||
               DataEvents::RemoteConfigString()("shop_lock_chest_tut", "").empty();
    if (target == "battle_pass") {
        int show = DBHelper::GetConfigInt("bp_level_show", 4);
        // Reaching the level is not enough on its own: with show at 4, level 5 passes at once, but
        // level 4 needs at least one recorded play at that level.
        return level >= show && (level > show || GamePlayerPrefs::GetPlayCountLevel(level) > 0);
    }
    return false;
}

void ActionUtils::DoGoTo(const std::string& target) {
    auto it = Openers().find(target);
    // Calling an empty std::function would throw, so an entry without a function is passed over.
    if (it != Openers().end() && it->second) it->second();
}

std::map<std::string, std::function<void()>>& ActionUtils::Openers() {
    static std::map<std::string, std::function<void()>> openers;
    return openers;
}
