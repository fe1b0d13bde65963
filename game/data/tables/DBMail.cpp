/*
 * Describes how a mail row and its JSON record map to C++ members, and looks up the mail's texts
 * by language. The getters without an argument take the current code from DataEvents and pass it
 * to the getters that accept one, and those end in Pick(). Table() and MailData::Fields() each
 * build one shared description on first use and return that same object afterwards.
 */
#include "data/tables/DBMail.h"

#include "data/DataEvents.h"

namespace {

std::optional<std::string> Pick(const std::optional<DBMail::TextMap>& texts,
                                const std::string& languageCode) {
    if (!texts) return std::nullopt;
    // Only an empty code turns into "en"; an unknown code does not fall back. With a map that
    // holds just "en", the code "" finds the text and "fr" yields nullopt.
    auto it = texts->find(languageCode.empty() ? std::string("en") : languageCode);
    if (it == texts->end()) return std::nullopt;
    // The text is copied into the result, so it stays valid when the mail or its map changes
    // later.
    return it->second;
}

}  // namespace

const JsonFields<MailData>& MailData::Fields() {
    static const JsonFields<MailData> fields{
        {"action_type", &MailData::action_type}, {"action", &MailData::action},
        {"action_name", &MailData::action_name}, {"action_color", &MailData::action_color},
        {"config_min", &MailData::config_min},   {"config_first", &MailData::config_first},
        {"config_max", &MailData::config_max},   {"level_min", &MailData::level_min},
        {"level_max", &MailData::level_max},     {"platform", &MailData::platform},
    };
    return fields;
}

std::optional<std::string> DBMail::getTitle(const std::string& languageCode) const {
    return Pick(title, languageCode);
}

std::optional<std::string> DBMail::getContent(const std::string& languageCode) const {
    return Pick(content, languageCode);
}

std::optional<std::string> DBMail::getTitle() const {
    // The first call hands back a callable and the second runs it, so the language is read anew
    // for each lookup and not kept in the mail.
    return getTitle(DataEvents::LanguageCode()());
}
std::optional<std::string> DBMail::getContent() const {
    return getContent(DataEvents::LanguageCode()());
}

const DBTable<DBMail>& DBMail::Table() {
    using C = DBColumn<DBMail>;
    // id is the key column and also the source of getId(), so row and cache entry are identified
    // by the same number.
    static const DBTable<DBMail> table("DBMail",
                                       {
                                           C::Make("id", &DBMail::id, SqlType::Integer, ColumnFlag::Key),
                                           C::Make("mail_type", &DBMail::mail_type, SqlType::Integer),
                                           C::Make("sender", &DBMail::sender, SqlType::Varchar),
                                           C::Make("gacha", &DBMail::gacha, SqlType::Varchar),
                                           C::Make("time_expired", &DBMail::time_expired, SqlType::DateTime),
                                           C::Make("receiver_type", &DBMail::receiver_type, SqlType::Integer),
                                           C::Make("receiver_id", &DBMail::receiver_id, SqlType::Varchar),
                                           C::Json("db_title", "title", &DBMail::title),
                                           C::Json("db_content", "content", &DBMail::content),
                                           C::Json("db_rewards", "rewards", &DBMail::rewards),
                                           C::Json("db_data", "data", &DBMail::data),
                                       });
    return table;
}
