// Server-first actions: talents, heroes, equipment and achievements change the stored player.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Runs the actions the server decides itself (talent, equipment, hero and achievement requests)
// and then reloads the player to see what was stored. The helpers prepare the state: PushGame
// sends game data, AddItems and Wear fill the inventory and slots, and AddUpgradeRows extends the
// configuration database. Most checks compare both the reply and the reloaded player, so that a
// refusal is seen to change nothing and a success to be persisted. Many tests carry gold, material
// or items from one step to the next, so their steps cannot be reordered freely.
class ItemsTest : public ServerTest {
protected:
    // "gold_change" is added to the stored gold rather than replacing it, whereas "level" is the
    // new value itself. A failed assertion here leaves only this helper: the calling test is
    // marked as failed but runs on.
    void PushGame(const ClientSession& s, const json& fields) {
        ASSERT_EQ(HashedPost(s, "/v2/game_data/update_game_data", fields.dump())["success"], 1);
    }

    struct Item {
        const char* uid;
        const char* code;
        int level;
        int rarity = 2;
    };
    void AddItems(const ClientSession& s, const std::vector<Item>& items) {
        json rows = json::array();
        for (const Item& item : items)
            rows.push_back({{"uid", item.uid},
                            {"level", item.level},
                            {"rarity", item.rarity},
                            {"e_name_code", item.code},
                            {"lucky_stat", 0.75}});
        ASSERT_EQ(HashedPost(s, "/v2/equipment/add_equipment_item", rows.dump())["success"], 1);
    }
    // Maps slot names such as "gear1" to item uids; the uids should already have been added with
    // AddItems.
    void Wear(const ClientSession& s, const json& slots) {
        ASSERT_EQ(HashedPost(s, "/v2/hero/update_player_equipment", slots.dump())["success"], 1);
    }
    // Rows "(id, version, level, price, material)" of the configuration's equipment upgrade table.
    void AddUpgradeRows(const std::string& values) {
        // This opens a second connection to the file the server is configured with. The table is
        // created without an existence check, so a second call in one test would fail; pass
        // several rows in one string instead.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_Dir / "config.db").string().c_str(), &db), SQLITE_OK);
        std::string sql =
            "CREATE TABLE DBEquipmentUpgrade (id INTEGER PRIMARY KEY, version INTEGER, level INTEGER,"
            " price INTEGER, material INTEGER); INSERT INTO DBEquipmentUpgrade VALUES " +
            values + ";";
        // An EXPECT rather than an ASSERT, so that the connection is closed even when the SQL
        // fails.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(ItemsTest, TalentUpgradesFollowThePriceRows) {
    // Gold through the test: 500 at the start, minus 100 is 400; plus 20000 minus 10000 is 10400;
    // minus 50 is 10350. The refused attempts in between take nothing, which the final total
    // confirms.
    ClientSession s = NewPlayer();
    const std::string path = "/v2/upgrade/upgrade_talent";
    json first = SignedPost(s, path, "{}");
    ASSERT_EQ(first["success"], 1) << first.dump();
    EXPECT_EQ(first["data"]["talent_data"]["upgrade_name"], "atk");  // the first price row forces it
    EXPECT_EQ(first["data"]["talent_data"]["level"], 1);
    EXPECT_EQ(first["data"]["gold"], 400);

    EXPECT_EQ(SignedPost(s, path, "{}")["error_code"], 3000);  // 10000 gold needed
    PushGame(s, {{"level", 1}, {"gold_change", 20000}});
    json second = SignedPost(s, path, "{}");
    ASSERT_EQ(second["success"], 1);
    EXPECT_EQ(second["data"]["gold"], 10400);

    EXPECT_EQ(SignedPost(s, path, "{}")["error_code"], 3001);  // account level 5 needed
    // Raises the account level and leaves the gold alone, so the success that follows shows that
    // the level was the only obstacle.
    PushGame(s, {{"level", 5}, {"gold_change", 0}});
    EXPECT_EQ(SignedPost(s, path, "{}")["success"], 1);
    EXPECT_EQ(SignedPost(s, path, "{}")["error_code"], 3002);  // past the last price row

    json upgrades = LoadPlayer(s)["data"]["player_upgrades"];
    // Only the first upgrade has a fixed talent, so the levels are summed over all rows: three
    // paid upgrades make 3, however they are spread.
    int levels = 0;
    for (const auto& row : upgrades) levels += row["level"].get<int>();
    EXPECT_EQ(levels, 3);
    EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["gold"], 10350);
}

