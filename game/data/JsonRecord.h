#pragma once
// JSON records kept in database columns and exchanged with the server. A record lists its fields once, in
// key order, and gets its ConvertToJSON/ParseData from the list:
//
//     struct DBStamina {
//         int type = 1;
//         int value = 0;
//         int time_remain = 0;
//         OrderedJson ConvertToJSON(engine::json::NullMode mode = engine::json::NullMode::Keep) const {
//             return Fields().Write(*this, mode);
//         }
//         void ParseData(const OrderedJson& j, engine::json::NullMode mode = engine::json::NullMode::Keep) {
//             Fields().Read(j, *this, mode);
//         }
//         static const JsonFields<DBStamina>& Fields();   // { {"type", &DBStamina::type}, ... }
//     };
//
// Field values follow engine/platform/Json.h: floats keep ".0", int-keyed maps use decimal keys, dates are
// ISO 8601, and in Keep mode nulls are written and read back.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Json.h"

using OrderedJson = nlohmann::ordered_json;
using JsonNullMode = engine::json::NullMode;

template <typename R>
class JsonFields {
public:
    struct Field {
        std::string name;
        std::function<void(const R&, OrderedJson&, JsonNullMode)> write;
        std::function<void(R&, const OrderedJson&, JsonNullMode)> read;

        template <typename M>
        Field(std::string fieldName, M R::*member) : name(std::move(fieldName)) {
            write = [member, key = name](const R& r, OrderedJson& j, JsonNullMode mode) {
                engine::json::Write(j, key.c_str(), r.*member, mode);
            };
            read = [member, key = name](R& r, const OrderedJson& j, JsonNullMode mode) {
                engine::json::Read(j, key.c_str(), r.*member, mode);
            };
        }
    };

    JsonFields(std::initializer_list<Field> fields) : m_Fields(fields) {}

    OrderedJson Write(const R& record, JsonNullMode mode) const {
        OrderedJson j = OrderedJson::object();
        for (const Field& f : m_Fields) f.write(record, j, mode);
        return j;
    }
    // Absent keys keep the record's values; keys that match no field are ignored.
    void Read(const OrderedJson& j, R& record, JsonNullMode mode) const {
        if (!j.is_object()) return;
        for (const Field& f : m_Fields) f.read(record, j, mode);
    }
    const std::vector<Field>& List() const { return m_Fields; }

private:
    std::vector<Field> m_Fields;
};

// Compact text of a record's JSON (whole floats keep ".0").
inline std::string DumpJson(const OrderedJson& j) {
    return engine::json::Dump(j);
}
// Parses text into an ordered document; nullopt when it does not parse.
inline std::optional<OrderedJson> ParseJsonText(std::string_view text, std::string* error = nullptr) {
    return engine::json::ParseOrdered(text, error);
}
