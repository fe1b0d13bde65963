/*
 * Maps event and league rows to their database columns, and the event's JSON record to named
 * fields. An event row carries its settings in `db_data`; the field list reads and writes that
 * JSON, Normalize fills in missing lists, and ScaleAt reads a scaling list without running past
 * its ends.
 */
#include "data/tables/EventTables.h"

const JsonFields<DBEVentData>& DBEVentData::Fields() {
    using R = DBEVentData;
    // The strings are the JSON keys and form the stored format. ConvertToJSON and ParseData both
    // go through this list, so a new member needs an entry here to be saved and loaded at all.
    static const JsonFields<R> fields{
        {"ehpi", &R::ehpi},         {"edmgi", &R::edmgi},           {"rehpi", &R::rehpi},
        {"maxshe", &R::maxshe},     {"maxshr", &R::maxshr},         {"redmgi", &R::redmgi},
        {"enemy_v", &R::enemy_v},   {"v_effect", &R::v_effect},     {"prewards", &R::prewards},
        {"sh_gacha", &R::sh_gacha}, {"gacha_diff", &R::gacha_diff},
    };
    return fields;
}

// Only absent lists are replaced; a list that holds values is kept, so a second call changes
// nothing. Afterwards the four optionals can be dereferenced without a check, though their lists
// may still be empty.
void DBEVentData::Normalize() {
    if (!ehpi) ehpi = std::vector<float>{};
    if (!edmgi) edmgi = std::vector<float>{};
    if (!prewards) prewards = std::vector<std::string>{};
    if (!gacha_diff) gacha_diff = std::vector<std::string>{};
}

// For a list of 1, 1.5 and 2, index 1 gives 1.5 and index 3 gives 0. A stored 0 looks the same to
// the caller as a missing entry.
float DBEVentData::ScaleAt(const std::optional<std::vector<float>>& list, int index) {
    // The test for an absent list must come first, since reading the size through an empty
    // optional is undefined. The size is cast to int so that the comparison with the signed index
    // stays signed.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return 0;
    return (*list)[static_cast<size_t>(index)];
}

// Besides the dates and limits held in columns, the row has a `data` pointer that starts out null,
// so code that builds a DBEvent by hand must set it before using the scaling values.
const DBTable<DBEvent>& DBEvent::Table() {
    using C = DBColumn<DBEvent>;
    using T = DBEvent;
    static const DBTable<DBEvent> table("DBEvent",
                                        {
                                            C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                            C::Make("version", &T::version, SqlType::Integer),
                                            C::Make("name_code", &T::name_code, SqlType::Varchar),
                                            C::Make("start_date", &T::start_date, SqlType::DateTime),
                                            C::Make("day_repeat", &T::day_repeat, SqlType::Integer),
                                            C::Make("duration", &T::duration, SqlType::Integer),
                                            C::Make("stamina", &T::stamina, SqlType::Integer),
                                            C::Make("worldId", &T::worldId, SqlType::Integer),
                                            C::Make("daily_cap", &T::daily_cap, SqlType::Integer),
                                            C::Make("recharge_price", &T::recharge_price, SqlType::Integer),
                                            C::Make("max_recharge", &T::max_recharge, SqlType::Integer),
                                            C::Make("difficult", &T::difficult, SqlType::Integer),
                                            C::Json("db_data", "data", &T::data),
                                        });
    return table;
}

const JsonFields<LeagueData>& LeagueData::Fields() {
    // The list is empty on purpose of the type having no members, but it must exist because
    // ConvertToJSON and ParseData both call it. A member added to LeagueData needs its entry here.
    static const JsonFields<LeagueData> fields{};
    return fields;
}

// `rewards` is a text column of its own here, while an event keeps its `prewards` list inside the
// JSON record.
const DBTable<DBLeagueCycle>& DBLeagueCycle::Table() {
    using C = DBColumn<DBLeagueCycle>;
    using T = DBLeagueCycle;
    static const DBTable<DBLeagueCycle> table("DBLeagueCycle",
                                              {
                                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                  C::Make("version", &T::version, SqlType::Integer),
                                                  C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                  C::Make("start_date", &T::start_date, SqlType::DateTime),
                                                  C::Make("duration", &T::duration, SqlType::Integer),
                                                  C::Make("count", &T::count, SqlType::Integer),
                                                  C::Make("rewards", &T::rewards, SqlType::Varchar),
                                                  C::Json("db_data", "data", &T::data),
                                              });
    return table;
}
