// The reply pipeline: HTTP status and body to (ok, code, record), headers, time-outs, and one callback per
// request, also against a real loopback peer that stalls or is not there.
#include <httplib.h>

#include <atomic>

#include "NetTestEnv.h"

using namespace DataServices::API::Response;

namespace {

// Queues canned replies in m_Net, sends requests through APIService and pumps until an Answer has
// caught the callback's ok, code and record. PipelineTest installs m_Net as the transport after
// the base set-up, so its tests queue a reply before they send. The loopback fixture leaves that
// out and points API_ENDPOINT at an httplib server on its own thread. The tests share the
// APIService singleton and its static REQUEST_TIME_OUT, so a test that checks a time-out sets the
// value first.
class PipelineTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        m_Net.Install();
    }
};

// The answer is decided in steps. A failing status such as 404, 429, 520 or 0 gives code 2 and no
// record, whatever the body says. A passing status whose body cannot become a record gives -1 and
// no record. Otherwise the record is handed over and success must be exactly 1: success 2 with
// error_code 5 gives ok false, code 5 and the record.
TEST_F(PipelineTest, StatusAndBodyGiveOneAnswer) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool ok;
        int code;
        bool hasRecord;
    };
    const Case cases[] = {
        {"200 success", 200, R"({"success":1,"error_code":0})", true, 0, true},
        {"200 refusal", 200, R"({"success":0,"error_code":27,"msg":"taken"})", false, 27, true},
        {"200 success 2 is a refusal", 200, R"({"success":2,"error_code":5})", false, 5, true},
        {"201 processed", 201, R"({"success":1})", true, 0, true},
        {"204 empty body", 204, "", false, -1, false},
        {"304 like 200", 304, R"({"success":1})", true, 0, true},
        {"404", 404, R"({"success":1})", false, 2, false},
        {"429", 429, R"({"success":1})", false, 2, false},
        {"520", 520, R"({"success":1})", false, 2, false},
        {"no reply", 0, "", false, 2, false},
        {"body not json", 200, "<html>oops</html>", false, -1, false},
        {"body a json array", 200, "[1,2]", false, -1, false},
        {"member of wrong type", 200, R"({"success":"yes"})", false, -1, false},
        {"nested member of wrong type", 200, R"({"success":1,"data":{"timestamp":5}})", false, -1, false},
        {"nested past the limit", 200, R"({"success":1,"x":)" + std::string(100000, '[') + std::string(100000, ']') + "}", false, -1, false},
        {"body past the reply limit", 200, "", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Net.Reply(c.status, c.body);
        // The transport stopped reading at the limit and says so; the text stays empty.
        m_Net.replies.back().bodyTooLarge = std::string(c.name) == "body past the reply limit";
        Answer<RequestServerTime> answer;
        APIService::getInstance().RequestDate(answer.Callback());
        ASSERT_TRUE(answer.Wait());
        // Pumping on after the first callback gives a second one the chance to arrive; without it
        // the count of 1 would prove little.
        PumpFor(0.01);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.ok, c.ok);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.record != nullptr, c.hasRecord);
    }
}

TEST_F(PipelineTest, RefusalKeepsTheServersMessage) {
    m_Net.Reply(200, R"({"success":0,"error_code":27,"msg":"name taken"})");
    Answer<V2_CheckNameResponse> answer;
    APIService::getInstance().V2_CheckName("tok", "bob", answer.Callback());
    ASSERT_TRUE(answer.Wait());
    ASSERT_TRUE(answer.record);
    EXPECT_EQ(answer.record->msg.value_or("<none>"), "name taken");
}

TEST_F(PipelineTest, GetHeadersAndTimeouts) {
    struct Case {
        int timeout;
        double expected;
    };
    APIService::REQUEST_TIME_OUT = 15;
    // Zero and negative time-outs fall back to REQUEST_TIME_OUT: 0 and -1 both become 15, while 3
    // is sent as 3.
    for (Case c : {Case{0, 15}, Case{-1, 15}, Case{3, 3}}) {
        m_Net.Reply(200, R"({"success":1})");
        Answer<BaseResponse> answer;
        APIService::getInstance().SendBaseRequest<BaseResponse>("http://game.test/a", answer.Callback(),
                                                                c.timeout);
        ASSERT_TRUE(answer.Wait());
        EXPECT_EQ(m_Net.Last().timeoutSeconds, c.expected) << c.timeout;
    }
    // Last() is now the request with time-out 3. The full list of names is compared, so a GET that
    // began to carry h, h2 or hash would fail here.
    const auto& r = m_Net.Last();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(HeaderNames(r), (std::vector<std::string>{"t", "_mv_platform", "_mv_version"}));
    EXPECT_EQ(HeaderOf(r, "_mv_platform"), "android");
    EXPECT_EQ(HeaderOf(r, "_mv_version"), "39");
}

TEST_F(PipelineTest, PostHeadersInOrderAndAlwaysTheRequestTimeout) {
    // The call below takes no time-out argument, so the 9 must come through from REQUEST_TIME_OUT.
    APIService::REQUEST_TIME_OUT = 9;
    m_Net.Reply(200, R"({"success":1})");
    Answer<UpdateGameDataResponse> answer;
    APIService::getInstance().V2_UpdateStamina("tok", "[]", answer.Callback());
    ASSERT_TRUE(answer.Wait());
    const auto& r = m_Net.Last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.timeoutSeconds, 9);
    EXPECT_EQ(r.body, "[]");
    EXPECT_EQ(HeaderNames(r), (std::vector<std::string>{"Content-Type", "t", "h", "h2", "hash",
                                                        "_mv_platform", "_mv_version"}));
    EXPECT_EQ(HeaderOf(r, "Content-Type"), "application/json; charset=utf-8");
}

