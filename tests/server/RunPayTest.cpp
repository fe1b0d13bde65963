// What a run pays and keeps when its reports are hostile: rooms and rewards come from the world's room
// rows, each room is paid once and only once it can have been played, every figure and id is checked, the
// run-save text is bounded and kept only as the server reads it, and finished runs are removed.
#include <thread>

#include "ServerFixture.h"

namespace servertest {
namespace {

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

class RunPayTest : public ServerTest {
protected:
    json RunStat(const ClientSession& s, const json& body) { return SignedPost(s, "/v2/player/run_stat2", body.dump()); }

    // World 1's three rooms as the game writes them, each claiming `gold`.
    static json Save(const json& gold) {
        json rooms = json::array();
        for (int i = 1; i <= 3; ++i) {
            rooms.push_back({{"act_number", 1}, {"room_number", i}, {"level_bucket", "A"}, {"ehpi", 0.1},
                             {"edmgi", 0.1}, {"file_name", "Map" + std::to_string(i)},
                             {"file_path", "LevelDesign/Level/StoryMode/Act_1/A"}, {"drop_gold", gold},
                             {"ingame_exp", gold}, {"account_exp", gold}});
        }
        return {{"list_zombies", json::array()}, {"run_id", 0}, {"game_mode", 0}, {"difficulty", 0},
                {"world_id", 1}, {"room_state", 0}, {"count_resume", 0}, {"time_play_mission", 0.0},
                {"list_room", rooms}};
    }

    static json StartBody(const json& save, const json& worldId = 1, int curRoom = 0) {
        return {{"run_id", 0}, {"world_id", worldId}, {"cur_room", curRoom}, {"client_data", save.dump()},
                {"status", 0}};
    }

    // Gold and account EXP of a run end's reward lines.
    static std::pair<int64_t, int64_t> Paid(const json& record) {
        int64_t gold = 0, exp = 0;
        for (const json& line : record["end_rewards"]) (line["type"] == 0 ? gold : exp) += line["count"].get<int64_t>();
        return {gold, exp};
    }

