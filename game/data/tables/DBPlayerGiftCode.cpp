/*
 * Binds the gift code members to their columns. The key column is uid while the cache goes by
 * name_code, and the bool is_receive is declared as an Integer column because the row holds it as
 * a number.
 */
#include "data/tables/DBPlayerGiftCode.h"

const DBTable<DBPlayerGiftCode>& DBPlayerGiftCode::Table() {
    using C = DBColumn<DBPlayerGiftCode>;
    static const DBTable<DBPlayerGiftCode> table(
        "DBPlayerGiftCode", {
                                C::Make("uid", &DBPlayerGiftCode::uid, SqlType::Varchar, ColumnFlag::Key),
                                C::Make("playerUid", &DBPlayerGiftCode::playerUid, SqlType::Varchar),
                                C::Make("name_code", &DBPlayerGiftCode::name_code, SqlType::Varchar),
                                C::Make("is_receive", &DBPlayerGiftCode::is_receive, SqlType::Integer),
                            });
    return table;
}
