/*
 * Checks season choice, the reward track, the daily draw, the resets and the task recorder of the
 * battle pass against a test database and one player record. A test inserts config rows with the
 * bptest helpers, sets player fields through P(), moves the fixed clock, calls the static
 * utilities and reads the record back. The utilities keep their state outside the fixture, in
 * DBHelper and in the toast presenter, so SetUp installs a fresh record and TearDown removes the
 * presenter. Rows and clock have to be in place before the call under test, because season, period
 * key and locks are all worked out from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BattlePassRows.h"
#include "app/GamePlayerPrefs.h"
#include "game/data/DataTestEnv.h"
#include "liveops/AchievementUtils.h"
#include "liveops/BattlePassUtils.h"
#include "rules/RulesQueries.h"
#include "rules/UserData.h"

namespace {

using bptest::Utc;
using Track = RowList<DBBattlePassReward>;

// Shares one DBGameData between the fixture and DBHelper: a field written through P() is what the
// utilities read next, with no save in between.
class BattlePassTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        // A fixed seed makes the random daily draws come out the same on each run.
        RulesQueries::SeedRandom(11);
        DBHelper::SavePlayerId("player-1");
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "gd-1";
        m_Game->playerUid = "player-1";
        // High enough for reported task lists to be recorded: the level test below shows 3 refused
        // and 4 accepted.
        m_Game->level = 10;
        m_Game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(m_Game);
        // The lambda captures this, so it must not outlive the fixture; TearDown replaces it with
        // an empty function.
        AchievementUtils::SetToastPresenter(
            [this](const std::vector<std::string>& ids) { m_Toasts.push_back(ids); });
    }
    void TearDown() override {
        AchievementUtils::SetToastPresenter({});
        DataTestEnv::TearDown();
    }

    DBUserProperty& P() { return *m_Game->data; }
    // Returns a copy and reads an unset optional as an empty list, so a set that was not drawn and
    // an empty one look alike here.
    std::vector<std::string> DailySet() { return P().bp_daily_tasks.value_or(std::vector<std::string>{}); }

    // Season 1 runs through May 2024, season 2 through June; each has one done-able daily task.
    void TwoSeasons(int dailyCount = 1) {
        // The seasons touch at 1 June 00:00. Ends are exclusive and starts inclusive, so that
        // instant belongs to season 2 and no gap lies between them.
        bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
        bptest::AddSeason(2, Utc(2024, 6, 1), Utc(2024, 7, 1));
        bptest::AddAchievement({.id = "d1"});
        bptest::AddAchievement({.id = "d2"});
        bptest::AddTask(1, "daily", "d1");
        bptest::AddTask(2, "daily", "d2");
        // Each season has a single daily row here, so with a count of 1 the draw has one possible
        // result. A test that passes 2 has to add another row itself.
        bptest::SetConfig("num_bp_daily_task", std::to_string(dailyCount));
    }

    std::shared_ptr<DBGameData> m_Game;
    // One entry per presenter call, each holding the ids passed in that call; an empty vector
    // means the presenter did not run.
    std::vector<std::vector<std::string>> m_Toasts;
    // Built with the fixture, before SetUp runs, and set inside season 1 of most tests, so a test
    // moves it just when it needs another moment.
    bptest::FixedClock m_Clock{Utc(2024, 5, 10, 12)};
};

// --- seasons and keys ------------------------------------------------------------------------------

TEST_F(BattlePassTest, RunningSeasonIsTheFirstRunningRowElseTheLastRow) {
    // The returned pair holds a running flag and a season number, and the number is filled in even
    // when nothing runs. Callers therefore have to test the flag before they treat the season as
    // active.
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddSeason(2, Utc(2024, 5, 20), Utc(2024, 7, 1));    // overlaps season 1
    bptest::AddSeason(3, Utc(2024, 8, 1), Utc(2024, 9, 1), 0);  // hidden
    bptest::AddSeason(4, Utc(2024, 10, 1), Utc(2024, 11, 1));
    struct Case {
        const char* name;
        engine::DateTime now;
        bool running;
        int season;
    };
    // On 25 May both season 1 and season 2 cover the date and row order decides for 1. On 10
    // August the date lies inside hidden season 3, yet the result falls back to the last row, 4,
    // which has not started.
    for (const Case& c : {Case{"exactly at the start", Utc(2024, 5, 1), true, 1},
                          Case{"overlap: first row wins", Utc(2024, 5, 25), true, 1},
                          Case{"exactly at the end", Utc(2024, 6, 1), true, 2},
                          Case{"hidden season never runs", Utc(2024, 8, 10), false, 4},
                          Case{"between seasons", Utc(2024, 7, 15), false, 4},
                          Case{"after the last", Utc(2025, 1, 1), false, 4}}) {
        SCOPED_TRACE(c.name);
        m_Clock.Set(c.now);
        EXPECT_EQ(BattlePassUtils::GetRunningSeason(), std::make_pair(c.running, c.season));
    }
    m_Clock.Set(Utc(2024, 6, 1));
    // The exclusive end holds for the check by number too, and a number without a row counts as
    // not running instead of failing.
    EXPECT_FALSE(BattlePassUtils::IsSeasonRunning(1));
    EXPECT_TRUE(BattlePassUtils::IsSeasonRunning(2));
    EXPECT_FALSE(BattlePassUtils::IsSeasonRunning(99));
}

// Daily keys are whole hours since 2000 divided by the period length, so periods are aligned to
// that fixed point and not to the player's first login. Season keys are the start date without
// leading zeros and without the hour.
TEST_F(BattlePassTest, PeriodKeys) {
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddSeason(2, Utc(2024, 11, 23, 7), Utc(2024, 12, 1));
    // 2024-05-10 12:00 is 213,516 whole hours after 2000-01-01 00:00 UTC.
    m_Clock.Set(Utc(2024, 5, 10, 12));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("daily"), "h_" + std::to_string(213516 / 6));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("season"), "bp_2024_5_1");
    // 17:59 is still hour 213,521, and 213,521 / 6 rounds down to 35,586 as at noon; one minute
    // later 213,522 / 6 gives 35,587.
    m_Clock.Set(Utc(2024, 5, 10, 17, 59));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("daily"), "h_" + std::to_string(213516 / 6));
    m_Clock.Set(Utc(2024, 5, 10, 18));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("daily"), "h_" + std::to_string(213522 / 6));
    // No season runs: the last row's start makes the key.
    m_Clock.Set(Utc(2025, 3, 1));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("season"), "bp_2024_11_23");
    // A new period length changes the key at the same moment, here from 35,586 to 53,379, so a
    // stored key no longer matches after such a config change.
    bptest::SetConfig("bp_daily_time_frame", "4");
    m_Clock.Set(Utc(2024, 5, 10, 12));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("daily"), "h_" + std::to_string(213516 / 4));
}

// The period length is a divisor, so a configured 0 must be replaced before the division. Without
// season rows there is no start date to build from and the season key is empty.
TEST_F(BattlePassTest, NonPositiveDailyPeriodFallsBackToSixHours) {
    bptest::SetConfig("bp_daily_time_frame", "0");
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("daily"), "h_" + std::to_string(213516 / 6));
    EXPECT_EQ(BattlePassUtils::GetCurrentBPTaskFrame("season"), "");  // no season rows at all
}

// bp_purchase holds the key of the season it was bought in. IsPurchasedBP compares it with the
// current season key, which is bp_2024_6_1 on 2 June, while CanClaimPremium accepts a non-empty
// purchase, so earned premium rewards can still be collected after the season ends.
TEST_F(BattlePassTest, PremiumBoughtForAnEndedSeasonStaysClaimableButShowsNotBought) {
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddSeason(2, Utc(2024, 6, 1), Utc(2024, 7, 1));
    auto row = bptest::AddReward(1, 7, 10, "Gold:5", "Ruby:5");
    P().bp_token = 10;
    P().bp_purchase = "bp_2024_5_1";
    EXPECT_TRUE(BattlePassUtils::IsPurchasedBP());
    m_Clock.Set(Utc(2024, 6, 2));
    EXPECT_FALSE(BattlePassUtils::IsPurchasedBP());
    EXPECT_TRUE(BattlePassUtils::CanClaimPremium(row.get()));
}

// --- the reward track ------------------------------------------------------------------------------

TEST_F(BattlePassTest, ClaimFlagsAreStoredUnderTheirKeyAndRemovedWithZero) {
    // The key is made of the reward id and the track, not the season. The two tracks of a row are
    // claimed separately, but rows of different seasons with the same id would share their flags.
    auto row = bptest::AddReward(1, 7, 0, "Gold:5", "Ruby:5");
    EXPECT_EQ(BattlePassUtils::ClaimKey(*row, BPRewardType::Premium), "bpr_7_1");
    BattlePassUtils::SetClaim(*row, BPRewardType::Premium, 1);
    EXPECT_TRUE(BattlePassUtils::IsClaim(*row, BPRewardType::Premium));
    EXPECT_FALSE(BattlePassUtils::IsClaim(*row, BPRewardType::Normal));
    EXPECT_EQ(DBHelper::GetUserProperty("bpr_7_1", ""), "1");
    EXPECT_TRUE(DBHelper::IsSavePending());
    // Storing 0 erases the property instead of keeping a "0" entry, so the saved map holds no
    // leftovers of cleared claims.
    BattlePassUtils::SetClaim(*row, BPRewardType::Premium, 0);
    EXPECT_FALSE(BattlePassUtils::IsClaim(*row, BPRewardType::Premium));
    EXPECT_EQ(P().user_property->count("bpr_7_1"), 0u);
}

TEST_F(BattlePassTest, ClaimTestsOfBothTracks) {
    struct Case {
        const char* name;
        std::string normal;
        std::string premium;
        int tokens;
        std::string purchase;
        bool claimedNormal;
        bool canNormal;
        bool canPremium;
    };
    int rewardId = 0;
    // A claim needs the threshold reached (10 of 10 passes, 9 fails), a non-empty reward box and
    // no earlier claim on that track; premium also needs a purchase. The last case shows that a
    // claimed free reward does not block the premium one.
    for (const Case& c : {Case{"reached, bought", "Gold:1", "Ruby:1", 10, "bp_x", false, true, true},
                          Case{"tokens short", "Gold:1", "Ruby:1", 9, "bp_x", false, false, false},
                          Case{"not bought", "Gold:1", "Ruby:1", 10, "", false, true, false},
                          Case{"empty boxes", "", "", 10, "bp_x", false, false, false},
                          Case{"free claimed", "Gold:1", "Ruby:1", 10, "bp_x", true, false, true}}) {
        SCOPED_TRACE(c.name);
        // A new reward id per case gives each row its own claim keys, so a flag set in one case
        // cannot affect another.
        auto row = bptest::AddReward(1, ++rewardId, 10, c.normal, c.premium);
        P().bp_token = c.tokens;
        P().bp_purchase = c.purchase;
        if (c.claimedNormal) BattlePassUtils::SetClaim(*row, BPRewardType::Normal, 1);
        EXPECT_EQ(BattlePassUtils::CanClaimNormal(row.get()), c.canNormal);
        EXPECT_EQ(BattlePassUtils::CanClaimPremium(row.get()), c.canPremium);
    }
    EXPECT_FALSE(BattlePassUtils::CanClaimNormal(nullptr));
    EXPECT_FALSE(BattlePassUtils::CanClaimPremium(nullptr));
}

// The three rows need 10, 30 and 60 tokens. Functions taking an index look at that row and the one
// after it, which is why the last row is a special case.
TEST_F(BattlePassTest, TrackThresholdsSkipsAndNextReward) {
    bptest::AddReward(1, 1, 10, "Gold:1", "");
    bptest::AddReward(1, 2, 30, "Gold:1", "");
    bptest::AddReward(1, 3, 60, "Gold:1", "");
    Track track = DBHelper::GetListBPReward(1);
    ASSERT_EQ(track.size(), 3u);
    // Index 0 yields the threshold of row 1. After the last row there is no next threshold, and -1
    // says so.
    EXPECT_EQ(BattlePassUtils::GetNextThreshold(track, 0), 30);
    EXPECT_EQ(BattlePassUtils::GetNextThreshold(track, 2), -1);
    struct Case {
        int tokens;
        int nextReward;
        bool skip0;
        int skipTokens1;
        bool skipLast;
    };
    // The next reward is the first row not yet reached, or -1 when all are. Skipping is possible
    // just from the row the player currently stands on: with 35 tokens that is row 1, and the
    // price is 60 - 35 = 25, while row 0 with 10 tokens can skip towards 30.
    for (const Case& c :
         {Case{5, 0, false, 0, false}, Case{10, 1, true, 0, false}, Case{35, 2, false, 25, false},
          Case{60, -1, false, 0, false}, Case{99, -1, false, 0, false}}) {
        SCOPED_TRACE(c.tokens);
        P().bp_token = c.tokens;
        EXPECT_EQ(BattlePassUtils::GetNextRewardIndex(track), c.nextReward);
        EXPECT_EQ(BattlePassUtils::CanSkip(track, 0), c.skip0);
        EXPECT_EQ(BattlePassUtils::GetSkipTokens(track, 1), c.skipTokens1);
        // The last row has nothing to skip to, so this stays false even at 60 and 99 tokens.
        EXPECT_EQ(BattlePassUtils::CanSkip(track, 2), c.skipLast);
    }
}

// --- tokens and boosts -----------------------------------------------------------------------------

TEST_F(BattlePassTest, TokenCountIsTheNumberAfterTheFirstColon) {
    struct Case {
        const char* gachabox;
        int tokens;
    };
    // Text that does not parse as a number counts as 0 instead of throwing, and a second colon
    // ends the number, so "Token:7:2" is 7.
    for (const Case& c : {Case{"Token:15", 15}, Case{"Token", 0}, Case{"Token:abc", 0}, Case{"Token:7:2", 7},
                          Case{"", 0}, Case{"Token:", 0}}) {
        SCOPED_TRACE(c.gachabox);
        std::string id = std::string("t_") + c.gachabox;
        bptest::AddAchievement({.id = id, .gachabox = c.gachabox});
        // The task row is not saved. The count is found through its action, which names the
        // achievement whose gachabox holds the tokens.
        DBBattlePassTask task;
        task.action = id;
        EXPECT_EQ(BattlePassUtils::GetTokenCount(&task), c.tokens);
    }
    // An action without an achievement and a null task both give 0, so callers can add up tokens
    // without checking first.
    DBBattlePassTask missing;
    missing.action = "nobody";
    EXPECT_EQ(BattlePassUtils::GetTokenCount(&missing), 0);
    EXPECT_EQ(BattlePassUtils::GetTokenCount(nullptr), 0);
}

// Four entries give two stats: "Hp" fails on its capital letter and dodge has the value 0. The
// indexes below rely on std::map order, in which "energy_add" sorts before "hp".
TEST_F(BattlePassTest, BoostsBecomeHeroStatsByExactName) {
    P().bp_boost =
        std::map<std::string, float>{{"energy_add", 5.f}, {"hp", 0.1f}, {"Hp", 0.2f}, {"dodge", 0.f}};
    auto stats = BattlePassUtils::GetBattlePassStat();
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[0].m_StatType, ItemStatType::energy_add);
    EXPECT_EQ(stats[0].m_Operator, ItemStatOperator::add);
    EXPECT_FLOAT_EQ(stats[0].value, 5.f);
    EXPECT_EQ(stats[1].m_StatType, ItemStatType::hp);
    EXPECT_EQ(stats[1].m_Operator, ItemStatOperator::percent);
    EXPECT_FLOAT_EQ(stats[1].value, 0.1f);
    // A player record whose boosts were never set must give an empty list, not a failure.
    P().bp_boost.reset();
    EXPECT_TRUE(BattlePassUtils::GetBattlePassStat().empty());
}

// --- daily draw and task lists ---------------------------------------------------------------------

TEST_F(BattlePassTest, DailyDrawTakesAlwaysTasksThenDistinctDrawnRows) {
    // The first draw finds two daily rows, fewer than it wants, so it takes both in table order
    // and leaves out the always row. With five rows it puts the always task first and adds three
    // drawn ones.
    P().bp_season = 1;
    bptest::AddTask(1, "daily", "a");
    bptest::AddTask(1, "daily", "b");
    bptest::AddTask(1, "always", "login");
    BattlePassUtils::ResetBPDailyTask(1);
    EXPECT_EQ(DailySet(), (std::vector<std::string>{"a", "b"})) << "too few daily rows: no always tasks";

    for (const char* action : {"c", "d", "e"}) bptest::AddTask(1, "daily", action);
    bptest::AddTask(2, "daily", "other-season");
    // Several rounds are run because one random draw could be distinct by luck. The set checks
    // below do not depend on which rows come out.
    for (int round = 0; round < 5; ++round) {
        BattlePassUtils::ResetBPDailyTask(1);
        auto set = DailySet();
        ASSERT_EQ(set.size(), 4u);
        EXPECT_EQ(set[0], "login");
        std::set<std::string> drawn(set.begin() + 1, set.end());
        EXPECT_EQ(drawn.size(), 3u) << "drawn rows are distinct";
        // Single-letter actions turn find into a membership test; "other-season" is not a
        // substring of "abcde", so a row leaking in from season 2 would fail here.
        for (const auto& action : drawn) EXPECT_TRUE(std::string("abcde").find(action) != std::string::npos);
    }
    EXPECT_TRUE(DBHelper::IsSavePending());
}

// Clearing goes by the achievement's type, PassDaily against PassSeason. Neither achievement has a
// task row, so a clear that walked the task lists would miss daily1.
TEST_F(BattlePassTest, DailyDrawClearsTheDailyGroupOnly) {
    bptest::AddAchievement({.id = "daily1", .type = "PassDaily"});
    bptest::AddAchievement({.id = "season1", .type = "PassSeason"});
    for (const char* id : {"daily1", "season1"}) {
        UserData::SetDataInt(id, 3);
        AchievementUtils::SetAchievementComplete(id);
        // Storing 1 marks the notice as shown and makes CanNoti false; the reset has to lift it so
        // that the task can notify again in its next period.
        AchievementUtils::SetNoti(id, 1);
    }
    BattlePassUtils::ResetBPDailyTask(0);
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("daily1"), 0);
    EXPECT_FALSE(AchievementUtils::GetAchievementComplete("daily1"));
    EXPECT_TRUE(AchievementUtils::CanNoti("daily1"));
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("season1"), 3);
    EXPECT_TRUE(AchievementUtils::GetAchievementComplete("season1"));
    EXPECT_FALSE(AchievementUtils::CanNoti("season1"));
}

// Asking for the daily list has a side effect: when no set is stored it draws one and keeps it in
// bp_daily_tasks. The season list is a plain filter by season and type.
TEST_F(BattlePassTest, TaskListsGiveSeasonTasksOrTheDailySetDrawnWhenEmpty) {
    P().bp_season = 1;
    bptest::AddTask(1, "daily", "a");
    bptest::AddTask(1, "season", "s1");
    bptest::AddTask(2, "season", "s2");
    auto daily = DBHelper::GetListBPTask(1, "daily");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0]->action, "a");
    EXPECT_EQ(DailySet(), std::vector<std::string>{"a"});
    auto season = DBHelper::GetListBPTask(1, "season");
    ASSERT_EQ(season.size(), 1u);
    EXPECT_EQ(season[0]->action, "s1");
    // The daily set is kept once drawn: a row added later is not in it.
    bptest::AddTask(1, "daily", "b");
    EXPECT_EQ(DBHelper::GetListRandomBPDailyTask(1).size(), 1u);
}

// --- resets ----------------------------------------------------------------------------------------

TEST_F(BattlePassTest, DailyResetWaitsForAPendingClaim) {
    // With a count of 2 and d3 added, season 1 has exactly two daily rows, so d1 is sure to be in
    // the set whatever the random draw gives.
    TwoSeasons(2);
    bptest::AddAchievement({.id = "d3"});
    bptest::AddTask(1, "daily", "d3");
    P().bp_season = 1;
    P().bp_daily_frame = BattlePassUtils::GetCurrentBPTaskFrame("daily");
    BattlePassUtils::ResetBPDailyTask(1);
    UserData::SetDataInt("d1", 1);  // d1 is done, not claimed
    std::string oldFrame = *P().bp_daily_frame;

    // Noon plus 13 hours is hour 213,529, which moves the key from h_35586 to h_35588. The period
    // has clearly changed, so the unclaimed d1 is what holds the reset back.
    m_Clock.AddHours(13);
    BattlePassUtils::CheckAndRestDailyTask();
    // The old key must stay as well. If the new one were stored while the reset is put off, the
    // next check would see no change and the reset would be lost.
    EXPECT_EQ(*P().bp_daily_frame, oldFrame);
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("d1"), 1) << "the old set stays";

    // Claiming d1 removes the obstacle, and the same check now stores the new key and clears
    // progress and claim together.
    AchievementUtils::SetAchievementComplete("d1");
    BattlePassUtils::CheckAndRestDailyTask();
    EXPECT_EQ(*P().bp_daily_frame, BattlePassUtils::GetCurrentBPTaskFrame("daily"));
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("d1"), 0);
    EXPECT_FALSE(AchievementUtils::GetAchievementComplete("d1"));
}

// A new player has bp_season 0, which differs from running season 1, so the first call does the
// season reset and draws the daily set. It leaves bp_daily_frame unset; the second call finds the
// season unchanged and moves on to the daily check.
TEST_F(BattlePassTest, FirstSeasonCheckResetsAndTheNextStoresTheDailyFrame) {
    TwoSeasons();
    P().bp_token = 40;
    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_season, 1);
    EXPECT_EQ(P().bp_token, 0);
    EXPECT_EQ(DailySet(), std::vector<std::string>{"d1"});
    EXPECT_FALSE(P().bp_daily_frame.has_value());
    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_daily_frame, BattlePassUtils::GetCurrentBPTaskFrame("daily"));
}

// A season change is put off while the old track still has a reward to collect, since resetting
// tokens and purchase would make it unreachable. Boosts do not wait: they end with the season they
// were bought for.
TEST_F(BattlePassTest, SeasonChangeKeepsTheOldPassWhileARewardIsClaimable) {
    TwoSeasons();
    // Threshold 10 with 15 tokens makes the free reward claimable. The premium box is empty, so
    // one claim is enough to release the reset.
    auto oldRow = bptest::AddReward(1, 1, 10, "Gold:5", "");
    auto newRow = bptest::AddReward(2, 2, 0, "Gold:5", "Ruby:1");
    P().bp_season = 1;
    P().bp_token = 15;
    P().bp_purchase = "bp_2024_5_1";
    P().bp_boost = std::map<std::string, float>{{"hp", 0.1f}};
    BattlePassUtils::SetClaim(*newRow, BPRewardType::Premium, 1);  // a stale flag of the new season
    m_Clock.Set(Utc(2024, 6, 3));

    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_season, 1);
    EXPECT_EQ(P().bp_token, 15);
    EXPECT_EQ(P().bp_purchase, "bp_2024_5_1");
    EXPECT_TRUE(P().bp_boost->empty());

    BattlePassUtils::SetClaim(*oldRow, BPRewardType::Normal, 1);
    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_season, 2);
    EXPECT_EQ(P().bp_token, 0);
    EXPECT_EQ(P().bp_purchase, "");
    // The reset also removes claim flags on the new season's rows; otherwise a stale flag would
    // block a reward the player has not collected.
    EXPECT_FALSE(BattlePassUtils::IsClaim(*newRow, BPRewardType::Premium));
    EXPECT_EQ(DailySet(), std::vector<std::string>{"d2"});
}

// Season 1 has no reward rows here, so nothing delays the change. s1 has no task row either, which
// shows that the season group is cleared by achievement type.
TEST_F(BattlePassTest, SeasonResetClearsTheSeasonGroup) {
    TwoSeasons();
    bptest::AddAchievement({.id = "s1", .type = "PassSeason"});
    P().bp_season = 1;
    UserData::SetDataInt("s1", 4);
    AchievementUtils::SetAchievementComplete("s1");
    AchievementUtils::SetNoti("s1", 1);
    m_Clock.Set(Utc(2024, 6, 3));
    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_season, 2);
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("s1"), 0);
    EXPECT_FALSE(AchievementUtils::GetAchievementComplete("s1"));
    EXPECT_TRUE(AchievementUtils::CanNoti("s1"));
}

// With nothing running, the fallback to the last row still gives season 2, equal to the stored
// one, so no reset starts. The tokens stay, and the boosts go because their season is over.
TEST_F(BattlePassTest, AfterTheLastSeasonTheStateStaysWithoutBoosts) {
    TwoSeasons();
    P().bp_season = 2;
    P().bp_token = 30;
    P().bp_boost = std::map<std::string, float>{{"hp", 0.1f}};
    m_Clock.Set(Utc(2024, 8, 1));
    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_season, 2);
    EXPECT_EQ(P().bp_token, 30);
    EXPECT_TRUE(P().bp_boost->empty());
}

TEST_F(BattlePassTest, SeasonCheckWithoutSeasonRowsChangesNothing) {
    P().bp_token = 30;
    BattlePassUtils::CheckAndResetBattlePass();
    EXPECT_EQ(P().bp_token, 30);
    EXPECT_EQ(P().bp_season, 0);
}

// --- task recorder ---------------------------------------------------------------------------------

TEST_F(BattlePassTest, CompareOperators) {
    // The saved value is the left operand and the configured one the right. Equality is written
    // "="; "==" and an empty operator are unknown and give false, so an achievement with such a
    // comparison does not succeed through this check.
    struct Case {
        const char* op;
        int saved;
        int base;
        bool result;
    };
    for (const Case& c :
         {Case{">", 3, 2, true}, Case{">", 2, 2, false}, Case{">=", 2, 2, true}, Case{"<", 1, 2, true},
          Case{"<", 2, 2, false}, Case{"<=", 2, 2, true}, Case{"=", 2, 2, true}, Case{"=", 3, 2, false},
          Case{"==", 2, 2, false}, Case{"", 2, 2, false}}) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.saved));
        EXPECT_EQ(AchievementUtils::CheckValue(c.op, c.saved, c.base), c.result);
    }
}

// The rtype decides how a new value joins the kept one: 0 adds (2 + 3 = 5), 1 keeps the larger (5
// over 3) and 2 keeps the smaller (7, then 2, with 6 ignored).
TEST_F(BattlePassTest, RecordRules) {
    P().bp_season = 1;
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "acc", .type = "PassSeason", .variable = "Kills", .rtype = 0});
    bptest::AddAchievement({.id = "max", .type = "PassSeason", .variable = "Best", .rtype = 1});
    bptest::AddAchievement(
        {.id = "min", .type = "PassSeason", .variable = "Hits", .comparison = "<=", .value = 3, .rtype = 2});
    for (const char* action : {"acc", "max", "min"}) bptest::AddTask(1, "season", action);
    // An unrecorded minimum reads as 999, not 0. With 0 the goal "<= 3" would count as met before
    // anything was recorded.
    EXPECT_EQ(AchievementUtils::GetAchivementValue("min"), 999);
    EXPECT_FALSE(AchievementUtils::CheckAchievementSuccess("min"));

    AchievementUtils::RecordAchievement("Kills", 2);
    AchievementUtils::RecordAchievement("Kills", 3);
    AchievementUtils::RecordAchievement("Best", 5);
    AchievementUtils::RecordAchievement("Best", 3);
    // 999 is not below the assumed 999, so no property is written and the minimum still counts as
    // unrecorded.
    AchievementUtils::RecordAchievement("Hits", 999);
    EXPECT_FALSE(P().user_property->count("min")) << "999 into a fresh Min stores nothing";
    AchievementUtils::RecordAchievement("Hits", 7);
    EXPECT_EQ(AchievementUtils::GetAchivementValue("min"), 7);
    EXPECT_FALSE(AchievementUtils::CheckAchievementSuccess("min"));
    AchievementUtils::RecordAchievement("Hits", 2);
    AchievementUtils::RecordAchievement("Hits", 6);
    EXPECT_EQ(AchievementUtils::GetAchivementValue("acc"), 5);
    EXPECT_EQ(AchievementUtils::GetAchivementValue("max"), 5);
    EXPECT_EQ(AchievementUtils::GetAchivementValue("min"), 2);
    EXPECT_TRUE(AchievementUtils::CheckAchievementSuccess("min"));
}

// Without a value passed in, the progress key has to reach the configured value: 4 fails against 5
// although "4 < 5" holds, and 5 passes. With a value passed in, the row's own comparison applies,
// so 1 < 5 succeeds.
TEST_F(BattlePassTest, WorldAchievementsCompareTheirProgressKeyWhateverTheComparison) {
    auto row = bptest::AddAchievement(
        {.id = "World2Clear", .variable = "World2.Levels", .comparison = "<", .value = 5});
    UserData::SetDataInt("World2.Levels", 4);
    EXPECT_FALSE(AchievementUtils::CheckAchievementSuccess(*row));
    UserData::SetDataInt("World2.Levels", 5);
    EXPECT_TRUE(AchievementUtils::CheckAchievementSuccess("World2Clear"));
    EXPECT_TRUE(AchievementUtils::CheckAchievementSuccess(*row, 1)) << "a kept value uses the comparison";
    EXPECT_FALSE(AchievementUtils::CheckAchievementSuccess("no-such-achievement"));
}

// The overload taking a list of TaskModel checks the player's level, while the one taking a single
// code does not. At level 3 the list is dropped and the single code still records; at level 4 the
// list goes through.
TEST_F(BattlePassTest, RecordingNeedsThePlayerLevelOnlyForReportedLists) {
    P().bp_season = 1;
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "promote", .type = "PassSeason", .variable = "CharacterPromote"});
    bptest::AddAchievement({.id = "event", .type = "PassSeason", .variable = "PlayEvent"});
    bptest::AddTask(1, "season", "promote");
    bptest::AddTask(1, "season", "event");
    m_Game->level = 3;
    AchievementUtils::RecordAchievement({TaskModel(BattlePassTaskNameCode::PlayEvent, 1)});
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("event"), 0);
    AchievementUtils::RecordAchievement(BattlePassTaskNameCode::CharacterPromote, 1);
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("promote"), 1);
    m_Game->level = 4;
    AchievementUtils::RecordAchievement({TaskModel(BattlePassTaskNameCode::PlayEvent, 1)});
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("event"), 1);
}

// The last argument of AddTask is the number of days after the season start at which the task
// opens: 1 May plus 3 days is 4 May 00:00, so 3 May 23:00 is still locked.
TEST_F(BattlePassTest, LockedSeasonTasksRecordNothing) {
    P().bp_season = 1;
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "late", .type = "PassSeason", .variable = "PlayRun", .value = 3});
    auto task = bptest::AddTask(1, "season", "late", 3);
    m_Clock.Set(Utc(2024, 5, 3, 23));
    EXPECT_FALSE(BattlePassUtils::CanUnlockTask(*task));
    AchievementUtils::RecordAchievement(BattlePassTaskNameCode::PlayRun, 3);
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("late"), 0);
    EXPECT_TRUE(m_Toasts.empty());
    m_Clock.Set(Utc(2024, 5, 4));
    AchievementUtils::RecordAchievement(BattlePassTaskNameCode::PlayRun, 3);
    // The result is 3 and not 6: progress made while the task was locked is dropped, not held back
    // and added later.
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("late"), 3);
    P().bp_season = 9;  // a season without a row keeps its tasks locked
    EXPECT_FALSE(BattlePassUtils::CanUnlockTask(*task));
}

// Of three tasks fed by the same variable just run1 is listed: run2 is done but already claimed,
// and run3 has 3 of 10. The presenter gets one list per recording, not one call per task.
TEST_F(BattlePassTest, ToastListsNewlyDoneUnclaimedTasksOnce) {
    P().bp_season = 1;
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "run1", .type = "PassSeason", .variable = "PlayRun"});
    bptest::AddAchievement({.id = "run2", .type = "PassSeason", .variable = "PlayRun"});
    bptest::AddAchievement({.id = "run3", .type = "PassSeason", .variable = "PlayRun", .value = 10});
    for (const char* action : {"run1", "run2", "run3"}) bptest::AddTask(1, "season", action);
    AchievementUtils::SetAchievementComplete("run2");
    AchievementUtils::RecordAchievement(BattlePassTaskNameCode::PlayRun, 3);
    ASSERT_EQ(m_Toasts.size(), 1u);
    EXPECT_EQ(m_Toasts[0], std::vector<std::string>{"run1"});
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("run2"), 3) << "a claimed task still records";

    // Recording did not mark the id, since the first call still returns it. MarkToasted filters
    // out ids shown before and stores the rest in the preferences, so whoever displays the toast
    // has to call it.
    EXPECT_EQ(AchievementUtils::MarkToasted(m_Toasts[0]), std::vector<std::string>{"run1"});
    EXPECT_TRUE(AchievementUtils::MarkToasted({"run1"}).empty()) << "an id toasted once is not listed again";
    EXPECT_EQ(GamePlayerPrefs::GetInt("pref_achievement_noti_run1"), 1);
}

// Progress belongs to the achievement id, but recording walks the task rows, so each of the two
// rows adds 2 and the total is 4. The goal of 100 keeps completion out of the test.
TEST_F(BattlePassTest, TwoTaskRowsOfOneAchievementRecordTwice) {
    P().bp_season = 1;
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "kills", .type = "PassSeason", .variable = "KillBoss", .value = 100});
    bptest::AddTask(1, "season", "kills");
    bptest::AddTask(1, "season", "kills");
    AchievementUtils::RecordAchievement(BattlePassTaskNameCode::KillBoss, 2);
    EXPECT_EQ(AchievementUtils::GetAchievementProgress("kills"), 4);
}

// Pending means done and not yet claimed, in either list. The test draws no daily set itself,
// because the task list draws one when none is stored.
TEST_F(BattlePassTest, PendingTaskLooksAtTheDailySetThenTheSeasonTasks) {
    P().bp_season = 1;
    bptest::AddSeason(1, Utc(2024, 5, 1), Utc(2024, 6, 1));
    bptest::AddAchievement({.id = "d1"});
    bptest::AddAchievement({.id = "s1", .type = "PassSeason"});
    bptest::AddTask(1, "daily", "d1");
    bptest::AddTask(1, "season", "s1", 30);  // still locked: the pending test does not look at locks
    EXPECT_FALSE(BattlePassUtils::HasPendingTask(1));
    UserData::SetDataInt("s1", 1);
    EXPECT_TRUE(BattlePassUtils::HasPendingTask(1));
    AchievementUtils::SetAchievementComplete("s1");
    EXPECT_FALSE(BattlePassUtils::HasPendingTask(1));
    UserData::SetDataInt("d1", 1);
    EXPECT_TRUE(BattlePassUtils::HasPendingTask(1));
}

// Claimed and granted share one stored property, Login_rc. Setting the claimed flag must not
// overwrite a grant, granting also sets the flag, and clearing the property or resetting the claim
// removes both at once.
TEST_F(BattlePassTest, ClaimGrantIsKeptInTheClaimedFlag) {
    AchievementUtils::SetAchievementComplete("Login");
    EXPECT_FALSE(AchievementUtils::IsClaimGranted("Login")) << "a flag set by a screen is not a grant";
    AchievementUtils::SetClaimGranted("Login");
    EXPECT_TRUE(AchievementUtils::GetAchievementComplete("Login"));
    AchievementUtils::SetAchievementComplete("Login");
    EXPECT_TRUE(AchievementUtils::IsClaimGranted("Login")) << "setting the flag again keeps the grant";
    DBHelper::ClearUserProperty("Login_rc");  // the daily login check reopens the task
    AchievementUtils::SetAchievementComplete("Login");
    EXPECT_FALSE(AchievementUtils::IsClaimGranted("Login"));
    AchievementUtils::SetClaimGranted("Login");
    AchievementUtils::ResetAchievementComplete("Login");
    EXPECT_FALSE(AchievementUtils::GetAchievementComplete("Login"));
    EXPECT_FALSE(AchievementUtils::IsClaimGranted("Login"));
}

}  // namespace
