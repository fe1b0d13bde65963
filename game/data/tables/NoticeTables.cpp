/*
 * Maps home notices to their JSON and database columns and picks the text to show in the player's
 * language. getTitle and getDesc ask CurrentLanguage for a code and hand it to TextFor with their
 * own map. The language is asked for again on each call and not kept in the row, so a cached
 * notice follows a language change.
 */
#include "data/tables/NoticeTables.h"

#include "data/DataEvents.h"

const JsonFields<HomeNoticeData>& HomeNoticeData::Fields() {
    using R = HomeNoticeData;
    static const JsonFields<R> fields{
        {"level_min", &R::level_min},
        {"level_max", &R::level_max},
        {"segment", &R::segment},
        {"show_time", &R::show_time},
        {"img", &R::img},
        {"action_name", &R::action_name},
        {"note", &R::note},
        {"check", &R::check},
        {"platform", &R::platform},
        {"custom_bg", &R::custom_bg},
    };
    return fields;
}

// There is no fallback to another language: when `texts` holds only "en", a request for "fr" gives
// nullopt. An entry that exists but is empty comes back as an empty string, so a caller can tell
// the two cases apart.
std::optional<std::string> DBHomeNotice::TextFor(const std::optional<OrderedMap<std::string>>& texts,
                                                 const std::string& language) {
    if (!texts) return std::nullopt;
    const std::string* text = texts->Find(language);
    if (!text) return std::nullopt;
    return *text;
}

std::string DBHomeNotice::CurrentLanguage() {
    // LanguageCode() returns something callable, and the second pair of parentheses runs it to get
    // the code.
    std::string language = DataEvents::LanguageCode()();
    return language.empty() ? "en" : language;
}

const DBTable<DBHomeNotice>& DBHomeNotice::Table() {
    using C = DBColumn<DBHomeNotice>;
    using T = DBHomeNotice;
    static const DBTable<DBHomeNotice> table(
        "DBHomeNotice", {
                            C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                            C::Make("notice_id", &T::notice_id, SqlType::Integer),
                            C::Make("version", &T::version, SqlType::Integer),
                            C::Make("exclude_level", &T::exclude_level, SqlType::Varchar),
                            C::Make("action_type", &T::action_type, SqlType::Varchar),
                            C::Make("action", &T::action, SqlType::Varchar),
                            C::Json("db_title", "title", &T::title),
                            C::Json("db_desc", "desc", &T::desc),
                            C::Json("db_data", "data", &T::data),
                        });
    return table;
}
