// Event windows, the daily reset, the per-event counters and the lists of the event cells.
#include <gtest/gtest.h>

#include "data/tables/BattlePassTables.h"
#include "data/tables/EventTables.h"
#include "game/data/DataTestEnv.h"
#include "liveops/AchievementUtils.h"
#include "liveops/EventUtils.h"
#include "rules/UserData.h"

namespace {

using engine::DateTime;

// Event starts are given relative to this moment. Noon keeps half-day offsets away from midnight,
// and the matching daily key is 2024_3_5.
const DateTime kNow(2024, 3, 5, 12, 0, 0);

// Builds a row in memory; code that looks events up by name finds it after Save. The data object
// is allocated so that a test can fill in rewards directly.
std::shared_ptr<DBEvent> Event(int id, const std::string& code, DateTime start, int repeat, int duration,
                               int worldId = 50) {
    auto row = std::make_shared<DBEvent>();
    row->id = id;
    row->name_code = code;
    row->start_date = start;
    row->day_repeat = repeat;
    row->duration = duration;
    row->worldId = worldId;
    row->difficult = 3;
    row->data = std::make_shared<DBEVentData>();
    return row;
}

// The variable comes from LevelsVariable, so the row reads the same progress that
// SetEventRoomComplete writes for that world and difficulty.
std::shared_ptr<DBAchievement> Achievement(int id, const std::string& achieveId, int world, int difficulty,
                                           int value) {
    auto row = std::make_shared<DBAchievement>();
    row->id = id;
    row->achieveId = achieveId;
    row->type = "World" + std::to_string(world);
    row->variable = EventUtils::LevelsVariable(world, difficulty);
    row->comparison = ">=";
    row->value = value;
    row->gachabox = "Gold:10";
    return row;
}

class EventUtilsTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        m_ServerNow = kNow;
        // The clock reads m_ServerNow on each call, so changing the member moves time. It captures
        // this and must be removed before the fixture goes away.
        EventUtils::SetServerClock([this] { return m_ServerNow; });
        auto game = std::make_shared<DBGameData>();
        game->uid = "gd-1";
        game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(game);
    }

    void TearDown() override {
        EventUtils::SetServerClock({});
        // Cleared for every test, since a tester check left in place would make all events of
        // later tests look running.
        EventUtils::SetTesterCheck({});
        DataTestEnv::TearDown();
    }

    template <class T>
    void Save(const RowList<T>& rows) {
        DBHelper::SaveConfigs<T>(&rows);
    }

    DateTime m_ServerNow;
};

// Windows open at the start date plus multiples of the repeat and last for the duration. With 7
// and 2, day 8.5 lies in the window of days 7 to 9, and day 10 lies between windows, so the next
// one, from day 14, is returned with running false. A repeat of 0 gives one window, returned even
// when it is over.
TEST_F(EventUtilsTest, WindowsRepeatFromTheStartDate) {
    struct Case {
        const char* name;
        double daysSinceStart;
        int repeat, duration;
        bool running;
        double windowStartDay;
    } cases[] = {
        {"between two windows", 10, 7, 2, false, 14},
        {"inside the second window", 8.5, 7, 2, true, 7},
        {"single window already past", 5, 0, 3, false, 0},
        {"not started yet", -1, 7, 2, false, 0},
        {"first window", 0.5, 7, 2, true, 0},
    };
    for (const Case& c : cases) {
        DateTime start = kNow.AddDays(-c.daysSinceStart);
        auto event = Event(1, "E", start, c.repeat, c.duration);
        EventWindow window = EventUtils::GetEventAvailable(*event);
        EXPECT_EQ(window.running, c.running) << c.name;
        EXPECT_EQ(window.start, start.AddDays(c.windowStartDay)) << c.name;
        // The end is the last second inside the window, one second before the duration is used up,
        // so it can be shown as an inclusive date.
        EXPECT_EQ(window.end, start.AddDays(c.windowStartDay + c.duration).AddSeconds(-1)) << c.name;
    }
}

// For testers the row's own dates are ignored: an event starting in 30 days gets today's window,
// from 00:00:00 to 23:59:59.
TEST_F(EventUtilsTest, TestersSeeEveryEventRunningToday) {
    EventUtils::SetTesterCheck([] { return true; });
    auto event = Event(1, "E", kNow.AddDays(30), 7, 2);
    EventWindow window = EventUtils::GetEventAvailable(*event);
    EXPECT_TRUE(window.running);
    EXPECT_EQ(window.start, DateTime(2024, 3, 5));
    EXPECT_EQ(window.end, DateTime(2024, 3, 5, 23, 59, 59));
}

