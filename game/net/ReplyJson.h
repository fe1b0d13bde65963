#pragma once
// Strict reading and plain writing of the server's records. A record lists its members once:
//
//     struct ServerTime {
//         std::string timestamp;
//         template <class Io>
//         void Fields(Io& io) { io("timestamp", timestamp); }
//     };
//
// and ReplyReader / ReplyWriter walk that list. Reading follows the reply rules: a null member is skipped
// (the member keeps its constructed value), a member the record lacks is ignored, and a member of the
// wrong JSON type makes the whole reply unreadable (Ok() turns false, the key is logged once). Database
// rows inside a record are read and written through their table's JSON mapping (null members skipped).
// Writing emits every member in list order; an empty pointer or optional is written as null.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/CachableObject.h"
#include "data/JsonRecord.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonLimits.h"

namespace net_json {

// The container traits are the platform JSON helpers' own.
template <class T>
using IsPtr = engine::json::detail::IsSharedPtr<T>;
template <class T>
using IsOpt = engine::json::detail::IsOptional<T>;
template <class T>
using IsVec = engine::json::detail::IsVector<T>;
template <class T>
struct IsMap : std::false_type {};
template <class K, class T, class C, class A>
struct IsMap<std::map<K, T, C, A>> : std::true_type {};

class ReplyReader;
class ReplyWriter;

template <class T>
concept HasFields = requires(T& t, ReplyReader& r) {
    t.Fields(r);
};
template <class T>
concept IsRow = std::is_base_of_v<CachableObject, T> && requires {
    T::Table();
};
// Records of other subsystems that bring their own JSON mapping (OfferData, ItemRewardData, ...).
template <class T>
concept HasParseData = requires(T& t, const OrderedJson& j) {
    t.ParseData(j, engine::json::NullMode::Skip);
    t.ConvertToJSON(engine::json::NullMode::Keep);
};

class ReplyReader {
public:
    explicit ReplyReader(const OrderedJson& object) : m_Object(object) {}

    bool Ok() const { return m_Ok; }

    template <class T>
    void operator()(const char* key, T& out) {
        if (!m_Ok || !m_Object.is_object()) return;
        auto it = m_Object.find(key);
        if (it == m_Object.end() || it->is_null()) return;
        if (!ReadValue(*it, out)) Fail(key, it->type_name());
    }

    // Reads a whole value; false when its JSON type does not fit T.
    template <class T>
    static bool ReadValue(const OrderedJson& v, T& out) {
        if constexpr (IsPtr<T>::value) {
            if (v.is_null()) {
                out.reset();
                return true;
            }
            auto value = std::make_shared<typename T::element_type>();
            if (!ReadValue(v, *value)) return false;
            out = std::move(value);
            return true;
        } else if constexpr (IsOpt<T>::value) {
            if (v.is_null()) {
                out.reset();
                return true;
            }
            typename T::value_type value{};
            if (!ReadValue(v, value)) return false;
            out = std::move(value);
            return true;
        } else if constexpr (HasFields<T>) {
            if (!v.is_object()) return false;
            ReplyReader nested(v);
            out.Fields(nested);
            return nested.Ok();
        } else if constexpr (IsRow<T>) {
            if (!v.is_object()) return false;
            T::Table().FromJson(v, out, engine::json::NullMode::Skip);
            return true;
        } else if constexpr (HasParseData<T>) {
            if (!v.is_object()) return false;
            out.ParseData(v, engine::json::NullMode::Skip);
            return true;
        } else if constexpr (IsVec<T>::value) {
            if (!v.is_array()) return false;
            T items;
            for (const auto& element : v) {
                typename T::value_type item{};
                if (!ReadValue(element, item)) return false;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return true;
        } else if constexpr (IsMap<T>::value) {
            return ReadMap(v, out);
        } else {
            return engine::json::ReadValue(v, out, engine::json::NullMode::Skip);
        }
    }

private:
    template <class M>
    static bool ReadMap(const OrderedJson& v, M& out) {
        if (!v.is_object()) return false;
        M items;
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename M::mapped_type item{};
            if (!it.value().is_null() && !ReadValue(it.value(), item)) return false;
            if constexpr (std::is_same_v<typename M::key_type, int>) {
                auto key = engine::json::detail::ParseIntKey(it.key());
                if (!key) return false;
                items[*key] = std::move(item);
            } else {
                items[it.key()] = std::move(item);
            }
        }
        out = std::move(items);
        return true;
    }

    void Fail(std::string_view key, std::string_view found);

    const OrderedJson& m_Object;
    bool m_Ok = true;
};

class ReplyWriter {
public:
    ReplyWriter() : m_Object(OrderedJson::object()) {}

    template <class T>
    void operator()(const char* key, const T& value) {
        m_Object[key] = ToValue(value);
    }

    template <class T>
    static OrderedJson ToValue(const T& value) {
        if constexpr (IsPtr<T>::value || IsOpt<T>::value) {
            if (!value) return OrderedJson(nullptr);
            return ToValue(*value);
        } else if constexpr (HasFields<T>) {
            ReplyWriter nested;
            // Fields is one list for both directions; the writer only reads the members it is handed.
            const_cast<T&>(value).Fields(nested);
            return nested.Take();
        } else if constexpr (IsRow<T>) {
            return T::Table().ToJson(value, engine::json::NullMode::Skip);
        } else if constexpr (HasParseData<T>) {
            return value.ConvertToJSON(engine::json::NullMode::Keep);
        } else if constexpr (IsVec<T>::value) {
            OrderedJson array = OrderedJson::array();
            for (const auto& item : value) array.push_back(ToValue(item));
            return array;
        } else if constexpr (IsMap<T>::value) {
            OrderedJson object = OrderedJson::object();
            for (const auto& [key, item] : value) {
                if constexpr (std::is_same_v<typename T::key_type, int>) {
                    object[std::to_string(key)] = ToValue(item);
                } else {
                    object[key] = ToValue(item);
                }
            }
            return object;
        } else {
            return engine::json::ToValue<OrderedJson>(value, engine::json::NullMode::Keep);
        }
    }

    OrderedJson Take() { return std::move(m_Object); }

private:
    OrderedJson m_Object;
};

void LogUnreadable(std::string_view why);

// The record's JSON object, members in list order.
template <class T>
OrderedJson ToJson(const T& record) {
    return ReplyWriter::ToValue(record);
}

// Reads a reply body into a new record; null when the text is not a JSON object or a member has the
// wrong type (the reason is logged, the body never is: it may carry a token).
template <class T>
std::shared_ptr<T> ParseRecord(std::string_view text) {
    if (engine::json::NestingDepth(text) > engine::json::kMaxNestingDepth) {
        LogUnreadable("the body nests too deeply");
        return nullptr;
    }
    auto parsed = engine::json::ParseOrdered(text);
    if (!parsed || !parsed->is_object()) {
        LogUnreadable(text.empty() ? "the body is empty" : "the body is not a JSON object");
        return nullptr;
    }
    auto record = std::make_shared<T>();
    if (!ReplyReader::ReadValue(*parsed, *record)) return nullptr;
    return record;
}

}  // namespace net_json
