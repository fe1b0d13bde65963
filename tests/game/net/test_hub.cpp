// The partner hub client against a tiny fake hub on a loopback port: login, refusals and registration.
#include <httplib.h>

#include "NetTestEnv.h"
#include "net/NFTsAPIHelper.h"

using Quillon::API::QuillonLoginResponse;
using Quillon::API::QuillonRegisterResult;

namespace {

// The hub is a real HTTP server on its own thread, so these tests also cover the bytes on the
// wire. The handlers fill the m_Last fields on that thread, and the tests read them after the
// reply has come back.
class HubTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        m_Server.Post("/auth/login", [this](const httplib::Request& req, httplib::Response& res) {
            m_LastBody = req.body;
            m_LastContentType = req.get_header_value("Content-Type");
            // Notes whether the request carried a signature header or a token parameter, neither
            // of which belongs in a hub login.
            m_LastHasSignature = req.has_header("h") || req.has_header("h2") || req.has_param("token");
            // With exceptions turned off, a body that does not parse gives a discarded value. That
            // is not an object, so both fields stay empty and the request ends in the 401 branch
            // instead of throwing on the server thread.
            auto body = nlohmann::json::parse(req.body, nullptr, false);
            std::string email = body.is_object() ? body.value("email", "") : "";
            std::string password = body.is_object() ? body.value("password", "") : "";
            if (email == "ann@example.com" && password == "pw") {
                res.status = m_LoginStatus;
                res.set_content(
                    R"({"accessToken":"acc-1","tokenType":"Bearer","expiresIn":3600,)"
                    R"("user":{"id":7,"email":"ann@example.com","fullName":"Ann","walletAddress":null}})",
                    "application/json");
            } else if (email == "html@example.com") {
                res.status = 502;
                res.set_content("<html>bad gateway</html>", "text/html");
            } else {
                res.status = 401;
                res.set_content(R"({"message":"Wrong e-mail or password","code":401})", "application/json");
            }
        });
        m_Server.Post("/auth/register", [this](const httplib::Request& req, httplib::Response& res) {
            m_LastBody = req.body;
            auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (body.is_object() && body.value("email", "") == "taken@example.com") {
                res.status = 409;
                res.set_content(R"({"message":"E-mail already registered"})", "application/json");
                return;
            }
            res.status = 200;
            res.set_content(R"({"ok":true})", "application/json");
        });
        // Binding comes before the thread starts, so the port is known here and can go into the
        // endpoint. The loop below then waits until the server accepts requests, or the first
        // login could arrive too early.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        APIService::getInstance().QUILLON_HUB_ENDPOINT = "http://127.0.0.1:" + std::to_string(m_Port);
    }
    // The server must be stopped before the join, or listen would never return. The join in turn
    // is needed because destroying a running std::thread ends the program.
    void TearDown() override {
        m_Server.stop();
        m_Thread.join();
        NetTestEnv::TearDown();
    }

    // What the callback delivered, plus how often it ran, so that a test can tell one answer from
    // two.
    struct Login {
        int calls = 0;
        bool ok = false;
        int code = 0;
        std::shared_ptr<QuillonLoginResponse> record;
    };
    // Runs one login to its end. The callback writes to a local by reference, so the function
    // pumps until the answer is in, for up to five seconds because real sockets are involved. The
    // short extra pumping lets a second answer show up in calls.
    Login DoLogin(const std::string& user, const std::string& password) {
        Login result;
        NFTsAPIHelper::DoLoginQuillonHub(user, password, [&](bool ok, int code, auto record) {
            ++result.calls;
            result.ok = ok;
            result.code = code;
            result.record = record;
        });
        EXPECT_TRUE(PumpUntil([&] { return result.calls > 0; }, 5.0));
        PumpFor(0.02);
        return result;
    }

    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    int m_LoginStatus = 200;
    std::string m_LastBody, m_LastContentType;
    // Starts as true, so the check for false passes only if the login handler really ran and found
    // no signature.
    bool m_LastHasSignature = true;
};

