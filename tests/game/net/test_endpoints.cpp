// Every endpoint's method, URL (path and query order) and body, and the operations that answer without
// sending.
#include "NetTestEnv.h"

using namespace DataServices::API;
using namespace DataServices::API::Response;

namespace {

// The tests call APIService operations against a recording transport and compare the captured
// request with the expected method, URL, headers or body. The transport stores a request before
// the call returns, so a test can read it at once without pumping the queue; the reply is only
// posted for later. Operations that take no token argument use the saved player token, which SetUp
// stores and some tests clear. Most tests are tables of cases run by one loop, so a new endpoint
// usually needs only a new row.
class EndpointTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        // This follows the base set-up because that resets APIService and APIHelper; installed
        // earlier, the transport and the token could be lost.
        m_Net.Install();
        APIHelper::SetPlayerToken("p1|dev|sess");
    }
    // Gives a callback of whatever reply type the operation wants, for tests that look only at the
    // request. It captures the fixture, which works because the base TearDown pumps the queue
    // while the fixture is still alive.
    template <class T>
    ReplyCallback<T> Ignore() {
        return [this](bool, int, std::shared_ptr<T>) { ++m_Answers; };
    }
    int m_Answers = 0;
};

TEST_F(EndpointTest, UrlsAndQueryOrder) {
    APIService& api = APIService::getInstance();
    // Each entry becomes one query parameter in list order, the name followed by "_version": hero
    // with 12 gives hero_version=12.
    RowList<DBConfigVersion> versions{std::make_shared<DBConfigVersion>("hero", 12),
                                      std::make_shared<DBConfigVersion>("weapon", 3)};
    // The query part shared by many endpoints for the token "t 1|x": the space is encoded as "+"
    // and the bar as "%7C".
    const std::string tq = "token=t+1%7Cx&provider_id=AND_Home";
    // The call is kept as a function so that it runs inside the loop, where its request can be
    // counted. The URL leaves out the host, which the loop adds.
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* method;
        std::string url;
    };
    // Row order matters, since the time-out check after the loop picks a request by index.
    // LoginDevice passes 38 and expects client_version=38 beside version_code=39, which shows that
    // the argument feeds only the first of the two. Rows whose call has no token argument expect
    // the saved token p1|dev|sess in the URL.
    const Case cases[] = {
        {"RequestVersion", [&] { api.RequestVersion("main", Ignore<RequestVersionResponse>()); }, "GET",
         "/api/request_version?config_set_name=main"},
        {"RequestDate", [&] { api.RequestDate(Ignore<RequestServerTime>()); }, "GET", "/api/info"},
        {"UpdateVersion", [&] { api.UpdateVersion(versions, "main", Ignore<UpdateVersionResponse>()); },
         "GET",
         "/api/update_version?config_set_name=main&client_version=39&version_code=39&provider_id=AND_Home"
         "&hero_version=12&weapon_version=3"},
        {"LoginDevice", [&] { api.LoginDevice("t 1|x", "main", 38, Ignore<LoginResponse>()); }, "GET",
         "/login/login_device?" + tq + "&config_set_name=main&client_version=38&version_code=39"},
        {"ChangeName", [&] { api.ChangeName("t 1|x", "Bo b", Ignore<ChangeNameResponse>()); }, "GET",
         "/player/change_name?token=t+1%7Cx&name=Bo+b"},
        {"GetEndlessTop", [&] { api.GetEndlessTop("t 1|x", Ignore<GetEndlessTopResponse>()); }, "GET",
         "/v2/endless/get_top?" + tq},
        {"GetEndlessInfo", [&] { api.GetEndlessInfo("t 1|x", Ignore<GetEndlessInfoResponse>()); }, "GET",
         "/v2/endless/get_info?" + tq},
        {"GetEndlessRank", [&] { api.GetEndlessRank("t 1|x", Ignore<GetRankEndlessResponse>()); }, "GET",
         "/v2/endless/get_rank?" + tq},
        {"V2_GetGiftCode", [&] { api.V2_GetGiftCode("t 1|x", "GIFT&1", Ignore<V2_GetGiftCodeResponse>()); },
         "GET", "/v2/giftcode/get_gift_code?" + tq + "&name_code=GIFT%261"},
        {"V2_GetMail", [&] { api.V2_GetMail("t 1|x", 7, Ignore<V2_GetMailResponse>()); }, "GET",
         "/v2/mail/get_mail?" + tq + "&last_id=7"},
        {"V2_LoadPlayerData", [&] { api.V2_LoadPlayerData("t 1|x", Ignore<LoadAllGearsResponse>()); }, "GET",
         "/v2/player/load_player_data?" + tq},
        {"V2_CheckName", [&] { api.V2_CheckName("t 1|x", "ann", Ignore<V2_CheckNameResponse>()); }, "GET",
         "/v2/player/check_name?" + tq + "&name=ann"},
        {"V2_RunGetMyRun", [&] { api.V2_RunGetMyRun(Ignore<RunResponse>()); }, "GET",
         "/v2/player/my_run?token=p1%7Cdev%7Csess&provider_id=AND_Home"},
        {"LoginByQuillonHub",
         [&] { api.LoginByQuillonHub("acc", "t 1|x", "main", 39, Ignore<LoginResponse>()); }, "POST",
         "/login/login_quillon?" + tq + "&config_set_name=main&client_version=39&version_code=39"},
        {"LoginWithFirebase",
         [&] { api.LoginWithFirebase("pid-1", LoginRequest{}, Ignore<FBLoginResponse>()); }, "POST",
         // The saved player token proves the device owns the player it names.
         "/login/login_quillon?player_id=pid-1&provider_id=AND_Home&version_code=39&token=p1%7Cdev%7Csess"},
        {"LoginWithFirebaseFirst",
         [&] { api.LoginWithFirebaseFirst("t 1|x", LoginRequest{}, Ignore<FBLoginResponse>()); }, "POST",
         "/login/login_firebase_first?" + tq + "&version_code=39"},
        {"UpdatePlayerData", [&] { api.UpdatePlayerData("t 1|x", {}, Ignore<UpdatePlayerDataResponse>()); },
         "POST", "/v2/player/update_player_data?" + tq},
        {"V2_CreatePlayer",
         [&] { api.V2_CreatePlayer(CreatePlayerData{}, Ignore<V2_CreatePlayerResponse>()); }, "POST",
         "/v2/player/create_player"},
        {"SendFeedback", [&] { api.SendFeedback("t 1|x", "hi", FeedbackData{}, Ignore<BaseResponse>()); },
         "POST", "/v2/feedback/add_feedback?" + tq},
        {"V2_ClaimMailReward", [&] { api.V2_ClaimMailReward("t 1|x", 4, Ignore<BaseResponse>()); }, "POST",
         "/v2/mail/claim_reward?" + tq},
        {"V2_LevelUpPlayer", [&] { api.V2_LevelUpPlayer("t 1|x", Ignore<LevelUpPlayerResponse>()); }, "POST",
         "/v2/player/levelup?" + tq},
        {"V2_ScrapEquipmentItems",
         [&] { api.V2_ScrapEquipmentItems("t 1|x", "[]", Ignore<ScrapEquipmentResponse>()); }, "POST",
         "/v2/equipment/scrap_item?" + tq},
        {"V2_FuseEquipmentItems", [&] { api.V2_FuseEquipmentItems("t 1|x", "[]", Ignore<FuseResponse>()); },
         "POST", "/v2/equipment/fuse_item?" + tq},
        {"V2_UnlockHero", [&] { api.V2_UnlockHero("Hank", Ignore<UnlockHeroResponse>()); }, "POST",
         "/v2/hero/unlock?token=p1%7Cdev%7Csess&provider_id=AND_Home"},
        {"V2_ClaimAchievement", [&] { api.V2_ClaimAchievement("a1", Ignore<AchievementResponse>()); }, "POST",
         "/achievement/claim?token=p1%7Cdev%7Csess&provider_id=AND_Home"},
        {"V2_UpgradeTalent", [&] { api.V2_UpgradeTalent(Ignore<UpgradeResponse>()); }, "POST",
         "/v2/upgrade/upgrade_talent?token=p1%7Cdev%7Csess&provider_id=AND_Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one new request per call is required; without this count, an operation that sent
        // nothing would be compared with the request of the previous row.
        size_t before = m_Net.requests.size();
        c.send();
        ASSERT_EQ(m_Net.requests.size(), before + 1);
        EXPECT_EQ(m_Net.Last().method, c.method);
        // The base set-up gives the game server and the hub different hosts, so this also shows
        // that login_quillon goes to the game server.
        EXPECT_EQ(m_Net.Last().url, "http://game.test" + c.url);
    }
    // Index 2 is the third row of the table, UpdateVersion.
    EXPECT_EQ(m_Net.requests[2].timeoutSeconds,
              APIService::UPDATE_TIME_OUT);  // UpdateVersion: short time-out
}