TEST_F(PipelineTest, RequestTimesNeverRepeatEvenWithinOneMillisecond) {
    // The server takes a second request with the same time and signature for a repeat of the first.
    int64_t previous = std::stoll(APIService::RequestTime());
    // A tight loop fits many calls into one millisecond, so a bare clock reading would repeat; the
    // strict comparison demands that the time moves on even then.
    for (int i = 0; i < 1000; ++i) {
        const int64_t t = std::stoll(APIService::RequestTime());
        ASSERT_GT(t, previous);
        previous = t;
    }
}

TEST_F(PipelineTest, HookRunsBeforeTheCallbackAndOnlyWhenTheStatusPasses) {
    std::vector<std::string> order;
    // Sends one POST and returns after its callback has run. The callback writes to the local done
    // by reference, so the pumping has to finish inside this lambda; order is cleared so that the
    // two statuses are judged apart.
    auto post = [&](int status) {
        order.clear();
        m_Net.Reply(status, R"({"success":1})");
        bool done = false;
        APIService::getInstance().SendBasePost<BaseResponse>(
            "http://game.test/p", "{}",
            [&](bool, int, std::shared_ptr<BaseResponse>) {
                order.push_back("callback");
                done = true;
            },
            nullptr, [&](const engine::HttpResponse&) { order.push_back("hook"); });
        ASSERT_TRUE(PumpUntil([&] { return done; }));
    };
    post(200);
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "callback"}));
    // With 500 the hook is skipped but the callback still runs, so code that ends a wait belongs
    // in the callback, not in the hook.
    post(500);
    EXPECT_EQ(order, (std::vector<std::string>{"callback"}));
}

TEST_F(PipelineTest, LoggerGetsThePathWithoutHostOrQuery) {
    struct Recorder : DataServices::API::APILogger {
        std::vector<std::string> paths;
        void LogTime(const std::string& path, float seconds) override {
            paths.push_back(path);
            EXPECT_GE(seconds, 0.0f);
        }
    };
    auto recorder = std::make_shared<Recorder>();
    APIService::getInstance().logger = recorder;
    m_Net.Reply(200, R"({"success":1})");
    Answer<LoadAllGearsResponse> answer;
    APIService::getInstance().V2_LoadPlayerData("secret|token|x", answer.Callback());
    ASSERT_TRUE(answer.Wait());
    EXPECT_EQ(recorder->paths, (std::vector<std::string>{"/v2/player/load_player_data"}));
}

TEST_F(PipelineTest, NoCallbackGivenIsFine) {
    m_Net.Reply(200, R"({"success":1})");
    // With no Answer to wait on, a fixed stretch of pumping lets the request finish; the count
    // shows it was still sent.
    APIService::getInstance().RequestDate(nullptr);
    PumpFor(0.05);
    EXPECT_EQ(m_Net.requests.size(), 1u);
}

// A real loopback peer: one route that answers after a delay; a port with nobody listening.
class LoopbackPipelineTest : public NetTestEnv {
protected:
    // Binding comes before the thread starts so that the port is known for API_ENDPOINT, and the
    // wait below holds the test back until the server loop is running.
    void SetUp() override {
        NetTestEnv::SetUp();
        m_Server.Get("/api/info", [this](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_DelayMs.load()));
            res.set_content(R"({"success":1,"data":{"timestamp":"1000"}})", "application/json");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        APIService::getInstance().API_ENDPOINT = "http://127.0.0.1:" + std::to_string(m_Port);
    }
    // stop() makes listen_after_bind() return, which lets join() finish. The thread must be joined
    // before the fixture goes, since destroying a joinable std::thread ends the process.
    void TearDown() override {
        m_Server.stop();
        m_Thread.join();
        NetTestEnv::TearDown();
    }

    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    // Atomic because the test thread writes it while a server thread may read it in the handler.
    std::atomic<int> m_DelayMs{0};
};

TEST_F(LoopbackPipelineTest, ReplyTimeoutAndRefusedConnectionAnswerOnce) {
    Answer<RequestServerTime> fine;
    APIService::getInstance().RequestDate(fine.Callback());
    ASSERT_TRUE(fine.Wait());
    EXPECT_TRUE(fine.ok);
    ASSERT_TRUE(fine.record && fine.record->data);
    EXPECT_EQ(fine.record->data->timestamp, "1000");

    APIService::REQUEST_TIME_OUT = 1;
    // The peer waits 1.6 s against a limit of 1 s, so the client gives up first and answers code 2
    // with no record, as for a failing status.
    m_DelayMs = 1600;
    Answer<RequestServerTime> slow;
    APIService::getInstance().RequestDate(slow.Callback());
    ASSERT_TRUE(PumpUntil([&] { return slow.calls > 0; }, 5.0));
    EXPECT_FALSE(slow.ok);
    EXPECT_EQ(slow.code, 2);
    EXPECT_EQ(slow.record, nullptr);

    httplib::Server idle;
    int freePort = idle.bind_to_any_port("127.0.0.1");
    idle.stop();  // bound then closed: nobody listens there
    APIService::getInstance().API_ENDPOINT = "http://127.0.0.1:" + std::to_string(freePort);
    Answer<RequestServerTime> refused;
    APIService::getInstance().RequestDate(refused.Callback());
    ASSERT_TRUE(PumpUntil([&] { return refused.calls > 0; }, 5.0));
    PumpFor(0.05);
    EXPECT_EQ(slow.calls, 1);
    EXPECT_EQ(refused.calls, 1);
    EXPECT_EQ(refused.code, 2);
}

}  // namespace