// The 200 round goes through the fake hub, while the 304 round hands a finished reply straight to
// HandleLoginReply. Both statuses must be taken as success.
TEST_F(HubTest, LoginSucceedsWithTheUser) {
    for (int status : {200, 304}) {
        SCOPED_TRACE(status);
        m_LoginStatus = status;
        if (status == 304) {
            // A 304 carries no body on the wire; the handling is checked on the reply itself.
            engine::HttpResponse reply;
            reply.status = 304;
            reply.body = R"({"accessToken":"acc-2","user":{"fullName":"Bo"}})";
            Login r;
            NFTsAPIHelper::HandleLoginReply(reply, [&](bool ok, int code, auto record) {
                ++r.calls;
                r.ok = ok;
                r.code = code;
                r.record = record;
            });
            EXPECT_TRUE(r.ok);
            ASSERT_TRUE(r.record && r.record->user);
            EXPECT_EQ(r.record->user->fullName, "Bo");
            continue;
        }
        Login r = DoLogin("ann@example.com", "pw");
        EXPECT_EQ(r.calls, 1);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.code, 0);
        ASSERT_TRUE(r.record && r.record->user);
        EXPECT_EQ(r.record->accessToken, "acc-1");
        EXPECT_EQ(r.record->expiresIn, 3600);
        EXPECT_EQ(r.record->user->email, "ann@example.com");
        EXPECT_EQ(r.record->user->fullName, "Ann");
        // The hub sends null for the wallet address, which must arrive as an empty string and not
        // make the record unreadable.
        EXPECT_EQ(r.record->user->walletAddress, "");
        // Compares the raw text, so the order of the keys and the absence of further members are
        // checked too.
        EXPECT_EQ(m_LastBody, R"({"email":"ann@example.com","password":"pw"})");
        EXPECT_EQ(m_LastContentType, "application/json; charset=utf-8");
        EXPECT_FALSE(m_LastHasSignature);
    }
}

// The 401 reply has a JSON message, which is passed on word for word. The 502 reply is HTML, so
// the text is made from the status instead. In both cases the callback gets -1, and the hub's
// status is found in error_code of a record without a user.
TEST_F(HubTest, RefusalsCarryTheHubsMessage) {
    struct Case {
        const char* user;
        std::string msg;
        int errorCode;
    };
    const Case cases[] = {
        {"ann@example.com-wrong", "Wrong e-mail or password", 401},
        {"html@example.com", "Login failed (HTTP 502)", 502},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        Login r = DoLogin(c.user, "x");
        EXPECT_EQ(r.calls, 1);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.code, -1);
        ASSERT_TRUE(r.record);
        EXPECT_EQ(r.record->msg.value_or(""), c.msg);
        EXPECT_EQ(r.record->error_code, c.errorCode);
        EXPECT_FALSE(r.record->user);
    }
}

// Two failures that must stay distinct: a 200 with an empty body gives -1 and no record, while an
// unreachable hub gives the no-connection code both as the answer and inside a record.
TEST_F(HubTest, UnreadableSuccessIsMinusOneAndNoHubIsNoConnection) {
    engine::HttpResponse empty;
    empty.status = 200;
    int calls = 0;
    NFTsAPIHelper::HandleLoginReply(empty, [&](bool ok, int code, auto record) {
        ++calls;
        EXPECT_FALSE(ok);
        EXPECT_EQ(code, -1);
        EXPECT_FALSE(record);
    });
    EXPECT_EQ(calls, 1);

    m_Server.stop();
    m_Thread.join();
    // TearDown joins m_Thread again, and joining a thread that was already joined throws. An empty
    // thread gives it something to join.
    m_Thread = std::thread([] {});
    // No hub at all: a record marked "no connection", so the popup does not blame the password.
    Login r = DoLogin("ann@example.com", "pw");
    EXPECT_EQ(r.calls, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code, NFTsAPIHelper::kNoConnectionStatus);
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->error_code, NFTsAPIHelper::kNoConnectionStatus);
}

// The coroutine form must deliver the same record as the callback form, here through the full path
// to the fake hub.
TEST_F(HubTest, AwaitableLoginCompletesWithTheRecord) {
    auto task = NFTsAPIHelper::LoginQuillonHubAsync("ann@example.com", "pw");
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }, 5.0));
    auto record = task.GetResult();
    ASSERT_TRUE(record && record->user);
    EXPECT_EQ(record->user->fullName, "Ann");
}

// The result carries the HTTP status in both outcomes. The message is empty on success and the
// hub's own text on a refusal, such as the 409 for a taken address.
TEST_F(HubTest, Registration) {
    struct Case {
        const char* email;
        bool ok;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"new@example.com", true, 200, ""},
        {"taken@example.com", false, 409, "E-mail already registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        std::optional<QuillonRegisterResult> result;
        NFTsAPIHelper::DoRegisterQuillonHub(c.email, "pw", "New Player",
                                            [&](QuillonRegisterResult r) { result = r; });
        ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }, 5.0));
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->message, c.message);
        // The expected body is put together as text, so the names and the order of the three
        // members must match exactly.
        EXPECT_EQ(m_LastBody,
                  std::string(R"({"email":")") + c.email + R"(","password":"pw","fullName":"New Player"})");
    }
}

}  // namespace
