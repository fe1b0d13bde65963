/*
 * Keeps an event's parameters in a vector and finds keys by linear scan, so the order of first
 * setting survives. Set overwrites in place, Add yields to a key already there, and both compare
 * keys exactly, which keeps every key unique.
 */
#include "services/analytics/LogData.h"

#include "engine/platform/Invariant.h"

// Goes through Add, so {{"a", 1}, {"a", 2}} keeps 1.
LogData::LogData(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Add(e.first, e.second);
}

void LogData::Set(const std::string& key, LogValue value) {
    for (Entry& e : m_Entries) {
        if (e.first == key) {
            e.second = std::move(value);
            return;
        }
    }
    m_Entries.emplace_back(key, std::move(value));
}

void LogData::Add(const std::string& key, LogValue value) {
    if (!Has(key)) m_Entries.emplace_back(key, std::move(value));
}

// The pointer aims into m_Entries, so a later append may invalidate it.
const LogValue* LogData::Find(const std::string& key) const {
    for (const Entry& e : m_Entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

std::string LogData::ToText(const LogValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return engine::FormatFloat(v); }
        std::string operator()(double v) const { return engine::FormatFloat(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}
