/*
 * Describes four kinds of configuration row to the table layer: a Table() function pairs column
 * names with member pointers and SQL types, and flags `id` as the key. The descriptions hold no
 * rows, so any number of objects can be read or written through one of them. They are separate
 * from the lookup keys, which the row classes build themselves from other fields, so a change to a
 * lookup key does not touch these lists, while a new stored field needs an entry here.
 */
#include "data/tables/BattlePassTables.h"

// The key flag sits on `id`, while LookupKey uses `season`: rows with ids 1 and 2 that both have
// season 3 are distinct by key but give the same lookup text. The bundle is held by a shared_ptr,
// so it is null in a fresh row, and it goes through the JSON form instead of a plain SQL type.
const DBTable<DBBattlePassSeason>& DBBattlePassSeason::Table() {
    using C = DBColumn<DBBattlePassSeason>;
    using T = DBBattlePassSeason;
    // Built on the first call only; C++ makes that initialisation thread-safe, and the object
    // lives until the program ends, so the returned reference stays valid for callers that keep
    // it.
    static const DBTable<DBBattlePassSeason> table(
        "DBBattlePassSeason", {
                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                  C::Make("version", &T::version, SqlType::Integer),
                                  C::Make("season", &T::season, SqlType::Integer),
                                  C::Make("show", &T::show, SqlType::Integer),
                                  C::Make("name_code", &T::name_code, SqlType::Varchar),
                                  C::Make("start_date", &T::start_date, SqlType::DateTime),
                                  C::Make("end_date", &T::end_date, SqlType::DateTime),
                                  C::Json("db_data", "data", &T::data),
                              });
    return table;
}

const DBTable<DBBattlePassTask>& DBBattlePassTask::Table() {
    using C = DBColumn<DBBattlePassTask>;
    using T = DBBattlePassTask;
    static const DBTable<DBBattlePassTask> table("DBBattlePassTask",
                                                 {
                                                     C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                     C::Make("version", &T::version, SqlType::Integer),
                                                     C::Make("season", &T::season, SqlType::Integer),
                                                     C::Make("type", &T::type, SqlType::Varchar),
                                                     C::Make("action", &T::action, SqlType::Varchar),
                                                     C::Make("dul", &T::dul, SqlType::Integer),
                                                 });
    return table;
}

// A lookup needs both `season` and `rewardId`. The underscore that LookupKey puts between them
// keeps season 1 reward 12 apart from season 11 reward 2; plain digits run together would read 112
// for both.
const DBTable<DBBattlePassReward>& DBBattlePassReward::Table() {
    using C = DBColumn<DBBattlePassReward>;
    using T = DBBattlePassReward;
    static const DBTable<DBBattlePassReward> table(
        "DBBattlePassReward", {
                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                  C::Make("version", &T::version, SqlType::Integer),
                                  C::Make("token", &T::token, SqlType::Integer),
                                  C::Make("season", &T::season, SqlType::Integer),
                                  C::Make("rewardId", &T::rewardId, SqlType::Integer),
                                  C::Make("box_normal", &T::box_normal, SqlType::Varchar),
                                  C::Make("box_bp", &T::box_bp, SqlType::Varchar),
                              });
    return table;
}

// `achieveId` is text, unlike the integer `rewardId` of the reward track, and LookupKey returns it
// unchanged.
const DBTable<DBAchievement>& DBAchievement::Table() {
    using C = DBColumn<DBAchievement>;
    using T = DBAchievement;
    static const DBTable<DBAchievement> table("DBAchievement",
                                              {
                                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                  C::Make("version", &T::version, SqlType::Integer),
                                                  C::Make("achieveId", &T::achieveId, SqlType::Varchar),
                                                  C::Make("type", &T::type, SqlType::Varchar),
                                                  C::Make("gachabox", &T::gachabox, SqlType::Varchar),
                                                  C::Make("variable", &T::variable, SqlType::Varchar),
                                                  C::Make("comparison", &T::comparison, SqlType::Varchar),
                                                  C::Make("value", &T::value, SqlType::Integer),
                                                  C::Make("rtype", &T::rtype, SqlType::Integer),
                                              });
    return table;
}
