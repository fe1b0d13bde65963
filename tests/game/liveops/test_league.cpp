// The endless league: the cycle key, the rank rewards, the season time text and the server's records.
#include <gtest/gtest.h>

#include "data/tables/EventTables.h"
#include "game/data/queries/QueryFixture.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "data/tables/LeaderBoardTables.h"
#include "liveops/SceneLeaderboard.h"
#include "rules/UserData.h"
#include "run_ui/UIMissionComplete.h"

namespace {

using engine::DateTime;

// Fixture for the tests that need a league row. It adds one seeding helper to the query fixture,
// and each test picks the start date so that the expected cycle number is fixed whatever the day
// it runs on.
class LeagueTest : public QueryTest {
protected:
    // The rewards text is a comma-separated list read by zero-based rank, and name_code is the
    // part of the cycle key in front of the number.
    void Cycle(const DateTime& start, int days, const std::string& rewards) {
        auto row = std::make_shared<DBLeagueCycle>();
        row->id = 1;
        row->name_code = "endless";
        row->start_date = start;
        row->duration = days;
        row->rewards = rewards;
        Seed<DBLeagueCycle>({row});
    }
};

TEST_F(LeagueTest, CycleKeyCountsWholeCyclesFromTheStart) {
    const DateTime start(2026, 12, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    Cycle(start, 7, "Ruby:500,Ruby:300,Gold:1000");
    // Day 20 of 7-day cycles has two whole cycles behind it, so the key ends in 2. Day 14 already
    // belongs to cycle 2, and one minute earlier is still cycle 1. A day before the start gives
    // -1, so the division rounds down and not toward zero.
    EXPECT_EQ(LeagueUtils::GetEndlessTimeFrame(start.AddDays(20)), "endless_2");
    EXPECT_EQ(LeagueUtils::GetEndlessTimeFrame(start.AddDays(14)), "endless_2");
    EXPECT_EQ(LeagueUtils::GetEndlessTimeFrame(start.AddDays(14).AddMinutes(-1)), "endless_1");
    EXPECT_EQ(LeagueUtils::GetEndlessTimeFrame(start.AddDays(-1)), "endless_-1");

    // Rank 0 is the first place. A rank past the end of the list or below zero gives an empty
    // text.
    EXPECT_EQ(LeagueUtils::GetEndlessReward(0), "Ruby:500");
    EXPECT_EQ(LeagueUtils::GetEndlessReward(2), "Gold:1000");
    EXPECT_EQ(LeagueUtils::GetEndlessReward(3), "");
    EXPECT_EQ(LeagueUtils::GetEndlessReward(-1), "");
}

// An endless run's end queues its score: rooms cleared (the last one too when won) + floor x 30, in the
// cycle running now, under the player's name and id.
TEST_F(LeagueTest, AnEndlessRunScoresItsRoomsAndFloorInTheCurrentCycle) {
    // A start 20 days ago puts now in cycle 2, a day short of cycle 3 at day 21, so the key is
    // stable during the run.
    Cycle(DateTime::UtcNow().AddDays(-20), 7, "Ruby:500");
    auto player = std::make_shared<DBPlayer>();
    player->uid = "p-1";
    player->username = "ann";
    DBHelper::SavePlayer(player);
    DBHelper::SavePlayerId("p-1");
    auto game = std::make_shared<DBGameData>();
    game->uid = "gd-1";
    game->playerUid = "p-1";
    game->data = std::make_shared<DBUserProperty>();
    DBHelper::ReplaceGameData(game);
    UserData::SetDataInt(UserData::KEY_ENDLESS_LEVEL, 3);
    struct Case {
        bool win;
        int room, rooms, score;
    };
    // With floor 3 worth 90, losing in room 12 gives 11 + 90 = 101, winning it gives 12 + 90 =
    // 102, and losing in room 1 leaves only the 90.
    for (const Case& c : {Case{false, 12, 11, 101}, Case{true, 12, 12, 102}, Case{false, 1, 0, 90}}) {
        DBLeaderBoardUser score = UIMissionComplete::EndlessScore(c.win, c.room);
        EXPECT_EQ(score.room, c.rooms) << c.room << (c.win ? " won" : " lost");
        EXPECT_EQ(score.score, c.score) << c.room << (c.win ? " won" : " lost");
        EXPECT_EQ(score.floor, 3);
        EXPECT_EQ(score.league, "endless");
        EXPECT_EQ(score.time_frame, "endless_2");
        EXPECT_EQ(score.username, "ann");
        EXPECT_EQ(score.playerUid, "p-1");
    }
}

TEST(LeagueRecordsTest, InfoAndTopReadTheServerReplies) {
    auto info = EndlessInfoModel::Parse(OrderedJson::parse(
        R"({"timeframe":{"timeframe":3,"status":1,"remain":59},"reward":[{"top":"1","step":500,"hero":0}],"reward_pool":5100})"));
    EXPECT_EQ(info->timeframe->seasonStatus, EndlessSeasonStatus::Running);
    EXPECT_EQ(info->reward_pool, 5100);
    ASSERT_EQ(info->reward->size(), 1u);
    EXPECT_EQ(info->reward->front().step, 500);
    // A result of 0 from rfind with position 0 means the text starts with the prefix; the time
    // after it is not compared.
    EXPECT_EQ(LeagueUtils::TimeText(*info->timeframe).rfind("End in: ", 0), 0u);
    // No status is set here. Normalize has to bring the record into a state that reads as ended,
    // even with 60 left in remain.
    InfoEndlessTimeframe ended;
    ended.remain = 60;
    ended.Normalize();
    EXPECT_NE(LeagueUtils::TimeText(ended).find("has ended"), std::string::npos);
    EXPECT_NE(LeagueUtils::TimeText(ended), LeagueUtils::TimeText(*info->timeframe));

    auto top = EndlessTopModel::Parse(OrderedJson::parse(
        R"({"top":[{"username":"a","floor":3,"room":2,"score":300},"bad"],"my_rank":0,"my_floor":3,"my_room":2})"));
    // The entry "bad" is not an object, so it is skipped while the valid row beside it is kept.
    ASSERT_EQ(top->top.size(), 1u);
    EXPECT_EQ(top->top[0].username, "a");
    EXPECT_EQ(top->my_rank, 0);
    // A reply of the wrong shape still gives a model, with rank -1 for no rank, because 0 is a
    // real rank.
    EXPECT_EQ(EndlessTopModel::Parse(OrderedJson::array())->my_rank, -1);
}

}  // namespace
