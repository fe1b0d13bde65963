// The server facade: configuration sync by version, player-data reload, token checks and queries.
#include "NetTestEnv.h"
#include "data/tables/HeroTables.h"
#include "net/CallbackAwaiter.h"

using namespace DataServices::API::Response;

namespace {

// Most tests here queue replies on m_Net, start one APIHelper call and pump until its callback has
// run. The replies must be queued before the call and in the order of the requests they answer.
// Without the pumping the waiting tests would check their results too early.
class FacadeTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        OpenDb();
        m_Net.Install();
    }
    static std::string QueryOf(const std::string& url) {
        size_t q = url.find('?');
        return q == std::string::npos ? "" : url.substr(q + 1);
    }
    // Rewrites the whole version list with one row added at its end, whose id is the old row count
    // plus one: 1 in an empty table. It does not look for an existing row of the same name. A
    // second call for a name would leave two rows, and LocalVersion would report the older one.
    static void SaveVersion(const std::string& name, int version) {
        DBService::getInstance().SaveConfigVersions(nullptr);
        auto rows = DBService::getInstance().GetConfigVersions();
        RowList<DBConfigVersion> list = rows ? *rows : RowList<DBConfigVersion>{};
        auto row = std::make_shared<DBConfigVersion>(name, version);
        row->id = static_cast<int>(list.size()) + 1;
        list.push_back(row);
        DBService::getInstance().SaveConfigVersions(&list);
    }
    // Gives -1 both for a missing list and for a name without a row, so an absent version cannot
    // be mistaken for a stored version 0.
    static int LocalVersion(const std::string& name) {
        auto rows = DBService::getInstance().GetConfigVersions();
        if (rows)
            for (const auto& r : *rows)
                if (r->name == name) return r->version;
        return -1;
    }
};

// Status 0 plays a request that got no reply. The sync must still call back, with false, and the
// request it tried to send is what the remaining checks read.
TEST_F(FacadeTest, EmptyVersionTableSendsAllNamesAtZero) {
    m_Net.Reply(0);
    std::optional<bool> finished;
    APIHelper::UpdateGameVersion([&](bool ok) { finished = ok; });
    ASSERT_TRUE(PumpUntil([&] { return finished.has_value(); }));
    EXPECT_FALSE(*finished);
    std::string query = QueryOf(m_Net.Last().url);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and the order of its parameters.
    EXPECT_EQ(query.rfind("config_set_name=main&client_version=39&version_code=39&provider_id=AND_Home&", 0),
              0u);
    // The tail is built in the order of SyncedConfigNames, because the query must list the names
    // in that same order. Two names a and b would give "&a_version=0&b_version=0".
    std::string expectedTail;
    for (const std::string& name : APIHelper::SyncedConfigNames()) expectedTail += "&" + name + "_version=0";
    EXPECT_EQ(query.substr(query.size() - expectedTail.size()), expectedTail);
    // Pins the size of the list. The loop above follows the list itself and would not notice a
    // name added or dropped.
    EXPECT_EQ(APIHelper::SyncedConfigNames().size(), 53u);
}

// custom_table is known locally but is not a synced name. Its version 2 goes out with the request,
// yet the 9 in the reply must not replace it, while game_config goes from no row to 7. The null
// "heros" member must not stop the tables after it from being saved.
TEST_F(FacadeTest, SuccessfulSyncSavesTablesAndMergesOnlySyncedVersions) {
    SaveVersion("custom_table", 2);
    m_Net.Reply(200, R"({"success":1,"data":{
        "versions":[{"id":10,"name":"game_config","version":7,"config_set_name":"main"},
                    {"id":11,"name":"custom_table","version":9,"config_set_name":"main"}],
        "heros":null,
        "game_configs":[{"id":1,"name":"stamina_max","value":"50"}]}})");
    std::optional<bool> finished;
    APIHelper::UpdateGameVersion([&](bool ok) { finished = ok; });
    ASSERT_TRUE(PumpUntil([&] { return finished.has_value(); }));
    EXPECT_TRUE(*finished);
    EXPECT_NE(m_Net.Last().url.find("custom_table_version=2"), std::string::npos);
    EXPECT_EQ(LocalVersion("game_config"), 7);
    EXPECT_EQ(LocalVersion("custom_table"), 2);
    EXPECT_EQ(DBHelper::GetConfigString("stamina_max", ""), "50");
}