TEST_F(EndpointTest, HashedUpdatesGoToTheirPaths) {
    APIService& api = APIService::getInstance();
    using Op = void (APIService::*)(const std::string&, const std::string&, APIService::UpdateCallback);
    // These operations share one signature, so member pointers let a single loop cover them. The
    // path cannot be derived from the name: V2_AddPurchaseReward goes to update_purchase and
    // V2_AddChest to add_new_chest.
    const std::pair<Op, const char*> cases[] = {
        {&APIService::V2_UpdateEndlessScore, "/v2/endless/record_endless"},
        {&APIService::V2_AddEquipmentItem, "/v2/equipment/add_equipment_item"},
        {&APIService::V2_UpgradeEquipmentItems, "/v2/equipment/upgrade_item"},
        {&APIService::V2_UpdateHero, "/v2/hero/update_hero"},
        {&APIService::V2_UpdatePlayerEquipment, "/v2/hero/update_player_equipment"},
        {&APIService::V2_AddOfferItem, "/v2/offer/add_offer_item"},
        {&APIService::V2_UpdatePlayerData, "/v2/player/update_player_data"},
        {&APIService::V2_AddPurchaseReward, "/v2/purchase/update_purchase"},
        {&APIService::V2_AddShopItem, "/v2/shop/add_shop_item"},
        {&APIService::V2_UpdateStamina, "/v2/stamina/update_stamina"},
        {&APIService::V2_AddPlayerUpgrade, "/v2/upgrade/add_player_upgrade"},
        {&APIService::V2_AddChest, "/v2/chest/add_new_chest"},
        {&APIService::V2_UpdatePlayerGiftCode, "/v2/giftcode/update_player_giftcode"},
        {&APIService::V2_UpdateMission, "/v2/mission/update_mission"},
        {&APIService::V2_UpdateAct, "/v2/mission/update_act"},
        {&APIService::V2_UpdateRoom, "/v2/room/update_room"},
    };
    for (const auto& [op, path] : cases) {
        SCOPED_TRACE(path);
        (api.*op)("tk", R"({"k":1})", Ignore<UpdateGameDataResponse>());
        EXPECT_EQ(m_Net.Last().url,
                  std::string("http://game.test") + path + "?token=tk&provider_id=AND_Home");
        // The caller's JSON text has to reach the server unchanged, character for character.
        EXPECT_EQ(m_Net.Last().body, R"({"k":1})");
        // HeaderOf returns "<absent>" for a missing header, which is 8 characters long, so a
        // length of 32 also proves that the header was sent.
        EXPECT_EQ(HeaderOf(m_Net.Last(), "hash").size(), 32u);
    }
}

