/*
 * Binds the members of an equipment item to their columns, with uid serving both as key column and
 * as cache key. Here lucky_stat is an ordinary Float column that starts at 0, whereas
 * DBPlayerEquipment declares its own as not stored.
 */
#include "data/tables/DBPlayerEquipmentItem.h"

const DBTable<DBPlayerEquipmentItem>& DBPlayerEquipmentItem::Table() {
    using C = DBColumn<DBPlayerEquipmentItem>;
    static const DBTable<DBPlayerEquipmentItem> table(
        "DBPlayerEquipmentItem",
        {
            C::Make("uid", &DBPlayerEquipmentItem::uid, SqlType::Varchar, ColumnFlag::Key),
            C::Make("playerUid", &DBPlayerEquipmentItem::playerUid, SqlType::Varchar),
            C::Make("level", &DBPlayerEquipmentItem::level, SqlType::Integer),
            C::Make("rarity", &DBPlayerEquipmentItem::rarity, SqlType::Integer),
            C::Make("e_name_code", &DBPlayerEquipmentItem::e_name_code, SqlType::Varchar),
            C::Make("lucky_stat", &DBPlayerEquipmentItem::lucky_stat, SqlType::Float),
        });
    return table;
}
