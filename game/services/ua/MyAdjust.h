#pragma once
// The local stand-in of the attribution SDK: it starts with the build configuration's app key and
// secret (never logged), forwards the events that have a token, tracks purchase revenue, hands out the
// device advertising id and delivers the install attribution. Tracked events are written as JSON lines
// to "attribution_events.jsonl" in the data folder, without tokens, receipts or the advertising id.
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/LogData.h"

struct PurchaseItemData;

struct AdjustAttribution {
    std::string adid, network, adgroup, campaign, creative, clickLabel, trackerName, trackerToken, costType;
    std::optional<double> costAmount;
    std::string costCurrency;
};

struct AttributionEvent {
    std::string name;
    LogData callbackParameters;  // the same entries are also partner parameters
    std::optional<double> revenue;
    std::string currency;
    std::string transactionId;
};

class MyAdjust {
public:
    static inline bool ENABLE_ADJUST = true;

    static bool IsEnabled() { return ENABLE_ADJUST; }
    static void StartAdjust();
    static bool IsStarted();
    static void AttributionChangedCallback(const AdjustAttribution& attribution);
    static void LogEvent(const std::string& name, const LogData* data);
    static void LogPurchaseEvent(const std::string& name, const LogData* data,
                                 const PurchaseItemData* purchase);
    // Answers the device advertising id on the main thread (a stable id of this installation).
    static void RequestAdvertisingId(std::function<void(const std::string&)> callback);

    static void SetRecorder(std::function<void(const AttributionEvent&)> recorder);
    static void ResetForTests();

private:
    static void Track(const AttributionEvent& event);
};
