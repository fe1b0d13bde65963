// The update-task queue and a won run's reward push against the real stand-in server on a free loopback
// port: the device signs in through the partner hub as the game does, then rows travel over real HTTP,
// signed and hashed. What reached the server is read back from the stand-in's own database.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RulesTestEnv.h"
#include "e2e/StandInClient.h"
#include "engine/net/HttpClient.h"
#include "net/LoginManager.h"
#include "data/OfferData.h"
#include "run/GameDataManager.h"
#include "run/RunModel.h"
#include "server/GameServer.h"

namespace {

using namespace TaskConstant;
using nlohmann::json;

constexpr const char* kPurchasePath = "/v2/purchase/update_purchase";

// One request the client put on the wire and whether the server answered it.
struct WireCall {
    std::string path;
    std::string body;
    bool answered = false;
};

class QueueAgainstServerTest : public RulesTestEnv {
protected:
    void SetUp() override {
        RulesTestEnv::SetUp();
        m_ServerDir = m_Dir / "server";
        std::filesystem::create_directories(m_ServerDir);
        ASSERT_TRUE(StartServer(0));
        APIService::getInstance().SetDevServer(BaseUrl());
        InstallRecordingTransport();
        SignIn();
    }

    void TearDown() override {
        PumpFor(0.05);
        APIService::SendTransport() = nullptr;
        m_Server.reset();
        RulesTestEnv::TearDown();
    }

    bool StartServer(int port) {
        server::ServerOptions opts;
        opts.port = port;
        opts.dbPath = (m_ServerDir / "server.db").string();
        if (!m_ConfigDb.empty()) opts.configDbPath = m_ConfigDb;
        opts.minRoomSeconds = 0;
        m_Server = std::make_unique<server::GameServer>(opts);
        if (!m_Server->Start()) return false;
        m_Port = m_Server->Port();
        return true;
    }
    void StopServer() {
        m_Server->Stop();
        m_Server.reset();
    }

    // The real HTTP client, with every call written down.
    void InstallRecordingTransport() {
        // Shared with the completions, so a late reply never writes into a finished test.
        std::shared_ptr<std::vector<WireCall>> wire = m_Wire;
        APIService::SendTransport() = [wire](engine::HttpRequest request,
                                             std::function<void(const engine::HttpResponse&)> done) {
            size_t index = wire->size();
            wire->push_back({APIService::UrlPath(request.url), request.body, false});
            engine::HttpClient::Send(std::move(request), [wire, index, done](const engine::HttpResponse& r) {
                (*wire)[index].answered = r.HasReply();
                done(r);
            });
        };
    }

