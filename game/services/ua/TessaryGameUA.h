#pragma once
// The client of the maker's user-acquisition server: the install record (where the player came from)
// and one record per completed store purchase, posted as JSON. A purchase that cannot be posted is kept
// in the preference store and resent by a loop every 10 s of real time, with a bound on the resends of
// one record and a pause that doubles after each failed resend; the server counts a record once per
// transaction id. Failures become crash-report breadcrumbs and error lines; the token, the receipt and
// the advertising id never appear in either. Main thread.
//
// Endpoints (POST, body JSON, "Content-Type: application/json"):
//   <base>/user-acquisition?game_id=..&token=..&app_version=..   body UAGameUser
//   <base>/iap?game_id=..&token=..&app_version=..                body UAPurchaseData
// Reply: {"status": 1} when accepted, else {"status": 0, "error_code": n, "msg": "..."}.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "services/ua/MyAdjust.h"
#include "services/ua/PurchaseItemData.h"

struct UAConstants {
    static constexpr const char* UA_ADVERTISING_ID = "ua_advert_id";
    static constexpr const char* UA_SENT_TO_SERVER = "ua_sent_to_server";
    static constexpr const char* UA_SAVED_GAME_USER = "ua_saved_game_user";
    static constexpr const char* IAP_DATA_NEED_SEND = "iap_data_need_send";
    // Resend bookkeeping of one cached purchase (+ transaction id).
    static constexpr const char* IAP_RESEND_COUNT = "iap_resend_count_";
    static constexpr const char* IAP_RESEND_NEXT = "iap_resend_next_";
    // Ids whose resends ran out; their records stay stored under their ids.
    static constexpr const char* IAP_DATA_GIVEN_UP = "iap_data_given_up";
};

struct UAGameUser {
    std::string gameId, userId, network, campaign, adgroup, creative, platform, source, rawData;
    std::string ToJson() const;
};

struct UAPurchaseData {
    std::string userId, iapId, receipt;
    double price = 0;
    std::string isoCode, transactionId;
    std::string ToJson() const;
    // None for text that is not a record with a transaction id.
    static std::optional<UAPurchaseData> FromJson(const std::string& text);
};

class UANetwork {
public:
    enum class LogType { Install = 0, IAP = 1 };
    using Callback = std::function<void(bool ok, const std::string& reply)>;

    static constexpr int kMaxResendAttempts = 8;
    static constexpr double kFirstResendPauseSeconds = 10;
    static constexpr double kMaxResendPauseSeconds = 3600;

    static void SetBaseUrl(const std::string& baseUrl);  // e.g. "https://ua.example.com"; set by the host
    static const std::string& BaseUrl();
    static void SetCredentials(const std::string& gameId, const std::string& token);

    static void SendGameUser();
    static void SendPurchase(const UAPurchaseData& record, Callback callback);
    static void CheckReSendPurchase();

    // Cache of unsent purchases.
    static void AddToCache(const UAPurchaseData& record);
    static void RemoveFromCache(const std::string& transactionId);
    static std::vector<std::string> CachedIds();
    static int ResendCount(const std::string& transactionId);
    // Seconds to wait after the n-th failed resend: 10, 20, 40, ... at most an hour.
    static double ResendPause(int failedResends);

    static std::pair<bool, std::string> ParseServerCallback(LogType kind, const std::string& safeUrl,
                                                            const std::string& body,
                                                            const engine::HttpResponse& response);
    static const char* LogTypeName(LogType kind);
    static std::string BuildQuery(bool withToken);
    static void ResetForTests();

private:
    static void Post(LogType kind, const std::string& path, const std::string& body, Callback callback);
    static void ResendOne(const UAPurchaseData& record);
    static void StoreIds(const std::vector<std::string>& ids);
};

class TessaryGameUA {
public:
    std::string ua_game_id;
    std::string ua_token;
    float m_IntervalCheckReSend = 10;

    static TessaryGameUA& getInstance();
    void InitSDK(const std::string& gameId, const std::string& token);
    void RecordUA(const AdjustAttribution& attribution);
    void RecordUA(const std::map<std::string, std::string>& attributionDictionary);
    void SendPurchase(const PurchaseItemData& purchase);
    void CheckAdvertisingId(std::function<void(const std::string&)> callback);
    // One check of the loop: the install record, then every cached purchase that is due.
    void CheckSend();
    bool IsLoopRunning() const { return m_LoopRunning; }

private:
    void RecordGameUser(UAGameUser user);
    void ScheduleNextCheck();
    bool m_LoopRunning = false;
};
