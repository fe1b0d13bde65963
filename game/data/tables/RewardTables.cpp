/*
 * Describes the reward, ad boost, treasure, daily gift and stamina rows to the table layer, and
 * reads the packed values some of them hold. A purchase reward keeps its rewards as one
 * comma-separated text that is split on request. Boosts and treasures keep a list of numbers by
 * world, but the two count worlds differently: boosts start at world 1 and reuse the last value
 * past the end, while treasures start at index 0 and give 0 outside the list.
 */
#include "data/tables/RewardTables.h"

#include "engine/core/Log.h"

// Splits `reward_list` at its commas and drops empty pieces, so an empty text gives an empty list.
// For "a,,b" the passes start at 0, 2 and 3: the first takes "a", the second finds its comma at
// once and adds nothing, the third takes "b", and start becomes 5, past the length of 4. Spaces
// around a piece are kept.
std::vector<std::string> DbPurchaseReward::RewardTexts() const {
    std::vector<std::string> texts;
    size_t start = 0;
    while (start <= reward_list.size()) {
        size_t comma = reward_list.find(',', start);
        // The last piece has no comma after it, so the end of the text stands in for one. Without
        // this, npos + 1 would wrap to 0 and the loop would start over forever.
        if (comma == std::string::npos) comma = reward_list.size();
        if (comma > start) texts.push_back(reward_list.substr(start, comma - start));
        start = comma + 1;
    }
    return texts;
}

const DBTable<DbPurchaseReward>& DbPurchaseReward::Table() {
    using C = DBColumn<DbPurchaseReward>;
    using T = DbPurchaseReward;
    static const DBTable<DbPurchaseReward> table(
        "DbPurchaseReward", {
                                C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                C::Make("version", &T::version, SqlType::Integer),
                                C::Make("iap_id", &T::iap_id, SqlType::Varchar),
                                C::Make("type", &T::type, SqlType::Integer),
                                C::Make("delay", &T::delay, SqlType::Integer),
                                C::Make("reward_list", &T::reward_list, SqlType::Varchar),
                            });
    return table;
}

// The quoted names are the JSON keys, so renaming a member is harmless while changing the text
// stops existing data from matching.
const JsonFields<WatchRewardData>& WatchRewardData::Fields() {
    using R = WatchRewardData;
    static const JsonFields<R> fields{
        {"gold_percent", &R::gold_percent},
        {"ruby_percent", &R::ruby_percent},
        {"shard_num", &R::shard_num},
        {"min_gold", &R::min_gold},
        {"min_require", &R::min_require},
        {"max_time", &R::max_time},
        {"cycle", &R::cycle},
        {"arena_token_percent", &R::arena_token_percent},
    };
    return fields;
}

// Only `id` is the key. `level`, `location` and `type` are ordinary columns, so several rows may
// share the same values and a search by them has to allow for more than one match.
const DBTable<DBWatchAdReward>& DBWatchAdReward::Table() {
    using C = DBColumn<DBWatchAdReward>;
    using T = DBWatchAdReward;
    static const DBTable<DBWatchAdReward> table("DBWatchAdReward",
                                                {
                                                    C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                    C::Make("version", &T::version, SqlType::Integer),
                                                    C::Make("level", &T::level, SqlType::Integer),
                                                    C::Make("location", &T::location, SqlType::Varchar),
                                                    C::Make("enable", &T::enable, SqlType::Integer),
                                                    C::Make("type", &T::type, SqlType::Varchar),
                                                    C::Json("db_data", "data", &T::data),
                                                });
    return table;
}

// Worlds count from 1. With e_worlds [10, 20, 30], world 1 gives 10, world 3 gives 30, and world 5
// also gives 30.
int DBAdBoost::GetValue(int worldId) const {
    // This check has to come first, because back() on an empty list is undefined. The log names
    // the boost so that the faulty row can be found, and the caller simply gets 0.
    if (!e_worlds || e_worlds->empty()) {
        engine::LogError("DBAdBoost {}: e_worlds has no entry; the boost gives 0", name_code);
        return 0;
    }
    // The size is cast to int so that the comparison stays signed, and testing worldId > 0 first
    // keeps worldId - 1 from turning into a huge index.
    if (worldId > 0 && worldId <= static_cast<int>(e_worlds->size()))
        return (*e_worlds)[static_cast<size_t>(worldId - 1)];
    // Worlds past the end of the list take its last value, so a new world needs no new entry. An
    // id of 0 or below lands here as well and gets the last value, not the first.
    return e_worlds->back();
}