TEST_F(FacadeTest, LowPrioritySyncAsksForFourNames) {
    m_Net.Reply(0);
    APIHelper::UpdateLowPriorityConfig();
    // This sync takes no callback, so there is nothing to wait for and the test pumps for a fixed
    // short time instead.
    PumpFor(0.02);
    std::string query = QueryOf(m_Net.Last().url);
    EXPECT_NE(
        query.find("provider_id=AND_Home&error_code_version=0&tutorial_version=0&tutorial_action_version=0"
                   "&language_version=0"),
        std::string::npos);
    EXPECT_EQ(query.find("hero_version"), std::string::npos);
}

// Nothing is pumped between the calls and the checks, so the three callbacks must run inside the
// calls themselves. Code 4 is the answer without a player token, and no request may leave the
// client.
TEST_F(FacadeTest, NoTokenOperationsAnswerFourAtOnce) {
    Answer<LevelUpPlayerResponse> levelUp;
    Answer<UpdatePlayerDataResponse> update;
    Answer<BaseResponse> feedback;
    APIHelper::LevelUpAccount(levelUp.Callback());
    APIHelper::UpdatePlayerData({{"name", "x"}}, update.Callback());
    APIHelper::SendFeedback("hi", FeedbackData{}, feedback.Callback());
    EXPECT_EQ(levelUp.calls + update.calls + feedback.calls, 3);
    for (int code : {levelUp.code, update.code, feedback.code}) EXPECT_EQ(code, 4);
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(FacadeTest, FailedPlayerLoadShowsItsPopupAndStillAnswers) {
    m_Net.Reply(520);
    Answer<LoadAllGearsResponse> answer;
    APIHelper::LoadPlayerData(answer.Callback());
    ASSERT_TRUE(answer.Wait());
    // Pumping on after the first answer gives a wrongly repeated callback time to show up in
    // answer.calls.
    PumpFor(0.02);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.ok);
    // The caller gets the general code 2, while the popup for this failure leaves its own number,
    // 131, as the saved error code.
    EXPECT_EQ(answer.code, 2);
    EXPECT_EQ(ErrorMgr::SavedErrorCode(), 131);
}

// One load drives the whole chain: the rows are saved, the caches hook runs, the caller is
// answered, the header is refreshed, and then a level-up request goes out. Its reply refreshes the
// header again and opens the popup. The order list records these steps, so moving one of them
// breaks the comparison.
TEST_F(FacadeTest, PlayerLoadReplacesRowsThenChecksLevelUp) {
    APIHelper::SetPlayerToken("p1|dev|s");
    std::vector<std::string> order;
    APIHelper::GetHooks().onPlayerDataLoaded = [&](const GearsData&) { order.push_back("caches"); };
    APIHelper::GetHooks().refreshHeader = [&] { order.push_back("header"); };
    // Level 1 needs 800 EXP; the loaded 900 allow level 2.
    auto levelRow = std::make_shared<DBPlayerLevel>();
    levelRow->id = 1;
    levelRow->level = 1;
    levelRow->xp = 800;
    DBHelper::AddNewItem(levelRow);
    APIHelper::ShowAccountLevelUp() = [&](int level, std::shared_ptr<OfferData>) {
        order.push_back("popup " + std::to_string(level));
    };
    // The first reply answers the load and the second the level-up request that follows from it.
    // The server's figures fit the table: 900 EXP less the 800 needed leaves 100 at level 2.
    m_Net.Reply(200, R"({"success":1,"data":{"player":{"uid":"p1","username":"Ann"},
        "game_data":{"uid":"g1","playerUid":"p1","level":1,"exp":900,"gold":5},
        "player_heros":[{"uid":"h1","playerUid":"p1","hero_name_code":"Hank","level":1}],
        "player_equipment":{"uid":"e1","playerUid":"p1"}}})");
    m_Net.Reply(200, R"({"success":1,"data":{"new_level":2,"current_exp":100,"rewards":[]}})");
    Answer<LoadAllGearsResponse> answer;
    APIHelper::LoadPlayerData([&](bool ok, int code, std::shared_ptr<LoadAllGearsResponse> r) {
        order.push_back("callback");
        answer.Callback()(ok, code, r);
    });
    // Waiting for the caller's answer would be too early, since the callback comes before the
    // level-up request. The popup is the last step of the chain.
    ASSERT_TRUE(PumpUntil([&] { return !order.empty() && order.back() == "popup 2"; }));
    EXPECT_EQ(order,
              (std::vector<std::string>{"caches", "callback", "header", "header", "popup 2"}));
    EXPECT_EQ(DBHelper::GetPlayer()->username, "Ann");
    EXPECT_EQ(DBHelper::GetListPlayerHeros().size(), 1u);
    auto gameData = DBHelper::GetGameData();
    ASSERT_TRUE(gameData);
    EXPECT_EQ(gameData->level, 2);
    EXPECT_EQ(gameData->exp, 100);
    // The bars in the token must be percent-encoded, so "p1|dev|s" appears as p1%7Cdev%7Cs.
    EXPECT_EQ(m_Net.requests[1].url,
              "http://game.test/v2/player/levelup?token=p1%7Cdev%7Cs&provider_id=AND_Home");
}