// Expired here means not running now: Early has yet to begin and still counts, as does a name
// without a row. The list order puts running events first and then upcoming ones by start.
TEST_F(EventUtilsTest, ExpiryAndListOrder) {
    auto running = Event(1, "Running", kNow.AddDays(-1), 7, 3);
    auto early = Event(2, "Early", kNow.AddDays(2), 0, 3);
    auto late = Event(3, "Late", kNow.AddDays(5), 0, 3);
    Save(RowList<DBEvent>{running, early, late});
    EXPECT_FALSE(EventUtils::IsExpiredEvent("Running"));
    EXPECT_TRUE(EventUtils::IsExpiredEvent("Early"));
    EXPECT_TRUE(EventUtils::IsExpiredEvent("Gone"));
    EXPECT_TRUE(EventUtils::CompareEvent(*running, *early));
    EXPECT_TRUE(EventUtils::CompareEvent(*early, *late));
    EXPECT_FALSE(EventUtils::CompareEvent(*late, *running));
}

// Unpadded keys are fit for equality tests but not for sorting: as text, "2024_3_10" comes before
// "2024_3_5".
TEST_F(EventUtilsTest, DailyKeyHasNoLeadingZeros) {
    EXPECT_EQ(EventUtils::DailyKey(DateTime(2024, 3, 5, 23, 59, 0)), "2024_3_5");
    EXPECT_EQ(EventUtils::DailyKey(DateTime(2025, 1, 1)), "2025_1_1");
    EXPECT_EQ(EventUtils::DailyKey(DateTime(2025, 12, 31)), "2025_12_31");
}

// Property names end in the event's name code, so two events with the same code would share
// counters. A shard run of 0 is stored as "0", while attempts and recharges of 0 are erased.
TEST_F(EventUtilsTest, CountersAreStoredPerEventAndZeroRemovesAttemptsAndRecharges) {
    auto event = Event(1, "E", kNow, 0, 1);
    EventUtils::SetAttemp(*event, 2);
    EventUtils::SetRecharge(*event, 1);
    EventUtils::SetShardRun(*event, 3);
    EventUtils::SetEventDiff(*event, 2);
    EXPECT_EQ(DBHelper::GetUserProperty("event_attempt_E", ""), "2");
    EXPECT_EQ(DBHelper::GetUserProperty("event_recharge_E", ""), "1");
    EXPECT_EQ(DBHelper::GetUserProperty("event_sr_E", ""), "3");
    EXPECT_EQ(DBHelper::GetUserProperty("event_diff_E", ""), "2");
    EventUtils::SetAttemp(*event, 0);
    EventUtils::SetRecharge(*event, 0);
    EventUtils::SetShardRun(*event, 0);
    // The default "<absent>" tells a missing property from a stored zero, which the getter cannot
    // do because it returns 0 for both.
    EXPECT_EQ(DBHelper::GetUserProperty("event_attempt_E", "<absent>"), "<absent>");
    EXPECT_EQ(DBHelper::GetUserProperty("event_recharge_E", "<absent>"), "<absent>");
    EXPECT_EQ(DBHelper::GetUserProperty("event_sr_E", "<absent>"), "0");
    EXPECT_EQ(EventUtils::GetAttemp(*event), 0);
}

// With three difficulties the index runs from 0 to 2 and then returns to 0; with one it stays at
// 0. A difficulty without a name shows its number.
TEST_F(EventUtilsTest, DifficultyStepsAroundAndHasItsName) {
    auto event = Event(1, "E", kNow, 0, 1);
    EXPECT_EQ(EventUtils::NextDifficulty(*event, 1), 2);
    EXPECT_EQ(EventUtils::NextDifficulty(*event, 2), 0);
    event->difficult = 1;
    EXPECT_EQ(EventUtils::NextDifficulty(*event, 0), 0);
    // Without a language table the name code itself shows.
    EXPECT_EQ(EventUtils::GetDifficultString(3), "nightmare");
    EXPECT_EQ(EventUtils::GetDifficultString(7), "7");
}

// Prepares one running and one closed event with the same used counters, progress and claims, so
// the tests can tell what a new day resets for both and what it clears for the closed one.
class EventResetTest : public EventUtilsTest {
protected:
    void SetUp() override {
        EventUtilsTest::SetUp();
        m_Open = Event(1, "Open", kNow.AddDays(-1), 7, 3, 50);
        // Started five days ago with a duration of 3 and a repeat of 7, it ended on day 3 and
        // reopens on day 7, so today falls in the gap.
        m_Closed = Event(2, "Closed", kNow.AddDays(-5), 7, 3, 60);
        Save(RowList<DBEvent>{m_Open, m_Closed});
        Save(RowList<DBAchievement>{Achievement(1, "World50.0.r3", 50, 0, 3),
                                    Achievement(2, "World60.0.r3", 60, 0, 3),
                                    Achievement(3, "World60.3.r1", 60, 3, 1)});
        for (const auto& event : {m_Open, m_Closed}) {
            EventUtils::SetAttemp(*event, 2);
            EventUtils::SetRecharge(*event, 1);
            EventUtils::SetShardRun(*event, 1);
            UserData::SetEventRoomComplete(event->worldId, 0, 4);
        }
        // Difficulty 3 lies beyond the 0 to 2 that NextDifficulty steps through, so a clear
        // limited to that range would leave this entry behind.
        UserData::SetEventRoomComplete(60, 3, 2);
        for (const char* id : {"World50.0.r3", "World60.0.r3", "World60.3.r1"})
            AchievementUtils::SetAchievementComplete(id);
        // The stored key is yesterday's, which makes the next check see a new day.
        UserData::SetDataString(EventUtils::EVENT_DAILY_TIME, "2024_3_4");
    }

