#pragma once
// The task recorder: game events arrive as (task name, value) pairs and become per-achievement progress
// values by each achievement's record rule. It answers whether an achievement is done, keeps each
// achievement's claimed flag and decides which newly done battle-pass tasks the completion toast lists.
//
// Progress values are user properties named by the achievement id (an integer as text; absent means 0,
// or 999 for a Min achievement); the claimed flag is the user property id + "_rc"; the toast flag is the
// preference "pref_achievement_noti_" + id.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "liveops/BattlePassTaskNameCode.h"

class DBAchievement;
class DBBattlePassTask;

// One reported event: a task name of BattlePassTaskNameCode and its value.
struct TaskModel {
    std::string taskName;
    int value = 0;

    TaskModel(std::string name, int amount) : taskName(std::move(name)), value(amount) {}
};

enum class AchivementRecordType { Accumulate = 0, Max = 1, Min = 2 };

class AchievementUtils {
public:
    static constexpr const char* TYPE_PASS_DAILY = "PassDaily";
    static constexpr const char* TYPE_PASS_SEASON = "PassSeason";
    static constexpr const char* CLAIMED_SUFFIX = "_rc";
    static constexpr int CLAIMED = 1;
    static constexpr int CLAIM_GRANTED = 2;
    static constexpr int MIN_DEFAULT_VALUE = 999;
    static constexpr int DEFAULT_LEVEL_SHOW = 4;

    // Shows the completion toast for the listed ids (the toast itself filters them with CanNoti and
    // marks what it lists with MarkToasted).
    using ToastPresenter = std::function<void(const std::vector<std::string>&)>;
    static void SetToastPresenter(ToastPresenter presenter);

    // --- recording ---------------------------------------------------------------------------------
    // Records each pair in order once the player's level reaches config "bp_level_show" (default 4).
    static void RecordAchievement(const std::vector<TaskModel>& tasks);
    // Records one pair into every battle-pass task of the player's season that measures it (locked
    // season tasks excepted), then toasts the tasks it made done and that are not claimed.
    static void RecordAchievement(const std::string& taskName, int value);
    // Applies the record rule of the task's achievement; a task naming no achievement records nothing.
    static void RecordAchievement(const DBBattlePassTask& task, int value);

    // --- completion --------------------------------------------------------------------------------
    static bool CheckAchievementSuccess(const std::string& achievementId);
    static bool CheckAchievementSuccess(const DBAchievement& achievement);
    // The row's comparison against a value kept elsewhere (event dungeons).
    static bool CheckAchievementSuccess(const DBAchievement& achievement, int savedValue);
    static bool CheckWorldLevelSuccess(const DBAchievement& achievement);
    // ">", ">=", "<", "<=", "="; any other text never succeeds.
    static bool CheckValue(const std::string& comparison, int savedValue, int baseValue);

    // --- progress values ---------------------------------------------------------------------------
    static int GetAchivementValue(const DBAchievement& achievement);
    static int GetAchivementValue(const std::string& achievementId);
    static int GetAchievementProgress(const std::string& achievementId);
    // Removes the progress value of every achievement of the type.
    static void ClearAchievement(const std::string& type);

    // --- claimed flags -----------------------------------------------------------------------------
    static bool GetAchievementComplete(const std::string& key);
    // Sets the flag to 1; a flag that records a grant (below) stays as it is.
    static void SetAchievementComplete(const std::string& key);
    static void ResetAchievementComplete(const std::string& key);
    // A battle-pass task claim stores its grant in the claimed flag itself (the value 2, still read as
    // claimed), so a task claimed twice grants once even where a screen sets the flag (to 1) before it
    // claims. Removing the flag, in any way, reopens the claim.
    static bool IsClaimGranted(const std::string& key);
    static void SetClaimGranted(const std::string& key);

    // --- toast flags -------------------------------------------------------------------------------
    static void SetNoti(const std::string& achievementId, int value);
    static bool CanNoti(const std::string& achievementId);
    // The ids the toast may still list, in order; each of them is marked as listed.
    static std::vector<std::string> MarkToasted(const std::vector<std::string>& achievementIds);

private:
    static ToastPresenter& Presenter();
    static void ShowToast(const std::vector<std::string>& achievementIds);
};
