#pragma once
// The parameter dictionary of an analytics event: text keys in the order they were first set, each
// with a typed value. Integers, floats and texts travel as such; anything else is sent as its text form
// (a boolean as "True"/"False", an enumeration by its name, which the caller passes as text). A null
// value is legal to hold but makes the typed send drop that event.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using LogValue = std::variant<std::monostate, int32_t, int64_t, float, double, std::string>;

class LogData {
public:
    using Entry = std::pair<std::string, LogValue>;

    LogData() = default;
    LogData(std::initializer_list<Entry> entries);

    // Replaces the value of a present key in place, else appends the key.
    void Set(const std::string& key, LogValue value);
    void Set(const std::string& key, const char* value) { Set(key, LogValue(std::string(value))); }
    // Only a real bool: an int or a float must not slip into this overload by conversion.
    template <typename B>
    requires std::same_as<B, bool>
    void Set(const std::string& key, B value) { Set(key, LogValue(std::string(value ? "True" : "False"))); }
    void SetNull(const std::string& key) { Set(key, LogValue()); }
    // Adds the key only when it is not present yet (the first value of a key wins).
    void Add(const std::string& key, LogValue value);

    const LogValue* Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    const std::vector<Entry>& Entries() const { return m_Entries; }
    bool Empty() const { return m_Entries.empty(); }
    size_t Size() const { return m_Entries.size(); }

    // The value's text form ("" for null), as the all-text forms and the attribution layer send it.
    static std::string ToText(const LogValue& value);

private:
    std::vector<Entry> m_Entries;
};
