/*
 * Stores text parameters as a vector of pairs searched from the front, which keeps insertion order
 * and one entry per key.
 */
#include "data/LogParams.h"

void LogParams::Set(const std::string& key, const std::string& value) {
    for (Entry& e : m_Entries) {
        if (e.first == key) {
            e.second = value;
            return;
        }
    }
    m_Entries.emplace_back(key, value);
}

// The pointer is valid only until a new key is set, which may move the entries.
const std::string* LogParams::Find(const std::string& key) const {
    for (const Entry& e : m_Entries)
        if (e.first == key) return &e.second;
    return nullptr;
}
