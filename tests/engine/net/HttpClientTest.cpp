/*
 * Drives HttpClient against real servers on the loopback interface and checks what comes back:
 * status, body, headers, error text and the thread completions run on. Requests go out through
 * SendBlocking, which returns the response directly, or through Send, whose completion waits in
 * the MainThreadExecutor queue until the test calls RunPending. An exchange that yields no reply
 * shows as status 0 with a non-empty error. The server counts hits in several handlers, so a test
 * can also prove that a request never arrived.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "SelfSignedCert.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThreadExecutor.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

// A loopback server on a free port, running on its own thread for the length of one test.
class LoopbackServer {
public:
    // Routes are registered before the listening thread starts, so no handler is added while
    // requests are served. The final wait, at most 5 seconds, keeps a very short test from
    // reaching stop() before the listening loop runs.
    LoopbackServer() {
        m_Server.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++m_Hits;
            res.set_header("X-Reply", "yes");
            res.set_content("hi there", "text/plain");
        });
        // The captured digits become the status, so /status/404 answers 404. The body stays the
        // same for each status, which shows whether the client keeps it on errors.
        m_Server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++m_Hits;
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        // httplib has already percent-decoded the parameters here, so the reply shows what the
        // query meant to the server, not how it was spelled.
        m_Server.Get("/query", [this](const httplib::Request& req, httplib::Response& res) {
            ++m_Hits;
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("n"), "text/plain");
        });
        m_Server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++m_Hits;
            std::string signs;
            // Repeated headers are joined in arrival order, so a reordered or merged X-Sign
            // changes the string.
            for (size_t i = 0; i < req.get_header_value_count("X-Sign"); ++i)
                signs += req.get_header_value("X-Sign", i) + ";";
            res.set_header("X-Signs", signs);
            res.set_header("X-Token", req.get_header_value("X-Token"));
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/json");
        });
        m_Server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++m_Hits;
            // Longer than the 0.3 and 0.2 second limits the tests set on this route, so the client
            // gives up first.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // set_content announces the length, so a client can tell from the headers alone that a
        // body is over its limit.
        m_Server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "text/plain");
        });
        // No length announced: the client only learns the size while reading.
        m_Server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                // httplib calls this repeatedly with the bytes written so far. For 50000 it sends
                // twelve pieces of 4096 and one of 848; the next call has offset 50000 and ends
                // the reply.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                std::string piece(std::min<size_t>(4096, total - offset), 'c');
                // A failed write, as when the client has hung up, returns false and ends the
                // sending early.
                return sink.write(piece.data(), piece.size());
            });
        });
        // Binding on the constructing thread fixes m_Port before Url() or Port() can be called.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!m_Server.is_running() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LoopbackServer() {
        // listen_after_bind returns only once the server is stopped, so joining first would hang.
        // The join must also finish before the members go, since handlers use m_Hits.
        m_Server.stop();
        m_Thread.join();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }
    int Port() const { return m_Port; }
    int Hits() const { return m_Hits; }

private:
    httplib::Server m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    // Atomic because httplib's threads raise it while the test thread reads it.
    std::atomic<int> m_Hits{0};
};

// A port on which nothing listens: a socket is bound to learn a free number, then closed.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the kernel to choose a free one; getsockname then writes the choice
    // back here.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Sets only the address and the limit; the other fields keep HttpRequest's defaults until a test
// changes them.
HttpRequest Get(const std::string& url, double timeout = 5) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeout;
    return request;
}

// Sends through the asynchronous path and pumps the main-thread queue until the completion ran.
struct AsyncResult {
    // A count rather than a flag, so a completion that runs twice is noticed.
    int calls = 0;
    HttpResponse response;
    std::thread::id thread;
};

AsyncResult SendAndPump(HttpRequest request) {
    // Shared with the completion, so one that runs after the deadline still writes to live memory.
    // If none ran in time, the caller sees calls at 0.
    auto result = std::make_shared<AsyncResult>();
    HttpClient::Send(std::move(request), [result](const HttpResponse& response) {
        ++result->calls;
        result->response = response;
        result->thread = std::this_thread::get_id();
    });
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (result->calls == 0 && Clock::now() < deadline) {
        engine::MainThreadExecutor::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Let a wrongly repeated completion show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    engine::MainThreadExecutor::Instance().RunPending();
    return *result;
}

// GoogleTest builds a new fixture for each test, so each starts with its own server, port and a
// hit count of 0.
class HttpClientTest : public ::testing::Test {
protected:
    LoopbackServer m_Server;
};

TEST_F(HttpClientTest, GetReturnsBodyStatusAndReplyHeaders) {
    HttpResponse response = HttpClient::SendBlocking(Get(m_Server.Url("/hello")));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hi there");
    EXPECT_TRUE(response.error.empty());
    // Asked for in lower case although the server sends X-Reply: header lookup must ignore case.
    EXPECT_EQ(response.Header("x-reply"), "yes");
    EXPECT_EQ(response.Header("Content-Type"), "text/plain");
    EXPECT_TRUE(response.IsSuccess());
}

TEST_F(HttpClientTest, ErrorStatusesAreRepliesWithTheirBody) {
    for (int status : {200, 201, 404, 500, 503}) {
        HttpResponse response =
            HttpClient::SendBlocking(Get(m_Server.Url("/status/" + std::to_string(status))));
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, "status body") << status;
        EXPECT_TRUE(response.HasReply());
        EXPECT_EQ(response.IsSuccess(), status < 300) << status;
    }
}

TEST_F(HttpClientTest, QueryIsSentAsGivenAndFragmentIsDropped) {
    // Unescaped, the & would end the name parameter and the + would read as a space. A fragment
    // that was sent along would turn n into "5#part".
    std::string url = m_Server.Url("/query?name=" + engine::UrlEncode("a b&c=d+e") + "&n=5#part");
    HttpResponse response = HttpClient::SendBlocking(Get(url));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "a b&c=d+e|5");
    // Letters, digits and -_.~ stay as they are; other characters are escaped byte by byte, so é,
    // two bytes in UTF-8, gives %C3%A9.
    EXPECT_EQ(engine::UrlEncode("Az09-_.~ /é"), "Az09-_.~%20%2F%C3%A9");
}

TEST_F(HttpClientTest, PostSendsBodyContentTypeAndHeadersInOrder) {
    HttpRequest request = Get(m_Server.Url("/echo"));
    request.method = "POST";
    request.body = R"({"gold":5})";
    // X-Token sits between the X-Sign entries to show that repeats keep their order even when they
    // are not adjacent.
    request.headers = {{"X-Sign", "first"}, {"X-Token", "t1"}, {"X-Sign", "second"}, {"X-Sign", "third"}};
    HttpResponse response = HttpClient::SendBlocking(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"gold":5})");
    EXPECT_EQ(response.Header("X-Signs"), "first;second;third;");
    EXPECT_EQ(response.Header("X-Token"), "t1");
    // The request named no content type, so this is the default.
    EXPECT_EQ(response.Header("X-Content-Type"), "application/json");

    request.contentType = "text/plain";
    EXPECT_EQ(HttpClient::SendBlocking(request).Header("X-Content-Type"), "text/plain");
}

TEST_F(HttpClientTest, TimeOutGivesNoReplyWithinTheLimit) {
    auto start = Clock::now();
    HttpResponse response = HttpClient::SendBlocking(Get(m_Server.Url("/slow"), 0.3));
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    // Well above the 0.3 second limit to allow for a busy machine, yet below the 1.5 seconds the
    // handler sleeps, so waiting for the late reply would fail.
    EXPECT_LT(seconds, 1.2);
}

TEST_F(HttpClientTest, RefusedConnectionGivesNoReply) {
    HttpResponse response =
        HttpClient::SendBlocking(Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello", 2));
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
    EXPECT_NE(ClosedPort(), 0);
}

// The server does not understand the TLS handshake, so no reply can come. A status of 200 would
// mean the client had fallen back to plain HTTP.
TEST_F(HttpClientTest, HttpsIsSpokenAndFailsCleanlyAgainstAPlainServer) {
    HttpResponse response =
        HttpClient::SendBlocking(Get("https://127.0.0.1:" + std::to_string(m_Server.Port()) + "/hello", 2));
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST(HttpClientTls, ServerWithAnUntrustedCertificateIsRefused) {
    // The process id keeps test runs going on at the same time out of each other's files.
    std::string folder = std::filesystem::temp_directory_path() / ("http-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteSelfSignedCert(folder + "/cert.pem", folder + "/key.pem"));
    std::atomic<int> hits{0};
    httplib::SSLServer server((folder + "/cert.pem").c_str(), (folder + "/key.pem").c_str());
    // Checked before the thread exists: a fatal assertion returns from the test, and destroying a
    // joinable std::thread ends the program.
    ASSERT_TRUE(server.is_valid());
    server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));

    HttpResponse response =
        HttpClient::SendBlocking(Get("https://127.0.0.1:" + std::to_string(port) + "/hello", 3));
    // The server's handler and thread hold references to locals, so both are finished before the
    // results are checked.
    server.stop();
    thread.join();
    std::filesystem::remove_all(folder);
    EXPECT_EQ(response.status, 0) << "an unverified peer gets no request";
    // The error must name SSL, or a time-out or a refused connection would pass for a rejected
    // certificate.
    EXPECT_NE(response.error.find("SSL"), std::string::npos) << response.error;
    EXPECT_EQ(hits, 0);
}

TEST_F(HttpClientTest, UnsafeOrUnsupportedRequestsNeverReachTheNetwork) {
    std::string base = m_Server.Url("");
    struct Case {
        std::string method, url;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // The rows cover bad addresses, an unsupported method and malformed headers. A line break
    // matters because it ends a header on the wire: "a\r\nX-Injected: 1" would arrive as two
    // headers.
    const Case cases[] = {
        {"GET", "", {}},
        {"GET", "ftp://127.0.0.1/file", {}},
        {"GET", "127.0.0.1/hello", {}},
        {"GET", "http:///hello", {}},
        {"GET", base + "/hello world", {}},
        {"GET", base + "/hello\r\nX-Evil: 1", {}},
        {"GET", "http://user:pw@127.0.0.1/hello", {}},
        {"DELETE", base + "/hello", {}},
        {"GET", base + "/hello", {{"X-Evil", "a\r\nX-Injected: 1"}}},
        {"GET", base + "/hello", {{"Bad:Name", "v"}}},
        {"GET", base + "/hello", {{"", "v"}}},
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(c.url, 2);
        request.method = c.method;
        request.headers = c.headers;
        HttpResponse response = HttpClient::SendBlocking(request);
        EXPECT_EQ(response.status, 0) << c.method << " " << c.url;
        EXPECT_FALSE(response.error.empty()) << c.url;
    }
    // Status 0 could also come from an exchange that failed midway; the server's own count shows
    // that no handler ran.
    EXPECT_EQ(m_Server.Hits(), 0);
}

TEST_F(HttpClientTest, SendCompletesOnceOnTheMainThreadForEveryOutcome) {
    struct Case {
        std::string name;
        HttpRequest request;
        int status;
    };
    // One row for each way a request can end: success, an error status, a time-out, a refused
    // connection and an address that cannot be used.
    const Case cases[] = {
        {"reply", Get(m_Server.Url("/hello")), 200},
        {"not found", Get(m_Server.Url("/status/404")), 404},
        {"time-out", Get(m_Server.Url("/slow"), 0.2), 0},
        {"refused", Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 2), 0},
        {"bad url", Get("nonsense"), 0},
    };
    for (const Case& c : cases) {
        AsyncResult result = SendAndPump(c.request);
        EXPECT_EQ(result.calls, 1) << c.name;
        EXPECT_EQ(result.response.status, c.status) << c.name;
        EXPECT_EQ(result.thread, std::this_thread::get_id()) << c.name;
    }
    // Requests that failed must be counted off just like those that got a reply.
    EXPECT_EQ(HttpClient::PendingCount(), 0);
}

TEST_F(HttpClientTest, CompletionWaitsForTheMainThreadQueue) {
    std::atomic<int> calls{0};
    HttpClient::Send(Get(m_Server.Url("/hello")), [&](const HttpResponse&) { ++calls; });
    auto deadline = Clock::now() + std::chrono::seconds(10);
    // Only watches the queue without pumping it, so the completion is known to be waiting when the
    // count is checked.
    while (!engine::MainThreadExecutor::Instance().HasPending() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(calls, 0) << "nothing runs until the main thread pumps the queue";
    engine::MainThreadExecutor::Instance().RunPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, ManyConcurrentRequestsAllComplete) {
    const int count = 12;
    // Shared ownership keeps the counter alive for completions that run after the deadline has
    // ended the test.
    auto done = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < count; ++i)
        HttpClient::Send(Get(m_Server.Url("/hello")), [done](const HttpResponse& r) {
            // Only successes count, so one failed request leaves the total short and the loop runs
            // to its deadline.
            if (r.status == 200) ++*done;
        });
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (*done < count && Clock::now() < deadline) {
        engine::MainThreadExecutor::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(*done, count);
}

// Run inline, requests complete in the order they were sent and only when the main thread pumps.
TEST_F(HttpClientTest, InlineSendsCompleteInSendOrderOnTheNextPump) {
    // Inline, each Send does its exchange on this thread before it returns.
    engine::BackgroundWork::SetInline(true);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        HttpClient::Send(Get(m_Server.Url("/hello")), [&order, i](const HttpResponse& r) {
            if (r.status == 200) order.push_back(i);
        });
    // The switch is global, so it is turned back before the checks to leave later tests in the
    // usual mode.
    engine::BackgroundWork::SetInline(false);
    // No request is outstanding although no completion has run: the four finished replies are
    // waiting in the queue.
    EXPECT_EQ(HttpClient::PendingCount(), 0);
    EXPECT_TRUE(order.empty());
    engine::MainThreadExecutor::Instance().RunPending();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

// A reply past the limit is not read on: it comes back flagged, with no body, however it is sent.
TEST_F(HttpClientTest, RepliesPastTheLimitAreNotRead) {
    struct Case {
        const char* path;
        size_t limit;
        bool tooLarge;
    };
    // The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. The chunked rows
    // check the same rule where no length is announced beforehand.
    const Case cases[] = {
        {"/bytes/1000", 1000, false}, {"/bytes/1001", 1000, true},        {"/chunked/900", 1000, false},
        {"/chunked/50000", 1000, true}, {"/bytes/5000000", 0, true},  // 0: the default limit of 4 MB
    };
    for (const Case& c : cases) {
        HttpRequest request = Get(m_Server.Url(c.path));
        request.maxReplyBytes = c.limit;
        HttpResponse response = HttpClient::SendBlocking(request);
        EXPECT_EQ(response.bodyTooLarge, c.tooLarge) << c.path;
        if (c.tooLarge) {
            EXPECT_TRUE(response.body.empty()) << c.path;
            EXPECT_FALSE(response.error.empty()) << c.path;
        } else {
            EXPECT_EQ(response.status, 200) << c.path;
            // The expected size is the number after the last slash, so "/chunked/900" must give
            // 900 bytes.
            EXPECT_EQ(response.body.size(), std::stoul(std::string(c.path).substr(std::string(c.path).rfind('/') + 1)));
        }
    }
}

}  // namespace
