// The stored player: a new account's starting record, and the client's pushes changing it.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Signs up players against a test server, sends it the changes a client would push, and checks
// what it holds afterwards. A session comes from NewPlayer, changes go out through HashedPost,
// SignedPost or Get, and LoadPlayer reads the record back, so the checks reach stored state and
// not just the reply. Order matters inside a test, because later pushes build on the gold, rows
// and names left by earlier ones. The purchase test instead drops the server and counts rows in
// its database file, and a derived fixture changes the start-up options.
class PlayerTest : public ServerTest {};

TEST_F(PlayerTest, NewAccountLoadsTheStartingRecord) {
    ClientSession s = NewPlayer();
    json reply = LoadPlayer(s);
    ASSERT_EQ(reply["success"], 1) << reply.dump();
    json data = reply["data"];
    std::string uid = data["player"]["uid"];
    json game = data["game_data"];
    EXPECT_EQ(game["playerUid"], uid);
    EXPECT_EQ(game["level"], 1);
    EXPECT_EQ(game["exp"], 0);
    EXPECT_EQ(game["gold"], 500);  // from the configuration database
    EXPECT_EQ(game["ruby"], 50);
    EXPECT_EQ(game["revive"], 0);
    EXPECT_EQ(game["stamina"]["type"], 1);
    EXPECT_EQ(game["stamina"]["value"], 45);
    EXPECT_EQ(game["data"]["login_day_count"], 1);
    EXPECT_EQ(game["data"]["ad_watched"], 0);
    EXPECT_TRUE(game["data"]["keys"].is_object());
    EXPECT_FALSE(game["daily_reset_time"].get<std::string>().empty());
    // The size is asserted before element 0 is read, because indexing a non-const JSON array past
    // its end adds null elements instead of failing.
    ASSERT_EQ(data["player_heros"].size(), 1u);
    EXPECT_EQ(data["player_heros"][0]["hero_name_code"], "Hank");
    EXPECT_EQ(data["player_heros"][0]["level"], 1);
    EXPECT_EQ(data["player_heros"][0]["evolve"], 0);
    EXPECT_EQ(data["player_heros"][0]["playerUid"], uid);
    EXPECT_EQ(data["player_equipment"]["playerUid"], uid);
    // The starter set: nine items at level 1, the first four worn in the four slots.
    ASSERT_EQ(data["equipment_items"].size(), 9u);
    // Lookup through a const reference does not insert missing keys, so the four slot names read
    // below must be present in the reply.
    const json& worn = data["player_equipment"];
    for (size_t i = 0; i < data["equipment_items"].size(); ++i) {
        const json& item = data["equipment_items"][i];
        EXPECT_EQ(item["level"], 1);
        EXPECT_EQ(item["playerUid"], uid);
        const bool isWorn = item["uid"] == worn["weapon"] || item["uid"] == worn["armor"] ||
                            item["uid"] == worn["gear1"] || item["uid"] == worn["gear2"];
        // Checks both directions: items 0 to 3 must fill a slot and items 4 to 8 must not. The
        // order of the returned list is therefore part of what is tested.
        EXPECT_EQ(isWorn, i < 4) << item.dump();
    }
    // Both conditions are needed: a JSON null also counts as empty, so is_array() is what tells an
    // empty list from a missing one.
    for (const char* list : {"player_upgrades", "player_staminas"}) {
        EXPECT_TRUE(data[list].is_array() && data[list].empty()) << list;
    }
}

TEST_F(PlayerTest, GameDataPushKeepsTheRewardsAndCountsGoldOnTheServer) {
    ClientSession s = NewPlayer();
    // The whole loaded record is edited and sent back, so fields that were not touched travel with
    // the push too.
    json game = LoadPlayer(s)["data"]["game_data"];
    game["ruby"] = 51;      // a ruby granted on the device
    game["gold"] = 999999;  // the client's gold is not taken over
    game["gold_change"] = 120;
    game["asset_source"] = "mission_end";
    json reply = HashedPost(s, "/v2/game_data/update_game_data", game.dump());
    ASSERT_EQ(reply["success"], 1) << reply.dump();
    // The starting 500 plus the change of 120 gives 620. The 999999 in "gold" has no part in the
    // sum.
    EXPECT_EQ(reply["data"]["gold"], 620);

    json stored = LoadPlayer(s)["data"]["game_data"];
    EXPECT_EQ(stored["ruby"], 51);
    EXPECT_EQ(stored["gold"], 620);
    // The two fields describe the push and not the player, so they must not turn up in the stored
    // record.
    EXPECT_FALSE(stored.contains("gold_change"));
    EXPECT_FALSE(stored.contains("asset_source"));

    game["gold_change"] = -5000;  // more than held: refused with the not-enough code, nothing taken
    json refused = HashedPost(s, "/v2/game_data/update_game_data", game.dump());
    EXPECT_EQ(refused["success"], 0);
    EXPECT_EQ(refused["error_code"], 7);
    EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["gold"], 620);
}

