/*
 * Turns typed values, dates and comma lists into entries of the preference store and back, and
 * keeps two mail lists in the player's game-data row instead. Preference writes end in SetInt,
 * SetFloat, SetString or DeleteKey, which save the store before returning; the richer encodings
 * are built on SetString and so inherit that. Mail rewards and deletions go through AddToMailField
 * and IsInMailField, which fetch the row afresh on each call. Both kinds of list share SplitList,
 * JoinList and Contains, but differ in how they treat an empty list and a repeated item.
 */
#include "app/GamePlayerPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/platform/Invariant.h"
#include "engine/platform/PreferenceStore.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// Splitting keeps empty items: "" is one empty item, so appending to it gives ",12".
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        // A comma at the very end leaves start equal to the text's length; find then reports no
        // comma and substr gives an empty last item, so "7," becomes "7" and "".
        size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// Undoes SplitList as long as no item holds a comma itself. An empty first item comes back as a
// leading comma: "" and "12" give ",12".
std::string JoinList(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += items[i];
    }
    return text;
}

// Compares whole items, which is why lists are split before a lookup: a text search for "1" would
// wrongly hit in "12,21".
bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// The user-property part of the current game-data row, created empty when missing; null without a row.
std::shared_ptr<DBGameData> GameDataWithProperties() {
    std::shared_ptr<DBGameData> gameData = DBHelper::GetGameData();
    if (!gameData) {
        SimpleLog::LogError("GamePlayerPrefs: no game data row for the mail flags");
        return nullptr;
    }
    // Fills the gap in the fetched object only; nothing is saved here, so a mere lookup does not
    // write the row.
    if (!gameData->data) gameData->data = std::make_shared<DBUserProperty>();
    return gameData;
}

// A mail list in the game-data row: the first id is written without a leading comma.
void AddToMailField(std::string DBUserProperty::*field, int mailId) {
    std::shared_ptr<DBGameData> gameData = GameDataWithProperties();
    if (!gameData) return;
    // A reference into the row's own data, so the assignments below change the object that is then
    // handed to SaveGameData.
    std::string& text = (*gameData->data).*field;
    std::string id = std::to_string(mailId);
    // Splitting an empty text would give one empty item and the result would be ",12"; this branch
    // stores "12". After that, adding 12 to "5,9" gives "5,9,12".
    if (text.empty()) {
        text = id;
    } else {
        std::vector<std::string> items = SplitList(text);
        if (!Contains(items, id)) {
            items.push_back(id);
            text = JoinList(items);
        }
    }
    // Reached for a repeated id as well, so the row is saved even when its list has not changed.
    DBHelper::SaveGameData(gameData);
}

bool IsInMailField(std::string DBUserProperty::*field, int mailId) {
    std::shared_ptr<DBGameData> gameData = GameDataWithProperties();
    // Without a row the answer is the same as for a mail that was never flagged; only the logged
    // error tells them apart.
    if (!gameData) return false;
    const std::string& text = (*gameData->data).*field;
    if (text.empty()) return false;
    return Contains(SplitList(text), std::to_string(mailId));
}

// Level 3 gives "pref_click_play_count_3". The suffix is needed because CLICK_PLAY_COUNT has the
// same text as the base used here.
std::string PlayCountLevelKey(int level) {
    return std::string(GamePlayerPrefs::CLICK_PLAY_COUNT_LEVEL) + "_" + std::to_string(level);
}

}  // namespace

int GamePlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void GamePlayerPrefs::SetInt(const std::string& key, int value) {
    // The value has to be set before the save, or the save would miss it. The other setters keep
    // the same order.
    Store().SetInt(key, value);
    Store().Save();
}

float GamePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void GamePlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
    Store().Save();
}

std::string GamePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}

void GamePlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
    Store().Save();
}

bool GamePlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

void GamePlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
    Store().Save();
}

double GamePlayerPrefs::GetDouble(const std::string& key, double defaultValue) {
    // Tested apart from the parse so that the two failures differ: with a default of 5, a missing
    // key gives 5 but unreadable text gives 0.
    if (!Store().HasKey(key)) return defaultValue;
    double value = 0;
    if (!engine::TryParseFloat(Store().GetString(key), value)) return 0;
    return value;
}

void GamePlayerPrefs::SetDouble(const std::string& key, double value) {
    SetString(key, engine::FormatFloat(value));
}

std::optional<engine::DateTime> GamePlayerPrefs::GetDate(const std::string& key) {
    std::string text = Store().GetString(key);
    if (text.empty()) return std::nullopt;
    int64_t binary = 0;
    if (!engine::TryParseLong(text, binary)) {
        SimpleLog::LogError("GamePlayerPrefs: the date under ", key, " cannot be read");
        return std::nullopt;
    }
    return engine::DateTime::FromBinary(binary);
}

void GamePlayerPrefs::SetDate(const std::string& key, const engine::DateTime& date) {
    // Written as text because the binary form is 64 bits wide and the store's integer entries are
    // read and written here as int. GetDate parses the same decimal form.
    SetString(key, engine::FormatInt(date.ToBinary()));
}

void GamePlayerPrefs::SetLastTimeNow(const std::string& key) {
    SetDate(key, engine::DateTime::Now());
}

