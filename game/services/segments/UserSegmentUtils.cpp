/*
 * Sorts the player into a named segment and picks the advert and revive settings configured under
 * that name. The queries form a chain: GetUserSegment gives the name, GetSegmentConfig finds its
 * settings, and the small getters take one number from them. Results are not cached; only the
 * compiled advert formula and the sign-in check stay between calls. CheckEnterSegmentOffline
 * stores the flag that GetUserSegment turns into the "_offline" ending, so it has to run before
 * queries that should see the change. An unreadable filter throws through the whole chain, as
 * nothing here catches it.
 */
#include "services/segments/UserSegmentUtils.h"

#include <cmath>

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Json.h"
#include "services/remote_config/MyFirebase.h"

namespace {

// Whether the player is signed in; the sign-in layer above installs the real answer. The fallback reads
// the token preference of older builds.
engine::ConnectionPoint<bool()>& LoggedInCheck() {
    static engine::ConnectionPoint<bool()> check{"UserSegmentUtils.LoggedInCheck", [] {
        return !GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_GAME_PLAYER_TOKEN, "").empty();
    }};
    return check;
}
// Calling LoggedInCheck during static initialisation builds the connection point at start-up
// instead of at the first sign-in query.
[[maybe_unused]] const bool kLoggedInCheckListed = (LoggedInCheck(), true);

// A missing or null member leaves `out` as it was, so the struct's initialisers serve as the
// defaults. A wrong type throws before the assignment, which also keeps the default and costs one
// warning.
template <typename T>
void ReadMember(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception&) {
        SimpleLog::LogWarning("UserSegmentFilter: member ", key, " has the wrong type");
    }
}

// Anything but an object gives a config with all defaults. Entries of "inters" that are not
// numbers are dropped one by one, without a warning, and the rest are kept.
SegmentConfig ReadSegmentConfig(const nlohmann::json& j) {
    SegmentConfig config;
    if (!j.is_object()) return config;
    if (auto it = j.find("inters"); it != j.end() && it->is_object()) {
        std::map<std::string, int> inters;
        for (auto e = it->begin(); e != it->end(); ++e)
            if (e.value().is_number()) inters[e.key()] = e.value().get<int>();
        config.inters = std::move(inters);
    }
    ReadMember(j, "revive_type", config.revive_type);
    ReadMember(j, "show_banner", config.show_banner);
    ReadMember(j, "time_inter_pause", config.time_inter_pause);
    ReadMember(j, "time_inter_close", config.time_inter_close);
    return config;
}

}  // namespace

int SegmentConfig::GetValue(UserSegmentInterType type) const {
    if (!inters) return 0;
    auto it = inters->find(UserSegmentUtils::InterTypeName(type));
    return it == inters->end() ? 0 : it->second;
}

// Only text that is not a JSON object throws; a bad single member falls back to its default
// through ReadMember.
UserSegmentFilter UserSegmentFilter::FromJsonText(const std::string& text) {
    std::string error;
    auto json = engine::json::Parse(text, &error);
    if (!json || !json->is_object())
        throw std::invalid_argument("user segment filter is not a JSON object: " + error);
    UserSegmentFilter filter;
    ReadMember(*json, "purchase_count", filter.purchase_count);
    ReadMember(*json, "ad_watched", filter.ad_watched);
    ReadMember(*json, "level", filter.level);
    ReadMember(*json, "ad_watch_func", filter.ad_watch_func);
    ReadMember(*json, "event_segment_check_func", filter.event_segment_check_func);
    ReadMember(*json, "offline_start", filter.offline_start);
    ReadMember(*json, "offline_end", filter.offline_end);
    // An entry whose value is not an object is still stored, with default settings, so
    // GetSegmentConfig finds it and does not go on to "default".
    if (auto it = json->find("configs"); it != json->end() && it->is_object())
        for (auto e = it->begin(); e != it->end(); ++e)
            filter.configs[e.key()] = ReadSegmentConfig(e.value());
    return filter;
}

