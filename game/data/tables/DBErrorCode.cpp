/*
 * Pairs the fields of an error-text row with its columns; `languages` is a map, so it goes through
 * the JSON form, and the key flag is on `id`, not on `error_code`.
 */
#include "data/tables/DBErrorCode.h"

const DBTable<DBErrorCode>& DBErrorCode::Table() {
    using C = DBColumn<DBErrorCode>;
    static const DBTable<DBErrorCode> table(
        "DBErrorCode", {
                           C::Make("id", &DBErrorCode::id, SqlType::Integer, ColumnFlag::Key),
                           C::Make("error_code", &DBErrorCode::error_code, SqlType::Integer),
                           C::Make("msg", &DBErrorCode::msg, SqlType::Varchar),
                           C::Make("version", &DBErrorCode::version, SqlType::Integer),
                           C::Make("msg_vn", &DBErrorCode::msg_vn, SqlType::Varchar),
                           C::Json("db_data", "languages", &DBErrorCode::languages),
                       });
    return table;
}
