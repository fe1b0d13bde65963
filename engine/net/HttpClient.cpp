/*
 * Sends HTTP requests through httplib, either on the calling thread or on a small pool of workers.
 * SendBlocking checks the method, URL and headers before any connection is made, then reads the
 * reply under a size limit and reports problems in the response's error text. Send wraps that call
 * in a job, and the job posts the callback to the main thread executor. The pending count and the
 * default reply limit are atomics because workers and callers share them.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <atomic>
#include <charconv>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/BackgroundWork.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

// At most this many queued requests run at once; further ones wait in the pool's queue.
constexpr int kWorkerCount = 4;
constexpr const char* kCaBundle = "/etc/ssl/certs/ca-certificates.crt";

struct ParsedUrl {
    std::string origin;  // scheme://host[:port]
    std::string target;  // path and query, at least "/"
};

// The URL is sent without further encoding, so a space or line break in it would break up the
// request line. The unsigned cast keeps bytes from 0x80 up from counting as control characters.
bool HasUnsafeChar(std::string_view text) {
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return true;
    }
    return false;
}

// Splits the URL into the part that picks the connection and the part that goes in the request
// line. On failure `error` is set and `out` is left untouched.
bool ParseUrl(const std::string& url, ParsedUrl& out, std::string& error) {
    if (HasUnsafeChar(url)) {
        error = "the URL has spaces or control characters";
        return false;
    }
    size_t schemeEnd = url.find("://");
    std::string scheme = schemeEnd == std::string::npos ? "" : url.substr(0, schemeEnd);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") {
        error = "only http and https URLs are supported";
        return false;
    }
    // A missing "://" leaves the scheme empty and has already returned above, so schemeEnd is a
    // real position here.
    size_t hostStart = schemeEnd + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // Only the authority is searched for '@', so one in the path or query is accepted.
    if (authority.empty() || authority.find('@') != std::string::npos) {
        error = "the URL has no host, or carries credentials";
        return false;
    }
    std::string rest = hostEnd == std::string::npos ? "" : url.substr(hostEnd);
    rest = rest.substr(0, rest.find('#'));  // fragments never go on the wire
    // A query directly after the host still needs a path: "?q=1#top" loses its fragment and
    // becomes "/?q=1".
    if (rest.empty() || rest[0] != '/') rest = "/" + rest;
    out.origin = scheme + "://" + authority;
    out.target = rest;
    return true;
}

// A line break would start a new header, and a colon in a name would end the name early.
// contentType is checked as well because BuildRequest may turn it into a header.
bool HeadersAreSafe(const HttpRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || name.find_first_of("\r\n:") != std::string::npos) return false;
        if (value.find_first_of("\r\n") != std::string::npos) return false;
    }
    return request.contentType.find_first_of("\r\n") == std::string::npos;
}

void SetTimeouts(httplib::Client& client, double seconds) {
    // Written as a negated comparison so that NaN also falls back to 15 seconds, along with zero
    // and negatives.
    if (!(seconds > 0)) seconds = 15;
    auto whole = time_t(seconds);
    // The fraction becomes microseconds: 2.5 gives 2 and 500000. The same limit is set separately
    // for connecting, reading and writing, so a whole request can take longer than `seconds`.
    auto micros = time_t(std::llround((seconds - double(whole)) * 1e6));
    client.set_connection_timeout(whole, micros);
    client.set_read_timeout(whole, micros);
    client.set_write_timeout(whole, micros);
}

httplib::Request BuildRequest(const HttpRequest& request, const ParsedUrl& url) {
    httplib::Request req;
    req.method = request.method;
    req.path = url.target;
    for (const auto& [name, value] : request.headers) req.headers.emplace(name, value);
    // Only POST carries a body. A Content-Type among the caller's headers wins over contentType,
    // and JSON is used when neither is given.
    if (request.method == "POST") {
        req.body = request.body;
        if (!req.has_header("Content-Type"))
            req.headers.emplace("Content-Type",
                                request.contentType.empty() ? "application/json" : request.contentType);
    }
    return req;
}

HttpResponse Failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

std::atomic<size_t> g_MaxReplyBytes{HttpClient::kDefaultMaxReplyBytes};

HttpResponse TooLarge(const httplib::Result& result, size_t limit) {
    HttpResponse response = Failure("the reply body is larger than " + std::to_string(limit) + " bytes");
    response.bodyTooLarge = true;
    // Giving up on a read can leave the result without a response. The status is then 200 and no
    // headers are copied, so callers should look at bodyTooLarge first.
    response.status = result ? result->status : 200;
    if (result)
        for (const auto& [name, value] : result->headers) response.headers.emplace_back(name, value);
    LogLine(LogLevel::Warning, "http: " + response.error + "; not read");
    return response;
}

// The worker pool behind Send. Threads start on first use and are joined at exit.
class WorkerPool {
public:
    static WorkerPool& Instance() {
        // The executor and the log must outlive the pool, whose workers still post and log while it
        // shuts down: touching them first makes them be destroyed after it.
        static WorkerPool& pool = Create();
        return pool;
    }

    // The lock is released before notify_one, so the woken worker does not run straight into a
    // held mutex.
    void Run(std::function<void()> job) {
        {
            std::lock_guard lock(m_Mutex);
            m_Jobs.push_back(std::move(job));
        }
        m_Wake.notify_one();
    }

    // The flag is set under the mutex so that a worker about to sleep cannot miss it. Joining
    // waits for requests already running, so exit can be delayed until they finish or time out.
    ~WorkerPool() {
        {
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (auto& worker : m_Workers) worker.join();
    }

private:
    static WorkerPool& Create() {
        MainThreadExecutor::Instance();
        LogLine(LogLevel::Info, "http: starting the request workers");
        static WorkerPool pool;
        return pool;
    }

    // The threads start in the constructor body, when the members they use, m_Stopping included,
    // are already initialised.
    WorkerPool() {
        for (int i = 0; i < kWorkerCount; ++i) m_Workers.emplace_back([this] { Loop(); });
    }

    // Each worker takes the oldest job and runs it outside the lock, so the others can go on
    // taking work. Jobs start in queue order but may finish in another. The predicate also covers
    // spurious wakeups.
    void Loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_Mutex);
                m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
                if (m_Stopping) return;  // jobs still queued at exit are dropped with the process
                job = std::move(m_Jobs.front());
                m_Jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Jobs;
    std::vector<std::thread> m_Workers;
    bool m_Stopping = false;
};

// Requests handed to Send whose network part has not finished yet, whether queued or running.
std::atomic<int> g_Pending{0};

}  // namespace

// Names compare without regard to case, and the first match wins. An empty result means either no
// such header or one with an empty value.
std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(key[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return value;
    }
    return {};
}

// A reply with an error status such as 404 is still a normal response with its body. The error
// text is for requests that were refused, failed on the way or exceeded the size limit.
HttpResponse HttpClient::SendBlocking(const HttpRequest& request) {
    if (request.method != "GET" && request.method != "POST")
        return Failure("unsupported method " + request.method);
    ParsedUrl url;
    std::string error;
    if (!ParseUrl(request.url, url, error)) return Failure(error);
    if (!HeadersAreSafe(request)) return Failure("a header name or value has line breaks");

    try {
        httplib::Client client(url.origin);
        if (!client.is_valid()) return Failure("cannot use the address " + url.origin);
        SetTimeouts(client, request.timeoutSeconds);
        client.set_url_encode(false);
        client.set_keep_alive(false);
        client.enable_server_certificate_verification(true);
        if (FileExists(kCaBundle)) client.set_ca_cert_path(kCaBundle);

        // A limit of 0 in the request means the shared one, read when the request runs and not
        // when it was queued.
        const size_t limit = request.maxReplyBytes > 0 ? request.maxReplyBytes : HttpClient::MaxReplyBytes();
        std::string body;
        bool tooLarge = false;
        httplib::Request req = BuildRequest(request, url);
        // The body is read in pieces and given up at the limit, so a huge reply costs no more than that.
        req.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
            // With a limit of 100 and 90 bytes read, a piece of 10 is kept and a piece of 11 ends
            // the transfer, because returning false cancels it.
            if (body.size() + size > limit) {
                tooLarge = true;
                return false;
            }
            body.append(data, size);
            return true;
        };
        req.response_handler = [&](const httplib::Response& head) {
            std::string length = head.get_header_value("Content-Length");
            uint64_t announced = 0;
            auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), announced);
            // Runs before the body is read, so an oversized announced length costs no download. A
            // length too big for 64 bits also counts as too large. A missing header parses as an
            // invalid number and passes, which leaves the limit to the receiver above.
            tooLarge = error == std::errc::result_out_of_range || (error == std::errc() && announced > limit);
            return !tooLarge;
        };
        httplib::Result result = client.send(req);
        // Must come before the check of `result`: a cancelled transfer also counts as failed, and
        // the caller would get a generic error without bodyTooLarge.
        if (tooLarge) return TooLarge(result, limit);
        if (!result) return Failure(httplib::to_string(result.error()));
        HttpResponse response;
        response.status = result->status;
        // The content receiver took the data, so the body is in the local string and not in
        // `result`.
        response.body = std::move(body);
        for (const auto& [name, value] : result->headers) response.headers.emplace_back(name, value);
        return response;
    } catch (const std::exception& e) {
        return Failure(std::string("request failed: ") + e.what());
    }
}

// The callback goes through the executor's Post even when the job runs inline. The response sits
// in a shared_ptr because std::function needs a copyable closure, and copies then share one body.
void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> onComplete) {
    ++g_Pending;
    auto job = [request = std::move(request), onComplete = std::move(onComplete)]() mutable {
        auto response = std::make_shared<HttpResponse>(SendBlocking(request));
        // Lowered before the callback is posted, so PendingCount can be 0 while a callback has yet
        // to run.
        --g_Pending;
        if (!onComplete) return;
        MainThreadExecutor::Instance().Post(
            [response, onComplete = std::move(onComplete)] { onComplete(*response); });
    };
    // A deterministic run waits for the reply in the frame that asked.
    if (BackgroundWork::RunsInline()) {
        job();
        return;
    }
    WorkerPool::Instance().Run(std::move(job));
}

int HttpClient::PendingCount() {
    return g_Pending.load();
}

size_t HttpClient::MaxReplyBytes() {
    return g_MaxReplyBytes.load();
}

// Passing 0 restores the default. Queued requests without their own limit pick up the new value
// when they start.
void HttpClient::SetMaxReplyBytes(size_t bytes) {
    g_MaxReplyBytes = bytes > 0 ? bytes : kDefaultMaxReplyBytes;
}

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter becomes two escapes.
// '/', '?' and '&' are escaped too, so it suits a single path segment or query value and not a
// whole URL.
std::string UrlEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0f];
        }
    }
    return out;
}

}  // namespace engine
