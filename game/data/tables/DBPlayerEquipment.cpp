/*
 * Finds an equipped item by slot number and describes the table of equipment rows. The key column
 * is uid while getId() returns playerUid, so the row and its cache entry are identified by
 * different members.
 */
#include "data/tables/DBPlayerEquipment.h"

std::string DBPlayerEquipment::GetItem(int slot) const {
    switch (slot) {
        case 0:
            return weapon;
        case 1:
            return armor;
        case 2:
            return gear1;
        case 3:
            return gear2;
        // Negative numbers and those above 3 end here, so a caller can't tell a bad slot from one
        // whose member is empty.
        default:
            return "";
    }
}

const DBTable<DBPlayerEquipment>& DBPlayerEquipment::Table() {
    using C = DBColumn<DBPlayerEquipment>;
    // lucky_stat is declared through NotStored, unlike the other members; a new object starts with
    // it at 1.0.
    static const DBTable<DBPlayerEquipment> table(
        "DBPlayerEquipment", {
                                 C::Make("uid", &DBPlayerEquipment::uid, SqlType::Varchar, ColumnFlag::Key),
                                 C::Make("playerUid", &DBPlayerEquipment::playerUid, SqlType::Varchar),
                                 C::Make("weapon", &DBPlayerEquipment::weapon, SqlType::Varchar),
                                 C::Make("armor", &DBPlayerEquipment::armor, SqlType::Varchar),
                                 C::Make("gear1", &DBPlayerEquipment::gear1, SqlType::Varchar),
                                 C::Make("gear2", &DBPlayerEquipment::gear2, SqlType::Varchar),
                                 C::NotStored("lucky_stat", &DBPlayerEquipment::lucky_stat),
                             });
    return table;
}
