/*
 * Builds the URLs, form bodies, timestamps and hashes for calls to the game server and hands the
 * finished requests to a transport. One lazily created instance serves all callers. The two values
 * that feed the request signature come from a reply header: StoreSigningTemplate splits them out,
 * and CalcAPI_H and CalcAPI_H2 fill them with the current session token, so both give an empty
 * string until such a reply has been stored.
 */
#include "net/APIService.h"

#include <algorithm>
#include <atomic>

#include <chrono>
#include <cmath>

#include "app/MyUtils.h"
#include "net/APIHelper.h"
#include "services/MVGameLog.h"

namespace DataServices::API {
namespace {

std::unique_ptr<APIService>& Instance() {
    static std::unique_ptr<APIService> instance;
    return instance;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (what.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(what, pos)) != std::string::npos) {
        text.replace(pos, what.size(), with);
        // Resumes after the inserted text, so a replacement that itself contains the pattern is
        // not expanded again.
        pos += with.size();
    }
    return text;
}

}  // namespace

void MVAPILogger::LogTime(const std::string& path, float seconds) {
    MVGameLog::LogTime(path, seconds);
}

APIService::APIService() {
    API_ENDPOINT = m_Addresses.devGameServer;
    QUILLON_HUB_ENDPOINT = m_Addresses.productHub;
    ASSETS_ENDPOINT = m_Addresses.assetsHost;
}

APIService& APIService::getInstance() {
    auto& instance = Instance();
    if (!instance) instance.reset(new APIService());
    return *instance;
}

void APIService::ResetForTests() {
    // Replaced in place: requests in flight keep a valid client to complete on.
    getInstance() = APIService();
    REQUEST_TIME_OUT = 15;
    UPDATE_TIME_OUT = 3;
    // With this key empty, no signature is computed until a reply brings a new template.
    m_K.clear();
    m_L.clear();
    ProviderIdName() = "AND_Home";
    SendTransport() = nullptr;
}

std::string& APIService::ProviderIdName() {
    static std::string name = "AND_Home";
    return name;
}

Transport& APIService::SendTransport() {
    static Transport transport;
    return transport;
}

// The endpoints are copies of the address table, so a change of m_ServerMode or m_Addresses takes
// effect only after this runs. ASSETS_ENDPOINT does not depend on the mode.
void APIService::UpdateAPIEndpoint() {
    const ServerAddresses& a = m_Addresses;
    switch (m_ServerMode) {
        case ServerMode::Dev:
            API_ENDPOINT = a.devGameServer;
            QUILLON_HUB_ENDPOINT = a.devHub;
            break;
        case ServerMode::Test:
            API_ENDPOINT = a.testGameServer;
            QUILLON_HUB_ENDPOINT = a.devHub;
            break;
        case ServerMode::Staging_Testnet:
            API_ENDPOINT = a.stagingGameServer;
            QUILLON_HUB_ENDPOINT = a.testHub;
            break;
        case ServerMode::Product:
            API_ENDPOINT = a.productGameServer;
            QUILLON_HUB_ENDPOINT = a.productHub;
            break;
    }
    // Must follow the switch, whose Dev case would otherwise overwrite it. The hub address stays
    // as chosen there.
    if (Constants::TEST_MODE && DEBUG_SERVER_LOCAL && m_ServerMode == ServerMode::Dev)
        API_ENDPOINT = a.lanDevServer;
}

// Trailing slashes go because Url appends the path directly. The address table is changed too, so
// a later UpdateAPIEndpoint in Dev mode starts from the same server.
void APIService::SetDevServer(const std::string& baseUrl) {
    std::string url = baseUrl;
    while (!url.empty() && url.back() == '/') url.pop_back();
    m_Addresses.devGameServer = url;
    m_Addresses.devHub = url;
    m_ServerMode = ServerMode::Dev;
    API_ENDPOINT = url;
    QUILLON_HUB_ENDPOINT = url;
}

// Pairs keep their given order, and spaces travel as "+". An empty list gives an empty string, for
// which Url adds no "?".
std::string APIService::FormEncode(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty()) out += '&';
        out += ReplaceAll(engine::UrlEncode(name), "%20", "+");
        out += '=';
        out += ReplaceAll(engine::UrlEncode(value), "%20", "+");
    }
    return out;
}

