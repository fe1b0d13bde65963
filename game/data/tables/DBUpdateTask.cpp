/*
 * Binds the stored members of a queued task to their columns. id is both key and auto-increment,
 * which fits its optional type: a new task has no number yet. extend_data and callback have no
 * column, so a task rebuilt from its row lacks them.
 */
#include "data/tables/DBUpdateTask.h"

const DBTable<DBUpdateTask>& DBUpdateTask::Table() {
    using C = DBColumn<DBUpdateTask>;
    static const DBTable<DBUpdateTask> table(
        "DBUpdateTask",
        {
            C::Make("id", &DBUpdateTask::id, SqlType::Integer, ColumnFlag::Key | ColumnFlag::AutoIncrement),
            C::Make("name_code", &DBUpdateTask::name_code, SqlType::Varchar),
            C::Make("type", &DBUpdateTask::type, SqlType::Varchar),
            C::Make("data", &DBUpdateTask::data, SqlType::Varchar),
            C::Make("status", &DBUpdateTask::status, SqlType::Integer),
            C::Make("retry_count", &DBUpdateTask::retry_count, SqlType::Integer),
            C::Make("account", &DBUpdateTask::account, SqlType::Varchar),
        });
    return table;
}
