#pragma once
// Typed reading and writing of record fields on nlohmann-json, in one of two null modes:
//   Keep — records stored in the database: an empty optional (or null pointer) is written as null, and a
//          null read back gives the empty/default value.
//   Skip — server replies: a null member is skipped on read (the field keeps its value) and empty
//          values are omitted on write.
// In both modes members a record does not know are ignored, an absent member leaves the field untouched,
// and a member of the wrong type leaves it untouched and logs one error line naming the key.
//
// Supported field types: bool, int, int64_t, float, double, std::string, engine::DateTime (ISO 8601
// text), std::optional<T>, std::shared_ptr<T>, std::vector<T>, std::map<int, T> and
// std::map<std::string, T> (integer keys travel as decimal text keys), and records: a type with
// `void ParseData(const Json&, NullMode)` for reading and `Json ConvertToJSON(NullMode) const` (or
// `Json ConvertToJSON() const`) for writing. Both nlohmann::json and nlohmann::ordered_json work; use
// ordered_json where the key order of the written text matters.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"

namespace engine::json {

enum class NullMode { Keep, Skip };

template <class J>
concept JsonType = nlohmann::detail::is_basic_json<std::remove_cvref_t<J>>::value;

namespace detail {

void LogWrongType(std::string_view key, std::string_view expected, std::string_view found);
// Shortest text that reads back as the same float, as a double (1.1f gives 1.1, not 1.100000023841858).
double FloatToJsonDouble(float value);
std::optional<int> ParseIntKey(std::string_view text);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsIntMap : std::false_type {};
template <class T, class C, class A>
struct IsIntMap<std::map<int, T, C, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T, class J>
concept ParsableRecord = requires(T& t, const J& j) {
    t.ParseData(j, NullMode::Keep);
};
template <class T>
concept RecordWithMode = requires(const T& t) {
    t.ConvertToJSON(NullMode::Keep);
};
template <class T>
concept RecordWithoutMode = requires(const T& t) {
    t.ConvertToJSON();
};

template <class T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<T>)
        return "integer";
    else if constexpr (std::is_floating_point_v<T>)
        return "number";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, DateTime>)
        return "date-time text";
    else if constexpr (IsOptional<T>::value)
        return TypeName<typename T::value_type>();
    else if constexpr (IsSharedPtr<T>::value)
        return TypeName<typename T::element_type>();
    else if constexpr (IsVector<T>::value)
        return "array";
    else
        return "object";
}

template <class Int, JsonType J>
bool ReadInteger(const J& v, Int& out) {
    if (v.is_number_unsigned()) {
        auto u = v.template get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<Int>::max())) return false;
        out = Int(u);
        return true;
    }
    if (v.is_number_integer()) {
        auto i = v.template get<int64_t>();
        if (i < int64_t(std::numeric_limits<Int>::min()) || i > int64_t(std::numeric_limits<Int>::max()))
            return false;
        out = Int(i);
        return true;
    }
    if (v.is_number_float()) {  // 3.0 is accepted as 3; 3.5 is not an integer
        double d = v.template get<double>();
        if (!std::isfinite(d) || d != std::floor(d)) return false;
        if (d < double(std::numeric_limits<Int>::min()) || d >= -double(std::numeric_limits<Int>::min()))
            return false;
        out = Int(d);
        return true;
    }
    return false;
}

}  // namespace detail

