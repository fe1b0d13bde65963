#include "services/analytics/AnalyticsBackend.h"

#include <atomic>
#include <cstdio>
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
    // The event log stays open for appending: a run logs hundreds of events, and opening the file for
    // each one cost more than writing it. Reopened when the data folder changes.
    std::string openPath;
    std::FILE* file = nullptr;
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

// Under the lock. The event log of `path`, opened for appending; null when it cannot be.
std::FILE* EventLogFor(BackendState& s, const std::string& path) {
    if (s.file && s.openPath == path) return s.file;
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "ae");
    s.openPath = s.file ? path : std::string();
    return s.file;
}

// Flushed at once, so that a line is whole in the file as soon as the call returns.
bool AppendLine(std::FILE* file, const std::string& line) {
    return std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF && std::fflush(file) == 0;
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
    std::FILE* file = EventLogFor(s, path);
    const std::string line = ToJson(record).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (file && AppendLine(file, line)) return;
    if (!s.warned) engine::LogWarning("analytics: cannot append to {}", path);
    s.warned = true;
    if (file) std::fclose(file);  // the next record opens the file anew (the disk may have room again)
    s.file = nullptr;
    s.openPath.clear();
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
