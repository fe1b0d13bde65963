#pragma once
// A text-keyed map that keeps the order its entries were written in. Configuration rows hold maps whose order
// matters to their readers (a perk's last non-main stat is its sub stat; skill data is logged in order), and
// the designer's JSON order is the one that counts, not the alphabetical order of std::map.
//
// It reads and writes itself as a JSON object, so engine/platform/Json.h treats it as a record.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/JsonRecord.h"

template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.first, e.second);
    }

    // A key that is present keeps its place and takes the new value; a new key goes to the end.
    void Set(const std::string& key, V value) {
        if (V* found = Find(key)) {
            *found = std::move(value);
            return;
        }
        m_Entries.emplace_back(key, std::move(value));
    }

    const V* Find(std::string_view key) const {
        for (const Entry& e : m_Entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    V* Find(std::string_view key) {
        for (Entry& e : m_Entries)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    V Get(std::string_view key, V fallback) const {
        const V* found = Find(key);
        return found ? *found : fallback;
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(m_Entries.size());
        for (const Entry& e : m_Entries) keys.push_back(e.first);
        return keys;
    }

    size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

    bool operator==(const OrderedMap&) const = default;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        OrderedJson j = OrderedJson::object();
        for (const Entry& e : m_Entries) j[e.first] = engine::json::ToValue<OrderedJson>(e.second, mode);
        return j;
    }

    // An entry of the wrong type is logged and left out; the others are kept. A null entry is skipped in
    // Skip mode and reads as the value type's default in Keep mode.
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        m_Entries.clear();
        if (!j.is_object()) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it->is_null() && mode == JsonNullMode::Skip) continue;
            V value{};
            if (!it->is_null() && !engine::json::ReadValue(*it, value, mode)) {
                engine::json::detail::LogWrongType(it.key(), engine::json::detail::TypeName<V>(),
                                                   it->type_name());
                continue;
            }
            m_Entries.emplace_back(it.key(), std::move(value));
        }
    }

private:
    std::vector<Entry> m_Entries;
};
