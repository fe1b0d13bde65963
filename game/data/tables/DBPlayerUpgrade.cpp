/*
 * Finds the description text of a talent upgrade and describes the table of upgrades. GetDesc()
 * without an argument adds the current language code and calls the other overload, which searches
 * the DBGameLanguage rows.
 */
#include "data/tables/DBPlayerUpgrade.h"

#include "data/DataEvents.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameLanguage.h"

std::optional<std::string> DBPlayerUpgrade::GetDesc(const std::string& languageCode) const {
    auto row = DBHelper::GetList<DBGameLanguage>();
    std::shared_ptr<DBGameLanguage> text;
    // The loop has no early exit, so the last matching row wins if several share the name. For
    // upgrade_name "hp" the row looked for is "hp_desc".
    for (const auto& r : row)
        if (r->name_code == upgrade_name + "_desc") text = r;
    if (!text || !text->languages) return OfferData::LocalizeShort()(upgrade_name);
    const auto& texts = *text->languages;
    auto it = texts.find(languageCode);
    // An empty translation counts as missing and falls through to "en".
    if (it != texts.end() && !it->second.empty()) return it->second;
    it = texts.find("en");
    // The "en" text is returned even if it is empty, as there is no further language to try.
    if (it != texts.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> DBPlayerUpgrade::GetDesc() const {
    return GetDesc(DataEvents::LanguageCode()());
}

const DBTable<DBPlayerUpgrade>& DBPlayerUpgrade::Table() {
    using C = DBColumn<DBPlayerUpgrade>;
    static const DBTable<DBPlayerUpgrade> table(
        "DBPlayerUpgrade", {
                               C::Make("uid", &DBPlayerUpgrade::uid, SqlType::Varchar, ColumnFlag::Key),
                               C::Make("playerUid", &DBPlayerUpgrade::playerUid, SqlType::Varchar),
                               C::Make("upgrade_name", &DBPlayerUpgrade::upgrade_name, SqlType::Varchar),
                               C::Make("level", &DBPlayerUpgrade::level, SqlType::Integer),
                           });
    return table;
}
