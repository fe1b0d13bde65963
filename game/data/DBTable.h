#pragma once
// How a row class maps to its SQLite table.
//
// A row class names its table and lists its columns, in column order, in a static Table() function. Every
// column has a name, a member, a declared SQL type and flags (key, autoincrement). A JSON column is a text
// column whose value is produced from, and parsed into, a structured member; a not-stored field takes part
// in the row's JSON for the server but is no column.
//
//     // DBGameConfig.h
//     class DBGameConfig : public CachableObject {
//     public:
//         int id = 0;
//         int version = 0;
//         std::string name;
//         std::string value;
//         std::string getId() const override { return name; }
//         static const DBTable<DBGameConfig>& Table();
//     };
//
//     // DBGameConfig.cpp
//     const DBTable<DBGameConfig>& DBGameConfig::Table() {
//         using C = DBColumn<DBGameConfig>;
//         static const DBTable<DBGameConfig> table("DBGameConfig", {
//             C::Make("id", &DBGameConfig::id, SqlType::Integer, ColumnFlag::Key),
//             C::Make("version", &DBGameConfig::version, SqlType::Integer),
//             C::Make("name", &DBGameConfig::name, SqlType::Varchar),
//             C::Make("value", &DBGameConfig::value, SqlType::Varchar),
//             // a JSON column "db_data" holding the member `languages`, named "languages" in the row's JSON:
//             //   C::Json("db_data", "languages", &DBErrorCode::languages),
//             // a field that is no column but is sent to the server:
//             //   C::NotStored("lucky_stat", &DBPlayerEquipment::lucky_stat),
//             // the autoincrement key of the update-task queue (std::optional<int>):
//             //   C::Make("id", &DBUpdateTask::id, SqlType::Integer,
//             //           ColumnFlag::Key | ColumnFlag::AutoIncrement),
//         });
//         return table;
//     }
//
// Rows travel as std::shared_ptr<T> (RowPtr<T>); lists as RowList<T>. A table without a key (DBPerk) simply
// flags no column. The row class also lists its cache key in getId() (CachableObject).
//
// Supported members: int, bool, int64_t, float, double, std::string (NULL reads as ""),
// std::optional<std::string> (NULL reads as nullopt), std::optional<int> (the update-task key),
// engine::DateTime. JSON members: anything engine/platform/Json.h reads and writes, typically
// std::shared_ptr<R> of a record (see JsonRecord.h) or std::optional of a map or list; null pointer / nullopt
// is stored as NULL.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "data/CachableObject.h"
#include "data/JsonRecord.h"
#include "engine/platform/DateTime.h"

// The declared type of a column in CREATE TABLE / ALTER TABLE.
enum class SqlType { Integer, BigInt, Float, Varchar, DateTime };

const char* SqlTypeName(SqlType type);

namespace ColumnFlag {
constexpr unsigned None = 0;
constexpr unsigned Key = 1;
constexpr unsigned AutoIncrement = 2;
}  // namespace ColumnFlag

// Any failure of the database layer: SQLite errors, constraint violations, a row that cannot be read.
class DBError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value bound to or read from a statement. monostate is SQL NULL.
using DbValue = std::variant<std::monostate, int64_t, double, std::string>;

// Converts between a member type and DbValue. Specialised below for every supported member type.
template <typename M>
struct DbValueCodec;

template <>
struct DbValueCodec<int> {
    static DbValue Write(int v) { return int64_t{v}; }
    static void Read(const DbValue& v, int& out) { out = static_cast<int>(AsInt64(v)); }
    static int64_t AsInt64(const DbValue& v);
};
template <>
struct DbValueCodec<bool> {
    static DbValue Write(bool v) { return int64_t{v ? 1 : 0}; }
    static void Read(const DbValue& v, bool& out) { out = DbValueCodec<int>::AsInt64(v) == 1; }
};
template <>
struct DbValueCodec<int64_t> {
    static DbValue Write(int64_t v) { return v; }
    static void Read(const DbValue& v, int64_t& out) { out = DbValueCodec<int>::AsInt64(v); }
};
template <>
struct DbValueCodec<double> {
    static DbValue Write(double v) { return v; }
    static void Read(const DbValue& v, double& out);
};
template <>
struct DbValueCodec<float> {
    // Widened through the shortest text so 0.1f is stored as 0.1, not 0.10000000149011612.
    static DbValue Write(float v);
    static void Read(const DbValue& v, float& out);
};
template <>
struct DbValueCodec<std::string> {
    static DbValue Write(const std::string& v) { return v; }
    static void Read(const DbValue& v, std::string& out);
};
template <>
struct DbValueCodec<std::optional<std::string>> {
    static DbValue Write(const std::optional<std::string>& v) { return v ? DbValue{*v} : DbValue{}; }
    static void Read(const DbValue& v, std::optional<std::string>& out);
};
template <>
struct DbValueCodec<std::optional<int>> {
    static DbValue Write(const std::optional<int>& v) { return v ? DbValue{int64_t{*v}} : DbValue{}; }
    static void Read(const DbValue& v, std::optional<int>& out);
};
template <>
struct DbValueCodec<engine::DateTime> {
    // "yyyy-MM-dd HH:mm:ss": no fraction, no zone. A text that does not parse throws DBError.
    static DbValue Write(const engine::DateTime& v);
    static void Read(const DbValue& v, engine::DateTime& out);
};

