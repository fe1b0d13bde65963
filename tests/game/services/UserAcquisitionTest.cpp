// User-acquisition reporting against a loopback server that records what it gets and, like the
// stand-in server, counts a purchase once per transaction id: the install record, the purchase post,
// the cache of unsent purchases, the bounded resend with its growing pause, and the failure reports.
#include <httplib.h>

#include <chrono>
#include <set>
#include <thread>

#include "ServicesTestEnv.h"
#include "app/GamePlayerPrefs.h"

namespace {

// Holds the server and its records. Handlers run on the server's own threads while the test body
// reads from another, so the counters, the token and the reply are touched under m_Mutex.
// m_PurchasePosts counts posts that arrived, m_Counted the distinct transaction ids that were
// accepted; comparing the two tells a resend from a purchase counted twice.
class UAServer {
public:
    UAServer() {
        m_Server.Post("/iap", [this](const httplib::Request& req, httplib::Response& res) { Iap(req, res); });
        m_Server.Post("/user-acquisition", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            ++m_InstallPosts;
            m_LastQuery = req.get_param_value("token");
            res.set_content(m_Reply, "application/json");
        });
        // Binding is split from listening so that the port is known before the thread starts.
        // Base() can then read m_Port without the lock, as nothing writes it afterwards.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // Waits up to about five seconds (2500 rounds of 2 ms) for the accept loop, so that
        // neither a test's first request nor stop() in the destructor comes ahead of it.
        for (int i = 0; i < 2500 && !m_Server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~UAServer() {
        // stop() makes listen_after_bind return, which lets join finish. The join has to happen
        // here: the thread and the handlers use this object, and destroying a std::thread that is
        // still joinable ends the process.
        m_Server.stop();
        m_Thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    void SetReply(const std::string& reply) {
        std::lock_guard lock(m_Mutex);
        m_Reply = reply;
    }
    int PurchasePosts() {
        std::lock_guard lock(m_Mutex);
        return m_PurchasePosts;
    }
    int CountedPurchases() {
        std::lock_guard lock(m_Mutex);
        return int(m_Counted.size());
    }
    int InstallPosts() {
        std::lock_guard lock(m_Mutex);
        return m_InstallPosts;
    }
    std::string LastToken() {
        std::lock_guard lock(m_Mutex);
        return m_LastQuery;
    }

private:
    // Records the post whatever the reply will be, and counts the purchase only when the reply
    // being sent says it was accepted. A refused purchase therefore raises PurchasePosts() but not
    // CountedPurchases().
    void Iap(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m_Mutex);
        ++m_PurchasePosts;
        m_LastQuery = req.get_param_value("token");
        // Parsing with exceptions off yields a discarded value for a bad body. The is_object()
        // test below then skips it, and the post is still answered.
        auto body = nlohmann::json::parse(req.body, nullptr, false);
        // Acceptance is read from the reply text itself, so a reply given to SetReply needs this
        // exact spacing, one blank after the colon, to count as accepted.
        bool accepted = m_Reply.find("\"status\": 1") != std::string::npos;
        if (accepted && body.is_object()) m_Counted.insert(body.value("transactionId", ""));
        res.set_content(m_Reply, "application/json");
    }
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    std::mutex m_Mutex;
    // Accepts by default; a test that wants a refusal or an unreadable answer calls SetReply
    // before sending.
    std::string m_Reply = R"({"status": 1})";
    int m_PurchasePosts = 0;
    int m_InstallPosts = 0;
    std::set<std::string> m_Counted;
    // Holds the token parameter of the latest request on either route, not the whole query.
    std::string m_LastQuery;
};

class UserAcquisitionTest : public ServicesTestEnv {
protected:
    // The advertising id set here is the one the install test later finds as userId. The server is
    // a member, so it is already listening when its address is handed over, and each test gets a
    // new one with zeroed counters.
    void SetUp() override {
        ServicesTestEnv::SetUp();
        GamePlayerPrefs::SetString(UAConstants::UA_ADVERTISING_ID, "device-ad-id");
        UANetwork::SetBaseUrl(m_Server.Base());
        UANetwork::SetCredentials("game-1", "ua-secret-token");
    }
    // Pumps the main-thread queue until every request has answered.
    void Settle() {
        // An answer arrives off the main thread and its callback is queued, and that callback may
        // start another request. Things are settled only when no request is pending and the queue
        // is empty, checked after each run of the queue. The limit is about five seconds.
        for (int i = 0; i < 2500; ++i) {
            engine::MainThreadExecutor::Instance().RunPending();
            if (engine::HttpClient::PendingCount() == 0 &&
                !engine::MainThreadExecutor::Instance().HasPending())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // FAIL() marks the test failed but returns from this helper alone, so the calling test
        // carries on with its next line.
        FAIL() << "requests did not settle";
    }
    // The receipt string is a marker that the secrets test searches for in what was written, so
    // the two must stay the same.
    static PurchaseItemData Purchase(const std::string& id) {
        return {"gem_pack", "receipt-text-secret", 4.99, "USD", id};
    }
    // Joins the log and the crash report file, so one search covers both places a secret could be
    // written to.
    std::string AllWritten() { return LogText() + ReadFile(CrashReport::FilePath()); }

    UAServer m_Server;
};

// The default reply accepts the purchase. The token check shows that the credential given in SetUp
// reaches the server as a request parameter.
TEST_F(UserAcquisitionTest, AcceptedPurchaseLeavesNothingCached) {
    TessaryGameUA::getInstance().SendPurchase(Purchase("T-1"));
    Settle();
    EXPECT_EQ(m_Server.CountedPurchases(), 1);
    EXPECT_EQ(m_Server.LastToken(), "ua-secret-token");
    EXPECT_TRUE(UANetwork::CachedIds().empty());
}

TEST_F(UserAcquisitionTest, OfflinePurchaseIsCachedThenResentAndRemoved) {
    UANetwork::SetBaseUrl("http://127.0.0.1:1");  // nothing listens there
    TessaryGameUA::getInstance().SendPurchase(Purchase("T-2"));
    Settle();
    EXPECT_EQ(UANetwork::CachedIds(), (std::vector<std::string>{"T-2"}));
    // An unsent purchase is kept in two places: its id in the cached list, and its record under a
    // preference key that is the id itself. The searched text has no blanks, so it also fixes the
    // compact form of the stored JSON.
    EXPECT_NE(GamePlayerPrefs::GetString("T-2", "").find("\"transactionId\":\"T-2\""), std::string::npos);

    UANetwork::SetBaseUrl(m_Server.Base());
    TessaryGameUA::getInstance().CheckSend();
    Settle();
    EXPECT_EQ(m_Server.CountedPurchases(), 1);
    EXPECT_TRUE(UANetwork::CachedIds().empty());
    // Acceptance removes the record along with the list entry, unlike a purchase that was given
    // up, whose record stays.
    EXPECT_FALSE(GamePlayerPrefs::HasKey("T-2"));
}

TEST_F(UserAcquisitionTest, ResendsAreDeduplicatedByTransactionId) {
    // A refusal with status 0 caches the purchase just as a dead connection does.
    m_Server.SetReply(R"({"status": 0, "error_code": 12, "msg": "busy"})");
    TessaryGameUA::getInstance().SendPurchase(Purchase("T-3"));
    Settle();
    PurchaseItemData again = Purchase("T-3");
    again.price = 5.99;  // the same failed purchase reported twice keeps one id and the newer record
    TessaryGameUA::getInstance().SendPurchase(again);
    Settle();
    EXPECT_EQ(UANetwork::CachedIds(), (std::vector<std::string>{"T-3"}));
    EXPECT_NE(GamePlayerPrefs::GetString("T-3", "").find("5.99"), std::string::npos);

    // two checks in a row while the first resend is still in flight post the record once
    m_Server.SetReply(R"({"status": 1})");
    // The two refused sends are already in the counter, so only the difference from here on shows
    // what the checks post.
    int before = m_Server.PurchasePosts();
    // No Settle() between the calls, so the second one runs before the first resend's answer has
    // been handled and has to leave T-3 alone.
    UANetwork::CheckReSendPurchase();
    UANetwork::CheckReSendPurchase();
    Settle();
    EXPECT_EQ(m_Server.PurchasePosts() - before, 1);
    EXPECT_EQ(m_Server.CountedPurchases(), 1);
    EXPECT_TRUE(UANetwork::CachedIds().empty());
}

TEST_F(UserAcquisitionTest, ResendHasABoundAndAGrowingPause) {
    // The pause doubles from ten seconds with each failed resend: the fourth gives 10 * 2 * 2 * 2
    // = 80. The twelfth would give 20480 and is held at the cap of 3600.
    const std::pair<int, double> pauses[] = {{1, 10}, {2, 20}, {3, 40}, {4, 80}, {12, 3600}};
    for (const auto& [failed, seconds] : pauses)
        EXPECT_DOUBLE_EQ(UANetwork::ResendPause(failed), seconds) << failed;

    m_Server.SetReply(R"({"status": 0, "error_code": 3, "msg": "no"})");
    TessaryGameUA::getInstance().SendPurchase(Purchase("T-4"));
    Settle();
    // Taken after the first send, which is not a resend and does not use up an attempt.
    int posts = m_Server.PurchasePosts();
    // Runs three rounds past the bound, so that a resend beyond it would show in the count. In
    // each earlier round the first check posts and fails, and the second comes too early.
    for (int resend = 1; resend <= UANetwork::kMaxResendAttempts + 3; ++resend) {
        UANetwork::CheckReSendPurchase();
        Settle();
        UANetwork::CheckReSendPurchase();  // not due yet: the pause holds it back
        Settle();
        // One second more than the pause, so the next round's first check is due. Round 1 waits 11
        // seconds, round 2 waits 21.
        Advance(UANetwork::ResendPause(resend) + 1);
    }
    EXPECT_EQ(m_Server.PurchasePosts() - posts, UANetwork::kMaxResendAttempts);
    EXPECT_TRUE(UANetwork::CachedIds().empty());
    EXPECT_TRUE(GamePlayerPrefs::IsInList(UAConstants::IAP_DATA_GIVEN_UP, "T-4"));
    EXPECT_FALSE(GamePlayerPrefs::GetString("T-4", "").empty());  // the record itself is kept
}

TEST_F(UserAcquisitionTest, FailuresAreReportedWithoutSecrets) {
    struct Case {
        const char* what;
        std::string base;
        std::string reply;
        std::string message;
        std::string type;
    };
    // One row per way to fail: no connection, a refusal and an answer that is not JSON. An empty
    // base means the live server. The first two share a type and differ in the message.
    const Case cases[] = {
        {"transport", "http://127.0.0.1:1", R"({"status": 1})", "UATool_API: IAP - Network error",
         "Server error"},
        {"refused", "", R"({"status": 0, "error_code": 7, "msg": "bad"})", "UATool_API: IAP - Server error",
         "Server error"},
        {"unreadable", "", "<html>", "UATool_API: IAP - Data exception", "Data exception"},
    };
    for (const Case& c : cases) {
        // Emptied for each row, so that the single entry checked below belongs to this row's
        // purchase.
        m_Crumbs.clear();
        UANetwork::SetBaseUrl(c.base.empty() ? m_Server.Base() : c.base);
        m_Server.SetReply(c.reply);
        TessaryGameUA::getInstance().SendPurchase(Purchase(std::string("F-") + c.what));
        Settle();
        ASSERT_EQ(m_Crumbs.size(), 1u) << c.what;
        EXPECT_EQ(m_Crumbs[0].message, c.message) << c.what;
        EXPECT_EQ(m_Crumbs[0].type, c.type) << c.what;
        EXPECT_EQ(m_Crumbs[0].data["log_type"], "IAP") << c.what;
        EXPECT_EQ(m_Crumbs[0].data["url"].find("ua-secret-token"), std::string::npos) << c.what;
    }
    std::string written = AllWritten();
    for (const char* secret : {"ua-secret-token", "receipt-text-secret", "device-ad-id"})
        EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

TEST_F(UserAcquisitionTest, InstallRecordIsPostedUntilAcceptedOnce) {
    AdjustAttribution attribution;
    attribution.network = "net";
    attribution.campaign = "camp";
    m_Server.SetReply(R"({"status": 0})");
    MyAdjust::AttributionChangedCallback(attribution);
    Settle();
    EXPECT_EQ(m_Server.InstallPosts(), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(UAConstants::UA_SENT_TO_SERVER, 0), 0);  // refused: stays unsent
    // rawData is JSON stored as a string inside the JSON record, hence the second parse. A cost
    // amount the attribution never set comes out as an empty string.
    auto user = nlohmann::json::parse(GamePlayerPrefs::GetString(UAConstants::UA_SAVED_GAME_USER, ""));
    EXPECT_EQ(user["userId"], "device-ad-id");
    EXPECT_EQ(user["source"], "Adjust");
    EXPECT_EQ(nlohmann::json::parse(user["rawData"].get<std::string>())["costAmount"], "");
    EXPECT_EQ(m_Crumbs.back().data["log_type"], "Install");
    EXPECT_EQ(Events("campaign_details").size(), 1u);

    m_Server.SetReply(R"({"status": 1})");
    // The refusal left the sent flag at 0, so this check posts the stored user again; acceptance
    // then sets the flag to 1.
    TessaryGameUA::getInstance().CheckSend();
    Settle();
    EXPECT_EQ(GamePlayerPrefs::GetInt(UAConstants::UA_SENT_TO_SERVER, 0), 1);
    // With the flag at 1 a new record replaces the stored user without a post. The total stays at
    // 2, one refused and one accepted.
    TessaryGameUA::getInstance().RecordUA(std::map<std::string, std::string>{{"campaign_id", "c9"}});
    Settle();
    EXPECT_EQ(m_Server.InstallPosts(), 2);  // stored but never posted again
    user = nlohmann::json::parse(GamePlayerPrefs::GetString(UAConstants::UA_SAVED_GAME_USER, ""));
    EXPECT_EQ(user["network"], "Kochava");
    EXPECT_EQ(user["campaign"], "c9");
}

TEST_F(UserAcquisitionTest, NoInternetSkipsTheCheck) {
    // The dead address gets T-5 cached without the live server seeing it. The zero count below
    // then shows that the check posted nothing, although the server was up and a purchase was
    // waiting.
    UANetwork::SetBaseUrl("http://127.0.0.1:1");
    TessaryGameUA::getInstance().SendPurchase(Purchase("T-5"));
    Settle();
    UANetwork::SetBaseUrl(m_Server.Base());
    engine::SetInternetReachable(false);
    TessaryGameUA::getInstance().CheckSend();
    Settle();
    EXPECT_EQ(m_Server.PurchasePosts(), 0);
    EXPECT_NE(LogText().find("Check send UA: No internet!"), std::string::npos);
}

TEST_F(UserAcquisitionTest, TestBuildsSendTheTestUser) {
    Constants::TEST_MODE = true;
    GamePlayerPrefs::DeleteKey(UAConstants::UA_ADVERTISING_ID);
    // A refusal keeps the record in the preferences, where its user id can be read.
    m_Server.SetReply(R"({"status": 0})");
    TessaryGameUA::getInstance().SendPurchase(Purchase("T-6"));
    Settle();
    // TEST_MODE is global, so it is put back before the checks and does not leak into later tests.
    Constants::TEST_MODE = false;
    EXPECT_NE(GamePlayerPrefs::GetString("T-6", "").find("\"userId\":\"test\""), std::string::npos);
    // The test user goes into the record alone and is not saved as the advertising id.
    EXPECT_FALSE(GamePlayerPrefs::HasKey(UAConstants::UA_ADVERTISING_ID));
}

}  // namespace
