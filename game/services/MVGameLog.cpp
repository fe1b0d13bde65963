#include "services/MVGameLog.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/SimpleLog.h"
#include "data/tables/DBGameData.h"
#include "engine/core/Paths.h"
#include "engine/platform/DateTime.h"

namespace {

std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

MVGameLog::Sink& SinkSlot() {
    static MVGameLog::Sink sink;
    return sink;
}

std::mutex& WorkersMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::thread>& Workers() {
    static std::vector<std::thread> workers;
    return workers;
}

}  // namespace

void LogParams::Set(const std::string& key, const std::string& value) {
    for (Entry& e : m_Entries) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    m_Entries.emplace_back(key, value);
}

const std::string* LogParams::Find(const std::string& key) const {
    for (const Entry& e : m_Entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

void MVGameLog::Write(const std::string& eventName, const LogParams& params) {
    std::lock_guard lock(LogMutex());
    if (SinkSlot()) SinkSlot()(eventName, params);
    if (engine::DataPath().empty()) return;
    nlohmann::ordered_json line;
    line["time"] = engine::DateTime::UtcNow().ToIso8601();
    line["event"] = eventName;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params.Entries()) values[key] = value;
    line["params"] = std::move(values);
    std::ofstream out(engine::JoinPath(engine::DataPath(), "analytics_events.jsonl"), std::ios::app);
    if (!out) {
        SimpleLog::LogWarning("MVGameLog: cannot append to the event log");
        return;
    }
    out << line.dump() << '\n';
}

void MVGameLog::FirebaseLogEvent(const std::string& eventName, const LogParams* params) {
    Write(eventName, params ? *params : LogParams{});
}

void MVGameLog::DoLogFirebase(const std::string& eventName, const LogParams& params) {
    std::lock_guard lock(WorkersMutex());
    Workers().emplace_back([eventName, params] { Write(eventName, params); });
}

void MVGameLog::Flush() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(WorkersMutex());
        workers.swap(Workers());
    }
    for (std::thread& t : workers) t.join();
}

bool MVGameLog::IsUserPropertyEnabled(const std::string& key) {
    static const char* const kEnabled[] = {"gold", "gold_spent", "user_segment"};
    for (const char* k : kEnabled)
        if (key == k) return true;
    return false;
}

void MVGameLog::SetFirebaseUserProperty(const std::string& key, const std::string& value) {
    if (!IsUserPropertyEnabled(key)) return;
    SimpleLog::Log("User property ", key, " = ", value);
    LogParams params;
    params.Set("key", key);
    params.Set("value", value);
    Write("user_property", params);
}

void MVGameLog::CheckUserSegment(DBGameData& gameData) {
    if (!gameData.data) return;
    // The segment rules come with the platform services; until then the stored segment stands.
    SetFirebaseUserProperty("user_segment", gameData.data->user_segment);
}

void MVGameLog::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    SinkSlot() = std::move(sink);
}
