/*
 * Describes the seasonal event's configuration rows to the table layer: for each row type a column
 * list tying a column name to a member and an SQL type, and for each JSON record a field list. The
 * lists are function-local statics, built on the first call and shared by reference from then on.
 * A row's table holds plain columns plus one JSON column, whose nested record is read and written
 * through that record's own field list. Spin prices alone wrap the JSON column's reader, because
 * their details can also arrive as stored text.
 */
#include "data/tables/SeasonEventTables.h"

#include "engine/core/Log.h"

// ConvertToJSON and ParseData both go through this one list, so a member added to the struct is
// neither written nor read until its key is entered here.
const JsonFields<SeasonEventConfigData>& SeasonEventConfigData::Fields() {
    using R = SeasonEventConfigData;
    static const JsonFields<R> fields{{"currency1", &R::currency1}, {"bl_public", &R::bl_public}};
    return fields;
}

// `id` is flagged as the key and is also what getId() returns as text; `event_code`, which
// LookupKey() offers, is a plain column. The JSON column has two names: "db_data" for the stored
// column and "data" for the nested object in the server's row.
const DBTable<DBSeasonEventConfig>& DBSeasonEventConfig::Table() {
    using C = DBColumn<DBSeasonEventConfig>;
    using T = DBSeasonEventConfig;
    static const DBTable<DBSeasonEventConfig> table(
        "DBSeasonEventConfig", {
                                   C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                   C::Make("version", &T::version, SqlType::Integer),
                                   C::Make("event_code", &T::event_code, SqlType::Varchar),
                                   C::Make("event_name", &T::event_name, SqlType::Varchar),
                                   C::Make("rule", &T::rule, SqlType::Varchar),
                                   C::Make("start_date", &T::start_date, SqlType::Varchar),
                                   C::Make("end_date", &T::end_date, SqlType::Varchar),
                                   C::Make("show_date", &T::show_date, SqlType::Varchar),
                                   C::Make("hide_date", &T::hide_date, SqlType::Varchar),
                                   C::Json("db_data", "data", &T::data),
                               });
    return table;
}

const JsonFields<SeasonRewardData>& SeasonRewardData::Fields() {
    using R = SeasonRewardData;
    static const JsonFields<R> fields{{"color", &R::color}, {"size", &R::size}};
    return fields;
}

const DBTable<DBSeasonEventReward>& DBSeasonEventReward::Table() {
    using C = DBColumn<DBSeasonEventReward>;
    using T = DBSeasonEventReward;
    static const DBTable<DBSeasonEventReward> table(
        "DBSeasonEventReward", {
                                   C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                   C::Make("version", &T::version, SqlType::Integer),
                                   C::Make("event_code", &T::event_code, SqlType::Varchar),
                                   C::Make("reward_id", &T::reward_id, SqlType::Integer),
                                   C::Make("type", &T::type, SqlType::Integer),
                                   C::Make("item_reward", &T::item_reward, SqlType::Varchar),
                                   C::Make("day", &T::day, SqlType::Integer),
                                   C::Json("db_data", "data", &T::data),
                               });
    return table;
}

const JsonFields<SeasonShopItemData>& SeasonShopItemData::Fields() {
    using R = SeasonShopItemData;
    static const JsonFields<R> fields{{"color", &R::color}, {"limit", &R::limit}};
    return fields;
}

const DBTable<DBSeasonShopItem>& DBSeasonShopItem::Table() {
    using C = DBColumn<DBSeasonShopItem>;
    using T = DBSeasonShopItem;
    static const DBTable<DBSeasonShopItem> table("DBSeasonShopItem",
                                                 {
                                                     C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                     C::Make("version", &T::version, SqlType::Integer),
                                                     C::Make("event_code", &T::event_code, SqlType::Varchar),
                                                     C::Make("item_code", &T::item_code, SqlType::Varchar),
                                                     C::Make("item_name", &T::item_name, SqlType::Varchar),
                                                     C::Make("price", &T::price, SqlType::Integer),
                                                     C::Make("value", &T::value, SqlType::Integer),
                                                     C::Json("db_data", "data", &T::data),
                                                 });
    return table;
}

