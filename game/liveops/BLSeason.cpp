/*
 * Works out which season skin applies and swaps the game's texts for it. Each question starts from
 * the first config row, read afresh by FirstConfig, so a changed row takes effect on the next
 * call. Parse turns a custom season's file into keyed texts and substitutions, Loaded caches them
 * for one code at a time, and Localize, PerkWeight and ApplyTexts read that cache. MigrateData is
 * the one step that writes stored player data.
 */
#include "liveops/BLSeason.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "liveops/EventUtils.h"
#include "liveops/SeasonEventQueries.h"

namespace {
std::shared_ptr<DBSeasonEventConfig> FirstConfig() {
    auto rows = DBHelper::GetList<DBSeasonEventConfig>();
    return rows.empty() ? nullptr : rows.front();
}

// The cast keeps std::isspace defined for bytes above 127, which a signed char would pass as
// negative. All-blank text comes back empty.
std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Looks for the two characters backslash and n. Each pair shrinks to one line break, so the search
// goes on one place further.
std::string WithLineBreaks(std::string value) {
    for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
        value.replace(at, 2, "\n");
    return value;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    // Resuming behind the inserted text keeps a replacement that contains the old text from being
    // replaced again: "cat" to "cats" stops after one pass.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string DayMonthYear(const engine::DateTime& date) {
    return fmt::format("{:02}/{:02}/{:04}", date.Day(), date.Month(), date.Year());
}
}  // namespace

std::string BLSeason::Code() {
    auto row = FirstConfig();
    return row && !row->event_code.empty() ? row->event_code : kDefaultCode;
}

// The comparison is case-sensitive, so a code "halloween" counts as custom.
bool BLSeason::IsCustom() {
    return Code() != kDefaultCode;
}

bool BLSeason::IsPublic() {
    auto row = FirstConfig();
    return IsCustom() && row && row->data && row->data->bl_public == 1;
}

bool BLSeason::IsRunning() {
    auto row = FirstConfig();
    if (!row) return false;
    auto start = engine::DateTime::Parse(row->start_date);
    auto end = engine::DateTime::Parse(row->end_date);
    if (!start || !end) return false;
    engine::DateTime now = EventUtils::ServerNow();
    return !(now < *start) && !(*end < now);
}

// A hide date that does not parse gives false, so such a season is never hidden by date.
bool BLSeason::IsPastHide() {
    auto row = FirstConfig();
    if (!row) return false;
    auto hide = engine::DateTime::Parse(row->hide_date);
    return hide && *hide < EventUtils::ServerNow();
}

// The tester switch stands in for both the custom code and the public switch, but the hide date
// still applies to testers.
bool BLSeason::IsOn() {
    return (BLTester::IsOn() || IsPublic()) && !IsPastHide();
}

bool BLSeason::IsOtherEvent(const SeasonEventData* data) {
    if (!data) return false;
    std::string code = data->bl_event_code.value_or("");
    if (code.empty()) code = kDefaultCode;
    return code != Code();
}

void BLSeason::MigrateData() {
    if (!IsCustom()) return;
    try {
        auto gameData = DBHelper::GetGameData();
        if (!gameData || !gameData->data) return;
        // Without a stored record IsOtherEvent receives null and answers false, so nothing is
        // saved.
        if (!IsOtherEvent(gameData->data->season_event_data.get())) return;
        // The repository replaces a record of another code when it is read.
        DBHelper::GetSeasonEventData();
        DBHelper::SaveGameData(gameData);
    } catch (const std::exception& e) {
        engine::LogError("BLSeason: {}", e.what());
    }
}

std::optional<std::string> BLSeason::Localize(const std::string& key) {
    if (key.empty() || !IsCustom()) return std::nullopt;
    const auto& texts = Texts();
    auto found = texts.find(key);
    if (found == texts.end()) return std::nullopt;
    const std::string& value = found->second;
    // Texts without a brace skip the event lookup; without event info the placeholders stay as
    // written.
    if (value.find('{') == std::string::npos) return value;
    auto info = DBHelper::GetEventInfo(Code());
    if (!info) return value;
    return ReplaceAll(ReplaceAll(value, "{start}", DayMonthYear(info->StartDate)), "{end}", DayMonthYear(info->EndDate));
}

