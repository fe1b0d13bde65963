// The endless leaderboard built from the players' score updates.
#include "ServerFixture.h"

#include <ctime>

#include "server/Leaderboard.h"

namespace servertest {
namespace {

// Posts endless runs for several players and reads back the top list and each player's own rank. A
// second suite calls server::LeagueInfo directly, without a server, to check how a configured
// cycle and a point in time become a season with its remaining minutes and rewards.
class LeaderboardTest : public ServerTest {
protected:
    // The player uid is sent empty, yet the top list shows the uid of the session's player, so the
    // server fills it in from the session.
    void Record(const ClientSession& s, const std::string& frame, int score, int floor) {
        json row = {{"playerUid", ""}, {"username", "p"}, {"league", ""},  {"time_frame", frame},
                    {"floor", floor},  {"room", 2},       {"score", score}};
        ASSERT_EQ(HashedPost(s, "/v2/endless/record_endless", row.dump())["success"], 1);
    }
};

TEST_F(LeaderboardTest, TopListsTheBestScoreOfEachPlayer) {
    ClientSession a = NewPlayer("a@example.com");
    ClientSession b = NewPlayer("b@example.com");
    ClientSession c = NewPlayer("c@example.com");
    // A player without a score has rank -1, since 0 is already the first place.
    EXPECT_EQ(Get("/v2/endless/get_top" + Query(a.token))["data"]["my_rank"], -1);

    Record(a, "w1", 300, 3);
    Record(b, "w1", 500, 5);
    Record(a, "w1", 100, 1);  // lower than a's best: kept out
    Record(c, "w0", 900, 9);  // another frame

    // In frame w1, b leads with 500 and a follows with 300; c's 900 belongs to w0 and does not
    // appear. Ranks count from 0, so a has rank 1, and a's floor is 3 from the best run, not 1
    // from the latest.
    json top = Get("/v2/endless/get_top" + Query(a.token))["data"];
    ASSERT_EQ(top["top"].size(), 2u);
    EXPECT_EQ(top["top"][0]["score"], 500);
    EXPECT_EQ(top["top"][1]["score"], 300);
    EXPECT_EQ(top["top"][1]["playerUid"], a.player["uid"]);
    EXPECT_EQ(top["my_rank"], 1);
    EXPECT_EQ(top["my_floor"], 3);
    EXPECT_TRUE(top["last_season"].is_array());
    EXPECT_EQ(Get("/v2/endless/get_rank" + Query(b.token))["data"]["rank"], 0);
    EXPECT_EQ(Get("/v2/endless/get_info" + Query(b.token))["success"], 1);
}

}  // namespace
}  // namespace servertest

namespace servertest {
namespace {

// The league season comes from the shipped "endless" cycle row: the cycle index, the minutes left in it
// and one reward row per rank.
TEST(LeagueInfoTest, CycleMinutesLeftAndRankRewards) {
    json cycle = {{"name_code", "endless"}, {"start_date", "2026-12-07 00:00:00"}, {"duration", 7},
                  {"rewards", "Ruby:500,Ruby:300,Gold:1000"}};
    std::tm at{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December; timegm reads the fields as
    // UTC. 21.5 days is half a day into the fourth seven-day cycle, index 3, which leaves 6.5 days
    // or 9360 minutes.
    at.tm_year = 2026 - 1900, at.tm_mon = 11, at.tm_mday = 28, at.tm_hour = 12;  // 21.5 days in
    json info = server::LeagueInfo(cycle, std::chrono::system_clock::from_time_t(timegm(&at)), 3);
    EXPECT_EQ(info["timeframe"]["timeframe"], 3);
    EXPECT_EQ(info["timeframe"]["status"], 1);
    EXPECT_EQ(info["timeframe"]["remain"], 6 * 1440 + 12 * 60);
    ASSERT_EQ(info["reward"].size(), 3u);
    EXPECT_EQ(info["reward"][0]["top"], "1");
    EXPECT_EQ(info["reward"][0]["step"], 500);
    EXPECT_EQ(info["reward"][2]["step"], 1000);
    EXPECT_GT(info["reward_pool"].get<int>(), 0);

    // An unreadable start date must give status 0 and no rewards rather than an exception.
    json broken = server::LeagueInfo({{"name_code", "endless"}, {"start_date", "soon"}, {"duration", 7}},
                                     std::chrono::system_clock::now(), 0);
    EXPECT_EQ(broken["timeframe"]["status"], 0);
    EXPECT_TRUE(broken["reward"].empty());
}

}  // namespace
}  // namespace servertest
