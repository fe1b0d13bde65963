/*
 * Describes the tables of tutorials and tutorial steps, and the JSON record that a step carries.
 * DBTutorialActionData::Fields() lists the keys which that record's ConvertToJSON() and
 * ParseData() use, while the two Table() functions list columns. Each description is built on
 * first use and shared from then on.
 */
#include "data/tables/DBTutorial.h"

const DBTable<DBTutorial>& DBTutorial::Table() {
    using C = DBColumn<DBTutorial>;
    // The key is id, not tutorialId, which is an ordinary column. The record in data goes through
    // the Json form because it is an object and not a single value.
    static const DBTable<DBTutorial> table(
        "DBTutorial", {
                          C::Make("id", &DBTutorial::id, SqlType::Integer, ColumnFlag::Key),
                          C::Make("version", &DBTutorial::version, SqlType::Integer),
                          C::Make("tutorialId", &DBTutorial::tutorialId, SqlType::Integer),
                          C::Make("name_code", &DBTutorial::name_code, SqlType::Varchar),
                          C::Make("trigger", &DBTutorial::trigger, SqlType::Varchar),
                          C::Json("db_data", "data", &DBTutorial::data),
                      });
    return table;
}

const JsonFields<DBTutorialActionData>& DBTutorialActionData::Fields() {
    // Reading and writing share this list, so a new member needs an entry here or it is skipped in
    // both directions.
    static const JsonFields<DBTutorialActionData> fields{
        {"time_wait", &DBTutorialActionData::time_wait},
        {"position", &DBTutorialActionData::position},
        {"show_text", &DBTutorialActionData::show_text},
        {"btn_con", &DBTutorialActionData::btn_con},
    };
    return fields;
}

const DBTable<DBTutorialAction>& DBTutorialAction::Table() {
    using C = DBColumn<DBTutorialAction>;
    // languages and data are both Json columns. Each takes two names, and the second one equals
    // the member's name.
    static const DBTable<DBTutorialAction> table(
        "DBTutorialAction", {
                                C::Make("id", &DBTutorialAction::id, SqlType::Integer, ColumnFlag::Key),
                                C::Make("version", &DBTutorialAction::version, SqlType::Integer),
                                C::Make("tutorialId", &DBTutorialAction::tutorialId, SqlType::Integer),
                                C::Make("scene", &DBTutorialAction::scene, SqlType::Varchar),
                                C::Make("action", &DBTutorialAction::action, SqlType::Varchar),
                                C::Make("target_name", &DBTutorialAction::target_name, SqlType::Varchar),
                                C::Json("db_languages", "languages", &DBTutorialAction::languages),
                                C::Json("db_tadata", "data", &DBTutorialAction::data),
                            });
    return table;
}
