/*
 * Defines the save as a tree: the DBGameData row owns a DBUserProperty and a DBStamina through
 * pointers, and the user properties in turn hold the daily gift, season event and world rate
 * records. The nested records share one pattern, in which ConvertToJSON and ParseData hand the
 * object to the type's Fields() list, while the row itself is described by Table(). The member
 * initialisers give the state of a fresh record before any data is read into it.
 */
#pragma once
// The player's main save: currencies, experience and level, counters, and two JSON columns holding the
// user-property record and the stamina meter. Cache key: playerUid (not uid).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"

struct DBStamina {
    int type = 1;  // 1 counted stamina, 2 unlimited
    int value = 0;
    int time_remain = 0;

    // The mode is handed to the field list, which does the writing; by default nulls are kept.
    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    // Fills this object in place and does not reset it first, so parse into a fresh object when
    // values from an earlier use must not remain.
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<DBStamina>& Fields();
};

struct DailyGiftData {
    std::optional<std::map<int, int>> check;  // day number -> 1 once claimed
    engine::DateTime first_day;
    engine::DateTime last_day;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<DailyGiftData>& Fields();
};

// The maps here have int keys, whereas the IntMap of DBUserProperty has string keys; the two
// aliases share a name but are different types. All five start absent, so test one before reading
// or inserting.
struct SeasonEventData {
    using IntMap = std::optional<std::map<int, int>>;
    IntMap completed_daily_id;
    IntMap daily_login_check_point;
    IntMap item_spin_check;
    IntMap item_shop_check;
    IntMap spin_price;
    int event_item = 0;
    int spin_time = 0;
    int last_day_login = 0;
    int login_count = 0;
    // Starts at -1, so that it differs from any day number of 0 or above, including day 0.
    int last_spin_day = -1;
    int free_spin_exist = 1;
    int current_spin_price = 0;
    int current_price_id = 0;
    std::string previous_activate_day;
    // Optional, so having no code at all stays distinct from having an empty one.
    std::optional<std::string> bl_event_code;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<SeasonEventData>& Fields();
};

struct WorldRateModel {
    int worldId = 8;
    int rate = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<WorldRateModel>& Fields();
};

// Declared with the records; nothing reads or writes it.
struct ChestPremiumData {
    engine::DateTime reset_time;
    int ads_open = 0;
    std::optional<engine::DateTime> last_ads_open;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<ChestPremiumData>& Fields();
};

struct DBUserProperty {
    using IntMap = std::optional<std::map<std::string, int>>;
    using TextMap = std::optional<std::map<std::string, std::string>>;
    using TimeMap = std::optional<std::map<std::string, engine::DateTime>>;

    int ad_watched = 0;
    int inter_watched = 0;
    int gold_spent = 0;
    int ruby_spent = 0;
    float usd_spent = 0;
    int login_day_count = 0;
    int purchase_count = 0;
    std::string mail_rewards;
    std::string mail_delete;
    std::string user_segment;
    int session_count = 0;
    int game_over_count = 0;
    int current_world = 0;
    int current_room = 0;
    int current_run_revived = 0;
    int current_run_core_level = 0;
    int current_resume = 0;
    int item_collected = 0;
    std::string loginDate;
    // This map and the two after it start absent, unlike `material` and the others that are given
    // an empty map.
    IntMap world_start;
    TextMap user_property;
    TextMap custom;
    // Starts present but empty, so a fresh record can take its first entry directly. The type is
    // still optional and can be without a value, so code that handles loaded records should test
    // it first.
    IntMap material = std::map<std::string, int>{};
    IntMap element = std::map<std::string, int>{};
    IntMap shards = std::map<std::string, int>{};
    TimeMap chest_time = std::map<std::string, engine::DateTime>{};
    TimeMap offer_time = std::map<std::string, engine::DateTime>{};
    TimeMap fuse_time = std::map<std::string, engine::DateTime>{};
    TimeMap offer_popup_time = std::map<std::string, engine::DateTime>{};
    IntMap shop_buy = std::map<std::string, int>{};
    TextMap skins = std::map<std::string, std::string>{};
    int medal = 0;
    int endless_play_price = 0;
    engine::DateTime init_time;
    IntMap keys = std::map<std::string, int>{};
    int bp_token = 0;
    int bp_season = 0;
    // The purchase, daily frame and daily tasks start absent, while `bp_boost` starts as an empty
    // map.
    std::optional<std::string> bp_purchase;
    std::optional<std::string> bp_daily_frame;
    std::optional<std::vector<std::string>> bp_daily_tasks;
    std::optional<std::map<std::string, float>> bp_boost = std::map<std::string, float>{};
    // Null until assigned. Copying a DBUserProperty copies only the pointer, so both copies then
    // share one gift record and a change through one shows in the other; `season_event_data`
    // behaves the same way.
    std::shared_ptr<DailyGiftData> daily_gift;
    std::shared_ptr<SeasonEventData> season_event_data;
    std::optional<std::vector<WorldRateModel>> world_rate_remain = std::vector<WorldRateModel>{};
    int bl_tester = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<DBUserProperty>& Fields();
};

// A fresh row has null `data` and `stamina`, so both need a record assigned, or a null test,
// before use. Copies of a row share these two records, while the plain balances are copied by
// value.
class DBGameData : public CachableObject {
public:
    std::string uid;
    int64_t gold = 0;
    int64_t ruby = 0;
    int64_t exp = 0;
    int level = 0;
    int name_change_count = 0;
    std::string playerUid;
    int revive = 0;
    int total_power = 0;
    int best_hero = 0;
    int64_t total_gold = 0;
    engine::DateTime daily_reset_time;
    int shop_token = 0;
    std::shared_ptr<DBUserProperty> data;
    std::shared_ptr<DBStamina> stamina;

    // Negative gold, ruby, exp and stamina value become 0. A negative balance means a charge slipped past
    // its check, so each clamp is logged as an error rather than forgiven silently.
    void Normalize();

    // Empty until `playerUid` is filled in, so rows without one would all give the same key.
    std::string getId() const override { return playerUid; }
    static const DBTable<DBGameData>& Table();
};
