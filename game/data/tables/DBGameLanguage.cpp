/*
 * Maps a localised text row to its columns: the translations go through the JSON form as one map,
 * and the key flag is on `id`, although getId returns `name_code`.
 */
#include "data/tables/DBGameLanguage.h"

const DBTable<DBGameLanguage>& DBGameLanguage::Table() {
    using C = DBColumn<DBGameLanguage>;
    static const DBTable<DBGameLanguage> table(
        "DBGameLanguage", {
                              C::Make("id", &DBGameLanguage::id, SqlType::Integer, ColumnFlag::Key),
                              C::Make("version", &DBGameLanguage::version, SqlType::Integer),
                              C::Make("name_code", &DBGameLanguage::name_code, SqlType::Varchar),
                              C::Json("db_data", "languages", &DBGameLanguage::languages),
                          });
    return table;
}
