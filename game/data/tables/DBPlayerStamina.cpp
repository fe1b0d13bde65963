/*
 * Binds the members of a stamina purchase counter to their columns. The key column is uid, but the
 * cache key joins two other columns: staminaId 3 with time_frame "a" gives "3_a", so each time
 * frame has its own entry.
 */
#include "data/tables/DBPlayerStamina.h"

const DBTable<DBPlayerStamina>& DBPlayerStamina::Table() {
    using C = DBColumn<DBPlayerStamina>;
    static const DBTable<DBPlayerStamina> table(
        "DBPlayerStamina", {
                               C::Make("uid", &DBPlayerStamina::uid, SqlType::Varchar, ColumnFlag::Key),
                               C::Make("playerUid", &DBPlayerStamina::playerUid, SqlType::Varchar),
                               C::Make("staminaId", &DBPlayerStamina::staminaId, SqlType::Integer),
                               C::Make("time_frame", &DBPlayerStamina::time_frame, SqlType::Varchar),
                               C::Make("count", &DBPlayerStamina::count, SqlType::Integer),
                           });
    return table;
}