// The position in the db_e_worlds list is the world number, so inserting a value at the front
// moves the boost of every later world by one.
const DBTable<DBAdBoost>& DBAdBoost::Table() {
    using C = DBColumn<DBAdBoost>;
    using T = DBAdBoost;
    static const DBTable<DBAdBoost> table("DBAdBoost",
                                          {
                                              C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                              C::Make("version", &T::version, SqlType::Integer),
                                              C::Make("name_code", &T::name_code, SqlType::Varchar),
                                              C::Make("stat", &T::stat, SqlType::Varchar),
                                              C::Make("op", &T::op, SqlType::Varchar),
                                              C::Make("weight", &T::weight, SqlType::Integer),
                                              C::Json("db_e_worlds", "e_worlds", &T::e_worlds),
                                          });
    return table;
}

// The world number is the index itself, with nothing subtracted: for worlds [2, 4], world 0 gives
// 2, world 1 gives 4 and world 2 gives 0. A missing list or a world outside it quietly counts as
// no treasure, with no log entry.
int DBTreasure::CountForWorld(int world) const {
    // The negative test must stay ahead of the cast below, which would turn -1 into a huge index.
    if (!worlds || world < 0 || world >= static_cast<int>(worlds->size())) return 0;
    return (*worlds)[static_cast<size_t>(world)];
}

const DBTable<DBTreasure>& DBTreasure::Table() {
    using C = DBColumn<DBTreasure>;
    using T = DBTreasure;
    static const DBTable<DBTreasure> table("DBTreasure",
                                           {
                                               C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                               C::Make("version", &T::version, SqlType::Integer),
                                               C::Make("item", &T::item, SqlType::Varchar),
                                               C::Make("weight", &T::weight, SqlType::Integer),
                                               C::Json("db_worlds", "worlds", &T::worlds),
                                           });
    return table;
}

// `rewards` and `extra` are carried as plain text; nothing here checks or splits them, so a
// malformed value shows up only where it is read.
const DBTable<DBDailyGift>& DBDailyGift::Table() {
    using C = DBColumn<DBDailyGift>;
    using T = DBDailyGift;
    static const DBTable<DBDailyGift> table("DBDailyGift",
                                            {
                                                C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                C::Make("version", &T::version, SqlType::Integer),
                                                C::Make("type", &T::type, SqlType::Varchar),
                                                C::Make("day", &T::day, SqlType::Integer),
                                                C::Make("rewards", &T::rewards, SqlType::Varchar),
                                                C::Make("extra", &T::extra, SqlType::Varchar),
                                            });
    return table;
}

// The key is `id`, while `staminaId` is an ordinary column, so this description does not mark
// `staminaId` as unique.
const DBTable<DBStaminaConfig>& DBStaminaConfig::Table() {
    using C = DBColumn<DBStaminaConfig>;
    using T = DBStaminaConfig;
    static const DBTable<DBStaminaConfig> table("DBStaminaConfig",
                                                {
                                                    C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                    C::Make("version", &T::version, SqlType::Integer),
                                                    C::Make("staminaId", &T::staminaId, SqlType::Integer),
                                                    C::Make("type", &T::type, SqlType::Integer),
                                                    C::Make("value", &T::value, SqlType::Integer),
                                                    C::Make("price_unit", &T::price_unit, SqlType::Varchar),
                                                    C::Make("price", &T::price, SqlType::Integer),
                                                    C::Make("count", &T::count, SqlType::Integer),
                                                    C::Make("iap_id", &T::iap_id, SqlType::Varchar),
                                                });
    return table;
}
