/*
 * Sends login and registration to the hub as JSON POST requests and turns the raw HTTP replies
 * into callbacks. Both requests are built by HubPost and leave through Send, which picks the
 * transport. A login reply passes to HandleLoginReply, which sorts it into no reply, accepted or
 * refused, and RefusalRecord reads the body of a refusal. LoginQuillonHubAsync wraps the callback
 * form for coroutines. Endpoint, timeout and transport override come from APIService.
 */
#include "net/NFTsAPIHelper.h"

#include "engine/core/Log.h"
#include "net/APIService.h"
#include "net/CallbackAwaiter.h"

using Quillon::API::QuillonLoginResponse;
using Quillon::API::QuillonRegisterResult;

namespace {

constexpr const char* kJsonContentType = "application/json; charset=utf-8";

engine::HttpRequest HubPost(const std::string& path, const OrderedJson& body) {
    engine::HttpRequest request;
    request.method = "POST";
    // Plain concatenation adds no separator, which is why API_LOGIN and API_REGISTER begin with a
    // slash.
    request.url = APIService::getInstance().QUILLON_HUB_ENDPOINT + path;
    request.body = engine::json::Dump(body);
    request.contentType = kJsonContentType;
    request.headers.emplace_back("Content-Type", kJsonContentType);
    request.timeoutSeconds = APIService::REQUEST_TIME_OUT;
    return request;
}

void Send(engine::HttpRequest request, std::function<void(const engine::HttpResponse&)> onReply) {
    // A transport installed in APIService takes the place of the HTTP client for login and
    // registration alike.
    if (APIService::SendTransport())
        APIService::SendTransport()(std::move(request), std::move(onReply));
    else
        engine::HttpClient::Send(std::move(request), std::move(onReply));
}

// An unreadable body, a missing "message" and a non-text one all give the empty string, so callers
// cannot tell them apart.
std::string MessageOf(const std::string& body) {
    auto parsed = engine::json::Parse(body);
    if (parsed && parsed->is_object() && parsed->contains("message") && (*parsed)["message"].is_string())
        return (*parsed)["message"].get<std::string>();
    return "";
}

}  // namespace

// Never returns null. Without a "code" member, error_code keeps its constructed value rather than
// taking the HTTP status.
std::shared_ptr<QuillonLoginResponse> NFTsAPIHelper::RefusalRecord(const std::string& body, int status) {
    auto record = std::make_shared<QuillonLoginResponse>();
    auto parsed = engine::json::Parse(body);
    if (!parsed || !parsed->is_object()) {
        // No JSON object to read: the refusal still reaches the popup, with the HTTP status as its code.
        record->msg = "Login failed (HTTP " + std::to_string(status) + ")";
        record->error_code = status;
        return record;
    }
    const auto& j = *parsed;
    if (j.contains("message") && j["message"].is_string()) record->msg = j["message"].get<std::string>();
    if (j.contains("code")) {
        const auto& code = j["code"];
        if (code.is_number_integer()) {
            record->error_code = code.get<int>();
        } else if (code.is_string()) {
            // std::stoi throws on text without a leading number or beyond int range: "1007" gives
            // 1007, while "denied" with HTTP 401 gives 401.
            try {
                record->error_code = std::stoi(code.get<std::string>());
            } catch (const std::exception&) {
                record->error_code = status;
            }
        }
    }
    return record;
}

// Code 0 accompanies both success and a missing connection, so callers must test ok first. The
// record is null when an accepted reply cannot be read.
void NFTsAPIHelper::HandleLoginReply(const engine::HttpResponse& reply, const LoginCallback& callback) {
    if (!callback) return;
    if (!reply.HasReply()) {
        // Status 0 marks "no connection", so the popup does not blame the password.
        engine::LogWarning("hub login got no reply: {}", reply.error);
        auto record = std::make_shared<QuillonLoginResponse>();
        record->error_code = kNoConnectionStatus;
        callback(false, kNoConnectionStatus, record);
        return;
    }
    if (reply.status == 200 || reply.status == 304) {
        auto record = net_json::ParseRecord<QuillonLoginResponse>(reply.body);
        if (record)
            callback(true, 0, record);
        else
            callback(false, -1, nullptr);
        return;
    }
    engine::LogWarning("hub login refused with HTTP {}", reply.status);
    // The callback's code is -1 for any refusal; the hub's own code travels in the record's
    // error_code.
    callback(false, -1, RefusalRecord(reply.body, reply.status));
}

void NFTsAPIHelper::DoLoginQuillonHub(const std::string& username, const std::string& password,
                                      LoginCallback callback) {
    OrderedJson body = OrderedJson::object();
    body["email"] = username;
    body["password"] = password;
    // The closure owns the callback, since the reply may arrive after this function has returned.
    Send(HubPost(API_LOGIN, body), [callback = std::move(callback)](const engine::HttpResponse& reply) {
        HandleLoginReply(reply, callback);
    });
}

// The strings are taken by value so the coroutine holds its own copies while suspended. Only the
// record is returned, without the callback's ok and code.
engine::Task<std::shared_ptr<QuillonLoginResponse>> NFTsAPIHelper::LoginQuillonHubAsync(
    std::string username, std::string password) {
    auto awaiter = AwaitRecord<QuillonLoginResponse>(
        [username = std::move(username), password = std::move(password)](auto done) {
            DoLoginQuillonHub(username, password, std::move(done));
        });
    std::shared_ptr<QuillonLoginResponse> record = co_await awaiter;
    co_return record;
}

void NFTsAPIHelper::DoRegisterQuillonHub(const std::string& username, const std::string& password,
                                         const std::string& fullName,
                                         std::function<void(QuillonRegisterResult)> callback) {
    OrderedJson body = OrderedJson::object();
    body["email"] = username;
    body["password"] = password;
    body["fullName"] = fullName;
    Send(HubPost(API_REGISTER, body), [callback = std::move(callback)](const engine::HttpResponse& reply) {
        QuillonRegisterResult result;
        result.status = reply.status;
        // Stricter than login, which also accepts 304.
        result.ok = reply.status == 200;
        if (!reply.HasReply())
            result.message = "No connection to the hub.";
        else if (!result.ok)
            result.message = MessageOf(reply.body);
        if (callback) callback(result);
    });
}