TEST_F(EndpointTest, BodiesBuiltFieldByField) {
    APIService& api = APIService::getInstance();
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string body;
    };
    DBGameData gameData;
    // Bodies are compared as whole strings, so field order, number or string type and the lack of
    // spaces all count. An operation without fields, such as level up, still sends "{}" and not an
    // empty body.
    const Case cases[] = {
        {"hub login", [&] { api.LoginByQuillonHub("acc", "t", "main", 39, Ignore<LoginResponse>()); },
         R"({"access_token":"acc","update_type":0})"},
        {"claim mail", [&] { api.V2_ClaimMailReward("t", 4, Ignore<BaseResponse>()); }, R"({"email_id":4})"},
        {"level up", [&] { api.V2_LevelUpPlayer("t", Ignore<LevelUpPlayerResponse>()); }, "{}"},
        {"unlock", [&] { api.V2_UnlockHero("Hank", Ignore<UnlockHeroResponse>()); },
         R"({"hero_name_code":"Hank"})"},
        {"achievement", [&] { api.V2_ClaimAchievement("a1", Ignore<AchievementResponse>()); },
         R"({"achieveId":"a1"})"},
        {"upgrade hero", [&] { api.V2_UpgradeHero("t", "u1", "Hank", Ignore<UpdateGameDataResponse>()); },
         R"({"uid":"u1","name_code":"Hank"})"},
        {"feedback",
         [&] {
             // The values are filled by position and come out in the same order: segment, level,
             // version_code, platform, app_version. The level is a number while version_code is a
             // string.
             FeedbackData d{"seg", 3, "39", "android", "1.0"};
             api.SendFeedback("t", "hello", d, Ignore<BaseResponse>());
         },
         R"({"content":"hello","data":{"segment":"seg","level":3,"version_code":"39","platform":"android","app_version":"1.0"}})"},
        {"player data map",
         [&] {
             api.UpdatePlayerData("t", {{"name", "x"}}, Ignore<UpdatePlayerDataResponse>());
         },
         R"({"name":"x"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        EXPECT_EQ(m_Net.Last().body, c.body);
    }
    // This body holds more than the two added fields, so it is parsed and only those fields are
    // checked instead of the whole string.
    api.V2_UpdateGameData("t", "shop", -50, gameData, Ignore<UpdateGameDataResponse>());
    // The ordered parser keeps the keys as they were sent; with sorted keys the position check
    // below would mean nothing.
    auto body = engine::json::ParseOrdered(m_Net.Last().body);
    ASSERT_TRUE(body);
    // The loop leaves this iterator on the final pair of the object.
    auto last = body->items().begin();
    for (auto it = body->items().begin(); it != body->items().end(); ++it) last = it;
    EXPECT_EQ(last.key(), "asset_source");
    // The sign is kept, so a loss of 50 gold is sent as -50.
    EXPECT_EQ((*body)["gold_change"], -50);
    EXPECT_EQ((*body)["asset_source"], "shop");
}

