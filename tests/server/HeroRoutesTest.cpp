// Hero unlock, level-up and evolve, and the talent count: the server checks and charges what the
// client's hero rules price, so the rows the client reloads agree with what it showed.
#include <algorithm>

#include "ServerFixture.h"

namespace servertest {
namespace {

// Two heroes with their prices, three level-up cost rows, a promotion that asks for medals, and a level
// cap of 4.
void AddHeroConfig(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* sql =
        "CREATE TABLE DBHeroConfig (id INTEGER PRIMARY KEY, hero_class INTEGER, element_type INTEGER,"
        " hero_name TEXT, hero_name_code TEXT, db_data TEXT);"
        "INSERT INTO DBHeroConfig VALUES"
        " (1, 3, 2, 'Hank', 'Hank', '{\"unlock_shard\":0,\"evolve_shard\":[10,20,40,80,160]}'),"
        " (2, 1, 3, 'Mia', 'Mia', '{\"unlock_shard\":30,\"evolve_shard\":[5,6,7,8,9]}');"
        "CREATE TABLE DBHeroUpgrade (id INTEGER PRIMARY KEY, version INTEGER, level INTEGER, price INTEGER,"
        " material INTEGER, player_level INTEGER);"
        "INSERT INTO DBHeroUpgrade VALUES (1, 1, 1, 100, 5, 0), (2, 1, 2, 200, 10, 0), (3, 1, 3, 300, 0, 0),"
        " (4, 1, 4, 400, 0, 0);"
        "CREATE TABLE DBHeroPromo (id INTEGER PRIMARY KEY, version INTEGER, name_code TEXT, level INTEGER,"
        " medal INTEGER, all_hero INTEGER, db_stat TEXT);"
        "INSERT INTO DBHeroPromo VALUES (1, 1, 'Hank', 3, 2, 0, ''), (2, 1, 'Mia', 1, 9, 0, '');"
        "INSERT INTO DBGameConfig VALUES (10, 1, 'hero_max_level', '4');";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class HeroRoutesTest : public ServerTest {
protected:
    server::ServerOptions Options() override {
        AddHeroConfig((m_Dir / "config.db").string());
        return ServerTest::Options();
    }

    // Replaces the stored user properties and moves the gold by `goldChange`.
    void PushGame(const ClientSession& s, const json& props, int64_t goldChange = 0) {
        json body = {{"level", 1}, {"gold_change", goldChange}, {"data", props}};
        ASSERT_EQ(HashedPost(s, "/v2/game_data/update_game_data", body.dump())["success"], 1);
    }

    json GameData(const ClientSession& s) { return LoadPlayer(s)["data"]["game_data"]; }

    json HeroNamed(const ClientSession& s, const std::string& nameCode) {
        json heroes = LoadPlayer(s)["data"]["player_heros"];
        for (const auto& hero : heroes)
            if (hero.value("hero_name_code", "") == nameCode) return hero;
        return json();
    }
};

TEST_F(HeroRoutesTest, UnlockSpendsTheConfiguredShardsOnce) {
    ClientSession s = NewPlayer();
    const std::string path = "/v2/hero/unlock";
    PushGame(s, {{"shards", {{"Mia", 29}}}});
    struct Case {
        const char* name;
        const char* hero;
        int shards;  // Mia's shards before the call
        int code;
        int shardsAfter;
    };
    const Case cases[] = {
        {"one shard short", "Mia", 29, 35, 29},
        {"enough", "Mia", 31, 0, 1},
        {"already owned: nothing charged", "Mia", 31, 0, 31},
        {"no such hero", "Nobody", 31, 13, 31},
    };
    std::string miaUid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushGame(s, {{"shards", {{"Mia", c.shards}}}});
        json answer = SignedPost(s, path, json{{"hero_name_code", c.hero}}.dump());
        EXPECT_EQ(answer["error_code"], c.code) << answer.dump();
        EXPECT_EQ(GameData(s)["data"]["shards"]["Mia"], c.shardsAfter);
        if (c.code != 0) continue;
        EXPECT_EQ(answer["data"]["player_hero"]["level"], 1);
        std::string uid = answer["data"]["hero_uid"];
        if (miaUid.empty()) miaUid = uid;
        EXPECT_EQ(uid, miaUid);
    }
    EXPECT_EQ(HeroNamed(s, "Mia")["uid"], miaUid);
    EXPECT_EQ(LoadPlayer(s)["data"]["player_heros"].size(), 2u);
}

TEST_F(HeroRoutesTest, LevelUpChargesGoldElementsWithRainbowAndMedals) {
    ClientSession s = NewPlayer();  // 500 gold, Hank (element 2) at level 1
    std::string hank = HeroNamed(s, "Hank")["uid"];
    const std::string path = "/v2/hero/upgrade_hero";
    struct Step {
        const char* name;
        int64_t goldChange;
        json props;
        int code;
        int levelAfter;
        int64_t goldAfter;
        json elementsAfter;
        int medalsAfter;
    };
    const json none = json::object();
    const Step steps[] = {
        {"gold and elements short: gold wins", -450, {{"element", none}}, 32, 1, 50, none, 0},
        {"elements short with rainbow",
         950,
         {{"element", {{"element_2", 3}, {"element_1000", 1}}}},
         33,
         1,
         1000,
         {{"element_2", 3}, {"element_1000", 1}},
         0},
        {"own elements first, rainbow for the rest",
         0,
         {{"element", {{"element_2", 3}, {"element_1000", 4}}}},
         0,
         2,
         900,
         {{"element_2", 0}, {"element_1000", 2}},
         0},
        {"own elements alone suffice",
         0,
         {{"element", {{"element_2", 12}, {"element_1000", 2}}}},
         0,
         3,
         700,
         {{"element_2", 2}, {"element_1000", 2}},
         0},
        {"promotion short of medals", 0, {{"element", none}, {"medal", 1}}, 34, 3, 700, none, 1},
        {"promotion paid with medals", 0, {{"element", none}, {"medal", 3}}, 0, 4, 400, none, 1},
        {"at the level cap", 1000, {{"element", none}, {"medal", 3}}, 36, 4, 1400, none, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        PushGame(s, step.props, step.goldChange);
        json answer = HashedPost(s, path, json{{"uid", hank}, {"name_code", "Hank"}}.dump());
        EXPECT_EQ(answer["error_code"], step.code) << answer.dump();
        json game = GameData(s);
        EXPECT_EQ(game["gold"], step.goldAfter);
        EXPECT_EQ(game["data"]["element"], step.elementsAfter);
        EXPECT_EQ(game["data"].value("medal", 0), step.medalsAfter);
        EXPECT_EQ(HeroNamed(s, "Hank")["level"], step.levelAfter);
        if (step.code == 0) {
            EXPECT_EQ(answer["data"]["gold"], step.goldAfter);
        }
    }
    EXPECT_EQ(HashedPost(s, path, R"({"uid":"not-mine","name_code":"Hank"})")["error_code"], 13);
}

TEST_F(HeroRoutesTest, EvolveSpendsTheShardsOfEachStepUpToFiveFromTheNormalisedStep) {
    ClientSession s = NewPlayer();
    json hank = HeroNamed(s, "Hank");
    std::string body = json{{"uid", hank["uid"]}, {"name_code", "Hank"}}.dump();
    const std::string path = "/v2/hero/evolve_hero";
    struct Step {
        const char* name;
        int shards;
        int code;
        int evolveAfter;
        int shardsAfter;
    };
    // A new hero is stored at evolve 0, which both sides read as evolve 1.
    const Step steps[] = {
        {"stored 0 reads as 1 and needs 20", 19, 35, 0, 19},
        {"evolve 1 with 45", 45, 0, 2, 25},
        {"evolve 2 needs 40", 25, 35, 2, 25},
        {"evolve 2 with 50", 50, 0, 3, 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        PushGame(s, {{"shards", {{"Hank", step.shards}}}});
        EXPECT_EQ(HashedPost(s, path, body)["error_code"], step.code);
        EXPECT_EQ(HeroNamed(s, "Hank")["evolve"], step.evolveAfter);
        EXPECT_EQ(GameData(s)["data"]["shards"]["Hank"], step.shardsAfter);
    }
    hank["evolve"] = 5;
    HashedPost(s, "/v2/hero/update_hero", hank.dump());
    PushGame(s, {{"shards", {{"Hank", 1000}}}});
    EXPECT_EQ(HashedPost(s, path, body)["error_code"], 39);
    EXPECT_EQ(GameData(s)["data"]["shards"]["Hank"], 1000);
}

TEST_F(HeroRoutesTest, TalentPurchaseKeepsTheCountTheClientPricesFrom) {
    ClientSession s = NewPlayer();
    PushGame(s, {{"user_property", {{"upgrade_number", "0"}}}}, 20000);
    const std::string path = "/v2/upgrade/upgrade_talent";
    for (const char* count : {"1", "2"}) {
        SCOPED_TRACE(count);
        ASSERT_EQ(SignedPost(s, path, "{}")["success"], 1);
        EXPECT_EQ(GameData(s)["data"]["user_property"]["upgrade_number"], count);
    }
    EXPECT_EQ(SignedPost(s, path, "{}")["error_code"], 3001);  // the third row needs level 5
    EXPECT_EQ(GameData(s)["data"]["user_property"]["upgrade_number"], "2");
}

}  // namespace
// The start-up setting gives new accounts more heroes; names the configuration lacks, repeats and the
// first hero itself are passed over, and accounts made before keep what they had.
class StartingHeroesTest : public HeroRoutesTest {
protected:
    server::ServerOptions Options() override {
        server::ServerOptions options = HeroRoutesTest::Options();
        options.startingHeroes = {"Mia", "Hank", "Nobody", "Mia"};
        return options;
    }
};

TEST_F(StartingHeroesTest, NewAccountsOwnTheListedHeroesBesidesTheFirst) {
    ClientSession s = NewPlayer();
    json heroes = LoadPlayer(s)["data"]["player_heros"];
    std::vector<std::string> codes;
    for (const auto& hero : heroes) codes.push_back(hero.value("hero_name_code", ""));
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<std::string>{"Hank", "Mia"}));
    EXPECT_EQ(HeroNamed(s, "Mia")["level"], 1);
    json answer = SignedPost(s, "/v2/hero/unlock", json{{"hero_name_code", "Mia"}}.dump());
    EXPECT_EQ(answer["error_code"], 0) << "owned already: nothing charged";
    EXPECT_EQ(LoadPlayer(s)["data"]["player_heros"].size(), 2u);
}

}  // namespace servertest
