/*
 * Tests unlocking, levelling, evolving and talent upgrades at two depths. HeroActionsTest scripts
 * the server's replies, which lets it fix the order of requests, local writes and callbacks, and
 * force refusals or a failed reload. HeroAgainstServerTest starts a GameServer in the same
 * process, logs in, and compares the device's rows with those in the server's database after an
 * action. In both, actions take a status worked out earlier plus a hero model, so several cases
 * pass a status that no longer fits the stored data. Callbacks write into locals of the test,
 * which pumps until they have been called.
 */
#include "RulesTestEnv.h"

#include <sqlite3.h>

#include <filesystem>

#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/HeroTables.h"
#include "e2e/StandInClient.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "net/LoginManager.h"
#include "progression/HeroUpgradeRules.h"
#include "progression/TalentRules.h"
#include "rules/UserData.h"
#include "server/GameServer.h"

namespace {

using DataServices::API::Response::BaseResponse;
using UnlockResp = OfflineLogic::UnlockHeroResponse;
using LevelResp = OfflineLogic::LevelUpHeroResponse;
using UpgradeResp = OfflineLogic::UpgradeResponse;

// One record callback: how often it was called, what it got, and how many requests had gone out by then.
template <class R>
struct Heard {
    int calls = 0;
    std::shared_ptr<R> record;
    size_t requestsThen = 0;
};

// The player owns Hank ("h-hank", level 3); Mia (30 shards to unlock) is not owned.
class HeroActionsTest : public RulesTestEnv {
protected:
    // The base fixture has to be set up first, since the rows below go into its database and
    // m_Game.
    void SetUp() override {
        RulesTestEnv::SetUp();
        int id = 0;
        for (const char* code : {"Hank", "Mia"}) {
            auto config = std::make_shared<DBHeroConfig>();
            config->id = ++id;
            config->heroId = id;
            config->hero_name_code = code;
            config->data = HeroData();
            DBHelper::AddNewItem(config);
        }
        auto hank = std::make_shared<DBPlayerHero>();
        hank->uid = "h-hank";
        hank->level = 3;
        hank->evolve = 1;
        hank->playerUid = "player-1";
        hank->hero_name_code = "Hank";
        DBHelper::SavePlayerHero(hank);
        // Mia gets one shard more than her price of 30, so an unlock leaves 1 and can be told
        // apart from a balance that was cleared to 0.
        m_Game->data->shards = std::map<std::string, int>{{"Mia", 31}, {"Hank", 50}};
    }

    static std::shared_ptr<DBHeroData> HeroData() {
        auto data = std::make_shared<DBHeroData>();
        data->unlock_shard = 30;
        data->evolve_shard = std::vector<int>{10, 20, 40, 80, 160};
        // Walks over pointers to the four star lists, so that each gets kStarCount entries of 1
        // instead of staying as constructed.
        for (auto* list :
             {&data->star_base_hp, &data->star_base_dmg, &data->star_dmg_gain, &data->star_hp_gain})
            *list = std::vector<int>(DBHeroData::kStarCount, 1);
        return data;
    }

    // A model of a hero the player doesn't own: m_PlayerHeroUId and the unlock flag are left as
    // constructed. Hank() starts from it and adds the fields of an owned hero, which must match
    // the row saved in SetUp.
    static HeroModel Mia() {
        HeroModel hero;
        hero.m_NameCode = "Mia";
        hero.m_Data = HeroData();
        return hero;
    }
    static HeroModel Hank() {
        HeroModel hero = Mia();
        hero.m_NameCode = "Hank";
        hero.m_PlayerHeroUId = "h-hank";
        hero.m_IsUnlock = true;
        hero.m_Level = 3;
        hero.m_Evolve = 1;
        return hero;
    }
    // Built by hand instead of by CheckLevelUpStatus, so a test can claim the unlock is allowed
    // while the stored shards or heroes say otherwise.
    static HeroLevelUpStatus UnlockAllowed() {
        HeroLevelUpStatus status;
        status.hero_status = HeroStatus::Unlock;
        status.can_upgrade = true;
        return status;
    }

