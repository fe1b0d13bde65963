#pragma once
// HTTP and HTTPS requests with explicit time-outs. Send runs the request on a small pool of worker
// threads and posts the completion to MainThreadExecutor, so it runs on the main thread, exactly once,
// whether a reply came, the time-out passed or the connection failed. SendBlocking does the same work
// on the calling thread. When BackgroundWork runs inline (a deterministic run), Send does its work on the
// calling thread too, and the completion still runs from MainThreadExecutor on a later frame.
//
// The URL must already be percent-encoded (UrlEncode helps): it is sent as given, and a URL with
// spaces or control characters, or a header with CR/LF in it, is refused without touching the network.
// Headers with the same name keep their order; the transport writes different names in its own order,
// which HTTP gives no meaning.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;     // for POST; "application/json" when empty
    double timeoutSeconds = 15;  // for connecting and, separately, for each wait on the reply
    // The largest reply body read; 0 uses HttpClient::MaxReplyBytes(). A larger one is not read on.
    size_t maxReplyBytes = 0;
};

struct HttpResponse {
    int status = 0;  // 0 when no reply came
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;  // why no reply came; empty when one did
    // The reply's body passed the request's limit: reading stopped there, `body` is empty and `error`
    // says so. Treat the reply as unreadable.
    bool bodyTooLarge = false;

    bool HasReply() const { return status != 0; }
    bool IsSuccess() const { return status >= 200 && status < 300; }
    // First header of that name, compared without case; empty when absent.
    std::string Header(std::string_view name) const;
};

class HttpClient {
public:
    static void Send(HttpRequest request, std::function<void(const HttpResponse&)> onComplete);
    static HttpResponse SendBlocking(const HttpRequest& request);

    // Requests started with Send whose completion has not been posted yet.
    static int PendingCount();

    // The reply-body limit of requests that set none (a setting; default kDefaultMaxReplyBytes).
    static constexpr size_t kDefaultMaxReplyBytes = 4u << 20;
    static size_t MaxReplyBytes();
    static void SetMaxReplyBytes(size_t bytes);
};

// Percent-encodes everything but unreserved characters (A-Z a-z 0-9 - _ . ~), for query values.
std::string UrlEncode(std::string_view text);

}  // namespace engine