    int64_t RunRows() {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((m_Dir / "server.db").string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*), COALESCE(SUM(LENGTH(record_json)), 0) FROM runs", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        int64_t rows = sqlite3_column_int64(stmt, 0);
        m_StoredBytes = sqlite3_column_int64(stmt, 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }
    int64_t m_StoredBytes = 0;
};

// Rooms pay 10, 20 and 30 gold and 2 EXP each by the world's rows, whatever the client claims.
TEST_F(RunPayTest, ARunPaysTheWorldsRoomsOnceEachWhateverTheClientWrites) {
    struct Case {
        const char* what;
        json start;
        int updates;
        int64_t gold, exp;
    };
    const Case cases[] = {
        {"a start naming the last room, ended at once, pays only the first", StartBody(Save(5), 1, 11), 0, 10, 2},
        {"eleven updates pay the three rooms once", StartBody(Save(5)), 11, 60, 6},
        {"rooms claiming 10^12 gold pay the rows' figures", StartBody(Save(int64_t{1000000000000})), 2, 60, 6},
        {"rooms claiming 4 x 10^18 neither wrap nor pay", StartBody(Save(int64_t{4000000000000000000})), 2, 60, 6},
        {"rooms claiming 1e300 are no undefined cast", StartBody(Save(1e300)), 2, 60, 6},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientSession s = NewPlayer("payer" + std::to_string(++player) + "@example.com");
        json run = RunStat(s, c.start);
        ASSERT_EQ(run["success"], 1) << run.dump();
        EXPECT_EQ(run["data"]["cur_room"], 0);
        EXPECT_EQ(run["data"]["max_gold_drop"], 60);
        for (int i = 0; i < c.updates; ++i)
            EXPECT_EQ(RunStat(s, {{"run_id", run["data"]["run_id"]}, {"world_id", 1}, {"status", 2}})["success"], 1);
        json end = run["data"];
        end["status"] = 1;
        json ended = RunStat(s, end);
        ASSERT_EQ(ended["success"], 1) << ended.dump();
        EXPECT_EQ(Paid(ended["data"]), std::make_pair(c.gold, c.exp));
    }
}

TEST_F(RunPayTest, BadFiguresIdsAndTextsAreRefused) {
    ClientSession s = NewPlayer();
    json saveWithForeignRoom = Save(10);
    saveWithForeignRoom["list_room"][1]["room_number"] = 99;
    json saveOutOfOrder = Save(10);
    std::swap(saveOutOfOrder["list_room"][0], saveOutOfOrder["list_room"][2]);
    json deepRoomText = Save(10);
    deepRoomText["list_room"][0]["extra"] = "x";
    std::string deepSave = deepRoomText.dump();
    deepSave.replace(deepSave.find("\"x\""), 3, Nested(30000));  // 60 KB, within the size limit
    std::string hugeDeepSave = Save(10).dump();
    hugeDeepSave.replace(hugeDeepSave.find("[{"), 1, "[" + Nested(75000) + ",");  // 150 KB
    struct Case {
        const char* what;
        json body;
    };
    const Case cases[] = {
        {"a status of 2^32", {{"run_id", 0}, {"world_id", 1}, {"status", int64_t{1} << 32}}},
        {"a status of 0.5", {{"run_id", 0}, {"world_id", 1}, {"status", 0.5}}},
        {"world -5", StartBody(Save(10), -5)},
        {"world as text", StartBody(Save(10), "1")},
        {"a room the world lacks", StartBody(saveWithForeignRoom)},
        {"rooms out of order", StartBody(saveOutOfOrder)},
        {"a save text nesting 30,000 deep", {{"world_id", 1}, {"client_data", deepSave}, {"status", 0}}},
        {"a save text of 150 KB nesting 75,000 deep", {{"world_id", 1}, {"client_data", hugeDeepSave}, {"status", 0}}},
        {"a save text that is not JSON", {{"world_id", 1}, {"client_data", "{\"list_room\": ["}, {"status", 0}}},
    };
    for (const Case& c : cases) {
        json reply = RunStat(s, c.body);
        EXPECT_EQ(reply["success"], 0) << c.what;
        EXPECT_EQ(reply["error_code"], 13) << c.what;
    }
    // None of them opened a run, and the server still answers.
    EXPECT_EQ(Get("/v2/player/my_run" + Query(s.token))["data"]["run_id"], 0);

    json run = RunStat(s, StartBody(Save(10)))["data"];
    const int64_t runId = run["run_id"];
    for (const json& id : {json(runId + 0.5), json(std::to_string(runId)), json(-runId)}) {
        json reply = RunStat(s, {{"run_id", id}, {"world_id", 1}, {"status", 1}});
        EXPECT_EQ(reply["error_code"], 13) << id.dump();
    }
    EXPECT_EQ(Get("/v2/player/my_run" + Query(s.token))["data"]["run_id"], runId) << "a fractional id ended a run";
}

// The save text is kept as the server reads it: reward lines and unknown members the client put in are
// gone, and its rooms carry the server's figures, so a resumed run reads back only what the server pays.
TEST_F(RunPayTest, TheRunSaveTextIsKeptInTheServersReading) {
    ClientSession s = NewPlayer();
    json save = Save(999999);
    save["end_rewards"] = json::array({{{"type", 2}, {"count", 5000}}});
    save["list_room"][0]["rewards"] = json::array({{{"type", 2}, {"count", 5000}}});
    save["hero"] = "Jenny";
    json run = RunStat(s, StartBody(save))["data"];
    json kept = json::parse(run["client_data"].get<std::string>());
    EXPECT_FALSE(kept.contains("end_rewards"));
    EXPECT_FALSE(kept["list_room"][0].contains("rewards"));
    EXPECT_EQ(kept["list_room"][0]["drop_gold"], 10);
    EXPECT_EQ(kept["list_room"][2]["account_exp"], 2);
    EXPECT_EQ(kept["list_room"][1]["file_name"], "Map2");
    EXPECT_EQ(kept["hero"], "Jenny");
    EXPECT_EQ(kept["run_id"], run["run_id"]);
}

// A run end whose reply was lost is asked for again: the second end answers the record of the first,
// rewards unchanged, and pays nothing more; other reports on the ended run are still refused.
TEST_F(RunPayTest, ARunEndAskedAgainAnswersTheFirstEndsRecord) {
    ClientSession s = NewPlayer();
    json run = RunStat(s, StartBody(Save(10)))["data"];
    RunStat(s, {{"run_id", run["run_id"]}, {"world_id", 1}, {"status", 2}});
    json end = run;
    end["status"] = 1;
    json first = RunStat(s, end);
    json again = RunStat(s, end);
    ASSERT_EQ(again["success"], 1) << again.dump();
    EXPECT_EQ(again["data"]["end_rewards"], first["data"]["end_rewards"]);
    EXPECT_EQ(Paid(again["data"]), std::make_pair(int64_t{30}, int64_t{4}));
    EXPECT_EQ(RunStat(s, {{"run_id", run["run_id"]}, {"world_id", 1}, {"status", 2}})["error_code"], 203);
}

// Perks arrive with each room; the run keeps the latest full list for a resume.
TEST_F(RunPayTest, TheReportedPerksAreKeptForAResume) {
    ClientSession s = NewPlayer();
    json run = RunStat(s, StartBody(Save(10)))["data"];
    RunStat(s, {{"run_id", run["run_id"]}, {"status", 2}, {"stat_change", {{"collect_perks", {"AtkUp"}}}}});
    RunStat(s, {{"run_id", run["run_id"]}, {"status", 2}, {"stat_change", {{"collect_perks", {"AtkUp", "HpUp"}}}}});
    RunStat(s, {{"run_id", run["run_id"]}, {"status", 2}, {"stat_change", {{"level", 3}}}});
    json mine = Get("/v2/player/my_run" + Query(s.token))["data"];
    EXPECT_EQ(mine["addition_data"]["collect_perks"], json::array({"AtkUp", "HpUp"}));
    EXPECT_EQ(mine["addition_data"]["level"], 3);
}

class RoomTimeTest : public RunPayTest {
protected:
    server::ServerOptions Options() override {
        server::ServerOptions opts = RunPayTest::Options();
        opts.minRoomSeconds = 1;
        return opts;
    }
};

TEST_F(RoomTimeTest, ARoomCountsNoSoonerThanItCanHaveBeenPlayed) {
    ClientSession s = NewPlayer();
    json run = RunStat(s, StartBody(Save(10)))["data"];
    const json update = {{"run_id", run["run_id"]}, {"world_id", 1}, {"status", 2}};
    // The start room clears as it opens; each further room takes a second at least.
    int accepted = 0;
    for (int i = 0; i < 11; ++i) accepted += RunStat(s, update)["success"].get<int>();
    EXPECT_EQ(accepted, 1) << "eleven rooms in a burst";
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (int i = 0; i < 11; ++i) accepted += RunStat(s, update)["success"].get<int>();
    EXPECT_EQ(accepted, 2);
    json end = run;
    end["status"] = 1;
    json ended = RunStat(s, end)["data"];
    // Won at once after the second room: the third cannot have been played yet.
    EXPECT_EQ(Paid(ended), std::make_pair(int64_t{30}, int64_t{4}));
}

class PruneTest : public RunPayTest {
protected:
    server::ServerOptions Options() override {
        server::ServerOptions opts = RunPayTest::Options();
        opts.keepFinishedRunSeconds = 0;
        return opts;
    }
};

TEST_F(PruneTest, FinishedRunsAreRemoved) {
    ClientSession s = NewPlayer();
    // Twenty story runs cost more stamina than a player holds: this player's is unlimited.
    json game = LoadPlayer(s)["data"]["game_data"];
    game["stamina"] = {{"type", 2}, {"value", 0}, {"time_remain", 0}};
    ASSERT_EQ(HashedPost(s, "/v2/game_data/update_game_data", game.dump())["success"], 1);
    json save = Save(10);
    save["list_zombies"] = json::array();
    for (int i = 0; i < 20; ++i) {
        // Every start closes the run before it; the run before that is removed.
        ASSERT_EQ(RunStat(s, StartBody(save))["success"], 1);
    }
    EXPECT_LE(RunRows(), 2);
    EXPECT_LT(m_StoredBytes, 20000);
    EXPECT_NE(Get("/v2/player/my_run" + Query(s.token))["data"]["run_id"], 0);
}

}  // namespace
}  // namespace servertest