    template <class R>
    OfflineLogic::RecordCallback<R> Listen(Heard<R>& heard) {
        // Notes the number of requests at the moment of the call. A test can then tell whether the
        // reload had been sent before the answer was given, which the final count alone wouldn't
        // show. The Heard is captured by reference and must outlive the action.
        return [this, &heard](std::shared_ptr<R> record) {
            ++heard.calls;
            heard.record = std::move(record);
            heard.requestsThen = m_Net.requests.size();
        };
    }

    // The player-data reload: the server's rows with the given heroes and game data.
    void ReplyPlayerData(const nlohmann::json& heroes, const nlohmann::json& gameData) {
        nlohmann::json data = {{"player", {{"uid", "player-1"}, {"username", "Ann"}}},
                               {"game_data", gameData},
                               {"player_heros", heroes},
                               {"equipment_items", nlohmann::json::array()},
                               {"player_upgrades", nlohmann::json::array()},
                               {"player_staminas", nlohmann::json::array()}};
        // Like the other replies, this one is used up in order, so it has to be added after the
        // reply to the action that triggers the reload.
        m_Net.Reply(200, nlohmann::json{{"success", 1}, {"error_code", 0}, {"data", data}}.dump());
    }
    // The shard count is the caller's choice. A number that local arithmetic can't produce, such
    // as 7, shows that a value came from the reload.
    static nlohmann::json ServerGameData(int miaShards) {
        return {{"uid", "gd-1"},
                {"playerUid", "player-1"},
                {"level", 1},
                {"gold", 0},
                {"data", {{"shards", {{"Mia", miaShards}}}}}};
    }
};

TEST_F(HeroActionsTest, UnlockRefusalsChangeNothingAndSendNothing) {
    struct Case {
        const char* name;
        HeroLevelUpStatus status;
        HeroModel hero;
        int shards;  // Mia's shards when the action runs
        int code;
    };
    // Mia has 31 shards in this case, enough to unlock her, so the 35 can only come from the
    // status.
    HeroLevelUpStatus shortStatus;
    shortStatus.error_code = 35;
    // The second and third cases pass a status that allows the unlock, so the action must look at
    // the stored data itself: 29 shards are below the price of 30, and a model named Hank meets
    // the row the player already owns.
    const Case cases[] = {
        {"the status refuses", shortStatus, Mia(), 31, 35},
        {"the shards went since the status", UnlockAllowed(), Mia(), 29, 35},
        {"already owned", UnlockAllowed(),
         [] {
             HeroModel hero = Mia();
             hero.m_NameCode = "Hank";
             return hero;
         }(),
         31, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBHelper::SetHeroShard("Mia", c.shards);
        Heard<UnlockResp> heard;
        // The callback version and the offline version get the same input and must refuse in the
        // same way, so the checks below loop over both records.
        OfflineLogic::UnlockHero(c.status, c.hero, Listen(heard));
        auto offline = OfflineLogic::UnlockHero_Offline(c.status, c.hero);
        PumpFor(0.02);
        ASSERT_EQ(heard.calls, 1);
        for (const auto& record : {heard.record, offline}) {
            EXPECT_EQ(record->success, 0);
            EXPECT_EQ(record->error_code, c.code);
        }
        EXPECT_EQ(DBHelper::GetHeroShard("Mia"), c.shards);
        EXPECT_EQ(DBHelper::GetDBPlayerHeroByNameCode("Mia"), nullptr);
    }
    // Checked once after the loop: these stay empty only if no case sent a request or queued a
    // task.
    EXPECT_TRUE(m_Net.requests.empty());
    EXPECT_TRUE(AllTasks().empty());
}

TEST_F(HeroActionsTest, UnlockAsksTheServerThenWritesAndReloadsBeforeAnswering) {
    struct Case {
        const char* name;
        const char* serverBody;
        bool reloadWorks;
        int success, code;
        size_t requests;
        int shardsAfter;  // after the reload, when there is one
    };
    // Mia starts each case with 31 shards. A refusal keeps 31, the local write takes 30 and leaves
    // 1, and a working reload overwrites that with the server's 7.
    const Case cases[] = {
        {"server refuses", R"({"success":0,"error_code":35,"msg":"short"})", false, 0, 35, 1, 31},
        {"accepted, reload fails: the local write stays", R"({"success":1,"data":{"hero_uid":"h-mia"}})",
         false, 1, 0, 2, 1},
        {"accepted and reloaded", R"({"success":1,"data":{"hero_uid":"h-mia"}})", true, 1, 0, 2, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Net.requests.clear();
        m_Net.replies.clear();
        // Drops the Mia row an earlier case wrote. Without this the next unlock would find her
        // already owned.
        DBHelper::ReplacePlayerHeros({DBHelper::GetDBPlayerHeroById("h-hank")});
        DBHelper::SetHeroShard("Mia", 31);
        m_Net.Reply(200, c.serverBody);
        nlohmann::json mia = {{"uid", "h-mia"},
                              {"level", 1},
                              {"evolve", 0},
                              {"playerUid", "player-1"},
                              {"hero_name_code", "Mia"}};
        // Second reply in line, for the reload. In the refused case it stays unused, because the
        // action stops after one request.
        if (c.reloadWorks)
            ReplyPlayerData(nlohmann::json::array({mia}), ServerGameData(7));
        else
            ReplyRefused(2);
        Heard<UnlockResp> heard;
        OfflineLogic::UnlockHero(UnlockAllowed(), Mia(), Listen(heard));
        ASSERT_TRUE(PumpUntil([&] { return heard.calls > 0; }));
        // Pumps on after the first call, so that a second call of the callback would still be
        // counted.
        PumpFor(0.05);
        EXPECT_EQ(heard.calls, 1);
        // For accepted unlocks this is 2: the reload had already been sent when the callback ran,
        // even in the case where it fails.
        EXPECT_EQ(heard.requestsThen, c.requests);
        EXPECT_NE(m_Net.requests.at(0).url.find("/v2/hero/unlock"), std::string::npos);
        EXPECT_EQ(BodyOf(m_Net.requests.at(0))["hero_name_code"], "Mia");
        ASSERT_TRUE(heard.record);
        EXPECT_EQ(heard.record->success, c.success);
        EXPECT_EQ(heard.record->error_code, c.code);
        EXPECT_EQ(DBHelper::GetHeroShard("Mia"), c.shardsAfter);
        if (c.success == 0) {
            EXPECT_EQ(heard.record->msg, "short");
            EXPECT_EQ(DBHelper::GetDBPlayerHeroByNameCode("Mia"), nullptr);
            // A refusal carries no hero to look at, so the checks on the returned row are for
            // accepted unlocks.
            continue;
        }
        ASSERT_TRUE(heard.record->data && heard.record->data->player_hero);
        EXPECT_EQ(heard.record->data->player_hero->uid, "h-mia");
        EXPECT_EQ(heard.record->data->player_hero->level, 1);
        EXPECT_EQ(heard.record->data->player_hero->playerUid, "player-1");
    }
}

TEST_F(HeroActionsTest, OfflineUnlockWritesPushesAndQueuesTheNewRow) {
    // Reply for the game data push. The offline unlock asks no server for permission, so this is
    // the reply it needs.
    ReplyGold(0);
    auto answer = OfflineLogic::UnlockHero_Offline(UnlockAllowed(), Mia());
    ASSERT_EQ(answer->success, 1);
    ASSERT_TRUE(answer->data && answer->data->player_hero);
    auto row = answer->data->player_hero;
    // The new uid must be the same in the returned row, in hero_uid and in the stored row, since
    // the queued task and later lookups refer to the hero by it.
    EXPECT_EQ(row->uid.size(), 36u);
    EXPECT_EQ(answer->data->hero_uid, row->uid);
    EXPECT_EQ(row->level, 1);
    EXPECT_EQ(row->evolve, 0);
    EXPECT_EQ(row->hero_name_code, "Mia");
    EXPECT_EQ(DBHelper::GetDBPlayerHeroByNameCode("Mia")->uid, row->uid);
    EXPECT_EQ(DBHelper::GetHeroShard("Mia"), 1);
    // The answer is returned directly, while the push goes out later, so the test has to pump for
    // it. The gold change is 0 because an unlock is paid in shards: 31 - 30 leaves 1.
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/v2/game_data/update_game_data") == 1; }));
    EXPECT_EQ(BodyOf(m_Net.Last())["asset_source"], "unlock_hero");
    EXPECT_EQ(BodyOf(m_Net.Last())["gold_change"], 0);
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_UPDATE_HERO_ID), 1u);
}

TEST_F(HeroActionsTest, LevelUpAndEvolveAnswerOnceAfterTheServerAndTheReload) {
    struct Case {
        const char* name;
        bool evolve;
        bool token;
        bool owned;
        const char* serverBody;
        int success, code;
        size_t requests;
        const char* path;
    };
    const char* accepted = R"({"success":1,"error_code":0,"msg":"done","data":{"gold":10}})";
    const char* refused = R"({"success":0,"error_code":32,"msg":"gold"})";
    const char* refusedShards = R"({"success":0,"error_code":35,"msg":"shards"})";
    // Level-up and evolve differ in their code for a hero that isn't owned: 13 against 37. The
    // cases expecting 0 requests are decided on the device. A refusal by the server costs one
    // request, and success costs two because of the reload.
    const Case cases[] = {
        {"level-up without a token", false, false, true, "", 0, 4, 0, ""},
        {"level-up of a hero not owned", false, true, false, "", 0, 13, 0, ""},
        {"level-up refused", false, true, true, refused, 0, 32, 1, "/v2/hero/upgrade_hero"},
        {"level-up accepted", false, true, true, accepted, 1, 0, 2, "/v2/hero/upgrade_hero"},
        {"evolve without a token", true, false, true, "", 0, 4, 0, ""},
        {"evolve of a hero not owned", true, true, false, "", 0, 37, 0, ""},
        {"evolve refused", true, true, true, refusedShards, 0, 35, 1, "/v2/hero/evolve_hero"},
        {"evolve accepted", true, true, true, accepted, 1, 0, 2, "/v2/hero/evolve_hero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Net.requests.clear();
        m_Net.replies.clear();
        APIHelper::SetPlayerToken(c.token ? "player-1|x|session-token" : "");
        // Both replies are prepared for every case, even those that must send nothing. A request
        // sent by mistake would then be answered and show up in the counts.
        m_Net.Reply(200, c.serverBody);
        nlohmann::json hank = {{"uid", "h-hank"}, {"level", 4}, {"evolve", 2}, {"hero_name_code", "Hank"}};
        ReplyPlayerData(nlohmann::json::array({hank}), ServerGameData(31));
        HeroModel hero = Hank();
        // No stored row has this uid, which makes the hero count as not owned although its name is
        // still Hank.
        if (!c.owned) hero.m_PlayerHeroUId = "h-other";
        Heard<BaseResponse> heard;
        if (c.evolve) {
            OfflineLogic::Evolve(HeroEvolveStatus{}, hero, Listen(heard));
        } else {
            // LevelUp reports a LevelResp, but heard collects BaseResponse so that both actions
            // share the checks below. The wrapper passes the pointer on as its base type and keeps
            // its own copy of the listener.
            auto listener = Listen(heard);
            OfflineLogic::LevelUp(HeroLevelUpStatus{}, hero,
                                  [listener](std::shared_ptr<LevelResp> r) { listener(r); });
        }
        ASSERT_TRUE(PumpUntil([&] { return heard.calls > 0; }));
        PumpFor(0.05);
        EXPECT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.requestsThen, c.requests);
        // Equal to the count at the time of the answer, so nothing more is sent once the callback
        // has run.
        EXPECT_EQ(m_Net.requests.size(), c.requests);
        ASSERT_TRUE(heard.record);
        EXPECT_EQ(heard.record->success, c.success);
        EXPECT_EQ(heard.record->error_code, c.code);
        if (c.requests > 0) {
            EXPECT_NE(m_Net.requests.at(0).url.find(c.path), std::string::npos);
            nlohmann::json body = BodyOf(m_Net.requests.at(0));
            EXPECT_EQ(body["uid"], "h-hank");
            EXPECT_EQ(body["name_code"], "Hank");
            EXPECT_TRUE(heard.record->msg.has_value());
        }
        // Only the reload changes the device's rows.
        int expectedLevel = c.success == 1 ? 4 : 3;
        EXPECT_EQ(DBHelper::GetDBPlayerHeroById("h-hank")->level, expectedLevel);
        if (c.success == 1) {
            // Changes a copy and saves it, so the level goes back to 3 through the same call SetUp
            // uses. The next case relies on that level.
            auto reset = std::make_shared<DBPlayerHero>(*DBHelper::GetDBPlayerHeroById("h-hank"));
            reset->level = 3;
            DBHelper::SavePlayerHero(reset);
        }
    }
}

TEST_F(HeroActionsTest, LevelUpHeroChangesNothing) {
    // Reports success although the level stays at 3 and no request is sent, so its answer doesn't
    // prove that a hero was levelled.
    auto answer = OfflineLogic::LevelUpHero(Hank());
    EXPECT_EQ(answer->success, 1);
    EXPECT_EQ(DBHelper::GetDBPlayerHeroById("h-hank")->level, 3);
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(HeroActionsTest, TalentUpgradeHandsOnTheServersAnswer) {
    struct Case {
        const char* name;
        bool token;
        const char* body;
        bool ok;
        int code;
        bool hasRecord;
    };
    // A refusal by the server still hands over a record, but a missing token gives none. Callers
    // must therefore check the record before reading it when ok is false.
    const Case cases[] = {
        {"accepted", true,
         R"({"success":1,"data":{"gold":40,"talent_data":{"upgrade_name":"atk","level":2}}})", true, 0, true},
        {"refused", true, R"({"success":0,"error_code":3000})", false, 3000, true},
        {"no token", false, "", false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Net.replies.clear();
        APIHelper::SetPlayerToken(c.token ? "player-1|x|session-token" : "");
        m_Net.Reply(200, c.body);
        Answer<UpgradeResp> answer;
        // An empty status is enough here: whether the upgrade goes through is decided by the token
        // and the server's answer, not by can_upgrade.
        OfflineLogic::DoUpgrade(UpgradeStatus{}, answer.Callback());
        ASSERT_TRUE(answer.Wait());
        PumpFor(0.02);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.code, c.code);
        ASSERT_EQ(answer.record != nullptr, c.hasRecord);
        if (c.ok) {
            EXPECT_EQ(answer.record->data->talent_data->level, 2);
        }
    }
    EXPECT_EQ(DBHelper::GetPlayerUpgrade("atk"), nullptr);  // nothing changes on the device
}

TEST_F(HeroActionsTest, OfflineTalentUpgradeChecksGoldThenChargesPushesAndQueues) {
    auto atk = std::make_shared<DBUpgrade>();
    atk->id = 1;
    atk->upgrade_name = "atk";
    atk->level = 1;
    // The offline path, unlike DoUpgrade, acts on this status: it supplies the price, the talent
    // and the permission. The price of 100 is the base of the amounts below.
    UpgradeStatus status;
    status.number = 1;
    status.can_upgrade = true;
    status.price = 100;
    status.nextUpgrade = atk;
    UpgradeStatus refused = status;
    refused.can_upgrade = false;
    refused.error_code = 3001;

    struct Case {
        const char* name;
        UpgradeStatus status;
        int64_t gold;
        int code, goldNeed;
    };
    // gold_need is the amount still missing: 100 - 40 = 60 and 100 - 99 = 1. The second status
    // allows the purchase, so the refusal comes from comparing the price with the gold held now.
    const Case refusals[] = {
        {"the status refuses", refused, 40, 3001, 60},
        {"gold went since the status", status, 99, 3000, 1},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.name);
        m_Game->gold = c.gold;
        Heard<UpgradeResp> heard;
        OfflineLogic::DoUpgrade_Old(c.status, Listen(heard));
        // Checked without pumping, as a refusal is answered before DoUpgrade_Old returns.
        ASSERT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.record->success, 0);
        EXPECT_EQ(heard.record->error_code, c.code);
        EXPECT_EQ(heard.record->gold_need, c.goldNeed);
        EXPECT_EQ(m_Game->gold, c.gold);
    }
    EXPECT_EQ(DBHelper::GetPlayerUpgrade("atk"), nullptr);
    EXPECT_TRUE(m_Net.requests.empty());