TEST_F(EndpointTest, LoginBodyCarriesEveryMemberInOrder) {
    // The country code in the body comes from this preference and not from the LoginRequest.
    GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_MY_COUNTRY, "VN");
    // Only two members are set. The others still appear in the body, as "" or 0, so an unset
    // member is never dropped.
    LoginRequest login;
    login.access_token = "acc";
    login.username = "Ann";
    APIService::getInstance().LoginWithFirebase("pid", login, Ignore<FBLoginResponse>());
    EXPECT_EQ(m_Net.Last().body,
              R"({"ftoken":"","update_type":0,"username":"Ann","avatar_url":"","email":"","f_user_id":"",)"
              R"("access_token":"acc","config_set_name":"main","os_type":"android","country_code":"VN"})");
}

// A run record with just what V2_RunRequestStat needs from its argument: run_id, world_id and
// ConvertToJSON.
struct FakeRun {
    int run_id = 0;
    int world_id = 0;
    int extra = 9;
    OrderedJson ConvertToJSON(engine::json::NullMode) const {
        // The extra field tells a full record from the short body, which has only the run and
        // world ids, and its place in the middle shows that the record's own order is kept.
        return OrderedJson{{"run_id", run_id}, {"extra", extra}, {"world_id", world_id}};
    }
};

TEST_F(EndpointTest, RunStatBodies) {
    struct Case {
        RunStatus status;
        bool withStat;
        std::string body;
    };
    // The inner braces make an array with one string, which is sent as ["p1"].
    const OrderedJson stat = {{"collect_perks", {"p1"}}};
    // UpdateRun and Cancel send only the two ids, while RunStart and RunEnd send the whole record.
    // The stat change goes before the ids in the short body but after the record in the full one,
    // and status is last in each. The status numbers are 0 for start, 1 for end, 2 for update and
    // 3 for cancel.
    const Case cases[] = {
        {RunStatus::UpdateRun, false, R"({"run_id":5,"world_id":1,"status":2})"},
        {RunStatus::Cancel, true,
         R"({"stat_change":{"collect_perks":["p1"]},"run_id":5,"world_id":1,"status":3})"},
        {RunStatus::RunStart, false, R"({"run_id":5,"extra":9,"world_id":1,"status":0})"},
        {RunStatus::RunEnd, true,
         R"({"run_id":5,"extra":9,"world_id":1,"stat_change":{"collect_perks":["p1"]},"status":1})"},
    };
    for (const Case& c : cases) {
        // The world id starts at 0 and is expected as 1 in the body. The call changes the record,
        // so each case needs a fresh one.
        FakeRun run{5, 0};
        // A null stat leaves stat_change out of the body altogether, instead of sending it as
        // null.
        APIService::getInstance().V2_RunRequestStat(c.status, run, c.withStat ? &stat : nullptr,
                                                    Ignore<RunResponse>());
        EXPECT_EQ(m_Net.Last().body, c.body);
        EXPECT_EQ(run.world_id, 1);  // the caller's record is corrected too
        EXPECT_EQ(m_Net.Last().url,
                  "http://game.test/v2/player/run_stat2?token=p1%7Cdev%7Csess&provider_id=AND_Home");
    }
}