TEST_F(PlayerTest, RowPushesShowInTheNextLoad) {
    ClientSession s = NewPlayer();
    // The starter count is read and not written as 9, so the positions checked below follow the
    // starter set if it changes: e-1 lands at index starter and e-2 at starter + 1.
    const size_t starter = LoadPlayer(s)["data"]["equipment_items"].size();
    std::string uid = s.player["uid"];
    // The row names no owner. The server has to fill in playerUid from the session, which is
    // checked after the reload.
    json heroes = json::array({{{"uid", "h-2"}, {"level", 3}, {"evolve", 1}, {"hero_name_code", "Gunnar"}}});
    EXPECT_EQ(HashedPost(s, "/v2/hero/update_hero", heroes.dump())["success"], 1);
    json items = json::array({{{"uid", "e-1"}, {"level", 2}, {"rarity", 1}, {"e_name_code", "W1"}},
                              {{"uid", "e-2"}, {"level", 1}, {"rarity", 1}, {"e_name_code", "A1"}}});
    EXPECT_EQ(HashedPost(s, "/v2/equipment/add_equipment_item", items.dump())["success"], 1);
    // An empty string stands for a slot with nothing in it. This set takes the place of the
    // starter one, so the reload must show e-1 as the weapon.
    json worn = {{"uid", "set-1"}, {"weapon", "e-1"}, {"armor", ""}, {"gear1", ""}, {"gear2", ""}};
    EXPECT_EQ(HashedPost(s, "/v2/hero/update_player_equipment", worn.dump())["success"], 1);
    EXPECT_EQ(
        HashedPost(s, "/v2/upgrade/add_player_upgrade", R"({"upgrade_name":"hp","level":2})")["success"], 1);
    // The same upgrade name is sent a second time with a higher level. It must replace the first
    // row and not add another, so the load shows one upgrade at level 3.
    EXPECT_EQ(
        HashedPost(s, "/v2/upgrade/add_player_upgrade", R"({"upgrade_name":"hp","level":3})")["success"], 1);
    // The server charges the step: 1200 gold and 50 of the item's own material at level 1.
    json purse = {{"level", 1}, {"gold_change", 1000}, {"data", {{"material", {{"A1", 50}}}}}};
    // Has to come before the upgrade: the starting 500 gold plus 1000 makes 1500, which covers the
    // 1200, while 500 alone would not. The material key A1 is the e_name_code of item e-2, the one
    // upgraded next.
    EXPECT_EQ(HashedPost(s, "/v2/game_data/update_game_data", purse.dump())["success"], 1);
    EXPECT_EQ(HashedPost(s, "/v2/equipment/upgrade_item", R"({"item_uid":"e-2"})")["success"], 1);
    // Names only the hero and no target stage. The pushed row had evolve 1, so one step must leave
    // it at 2.
    EXPECT_EQ(HashedPost(s, "/v2/hero/evolve_hero", R"({"uid":"h-2","name_code":"Gunnar"})")["success"], 1);

    json data = LoadPlayer(s)["data"];
    ASSERT_EQ(data["player_heros"].size(), 2u);
    // Index 0 is the starter hero, so the pushed one follows at index 1.
    EXPECT_EQ(data["player_heros"][1]["hero_name_code"], "Gunnar");
    EXPECT_EQ(data["player_heros"][1]["evolve"], 2);
    EXPECT_EQ(data["player_heros"][1]["playerUid"], uid);
    ASSERT_EQ(data["equipment_items"].size(), starter + 2u);
    EXPECT_EQ(data["equipment_items"][starter + 1]["level"], 2);
    EXPECT_EQ(data["player_equipment"]["weapon"], "e-1");
    ASSERT_EQ(data["player_upgrades"].size(), 1u);
    EXPECT_EQ(data["player_upgrades"][0]["level"], 3);

    // An item the player does not own under that uid is refused with 13 instead of being created
    // or ignored.
    json unknown = HashedPost(s, "/v2/equipment/upgrade_item", R"({"item_uid":"nope"})");
    EXPECT_EQ(unknown["success"], 0);
    EXPECT_EQ(unknown["error_code"], 13);
}

