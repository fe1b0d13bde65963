// Run start, room update, run end and cancel, and the unfinished run.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Takes runs through their life on the server: start, room updates, then an end or a cancel, with
// the unfinished run looked up in between. These reports all go to one endpoint as a JSON record,
// and its "status" says which step is meant. A start sends run id 0 and gets the real id back,
// which the later reports must carry. RunSave builds the client's run-save text, StartRun wraps it
// in a start record, and the tests edit the returned record to form the next report. Players are
// created per test or per table row, so no run or stamina carries over between them.
class RunTest : public ServerTest {
protected:
    // The status values used here are 0 for a start, 1 for an end, 2 for a room update and 3 for a
    // cancel.
    json RunStat(const ClientSession& s, const json& body) {
        return SignedPost(s, "/v2/player/run_stat2", body.dump());
    }

    // Three rooms of act 1 paying 10, 20 and 30 gold and 2 account EXP each; the sums 60 and 6 in
    // the tests below come from these figures. Room numbers count from 1 but file names from 0, so
    // room 3 is "Map2".
    static json RunSave() {
        json rooms = json::array();
        for (int i = 0; i < 3; ++i) {
            rooms.push_back({{"act_number", 1},
                             {"room_number", i + 1},
                             {"level_bucket", "A"},
                             {"tower_bucket", "None"},
                             {"ehpi", 1.0},
                             {"edmgi", 1.0},
                             {"file_name", "Map" + std::to_string(i)},
                             {"file_path", "Maps/World1/A"},
                             {"drop_gold", 10 * (i + 1)},
                             {"ingame_exp", 5},
                             {"account_exp", 2}});
        }
        return {{"list_zombies", json::array()},
                {"run_id", 0},
                {"game_mode", 0},
                {"difficulty", 0},
                {"world_id", 1},
                {"room_state", 0},
                {"count_resume", 0},
                {"time_play_mission", 0.0},
                {"list_room", rooms}};
    }

    // worldId goes only into the outer record. The save inside still names world 1 with rooms of
    // act 1, so a test that needs another world builds its own save.
    json StartRun(const ClientSession& s, int worldId = 1) {
        // The save travels as JSON text inside the JSON record, hence the dump. The record's own
        // room list is empty and its gold limit 0, so rooms and limit in the reply cannot have
        // been copied from those fields.
        json record = {{"run_id", 0},
                       {"world_id", worldId},
                       {"cur_room", 0},
                       {"client_data", RunSave().dump()},
                       {"end_rewards", json::array()},
                       {"list_room", json::array()},
                       {"max_gold_drop", 0},
                       {"addition_data", nullptr},
                       {"player_info", {{"level_account", 1}}},
                       {"stat_change", {{"hp", 100}, {"hp_max", 100}, {"level", 1}, {"exp", 0}}},
                       {"status", 0}};
        return RunStat(s, record);
    }
};

