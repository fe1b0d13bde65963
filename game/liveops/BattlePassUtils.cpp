/*
 * Decides which season applies, what can be claimed or skipped, and when the player's battle-pass
 * state is reset. The state lives in the player's property record (season, tokens, purchase key,
 * daily set, daily frame and boosts), while claimed rewards are separate integers in UserData.
 * CheckAndResetBattlePass is the top of the reset path: it compares the stored season with the one
 * from the table, then starts over with ResetBP, goes on to the daily check, or just drops the
 * boosts. Unclaimed rewards delay the season reset and unclaimed tasks delay the daily one. The
 * claim and skip queries read the stored tokens on each call, so they follow a change at once.
 */
#include "liveops/BattlePassUtils.h"

#include <algorithm>
#include <map>

#include "app/MyUtils.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBGameData.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Invariant.h"
#include "liveops/AchievementUtils.h"
#include "rules/OfflineSupport.h"
#include "rules/RulesQueries.h"
#include "rules/UserData.h"

namespace {

engine::DateTime Now() {
    return engine::DateTime::UtcNow();
}

// The start is inclusive and the end exclusive, so when one season ends at the moment the next
// begins, only the next one runs. A row whose show is 0 or less never runs, whatever its dates.
bool RunsAt(const DBBattlePassSeason& row, const engine::DateTime& now) {
    return row.show > 0 && row.start_date <= now && now < row.end_date;
}

// Returns null when there is no game data or no property record. The helpers below turn that into
// 0 tokens, season 0 and no purchase, so the queries built on them need no null check of their
// own.
DBUserProperty* Props() {
    auto gameData = DBHelper::GetGameData();
    return gameData ? gameData->data.get() : nullptr;
}

int Tokens() {
    DBUserProperty* p = Props();
    return p ? p->bp_token : 0;
}

int PlayerSeason() {
    DBUserProperty* p = Props();
    return p ? p->bp_season : 0;
}

// True for any stored purchase key, whichever season it belongs to. IsPurchasedBP is the stricter
// test against the current season's key.
bool HasPurchase() {
    DBUserProperty* p = Props();
    return p && p->bp_purchase && !p->bp_purchase->empty();
}

std::vector<std::string> ActionsOf(const RowList<DBBattlePassTask>& tasks) {
    std::vector<std::string> actions;
    for (const auto& task : tasks)
        if (task) actions.push_back(task->action);
    return actions;
}

// Removes the progress values, claimed flags and toast flags of one achievement group.
void ClearGroup(const std::string& type) {
    // Progress is cleared for the whole group in one call, but the complete and toast flags are
    // kept per achieveId, so they need the loop. A complete flag left behind would keep
    // IsPendingTask false for a task finished again.
    AchievementUtils::ClearAchievement(type);
    for (const auto& row : DBHelper::GetListAchievementByType(type)) {
        if (!row) continue;
        AchievementUtils::ResetAchievementComplete(row->achieveId);
        AchievementUtils::SetNoti(row->achieveId, 0);
    }
}

}  // namespace

// --- seasons and keys ------------------------------------------------------------------------------

std::pair<bool, int> BattlePassUtils::GetRunningSeason() {
    auto seasons = DBHelper::GetListBPSeasons();
    engine::DateTime now = Now();
    // The first matching row in list order wins if date ranges overlap.
    for (const auto& row : seasons)
        if (row && RunsAt(*row, now)) return {true, row->season};
    if (seasons.empty() || !seasons.back()) {
        engine::LogWarning("battle pass: no season rows; no season runs");
        return {false, 0};
    }
    // With no season running, the last row's number is still returned. Callers must read the bool
    // to know whether the season is live; the number alone only says which season to show or
    // compare with.
    return {false, seasons.back()->season};
}

bool BattlePassUtils::IsSeasonRunning(int season) {
    auto row = DBHelper::GetBPSeason(season);
    return row && RunsAt(*row, Now());
}

// A configured value of 0 or less is replaced by the default, so the period length passed on to
// the time-frame calculation is positive.
int BattlePassUtils::DailyTimeFrameHours() {
    int hours = DBHelper::GetConfigInt("bp_daily_time_frame", DEFAULT_DAILY_TIME_FRAME);
    if (hours > 0) return hours;
    engine::LogWarning("config \"bp_daily_time_frame\" is {}; the daily period is {} hours", hours,
                       DEFAULT_DAILY_TIME_FRAME);
    return DEFAULT_DAILY_TIME_FRAME;
}