// These names are the keys looked up in the configured "inters" map, so changing one here makes
// GetValue answer 0 for existing configurations.
const char* UserSegmentUtils::InterTypeName(UserSegmentInterType type) {
    switch (type) {
        case UserSegmentInterType::end_game:
            return "end_game";
        case UserSegmentInterType::end_room:
            return "end_room";
        case UserSegmentInterType::open_game:
            return "open_game";
        case UserSegmentInterType::pause_game:
            return "pause_game";
    }
    return "";
}

void UserSegmentUtils::SetLoggedInCheck(std::function<bool()> check) {
    LoggedInCheck() = std::move(check);
}

bool UserSegmentUtils::IsLoggedIn() {
    return LoggedInCheck()();
}

// Dropping the compiled formula makes the next ExpectedAdWatch compile the one in the filter it is
// given.
void UserSegmentUtils::ResetForTests() {
    ad_watch_func = nullptr;
    LoggedInCheck() = nullptr;
}

int UserSegmentUtils::ExpectedAdWatch(const UserSegmentFilter& filter, int level) {
    double expected = 0;
    try {
        // Compiled on first use and then reused whatever filter is passed. If parsing throws,
        // nothing is stored and the next call tries again.
        if (!ad_watch_func) ad_watch_func = MyUtils::ParseFunc(filter.ad_watch_func, "level");
        expected = ad_watch_func->Evaluate({double(level)});
        // Infinity and NaN have no defined conversion to int, so they take the fallback path as
        // well.
        if (!std::isfinite(expected)) throw std::domain_error("formula gave no number");
    } catch (const std::exception& e) {
        SimpleLog::LogWarning("Segment: ad watch formula failed: ", e.what());
        // Level 7 gives 1.5 * 1.5 = 2.25, floored to 2; level 6 gives 0.75, floored to 0, and
        // lower levels go negative.
        expected = (level - 5.5) * 1.5;
    }
    int count = int(std::floor(expected));
    SimpleLog::Log("Segment: ad watch expect ", count);
    return count;
}

// Purchases win over everything else. Without a formula, the fixed limits decide: with the struct
// defaults, a player with 1 advert watched is "inter" from level 6 and "reward" below it. With a
// formula, "inter" needs an expected count of at least 1 that the player has not reached:
// expecting 2, a player with 1 is "inter" and one with 2 is "reward". Signed-out players and
// missing data give "reward".
std::string UserSegmentUtils::GetDefaultUserSegment(const DBGameData* gameData) {
    UserSegmentFilter filter = MyFirebase::GetUserSegmentFilter();
    if (!gameData || !IsLoggedIn() || !gameData->data) return "reward";
    const DBUserProperty& up = *gameData->data;
    if (up.purchase_count >= filter.purchase_count) return "iap";
    if (filter.ad_watch_func.empty()) {
        if (up.ad_watched >= filter.ad_watched) return "reward";
        return gameData->level >= filter.level ? "inter" : "reward";
    }
    int expected = ExpectedAdWatch(filter, gameData->level);
    return expected >= 1 && up.ad_watched < expected ? "inter" : "reward";
}

// Order of precedence: test mode, the remote override, then the computed segment. The override is
// returned exactly as configured, without "_offline". The default segment is worked out first, so
// an unreadable filter throws even when its result would not be used.
std::string UserSegmentUtils::GetUserSegment(const DBGameData* gameData) {
    std::string segment = GetDefaultUserSegment(gameData);
    if (Constants::TEST_MODE) return "test";
    std::string overrideSegment = MyFirebase::GetRemoteConfigString(MyFirebase::OVERRIDE_SEGMENT(), "");
    if (!overrideSegment.empty()) return overrideSegment;
    if (!gameData) return "";
    if (GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_IN_SEGMENT_OFFLINE, 0) > 0) return segment + "_offline";
    return segment;
}

// The match is on the full name: "iap_offline" without its own entry falls to "default", not to
// "iap". Empty means neither exists.
std::optional<SegmentConfig> UserSegmentUtils::GetSegmentConfig(const std::string& segment) {
    UserSegmentFilter filter = MyFirebase::GetUserSegmentFilter();
    if (auto it = filter.configs.find(segment); it != filter.configs.end()) return it->second;
    if (auto it = filter.configs.find("default"); it != filter.configs.end()) return it->second;
    return std::nullopt;
}

