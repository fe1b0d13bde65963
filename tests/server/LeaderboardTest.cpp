// The endless leaderboard built from the players' score updates.
#include "ServerFixture.h"

namespace servertest {
namespace {

class LeaderboardTest : public ServerTest {
protected:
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
    EXPECT_EQ(Get("/v2/endless/get_top" + Query(a.token))["data"]["my_rank"], -1);

    Record(a, "w1", 300, 3);
    Record(b, "w1", 500, 5);
    Record(a, "w1", 100, 1);  // lower than a's best: kept out
    Record(c, "w0", 900, 9);  // another frame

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
