/*
 * Posts the install record and store purchases to a user-acquisition server and keeps failed
 * purchases in the preferences for later resends. TessaryGameUA builds the records, obtains the
 * advertising id they need and runs a repeating check; UANetwork does the posting, judges the
 * reply and manages the cache. A purchase is posted directly first, and on failure it enters the
 * cache, from which the check resends it with growing pauses until it is accepted or given up.
 * Server address, credentials and the ids of running resends are held in memory, so the address
 * and credentials must be set again in each process.
 */
#include "services/ua/TessaryGameUA.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/CallFuncDelay.h"
#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Invariant.h"
#include "engine/platform/Json.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "services/analytics/CrashReport.h"

namespace {

// There is no lock, so this relies on the public calls and the reply callbacks running on one
// thread. The in-flight set is not stored: after a restart a cached purchase can be posted again
// even if its last reply never came.
struct UAState {
    std::string baseUrl;
    std::string gameId;
    std::string token;
    std::set<std::string> inFlight;  // transaction ids whose resend has not answered yet
};

UAState& State() {
    static UAState state;
    return state;
}

// Preferences the install record uses are written without an immediate save.
void SetRaw(const std::string& key, const std::string& value) {
    engine::PreferenceStore::Instance().SetString(key, value);
}
void SetRawInt(const std::string& key, int value) {
    engine::PreferenceStore::Instance().SetInt(key, value);
}

// The fallback covers a missing key; a key present with empty text returns that empty text.
std::string Text(const std::map<std::string, std::string>& dict, const char* key,
                 const std::string& fallback) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second;
}

// A record's JSON with the receipt and the advertising id (also inside rawData) masked, for logs.
std::string SafeRecordText(const std::string& json) {
    auto parsed = engine::json::ParseOrdered(json);
    // The text is not echoed when it cannot be parsed, because its secret fields could not be
    // found and masked.
    if (!parsed || !parsed->is_object()) return "(unreadable record)";
    nlohmann::ordered_json& j = *parsed;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (CrashReport::IsSecretKey(it.key()))
            it.value() = "***";
        else if (it.key() == "rawData" && it.value().is_string())
            it.value() = CrashReport::RedactJsonText(it.value().get<std::string>());
    }
    return j.dump();
}

}  // namespace

// --- records -------------------------------------------------------------------------------------------

