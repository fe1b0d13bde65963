/*
 * Records game events as progress on battle-pass tasks and tells which tasks are done. An event
 * name is matched to achievement ids, the active daily and season tasks with those ids are updated
 * by each achievement's record rule, and tasks that are complete but unclaimed go to the toast
 * presenter. Progress is kept in UserData under the achievement id, claim flags in user properties
 * and toast flags in GamePlayerPrefs, so clearing one leaves the others in place.
 */
#include "liveops/AchievementUtils.h"

#include <algorithm>

#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "engine/core/Log.h"
#include "liveops/BattlePassUtils.h"
#include "rules/UserData.h"

namespace {

constexpr const char* kWorldPrefix = "World";

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Translates an event name into the ids of the achievements that measure it; tasks refer to
// achievements by these ids. Null rows are skipped.
std::vector<std::string> IdsMeasuring(const std::string& taskName) {
    std::vector<std::string> ids;
    for (const auto& row : DBHelper::GetListAchievementByVariable(taskName))
        if (row) ids.push_back(row->achieveId);
    return ids;
}

std::string NotiKey(const std::string& achievementId) {
    return std::string(GamePlayerPrefs::ACHIVEMENT_NOTI) + achievementId;
}

// Stores the value when the rule wants it; the store saves the game data.
void ApplyRule(const DBAchievement& achievement, int value) {
    const std::string& key = achievement.achieveId;
    switch (static_cast<AchivementRecordType>(achievement.rtype)) {
        // With 5 saved and 3 coming in, Accumulate stores 8, Max keeps 5 and Min stores 3. Min
        // starts from MIN_DEFAULT_VALUE instead of 0, as a missing record read as 0 would keep out
        // every positive result.
        case AchivementRecordType::Accumulate:
            UserData::SetDataInt(key, UserData::GetDataInt(key, 0) + value);
            break;
        case AchivementRecordType::Max:
            if (UserData::GetDataInt(key, 0) < value) UserData::SetDataInt(key, value);
            break;
        case AchivementRecordType::Min:
            if (UserData::GetDataInt(key, AchievementUtils::MIN_DEFAULT_VALUE) > value)
                UserData::SetDataInt(key, value);
            break;
        default:
            engine::LogWarning("achievement \"{}\" has record rule {}; nothing recorded", key,
                               achievement.rtype);
            break;
    }
}

}  // namespace

// --- recording -------------------------------------------------------------------------------------

AchievementUtils::ToastPresenter& AchievementUtils::Presenter() {
    // Built on first use, so a presenter can be set during static initialization in any order.
    static ToastPresenter presenter;
    return presenter;
}

void AchievementUtils::SetToastPresenter(ToastPresenter presenter) {
    Presenter() = std::move(presenter);
}

void AchievementUtils::ShowToast(const std::vector<std::string>& achievementIds) {
    // An empty presenter is allowed: the finished tasks are then only logged.
    if (Presenter()) {
        Presenter()(achievementIds);
        return;
    }
    engine::LogInfo("battle-pass tasks done: {} (no toast shown)", achievementIds.size());
}

void AchievementUtils::RecordAchievement(const std::vector<TaskModel>& tasks) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("task recorder: no game data; {} events not recorded", tasks.size());
        return;
    }
    // This level gate covers the list form only; a direct call to the single-event form records at
    // any level.
    if (gameData->level < DBHelper::GetConfigInt("bp_level_show", DEFAULT_LEVEL_SHOW)) return;
    for (const TaskModel& task : tasks) RecordAchievement(task.taskName, task.value);
}

// Works in two stages: first every matching task is recorded, then the recorded ones are checked
// for completion. Events that match no task change nothing.
void AchievementUtils::RecordAchievement(const std::string& taskName, int value) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("task recorder: no game data; \"{}\" not recorded", taskName);
        return;
    }
    std::vector<std::string> ids = IdsMeasuring(taskName);
    int season = gameData->data ? gameData->data->bp_season : 0;
    std::vector<std::shared_ptr<DBBattlePassTask>> recorded;
    for (const auto& task : DBHelper::GetListBPTask(season, BattlePassUtils::TASK_DAILY)) {
        if (!task || !Contains(ids, task->action)) continue;
        RecordAchievement(*task, value);
        recorded.push_back(task);
    }
    for (const auto& task : DBHelper::GetListBPTask(season, BattlePassUtils::TASK_SEASON)) {
        // Season tasks must also be unlockable now; progress made before that is not recorded for
        // them, while daily tasks have no such condition.
        if (!task || !Contains(ids, task->action) || !BattlePassUtils::CanUnlockTask(*task)) continue;
        recorded.push_back(task);
        RecordAchievement(*task, value);
    }
    std::vector<std::string> done;
    // Checked after both loops so that the final saved values are compared. A finished task stays
    // in this list on each later matching event until it is claimed; MarkToasted is the filter for
    // such repeats.
    for (const auto& task : recorded)
        if (CheckAchievementSuccess(task->action) && !GetAchievementComplete(task->action))
            done.push_back(task->action);
    if (!done.empty()) ShowToast(done);
}

// The task's action is the achievement id, and the achievement, not the task, holds the record
// rule.
void AchievementUtils::RecordAchievement(const DBBattlePassTask& task, int value) {
    auto achievement = DBHelper::GetAchievement(task.action);
    if (!achievement) {
        engine::LogWarning("battle-pass task \"{}\" names no achievement; nothing recorded", task.action);
        return;
    }
    ApplyRule(*achievement, value);
}