    // Two purchases: the first push fails, the second succeeds; both keep their charge and queue the row.
    m_Game->gold = 250;
    for (bool pushWorks : {false, true}) {
        SCOPED_TRACE(pushWorks ? "push works" : "push fails");
        m_Net.replies.clear();
        if (pushWorks)
            ReplyGold(50);
        else
            ReplyRefused(2);
        Heard<UpgradeResp> heard;
        OfflineLogic::DoUpgrade_Old(status, Listen(heard));
        ASSERT_TRUE(PumpUntil([&] { return heard.calls > 0; }));
        // A failed push is reported as a failure with its code 2, although the gold has been taken
        // and the talent row written. Success here means that the server took the push, not that
        // the purchase happened.
        EXPECT_EQ(heard.record->success, pushWorks ? 1 : 0);
        EXPECT_EQ(heard.record->error_code, pushWorks ? 0 : 2);
        // Moves the status on to the next purchase, so the stored upgrade number ends at 2 after
        // the second one.
        status.number += 1;
    }
    // Both purchases pass the same nextUpgrade, yet the stored row must end at level 2, one level
    // for each charge.
    EXPECT_EQ(DBHelper::GetPlayerUpgrade("atk")->level, 2);
    EXPECT_EQ(UserData::GetUpgradeNumber(), 2);
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_UPDATE_PLAYER_UPGRADE), 1u);  // one row per talent, overridden
    ASSERT_EQ(RequestsTo("/v2/game_data/update_game_data"), 2u);
    nlohmann::json second = BodyOf(m_Net.Last());
    EXPECT_EQ(second["asset_source"], "talent_upgrade");
    EXPECT_EQ(second["gold_change"], -200);  // this charge plus the one the failed push left pending
    // Both charges count: 250 - 100 - 100 = 50, the same balance the second reply carries.
    EXPECT_EQ(DBHelper::GetGameData()->gold, 50);
}

