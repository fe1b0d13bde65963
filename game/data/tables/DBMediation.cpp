/*
 * Binds the members of DBMediation to integer and text columns in a description that is built on
 * the first call of Table() and shared afterwards. The key column is id while getId() returns
 * placement, so rows with different ids but one placement share a cache key.
 */
#include "data/tables/DBMediation.h"

const DBTable<DBMediation>& DBMediation::Table() {
    using C = DBColumn<DBMediation>;
    static const DBTable<DBMediation> table(
        "DBMediation", {
                           C::Make("id", &DBMediation::id, SqlType::Integer, ColumnFlag::Key),
                           C::Make("version", &DBMediation::version, SqlType::Integer),
                           C::Make("placement", &DBMediation::placement, SqlType::Varchar),
                           C::Make("cap", &DBMediation::cap, SqlType::Integer),
                           C::Make("pace", &DBMediation::pace, SqlType::Integer),
                           C::Make("chance", &DBMediation::chance, SqlType::Integer),
                       });
    return table;
}
