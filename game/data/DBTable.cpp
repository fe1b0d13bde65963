/*
 * Turns the values SQLite returns into the member types of row classes, and floats and dates into
 * values to bind. DBColumn::Make wraps these codecs in each column's toDb and fromDb, which the
 * insert, update and query templates call. Reads go by the type the value actually has, not the
 * declared column type, so a mismatch converts instead of failing; only unparsable date text
 * throws.
 */
#include "data/DBTable.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/platform/Json.h"

// EnsureTable puts this text into CREATE TABLE. An autoincrement key needs exactly "integer":
// SQLite rejects AUTOINCREMENT on a "bigint" key.
const char* SqlTypeName(SqlType type) {
    switch (type) {
        case SqlType::Integer:
            return "integer";
        case SqlType::BigInt:
            return "bigint";
        case SqlType::Float:
            return "float";
        case SqlType::Varchar:
            return "varchar";
        case SqlType::DateTime:
            return "datetime";
    }
    return "varchar";
}

namespace {

// SQLite hands back whatever affinity the column's stored value had; numbers kept as text in an old file
// still read as numbers, and unreadable text reads as 0, as SQLite's own conversion does.
int64_t TextToInt64(const std::string& text) {
    int64_t value = 0;
    // Parsing stops at the first character that does not fit, so "12abc" gives 12 and "3.7" gives
    // 3; a number out of range leaves the 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

double TextToDouble(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

int64_t DbValueCodec<int>::AsInt64(const DbValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return TextToInt64(*s);
    return 0;
}

void DbValueCodec<double>::Read(const DbValue& v, double& out) {
    if (const auto* d = std::get_if<double>(&v))
        out = *d;
    else if (const auto* i = std::get_if<int64_t>(&v))
        out = static_cast<double>(*i);
    else if (const auto* s = std::get_if<std::string>(&v))
        out = TextToDouble(*s);
    else
        out = 0;
}

DbValue DbValueCodec<float>::Write(float v) {
    return engine::json::detail::FloatToJsonDouble(v);
}

void DbValueCodec<float>::Read(const DbValue& v, float& out) {
    double d = 0;
    DbValueCodec<double>::Read(v, d);
    out = static_cast<float>(d);
}

void DbValueCodec<std::string>::Read(const DbValue& v, std::string& out) {
    if (const auto* s = std::get_if<std::string>(&v))
        out = *s;
    else if (const auto* i = std::get_if<int64_t>(&v))
        out = std::to_string(*i);
    else if (const auto* d = std::get_if<double>(&v))
        out = fmt::format("{}", *d);
    else
        out.clear();
}

void DbValueCodec<std::optional<std::string>>::Read(const DbValue& v, std::optional<std::string>& out) {
    // Tested first because the plain string codec turns NULL into "", which would merge the two.
    if (std::holds_alternative<std::monostate>(v)) {
        out.reset();
        return;
    }
    std::string text;
    DbValueCodec<std::string>::Read(v, text);
    out = std::move(text);
}

void DbValueCodec<std::optional<int>>::Read(const DbValue& v, std::optional<int>& out) {
    // AsInt64 would turn NULL into 0, making an unset key look like key 0.
    if (std::holds_alternative<std::monostate>(v))
        out.reset();
    else
        out = static_cast<int>(DbValueCodec<int>::AsInt64(v));
}

DbValue DbValueCodec<engine::DateTime>::Write(const engine::DateTime& v) {
    return v.ToDbText();
}

void DbValueCodec<engine::DateTime>::Read(const DbValue& v, engine::DateTime& out) {
    const auto* text = std::get_if<std::string>(&v);
    if (!text) {
        out = engine::DateTime();
        return;
    }
    auto parsed = engine::DateTime::Parse(*text);
    // QueryOn catches this and rethrows it with the table and column name in front.
    if (!parsed) throw DBError("date-time text does not parse: \"" + *text + "\"");
    // Database dates have no zone: read back as unspecified whatever the text carried.
    out = engine::DateTime::FromTicks(parsed->Ticks());
}