// The same actions against the real stand-in server: what the device showed before the click is what
// both the device and the server hold after it.
class HeroAgainstServerTest : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        std::filesystem::path dir = m_Dir / "server";
        std::filesystem::create_directories(dir);
        m_ServerDb = (dir / "server.db").string();
        WriteServerConfig((dir / "config.db").string());
        server::ServerOptions opts;
        // Port 0 lets the system pick a free port. The real number is known only after Start,
        // which is why the base address is built below it.
        opts.port = 0;
        opts.dbPath = m_ServerDb;
        opts.configDbPath = (dir / "config.db").string();
        m_Server = std::make_unique<server::GameServer>(opts);
        ASSERT_TRUE(m_Server->Start());
        std::string base = "http://127.0.0.1:" + std::to_string(m_Server->Port());
        APIService::getInstance().SetDevServer(base);
        // Removes the transport hook, so that requests go to the server just started and not to
        // scripted replies.
        APIService::SendTransport() = nullptr;
        AddClientConfig();
        // Login takes two steps: the hub gives an access token for the account, and LoginToServer
        // exchanges it for a session. Only then can Reload fetch the player's rows, and only after
        // that is there a player uid to read.
        LoginRequest record;
        record.access_token = standin::HubAccessToken(base, "hero@test.example", "secret-1");
        ASSERT_FALSE(record.access_token.empty());
        record.email = "hero@test.example";
        auto task = LoginManager::LoginToServer(record);
        ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }, 5));
        ASSERT_TRUE(task.GetResult().success) << task.GetResult().error_code;
        ASSERT_TRUE(Reload());
        m_PlayerUid = DBHelper::GetPlayer()->uid;
    }

    void TearDown() override {
        // Lets outstanding work run while the server can still answer. The server is then
        // destroyed before the base fixture, because its database files lie in a folder under
        // m_Dir.
        PumpFor(0.05);
        m_Server.reset();
        RulesTestEnv::TearDown();
    }

    // Hank (element 2) owned from the start, Mia (30 shards) to unlock; level 1 costs 100 gold and 5
    // elements. The client's database holds the same rows.
    static void WriteServerConfig(const std::string& path) {
        sqlite3* db = nullptr;
        // An ASSERT leaves only this function, not the SetUp that called it; SetUp then goes on
        // and meets the failure when it starts the server.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        const char* sql =
            "CREATE TABLE DBGameConfig (id INTEGER PRIMARY KEY, version INTEGER, name TEXT, value TEXT);"
            "INSERT INTO DBGameConfig VALUES (1, 1, 'cf_init_gold', '1000');"
            "CREATE TABLE DBHeroConfig (id INTEGER PRIMARY KEY, element_type INTEGER, hero_name_code TEXT,"
            " db_data TEXT);"
            "INSERT INTO DBHeroConfig VALUES (1, 2, 'Hank', "
            "'{\"unlock_shard\":0,\"evolve_shard\":[5,6,7,8,9]}'),"
            " (2, 3, 'Mia', '{\"unlock_shard\":30,\"evolve_shard\":[5,6,7,8,9]}');"
            "CREATE TABLE DBHeroUpgrade (id INTEGER PRIMARY KEY, level INTEGER, price INTEGER, material "
            "INTEGER);"
            "INSERT INTO DBHeroUpgrade VALUES (1, 1, 100, 5);";
        // Stays null when the script succeeds, hence the check before printing. sqlite3_free
        // accepts null, so it can be called in both cases.
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // These values must match the SQL above by hand: elements 2 and 3, unlock prices 0 and 30,
    // evolve costs 5 to 9. If they drift apart, the device would show one price and the server
    // charge another.
    static void AddClientConfig() {
        int id = 0;
        for (auto [code, element] : {std::pair{"Hank", 2}, std::pair{"Mia", 3}}) {
            auto config = std::make_shared<DBHeroConfig>();
            config->id = ++id;
            config->heroId = id;
            config->hero_name_code = code;
            config->element_type = element;
            config->data = std::make_shared<DBHeroData>();
            config->data->unlock_shard = id == 1 ? 0 : 30;
            config->data->evolve_shard = std::vector<int>{5, 6, 7, 8, 9};
            for (auto* list : {&config->data->star_base_hp, &config->data->star_base_dmg,
                               &config->data->star_dmg_gain, &config->data->star_hp_gain})
                *list = std::vector<int>(DBHeroData::kStarCount, 1);
            DBHelper::AddNewItem(config);
        }
        // One cost row, for level 1. Having none for level 2 is what makes a hero at level 2 count
        // as fully levelled.
        auto cost = std::make_shared<DBHeroUpgrade>();
        cost->id = 1;
        cost->level = 1;
        cost->price = 100;
        cost->material = 5;
        DBHelper::AddNewItem(cost);
    }

    bool Reload() {
        int calls = 0;
        bool loaded = false;
        APIHelper::LoadPlayerData([&](bool ok, int, auto) {
            ++calls;
            loaded = ok;
        });
        // False both when the load fails and when no answer comes within the time limit, so
        // callers can assert on the result directly.
        return PumpUntil([&] { return calls > 0; }, 5) && loaded;
    }

    // Pushes the device's game data, as every local change does.
    bool Push() {
        int calls = 0;
        bool pushed = false;
        // The gold change is 0: this sends the state as edited by a test and doesn't report a
        // purchase.
        TaskCreator::AddTaskUpdateGameData("test", 0, [&](bool ok, int, auto) {
            ++calls;
            pushed = ok;
        });
        return PumpUntil([&] { return calls > 0; }, 5) && pushed;
    }

    // Reads the server's database file through its path, so the checks see what was stored and not
    // what a reply claimed.
    nlohmann::json ServerGameData() { return standin::GameDataOf(m_ServerDb, m_PlayerUid); }
    nlohmann::json ServerHero(const std::string& nameCode) {
        for (const auto& row : standin::RowsOf(m_ServerDb, m_PlayerUid, "hero"))
            if (row.value("hero_name_code", "") == nameCode) return row;
        // Becomes a JSON null when the player has no such hero. Reading a field from it gives null
        // again, so a comparison with a real value fails without throwing.
        return nullptr;
    }

    std::unique_ptr<server::GameServer> m_Server;
    std::string m_ServerDb;
    std::string m_PlayerUid;
};

