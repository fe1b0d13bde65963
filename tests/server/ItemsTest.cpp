// Server-first actions: talents, heroes, equipment and achievements change the stored player.
#include "ServerFixture.h"

namespace servertest {
namespace {

class ItemsTest : public ServerTest {
protected:
    void PushGame(const ClientSession& s, const json& fields) {
        ASSERT_EQ(HashedPost(s, "/v2/game_data/update_game_data", fields.dump())["success"], 1);
    }
};

TEST_F(ItemsTest, TalentUpgradesFollowThePriceRows) {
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
    PushGame(s, {{"level", 5}, {"gold_change", 0}});
    EXPECT_EQ(SignedPost(s, path, "{}")["success"], 1);
    EXPECT_EQ(SignedPost(s, path, "{}")["error_code"], 3002);  // past the last price row

    json upgrades = LoadPlayer(s)["data"]["player_upgrades"];
    int levels = 0;
    for (const auto& row : upgrades) levels += row["level"].get<int>();
    EXPECT_EQ(levels, 3);
    EXPECT_EQ(LoadPlayer(s)["data"]["game_data"]["gold"], 10350);
}

TEST_F(ItemsTest, EquipmentScrapAndFuse) {
    ClientSession s = NewPlayer();
    json items = json::array();
    for (const char* uid : {"e-1", "e-2", "e-3"}) {
        items.push_back({{"uid", uid}, {"level", 1}, {"rarity", 2}, {"e_name_code", "W1"}});
    }
    HashedPost(s, "/v2/equipment/add_equipment_item", items.dump());

    json fused = SignedPost(s, "/v2/equipment/fuse_item", R"({"item_list":["e-1","e-2"]})");
    ASSERT_EQ(fused["success"], 1) << fused.dump();
    EXPECT_EQ(fused["data"]["new_item"]["rarity"], 3);
    EXPECT_EQ(SignedPost(s, "/v2/equipment/scrap_item", R"({"item_uid":"e-3"})")["success"], 1);

    json kept = LoadPlayer(s)["data"]["equipment_items"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["uid"], fused["data"]["new_item"]["uid"]);

    struct Case {
        const char* path;
        const char* body;
    };
    const Case refused[] = {
        {"/v2/equipment/scrap_item", R"({"item_uid":"e-3"})"},          // already scrapped
        {"/v2/equipment/fuse_item", R"({"item_list":["e-1","e-2"]})"},  // already fused
        {"/v2/equipment/fuse_item", R"({"item_list":["only-one"]})"},
        {"/v2/equipment/fuse_item", R"({"item_list":"e-1"})"},
    };
    for (const Case& c : refused) EXPECT_EQ(SignedPost(s, c.path, c.body)["error_code"], 13) << c.body;
    // A refused fuse consumed nothing.
    EXPECT_EQ(LoadPlayer(s)["data"]["equipment_items"].size(), 1u);
}

TEST_F(ItemsTest, HeroUnlockAndAchievementClaimHappenOnce) {
    ClientSession s = NewPlayer();
    json unlocked = SignedPost(s, "/v2/hero/unlock", R"({"hero_name_code":"Mia"})");
    ASSERT_EQ(unlocked["success"], 1);
    json again = SignedPost(s, "/v2/hero/unlock", R"({"hero_name_code":"Mia"})");
    EXPECT_EQ(again["data"]["hero_uid"], unlocked["data"]["hero_uid"]);
    EXPECT_EQ(LoadPlayer(s)["data"]["player_heros"].size(), 2u);

    EXPECT_EQ(SignedPost(s, "/achievement/claim", R"({"achieveId":"kill_100"})")["success"], 1);
    EXPECT_EQ(SignedPost(s, "/achievement/claim", R"({"achieveId":"kill_100"})")["success"], 0);
}

TEST_F(ItemsTest, HeroEvolveStopsAtFive) {
    ClientSession s = NewPlayer();
    std::string hero = LoadPlayer(s)["data"]["player_heros"][0]["uid"];
    std::string body = json{{"uid", hero}, {"name_code", "Hank"}}.dump();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(HashedPost(s, "/v2/hero/evolve_hero", body)["success"], 1);
    EXPECT_EQ(HashedPost(s, "/v2/hero/evolve_hero", body)["error_code"], 39);
    EXPECT_EQ(LoadPlayer(s)["data"]["player_heros"][0]["evolve"], 5);
}

}  // namespace
}  // namespace servertest
