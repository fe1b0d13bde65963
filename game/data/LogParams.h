#pragma once
#include <string>
#include <utility>
#include <vector>

// The all-text dictionary of the currency-change events, in the order the keys were set; setting a present
// key replaces its value in place.
class LogParams {
public:
    using Entry = std::pair<std::string, std::string>;
    void Set(const std::string& key, const std::string& value);
    const std::string* Find(const std::string& key) const;
    const std::vector<Entry>& Entries() const { return m_Entries; }
    bool Empty() const { return m_Entries.empty(); }

private:
    std::vector<Entry> m_Entries;
};