TEST_F(HeroAgainstServerTest, LevelUpSpendsWhatTheStatusShowedOnBothSides) {
    auto game = DBHelper::GetGameData();
    // A level-up costs 5 elements. Hank's own element covers 3, so the remaining 2 must come from
    // the 4 of element_1000.
    game->data->element = std::map<std::string, int>{{"element_2", 3}, {"element_1000", 4}};
    // The server charges from its own copy, so it has to hold these elements before the level-up
    // is requested.
    ASSERT_TRUE(Push());
    auto hank = DBHelper::GetDBPlayerHeroByNameCode("Hank");
    ASSERT_TRUE(hank);
    auto hero = DBHelper::GetHeroFromPlayerHeroId(hank->uid);
    ASSERT_TRUE(hero);
    HeroLevelUpStatus status = OfflineLogic::CheckLevelUpStatus(*hero);
    ASSERT_TRUE(status.can_upgrade) << status.error_code;
    EXPECT_EQ(status.gold_require, 100);
    EXPECT_EQ(status.element_need, 3);
    EXPECT_EQ(status.element_rainbow_need, 2);

    Heard<LevelResp> heard;
    OfflineLogic::LevelUp(status, *hero, [&](std::shared_ptr<LevelResp> r) {
        ++heard.calls;
        heard.record = r;
    });
    ASSERT_TRUE(PumpUntil([&] { return heard.calls > 0; }, 5));
    ASSERT_EQ(heard.record->success, 1) << heard.record->error_code;

    auto device = DBHelper::GetGameData();
    nlohmann::json server = ServerGameData();
    EXPECT_EQ(device->gold, 900);
    EXPECT_EQ(server["gold"], 900);
    // The used-up element stays in the map with a 0 instead of being removed, and both sides must
    // agree on that too. Gold falls from the initial 1000 to 900.
    const std::map<std::string, int> left{{"element_2", 0}, {"element_1000", 2}};
    EXPECT_EQ(*device->data->element, left);
    EXPECT_EQ(server["data"]["element"], nlohmann::json(left));
    EXPECT_EQ(DBHelper::GetDBPlayerHeroById(hank->uid)->level, 2);
    EXPECT_EQ(ServerHero("Hank")["level"], 2);
    // Level 2 has no cost row on either side: the next click is refused before it is sent.
    EXPECT_EQ(OfflineLogic::CheckLevelUpStatus(*DBHelper::GetHeroFromPlayerHeroId(hank->uid)).hero_status,
              HeroStatus::MaxLevel);
}