std::string BattlePassUtils::GetCurrentBPTaskFrame(const std::string& type) {
    // Only TASK_DAILY gives the hourly period key; any other type falls through to the season key.
    if (type == TASK_DAILY) return MyUtils::GetTimeFrameHoursSince2000(DailyTimeFrameHours(), Now()).key;
    auto row = DBHelper::GetBPSeason(GetRunningSeason().second);
    if (!row) {
        engine::LogWarning("battle pass: no season row for the season key");
        return "";
    }
    return SeasonKey(*row);
}

std::string BattlePassUtils::SeasonKey(const DBBattlePassSeason& season) {
    const engine::DateTime& start = season.start_date;
    // Month and day are not zero-padded: a start on 5 March 2024 gives "bp_2024_3_5". Purchases
    // are stored and compared in this form, so a change of format, or of a season's start date,
    // makes existing purchases stop matching.
    return "bp_" + std::to_string(start.Year()) + "_" + std::to_string(start.Month()) + "_" +
           std::to_string(start.Day());
}

bool BattlePassUtils::IsPurchasedBP() {
    if (!HasPurchase()) return false;
    // HasPurchase has already shown that the record and the optional hold a value, which makes
    // both dereferences valid. The comparison means a purchase from an earlier season does not
    // count.
    return *Props()->bp_purchase == GetCurrentBPTaskFrame(TASK_SEASON);
}

// --- the reward track ------------------------------------------------------------------------------

std::string BattlePassUtils::ClaimKey(const DBBattlePassReward& reward, BPRewardType type) {
    // The enum's integer value is part of the stored key. Reordering BPRewardType would make old
    // claims count for the other side.
    return "bpr_" + std::to_string(reward.rewardId) + "_" + std::to_string(static_cast<int>(type));
}

bool BattlePassUtils::IsClaim(const DBBattlePassReward& reward, BPRewardType type) {
    return UserData::GetDataInt(ClaimKey(reward, type), 0) > 0;
}

// Zero removes the key instead of storing 0. IsClaim reads a missing key as 0, so both mean
// unclaimed.
void BattlePassUtils::SetClaim(const DBBattlePassReward& reward, BPRewardType type, int value) {
    if (value != 0)
        UserData::SetDataInt(ClaimKey(reward, type), value);
    else
        UserData::ClearKey(ClaimKey(reward, type));
}

// An empty box means the row has no free reward, so it never counts as pending. Reaching the
// threshold exactly is enough: 20 tokens claim a row with token 20.
bool BattlePassUtils::CanClaimNormal(const DBBattlePassReward* reward) {
    return reward && !reward->box_normal.empty() && Tokens() >= reward->token &&
           !IsClaim(*reward, BPRewardType::Normal);
}

// Tests for any purchase rather than the current season's, so premium rewards of a finished season
// stay claimable until ResetBP clears the purchase.
bool BattlePassUtils::CanClaimPremium(const DBBattlePassReward* reward) {
    return reward && !reward->box_bp.empty() && HasPurchase() && Tokens() >= reward->token &&
           !IsClaim(*reward, BPRewardType::Premium);
}

bool BattlePassUtils::HasPendingReward(int season) {
    for (const auto& row : DBHelper::GetListBPReward(season))
        if (CanClaimNormal(row.get()) || CanClaimPremium(row.get())) return true;
    return false;
}

// Returns -1 for the last row, an index past the end or a null next row. Token thresholds are
// compared with it directly, so -1 must stay below every possible balance.
int BattlePassUtils::GetNextThreshold(const RowList<DBBattlePassReward>& track, size_t index) {
    if (index + 1 >= track.size() || !track[index + 1]) return -1;
    return track[index + 1]->token;
}

bool BattlePassUtils::CanSkip(const RowList<DBBattlePassReward>& track, size_t index) {
    if (index >= track.size() || !track[index]) return false;
    int tokens = Tokens();
    // True only for the row the player currently stands on. On the last row the next threshold is
    // -1, so the second test fails for any balance of 0 or more and no skip is offered.
    return track[index]->token <= tokens && tokens < GetNextThreshold(track, index);
}

int BattlePassUtils::GetSkipTokens(const RowList<DBBattlePassReward>& track, size_t index) {
    // With thresholds 10 and 20 and 15 tokens, row 0 needs 20 - 15 = 5 tokens; every other row
    // gives 0.
    return CanSkip(track, index) ? GetNextThreshold(track, index) - Tokens() : 0;
}

// Finds the first row not yet reached. With thresholds 10, 20 and 30, a balance of 5 gives 0, 15
// gives 1, 20 gives 2, and 30 or more gives -1 because the track is finished.
int BattlePassUtils::GetNextRewardIndex(const RowList<DBBattlePassReward>& track) {
    if (track.empty() || !track[0]) return -1;
    int tokens = Tokens();
    if (tokens < track[0]->token) return 0;
    for (size_t i = 0; i + 1 < track.size(); ++i) {
        if (!track[i] || !track[i + 1]) continue;
        if (track[i]->token <= tokens && tokens < track[i + 1]->token) return static_cast<int>(i + 1);
    }
    return -1;
}

