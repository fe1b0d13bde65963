/*
 * Describes perks and their weights by world to the table layer, and answers which key finds a
 * perk and how much a perk weighs in a world. Both row types take their columns from a static
 * table built on first use. The lookup key is computed from the row's code on demand, and the
 * weight is read from the row's map at each call, so neither needs refreshing when a row changes.
 */
#include "data/tables/PerkTables.h"

#include <algorithm>
#include <cctype>

const JsonFields<PerkData>& PerkData::Fields() {
    using R = PerkData;
    static const JsonFields<R> fields{
        {"angel", &R::angel},
        {"ads", &R::ads},
        {"level_up", &R::level_up},
        {"trackid", &R::trackid},
        {"perk_exclude", &R::perk_exclude},
    };
    return fields;
}

// Turns "FireRate" into "firerate". A caller searching for a perk has to pass its text through
// this function too, since a key with capitals would not match what LookupKey returns.
std::string DBPerk::MakeLookupKey(const std::string& code) {
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The order inside the db_stats JSON carries meaning. With `main_stat` "dmg" and stats
// {"dmg":1,"hp":2,"speed":3} the sub stat is speed; swapping the last two entries makes it hp.
const DBTable<DBPerk>& DBPerk::Table() {
    using C = DBColumn<DBPerk>;
    using T = DBPerk;
    static const DBTable<DBPerk> table("DBPerk",
                                       {
                                           C::Make("id", &T::id, SqlType::Integer),
                                           C::Make("version", &T::version, SqlType::Integer),
                                           C::Make("name", &T::name, SqlType::Varchar),
                                           C::Make("name_code", &T::name_code, SqlType::Varchar),
                                           C::Make("category", &T::category, SqlType::Varchar),
                                           C::Make("priority", &T::priority, SqlType::Integer),
                                           C::Make("target", &T::target, SqlType::Varchar),
                                           C::Make("stat_type", &T::stat_type, SqlType::Varchar),
                                           C::Make("main_stat", &T::main_stat, SqlType::Varchar),
                                           C::Make("trigger_cond", &T::trigger_cond, SqlType::Varchar),
                                           C::Make("end_cond", &T::end_cond, SqlType::Varchar),
                                           C::Make("stacking", &T::stacking, SqlType::Integer),
                                           C::Make("perk_require", &T::perk_require, SqlType::Varchar),
                                           C::Make("chlv_unlock", &T::chlv_unlock, SqlType::Integer),
                                           C::Make("acclv_unlock", &T::acclv_unlock, SqlType::Integer),
                                           C::Make("act_unlock", &T::act_unlock, SqlType::Integer),
                                           C::Json("db_data", "data", &T::data),
                                           C::Json("db_stats", "stats", &T::stats),
                                       });
    return table;
}

// With data {"0":5,"3":12}, world 3 gets 12 and world 2 gets 5. The result is never negative, and
// 0 means that the table has no weight to offer.
int DBPerkChance::WeightForWorld(int world) const {
    if (!data) return 0;
    // A missing entry and a stored 0 look the same from here on, so writing "3":0 does not switch
    // the perk off in world 3; that world takes the "0" weight instead.
    int own = data->Get(KeyText(world), 0);
    if (own > 0) return own;
    int every = data->Get("0", 0);
    return every > 0 ? every : 0;
}

// Unlike DBPerk, this row is looked up by `perk` exactly as written, with no change of case.
const DBTable<DBPerkChance>& DBPerkChance::Table() {
    using C = DBColumn<DBPerkChance>;
    using T = DBPerkChance;
    static const DBTable<DBPerkChance> table("DBPerkChance",
                                             {
                                                 C::Make("id", &T::id, SqlType::Integer),
                                                 C::Make("version", &T::version, SqlType::Integer),
                                                 C::Make("perk", &T::perk, SqlType::Varchar),
                                                 C::Make("tag", &T::tag, SqlType::Varchar),
                                                 C::Make("tag_weight", &T::tag_weight, SqlType::Integer),
                                                 C::Json("db_data", "data", &T::data),
                                             });
    return table;
}