int GamePlayerPrefs::CheckLastTime(const std::string& key) {
    // "0" has to be caught here: it parses as a number, so GetDate would return a date for it and
    // the caller would get a time span instead of -1.
    if (!Store().HasKey(key) || Store().GetString(key) == "0") return -1;
    std::optional<engine::DateTime> last = GetDate(key);
    if (!last) return -1;
    // Truncation works toward zero on both sides: 90.9 gives 90 and -2.7 gives -2.
    double seconds = std::trunc((engine::DateTime::Now() - *last).TotalSeconds());
    // Converting a double outside int's range is undefined in C++, so very long spans are clamped
    // to the limits first.
    return int(std::clamp(seconds, double(INT_MIN), double(INT_MAX)));
}

// A repeated item returns early, with no write and no save. Items must not contain a comma, since
// the next split would break them into pieces that no longer match.
void GamePlayerPrefs::SetList(const std::string& listKey, const std::string& item) {
    std::vector<std::string> items = SplitList(Store().GetString(listKey));
    if (Contains(items, item)) return;
    items.push_back(item);
    SetString(listKey, JoinList(items));
}

bool GamePlayerPrefs::IsInList(const std::string& listKey, const std::string& item) {
    // A missing or empty list splits into one empty item, so an empty `item` counts as present
    // while any other is not found.
    return Contains(SplitList(Store().GetString(listKey)), item);
}

void GamePlayerPrefs::SetMailRead(int mailId) {
    SetList(MAIL_READ, std::to_string(mailId));
}
bool GamePlayerPrefs::IsMailRead(int mailId) {
    return IsInList(MAIL_READ, std::to_string(mailId));
}

void GamePlayerPrefs::SetMailRewardReceive(int mailId) {
    AddToMailField(&DBUserProperty::mail_rewards, mailId);
}
bool GamePlayerPrefs::IsMailRewardReceive(int mailId) {
    return IsInMailField(&DBUserProperty::mail_rewards, mailId);
}
void GamePlayerPrefs::SetMailDelete(int mailId) {
    AddToMailField(&DBUserProperty::mail_delete, mailId);
}
bool GamePlayerPrefs::IsMailDelete(int mailId) {
    return IsInMailField(&DBUserProperty::mail_delete, mailId);
}

void GamePlayerPrefs::SetGearImageCacheOk(const std::string& gearId) {
    SetList(PREFT_LOAD_CACHE_GEARS, gearId);
}
bool GamePlayerPrefs::IsGearImageCache(const std::string& gearId) {
    return IsInList(PREFT_LOAD_CACHE_GEARS, gearId);
}

void GamePlayerPrefs::IncreasePlayCountLevel(int level) {
    std::string key = PlayCountLevelKey(level);
    // A level never counted reads as 0, so its first call stores 1.
    SetInt(key, GetInt(key, 0) + 1);
}

int GamePlayerPrefs::GetPlayCountLevel(int level) {
    return GetInt(PlayCountLevelKey(level), 0);
}

void GamePlayerPrefs::IncreaseOpenGameCount() {
    SetInt(PREF_OPEN_GAME_COUNT, GetOpenGameCount() + 1);
}
int GamePlayerPrefs::GetOpenGameCount() {
    return GetInt(PREF_OPEN_GAME_COUNT, 0);
}

std::string GamePlayerPrefs::GetCurHeroID() {
    return GetString(PREF_CUR_HERO, "");
}
void GamePlayerPrefs::SaveCurHeroID(const std::string& heroUid) {
    SetString(PREF_CUR_HERO, heroUid);
}
int GamePlayerPrefs::GetCurMissionID() {
    // Until a mission is saved the answer is 1, not 0.
    return GetInt(PREF_CUR_MISSION, 1);
}
void GamePlayerPrefs::SaveCurMissionID(int missionId) {
    SetInt(PREF_CUR_MISSION, missionId);
}
int GamePlayerPrefs::GetConfigFPS() {
    return GetInt(PREF_CONFIG_FPS, 60);
}
void GamePlayerPrefs::SetConfigFPS(int fps) {
    SetInt(PREF_CONFIG_FPS, fps);
}
std::string GamePlayerPrefs::GetOneSignalId() {
    return GetString(PREF_ONE_SIGNAL_ID, "");
}
void GamePlayerPrefs::SaveOneSignalId(const std::string& id) {
    SetString(PREF_ONE_SIGNAL_ID, id);
}
bool GamePlayerPrefs::IsSaveOneSignalId() {
    return GetInt(PREF_IS_SAVE_ONE_SIGNAL_ID, 0) > 0;
}
void GamePlayerPrefs::SetSaveOneSignalId(bool saved) {
    SetInt(PREF_IS_SAVE_ONE_SIGNAL_ID, saved ? 1 : 0);
}
std::string GamePlayerPrefs::GetAdsConfig() {
    return GetString(PREF_ADS_CONFIG, "");
}
void GamePlayerPrefs::SaveAdsConfig(const std::string& config) {
    SetString(PREF_ADS_CONFIG, config);
}
std::string GamePlayerPrefs::GetLocalize() {
    return GetString(PREF_MY_LOCALIZE, "en");
}
void GamePlayerPrefs::SaveLocalize(const std::string& languageCode) {
    SetString(PREF_MY_LOCALIZE, languageCode);
}
bool GamePlayerPrefs::IsWatchedIntro() {
    return GetInt(PREF_WATCHED_INTRO, 0) > 0;
}
void GamePlayerPrefs::SetWatchedIntro() {
    SetInt(PREF_WATCHED_INTRO, 1);
}
void GamePlayerPrefs::SetReloadPlayerData(bool reload) {
    SetInt(PREF_SHOULD_RELOAD_PLAYER_DATA, reload ? 1 : 0);
}