// The counterpart at the edge: 799 EXP is one short of the 800 that level 1 needs, so the load
// must end without a level-up request or a popup.
TEST_F(FacadeTest, PlayerLoadBelowTheLevelNeedSendsNoLevelUp) {
    APIHelper::SetPlayerToken("p1|dev|s");
    auto levelRow = std::make_shared<DBPlayerLevel>();
    levelRow->id = 1;
    levelRow->level = 1;
    levelRow->xp = 800;
    DBHelper::AddNewItem(levelRow);
    int popups = 0;
    APIHelper::ShowAccountLevelUp() = [&](int, std::shared_ptr<OfferData>) { ++popups; };
    m_Net.Reply(200, R"({"success":1,"data":{"player":{"uid":"p1"},
        "game_data":{"uid":"g1","playerUid":"p1","level":1,"exp":799}}})");
    Answer<LoadAllGearsResponse> answer;
    APIHelper::LoadPlayerData(answer.Callback());
    ASSERT_TRUE(answer.Wait());
    // The level-up request would come after the callback, so the test pumps on before it counts
    // requests and popups.
    PumpFor(0.1);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(m_Net.requests.size(), 1u);  // the load only
    EXPECT_EQ(popups, 0);
}

// The cases share one list of times, so the expected count is a running total. The first case adds
// one entry. The next two must leave it at 1: "soon" is not a number, and a refused reply does not
// set the clock even though its timestamp is readable.
TEST_F(FacadeTest, ServerTimeIsSetOnlyFromANumber) {
    std::vector<engine::DateTime> times;
    APIHelper::GetHooks().onServerTime = [&](const engine::DateTime& t) { times.push_back(t); };
    struct Case {
        std::string body;
        size_t times;
    };
    for (const Case& c : {Case{R"({"success":1,"data":{"timestamp":"86400000"}})", 1},
                          Case{R"({"success":1,"data":{"timestamp":"soon"}})", 1},
                          Case{R"({"success":0,"error_code":2,"data":{"timestamp":"1"}})", 1}}) {
        m_Net.Reply(200, c.body);
        Answer<RequestServerTime> answer;
        APIHelper::RequestDate(answer.Callback());
        ASSERT_TRUE(answer.Wait());
        EXPECT_EQ(times.size(), c.times);
    }
    // The timestamp counts milliseconds from the start of 1970 in UTC: 86400000 is exactly one
    // day, hence 2 January.
    EXPECT_EQ(times[0].ToUniversalTime(), engine::DateTime(1970, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc));
}

// Statuses 200 and 304 both yield the country, but a 500 does not, even with a readable body.
// Failures still call back, with an empty text. The optional keeps "answered with nothing" apart
// from "not answered yet".
TEST_F(FacadeTest, CountryLookup) {
    struct Case {
        int status;
        std::string body, country;
    };
    for (const Case& c :
         {Case{200, R"({"countryCode":"VN"})", "VN"}, Case{304, R"({"countryCode":"DE"})", "DE"},
          Case{500, R"({"countryCode":"VN"})", ""}, Case{0, "", ""}, Case{200, "garbage", ""}}) {
        m_Net.Reply(c.status, c.body);
        std::optional<std::string> country;
        APIHelper::RequestCountry([&](std::string text) { country = text; });
        ASSERT_TRUE(PumpUntil([&] { return country.has_value(); }));
        EXPECT_EQ(*country, c.country);
    }
}