TEST_F(EndpointTest, NoTokenAnswersFourWithoutSending) {
    APIHelper::ClearPlayerToken();
    // An Answer starts with zero calls and the code 12345, so the code 4 checked below can only
    // come from the callback.
    Answer<UnlockHeroResponse> unlock;
    Answer<AchievementResponse> achievement;
    Answer<UpgradeResponse> talent;
    APIService::getInstance().V2_UnlockHero("Hank", unlock.Callback());
    APIService::getInstance().V2_ClaimAchievement("a", achievement.Callback());
    APIService::getInstance().V2_UpgradeTalent(talent.Callback());
    // The answers have different record types, so they are reduced to tuples of one shape. The
    // queue is not pumped before this point, which means the refusal has to be delivered during
    // the call itself.
    for (auto [calls, ok, code, hasRecord] :
         {std::tuple{unlock.calls, unlock.ok, unlock.code, unlock.record != nullptr},
          std::tuple{achievement.calls, achievement.ok, achievement.code, achievement.record != nullptr},
          std::tuple{talent.calls, talent.ok, talent.code, talent.record != nullptr}}) {
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(ok);
        EXPECT_EQ(code, 4);
        EXPECT_FALSE(hasRecord);
    }
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(EndpointTest, RunCallsSendEvenWithoutAToken) {
    APIHelper::ClearPlayerToken();
    FakeRun run{1, 2};
    // The cast gives the null a pointer type, the same one that &stat has in RunStatBodies.
    APIService::getInstance().V2_RunRequestStat(
        RunStatus::UpdateRun, run, static_cast<const OrderedJson*>(nullptr), Ignore<RunResponse>());
    APIService::getInstance().V2_RunGetMyRun(Ignore<RunResponse>());
    ASSERT_EQ(m_Net.requests.size(), 2u);
    // Without a token the parameter stays in the query with an empty value, unlike the operations
    // above that refuse to send.
    EXPECT_EQ(m_Net.requests[1].url, "http://game.test/v2/player/my_run?token=&provider_id=AND_Home");
}

TEST_F(EndpointTest, ChangeNameWithEmptyNameSendsNothing) {
    // The token is present here, so it is the empty name alone that stops the request.
    APIService::getInstance().ChangeName("t", "", Ignore<ChangeNameResponse>());
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(EndpointTest, ServerModesPickTheirAddresses) {
    APIService& api = APIService::getInstance();
    // The expected addresses are read from the service's own table, so the test checks the choice
    // made for a mode and not the address text.
    const ServerAddresses& a = api.m_Addresses;
    struct Case {
        ServerMode mode;
        std::string game, hub;
    };
    // Modes and hubs do not pair one to one: Test shares the hub of Dev, and Staging_Testnet uses
    // the test hub.
    const Case cases[] = {
        {ServerMode::Dev, a.devGameServer, a.devHub},
        {ServerMode::Test, a.testGameServer, a.devHub},
        {ServerMode::Staging_Testnet, a.stagingGameServer, a.testHub},
        {ServerMode::Product, a.productGameServer, a.productHub},
    };
    for (const Case& c : cases) {
        // Assigning the mode does not move the endpoints; UpdateAPIEndpoint has to follow it.
        api.m_ServerMode = c.mode;
        api.UpdateAPIEndpoint();
        EXPECT_EQ(api.API_ENDPOINT, c.game);
        EXPECT_EQ(api.QUILLON_HUB_ENDPOINT, c.hub);
    }
    // The trailing slash is dropped. Endpoint paths begin with one, so keeping it would give "//"
    // in the URLs.
    api.SetDevServer("http://127.0.0.1:4000/");
    EXPECT_EQ(api.API_ENDPOINT, "http://127.0.0.1:4000");
    EXPECT_EQ(api.QUILLON_HUB_ENDPOINT, "http://127.0.0.1:4000");
    // The mode is still Product from the last case, yet the address set by SetDevServer has to
    // survive the update.
    api.UpdateAPIEndpoint();
    EXPECT_EQ(api.API_ENDPOINT, "http://127.0.0.1:4000");
}

}  // namespace
