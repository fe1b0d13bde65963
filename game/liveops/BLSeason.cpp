#include "liveops/BLSeason.h"

#include <cctype>
#include <charconv>

#include "app/MyUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/SeasonEventTables.h"
#include "engine/core/Resources.h"
#include "engine/platform/DateTime.h"
#include "liveops/EventUtils.h"

namespace {
std::shared_ptr<DBSeasonEventConfig> FirstConfig() {
    auto rows = DBHelper::GetList<DBSeasonEventConfig>();
    return rows.empty() ? nullptr : rows.front();
}

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

std::string WithLineBreaks(std::string value) {
    for (size_t at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1))
        value.replace(at, 2, "\n");
    return value;
}
}  // namespace

std::string BLSeason::Code() {
    auto row = FirstConfig();
    return row && !row->event_code.empty() ? row->event_code : kDefaultCode;
}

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

int BLSeason::PerkWeight(const std::string& perkCode) {
    if (!IsCustom() || !(BLTester::IsOn() || (IsPublic() && IsRunning()))) return 0;
    const auto& texts = Texts();
    auto found = texts.find("perk:" + perkCode);
    if (found == texts.end()) return 0;
    const std::string value = Trim(found->second);
    int weight = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), weight);
    return ec == std::errc() && end == value.data() + value.size() ? weight : 0;
}

const std::map<std::string, std::string>& BLSeason::Texts() {
    static std::string loadedCode;
    static std::map<std::string, std::string> texts;
    const std::string code = Code();
    if (code == loadedCode) return texts;
    loadedCode = code;
    texts.clear();
    if (code == kDefaultCode) return texts;
    const std::string path = "blseason/" + MyUtils::ToLower(code) + "/texts";
    if (!engine::Resources::IsSafePath(path)) return texts;
    if (auto file = engine::Resources::Load<engine::TextAsset>(path)) texts = ParseTexts(file->text);
    return texts;
}

std::map<std::string, std::string> BLSeason::ParseTexts(const std::string& fileText) {
    std::map<std::string, std::string> texts;
    size_t begin = 0;
    while (begin <= fileText.size()) {
        size_t end = fileText.find('\n', begin);
        if (end == std::string::npos) end = fileText.size();
        std::string line = fileText.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos || equals == 0) continue;
        std::string key = Trim(line.substr(0, equals));
        if (key.rfind("sub:", 0) == 0) continue;
        texts[key] = WithLineBreaks(line.substr(equals + 1));
    }
    return texts;
}

bool BLTester::IsOn() {
    auto gameData = DBHelper::GetGameData();
    return gameData && gameData->data && gameData->data->bl_tester > 0;
}