std::string BLSeason::Text(const std::string& key, const std::string& fallback) {
    return Localize(key).value_or(fallback);
}

// Each pair works on the result of the one before: with a to b, then b to c, "a" ends as "c".
std::string BLSeason::Substitute(std::string text, const std::vector<std::pair<std::string, std::string>>& subs) {
    for (const auto& [from, to] : subs) text = ReplaceAll(std::move(text), from, to);
    return text;
}

void BLSeason::ApplyTexts(engine::GameObject* root) {
    if (!root || !IsCustom()) return;
    const auto& subs = Substitutions();
    if (subs.empty()) return;
    for (engine::Text* label : root->GetComponentsInChildren<engine::Text>(true)) {
        if (!label || label->GetText().empty()) continue;
        std::string changed = Substitute(label->GetText(), subs);
        if (changed != label->GetText()) label->SetText(std::move(changed));
    }
}

int BLSeason::PerkWeight(const std::string& perkCode) {
    // Stricter than IsOn for the public: the season must also be running. Testers skip the date
    // check.
    if (!IsCustom() || !(BLTester::IsOn() || (IsPublic() && IsRunning()))) return 0;
    const auto& texts = Texts();
    auto found = texts.find("perk:" + perkCode);
    if (found == texts.end()) return 0;
    const std::string value = Trim(found->second);
    int weight = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), weight);
    // The whole trimmed text must be a number: "12" gives 12, while "12x" or an overflowing value
    // gives 0.
    return ec == std::errc() && end == value.data() + value.size() ? weight : 0;
}

// Callers get references into one static object that is refilled when the code changes, so they
// must not be kept across such a change.
const SeasonTexts& BLSeason::Loaded() {
    static std::string loadedCode;
    static SeasonTexts loaded;
    const std::string code = Code();
    if (code == loadedCode) return loaded;
    // Code never returns an empty text, so the first call always gets here. Noting the code before
    // loading means a missing file is not looked for again until the code changes.
    loadedCode = code;
    loaded = SeasonTexts{};
    if (code == kDefaultCode) return loaded;
    const std::string path = "blseason/" + MyUtils::ToLower(code) + "/texts";
    if (!engine::Resources::IsSafePath(path)) return loaded;
    if (auto file = engine::Resources::Load<engine::TextAsset>(path)) loaded = Parse(file->text);
    return loaded;
}

const std::map<std::string, std::string>& BLSeason::Texts() { return Loaded().texts; }

const std::vector<std::pair<std::string, std::string>>& BLSeason::Substitutions() { return Loaded().substitutions; }

SeasonTexts BLSeason::Parse(const std::string& fileText) {
    SeasonTexts parsed;
    size_t begin = 0;
    // The <= lets a last line without a line break through; begin then moves past the size and
    // ends the loop.
    while (begin <= fileText.size()) {
        size_t end = fileText.find('\n', begin);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c".
        size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos || equals == 0) continue;
        std::string value = WithLineBreaks(line.substr(equals + 1));
        // The old text of a substitution is taken untrimmed after "sub:", so "sub: cat" matches " cat".
        std::string untrimmed = line.substr(0, equals);
        size_t lead = untrimmed.find_first_not_of(" \t");
        if (lead != std::string::npos && untrimmed.compare(lead, 4, "sub:") == 0) {
            parsed.substitutions.emplace_back(untrimmed.substr(lead + 4), std::move(value));
            continue;
        }
        parsed.texts[Trim(untrimmed)] = std::move(value);
    }
    return parsed;
}

bool BLTester::IsOn() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->data && gameData->data->bl_tester > 0;
}