// --- completion ------------------------------------------------------------------------------------

bool AchievementUtils::CheckAchievementSuccess(const std::string& achievementId) {
    auto achievement = DBHelper::GetAchievement(achievementId);
    if (!achievement) {
        engine::LogWarning("achievement \"{}\" not found; it is not done", achievementId);
        return false;
    }
    return CheckAchievementSuccess(*achievement);
}

bool AchievementUtils::CheckAchievementSuccess(const DBAchievement& achievement) {
    // World achievements compare the world progress under their variable, whatever their comparison.
    if (achievement.achieveId.starts_with(kWorldPrefix)) return CheckWorldLevelSuccess(achievement);
    return CheckValue(achievement.comparison, GetAchivementValue(achievement), achievement.value);
}

// Judges a value the caller supplies and reads no saved data, so ids with the world prefix get no
// special treatment here.
bool AchievementUtils::CheckAchievementSuccess(const DBAchievement& achievement, int savedValue) {
    return CheckValue(achievement.comparison, savedValue, achievement.value);
}

bool AchievementUtils::CheckWorldLevelSuccess(const DBAchievement& achievement) {
    return UserData::GetDataInt(achievement.variable, 0) >= achievement.value;
}

// The saved value stands on the left: ">=" with 10 saved and a base of 10 is done, ">" is not. An
// unknown comparison is never done.
bool AchievementUtils::CheckValue(const std::string& comparison, int savedValue, int baseValue) {
    if (comparison == ">") return savedValue > baseValue;
    if (comparison == ">=") return savedValue >= baseValue;
    if (comparison == "<") return savedValue < baseValue;
    if (comparison == "<=") return savedValue <= baseValue;
    if (comparison == "=") return savedValue == baseValue;
    return false;
}

// --- progress values -------------------------------------------------------------------------------

int AchievementUtils::GetAchivementValue(const DBAchievement& achievement) {
    switch (static_cast<AchivementRecordType>(achievement.rtype)) {
        case AchivementRecordType::Accumulate:
        case AchivementRecordType::Max:
            return UserData::GetDataInt(achievement.achieveId, 0);
        case AchivementRecordType::Min:
            // Must use the same default as ApplyRule. With 0, a task such as "< 30" would count as
            // done before anything was recorded.
            return UserData::GetDataInt(achievement.achieveId, MIN_DEFAULT_VALUE);
        default:
            return 0;
    }
}

int AchievementUtils::GetAchivementValue(const std::string& achievementId) {
    auto achievement = DBHelper::GetAchievement(achievementId);
    return achievement ? GetAchivementValue(*achievement) : 0;
}

// Reads the raw saved number, so an unrecorded Min achievement gives 0 here but MIN_DEFAULT_VALUE
// from GetAchivementValue.
int AchievementUtils::GetAchievementProgress(const std::string& achievementId) {
    return UserData::GetDataInt(achievementId, 0);
}

// Removes the saved progress of one type only; claimed and toast flags are kept and have to be
// reset separately.
void AchievementUtils::ClearAchievement(const std::string& type) {
    for (const auto& row : DBHelper::GetListAchievementByType(type))
        if (row) UserData::ClearKey(row->achieveId);
}

// --- claimed flags ---------------------------------------------------------------------------------

bool AchievementUtils::GetAchievementComplete(const std::string& key) {
    // Any positive flag counts as claimed, whichever stage of the claim it stands for.
    return DBHelper::GetUserPropertyInt(key + CLAIMED_SUFFIX, 0) > 0;
}

void AchievementUtils::SetAchievementComplete(const std::string& key) {
    // Both stages share one key, so writing CLAIMED here would replace a grant already stored.
    if (IsClaimGranted(key)) return;
    DBHelper::SetUserProperty(key + CLAIMED_SUFFIX, std::to_string(CLAIMED));
}

void AchievementUtils::ResetAchievementComplete(const std::string& key) {
    // Drops the shared key, and with it the grant mark as well as the claim.
    DBHelper::ClearUserProperty(key + CLAIMED_SUFFIX);
}

bool AchievementUtils::IsClaimGranted(const std::string& key) {
    return DBHelper::GetUserPropertyInt(key + CLAIMED_SUFFIX, 0) >= CLAIM_GRANTED;
}

void AchievementUtils::SetClaimGranted(const std::string& key) {
    DBHelper::SetUserProperty(key + CLAIMED_SUFFIX, std::to_string(CLAIM_GRANTED));
}

// --- toast flags -----------------------------------------------------------------------------------

void AchievementUtils::SetNoti(const std::string& achievementId, int value) {
    // A value of 0 or less lets CanNoti allow the toast again.
    GamePlayerPrefs::SetInt(NotiKey(achievementId), value);
}

bool AchievementUtils::CanNoti(const std::string& achievementId) {
    return GamePlayerPrefs::GetInt(NotiKey(achievementId), 0) <= 0;
}

std::vector<std::string> AchievementUtils::MarkToasted(const std::vector<std::string>& achievementIds) {
    std::vector<std::string> listed;
    for (const std::string& id : achievementIds) {
        if (!CanNoti(id)) continue;
        listed.push_back(id);
        // Flagged inside the loop, so an id given twice is listed once: a, a, b with b already
        // toasted returns just a.
        SetNoti(id, 1);
    }
    return listed;
}