std::string UAGameUser::ToJson() const {
    // The ordered type keeps the fields in the order they are set here.
    nlohmann::ordered_json j;
    j["gameId"] = gameId;
    j["userId"] = userId;
    j["network"] = network;
    j["campaign"] = campaign;
    j["adgroup"] = adgroup;
    j["creative"] = creative;
    j["platform"] = platform;
    j["source"] = source;
    // Added as a string, so JSON held in it is escaped inside the outer record rather than nested
    // as an object.
    j["rawData"] = rawData;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string UAPurchaseData::ToJson() const {
    nlohmann::ordered_json j;
    j["userId"] = userId;
    j["iapId"] = iapId;
    j["receipt"] = receipt;
    j["price"] = price;
    j["isoCode"] = isoCode;
    j["transactionId"] = transactionId;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Missing fields take their defaults, but a field of the wrong type makes value() throw, which
// rejects the whole record. A price stored as the text "0.99", for example, gives nullopt.
std::optional<UAPurchaseData> UAPurchaseData::FromJson(const std::string& text) {
    auto j = engine::json::ParseWithin(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    try {
        UAPurchaseData r;
        r.userId = j.value("userId", "");
        r.iapId = j.value("iapId", "");
        r.receipt = j.value("receipt", "");
        r.price = j.value("price", 0.0);
        r.isoCode = j.value("isoCode", "");
        r.transactionId = j.value("transactionId", "");
        // The transaction id is the key the cache stores a record under, so a record without one
        // cannot be kept or removed.
        if (r.transactionId.empty()) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// --- network -------------------------------------------------------------------------------------------

void UANetwork::SetBaseUrl(const std::string& baseUrl) {
    State().baseUrl = baseUrl;
}
const std::string& UANetwork::BaseUrl() {
    return State().baseUrl;
}

void UANetwork::SetCredentials(const std::string& gameId, const std::string& token) {
    State().gameId = gameId;
    State().token = token;
}

const char* UANetwork::LogTypeName(LogType kind) {
    return kind == LogType::Install ? "Install" : "IAP";
}

// The text starts directly with the first parameter because the paths passed to Post already end
// in a question mark. With withToken false the token parameter stays in place but blank, which
// gives a form fit for logs.
std::string UANetwork::BuildQuery(bool withToken) {
    return "game_id=" + engine::UrlEncode(State().gameId) +
           "&token=" + (withToken ? engine::UrlEncode(State().token) : std::string()) +
           "&app_version=" + engine::UrlEncode(std::to_string(Constants::APP_VERSION_CODE));
}

// Two addresses are built: one with a blank token for logs and breadcrumbs, one with the real
// token for the request alone. With no base address the callback runs before Post returns, so
// callers must finish their preparations before calling.
void UANetwork::Post(LogType kind, const std::string& path, const std::string& body, Callback callback) {
    std::string safeUrl = BaseUrl() + path + BuildQuery(false);
    if (BaseUrl().empty()) {
        engine::HttpResponse none;
        none.error = "no user-acquisition server configured";
        // Goes through the same parser as a real reply, so a missing server is logged and reported
        // to the caller as an ordinary failure.
        auto result = ParseServerCallback(kind, safeUrl, body, none);
        if (callback) callback(result.first, result.second);
        return;
    }
    engine::HttpRequest request;
    request.method = "POST";
    request.url = BaseUrl() + path + BuildQuery(true);
    request.body = body;
    request.contentType = "application/json";
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeoutSeconds = 15;
    // The callback holds its own copies of the address and body, so it does not depend on Post's
    // arguments still existing when the reply comes.
    engine::HttpClient::Send(std::move(request),
                             [kind, safeUrl, body, callback](const engine::HttpResponse& r) {
                                 auto result = ParseServerCallback(kind, safeUrl, body, r);
                                 if (callback) callback(result.first, result.second);
                             });
}

// Success needs three things: a successful HTTP response, a body that is a JSON object, and a
// numeric status equal to 1. So {"status":1} passes, while {"status":"1"} and {"status":0} fail.
// Each failure kind leaves its own breadcrumb and error log, and the raw body is returned in every
// case.
std::pair<bool, std::string> UANetwork::ParseServerCallback(LogType kind, const std::string& url,
                                                            const std::string& body,
                                                            const engine::HttpResponse& response) {
    const std::string kindName = LogTypeName(kind);
    const std::string safeBody = SafeRecordText(body);
    if (!response.IsSuccess()) {
        CrashReport::AddBreadcrumb({"UATool_API: " + kindName + " - Network error",
                                    "UATool",
                                    "Server error",
                                    {{"log_type", kindName},
                                     {"url", url},
                                     {"data_send", safeBody},
                                     {"error_code", std::to_string(response.status)},
                                     {"error_msg", response.error}},
                                    BreadcrumbLevel::Error});
        SimpleLog::LogError("UATool_API: Network error - URL: ", url, " DataSend: ", safeBody,
                            " ErrorCode:", response.status, " ErrorMsg: ", response.error);
        return {false, response.body};
    }
    SimpleLog::Log("UASDK Purchase: ", response.body);
    auto reply = engine::json::ParseWithin(response.body);
    // Valid JSON such as [] is refused too, as the field lookups below need an object.
    if (reply.is_discarded() || !reply.is_object()) {
        std::string error = reply.is_discarded() ? "not JSON" : "not a JSON object";
        SimpleLog::LogError("UATool_API: Data exception - URL: ", url, " - Data: ", response.body,
                            " - Exception: ", error);
        CrashReport::AddBreadcrumb({"UATool_API: " + kindName + " - Data exception",
                                    "UATool",
                                    "Data exception",
                                    {{"log_type", kindName},
                                     {"url", url},
                                     {"data_send", safeBody},
                                     {"data_receive", response.body},
                                     {"exception", error}},
                                    BreadcrumbLevel::Error});
        return {false, response.body};
    }
    auto status = reply.find("status");
    if (status != reply.end() && status->is_number() && status->get<double>() == 1)
        return {true, response.body};
    // dump() accepts any JSON type: the number 12 becomes 12, while the string "12" keeps its
    // quotes.
    std::string code = reply.contains("error_code") ? reply["error_code"].dump() : "";
    std::string msg =
        reply.contains("msg") && reply["msg"].is_string() ? reply["msg"].get<std::string>() : "";
    CrashReport::AddBreadcrumb({"UATool_API: " + kindName + " - Server error",
                                "UATool",
                                "Server error",
                                {{"log_type", kindName},
                                 {"url", url},
                                 {"data_send", safeBody},
                                 {"data_receive", response.body},
                                 {"server_error_code", code},
                                 {"server_msg", msg}},
                                BreadcrumbLevel::Error});
    SimpleLog::LogError("UATool_API: Server error - URL: ", url, " - error_code: ", code, " - Msg: ", msg);
    return {false, response.body};
}

// The sent flag is set on an accepted reply alone, so a failed post is tried again at the next
// check. Once it is set, this returns early and no further install record is posted.
void UANetwork::SendGameUser() {
    if (GamePlayerPrefs::GetInt(UAConstants::UA_SENT_TO_SERVER, 0) > 0) return;
    std::string user = GamePlayerPrefs::GetString(UAConstants::UA_SAVED_GAME_USER, "");
    if (user.empty()) return;
    Post(LogType::Install, "/user-acquisition?", user, [](bool ok, const std::string&) {
        if (ok) SetRawInt(UAConstants::UA_SENT_TO_SERVER, 1);
    });
}

// Leaves the cache untouched; the callback decides whether the record is added, kept or removed.
void UANetwork::SendPurchase(const UAPurchaseData& record, Callback callback) {
    Post(LogType::IAP, "/iap?", record.ToJson(), std::move(callback));
}

// --- cache ---------------------------------------------------------------------------------------------

std::vector<std::string> UANetwork::CachedIds() {
    // The list holds ids alone; each record is a separate preference whose key is the transaction
    // id itself. The default "[]" keeps a first run from being reported as an unreadable list.
    std::string text = GamePlayerPrefs::GetString(UAConstants::IAP_DATA_NEED_SEND, "[]");
    auto j = engine::json::ParseWithin(text);
    std::vector<std::string> ids;
    if (j.is_discarded() || !j.is_array()) {
        SimpleLog::LogError("UA cache: the id list is unreadable; nothing to resend");
        return ids;
    }
    // Entries that are not strings, or are empty, are skipped because they cannot serve as a
    // preference key.
    for (const auto& e : j)
        if (e.is_string() && !e.get<std::string>().empty()) ids.push_back(e.get<std::string>());
    return ids;
}

void UANetwork::StoreIds(const std::vector<std::string>& ids) {
    GamePlayerPrefs::SetString(UAConstants::IAP_DATA_NEED_SEND, nlohmann::json(ids).dump());
}

// Adding the same transaction twice leaves one id in the list and overwrites its record with the
// newer one.
void UANetwork::AddToCache(const UAPurchaseData& record) {
    if (record.transactionId.empty()) {
        SimpleLog::LogError("Add transID to cache: a purchase without a transaction id is not kept");
        return;
    }
    std::vector<std::string> ids = CachedIds();
    SimpleLog::Log("Add transID to cache:", record.transactionId, " ", nlohmann::json(ids).dump());
    if (std::find(ids.begin(), ids.end(), record.transactionId) != ids.end()) {
        SimpleLog::Log("TransID is existed:", record.transactionId);
    } else {
        ids.push_back(record.transactionId);
        // The list is written before the record. If the record never follows, the next
        // CheckReSendPurchase finds the id without one and drops it.
        StoreIds(ids);
    }
    GamePlayerPrefs::SetString(record.transactionId, record.ToJson());
}

// Deletes the record, its failure count and its next resend time as well as the list entry, so a
// transaction cached again later starts with a count of zero.
void UANetwork::RemoveFromCache(const std::string& transactionId) {
    try {
        GamePlayerPrefs::DeleteKey(transactionId);
        GamePlayerPrefs::DeleteKey(UAConstants::IAP_RESEND_COUNT + transactionId);
        GamePlayerPrefs::DeleteKey(UAConstants::IAP_RESEND_NEXT + transactionId);
        std::vector<std::string> ids = CachedIds();
        std::vector<std::string> kept;
        for (const std::string& id : ids) {
            if (id == transactionId)
                SimpleLog::Log("Remove transID from cache:", id, " - Success");
            else
                kept.push_back(id);
        }
        StoreIds(kept);
    } catch (const std::exception& e) {
        SimpleLog::LogError("Remove transID from cache: ", e.what());
    }
}

// Counts failed resends; the failed first post in TessaryGameUA::SendPurchase is not included.
int UANetwork::ResendCount(const std::string& id) {
    return GamePlayerPrefs::GetInt(UAConstants::IAP_RESEND_COUNT + id, 0);
}

// The pause doubles with each failure up to the maximum. Before the cap, failures 1, 2 and 3 give
// 1, 2 and 4 times the first pause, and zero or less gives no pause.
double UANetwork::ResendPause(int failedResends) {
    if (failedResends <= 0) return 0;
    double pause = kFirstResendPauseSeconds * std::pow(2.0, failedResends - 1);
    return std::min(pause, kMaxResendPauseSeconds);
}

// Walks a copy of the id list, since a reply callback can change the stored list. Each purchase is
// posted if its record is readable, no resend of it is waiting for an answer and its pause is
// over.
void UANetwork::CheckReSendPurchase() {
    std::vector<std::string> ids = CachedIds();
    std::vector<std::string> kept;
    double now = MyUtils::GetCurrentTimeInSeconds();
    for (const std::string& id : ids) {
        std::string text = GamePlayerPrefs::GetString(id, "");
        if (text.empty()) continue;  // an id without its record is dropped from the list
        // Kept before the record is parsed, so an unreadable record stays in the list although it
        // is not posted.
        kept.push_back(id);
        auto record = UAPurchaseData::FromJson(text);
        if (!record) {
            SimpleLog::LogError("UA cache: the record of a cached purchase is unreadable; skipped");
            continue;
        }
        // A check can come round before the last reply has arrived; this stops the same purchase
        // from being posted twice at once.
        if (State().inFlight.count(id)) continue;
        // Without a stored time the default is 0, so a newly cached purchase is due at the first
        // check.
        if (now < GamePlayerPrefs::GetDouble(UAConstants::IAP_RESEND_NEXT + id, 0)) continue;
        ResendOne(*record);
    }
    if (kept.size() != ids.size()) StoreIds(kept);
}

void UANetwork::ResendOne(const UAPurchaseData& record) {
    const std::string id = record.transactionId;
    // Must come before the post: with no server configured the callback runs inside SendPurchase,
    // and an id inserted afterwards would stay marked as in flight and block later resends.
    State().inFlight.insert(id);
    SendPurchase(record, [record, id](bool ok, const std::string&) {
        State().inFlight.erase(id);
        SimpleLog::Log("Send purchase ", record.iapId, " ", ok ? "ok" : "failed");
        if (ok) {
            RemoveFromCache(id);
            return;
        }
        // The stored count is the number of earlier failures, so this one is added before
        // comparing with the limit.
        int failed = ResendCount(id) + 1;
        if (failed >= kMaxResendAttempts) {
            // The order matters: RemoveFromCache also deletes the record stored under this id, so
            // the record is written back afterwards. Its id is then out of the resend list and
            // noted under the given-up key.
            RemoveFromCache(id);
            GamePlayerPrefs::SetString(id, record.ToJson());  // kept, no longer posted
            GamePlayerPrefs::SetList(UAConstants::IAP_DATA_GIVEN_UP, id);
            CrashReport::AddBreadcrumb({"UATool_API: IAP - Resend given up",
                                        "UATool",
                                        "Server error",
                                        {{"log_type", "IAP"}, {"transaction_id", id}},
                                        BreadcrumbLevel::Error});
            SimpleLog::LogError("UA: purchase ", record.iapId, " not accepted after ", failed,
                                " resends; given up");
            return;
        }
        // Count and due time are stored in the preferences, so the backoff continues after a
        // restart. On a second failure the count goes from 1 to 2 and the purchase waits twice the
        // first pause, unless the cap is lower.
        GamePlayerPrefs::SetInt(UAConstants::IAP_RESEND_COUNT + id, failed);
        GamePlayerPrefs::SetDouble(UAConstants::IAP_RESEND_NEXT + id,
                                   MyUtils::GetCurrentTimeInSeconds() + ResendPause(failed));
        // Normally the id is still listed and this just rewrites the record; if it has gone from
        // the list, it is put back.
        AddToCache(record);
    });
}

// Clears the address, credentials and in-flight ids, but leaves the cached purchases and counters
// in the preferences.
void UANetwork::ResetForTests() {
    State() = UAState{};
}

// --- facade --------------------------------------------------------------------------------------------

TessaryGameUA& TessaryGameUA::getInstance() {
    static TessaryGameUA ua;
    return ua;
}

// Can be called again to change the credentials, but the check loop is started once. The
// credentials are set first because the first check runs immediately and may post with them.
void TessaryGameUA::InitSDK(const std::string& gameId, const std::string& token) {
    ua_game_id = gameId;
    ua_token = token;
    UANetwork::SetCredentials(gameId, token);
    if (m_LoopRunning) return;
    m_LoopRunning = true;
    CheckSend();
    ScheduleNextCheck();
}

// Each run schedules the next one after its check, which keeps the loop going. The callback
// captures this, so the object has to live as long as the loop does; getInstance provides one that
// lasts until exit.
void TessaryGameUA::ScheduleNextCheck() {
    CallFuncDelay::CallFunc(m_IntervalCheckReSend, true, [this] {
        CheckSend();
        ScheduleNextCheck();
    });
}

// Being offline skips this round without changing the saved install record or the cached
// purchases, so the next round can try again.
void TessaryGameUA::CheckSend() {
    if (!MyUtils::CheckInternet()) {
        SimpleLog::Log("Check send UA: No internet!");
        return;
    }
    SimpleLog::Log("Check send UA");
    if (!GamePlayerPrefs::GetString(UAConstants::UA_SAVED_GAME_USER, "").empty()) UANetwork::SendGameUser();
    UANetwork::CheckReSendPurchase();
}

void TessaryGameUA::CheckAdvertisingId(std::function<void(const std::string&)> callback) {
    MyAdjust::RequestAdvertisingId(std::move(callback));
}

void TessaryGameUA::RecordUA(const AdjustAttribution& a) {
    SimpleLog::Log("Record UA");
    nlohmann::ordered_json raw;
    raw["adid"] = a.adid;
    raw["network"] = a.network;
    raw["adgroup"] = a.adgroup;
    raw["campaign"] = a.campaign;
    raw["creative"] = a.creative;
    raw["clickLabel"] = a.clickLabel;
    raw["trackerName"] = a.trackerName;
    raw["trackerToken"] = a.trackerToken;
    raw["costType"] = a.costType;
    // An unknown cost is written as empty text, which keeps the key present and distinguishes it
    // from a cost of 0.
    raw["costAmount"] = a.costAmount ? engine::FormatFloat(*a.costAmount) : std::string();
    raw["costCurrency"] = a.costCurrency;
    // The second field, the user id, stays blank until RecordGameUser fills in the advertising id.
    UAGameUser user{ua_game_id, "",        a.network, a.campaign, a.adgroup,
                    a.creative, "android", "Adjust",  raw.dump()};
    RecordGameUser(std::move(user));
}

// The ad group is left blank here, and the whole map is kept as JSON in the raw data, including
// keys that are not read out.
void TessaryGameUA::RecordUA(const std::map<std::string, std::string>& dict) {
    SimpleLog::Log("Record UA");
    UAGameUser user{ua_game_id,
                    "",
                    Text(dict, "network_id", "Kochava"),
                    Text(dict, "campaign_id", ""),
                    "",
                    Text(dict, "creative_id", ""),
                    "android",
                    "Kochava",
                    nlohmann::json(dict).dump()};
    RecordGameUser(std::move(user));
}

// The record is saved once an advertising id is known: at once if one is stored, otherwise when
// CheckAdvertisingId answers. A newer record replaces the saved one.
void TessaryGameUA::RecordGameUser(UAGameUser user) {
    auto record = [this](UAGameUser u, const std::string& adId) {
        u.userId = adId;
        std::string json = u.ToJson();
        SetRaw(UAConstants::UA_SAVED_GAME_USER, json);
        SimpleLog::Log("Record UA:", SafeRecordText(json));
        // Tries to post at once rather than waiting for the next interval; the record is already
        // saved, so a failure here leaves it for a later check.
        CheckSend();
    };
    std::string adId = GamePlayerPrefs::GetString(UAConstants::UA_ADVERTISING_ID, "");
    if (!adId.empty()) {
        record(std::move(user), adId);
        return;
    }
    // Both the lambda and the user are captured by copy, because these locals are gone once the
    // function returns.
    CheckAdvertisingId([record, user](const std::string& id) {
        SetRaw(UAConstants::UA_ADVERTISING_ID, id);
        record(user, id);
    });
}

// Posts first and caches on failure, after which CheckReSendPurchase takes over. The receipt
// travels in the record, while the log lines here name just the product.
void TessaryGameUA::SendPurchase(const PurchaseItemData& purchase) {
    SimpleLog::Log("SendPurchase ", purchase.iap_id);
    auto send = [purchase](const std::string& adId) {
        UAPurchaseData record{adId,           purchase.iap_id,  purchase.receipt,
                              purchase.price, purchase.isoCode, purchase.transactionId};
        UANetwork::SendPurchase(record, [record](bool ok, const std::string&) {
            // Success also clears any copy cached by an earlier failed attempt for the same
            // transaction.
            if (ok)
                UANetwork::RemoveFromCache(record.transactionId);
            else
                UANetwork::AddToCache(record);
            SimpleLog::Log("Send purchase ", record.iapId, " ", ok ? "ok" : "failed");
        });
    };
    // Test mode uses the fixed id "test", so neither the stored id nor the lookup below is used.
    std::string adId = Constants::TEST_MODE ? std::string("test")
                                            : GamePlayerPrefs::GetString(UAConstants::UA_ADVERTISING_ID, "");
    if (!adId.empty()) {
        send(adId);
        return;
    }
    CheckAdvertisingId([send](const std::string& id) {
        // Stored before sending, so later purchases and install records find the id and skip the
        // lookup.
        GamePlayerPrefs::SetString(UAConstants::UA_ADVERTISING_ID, id);
        send(id);
    });
}