    // A hub account, then the game's own hub-login road: token, signing template and player rows.
    void SignIn() {
        LoginRequest record;
        record.access_token = standin::HubAccessToken(BaseUrl(), "queue@test.example", "secret-1");
        ASSERT_FALSE(record.access_token.empty());
        record.email = "queue@test.example";
        auto task = LoginManager::LoginToServer(record);
        ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }, 5));
        ASSERT_TRUE(task.GetResult().success) << task.GetResult().error_code;
        ASSERT_TRUE(LoadFromServer());
        m_PlayerUid = DBHelper::GetPlayer()->uid;
        m_FirstCall = m_Wire->size();
    }

    // The next player-data load, as the boot and the return to Home make it.
    bool LoadFromServer() {
        int calls = 0;
        bool loaded = false;
        APIHelper::LoadPlayerData([&](bool ok, int, auto) {
            ++calls;
            loaded = ok;
        });
        return PumpUntil([&] { return calls > 0; }, 5) && loaded;
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    std::string ServerDb() const { return (m_ServerDir / "server.db").string(); }
    std::vector<json> ServerRows(const std::string& kind) {
        return standin::RowsOf(ServerDb(), m_PlayerUid, kind);
    }
    json ServerGameData() { return standin::GameDataOf(ServerDb(), m_PlayerUid); }

    // The calls made after the sign-in.
    std::vector<WireCall> Calls() const {
        return std::vector<WireCall>(m_Wire->begin() + static_cast<std::ptrdiff_t>(m_FirstCall),
                                     m_Wire->end());
    }

    // The delays of the purchase rows the server holds, in the order it stored them.
    std::vector<int> ServerDelays() {
        std::vector<int> delays;
        for (const json& row : ServerRows("purchase_reward")) delays.push_back(row.value("delay", -1));
        return delays;
    }
    std::vector<int> WireDelays(bool answeredOnly) {
        std::vector<int> delays;
        for (const WireCall& call : Calls()) {
            if (call.path != kPurchasePath || (answeredOnly && !call.answered)) continue;
            delays.push_back(json::parse(call.body).value("delay", -1));
        }
        return delays;
    }

    static void QueuePurchases(int first, int count) {
        for (int delay = first; delay < first + count; ++delay)
            TaskCreator::AddTaskUpdatePurchaseReward(
                json{{"delay", delay}, {"rewards", json::object()}}.dump());
    }
    int CountStatus(int status) {
        int n = 0;
        for (const auto& t : AllTasks()) n += t->status == status;
        return n;
    }

    std::filesystem::path m_ServerDir;
    std::string m_ConfigDb;  // the configuration database the stand-in reads; none when empty
    std::unique_ptr<server::GameServer> m_Server;
    int m_Port = 0;
    std::string m_PlayerUid;
    std::shared_ptr<std::vector<WireCall>> m_Wire = std::make_shared<std::vector<WireCall>>();
    size_t m_FirstCall = 0;  // the calls of the sign-in come before this one
};

