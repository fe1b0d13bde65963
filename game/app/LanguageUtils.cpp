/*
 * Resolves a name code through a fixed chain: the season provider first, then the row's text in
 * the wanted language, then its English text, with the caller's default when there is no row.
 * LocalizeText sends its name code through this chain on enable, on start and on each
 * "OnLocalizeChange" notice, which it observes only between OnEnable and OnDisable.
 */
#include "app/LanguageUtils.h"

#include <algorithm>

#include "app/GameEvent.h"
#include "app/GamePlayerPrefs.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameLanguage.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace {
std::string Find(const std::map<std::string, std::string>& texts, const std::string& language) {
    auto it = texts.find(language);
    return it == texts.end() ? std::string() : it->second;
}
}  // namespace

void LanguageUtils::SetSeasonTextProvider(SeasonTextProvider provider) {
    s_SeasonTexts = std::move(provider);
}

std::string LanguageUtils::GetLocalizeString(const std::string& nameCode, const std::string& language,
                                             const std::string& defaultValue) {
    if (s_SeasonTexts)
        if (auto season = s_SeasonTexts(nameCode)) return *season;
    RowPtr<DBGameLanguage> row;
    try {
        row = DBHelper::GetItemById<DBGameLanguage>(nameCode);
    } catch (const std::exception& e) {
        // A failed lookup is logged and leaves row null, so the caller gets the default instead of
        // an exception.
        engine::LogError("Language lookup of {} failed: {}", nameCode, e.what());
    }
    if (!row || !row->languages) return defaultValue;
    // A row with neither the wanted nor the English text gives an empty string, not defaultValue,
    // and CheckExist then reports false.
    std::string text = Find(*row->languages, language);
    if (text.empty()) text = Find(*row->languages, "en");
    return text;
}

std::string LanguageUtils::GetLocalizeString(const std::string& nameCode, const std::string& defaultValue) {
    return GetLocalizeString(nameCode, GamePlayerPrefs::GetLocalize(), defaultValue);
}

std::string LanguageUtils::GetLocalizeShort(const std::string& nameCode) {
    return GetLocalizeString(nameCode, nameCode);
}

bool LanguageUtils::CheckExist(const std::string& nameCode) {
    return !GetLocalizeString(nameCode, "").empty();
}

void LocalizeText::OnEnable() {
    NotificationCenter::DefaultCenter()->AddObserver(this, "OnLocalizeChange");
    UpdateText();
}

void LocalizeText::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, "OnLocalizeChange");
}

void LocalizeText::Start() {
    UpdateText();
}

void LocalizeText::OnLocalizeChange() {
    UpdateText();
}

void LocalizeText::UpdateText() {
    engine::Text* label = GetGameObject()->GetComponent<engine::Text>();
    // The text on display is passed as the default, so a name code without a row keeps what the
    // label already shows.
    std::string text = LanguageUtils::GetLocalizeString(name_code, label ? label->GetText() : m_Text);
    if (isCap) text = MyUtils::ToUpper(text);
    m_Text = text;
    if (label) label->SetText(text);
}