TEST_F(ItemsTest, EquipmentScrapAndFuse) {
    ClientSession s = NewPlayer();
    // A new account starts with its starter set; the counts below are of what this test adds to it.
    const size_t starter = LoadPlayer(s)["data"]["equipment_items"].size();
    AddItems(s, {{"e-1", "W1", 4},
                 {"e-2", "W1", 1},
                 {"e-3", "W1", 1},
                 {"e-4", "W1", 1},
                 {"top", "W1", 1, 6},
                 {"top-2", "W1", 1, 6},
                 {"top-3", "W1", 1, 6},
                 {"other", "W2", 1}});
    // One worn item, e-2, will be used up by the fuse and the other, e-4, will not, so the test
    // can tell clearing the right slot from clearing them all.
    Wear(s, {{"gear1", "e-2"}, {"gear2", "e-4"}});

    // A refused fuse consumes nothing.
    struct Case {
        const char* why;
        const char* body;
    };
    // A fuse takes exactly three different owned items with the same code, below the top rarity.
    // Each row breaks one of these rules, and all are answered with the same code, so the label is
    // what tells a failing row apart.
    const Case refused[] = {
        {"two items", R"({"item_list":["e-1","e-2"]})"},
        {"four items", R"({"item_list":["e-1","e-2","e-3","e-4"]})"},
        {"one item twice", R"({"item_list":["e-1","e-1","e-2"]})"},
        {"another item", R"({"item_list":["e-1","e-2","other"]})"},
        {"at the top rarity", R"({"item_list":["top","top-2","top-3"]})"},
        {"not owned", R"({"item_list":["e-1","e-2","nobody"]})"},
        {"not a list", R"({"item_list":"e-1"})"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(SignedPost(s, "/v2/equipment/fuse_item", c.body)["error_code"], 13) << c.why;
    EXPECT_EQ(LoadPlayer(s)["data"]["equipment_items"].size(), starter + 8u);

    json fused = SignedPost(s, "/v2/equipment/fuse_item", R"({"item_list":["e-1","e-2","e-3"]})");
    ASSERT_EQ(fused["success"], 1) << fused.dump();
    // A reference into the reply, so "fused" must stay unchanged while it is used.
    const json& made = fused["data"]["new_item"];
    EXPECT_EQ(made["rarity"], 3);
    EXPECT_EQ(made["level"], 4);  // the first source's level
    EXPECT_EQ(made["e_name_code"], "W1");
    json player = LoadPlayer(s)["data"];
    // Three sources go and one result comes: 8 - 3 + 1 = 6 of the added items remain.
    EXPECT_EQ(player["equipment_items"].size(), starter + 6u);
    EXPECT_EQ(player["player_equipment"]["gear1"], "");  // the worn source left its slot
    EXPECT_EQ(player["player_equipment"]["gear2"], "e-4");

    // Scrapping yields rarity × 10 + 10 of the item's own material and frees its slot.
    json scrapped = SignedPost(s, "/v2/equipment/scrap_item", R"({"item_uid":"e-4"})");
    ASSERT_EQ(scrapped["success"], 1) << scrapped.dump();
    ASSERT_EQ(scrapped["data"]["rewards"].size(), 1u);
    EXPECT_EQ(scrapped["data"]["rewards"][0]["type"], 6);
    // e-4 was added with the default rarity 2, hence 2 × 10 + 10 = 30.
    EXPECT_EQ(scrapped["data"]["rewards"][0]["count"], 30);
    EXPECT_EQ(scrapped["data"]["rewards"][0]["e_name_code"], "W1");
    player = LoadPlayer(s)["data"];
    EXPECT_EQ(player["game_data"]["data"]["material"]["W1"], 30);
    EXPECT_EQ(player["player_equipment"]["gear2"], "");
    EXPECT_EQ(player["equipment_items"].size(), starter + 5u);
    // The item is gone after the first scrap, so repeating the request finds nothing and cannot
    // yield the material twice.
    EXPECT_EQ(SignedPost(s, "/v2/equipment/scrap_item", R"({"item_uid":"e-4"})")["error_code"], 13);
}

TEST_F(ItemsTest, EquipmentUpgradeIsPricedAndChargedByTheServer) {
    AddUpgradeRows("(1, 1, 2, 700, 20)");  // level 2: 700 gold, 20 material
    ClientSession s = NewPlayer();
    AddItems(s, {{"ring", "Ring", 1}, {"capped", "Ring", 10, 0}});
    PushGame(s, {{"level", 1},
                 {"gold_change", 1500},
                 {"data", {{"material", {{"Ring", 30}, {"ComponentRainbow", 100}}}}}});
    const std::string path = "/v2/equipment/upgrade_item";
    // Each step states the balances expected after it, for refused steps too, where they must
    // equal those of the step before plus whatever was pushed.
    struct Case {
        const char* why;
        json push;  // pushed before the step; null for none
        const char* uid;
        int code;
        int64_t gold;  // after the step
        int own, rainbow;
    };
    // The start: 2000 gold (500 to begin with), 30 own material, 100 universal. The own material goes
    // first; material is checked before the level limit, and both before gold.
    const Case cases[] = {
        {"level 1 by default: 1200 gold, 50 material", nullptr, "ring", 0, 800, 0, 80},
        {"level 2 by its row: 700 gold, 20 material", nullptr, "ring", 0, 100, 0, 60},
        {"level 3: 150 material short", nullptr, "ring", 10, 100, 0, 60},
        {"level 3: 3600 gold short",
         {{"level", 1}, {"gold_change", 0}, {"data", {{"material", {{"Ring", 600}}}}}},
         "ring",
         7,
         100,
         600,
         0},
        {"at the level limit", nullptr, "capped", 11, 100, 600, 0},
        {"no such item", nullptr, "gone", 13, 100, 600, 0},
        {"level 3 paid",
         {{"level", 1}, {"gold_change", 3500}, {"data", {{"material", {{"Ring", 600}}}}}},
         "ring",
         0,
         0,
         450,
         0},
    };
    // All rows share one player. Step one takes 30 own and 20 universal material, leaving 80
    // universal; step two takes 20 more, leaving 60. Level 3 costs 3600 gold and 150 material, so
    // 60 is short, and the material code wins although gold is short too. The pushed material
    // object replaces the stored one, which is why the universal count drops to 0. The last push
    // brings 100 + 3500 = 3600 gold, and 600 - 150 leaves 450.
    for (const Case& c : cases) {
        // A null push means the step runs on what the previous one left.
        if (!c.push.is_null()) PushGame(s, c.push);
        json reply = HashedPost(s, path, json{{"item_uid", c.uid}}.dump());
        EXPECT_EQ(reply["error_code"], c.code) << c.why << " " << reply.dump();
        json game = LoadPlayer(s)["data"]["game_data"];
        EXPECT_EQ(game["gold"], c.gold) << c.why;
        // The default of 0 treats a material missing from the object like one used up.
        EXPECT_EQ(game["data"]["material"].value("Ring", 0), c.own) << c.why;
        EXPECT_EQ(game["data"]["material"].value("ComponentRainbow", 0), c.rainbow) << c.why;
        if (c.code == 0) {
            EXPECT_EQ(reply["data"]["gold"], c.gold) << c.why;
        }
    }
    // Stays 0 if the item is not found, which fails the check below. Three paid upgrades lift the
    // ring from level 1 to 4.
    int ringLevel = 0;
    const json items = LoadPlayer(s)["data"]["equipment_items"];
    for (const auto& item : items)
        if (item["uid"] == "ring") ringLevel = item["level"];
    EXPECT_EQ(ringLevel, 4);
}

TEST_F(ItemsTest, HeroUnlockAndAchievementClaimHappenOnce) {
    ClientSession s = NewPlayer();
    json unlocked = SignedPost(s, "/v2/hero/unlock", R"({"hero_name_code":"Mia"})");
    ASSERT_EQ(unlocked["success"], 1);
    // Unlocking an owned hero answers with the existing hero's uid and adds no second row: the
    // player ends with the starting hero and Mia.
    json again = SignedPost(s, "/v2/hero/unlock", R"({"hero_name_code":"Mia"})");
    EXPECT_EQ(again["data"]["hero_uid"], unlocked["data"]["hero_uid"]);
    EXPECT_EQ(LoadPlayer(s)["data"]["player_heros"].size(), 2u);

    // The whole game data is loaded, changed in one place and sent back, because a pushed object
    // can replace the stored one and drop entries it leaves out.
    json game = LoadPlayer(s)["data"]["game_data"];
    game["data"]["user_property"]["World1.Levels"] = "3";
    PushGame(s, game);
    EXPECT_EQ(SignedPost(s, "/achievement/claim", R"({"achieveId":"w1_room2"})")["success"], 1);
    EXPECT_EQ(SignedPost(s, "/achievement/claim", R"({"achieveId":"w1_room2"})")["success"], 0);
}

// A claim is checked against the configuration's row and the player's stored progress, and pays the
// gold and ruby of the row's box into the stored game data (a box of in-run items only: the configured
// gold); a refused claim pays nothing and can be made again once met.
TEST_F(ItemsTest, AchievementClaimIsCheckedAndPaysItsBox) {
    // The progress is JSON rather than a string, because the stored value may be text or a number
    // and both must count.
    struct Case {
        const char* why;
        json levels;  // the stored "World1.Levels", null for none
        const char* id;
        bool paid;
        int gold, ruby;
    };
    // w1_room3 needs 3: "2" is refused and "3" is paid, while 4 also meets w1_room2, so the
    // condition means "at least". The unknown achievement and the unknown comparison use progress
    // 9, so that a shortfall cannot be the reason for the refusal.
    const Case cases[] = {
        {"no such achievement", "9", "kill_100", false, 0, 0},
        {"no progress stored", nullptr, "w1_room2", false, 0, 0},
        {"one room short", "2", "w1_room3", false, 0, 0},
        {"unreadable progress", "three", "w1_room3", false, 0, 0},
        {"a comparison not known", "9", "w1_odd", false, 0, 0},
        {"met exactly", "3", "w1_room3", true, 25, 2},
        {"met, progress as a number", 4, "w1_room2", true, 25, 2},
        {"a box of in-run items only", "1", "w1_kit", true, 70, 0},
    };
    int player = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new player per row keeps the progress and claims of one case out of the next.
        ClientSession s = NewPlayer("claim" + std::to_string(++player) + "@example.com");
        json game = LoadPlayer(s)["data"]["game_data"];
        if (!c.levels.is_null()) game["data"]["user_property"]["World1.Levels"] = c.levels;
        PushGame(s, game);
        // Read after the push, so that the difference to "after" comes from the claim alone.
        const json before = LoadPlayer(s)["data"]["game_data"];
        json reply = SignedPost(s, "/achievement/claim", json{{"achieveId", c.id}}.dump());
        EXPECT_EQ(reply["success"], c.paid ? 1 : 0) << reply.dump();
        const json after = LoadPlayer(s)["data"]["game_data"];
        EXPECT_EQ(after["gold"].get<int64_t>() - before["gold"].get<int64_t>(), c.gold);
        EXPECT_EQ(after["ruby"].get<int64_t>() - before["ruby"].get<int64_t>(), c.ruby);
        if (!c.paid) continue;
        // The reply lists gold as type 0 before ruby as type 2 and leaves out amounts of zero, so
        // the kit row expects a single entry of 70 gold.
        json expected = json::array();
        if (c.gold > 0) expected.push_back({{"type", 0}, {"itemId", 0}, {"count", c.gold}, {"value", c.gold}});
        if (c.ruby > 0) expected.push_back({{"type", 2}, {"itemId", 0}, {"count", c.ruby}, {"value", c.ruby}});
        EXPECT_EQ(reply["data"]["rewards"], expected);
    }
    // Refused while short, the claim goes through once the progress is there.
    ClientSession s = NewPlayer("claim-later@example.com");
    EXPECT_EQ(SignedPost(s, "/achievement/claim", R"({"achieveId":"w1_room2"})")["success"], 0);
    json game = LoadPlayer(s)["data"]["game_data"];
    game["data"]["user_property"]["World1.Levels"] = "2";
    PushGame(s, game);
    EXPECT_EQ(SignedPost(s, "/achievement/claim", R"({"achieveId":"w1_room2"})")["success"], 1);
}

TEST_F(ItemsTest, HeroEvolveStopsAtFive) {
    ClientSession s = NewPlayer();
    std::string hero = LoadPlayer(s)["data"]["player_heros"][0]["uid"];
    std::string body = json{{"uid", hero}, {"name_code", "Hank"}}.dump();
    // A new hero is stored at evolve 0 and read as 1, so four evolves reach the top.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(HashedPost(s, "/v2/hero/evolve_hero", body)["success"], 1);
    // Read as 1, the hero reaches 5 after four evolves; the fifth is refused and the stored value
    // stays at 5.
    EXPECT_EQ(HashedPost(s, "/v2/hero/evolve_hero", body)["error_code"], 39);
    EXPECT_EQ(LoadPlayer(s)["data"]["player_heros"][0]["evolve"], 5);
}

}  // namespace
}  // namespace servertest