TEST_F(QueueAgainstServerTest, QueuedRowsAreDeliveredOnceInOrder) {
    QueuePurchases(1, 4);
    Advance(5.0 + 2.0 * 4);
    EXPECT_EQ(ServerDelays(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(WireDelays(false), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(CountStatus(TASK_STATUS_COMPLETE), 4);
    // Finished rows are never picked again.
    Advance(10);
    EXPECT_EQ(WireDelays(false).size(), 4u);
    EXPECT_EQ(ServerDelays().size(), 4u);
}

TEST_F(QueueAgainstServerTest, ServerStoppedMidQueueKeepsRowsAndResumesWithoutDuplicates) {
    QueuePurchases(1, 5);
    Advance(5.0 + 2.0);  // the ticks at 5 s and 7 s deliver two rows
    ASSERT_EQ(ServerDelays(), (std::vector<int>{1, 2}));
    int port = m_Port;
    StopServer();

    Advance(6);  // three ticks against a stopped server
    auto tasks = AllTasks();
    ASSERT_EQ(tasks.size(), 5u);
    EXPECT_EQ(CountStatus(TASK_STATUS_PENDING), 3);
    EXPECT_EQ(tasks[2]->retry_count, 3);  // only the head row was tried
    EXPECT_EQ(tasks[3]->retry_count, 0);
    EXPECT_EQ(WireDelays(true), (std::vector<int>{1, 2}));

    ASSERT_TRUE(StartServer(port));
    Advance(2.0 * 4);
    EXPECT_EQ(ServerDelays(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(WireDelays(true), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(CountStatus(TASK_STATUS_COMPLETE), 5);
}

TEST_F(QueueAgainstServerTest, RowPastItsRetryLimitIsKeptAsFailedAndDoesNotBlock) {
    // The stand-in refuses a shop report that is not a row; the two purchase rows behind it are good.
    UpdateTaskMgr::CreateTask(TASK_ADD_SHOP_ITEM, TYPE_INCREMENT, "\"not a row\"");
    QueuePurchases(1, 2);
    Advance(5.0 + 2.0 * 8);
    auto tasks = AllTasks();
    ASSERT_EQ(tasks.size(), 3u);
    EXPECT_EQ(tasks[0]->status, TASK_STATUS_FAILED);
    EXPECT_EQ(tasks[0]->retry_count, 6);  // six runs at the default limit of 5
    EXPECT_EQ(tasks[1]->status, TASK_STATUS_COMPLETE);
    EXPECT_EQ(tasks[2]->status, TASK_STATUS_COMPLETE);
    EXPECT_EQ(ServerDelays(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ServerRows("shop_item").empty());
    size_t shopCalls = 0;
    for (const WireCall& call : Calls()) shopCalls += call.path == "/v2/shop/add_shop_item";
    EXPECT_EQ(shopCalls, 6u);
}

TEST_F(QueueAgainstServerTest, WonRunRewardsLeaveDeviceAndServerAgreeingAfterTheNextLoad) {
    auto before = DBHelper::GetGameData();
    ASSERT_TRUE(before);
    int64_t gold = before->gold;
    int64_t ruby = before->ruby;
    int64_t exp = before->exp;
    OfferData reward;
    reward.gold = 250;
    reward.ruby = 30;
    reward.exp = 40;
    std::shared_ptr<DataServices::API::Response::BaseRewardResponse> answer;
    OfflineLogic::FinishWorld(true, 1, 3, &reward, 0, [&](auto record) { answer = record; });
    ASSERT_TRUE(PumpUntil([&] { return answer != nullptr; }, 5));
    EXPECT_EQ(answer->success, 1) << answer->error_code;

    ASSERT_TRUE(LoadFromServer());
    auto device = DBHelper::GetGameData();
    json server = ServerGameData();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->gold, gold + 250);
    EXPECT_EQ(device->ruby, ruby + 30);
    EXPECT_EQ(device->exp, exp + 40);
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{{"gold", device->gold},
                                                                                  {"ruby", device->ruby},
                                                                                  {"exp", device->exp},
                                                                                  {"revive", device->revive},
                                                                                  {"level", device->level}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(server.value(name, int64_t{-1}), value);
    }
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 0);
}

// The push of a won run's rewards is answered HTTP 500: the next load from the server (a boot's reload)
// keeps the device's gold and EXP, and the next push that goes through delivers them.
TEST_F(QueueAgainstServerTest, RewardsOfAFailedPushSurviveTheNextLoad) {
    auto before = DBHelper::GetGameData();
    ASSERT_TRUE(before);
    const int64_t gold = before->gold;
    const int64_t exp = before->exp;
    APIService::SendTransport() = [](engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> done) {
        if (APIService::UrlPath(request.url) == "/v2/game_data/update_game_data") {
            engine::HttpResponse broken;
            broken.status = 500;
            broken.body = "Internal Server Error";
            done(broken);
            return;
        }
        engine::HttpClient::Send(std::move(request), std::move(done));
    };
    OfferData reward;
    reward.gold = 381;
    reward.exp = 140;
    bool answered = false;
    OfflineLogic::FinishWorld(true, 1, 3, &reward, 0, [&](auto) { answered = true; });
    ASSERT_TRUE(PumpUntil([&] { return answered; }, 5));
    EXPECT_EQ(ServerGameData().value("gold", int64_t{-1}), gold) << "the push was refused, yet the server has it";

    ASSERT_TRUE(LoadFromServer());
    auto device = DBHelper::GetGameData();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->gold, gold + 381);
    EXPECT_EQ(device->exp, exp + 140);
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 381);

    InstallRecordingTransport();
    bool pushed = false;
    TaskCreator::PushGameData("", 0, [&](bool ok, int, auto) { pushed = ok; }, false, false);
    ASSERT_TRUE(PumpUntil([&] { return pushed; }, 5));
    ASSERT_TRUE(LoadFromServer());
    EXPECT_EQ(ServerGameData().value("gold", int64_t{-1}), gold + 381);
    EXPECT_EQ(ServerGameData().value("exp", int64_t{-1}), exp + 140);
    EXPECT_EQ(DBHelper::GetGameData()->gold, gold + 381);
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 0);
    EXPECT_FALSE(TaskCreator::HasUnsentGameData());
}

// The stand-in with world 1's three room rows (10, 20 and 30 gold, 2 EXP each).
class RunEndAgainstServerTest : public QueueAgainstServerTest {
protected:
    void SetUp() override {
        std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("run-end-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        m_ConfigDb = (dir / "config.db").string();
        std::filesystem::remove(m_ConfigDb);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_ConfigDb.c_str(), &db), SQLITE_OK);
        const char* sql =
            "CREATE TABLE DBRoom (id INTEGER PRIMARY KEY, worldId INTEGER, room_number INTEGER, ehpi REAL,"
            " edmgi REAL, level_bucket TEXT, db_data TEXT);"
            "INSERT INTO DBRoom VALUES"
            " (1, 1, 1, 0.1, 0.1, 'Start', '{\"gold_min\":10,\"gold_max\":10,\"player_xp_min\":2,\"player_xp_max\":2}'),"
            " (2, 1, 2, 0.1, 0.1, 'A', '{\"gold_min\":20,\"gold_max\":20,\"player_xp_min\":2,\"player_xp_max\":2}'),"
            " (3, 1, 3, 0.1, 0.1, 'A', '{\"gold_min\":30,\"gold_max\":30,\"player_xp_min\":2,\"player_xp_max\":2}');";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        QueueAgainstServerTest::SetUp();
    }

    // One run request as the game sends it; the reply's record, or nothing when it failed.
    std::shared_ptr<RunModel> Report(DataServices::API::RunStatus status, RunModel& run) {
        bool answered = false;
        std::shared_ptr<RunModel> record;
        RunModelStatChange* noChange = nullptr;
        APIService::getInstance().V2_RunRequestStat(status, run, noChange, [&](bool ok, int, auto reply) {
            answered = true;
            if (ok && reply && reply->data) record = reply->data->template As<RunModel>();
        });
        EXPECT_TRUE(PumpUntil([&] { return answered; }, 5));
        return record;
    }
};

// The reply to a won run's end comes later than the game waits (it times out), though the stand-in ended the
// run: the end asked again is answered with the stand-in's record, and the rewards the game takes are the
// ones the stand-in's first end paid.
TEST_F(RunEndAgainstServerTest, ARunEndWhoseReplyWasLateIsAskedAgainAndPaysTheServersRecord) {
    using DataServices::API::RunStatus;
    RunModel run;
    run.world_id = 1;
    json rooms = json::array();
    for (int i = 1; i <= 3; ++i)
        rooms.push_back({{"act_number", 1}, {"room_number", i}, {"level_bucket", i == 1 ? "Start" : "A"},
                         {"file_name", "Map" + std::to_string(i)}, {"file_path", "LevelDesign/Level/StoryMode/Act_1/A"}});
    run.client_data = json{{"game_mode", 0}, {"world_id", 1}, {"list_room", rooms}}.dump();
    std::shared_ptr<RunModel> started = Report(RunStatus::RunStart, run);
    ASSERT_TRUE(started);
    run = *started;
    for (int room = 0; room < 2; ++room) ASSERT_TRUE(Report(RunStatus::UpdateRun, run));

    // The end reaches the stand-in, but the game sees no reply in time.
    APIService::SendTransport() = [](engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> done) {
        engine::HttpClient::Send(std::move(request), [done](const engine::HttpResponse&) {
            engine::HttpResponse late;
            late.error = "timed out";
            done(late);
        });
    };
    EXPECT_FALSE(Report(RunStatus::RunEnd, run)) << "the late reply was taken";

    InstallRecordingTransport();
    std::shared_ptr<RunModel> ended = Report(RunStatus::RunEnd, run);
    ASSERT_TRUE(ended) << "the end asked again was refused";
    GameDataManager* state = GameDataManager::getInstance();
    state->m_CurRunModel = ended;
    state->ParseGameReward(true);
    ASSERT_TRUE(state->m_GameReward);
    EXPECT_EQ(state->m_GameReward->gold, 60);
    EXPECT_EQ(state->m_GameReward->exp, 6);

    // Asked a third time, the record is the same and nothing more is paid.
    std::shared_ptr<RunModel> again = Report(RunStatus::RunEnd, run);
    ASSERT_TRUE(again);
    state->m_CurRunModel = again;
    state->ParseGameReward(true);
    EXPECT_EQ(state->m_GameReward->gold, 60);
}

}  // namespace
