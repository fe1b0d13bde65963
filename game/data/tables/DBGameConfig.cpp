/*
 * Lists the columns of a name/value setting; the key flag is on `id`, whereas getId returns
 * `name`, so the table key and the object's own key differ.
 */
#include "data/tables/DBGameConfig.h"

const DBTable<DBGameConfig>& DBGameConfig::Table() {
    using C = DBColumn<DBGameConfig>;
    static const DBTable<DBGameConfig> table(
        "DBGameConfig", {
                            C::Make("id", &DBGameConfig::id, SqlType::Integer, ColumnFlag::Key),
                            C::Make("version", &DBGameConfig::version, SqlType::Integer),
                            C::Make("name", &DBGameConfig::name, SqlType::Varchar),
                            C::Make("value", &DBGameConfig::value, SqlType::Varchar),
                        });
    return table;
}
