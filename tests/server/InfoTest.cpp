// Server time and configuration versions, which need no player.
#include "ServerFixture.h"

namespace servertest {
namespace {

// Queries the endpoints that need no session: the server clock, and the configuration versions
// filtered by set name. A second fixture starts the server without a configuration database, to
// show that version requests and new players still work on built-in defaults.
class InfoTest : public ServerTest {};

TEST_F(InfoTest, ServerDateIsMillisecondsSinceTheEpochAsText) {
    // Two local clock readings bracket the request, so the check holds however slow the server is.
    // Both bounds are inclusive because all three readings may fall in the same millisecond.
    int64_t before = std::stoll(NowMillis());
    json reply = Get("/api/info");
    int64_t after = std::stoll(NowMillis());
    ASSERT_EQ(reply["success"], 1);
    ASSERT_TRUE(reply["data"]["timestamp"].is_string());
    int64_t stamp = std::stoll(reply["data"]["timestamp"].get<std::string>());
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

TEST_F(InfoTest, VersionsComeFromTheConfigurationDatabase) {
    const std::string query =
        "?config_set_name=main&client_version=39&version_code=39&provider_id=AND_Home"
        "&hero_version=0&weapon_version=3";
    json update = Get("/api/update_version" + query);
    ASSERT_EQ(update["success"], 1);
    json versions = update["data"]["versions"];
    ASSERT_EQ(versions.size(), 2u);  // "perk" belongs to another set
    EXPECT_EQ(versions[0]["name"], "hero");
    EXPECT_EQ(versions[0]["version"], 12);
    EXPECT_EQ(versions[1]["name"], "weapon");
    EXPECT_EQ(versions[1]["config_set_name"], "main");

    json list = Get("/api/request_version?config_set_name=other")["data"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]["name"], "perk");
}

class NoConfigDbTest : public ServerTest {
protected:
    // Starting from the base options keeps every other setting, so the missing file is the only
    // difference.
    server::ServerOptions Options() override {
        server::ServerOptions opts = ServerTest::Options();
        opts.configDbPath = (m_Dir / "missing.db").string();
        return opts;
    }
};

TEST_F(NoConfigDbTest, MissingDatabaseGivesAnEmptyListAndDefaults) {
    json update = Get("/api/update_version?config_set_name=main");
    ASSERT_EQ(update["success"], 1);
    EXPECT_TRUE(update["data"]["versions"].is_array());
    EXPECT_TRUE(update["data"]["versions"].empty());
    ClientSession s = NewPlayer();
    json game = LoadPlayer(s)["data"]["game_data"];
    // With the configuration present a new player starts with 500 gold, as the item tests count
    // on; without it the start is 0.
    EXPECT_EQ(game["gold"], 0);
    EXPECT_EQ(game["stamina"]["value"], 45);
}

}  // namespace
}  // namespace servertest
