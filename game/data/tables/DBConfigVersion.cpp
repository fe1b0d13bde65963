/*
 * Binds the four fields of a configuration-version row to columns of the same names, in one table
 * description that is built on the first call and then shared.
 */
#include "data/tables/DBConfigVersion.h"

const DBTable<DBConfigVersion>& DBConfigVersion::Table() {
    using C = DBColumn<DBConfigVersion>;
    static const DBTable<DBConfigVersion> table(
        "DBConfigVersion",
        {
            C::Make("id", &DBConfigVersion::id, SqlType::Integer, ColumnFlag::Key),
            C::Make("name", &DBConfigVersion::name, SqlType::Varchar),
            C::Make("version", &DBConfigVersion::version, SqlType::Integer),
            C::Make("config_set_name", &DBConfigVersion::config_set_name, SqlType::Varchar),
        });
    return table;
}