// Converts one JSON value into `out`. Returns false (and leaves `out` as it was) when the value has the
// wrong type. A null value resets optionals and pointers and leaves anything else untouched.
template <class T, JsonType J>
bool ReadValue(const J& v, T& out, NullMode mode) {
    using namespace detail;
    if constexpr (IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value = out.has_value() ? *out : typename T::value_type{};
        if (!ReadValue(v, value, mode)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        auto value = std::make_shared<typename T::element_type>();
        if (!ReadValue(v, *value, mode)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) return false;
        out = v.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return false;
        double d = v.template get<double>();
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<T>::max())) return false;
        out = T(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) return false;
        out = v.template get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!v.is_string()) return false;
        auto parsed = DateTime::Parse(v.template get_ref<const std::string&>());
        if (!parsed) return false;
        out = *parsed;
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!v.is_array()) return false;
        T items;
        items.reserve(v.size());
        for (const auto& element : v) {
            typename T::value_type item{};
            if (!ReadValue(element, item, mode)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsIntMap<T>::value || IsStringMap<T>::value) {
        if (!v.is_object()) return false;
        T items;
        for (auto it = v.begin(); it != v.end(); ++it) {
            typename T::mapped_type item{};
            if (!ReadValue(it.value(), item, mode)) return false;
            if constexpr (IsIntMap<T>::value) {
                auto key = ParseIntKey(it.key());
                if (!key) return false;
                items[*key] = std::move(item);
            } else {
                items[it.key()] = std::move(item);
            }
        }
        out = std::move(items);
        return true;
    } else if constexpr (ParsableRecord<T, J>) {
        if (!v.is_object()) return false;
        T record{};
        record.ParseData(v, mode);
        out = std::move(record);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "engine::json::ReadValue: unsupported field type");
    }
}

// Reads member `key` of `obj` into `out` (see the header comment for absent, null and wrong-type members).
template <class T, JsonType J>
void Read(const J& obj, const char* key, T& out, NullMode mode) {
    if (!obj.is_object()) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (it->is_null()) {
        if (mode == NullMode::Skip) return;
        if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
            out.reset();
        } else {
            out = T{};
        }
        return;
    }
    if (!ReadValue(*it, out, mode)) detail::LogWrongType(key, detail::TypeName<T>(), it->type_name());
}

// Converts one value to JSON. Empty optionals and null pointers become null.
template <JsonType J = nlohmann::json, class T>
J ToValue(const T& v, NullMode mode) {
    using namespace detail;
    if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (!v) return J(nullptr);
        return ToValue<J>(*v, mode);
    } else if constexpr (std::is_same_v<T, bool>) {
        return J(v);
    } else if constexpr (std::is_integral_v<T>) {
        return J(int64_t(v));
    } else if constexpr (std::is_same_v<T, float>) {
        return J(FloatToJsonDouble(v));
    } else if constexpr (std::is_floating_point_v<T>) {
        return J(double(v));
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return J(std::string(std::string_view(v)));
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return J(v.ToIso8601());
    } else if constexpr (IsVector<T>::value) {
        J array = J::array();
        for (const auto& item : v) array.push_back(ToValue<J>(item, mode));
        return array;
    } else if constexpr (IsIntMap<T>::value || IsStringMap<T>::value) {
        J object = J::object();
        for (const auto& [key, item] : v) {
            if constexpr (IsIntMap<T>::value) {
                object[std::to_string(key)] = ToValue<J>(item, mode);
            } else {
                object[key] = ToValue<J>(item, mode);
            }
        }
        return object;
    } else if constexpr (RecordWithMode<T>) {
        return J(v.ConvertToJSON(mode));
    } else if constexpr (RecordWithoutMode<T>) {
        return J(v.ConvertToJSON());
    } else {
        static_assert(sizeof(T) == 0, "engine::json::ToValue: unsupported field type");
    }
}

// Writes `v` as member `key` of `obj`. In Skip mode an empty optional or null pointer is left out.
template <class T, JsonType J>
void Write(J& obj, const char* key, const T& v, NullMode mode) {
    if constexpr (detail::IsOptional<T>::value || detail::IsSharedPtr<T>::value) {
        if (!v && mode == NullMode::Skip) return;
    }
    obj[key] = ToValue<std::remove_cvref_t<J>>(v, mode);
}

// Parses JSON text nested at most kMaxNestingDepth deep; never throws; nullopt (and `error`) on failure.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string* error = nullptr);

// Compact JSON text. Whole floats keep their ".0"; invalid UTF-8 in strings is replaced, never thrown.
std::string Dump(const nlohmann::json& value);
std::string Dump(const nlohmann::ordered_json& value);

}  // namespace engine::json
