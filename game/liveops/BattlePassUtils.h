#pragma once
// The battle pass's rules: the running season, the period keys, the daily task draw, the daily and
// season resets, the claim questions of the reward track, task tokens and the premium boosts as hero
// stats. Every time is the device's current UTC time; the player's state lives in the cached game data.
//
// Keys: the daily key is "h_" + n, n the index of the current daily period of config
// "bp_daily_time_frame" hours (default 6) counted from 2000-01-01 00:00 UTC; the season key is "bp_" +
// year + "_" + month + "_" + day of the running season's start. A track row's claim flag is the user
// property "bpr_" + rewardId + "_" + the BPRewardType number, 1 when claimed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "progression/EquipmentStat.h"

class DBGameData;
class DBBattlePassReward;
class DBBattlePassSeason;

enum class BPRewardType { Normal = 0, Premium = 1 };

class BattlePassUtils {
public:
    static constexpr const char* TASK_DAILY = "daily";
    static constexpr const char* TASK_ALWAYS = "always";
    static constexpr const char* TASK_SEASON = DBBattlePassTask::TYPE_SEASON;
    static constexpr int DEFAULT_DAILY_TIME_FRAME = 6;
    static constexpr int DEFAULT_NUM_DAILY_TASK = 3;

    // --- seasons and keys --------------------------------------------------------------------------
    // The first season row (table order) with show > 0 and start <= now < end, else (false, the last
    // row's season). An empty season table gives (false, 0), logged.
    static std::pair<bool, int> GetRunningSeason();
    static bool IsSeasonRunning(int season);
    // "daily": the daily key of now; any other type: the season key (empty without any season row).
    static std::string GetCurrentBPTaskFrame(const std::string& type);
    static std::string SeasonKey(const DBBattlePassSeason& season);
    // Premium bought for the running season's key.
    static bool IsPurchasedBP();

    // --- the reward track --------------------------------------------------------------------------
    static std::string ClaimKey(const DBBattlePassReward& reward, BPRewardType type);
    static bool IsClaim(const DBBattlePassReward& reward, BPRewardType type);
    // A value other than 0 is stored (and the game data saved); 0 removes the flag.
    static void SetClaim(const DBBattlePassReward& reward, BPRewardType type, int value);
    // A free (premium) reward on the row, tokens reached, (premium bought for some season,) not claimed.
    static bool CanClaimNormal(const DBBattlePassReward* reward);
    static bool CanClaimPremium(const DBBattlePassReward* reward);
    static bool HasPendingReward(int season);
    // The token threshold after row `index` of the track, -1 after the last row.
    static int GetNextThreshold(const RowList<DBBattlePassReward>& track, size_t index);
    // A skip from row `index` is offered while its threshold <= tokens < the next threshold.
    static bool CanSkip(const RowList<DBBattlePassReward>& track, size_t index);
    // The tokens a skip from row `index` buys (0 when no skip is offered there).
    static int GetSkipTokens(const RowList<DBBattlePassReward>& track, size_t index);
    // The row the home button shows next: row 0 below its threshold, else the row after the row whose
    // span holds the tokens; -1 when there is none (the bar's maximum is then the last threshold).
    static int GetNextRewardIndex(const RowList<DBBattlePassReward>& track);

    // --- tasks -------------------------------------------------------------------------------------
    // A task of the daily set, else a season task, that is done and not claimed.
    static bool HasPendingTask(int season);
    // Days since the start of season bp_season reach the task's `dul` (a season without a row: locked).
    static bool CanUnlockTask(const DBBattlePassTask& task);
    // The integer after the first ':' of the task achievement's gachabox; 0 when absent or not a number.
    static int GetTokenCount(const DBBattlePassTask* task);

    // --- resets ------------------------------------------------------------------------------------
    // Clears the daily achievements and draws the daily set for bp_season (the argument is not used).
    static void ResetBPDailyTask(int season);
    static void ResetBPSeasonTask(int season);
    static void ResetBPReward(int season);
    // Starts the player's pass over for the season.
    static void ResetBP(DBGameData& gameData, int season);
    // Redraws the daily set when its period is over and no done task waits for its claim.
    static void CheckAndRestDailyTask();
    // The season-change check: the home scene runs it once its data has loaded, and after each claim.
    static void CheckAndResetBattlePass();
    // The player's pass as the resets change it (season, daily key and set, tokens, premium), as one text:
    // a caller compares it before and after a check to know whether the server needs the new state.
    static std::string StateKey();

    // --- premium boosts ----------------------------------------------------------------------------
    // One stat per bp_boost entry that names an ItemStatType exactly and is above 0: energy_add added,
    // every other stat as a percent.
    static std::vector<EquipmentStat> GetBattlePassStat();

private:
    static int DailyTimeFrameHours();
    static std::vector<std::string> DrawDailyActions(int season);
    static bool IsPendingTask(const DBBattlePassTask& task);
};