// The first login finds no stored player id, so it creates and stores one and sends it. The second
// must reuse that id, otherwise one device would turn up as a new player at each login.
TEST_F(FacadeTest, SocialLoginUsesTheStoredOrANewPlayerId) {
    m_Net.Reply(200, R"({"success":1})");
    m_Net.Reply(200, R"({"success":1})");
    auto first = APIHelper::LoginWithFirebaseAsync(LoginRequest{});
    ASSERT_TRUE(PumpUntil([&] { return first.IsDone(); }));
    std::string id = DBHelper::GetPlayerId();
    // 36 characters is the length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_NE(m_Net.Last().url.find("player_id=" + id), std::string::npos);
    auto second = APIHelper::LoginWithFirebaseAsync(LoginRequest{});
    ASSERT_TRUE(PumpUntil([&] { return second.IsDone(); }));
    EXPECT_EQ(DBHelper::GetPlayerId(), id);
    EXPECT_TRUE(second.GetResult());
}

// A failure answered inside the send (no connection, seen before the send returns) must finish the
// awaiting login once, without resuming it a second time.
TEST_F(FacadeTest, SocialLoginFailedInsideTheSendCompletesOnce) {
    int sends = 0;
    // This transport calls done before it returns, so the answer arrives while the login is still
    // starting its wait.
    APIService::SendTransport() = [&](engine::HttpRequest,
                                      std::function<void(const engine::HttpResponse&)> done) {
        ++sends;
        engine::HttpResponse reply;
        reply.error = "connection refused";
        done(reply);
    };
    auto task = APIHelper::LoginWithFirebaseAsync(LoginRequest{});
    // No pumping comes first: the task must already be complete when the call returns.
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.GetResult());
    EXPECT_EQ(sends, 1);
}

// A callback may fire again after its awaiter has finished. The second answer must neither resume
// the coroutine nor replace the record it returned.
TEST_F(FacadeTest, AwaitedRecordKeepsTheFirstAnswer) {
    using Start = std::function<void(DataServices::API::ReplyCallback<BaseResponse>)>;
    auto record = std::make_shared<BaseResponse>();
    DataServices::API::ReplyCallback<BaseResponse> later;
    // The lambda captures nothing and takes start by value, so all the coroutine needs lives in
    // its own frame and survives the suspension.
    auto awaiting = [](Start start) -> engine::Task<std::shared_ptr<BaseResponse>> {
        auto awaiter = AwaitRecord<BaseResponse>(std::move(start));
        std::shared_ptr<BaseResponse> got = co_await awaiter;
        co_return got;
    };
    // The callback is only stored here, which keeps the task suspended until the test answers by
    // hand.
    auto task = awaiting([&](auto done) { later = done; });
    ASSERT_FALSE(task.IsDone());
    later(true, 0, record);
    later(false, 2, nullptr);
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.GetResult(), record);
}

TEST_F(FacadeTest, MailListIsSaved) {
    APIHelper::SetPlayerToken("p|d|s");
    m_Net.Reply(200, R"({"success":1,"data":{"mail_list":[{"id":3,"sender":"ops"}]}})");
    Answer<V2_GetMailResponse> answer;
    APIHelper::GetMail(0, answer.Callback());
    ASSERT_TRUE(answer.Wait());
    EXPECT_TRUE(answer.ok);
    // Counts the rows in the database rather than in the answer, to prove that the list was
    // stored.
    EXPECT_EQ(DBHelper::GetList<DBMail>().size(), 1u);
}

}  // namespace

namespace {

// The hook and the caller both receive the season info. Changing the caller's record to 99 must
// leave the cached one at 3, which fails if the two share their inner data.
TEST_F(FacadeTest, LeaderboardCacheKeepsItsOwnCopyOfTheInfo) {
    std::shared_ptr<GetEndlessInfoResponse> cached;
    APIHelper::GetHooks().onEndlessInfo = [&](auto info) { cached = info; };
    m_Net.Reply(200, R"({"success":1,"data":{"season":3}})");
    Answer<GetEndlessInfoResponse> answer;
    APIHelper::GetEndlessInfo(answer.Callback());
    ASSERT_TRUE(answer.Wait());
    ASSERT_TRUE(cached && answer.record);
    answer.record->data->json["season"] = 99;
    EXPECT_EQ(cached->data->json["season"], 3);
}

}  // namespace
