// The battle pass's task lists: the season tasks of a season and the player's current daily set.
#include <algorithm>

#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "engine/core/Log.h"
#include "data/DataEvents.h"

// Answers battle pass task requests on two paths: season tasks are filtered from the table by
// type, while any other type goes through the action names stored in the player's game data, drawn
// on demand by raising an event.
RowList<DBBattlePassTask> DBHelper::GetListBPTask(int season, const std::string& type) {
    if (type != DBBattlePassTask::TYPE_SEASON) return GetListRandomBPDailyTask(season);
    return GetListDBBattlePassTaskForType(season, DBBattlePassTask::TYPE_SEASON);
}

RowList<DBBattlePassTask> DBHelper::GetListRandomBPDailyTask(int season) {
    auto gameData = GetGameData();
    if (!gameData) {
        engine::LogError("battle pass: no game data; no daily tasks");
        return {};
    }
    const DBUserProperty* p = gameData->data.get();
    if (!p || !p->bp_daily_tasks || p->bp_daily_tasks->empty()) {
        // The handler must fill the set inside this same game data; p is read again because the
        // property object may not have existed before.
        DataEvents::ResetBattlePassDailyTasks()(p ? p->bp_season : 0);
        p = gameData->data.get();
        if (!p || !p->bp_daily_tasks) return {};
    }
    const std::vector<std::string>& actions = *p->bp_daily_tasks;
    RowList<DBBattlePassTask> tasks;
    // Tasks keep table order, not draw order; a set that is still empty matches nothing.
    for (const auto& task : GetListDBBattlePassTask(season))
        if (task && std::find(actions.begin(), actions.end(), task->action) != actions.end())
            tasks.push_back(task);
    return tasks;
}