std::string APIService::TokenQuery(const std::string& token) {
    return FormEncode({{"token", token}, {"provider_id", ProviderIdName()}});
}

// m_K is the placeholder inside m_L: with "K", "aKb" and token "T" the filled text is "aTb". The
// token is read on each call, so a new login needs no new template.
std::string APIService::CalcAPI_H(const std::string& time, const std::string& body) {
    if (m_K.empty()) return "";
    std::string filled = ReplaceAll(m_L, m_K, APIHelper::GetSessionToken());
    return MyUtils::SHA256Sum(time + filled + MyUtils::SHA256Sum(body));
}

// Variant without a body: the filled template is hashed first, then joined to the time and hashed
// again.
std::string APIService::CalcAPI_H2(const std::string& time) {
    if (m_K.empty()) return "";
    std::string filled = ReplaceAll(m_L, m_K, APIHelper::GetSessionToken());
    return MyUtils::SHA256Sum(time + MyUtils::SHA256Sum(filled));
}

// The server answers a request with the same "t" and signature as one it has applied with that first
// reply, unapplied: so two requests of one body must never share a millisecond. Each time is later
// than the one before, even when the clock has not moved on.
std::string APIService::RequestTime() {
    static std::atomic<int64_t> s_Last{0};
    double ms = MyUtils::GetCurrentTimeInMilliseconds();
    // Written as a negation so that NaN also becomes 0; converting NaN to an integer is undefined.
    if (!(ms > 0)) ms = 0;
    const int64_t now = static_cast<int64_t>(std::trunc(ms));
    int64_t last = s_Last.load();
    int64_t next = 0;
    do {
        // With last 1000, a clock at 1000 gives 1001 and a clock at 1500 gives 1500. If another
        // thread stored first, the failed exchange reloads last and the value is worked out again.
        next = std::max(now, last + 1);
    } while (!s_Last.compare_exchange_weak(last, next));
    return std::to_string(next);
}

std::string APIService::UrlPath(const std::string& url) {
    size_t scheme = url.find("://");
    size_t start = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
    if (start == std::string::npos) return "/";
    size_t end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string APIService::Url(const std::string& path, const std::string& query) const {
    return query.empty() ? API_ENDPOINT + path : API_ENDPOINT + path + "?" + query;
}

// Monotonic seconds for measuring intervals; the value is not a calendar time.
double APIService::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void APIService::Dispatch(engine::HttpRequest request,
                          std::function<void(const engine::HttpResponse&)> onReply) {
    // An installed transport replaces the HTTP client entirely, and takes over both the request
    // and its callback.
    if (SendTransport()) {
        SendTransport()(std::move(request), std::move(onReply));
        return;
    }
    engine::HttpClient::Send(std::move(request), std::move(onReply));
}

// A header "ab|xaby|9" stores "ab" and "xaby"; anything after a second bar is ignored. Without a
// bar the previous pair stays in force.
void APIService::StoreSigningTemplate(const engine::HttpResponse& reply) {
    std::string value = reply.Header("s");
    size_t bar = value.find('|');
    if (bar == std::string::npos) return;
    size_t next = value.find('|', bar + 1);
    m_K = value.substr(0, bar);
    m_L = value.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
}

void APIService::V2_BaseUpdate(const std::string& token, const std::string& url_path, const std::string& data,
                               ReplyCallback<UpdateGameDataResponse> callback) {
    // The hash covers exactly the body string sent below, so data must not be altered between the
    // two lines. The token travels in the query and is not part of this hash.
    Headers hash{{"hash", MyUtils::Md5Sum(data + Constants::PASS_PHRASE())}};
    SendBasePost<UpdateGameDataResponse>(Url(url_path, TokenQuery(token)), data, std::move(callback), &hash);
}

void APIService::V2_BasePost(const std::string& token, const std::string& url_path, const std::string& data,
                             ReplyCallback<BaseResponse> callback) {
    Headers hash{{"hash", MyUtils::Md5Sum(data + Constants::PASS_PHRASE())}};
    SendBasePost<BaseResponse>(Url(url_path, TokenQuery(token)), data, std::move(callback), &hash);
}

}  // namespace DataServices::API
