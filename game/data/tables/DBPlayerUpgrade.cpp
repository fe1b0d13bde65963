#include "data/tables/DBPlayerUpgrade.h"

const DBTable<DBPlayerUpgrade>& DBPlayerUpgrade::Table() {
    using C = DBColumn<DBPlayerUpgrade>;
    static const DBTable<DBPlayerUpgrade> table(
        "DBPlayerUpgrade", {
                               C::Make("uid", &DBPlayerUpgrade::uid, SqlType::Varchar, ColumnFlag::Key),
                               C::Make("playerUid", &DBPlayerUpgrade::playerUid, SqlType::Varchar),
                               C::Make("upgrade_name", &DBPlayerUpgrade::upgrade_name, SqlType::Varchar),
                               C::Make("level", &DBPlayerUpgrade::level, SqlType::Integer),
                           });
    return table;
}