TEST_F(PlayerTest, EmptyIdentityFieldsDoNotOverwriteTheStoredOnes) {
    ClientSession s = NewPlayer();
    std::string authId = LoadPlayer(s)["data"]["player"]["auth_id"];
    // Were the stored id empty, the comparison at the end would pass even if the push had
    // overwritten it.
    ASSERT_FALSE(authId.empty());
    // First give the player an avatar, then send what the client queues after a hub login refused with 8.
    EXPECT_EQ(HashedPost(s, "/v2/player/update_player_data", R"({"avatar":"https://img/1.png"})")["success"],
              1);
    json afterError8 = {
        {"auth_id", ""}, {"username", "New Name"}, {"email", "one@example.com"}, {"avatar", ""}};
    json reply = HashedPost(s, "/v2/player/update_player_data", afterError8.dump());
    ASSERT_EQ(reply["success"], 1) << reply.dump();

    json player = LoadPlayer(s)["data"]["player"];
    EXPECT_EQ(player["auth_id"], authId);
    EXPECT_EQ(player["avatar"], "https://img/1.png");
    // The one non-empty field checked here did change, which shows that the push was applied and
    // only its empty fields were skipped.
    EXPECT_EQ(player["username"], "New Name");
}

TEST_F(PlayerTest, PlainPlayerUpdateAnswersThePlayerAndKeepsServerFields) {
    ClientSession s = NewPlayer();
    std::string uid = s.player["uid"];
    // Two fields in one body are treated differently: the username is taken, while the uid belongs
    // to the server and stays as it was.
    json reply = SignedPost(s, "/v2/player/update_player_data", R"({"username":"Renamed","uid":"stolen"})");
    ASSERT_EQ(reply["success"], 1);
    EXPECT_EQ(reply["data"]["player"]["username"], "Renamed");
    EXPECT_EQ(reply["data"]["player"]["uid"], uid);
    // The body is valid JSON but an array, and an update has to be an object.
    EXPECT_EQ(SignedPost(s, "/v2/player/update_player_data", "[1,2]")["error_code"], 13);
}

TEST_F(PlayerTest, NamesAreUnique) {
    ClientSession a = NewPlayer("a@example.com");
    ClientSession b = NewPlayer("b@example.com");
    // The token goes into a hand-built URL, so it is encoded first; a character such as + or &
    // would otherwise change its meaning.
    EXPECT_EQ(Get("/player/change_name?token=" + httplib::detail::encode_query_param(a.token) +
                  "&name=Ace")["success"],
              1);
    // Player b asks for "ace" while a holds "Ace", so the comparison must ignore case.
    json taken = Get("/v2/player/check_name" + Query(b.token) + "&name=ace");
    EXPECT_EQ(taken["error_code"], 27);
    EXPECT_EQ(Get("/v2/player/check_name" + Query(b.token) + "&name=Bee")["data"]["name"], "Bee");
    EXPECT_EQ(LoadPlayer(a)["data"]["game_data"]["name_change_count"], 1);
}

TEST_F(PlayerTest, LevelUpSpendsTheLevelsExp) {
    ClientSession s = NewPlayer();
    // The level is sent along with the EXP so that the climb starts from a known point.
    HashedPost(s, "/v2/game_data/update_game_data", R"({"level":1,"exp":1100,"gold_change":0})");
    json reply = SignedPost(s, "/v2/player/levelup", "{}");
    ASSERT_EQ(reply["success"], 1);
    // One request climbs as far as the EXP reaches: 1100 - 500 leaves 600, and 600 - 510 leaves
    // 90, which does not pay for level 3.
    EXPECT_EQ(reply["data"]["new_level"], 3);  // 500 for level 1, 510 for level 2
    EXPECT_EQ(reply["data"]["current_exp"], 90);
    EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["level"], 3);
}

TEST_F(PlayerTest, EveryPurchaseRewardReportIsKept) {
    ClientSession s = NewPlayer();
    std::string report = R"({"delay":0,"rewards":{"ruby":100}})";
    EXPECT_EQ(HashedPost(s, "/v2/purchase/update_purchase", report)["success"], 1);
    EXPECT_EQ(HashedPost(s, "/v2/purchase/update_purchase", report)["success"], 1);
    // The server goes away before the file is opened, so the rows are counted with no server
    // working on them. No request can follow in this test.
    m_Server.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((m_Dir / "server.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM player_rows WHERE kind = 'purchase_reward'", -1, &stmt,
                       nullptr);
    // COUNT(*) gives one row even when nothing matches, so anything but SQLITE_ROW means the query
    // itself failed. That covers a failed prepare too, since stepping a null statement returns an
    // error code.
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);  // increments: each report is its own row
    // The statement must be finalized first, because sqlite3_close refuses to close a connection
    // that still has one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The start-up setting for test accounts of later worlds: new accounts start past the tutorial with the
// asked worlds open; without it they start at the tutorial.
class UnlockWorldsTest : public PlayerTest {
protected:
    // Starts from the parent's options and changes one field, so the rest of the set-up stays the
    // same as in the other player tests.
    server::ServerOptions Options() override {
        server::ServerOptions options = PlayerTest::Options();
        options.unlockWorlds = 4;
        return options;
    }
};

TEST_F(UnlockWorldsTest, NewAccountsStartPastTheTutorialWithTheWorldsOpen) {
    json props = LoadPlayer(NewPlayer())["data"]["game_data"]["data"]["user_property"];
    EXPECT_EQ(props["is_finish_tut"], "1");
    // User properties are stored as text, so the setting 4 must come back as "4"; a number would
    // not compare equal. Only the best world follows the setting, while the current world stays at
    // 1.
    EXPECT_EQ(props["best_world"], "4");
    EXPECT_EQ(props["cur_world"], "1");
}

TEST_F(PlayerTest, WithoutTheSettingNewAccountsStartAtTheTutorial) {
    json data = LoadPlayer(NewPlayer())["data"]["game_data"]["data"];
    // Passes whether user_property is absent altogether or present without the tutorial flag.
    EXPECT_FALSE(data.contains("user_property") && data["user_property"].contains("is_finish_tut"));
}

}  // namespace
}  // namespace servertest