TEST_F(HeroAgainstServerTest, UnlockSpendsTheShardsOnBothSides) {
    // 35 shards at a price of 30 leave 5. The push gives the server the same 35, without which it
    // couldn't accept the unlock.
    DBHelper::SetHeroShard("Mia", 35);
    ASSERT_TRUE(Push());
    auto mia = DBHelper::GetHeroByNameCode("Mia");
    ASSERT_TRUE(mia);
    // The same check serves heroes not yet owned: for them it reports the shard price instead of
    // gold and elements.
    HeroLevelUpStatus status = OfflineLogic::CheckLevelUpStatus(*mia);
    ASSERT_TRUE(status.can_upgrade);
    EXPECT_EQ(status.shard_require, 30);

    Heard<UnlockResp> heard;
    OfflineLogic::UnlockHero(status, *mia, [&](std::shared_ptr<UnlockResp> r) {
        ++heard.calls;
        heard.record = r;
    });
    ASSERT_TRUE(PumpUntil([&] { return heard.calls > 0; }, 5));
    ASSERT_EQ(heard.record->success, 1) << heard.record->error_code;
    ASSERT_TRUE(heard.record->data && heard.record->data->player_hero);
    // The server's uid for the new hero must be the one the device uses, or later requests for
    // this hero would name a row the server doesn't have.
    std::string uid = heard.record->data->hero_uid;
    EXPECT_EQ(heard.record->data->player_hero->uid, uid);
    EXPECT_EQ(ServerHero("Mia")["uid"], uid);
    EXPECT_EQ(DBHelper::GetHeroShard("Mia"), 5);
    EXPECT_EQ(ServerGameData()["data"]["shards"]["Mia"], 5);

    // A second unlock of the same hero is refused on the device and sends nothing.
    ASSERT_TRUE(Reload());
    Heard<UnlockResp> again;
    // Reuses the old status and model, which still describe Mia as locked and affordable. The
    // refusal with 13 must therefore come from the stored hero row, and it arrives without
    // pumping.
    OfflineLogic::UnlockHero(status, *mia, [&](std::shared_ptr<UnlockResp> r) {
        ++again.calls;
        again.record = r;
    });
    ASSERT_EQ(again.calls, 1);
    EXPECT_EQ(again.record->error_code, 13);
    EXPECT_EQ(ServerGameData()["data"]["shards"]["Mia"], 5);
}

}  // namespace
