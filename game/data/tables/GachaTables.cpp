/*
 * Describes the columns of the gacha box entries, the merchant's stock slots and the merchant's
 * prices. The three row classes have no LookupKey, so a row's only text key here is its id, and
 * related rows are tied together by shared column values such as `boxId` or `merchant_id`. Each
 * description is built on first use and then shared.
 */
#include "data/tables/GachaTables.h"

// `boxId` is deliberately not unique: three rows with ids 1, 2 and 3 and the same `boxId` are
// three entries of one box. Flagging it as key instead of `id` would contradict that.
const DBTable<DBGachaBox>& DBGachaBox::Table() {
    using C = DBColumn<DBGachaBox>;
    using T = DBGachaBox;
    // `min`, `max`, `chance` and `weight` are loaded as stored; nothing here checks that `min` is
    // at most `max` or that the chances add up. `data` is optional, so a reader must test that the
    // map is present before looking inside it.
    static const DBTable<DBGachaBox> table("DBGachaBox",
                                           {
                                               C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                               C::Make("version", &T::version, SqlType::Integer),
                                               C::Make("boxId", &T::boxId, SqlType::Varchar),
                                               C::Make("item", &T::item, SqlType::Varchar),
                                               C::Make("icon", &T::icon, SqlType::Varchar),
                                               C::Make("tag", &T::tag, SqlType::Varchar),
                                               C::Make("rarity", &T::rarity, SqlType::Integer),
                                               C::Make("min", &T::min, SqlType::Integer),
                                               C::Make("max", &T::max, SqlType::Integer),
                                               C::Make("random_each", &T::random_each, SqlType::Integer),
                                               C::Make("chance", &T::chance, SqlType::Integer),
                                               C::Make("weight", &T::weight, SqlType::Integer),
                                               C::Json("db_data", "data", &T::data),
                                           });
    return table;
}

// One merchant owns several rows, so `merchant_id` repeats and `id` alone tells the slots apart.
const DBTable<DBMerchantShop>& DBMerchantShop::Table() {
    using C = DBColumn<DBMerchantShop>;
    using T = DBMerchantShop;
    // `price_unit` is held here and in DBMerchantPrice, as text in both. A slot and a price can
    // only be matched on it if the two tables spell the currency in the same way.
    static const DBTable<DBMerchantShop> table("DBMerchantShop",
                                               {
                                                   C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                   C::Make("version", &T::version, SqlType::Integer),
                                                   C::Make("merchant_id", &T::merchant_id, SqlType::Varchar),
                                                   C::Make("type", &T::type, SqlType::Varchar),
                                                   C::Make("rarity", &T::rarity, SqlType::Integer),
                                                   C::Make("min", &T::min, SqlType::Integer),
                                                   C::Make("max", &T::max, SqlType::Integer),
                                                   C::Make("price_unit", &T::price_unit, SqlType::Varchar),
                                                   C::Make("perk_chance", &T::perk_chance, SqlType::Integer),
                                               });
    return table;
}

// A price belongs to the combination of `type`, `rarity` and `price_unit`, so the same goods at
// the same rarity can have one row for each currency. Matching on type and rarity alone could
// therefore find more than one row.
const DBTable<DBMerchantPrice>& DBMerchantPrice::Table() {
    using C = DBColumn<DBMerchantPrice>;
    using T = DBMerchantPrice;
    // The combination is not declared unique, as only `id` is flagged; whoever edits the rows has
    // to keep duplicates out. The price is a whole number, so fractions of a currency unit cannot
    // be stored.
    static const DBTable<DBMerchantPrice> table("DBMerchantPrice",
                                                {
                                                    C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                    C::Make("version", &T::version, SqlType::Integer),
                                                    C::Make("rarity", &T::rarity, SqlType::Integer),
                                                    C::Make("type", &T::type, SqlType::Varchar),
                                                    C::Make("price", &T::price, SqlType::Integer),
                                                    C::Make("price_unit", &T::price_unit, SqlType::Varchar),
                                                });
    return table;
}