// The "id" here is a field inside the nested record and is separate from DBSeasonSpinItem::id, the
// row's key.
const JsonFields<SeasonSpinItemData>& SeasonSpinItemData::Fields() {
    using R = SeasonSpinItemData;
    static const JsonFields<R> fields{
        {"drop_after", &R::drop_after}, {"color", &R::color}, {"size", &R::size}, {"id", &R::id}};
    return fields;
}

const DBTable<DBSeasonSpinItem>& DBSeasonSpinItem::Table() {
    using C = DBColumn<DBSeasonSpinItem>;
    using T = DBSeasonSpinItem;
    static const DBTable<DBSeasonSpinItem> table("DBSeasonSpinItem",
                                                 {
                                                     C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                     C::Make("version", &T::version, SqlType::Integer),
                                                     C::Make("event_code", &T::event_code, SqlType::Varchar),
                                                     C::Make("item", &T::item, SqlType::Varchar),
                                                     C::Make("rate", &T::rate, SqlType::Integer),
                                                     C::Json("db_data", "data", &T::data),
                                                 });
    return table;
}

const JsonFields<SeasonSpinPriceData>& SeasonSpinPriceData::Fields() {
    static const JsonFields<SeasonSpinPriceData> fields{{"note", &SeasonSpinPriceData::note}};
    return fields;
}

namespace {

// The JSON column, also read from the stored text "db_data" when the server's row carries it. A text that
// does not parse is logged and leaves the record as the nested object made it.
DBColumn<DBSeasonSpinPrice> SpinPriceDataColumn() {
    using T = DBSeasonSpinPrice;
    // Starts from the ordinary JSON column and replaces only its `fromJson` reader, so the rest of
    // the column behaves as in the other tables.
    DBColumn<T> column = DBColumn<T>::Json("db_data", "data", &T::data);
    // The original reader is copied out before `fromJson` is overwritten, and the lambda captures
    // it by value because the column outlives this function.
    auto readNested = column.fromJson;
    column.fromJson = [readNested](T& row, const OrderedJson& j, JsonNullMode mode) {
        // The nested object is read first so that the text wins when a row has both: with "data"
        // holding note "a" and "db_data" holding the text {"note":"b"}, the row ends with note
        // "b".
        readNested(row, j, mode);
        auto text = j.find("db_data");
        // An absent or non-string "db_data" is normal and is not logged. The type test has to
        // precede get_ref, which needs a string value.
        if (text == j.end() || !text->is_string()) return;
        auto parsed = ParseJsonText(text->get_ref<const std::string&>());
        // Valid JSON of another kind is refused too: the text [1] parses, but is no object with
        // named fields.
        if (!parsed || !parsed->is_object()) {
            engine::LogError("DBSeasonSpinPrice {}: db_data text is not a JSON object", row.id);
            return;
        }
        // Parses into a fresh record, so nothing from the nested object is mixed in, and swaps it
        // into the row only once it is filled.
        auto data = std::make_shared<SeasonSpinPriceData>();
        data->ParseData(*parsed, mode);
        row.data = std::move(data);
    };
    return column;
}

}  // namespace

// Takes its last column from SpinPriceDataColumn() instead of C::Json; that function runs once,
// while the static table is built.
const DBTable<DBSeasonSpinPrice>& DBSeasonSpinPrice::Table() {
    using C = DBColumn<DBSeasonSpinPrice>;
    using T = DBSeasonSpinPrice;
    static const DBTable<DBSeasonSpinPrice> table(
        "DBSeasonSpinPrice", {
                                 C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                 C::Make("version", &T::version, SqlType::Integer),
                                 C::Make("event_code", &T::event_code, SqlType::Varchar),
                                 C::Make("roll_count", &T::roll_count, SqlType::Integer),
                                 C::Make("price", &T::price, SqlType::Integer),
                                 SpinPriceDataColumn(),
                             });
    return table;
}