// A story run takes its stamina ("stamina_mission") from the stored game data at its start, so a reload
// shows what the device charged; the tutorial, the endless world and unlimited stamina cost nothing, and a
// start without the stamina for it is refused with the stamina code, changing nothing.
TEST_F(RunTest, StoryStartTakesStamina) {
    struct Case {
        const char* why;
        int type;  // 1 counted, 2 unlimited
        int held;
        int world;
        bool tutorial;
        bool started;
        int left;
    };
    // A counted start costs 5 in both story worlds: 45 leaves 40, 12 leaves 7, and exactly 5 is
    // enough and leaves 0. With 4 held the start is refused and the 4 stay.
    const Case cases[] = {
        {"world 1 from full", 1, 45, 1, false, true, 40},
        {"the last five", 1, 5, 1, false, true, 0},
        {"one short", 1, 4, 1, false, false, 4},
        {"none left", 1, 0, 2, false, false, 0},
        {"world 2", 1, 12, 2, false, true, 7},
        {"the tutorial", 1, 3, 1, true, true, 3},
        {"the endless world", 1, 0, 1000, false, true, 0},
        {"unlimited stamina", 2, 0, 1, false, true, 0},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh address gives each row its own account, so neither stamina nor an open run from
        // the row before can affect it.
        ClientSession s = NewPlayer("stamina" + std::to_string(++player) + "@example.com");
        json game = LoadPlayer(s)["data"]["game_data"];
        game["stamina"] = {{"type", c.type}, {"value", c.held}, {"time_remain", 0}};
        // Sets the stamina the row asks for. If this push failed, the start would be judged
        // against the new account's own stamina, so the test stops here.
        ASSERT_EQ(HashedPost(s, "/v2/game_data/update_game_data", game.dump())["success"], 1);
        json save = RunSave();
        save["world_id"] = c.world;
        json rooms = json::array();
        // The tutorial is recognised by its room of act 0, not by a world of its own: the row
        // still names world 1, and the normal three rooms follow.
        if (c.tutorial) rooms.push_back({{"act_number", 0}, {"room_number", 1}});
        // World 1000 is the endless one and sends an empty room list.
        if (c.world != 1000)
            for (int i = 1; i <= 3; ++i) rooms.push_back({{"act_number", c.world}, {"room_number", i}});
        save["list_room"] = rooms;
        json reply = RunStat(s, {{"run_id", 0}, {"world_id", c.world}, {"client_data", save.dump()}, {"status", 0}});
        EXPECT_EQ(reply["success"], c.started ? 1 : 0) << reply.dump();
        if (!c.started) {
            EXPECT_EQ(reply["error_code"], 1803);
            // Run id 0 means that no run is open, so the refused start left nothing behind.
            EXPECT_EQ(Get("/v2/player/my_run" + Query(s.token))["data"]["run_id"], 0);
        }
        // Checked for refused starts as well, where the amount left has to equal the amount held.
        EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["stamina"]["value"], c.left);
        if (c.started) {
            EXPECT_EQ(reply["data"]["stamina"]["value"], c.left) << "the start answers the stamina held";
        }
    }
}

TEST_F(RunTest, StartAnswersTheRunRecord) {
    ClientSession s = NewPlayer();
    json reply = StartRun(s);
    ASSERT_EQ(reply["success"], 1) << reply.dump();
    json run = reply["data"];
    EXPECT_GT(run["run_id"].get<int>(), 0);
    EXPECT_EQ(run["world_id"], 1);
    EXPECT_EQ(run["cur_room"], 0);
    EXPECT_FALSE(run["client_data"].get<std::string>().empty());
    // Stops the test before elements 0 and 2 are read if the rooms did not come back.
    ASSERT_EQ(run["list_room"].size(), 3u);
    EXPECT_EQ(run["list_room"][2]["file_name"], "Map2");
    // The rooms were sent without rewards, so this array is added by the server.
    EXPECT_TRUE(run["list_room"][0]["rewards"].is_array());
    // The sum of the rooms' gold: 10 + 20 + 30.
    EXPECT_EQ(run["max_gold_drop"], 60);
    // The start sent addition_data as null, so these values were taken from its stat_change.
    EXPECT_EQ(run["addition_data"]["hp"], 100);
    EXPECT_EQ(run["addition_data"]["level"], 1);
    EXPECT_TRUE(run["end_rewards"].is_array());
    EXPECT_EQ(run["player_info"]["level_account"], 1);
}

// A client starts its next run in the record of the previous one, whose room list is that run's: the new
// run's rooms, and what they pay, come from its own run-save text.
TEST_F(RunTest, ANextStartTakesItsRoomsFromItsRunSaveNotTheOldRecord) {
    ClientSession s = NewPlayer();
    json previous = StartRun(s)["data"];
    ASSERT_EQ(previous["list_room"].size(), 3u);
    json save = RunSave();
    save["world_id"] = 2;
    // Leaves two rooms, numbers 2 and 3, so the new list differs in length from the three in the
    // old record and a mix-up shows at once.
    save["list_room"].erase(save["list_room"].begin());
    for (auto& room : save["list_room"]) {
        room["act_number"] = 2;
        room["file_name"] = "Next" + room["file_name"].get<std::string>();
        room["drop_gold"] = 100;
    }
    // The old list of three rooms and the old gold limit of 60 stay in the record on purpose; only
    // the id, world, save text and status are replaced.
    json next = previous;
    next["run_id"] = 0;
    next["world_id"] = 2;
    next["client_data"] = save.dump();
    next["status"] = 0;
    json run = RunStat(s, next)["data"];
    ASSERT_EQ(run["list_room"].size(), 2u) << run.dump();
    // Room 1 was erased, so the first room left is the former "Map1" with its new prefix.
    EXPECT_EQ(run["list_room"][0]["file_name"], "NextMap1");
    EXPECT_EQ(run["list_room"][0]["room_number"], 2);
    EXPECT_EQ(run["list_room"][1]["act_number"], 2);
    // Two rooms at 100 gold each. A result of 60 would mean that the old record was used.
    EXPECT_EQ(run["max_gold_drop"], 200);
}

