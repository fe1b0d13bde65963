/*
 * Describes how the equipment, equipment cost and talent rows map to database columns. Each
 * Table() pairs column names with the members they fill, builds the description on its first call
 * and hands the same object to later callers. Lists and nested records travel through a single
 * JSON column, while plain values get a column of their own. The one computed row comes from
 * GetDefault, which works out a level cost without reading any table.
 */
#include "data/tables/EquipmentTables.h"

const DBTable<DBEquipment>& DBEquipment::Table() {
    using C = DBColumn<DBEquipment>;
    using T = DBEquipment;
    // A function-local static is built when first reached, and C++ lets one thread build it while
    // others wait, so the returned reference stays valid for later calls. The JSON column is
    // called `db_data` although the member is `stats`; the strings name stored data, so renaming a
    // member must leave them as they are.
    static const DBTable<DBEquipment> table("DBEquipment",
                                            {
                                                C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                C::Make("version", &T::version, SqlType::Integer),
                                                C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                C::Make("special", &T::special, SqlType::Integer),
                                                C::Make("perks", &T::perks, SqlType::Varchar),
                                                C::Make("weapon_code", &T::weapon_code, SqlType::Varchar),
                                                C::Make("type", &T::type, SqlType::Varchar),
                                                C::Json("db_data", "stats", &T::stats),
                                            });
    return table;
}

// Type and level are ordinary columns and only `id` is flagged as key, so nothing here stops two
// rows from sharing a pair. LookupKey joins the two: type "armor" at level 3 is looked up as
// "armor_3".
const DBTable<DBEquipmentStat>& DBEquipmentStat::Table() {
    using C = DBColumn<DBEquipmentStat>;
    using T = DBEquipmentStat;
    static const DBTable<DBEquipmentStat> table("DBEquipmentStat",
                                                {
                                                    C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                    C::Make("version", &T::version, SqlType::Integer),
                                                    C::Make("type", &T::type, SqlType::Varchar),
                                                    C::Make("level", &T::level, SqlType::Integer),
                                                    C::Json("db_values", "values", &T::values),
                                                });
    return table;
}

// Makes a new row on each call, so a caller may change the result without affecting others. Its
// `id` and `version` stay 0, which means all default rows share one id; tell them apart by `level`
// or LookupKey.
std::shared_ptr<DBEquipmentUpgrade> DBEquipmentUpgrade::GetDefault(int level) {
    auto row = std::make_shared<DBEquipmentUpgrade>();
    row->level = level;
    // Both costs grow in a straight line: level 5 gives a price of 6000 and 250 material, and
    // level 0 costs nothing. The level is used as passed in, with no limit; with a 32-bit int the
    // price fits up to level 1789569.
    row->price = 1200 * level;
    row->material = 50 * level;
    return row;
}

const DBTable<DBEquipmentUpgrade>& DBEquipmentUpgrade::Table() {
    using C = DBColumn<DBEquipmentUpgrade>;
    using T = DBEquipmentUpgrade;
    static const DBTable<DBEquipmentUpgrade> table(
        "DBEquipmentUpgrade", {
                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                  C::Make("version", &T::version, SqlType::Integer),
                                  C::Make("level", &T::level, SqlType::Integer),
                                  C::Make("price", &T::price, SqlType::Integer),
                                  C::Make("material", &T::material, SqlType::Integer),
                              });
    return table;
}

// `stat` is one DBStat behind a pointer, not a list as in DBEquipment, so each level of a talent
// carries a single stat. The pointer is null until a record is assigned.
const DBTable<DBUpgrade>& DBUpgrade::Table() {
    using C = DBColumn<DBUpgrade>;
    using T = DBUpgrade;
    static const DBTable<DBUpgrade> table("DBUpgrade",
                                          {
                                              C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                              C::Make("version", &T::version, SqlType::Integer),
                                              C::Make("upgrade_name", &T::upgrade_name, SqlType::Varchar),
                                              C::Make("level", &T::level, SqlType::Integer),
                                              C::Json("db_stat", "stat", &T::stat),
                                          });
    return table;
}

// `number` is what LookupKey uses, but the flagged key is `id`, so the two may differ. `force` and
// `exclude` are loaded as plain text, and nothing here splits or checks them.
const DBTable<DBUpgradePrice>& DBUpgradePrice::Table() {
    using C = DBColumn<DBUpgradePrice>;
    using T = DBUpgradePrice;
    static const DBTable<DBUpgradePrice> table(
        "DBUpgradePrice", {
                              C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                              C::Make("version", &T::version, SqlType::Integer),
                              C::Make("number", &T::number, SqlType::Integer),
                              C::Make("price", &T::price, SqlType::Integer),
                              C::Make("unlock_level", &T::unlock_level, SqlType::Integer),
                              C::Make("force", &T::force, SqlType::Varchar),
                              C::Make("exclude", &T::exclude, SqlType::Varchar),
                          });
    return table;
}