std::optional<SegmentConfig> UserSegmentUtils::GetUserSegmentCongfig() {
    auto gameData = DBHelper::GetGameData();
    return GetSegmentConfig(GetUserSegment(gameData.get()));
}

// Gives 0 alike for no config, no "inters" map and no entry for the kind.
int UserSegmentUtils::GetAdSegmentInterValue(UserSegmentInterType type) {
    auto config = GetUserSegmentCongfig();
    return config ? config->GetValue(type) : 0;
}

int UserSegmentUtils::GetReviveType() {
    auto config = GetUserSegmentCongfig();
    // The 1 matches the initial value of SegmentConfig::revive_type, so a missing config and a
    // config without the member agree.
    return config ? config->revive_type : 1;
}

// Moves the offline flag on by one step per call, measuring from the stored date. With
// offline_start 48 and offline_end 24, returning after 50 hours sets the flag, and it clears at
// the first call more than 72 hours after that date.
void UserSegmentUtils::CheckEnterSegmentOffline() {
    using GP = GamePlayerPrefs;
    engine::DateTime now = engine::DateTime::UtcNow();
    auto stored = GP::GetDate(GP::PREF_LAST_OPEN_GAME);
    if (!stored) {
        GP::SetDate(GP::PREF_LAST_OPEN_GAME, now);
        GP::SetInt(GP::PREF_IN_SEGMENT_OFFLINE, 0);
        SimpleLog::Log("Log offline status first ", now.ToIso8601());
        return;
    }
    UserSegmentFilter filter = MyFirebase::GetUserSegmentFilter();
    int flag = GP::GetInt(GP::PREF_IN_SEGMENT_OFFLINE, 0);
    engine::TimeSpan absence = now - *stored;
    SimpleLog::Log("Log offline status ", flag, " ", stored->ToIso8601(), " ", now.ToIso8601());
    SimpleLog::Log("Log offline status time check ", filter.offline_start, " ", filter.offline_end, " ",
                   absence.Hours());
    double minutes = absence.TotalMinutes();
    // Setting the flag leaves the stored date alone, because the end of the offline period is
    // measured from it as well. Below the limit the date moves to now, so only an unbroken absence
    // counts.
    if (flag <= 0) {
        if (minutes >= filter.offline_start * 60.0)
            GP::SetInt(GP::PREF_IN_SEGMENT_OFFLINE, 1);
        else
            GP::SetDate(GP::PREF_LAST_OPEN_GAME, now);
    } else if (minutes > (filter.offline_start + filter.offline_end) * 60.0) {
        GP::SetInt(GP::PREF_IN_SEGMENT_OFFLINE, 0);
        GP::SetDate(GP::PREF_LAST_OPEN_GAME, now);
    }
    SimpleLog::Log("Log offline new status ", GP::GetInt(GP::PREF_IN_SEGMENT_OFFLINE, 0));
}

int MonetizationManager::GetMonetizationUserSegment() {
    // The temporary from GetGameData lives until the end of this statement, so the raw pointer
    // stays valid during the call.
    return GetMonetizationUserSegment(DBHelper::GetGameData().get());
}

// The highest matching level wins. 14 adverts with 499 rubies spent gives 1; a 15th advert or a
// 500th ruby gives 2; any purchase gives 3. Missing data counts as 0.
int MonetizationManager::GetMonetizationUserSegment(const DBGameData* gameData) {
    if (!gameData || !gameData->data) return 0;
    const DBUserProperty& up = *gameData->data;
    if (up.purchase_count > 0) return 3;
    if (up.ad_watched > 14 || up.ruby_spent >= 500) return 2;
    if (up.ad_watched > 2) return 1;
    return 0;
}

bool MonetizationManager::ShouldSpendRuby() {
    int level = GetMonetizationUserSegment();
    return level == 2 || level == 3;
}