template <typename T>
using RowPtr = std::shared_ptr<T>;
template <typename T>
using RowList = std::vector<std::shared_ptr<T>>;

// One column (or not-stored field) of row class T.
template <typename T>
struct DBColumn {
    std::string name;      // column name; for a not-stored field, its JSON name
    std::string jsonName;  // name in the row's JSON (a JSON column's member name, e.g. "data" for "db_data")
    SqlType type = SqlType::Varchar;
    unsigned flags = ColumnFlag::None;
    bool stored = true;
    std::function<DbValue(const T&)> toDb;
    std::function<void(T&, const DbValue&)> fromDb;
    // Write the member into / read it from the row's JSON object under jsonName.
    std::function<void(const T&, OrderedJson&, JsonNullMode)> toJson;
    std::function<void(T&, const OrderedJson&, JsonNullMode)> fromJson;

    bool IsKey() const { return (flags & ColumnFlag::Key) != 0; }
    bool IsAutoIncrement() const { return (flags & ColumnFlag::AutoIncrement) != 0; }

    template <typename M>
    static DBColumn Make(std::string name, M T::*member, SqlType type, unsigned flags = ColumnFlag::None) {
        DBColumn c;
        c.name = name;
        c.jsonName = std::move(name);
        c.type = type;
        c.flags = flags;
        c.toDb = [member](const T& row) { return DbValueCodec<M>::Write(row.*member); };
        c.fromDb = [member](T& row, const DbValue& v) { DbValueCodec<M>::Read(v, row.*member); };
        SetJsonAccess(c, member);
        return c;
    }

    // A text column holding `member` as compact JSON: NULL while the member is null; a NULL text leaves the
    // member as the constructor made it; a text that does not parse throws DBError.
    template <typename M>
    static DBColumn Json(std::string column, std::string memberName, M T::*member) {
        DBColumn c;
        c.name = std::move(column);
        c.jsonName = std::move(memberName);
        c.type = SqlType::Varchar;
        c.toDb = [member](const T& row) -> DbValue {
            OrderedJson j = engine::json::ToValue<OrderedJson>(row.*member, JsonNullMode::Keep);
            if (j.is_null()) return DbValue{};
            return DbValue{DumpJson(j)};
        };
        c.fromDb = [member, name = c.name](T& row, const DbValue& v) {
            const std::string* text = std::get_if<std::string>(&v);
            if (!text) return;
            auto parsed = ParseJsonText(*text);
            if (!parsed) throw DBError("column " + name + ": JSON text does not parse");
            M fresh{};
            if (!engine::json::ReadValue(*parsed, fresh, JsonNullMode::Keep))
                throw DBError("column " + name + ": JSON text has the wrong shape");
            row.*member = std::move(fresh);
        };
        SetJsonAccess(c, member);
        return c;
    }

    // A public field that is no column but travels in the row's JSON.
    template <typename M>
    static DBColumn NotStored(std::string name, M T::*member) {
        DBColumn c = Make(std::move(name), member, SqlType::Varchar);
        c.stored = false;
        c.toDb = nullptr;
        c.fromDb = nullptr;
        return c;
    }

private:
    template <typename M>
    static void SetJsonAccess(DBColumn& c, M T::*member) {
        c.toJson = [member, key = c.jsonName](const T& row, OrderedJson& j, JsonNullMode mode) {
            engine::json::Write(j, key.c_str(), row.*member, mode);
        };
        c.fromJson = [member, key = c.jsonName](T& row, const OrderedJson& j, JsonNullMode mode) {
            engine::json::Read(j, key.c_str(), row.*member, mode);
        };
    }
};

// The table of row class T: its name, columns in order and key.
template <typename T>
class DBTable {
public:
    DBTable(std::string name, std::initializer_list<DBColumn<T>> columns) : m_Name(std::move(name)) {
        for (const DBColumn<T>& c : columns) {
            if (c.stored) {
                if (c.IsKey()) m_KeyIndex = static_cast<int>(m_Columns.size());
                m_Columns.push_back(c);
            }
            m_JsonFields.push_back(c);
        }
    }

    const std::string& Name() const { return m_Name; }
    const std::vector<DBColumn<T>>& Columns() const { return m_Columns; }
    bool HasKey() const { return m_KeyIndex >= 0; }
    const DBColumn<T>& KeyColumn() const { return m_Columns.at(static_cast<size_t>(m_KeyIndex)); }
    int KeyIndex() const { return m_KeyIndex; }

    // The row as the server exchanges it: stored columns except JSON texts, each JSON member under its own
    // name, and the not-stored fields, in declaration order.
    OrderedJson ToJson(const T& row, JsonNullMode mode = JsonNullMode::Keep) const {
        OrderedJson j = OrderedJson::object();
        for (const DBColumn<T>& c : m_JsonFields) c.toJson(row, j, mode);
        return j;
    }

    // Fills `row` from the server's JSON: absent keys keep the row's values; in Skip mode nulls are ignored.
    void FromJson(const OrderedJson& j, T& row, JsonNullMode mode = JsonNullMode::Keep) const {
        if (!j.is_object()) return;
        for (const DBColumn<T>& c : m_JsonFields) c.fromJson(row, j, mode);
    }

private:
    std::string m_Name;
    std::vector<DBColumn<T>> m_Columns;     // stored columns, in column order
    std::vector<DBColumn<T>> m_JsonFields;  // every declared entry, for the row's JSON
    int m_KeyIndex = -1;
};
