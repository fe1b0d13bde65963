#pragma once
// The local stand-in of the mobile backend's analytics: every event with its typed parameters, every
// user property and the user id become one JSON object per line in "analytics_events.jsonl" in the
// data folder. Safe to call from any thread (one lock around the file). Tests may install a recorder
// that sees every record before it is written.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

struct AnalyticsRecord {
    enum class Kind { Event, UserProperty, UserId };
    Kind kind = Kind::Event;
    std::string name;  // event name, property key, or the user id
    std::vector<AnalyticsParameter> params;
    std::string value;  // the property's value
};

class AnalyticsBackend {
public:
    using Recorder = std::function<void(const AnalyticsRecord&)>;

    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);
    static void SetUserProperty(const std::string& key, const std::string& value);
    static void SetUserId(const std::string& userId);
    // Collection off: every call is a no-op (the backend is "not available" to the game).
    static void SetCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();

    static void SetRecorder(Recorder recorder);
    static std::string EventLogPath();
    static constexpr const char* kEventLogFile = "analytics_events.jsonl";

private:
    static void Write(const AnalyticsRecord& record);
};
