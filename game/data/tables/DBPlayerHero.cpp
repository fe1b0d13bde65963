/*
 * Binds the hero's members to their columns in one description, built on the first call of Table()
 * and shared afterwards. The columns point straight at the members; the lower limit of 1 for level
 * and evolve is kept by DBPlayerHero::Normalize() and not by this list.
 */
#include "data/tables/DBPlayerHero.h"

const DBTable<DBPlayerHero>& DBPlayerHero::Table() {
    using C = DBColumn<DBPlayerHero>;
    static const DBTable<DBPlayerHero> table(
        "DBPlayerHero", {
                            C::Make("uid", &DBPlayerHero::uid, SqlType::Varchar, ColumnFlag::Key),
                            C::Make("level", &DBPlayerHero::level, SqlType::Integer),
                            C::Make("evolve", &DBPlayerHero::evolve, SqlType::Integer),
                            C::Make("current_skin", &DBPlayerHero::current_skin, SqlType::Integer),
                            C::Make("playerUid", &DBPlayerHero::playerUid, SqlType::Varchar),
                            C::Make("hero_name_code", &DBPlayerHero::hero_name_code, SqlType::Varchar),
                            C::Make("busy_status", &DBPlayerHero::busy_status, SqlType::Integer),
                            C::Make("power", &DBPlayerHero::power, SqlType::Integer),
                        });
    return table;
}
