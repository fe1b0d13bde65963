/*
 * Holds the storage side of the player's save: the field lists that carry the nested records to
 * and from JSON, the column list of the save row, and the clamp that removes negative balances.
 * ConvertToJSON and ParseData of a record both go through its Fields() list, so one entry covers
 * both directions. The row's table then stores two of those records, the user properties and the
 * stamina, as JSON columns beside the plain ones. The lists are function-local statics, built on
 * first use and shared afterwards.
 */
#include "data/tables/DBGameData.h"

#include "engine/core/Log.h"

namespace {

// A template because the balances are int64_t while the stamina value is an int; the reference
// lets it correct the caller's field in place.
template <typename N>
void ClampNegative(N& value, const char* name, const std::string& playerUid) {
    // Zero is a valid balance, so it passes without a log entry.
    if (value >= 0) return;
    // Must run before the assignment below, or the log would lose the bad amount: gold of -50 is
    // logged as -50 and only then becomes 0.
    engine::LogError("DBGameData: negative {} {} of player {} set to 0", name, value, playerUid);
    value = 0;
}

}  // namespace

// Corrects the fields one by one, so a single call can log up to four errors. Running it again on
// the same values changes and logs nothing. The other numbers, such as `level` and `total_gold`,
// are left as they are.
void DBGameData::Normalize() {
    ClampNegative(gold, "gold", playerUid);
    ClampNegative(ruby, "ruby", playerUid);
    ClampNegative(exp, "exp", playerUid);
    // The stamina record is held by pointer and may be null; a save without one is skipped, not
    // given a new record.
    if (stamina) ClampNegative(stamina->value, "stamina", playerUid);
}

// The quoted names are the keys in the saved JSON and are independent of the C++ member names:
// renaming a member is harmless, but changing a string means that saves written under the old key
// no longer match it.
const JsonFields<DBStamina>& DBStamina::Fields() {
    static const JsonFields<DBStamina> fields{
        {"type", &DBStamina::type}, {"value", &DBStamina::value}, {"time_remain", &DBStamina::time_remain}};
    return fields;
}

const JsonFields<DailyGiftData>& DailyGiftData::Fields() {
    static const JsonFields<DailyGiftData> fields{{"check", &DailyGiftData::check},
                                                  {"first_day", &DailyGiftData::first_day},
                                                  {"last_day", &DailyGiftData::last_day}};
    return fields;
}

// A member added to the struct takes part in saving and loading only once it has an entry here,
// since both conversions work from this list alone.
const JsonFields<SeasonEventData>& SeasonEventData::Fields() {
    using S = SeasonEventData;
    static const JsonFields<S> fields{
        {"completed_daily_id", &S::completed_daily_id},
        {"daily_login_check_point", &S::daily_login_check_point},
        {"item_spin_check", &S::item_spin_check},
        {"item_shop_check", &S::item_shop_check},
        {"spin_price", &S::spin_price},
        {"event_item", &S::event_item},
        {"spin_time", &S::spin_time},
        {"last_day_login", &S::last_day_login},
        {"login_count", &S::login_count},
        {"last_spin_day", &S::last_spin_day},
        {"free_spin_exist", &S::free_spin_exist},
        {"current_spin_price", &S::current_spin_price},
        {"current_price_id", &S::current_price_id},
        {"previous_activate_day", &S::previous_activate_day},
        {"bl_event_code", &S::bl_event_code},
    };
    return fields;
}

const JsonFields<WorldRateModel>& WorldRateModel::Fields() {
    static const JsonFields<WorldRateModel> fields{{"worldId", &WorldRateModel::worldId},
                                                   {"rate", &WorldRateModel::rate}};
    return fields;
}

const JsonFields<ChestPremiumData>& ChestPremiumData::Fields() {
    static const JsonFields<ChestPremiumData> fields{{"reset_time", &ChestPremiumData::reset_time},
                                                     {"ads_open", &ChestPremiumData::ads_open},
                                                     {"last_ads_open", &ChestPremiumData::last_ads_open}};
    return fields;
}