// --- tasks -----------------------------------------------------------------------------------------

bool BattlePassUtils::IsPendingTask(const DBBattlePassTask& task) {
    // Success and completion are separate: the first says the goal is met, the second that the
    // task has been settled. Only the gap between them is pending.
    return AchievementUtils::CheckAchievementSuccess(task.action) &&
           !AchievementUtils::GetAchievementComplete(task.action);
}

bool BattlePassUtils::HasPendingTask(int season) {
    for (const auto& task : DBHelper::GetListBPTask(season, TASK_DAILY))
        if (task && IsPendingTask(*task)) return true;
    for (const auto& task : DBHelper::GetListBPTask(season, TASK_SEASON))
        if (task && IsPendingTask(*task)) return true;
    return false;
}

bool BattlePassUtils::CanUnlockTask(const DBBattlePassTask& task) {
    auto season = DBHelper::GetBPSeason(PlayerSeason());
    if (!season) {
        engine::LogWarning("battle pass: no row for the player's season {}; task \"{}\" stays locked",
                           PlayerSeason(), task.action);
        return false;
    }
    // Elapsed time is measured from the start of the player's stored season, not the running one,
    // so tasks kept from an old season do not lock again. With dul 2, a task opens once two days
    // have passed.
    return (Now() - season->start_date).TotalDays() >= task.dul;
}

int BattlePassUtils::GetTokenCount(const DBBattlePassTask* task) {
    if (!task) return 0;
    auto achievement = DBHelper::GetAchievement(task->action);
    if (!achievement) {
        engine::LogWarning("battle-pass task \"{}\" names no achievement; it gives no tokens", task->action);
        return 0;
    }
    const std::string& box = achievement->gachabox;
    // The count is the second colon-separated field. For "a:5:b" the colons are at 1 and 3, so
    // substr(2, 1) gives "5"; for "a:5" the rest of the string is used. No colon, or a field that
    // is not an integer, gives 0.
    size_t first = box.find(':');
    if (first == std::string::npos) return 0;
    size_t second = box.find(':', first + 1);
    std::string part =
        box.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int tokens = 0;
    return engine::TryParseInt(part, tokens) ? tokens : 0;
}

// --- resets ----------------------------------------------------------------------------------------

std::vector<std::string> BattlePassUtils::DrawDailyActions(int season) {
    auto daily = DBHelper::GetListDBBattlePassTaskForType(season, TASK_DAILY);
    int count = DBHelper::GetConfigInt("num_bp_daily_task", DEFAULT_NUM_DAILY_TASK);
    // Too few daily rows: the set is all of them, without the "always" tasks.
    if (static_cast<int>(daily.size()) < count) return ActionsOf(daily);
    // The always tasks come first and do not use up the count: with 2 of them and a count of 3,
    // the set has up to 5 actions.
    std::vector<std::string> actions =
        ActionsOf(DBHelper::GetListDBBattlePassTaskForType(season, TASK_ALWAYS));
    RowList<DBBattlePassTask> pool = daily;
    // Each picked row is erased from the copied pool, so no row is drawn twice. The pool check
    // ends the draw early if the rows run out, and a count of 0 or less draws nothing.
    for (int i = 0; i < count && !pool.empty(); ++i) {
        int pick = RulesQueries::RandomInt(0, static_cast<int>(pool.size()) - 1);
        if (pool[pick]) actions.push_back(pool[pick]->action);
        pool.erase(pool.begin() + pick);
    }
    return actions;
}

// The argument is ignored: the set is drawn for the season stored in the player's record. A caller
// changing season must store it before calling.
void BattlePassUtils::ResetBPDailyTask(int) {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("battle pass: no game data; no daily tasks drawn");
        return;
    }
    ClearGroup(AchievementUtils::TYPE_PASS_DAILY);
    DBUserProperty& p = offline::Props(*gameData);
    p.bp_daily_tasks = DrawDailyActions(p.bp_season);
    DBHelper::SaveGameData(gameData);
}

void BattlePassUtils::ResetBPSeasonTask(int) {
    ClearGroup(AchievementUtils::TYPE_PASS_SEASON);
}

void BattlePassUtils::ResetBPReward(int season) {
    for (const auto& row : DBHelper::GetListBPReward(season)) {
        if (!row) continue;
        SetClaim(*row, BPRewardType::Normal, 0);
        SetClaim(*row, BPRewardType::Premium, 0);
    }
}

