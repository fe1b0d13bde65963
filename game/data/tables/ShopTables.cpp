/*
 * Ties the members of the shop and chest row classes to the names they carry in JSON and in the
 * database. The two record types list their fields for Fields(), which their ConvertToJSON and
 * ParseData share, so one entry serves reading and writing. The three row classes list their
 * columns in Table(), and two of them hang such a record on the row as a JSON column.
 */
#include "data/tables/ShopTables.h"

const JsonFields<ShopItemData>& ShopItemData::Fields() {
    using R = ShopItemData;
    // Built on the first call and then shared, so callers may keep the reference for the rest of
    // the run. A member added to the struct needs an entry here as well, or ConvertToJSON and
    // ParseData pass it by. The quoted name is what stored data holds: renaming the member is
    // harmless, while renaming the text stops older JSON from matching.
    static const JsonFields<R> fields{
        {"price_unit", &R::price_unit},
        {"price", &R::price},
        {"iap_id", &R::iap_id},
        {"icon", &R::icon},
        {"alt_price_unit", &R::alt_price_unit},
        {"alt_price", &R::alt_price},
        {"sale_time", &R::sale_time},
        {"pity_count", &R::pity_count},
        {"pity_box", &R::pity_box},
        {"first_box", &R::first_box},
        {"max_buy", &R::max_buy},
        {"key_type", &R::key_type},
        {"key_need", &R::key_need},
        {"bg_color", &R::bg_color},
        {"multiple", &R::multiple},
        {"start_time", &R::start_time},
        {"repeat", &R::repeat},
        {"duration", &R::duration},
        {"mmp", &R::mmp},
        {"smm", &R::smm},
        {"ao", &R::ao},
        {"menu_icon", &R::menu_icon},
        {"strike_price", &R::strike_price},
    };
    return fields;
}

const DBTable<DBShopItem>& DBShopItem::Table() {
    using C = DBColumn<DBShopItem>;
    using T = DBShopItem;
    // The key is the numeric id, while LookupKey answers name_code; the two identify a row in
    // different ways and both are stored. The record behind `data` takes a single JSON column, so
    // a new price or sale field needs a change in ShopItemData::Fields() and no new column here.
    static const DBTable<DBShopItem> table("DBShopItem",
                                           {
                                               C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                               C::Make("version", &T::version, SqlType::Integer),
                                               C::Make("name_code", &T::name_code, SqlType::Varchar),
                                               C::Make("category", &T::category, SqlType::Varchar),
                                               C::Make("prefab", &T::prefab, SqlType::Varchar),
                                               C::Make("box", &T::box, SqlType::Varchar),
                                               C::Make("a_cond", &T::a_cond, SqlType::Varchar),
                                               C::Make("e_cond", &T::e_cond, SqlType::Varchar),
                                               C::Make("cond_type", &T::cond_type, SqlType::Varchar),
                                               C::Json("db_data", "data", &T::data),
                                           });
    return table;
}

const DBTable<DBShopCategory>& DBShopCategory::Table() {
    using C = DBColumn<DBShopCategory>;
    using T = DBShopCategory;
    static const DBTable<DBShopCategory> table("DBShopCategory",
                                               {
                                                   C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                   C::Make("version", &T::version, SqlType::Integer),
                                                   C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                   C::Make("row", &T::row, SqlType::Integer),
                                                   C::Make("container", &T::container, SqlType::Varchar),
                                               });
    return table;
}

const JsonFields<ChestConfigData>& ChestConfigData::Fields() {
    using R = ChestConfigData;
    // gear_rate and rarity_rate are optional lists, so a missing list stays distinct from an empty
    // one; the plain numbers and texts have no such third state and start as 0 or "".
    static const JsonFields<R> fields{
        {"exp", &R::exp},
        {"gold", &R::gold},
        {"ruby", &R::ruby},
        {"ads_time", &R::ads_time},
        {"ads_time_wait", &R::ads_time_wait},
        {"free_time", &R::free_time},
        {"free_time_wait", &R::free_time_wait},
        {"ads_desc", &R::ads_desc},
        {"gold_func", &R::gold_func},
        {"level_min_func", &R::level_min_func},
        {"level_max_func", &R::level_max_func},
        {"gear_rate", &R::gear_rate},
        {"rarity_rate", &R::rarity_rate},
    };
    return fields;
}

const DBTable<DBChestConfig>& DBChestConfig::Table() {
    using C = DBColumn<DBChestConfig>;
    using T = DBChestConfig;
    // Both id and chestId are stored, but id alone carries the key flag and is what getId answers.
    static const DBTable<DBChestConfig> table(
        "DBChestConfig", {
                             C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                             C::Make("chest_type", &T::chest_type, SqlType::Varchar),
                             C::Make("chestId", &T::chestId, SqlType::Integer),
                             C::Make("version", &T::version, SqlType::Integer),
                             C::Make("desc", &T::desc, SqlType::Varchar),
                             C::Make("price_ruby_1", &T::price_ruby_1, SqlType::Integer),
                             C::Make("price_ruby_10", &T::price_ruby_10, SqlType::Integer),
                             C::Json("db_data", "data", &T::data),
                         });
    return table;
}
