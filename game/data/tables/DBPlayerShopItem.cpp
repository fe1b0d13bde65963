/*
 * Binds the members of a shop purchase to their columns, in a description that is built once and
 * then shared. Both the key column and getId() use uid, so two purchases of the same item_code
 * keep separate cache entries, unlike DBPlayerOffer, where rows of one offer share a key.
 */
#include "data/tables/DBPlayerShopItem.h"

const DBTable<DBPlayerShopItem>& DBPlayerShopItem::Table() {
    using C = DBColumn<DBPlayerShopItem>;
    static const DBTable<DBPlayerShopItem> table(
        "DBPlayerShopItem", {
                                C::Make("uid", &DBPlayerShopItem::uid, SqlType::Varchar, ColumnFlag::Key),
                                C::Make("playerUid", &DBPlayerShopItem::playerUid, SqlType::Varchar),
                                C::Make("item_code", &DBPlayerShopItem::item_code, SqlType::Varchar),
                                C::Make("status", &DBPlayerShopItem::status, SqlType::Varchar),
                                C::Make("msg", &DBPlayerShopItem::msg, SqlType::Varchar),
                                C::Make("iap_id", &DBPlayerShopItem::iap_id, SqlType::Varchar),
                                C::Make("receipt", &DBPlayerShopItem::receipt, SqlType::Varchar),
                                C::Make("type", &DBPlayerShopItem::type, SqlType::Varchar),
                            });
    return table;
}
