/*
 * Appends breadcrumbs and errors as JSON lines to a file in the data folder, masking breadcrumb
 * values whose key looks secret. Start stores the environment name that later lines carry, then
 * leaves the first breadcrumb. One mutex guards the recorder, the environment and the writing.
 */
#include "services/analytics/CrashReport.h"

#include <algorithm>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/DateTime.h"

namespace {

struct ReportState {
    std::mutex mutex;
    std::function<void(const Breadcrumb&)> recorder;
    std::string environment;
};

ReportState& State() {
    // Never deleted, so a call made during static destruction still finds a live mutex.
    static auto* state = new ReportState();
    return *state;
}

const char* LevelName(BreadcrumbLevel level) {
    switch (level) {
        case BreadcrumbLevel::Debug:
            return "debug";
        case BreadcrumbLevel::Info:
            return "info";
        case BreadcrumbLevel::Warning:
            return "warning";
        case BreadcrumbLevel::Error:
            return "error";
    }
    return "info";
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Recurses through objects and arrays; a secret key loses its whole value, even a nested object.
void RedactInPlace(nlohmann::json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (CrashReport::IsSecretKey(it.key()))
                it.value() = "***";
            else
                RedactInPlace(it.value());
        }
    } else if (j.is_array()) {
        for (auto& e : j) RedactInPlace(e);
    }
}

// The caller holds the lock, since this reads the environment and writes the file. With no data
// folder or an unopenable file the line is dropped; invalid UTF-8 is replaced instead of throwing.
void Append(nlohmann::ordered_json line) {
    if (!State().environment.empty()) line["environment"] = State().environment;
    std::string path = CrashReport::FilePath();
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

bool CrashReport::IsSecretKey(const std::string& key) {
    std::string k = Lower(key);
    // Matches anywhere in the lowercased key: "AccessToken" is masked, and so is "monkey".
    for (const char* word :
         {"token", "secret", "password", "receipt", "userid", "advert", "adid", "key", "pass"})
        if (k.find(word) != std::string::npos) return true;
    return false;
}

std::string CrashReport::RedactJsonText(const std::string& text) {
    auto j = engine::json::ParseWithin(text);
    // Plain text comes back unchanged, while parsed JSON is written out again without its original
    // spacing.
    if (j.is_discarded()) return text;
    RedactInPlace(j);
    return j.dump();
}

std::string CrashReport::FilePath() {
    if (engine::DataPath().empty()) return {};
    return engine::JoinPath(engine::DataPath(), kFile);
}

void CrashReport::AddBreadcrumb(Breadcrumb crumb) {
    for (auto& [key, value] : crumb.data) {
        if (IsSecretKey(key))
            value = "***";
        else
            value = RedactJsonText(value);
    }
    ReportState& s = State();
    std::lock_guard lock(s.mutex);
    // The recorder gets the masked crumb and runs under the lock, so it must not call a method
    // here that locks: the mutex is not recursive.
    if (s.recorder) s.recorder(crumb);
    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::UtcNow().ToIso8601();
    line["breadcrumb"] = crumb.message;
    line["category"] = crumb.category;
    line["type"] = crumb.type;
    line["level"] = LevelName(crumb.level);
    line["data"] = crumb.data;
    Append(line);
}

void CrashReport::RecordError(const std::string& message) {
    ReportState& s = State();
    std::lock_guard lock(s.mutex);
    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::UtcNow().ToIso8601();
    line["error"] = message;
    Append(line);
}

void CrashReport::Start(const std::string& environment) {
    {
        // This scope must end before AddBreadcrumb, which takes the same mutex and would otherwise
        // deadlock.
        std::lock_guard lock(State().mutex);
        State().environment = environment;
    }
    AddBreadcrumb(Breadcrumb{"crash reports started", "app", "default", {}, BreadcrumbLevel::Info});
}

std::string CrashReport::Environment() {
    std::lock_guard lock(State().mutex);
    return State().environment;
}

void CrashReport::SetRecorder(std::function<void(const Breadcrumb&)> recorder) {
    std::lock_guard lock(State().mutex);
    State().recorder = std::move(recorder);
}