TEST_F(RunTest, WorldZeroAndMissingRunSaveStillGiveARunnableRecord) {
    ClientSession s = NewPlayer();
    // The start brings no client_data at all and names world 0; the server must answer with world
    // 1 and a save text of its own.
    json run = RunStat(s, {{"run_id", 0}, {"world_id", 0}, {"status", 0}})["data"];
    EXPECT_EQ(run["world_id"], 1);
    // The last argument turns exceptions off: unreadable text gives a discarded value, which fails
    // the object check below instead of throwing.
    json save = json::parse(run["client_data"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(save.is_object());
    // The save must carry the id that the server has just assigned, so that the text and the
    // record name the same run.
    EXPECT_EQ(save["run_id"], run["run_id"]);
    EXPECT_TRUE(save["list_room"].is_array());
}

TEST_F(RunTest, RoomUpdatesAdvanceAndEndFinishesTheRun) {
    ClientSession s = NewPlayer();
    json run = StartRun(s)["data"];
    int runId = run["run_id"];
    json update = {{"stat_change", {{"level", 2}, {"exp", 40}, {"list_hp_change", {100, 80}}}},
                   {"run_id", runId},
                   {"world_id", 1},
                   {"status", 2}};
    json updated = RunStat(s, update)["data"];
    // The update names no room. The server moves the run on by itself, from 0 to 1.
    EXPECT_EQ(updated["cur_room"], 1);
    EXPECT_EQ(updated["addition_data"]["level"], 2);
    EXPECT_EQ(updated["addition_data"]["list_hp_change"], json::array({100, 80}));
    // An update without a save text leaves the stored one as it was.
    EXPECT_EQ(updated["client_data"], run["client_data"]);

    // The unfinished run is offered for resuming.
    json mine = Get("/v2/player/my_run" + Query(s.token))["data"];
    EXPECT_EQ(mine["run_id"], runId);
    EXPECT_EQ(mine["cur_room"], 1);

    // This copy was taken before the room update, so its addition_data is out of date when it is
    // sent.
    json end = run;
    end["client_data"] = json{{"room_state", 1}, {"world_id", 1}}.dump();
    end["status"] = 1;
    json ended = RunStat(s, end);
    ASSERT_EQ(ended["success"], 1) << ended.dump();
    // The end's run-save text is kept, in the server's reading of it.
    json kept = json::parse(ended["data"]["client_data"].get<std::string>());
    EXPECT_EQ(kept["room_state"], 1);
    // The end's save text had no room list, so the three rooms must come from the run the server
    // already holds.
    EXPECT_EQ(kept["list_room"].size(), 3u);
    // The values reported by the update survive, although the end sent back the older record.
    EXPECT_EQ(ended["data"]["addition_data"]["list_hp_change"], json::array({100, 80}));

    EXPECT_EQ(Get("/v2/player/my_run" + Query(s.token))["data"]["run_id"], 0);
    // A finished run takes no more reports.
    EXPECT_EQ(RunStat(s, update)["error_code"], 203);
}

// Rooms pay 10, 20 and 30 gold and 2 EXP each. The server computes the end's rewards from the rooms
// cleared, and never takes the ones a client writes into its record.
TEST_F(RunTest, EndPaysTheRoomsCleared) {
    struct Case {
        const char* name;
        int roomUpdates;
        bool died;
        int gold, exp;
    };
    // Two updates clear rooms 1 and 2, and a won end clears room 3 as well: 10 + 20 + 30 = 60 gold
    // and 3 x 2 = 6 EXP. A lost end does not count the room the player died in, which leaves 10 +
    // 20 = 30 and 4, or nothing at all in the first room.
    const Case cases[] = {
        {"won after clearing every room", 2, false, 60, 6},
        {"lost in the last room", 2, true, 30, 4},
        {"lost in the first room", 0, true, 0, 0},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientSession s = NewPlayer("runner" + std::to_string(++player) + "@example.com");
        json run = StartRun(s)["data"];
        for (int i = 0; i < c.roomUpdates; ++i)
            RunStat(s, {{"run_id", run["run_id"]}, {"world_id", 1}, {"status", 2}});
        json end = run;
        end["status"] = 1;
        // A made-up reward of type 2. If the server took it over, it would show up in the "other"
        // sum below.
        end["end_rewards"] = json::array({{{"type", 2}, {"itemId", 0}, {"count", 9999}}});
        // Zero hp in the end's stat_change is what marks the run as lost; without it the end
        // counts as a win.
        if (c.died) end["stat_change"] = {{"hp", 0}};
        json ended = RunStat(s, end);
        ASSERT_EQ(ended["success"], 1) << ended.dump();
        int gold = 0, exp = 0, other = 0;
        for (const json& line : ended["data"]["end_rewards"]) {
            // Type 0 is gold and type 1 is EXP. Lines are added up, so the result does not depend
            // on how many lines the rewards are split into.
            const int type = line["type"];
            (type == 0 ? gold : type == 1 ? exp : other) += line["count"].get<int>();
        }
        EXPECT_EQ(gold, c.gold);
        EXPECT_EQ(exp, c.exp);
        EXPECT_EQ(other, 0);
    }
}

TEST_F(RunTest, RefusedReports) {
    ClientSession owner = NewPlayer("a@example.com");
    ClientSession other = NewPlayer("b@example.com");
    int runId = StartRun(owner)["data"]["run_id"];
    // Rows point at one of the two sessions above, so the table can also send a report from the
    // wrong player.
    struct Case {
        const char* what;
        const ClientSession* session;
        json body;
        int code;
    };
    // Another player's run answers the same 203 as a run that does not exist, so the code does not
    // reveal which it was. Reports that are malformed, by a missing or unknown status or by not
    // being an object, answer 13.
    const Case cases[] = {
        {"unknown run", &owner, {{"run_id", runId + 100}, {"world_id", 1}, {"status", 2}}, 203},
        {"another player's run", &other, {{"run_id", runId}, {"world_id", 1}, {"status", 2}}, 203},
        {"no status", &owner, {{"run_id", runId}, {"world_id", 1}}, 13},
        {"unknown status", &owner, {{"run_id", runId}, {"world_id", 1}, {"status", 9}}, 13},
        {"not an object", &owner, json::array({1}), 13},
    };
    for (const Case& c : cases) {
        json reply = RunStat(*c.session, c.body);
        EXPECT_EQ(reply["success"], 0) << c.what;
        EXPECT_EQ(reply["error_code"], c.code) << c.what;
    }
    // Cancel closes the run.
    EXPECT_EQ(RunStat(owner, {{"run_id", runId}, {"world_id", 1}, {"status", 3}})["success"], 1);
    // The run was still open for the cancel after all the refused reports, and only now does the
    // lookup answer 0.
    EXPECT_EQ(Get("/v2/player/my_run" + Query(owner.token))["data"]["run_id"], 0);
}

TEST_F(RunTest, ANewStartClosesTheUnfinishedRun) {
    ClientSession s = NewPlayer();
    int first = StartRun(s)["data"]["run_id"];
    // The first run is neither ended nor cancelled before this start, which must succeed all the
    // same.
    int second = StartRun(s)["data"]["run_id"];
    EXPECT_NE(first, second);
    EXPECT_EQ(Get("/v2/player/my_run" + Query(s.token))["data"]["run_id"], second);
    // The first run is closed for good: an update that names its id is refused like one for a
    // finished run.
    EXPECT_EQ(RunStat(s, {{"run_id", first}, {"world_id", 1}, {"status", 2}})["error_code"], 203);
}

}  // namespace
}  // namespace servertest