// The season is written before the daily reset because ResetBPDailyTask reads it from the record;
// in the other order the new season would start with the old season's tasks. Claims are cleared
// for the given season's rows, so its track starts unclaimed along with the zero balance.
void BattlePassUtils::ResetBP(DBGameData& gameData, int season) {
    DBUserProperty& p = offline::Props(gameData);
    p.bp_purchase = std::string();
    p.bp_token = 0;
    p.bp_season = season;
    p.bp_boost = std::map<std::string, float>{};
    ResetBPReward(season);
    ResetBPDailyTask(season);
    ResetBPSeasonTask(season);
}

void BattlePassUtils::CheckAndRestDailyTask() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("battle pass: no game data; daily reset check skipped");
        return;
    }
    std::string key = GetCurrentBPTaskFrame(TASK_DAILY);
    // The stored frame matches for the rest of the period, which limits the draw to one per period
    // however often this runs.
    if (gameData->data && gameData->data->bp_daily_frame == key) return;
    // A done task left unclaimed keeps the old set until it is claimed, across any number of periods.
    if (HasPendingTask(GetRunningSeason().second)) return;
    ResetBPDailyTask(PlayerSeason());
    // Stamped only after the draw. The early return for a pending task leaves the old frame in
    // place, so the next call tries again.
    gameData->data->bp_daily_frame = key;
    DBHelper::SaveGameData(gameData);
}

// Joins season, daily frame, tokens, purchase and daily actions into one string, so comparing two
// results reveals a change in any of them. Boosts and claimed rewards are not included. Returns an
// empty string when there is no record.
std::string BattlePassUtils::StateKey() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || !gameData->data) return "";
    const DBUserProperty& p = *gameData->data;
    std::string state = std::to_string(p.bp_season) + "|" + p.bp_daily_frame.value_or("") + "|" +
                        std::to_string(p.bp_token) + "|" + p.bp_purchase.value_or("");
    for (const std::string& action : p.bp_daily_tasks.value_or(std::vector<std::string>{})) state += "|" + action;
    return state;
}

void BattlePassUtils::CheckAndResetBattlePass() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData) {
        engine::LogError("battle pass: no game data; season check skipped");
        return;
    }
    // Without this check GetRunningSeason would report season 0, and a player in season 3 would
    // look like one whose season had changed and could lose tokens and purchase.
    if (DBHelper::GetListBPSeasons().empty()) {
        engine::LogWarning("battle pass: no season rows; season check skipped");
        return;
    }
    DBUserProperty& p = offline::Props(*gameData);
    auto [running, season] = GetRunningSeason();
    int current = p.bp_season;
    // A player with no season yet is started on the reported one, even between seasons, when that
    // is the last row's.
    if (current <= 0) {
        ResetBP(*gameData, season);
    } else if (current != season) {
        // The old season's boosts end with it; its state stays while any of its rewards is claimable.
        p.bp_boost = std::map<std::string, float>{};
        // For example, a player in season 3 with a reached but unclaimed reward stays in 3 after
        // season 4 starts. The first check after the last claim moves them to 4.
        if (!HasPendingReward(current)) ResetBP(*gameData, season);
    } else if (running) {
        CheckAndRestDailyTask();
    } else {
        // The stored season is the last one and it is over: its boosts stop, while tokens,
        // purchase and claims stay so rewards can still be collected.
        p.bp_boost = std::map<std::string, float>{};
    }
    DBHelper::SaveGameData(gameData);
}

// --- premium boosts --------------------------------------------------------------------------------

std::vector<EquipmentStat> BattlePassUtils::GetBattlePassStat() {
    std::vector<EquipmentStat> stats;
    DBUserProperty* p = Props();
    if (!p || !p->bp_boost) return stats;
    // Entries are filtered one by one, so an unknown name or a value that is not above 0 is
    // dropped without affecting the rest. Writing the test as !(value > 0) also rejects NaN.
    for (const auto& [name, value] : *p->bp_boost) {
        auto type = EquipmentStat::ParseStatType(name);
        // The name must be the stat's own lower-case name: the parser alone would also take "Hp".
        if (!type || EquipmentStat::StatTypeName(*type) != name || !(value > 0)) continue;
        EquipmentStat stat;
        stat.m_StatType = *type;
        stat.value = value;
        // energy_add is a flat amount; every other stat is applied as a percentage.
        stat.m_Operator =
            *type == ItemStatType::energy_add ? ItemStatOperator::add : ItemStatOperator::percent;
        stats.push_back(stat);
    }
    return stats;
}
