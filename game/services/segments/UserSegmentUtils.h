#pragma once
// Player segments ("iap", "reward", "inter", optionally "_offline") from purchases, watched adverts and
// level, the per-segment advert settings they select, and the four-level monetization segment. The
// thresholds come from the user-segment filter record of remote configuration.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/MyUtils.h"

class DBGameData;

enum class UserSegmentInterType { end_game = 0, end_room = 1, open_game = 2, pause_game = 3 };

struct SegmentConfig {
    std::optional<std::map<std::string, int>> inters;
    int revive_type = 1;
    int show_banner = 0;
    int time_inter_pause = 60;
    int time_inter_close = 60;

    // The `inters` entry of the kind's lower-case name; 0 when absent.
    int GetValue(UserSegmentInterType type) const;
};

struct UserSegmentFilter {
    int purchase_count = 1;
    int ad_watched = 2;
    int level = 6;
    std::string ad_watch_func;
    std::string event_segment_check_func;
    int offline_start = 0;
    int offline_end = 0;
    std::map<std::string, SegmentConfig> configs;

    // Members the JSON lacks keep their defaults; throws std::invalid_argument on text that is not an object.
    static UserSegmentFilter FromJsonText(const std::string& text);
};

class UserSegmentUtils {
public:
    static std::string GetDefaultUserSegment(const DBGameData* gameData);
    static std::string GetUserSegment(const DBGameData* gameData);
    static std::optional<SegmentConfig> GetSegmentConfig(const std::string& segment);
    static std::optional<SegmentConfig> GetUserSegmentCongfig();
    static int GetAdSegmentInterValue(UserSegmentInterType type);
    static int GetReviveType();
    static void CheckEnterSegmentOffline();
    static bool CheckEnterSegmentEvent() { return false; }
    // The expected count of watched adverts at a level (formula, else the fixed fallback).
    static int ExpectedAdWatch(const UserSegmentFilter& filter, int level);
    static const char* InterTypeName(UserSegmentInterType type);

    // Whether the player holds a game-server token; the server layer may install its own test.
    static void SetLoggedInCheck(std::function<bool()> check);
    static bool IsLoggedIn();
    static void ResetForTests();

private:
    static inline CompiledFormula ad_watch_func;
};

class MonetizationManager {
public:
    static int GetMonetizationUserSegment();
    static int GetMonetizationUserSegment(const DBGameData* gameData);
    static bool ShouldSpendRuby();
};