    std::shared_ptr<DBEvent> m_Open, m_Closed;
};

// Counters are per day and reset for both events. Progress and claims belong to a window, so they
// go just for the event that is not running, and its next window starts from nothing.
TEST_F(EventResetTest, NewDayResetsCountersAndClearsAchievementsOfClosedEvents) {
    EXPECT_TRUE(EventUtils::CheckResetEvent());
    EXPECT_EQ(UserData::GetDataString(EventUtils::EVENT_DAILY_TIME, ""), "2024_3_5");
    for (const auto& event : {m_Open, m_Closed}) {
        EXPECT_EQ(EventUtils::GetAttemp(*event), 0) << event->name_code;
        EXPECT_EQ(EventUtils::GetRecharge(*event), 0) << event->name_code;
        EXPECT_EQ(EventUtils::GetShardRun(*event), 0) << event->name_code;
    }
    // The running event keeps its progress and claims.
    EXPECT_EQ(UserData::GetEventRoomComplete(50, 0), 4);
    EXPECT_TRUE(AchievementUtils::GetAchievementComplete("World50.0.r3"));
    // The closed one loses them, its hardest difficulty included.
    EXPECT_EQ(UserData::GetEventRoomComplete(60, 0), 0);
    EXPECT_EQ(UserData::GetEventRoomComplete(60, 3), 0);
    EXPECT_FALSE(AchievementUtils::GetAchievementComplete("World60.0.r3"));
    EXPECT_FALSE(AchievementUtils::GetAchievementComplete("World60.3.r1"));
    EXPECT_FALSE(DBHelper::IsGameDataDirty());
}

// When the stored key equals today's the check stops at once. Even the closed event keeps its
// data, because clearing is tied to the change of day.
TEST_F(EventResetTest, SameDayChangesNothing) {
    UserData::SetDataString(EventUtils::EVENT_DAILY_TIME, "2024_3_5");
    EXPECT_FALSE(EventUtils::CheckResetEvent());
    EXPECT_EQ(EventUtils::GetAttemp(*m_Closed), 2);
    EXPECT_TRUE(AchievementUtils::GetAchievementComplete("World60.0.r3"));
    EXPECT_FALSE(DBHelper::IsGameDataDirty());
}

TEST_F(EventUtilsTest, AchievementsByDifficultyAndTheReachedUnclaimedOnes) {
    auto event = Event(1, "E", kNow, 0, 1, 50);
    Save(RowList<DBAchievement>{
        Achievement(1, "World50.0.r3", 50, 0, 3), Achievement(2, "World50.0.r5", 50, 0, 5),
        Achievement(3, "World50.1.r2", 50, 1, 2), Achievement(4, "World50.2.r1", 50, 2, 1)});
    EXPECT_EQ(EventUtils::GetEventAchievements(*event, 0).size(), 2u);
    EXPECT_EQ(EventUtils::GetEventAchievements(*event, 3).size(), 0u);
    // Difficulty 0 has 4 levels, which reaches 3 but not 5; difficulty 1 has exactly the 2 it
    // needs. Difficulty 2 is reached too but already claimed, so it is left out.
    UserData::SetEventRoomComplete(50, 0, 4);
    UserData::SetEventRoomComplete(50, 1, 2);
    UserData::SetEventRoomComplete(50, 2, 1);
    AchievementUtils::SetAchievementComplete("World50.2.r1");
    std::vector<std::string> ids;
    for (const auto& row : EventUtils::CheckEventAchievementSuccess(*event)) ids.push_back(row->achieveId);
    EXPECT_EQ(ids, (std::vector<std::string>{"World50.0.r3", "World50.1.r2"}));
}

// Both comma-separated entries are merged into one bundle in which each known name counts 1. An
// unknown name is logged and skipped, and the names around it are still added.
TEST_F(EventUtilsTest, PossibleRewardsMergeEveryItemName) {
    auto event = Event(1, "E", kNow, 0, 1);
    event->data->prewards = std::vector<std::string>{"Gold,Ruby", "Spin,NoSuchThing"};
    auto bundle = EventUtils::GetEventPossibleReward(*event, 2);
    EXPECT_EQ(bundle->gold, 1);
    EXPECT_EQ(bundle->ruby, 1);
    EXPECT_EQ(bundle->spin, 1);
    EXPECT_NE(LogText().find("\"NoSuchThing\" is no item"), std::string::npos);
}

}  // namespace
