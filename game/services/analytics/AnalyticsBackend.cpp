#include "services/analytics/AnalyticsBackend.h"

#include <atomic>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/DateTime.h"

namespace {

struct BackendState {
    std::mutex mutex;
    AnalyticsBackend::Recorder recorder;
    std::atomic<bool> enabled{true};
    bool warned = false;
};

// Never destroyed: worker threads may still send while the process winds down.
BackendState& State() {
    static auto* state = new BackendState();
    return *state;
}

nlohmann::ordered_json ToJson(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::UtcNow().ToIso8601();
    switch (record.kind) {
        case AnalyticsRecord::Kind::Event: {
            line["event"] = record.name;
            nlohmann::ordered_json params = nlohmann::ordered_json::object();
            for (const AnalyticsParameter& p : record.params)
                std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
            line["params"] = std::move(params);
            break;
        }
        case AnalyticsRecord::Kind::UserProperty:
            line["user_property"] = record.name;
            line["value"] = record.value;
            break;
        case AnalyticsRecord::Kind::UserId:
            line["user_id"] = record.name;
            break;
    }
    return line;
}

}  // namespace

std::string AnalyticsBackend::EventLogPath() {
    if (engine::DataPath().empty()) return {};
    return engine::JoinPath(engine::DataPath(), kEventLogFile);
}

void AnalyticsBackend::Write(const AnalyticsRecord& record) {
    BackendState& s = State();
    if (!s.enabled) return;
    std::lock_guard lock(s.mutex);
    if (s.recorder) s.recorder(record);
    std::string path = EventLogPath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (!out) {
        if (!s.warned) engine::LogWarning("analytics: cannot append to {}", path);
        s.warned = true;
        return;
    }
    out << ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void AnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    Write({AnalyticsRecord::Kind::Event, name, params, {}});
}

void AnalyticsBackend::SetUserProperty(const std::string& key, const std::string& value) {
    Write({AnalyticsRecord::Kind::UserProperty, key, {}, value});
}

void AnalyticsBackend::SetUserId(const std::string& userId) {
    Write({AnalyticsRecord::Kind::UserId, userId, {}, {}});
}

void AnalyticsBackend::SetCollectionEnabled(bool enabled) {
    State().enabled = enabled;
}

bool AnalyticsBackend::IsCollectionEnabled() {
    return State().enabled;
}

void AnalyticsBackend::SetRecorder(Recorder recorder) {
    std::lock_guard lock(State().mutex);
    State().recorder = std::move(recorder);
}
