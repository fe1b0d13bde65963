/*
 * Filters named game events and appends the accepted ones as JSON lines to a file in the data
 * folder, and passes install attribution on to analytics and the install record. LogEvent and
 * LogPurchaseEvent both need the enabled switch and a token for the event name, then build an
 * event and give it to Track, which does the writing. The recorder and the started flag live in
 * one shared state, where a mutex covers the recorder and the file append. Events are accepted
 * whether or not StartAdjust has run.
 */
#include "services/ua/MyAdjust.h"

#include <atomic>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "app/GameConstants.h"
#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "engine/core/MainThreadExecutor.h"
#include "engine/core/Paths.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Guid.h"
#include "services/MVGameLog.h"
#include "services/ua/PurchaseItemData.h"
#include "services/ua/TessaryGameUA.h"

namespace {

struct AdjustState {
    std::mutex mutex;
    std::function<void(const AttributionEvent&)> recorder;
    std::atomic<bool> started{false};
};

// Allocated on first use and not freed, so calls made while static objects are being destroyed at
// exit still find it.
AdjustState& State() {
    static auto* state = new AdjustState();
    return *state;
}

// Null data gives an event with a name and no parameters.
AttributionEvent BuildEvent(const std::string& name, const LogData* data) {
    AttributionEvent event;
    event.name = name;
    if (data)
        for (const auto& [key, value] : data->Entries()) {
            // An entry without a value is left out, so its key is absent rather than present with
            // blank text.
            if (std::holds_alternative<std::monostate>(value)) continue;
            event.callbackParameters.Set(key, LogData::ToText(value));
        }
    return event;
}

}  // namespace

void MyAdjust::StartAdjust() {
    auto config = GameConstants::BuildConfigs::NullableInstance();
    if (!config || config->m_AttributionAppKey.empty()) {
        SimpleLog::LogWarning("Attribution: no app key in the build configuration; not started");
        return;
    }
    State().started = true;
    SimpleLog::Log("Attribution: started (production, delayed start 3.5 s, event buffering)");
}

bool MyAdjust::IsStarted() {
    return State().started;
}

void MyAdjust::AttributionChangedCallback(const AdjustAttribution& a) {
    SimpleLog::Log("Attribution changed: network ", a.network, ", campaign ", a.campaign);
    LogData campaign{{"medium", a.trackerName},
                     {"source", a.network},
                     {"campaign", a.campaign},
                     {"group_id", a.adgroup},
                     {"creative_name", a.creative}};
    MVGameLog::FirebaseLogEvent("campaign_details", &campaign);
    MVGameLog::FirebaseLogEvent("app_open", &campaign);
    MVGameLog::SetFirebaseUserProperty(UserProperty::NETWORK, a.network);
    MVGameLog::SetFirebaseUserProperty(UserProperty::CAMPAIGN, a.campaign);
    MVGameLog::SetFirebaseUserProperty(UserProperty::ADGROUP, a.adgroup);
    MVGameLog::SetFirebaseUserProperty(UserProperty::CREATIVE, a.creative);
    // Comes after the analytics calls; it saves the install record and may post it.
    TessaryGameUA::getInstance().RecordUA(a);
}

void MyAdjust::LogEvent(const std::string& name, const LogData* data) {
    if (!IsEnabled()) return;
    // The token acts as a gate here: an event without one is dropped silently, and the token's
    // text goes into neither the event nor the log.
    auto token = MVGameLogCode::GetAdjustToken(name);
    if (!token || token->empty()) return;
    SimpleLog::Log("Attribution event ", name, " (token set)");
    Track(BuildEvent(name, data));
}

void MyAdjust::LogPurchaseEvent(const std::string& name, const LogData* data,
                                const PurchaseItemData* purchase) {
    if (!purchase || !IsEnabled()) return;
    auto token = MVGameLogCode::GetAdjustToken(name);
    if (!token || token->empty()) return;
    AttributionEvent event = BuildEvent(name, data);
    // Without a product id the revenue stays unset, and Track then leaves out revenue, currency
    // and transaction id together.
    if (!purchase->iap_id.empty()) {
        event.revenue = purchase->price;
        event.currency = purchase->isoCode;
        event.transactionId = purchase->transactionId;
    }
    SimpleLog::Log("Attribution purchase ", name, " ", purchase->iap_id);
    Track(event);
}

void MyAdjust::Track(const AttributionEvent& event) {
    AdjustState& s = State();
    // Held through the recorder call and the write, so lines from different threads do not mix.
    // The mutex is not recursive, so a recorder must not log an event or call SetRecorder.
    std::lock_guard lock(s.mutex);
    // Runs before the data folder check, so a recorder receives events even when nothing can be
    // written.
    if (s.recorder) s.recorder(event);
    if (engine::DataPath().empty()) return;
    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::UtcNow().ToIso8601();
    line["event"] = event.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.callbackParameters.Entries()) params[key] = LogData::ToText(value);
    line["callback_params"] = params;
    line["partner_params"] = params;
    // Tests whether a revenue is present, not its size: a purchase priced 0 is still written with
    // revenue 0.
    if (event.revenue) {
        line["revenue"] = *event.revenue;
        line["currency"] = event.currency;
        line["transaction_id"] = event.transactionId;
    }
    std::ofstream out(engine::JoinPath(engine::DataPath(), "attribution_events.jsonl"), std::ios::app);
    // Without indentation the JSON stays on one line per event, and the replace handler
    // substitutes invalid UTF-8 instead of throwing.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// The first request creates the id and stores it, even with an empty callback; later requests read
// the same one back.
void MyAdjust::RequestAdvertisingId(std::function<void(const std::string&)> callback) {
    std::string id = GamePlayerPrefs::GetString(GamePlayerPrefs::PREF_ADVERTISING_ID, "");
    if (id.empty()) {
        id = engine::NewGuid();
        GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_ADVERTISING_ID, id);
    }
    if (!callback) return;
    engine::MainThreadExecutor::Instance().Post([callback = std::move(callback), id] { callback(id); });
}

void MyAdjust::SetRecorder(std::function<void(const AttributionEvent&)> recorder) {
    std::lock_guard lock(State().mutex);
    State().recorder = std::move(recorder);
}

void MyAdjust::ResetForTests() {
    State().started = false;
    ENABLE_ADJUST = true;
}