// Besides plain values and maps, this list reaches three members built from records with their own
// Fields(): `daily_gift`, `season_event_data` and the elements of `world_rate_remain`. A change to
// the keys of those records therefore changes the JSON of the user properties too.
const JsonFields<DBUserProperty>& DBUserProperty::Fields() {
    using U = DBUserProperty;
    static const JsonFields<U> fields{
        {"ad_watched", &U::ad_watched},
        {"inter_watched", &U::inter_watched},
        {"gold_spent", &U::gold_spent},
        {"ruby_spent", &U::ruby_spent},
        {"usd_spent", &U::usd_spent},
        {"login_day_count", &U::login_day_count},
        {"purchase_count", &U::purchase_count},
        {"mail_rewards", &U::mail_rewards},
        {"mail_delete", &U::mail_delete},
        {"user_segment", &U::user_segment},
        {"session_count", &U::session_count},
        {"game_over_count", &U::game_over_count},
        {"current_world", &U::current_world},
        {"current_room", &U::current_room},
        {"current_run_revived", &U::current_run_revived},
        {"current_run_core_level", &U::current_run_core_level},
        {"current_resume", &U::current_resume},
        {"item_collected", &U::item_collected},
        {"loginDate", &U::loginDate},
        {"world_start", &U::world_start},
        {"user_property", &U::user_property},
        {"custom", &U::custom},
        {"material", &U::material},
        {"element", &U::element},
        {"shards", &U::shards},
        {"chest_time", &U::chest_time},
        {"offer_time", &U::offer_time},
        {"fuse_time", &U::fuse_time},
        {"offer_popup_time", &U::offer_popup_time},
        {"shop_buy", &U::shop_buy},
        {"skins", &U::skins},
        {"medal", &U::medal},
        {"endless_play_price", &U::endless_play_price},
        {"init_time", &U::init_time},
        {"keys", &U::keys},
        {"bp_token", &U::bp_token},
        {"bp_season", &U::bp_season},
        {"bp_purchase", &U::bp_purchase},
        {"bp_daily_frame", &U::bp_daily_frame},
        {"bp_daily_tasks", &U::bp_daily_tasks},
        {"bp_boost", &U::bp_boost},
        {"daily_gift", &U::daily_gift},
        {"season_event_data", &U::season_event_data},
        {"world_rate_remain", &U::world_rate_remain},
        {"bl_tester", &U::bl_tester},
    };
    return fields;
}

// The key column is `uid`, but getId returns `playerUid`, so code that holds an object's cache key
// does not hold the table's key value. `gold`, `ruby`, `exp` and `total_gold` are BigInt to match
// their int64_t members; widening another counter means changing both its member and its SqlType
// here.
const DBTable<DBGameData>& DBGameData::Table() {
    using C = DBColumn<DBGameData>;
    using G = DBGameData;
    static const DBTable<G> table("DBGameData",
                                  {
                                      C::Make("uid", &G::uid, SqlType::Varchar, ColumnFlag::Key),
                                      C::Make("gold", &G::gold, SqlType::BigInt),
                                      C::Make("ruby", &G::ruby, SqlType::BigInt),
                                      C::Make("exp", &G::exp, SqlType::BigInt),
                                      C::Make("level", &G::level, SqlType::Integer),
                                      C::Make("name_change_count", &G::name_change_count, SqlType::Integer),
                                      C::Make("playerUid", &G::playerUid, SqlType::Varchar),
                                      C::Make("revive", &G::revive, SqlType::Integer),
                                      C::Make("total_power", &G::total_power, SqlType::Integer),
                                      C::Make("best_hero", &G::best_hero, SqlType::Integer),
                                      C::Make("total_gold", &G::total_gold, SqlType::BigInt),
                                      C::Make("daily_reset_time", &G::daily_reset_time, SqlType::DateTime),
                                      C::Make("shop_token", &G::shop_token, SqlType::Integer),
                                      C::Json("db_data", "data", &G::data),
                                      C::Json("db_stamina", "stamina", &G::stamina),
                                  });
    return table;
}
