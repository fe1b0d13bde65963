/*
 * Keeps the current player's rows in memory in front of the database and offers typed access to
 * currencies, user properties and configuration values. Accessors reach the game-data row through
 * GetGameData and change it in place. SaveGameData only schedules a write, and Tick, called
 * regularly, carries it out about a second later, while scene changes and pauses write at once.
 * Many setters change memory only, so their caller must follow them with SaveGameData.
 * Configuration getters read cached rows and fall back to the caller's default. All of this shares
 * one static state without locking, so calls must not overlap between threads.
 */
#include "data/DBHelper.h"

#include <chrono>

#include "data/DataUtils.h"
#include "engine/platform/PreferenceStore.h"
#include "data/DataEvents.h"
#include "data/tables/DBConfigVersion.h"
#include "data/tables/DBGameConfig.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Invariant.h"

namespace {

// Counted from the first unsaved request; later requests do not push the write back.
constexpr double kSaveDelaySeconds = 1.0;

// The steady clock does not jump when the device's time is changed, so a pending save is neither
// delayed nor hurried by it. Its starting point is arbitrary, so only differences between two
// readings mean anything.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Creates the map on the first write, so a map that was never written stays unset. The reference
// points into the optional and ends when that is reset.
template <typename Map>
Map& Ensure(std::optional<Map>& map) {
    if (!map) map.emplace();
    return *map;
}

// Gives null both for an unset map and for a missing key, and unlike operator[] it never inserts.
// The pointer leads into the map, so it must not be kept past an erase of that entry or a
// replacement of the map.
template <typename Map, typename Key>
auto Lookup(const std::optional<Map>& map, const Key& key) -> const typename Map::mapped_type* {
    if (!map) return nullptr;
    auto it = map->find(key);
    return it == map->end() ? nullptr : &it->second;
}

}  // namespace

namespace DBHelper {
namespace {

// The repository's own state: the cache, the current game-data and player rows and the delayed write.
struct StaticState {
    std::unique_ptr<MemoryCache> memoryCache = std::make_unique<MemoryCache>();
    // Belongs to one player id; GetGameData checks the id before reusing it.
    std::shared_ptr<DBGameData> cache_gameData;
    std::shared_ptr<DBPlayer> cache_player;
    // True while a delayed write is waiting for Tick.
    bool calledSaveGame = false;
    // Set when the last attempt to write the game data threw, and cleared by the next write that
    // succeeds.
    bool gameDataDirty = false;
    // Read only while calledSaveGame is true, in seconds of the clock that Now uses.
    double saveDueAt = 0;
    std::function<double()> realTimeNow;
    // Empty means not parsed yet; GetBPPassPrice fills it once.
    std::vector<int> bpPassPrice;
};

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
StaticState& State() {
    static StaticState state;
    return state;
}

double Now() {
    const auto& clock = State().realTimeNow;
    return clock ? clock() : SteadySeconds();
}

}  // namespace
}  // namespace DBHelper

// The reference dies when ResetForTests or ClearAllPlayerData replaces the cache object, so fetch
// it anew instead of storing it.
MemoryCache& DBHelper::Cache() {
    return *State().memoryCache;
}

// Assigning a fresh state also drops an installed clock, the parsed pass prices and a pending
// save. Listeners are told afterwards, when they already find the empty state.
void DBHelper::ResetForTests() {
    State() = StaticState{};
    DataEvents::CacheCleared()();
}

bool DBHelper::IsSavePending() {
    return State().calledSaveGame;
}

bool DBHelper::IsGameDataDirty() {
    return State().gameDataDirty;
}

// --- repository core ------------------------------------------------------------------------------

void DBHelper::ClearCache() {
    // Only the row cache is emptied. The current game-data and player rows and a pending save
    // stay, so unsaved progress is not lost here.
    Cache().ClearCache();
    DataEvents::CacheCleared()();
}

// Forgets the current rows and cancels the pending save before the database is wiped. If the old
// row stayed, a later Tick could write it back into the cleared table. The installed clock and the
// parsed pass prices are kept.
void DBHelper::ClearAllPlayerData() {
    ClearCache();
    StaticState& s = State();
    s.memoryCache = std::make_unique<MemoryCache>();
    s.cache_gameData.reset();
    s.cache_player.reset();
    s.calledSaveGame = false;
    s.gameDataDirty = false;
    DB().ClearAllPlayerData();
}

RowList<DBPlayerHero> DBHelper::GetListPlayerHeros() {
    EnsureLoaded<DBPlayerHero>();
    auto rows = Cache().GetListItems<DBPlayerHero>();
    // A cache without a list for this type yields an empty list, so callers can loop without a
    // check.
    return rows ? std::move(*rows) : RowList<DBPlayerHero>{};
}

// The database goes first: if it throws, the cached item stays and memory still agrees with what
// is stored.
void DBHelper::DeletePlayerEquipmentId(const std::string& uid) {
    DB().DeletePlayerEquipmentId(uid);
    Cache().DeleteId<DBPlayerEquipmentItem>(uid);
}

void DBHelper::DeletePlayerEquipmentIds(const std::vector<std::string>* uids) {
    if (!uids) return;
    DB().DeletePlayerEquipmentIds(uids);
    Cache().DeleteIds<DBPlayerEquipmentItem>(uids);
}

// --- game data --------------------------------------------------------------------------------------

std::shared_ptr<DBGameData> DBHelper::GetGameData() {
    StaticState& s = State();
    std::string id = GetPlayerId();
    // The id is compared on each call, so after SavePlayerId stores another one the next call
    // looks for that player's row.
    if (!s.cache_gameData || s.cache_gameData->playerUid != id) {
        // Dropped before the search, so that a player without a row gets null and not the previous
        // player's data.
        s.cache_gameData.reset();
        for (const RowPtr<DBGameData>& row : GetList<DBGameData>()) {
            if (row->playerUid == id) {
                s.cache_gameData = row;
                break;
            }
        }
    }
    // Runs on each call, for cached rows too, so a row altered in place since the last call is
    // normalised before it is handed out.
    if (s.cache_gameData) s.cache_gameData->Normalize();
    return s.cache_gameData;
}

// Makes the given row the current one at once, so readers see it before it is on disk. The write
// itself is left to Tick, or to a scene change or pause if that comes first.
void DBHelper::SaveGameData(const std::shared_ptr<DBGameData>& gameData) {
    engine::LogInfo("Save gamedata");
    if (!gameData) {
        engine::LogWarning("SaveGameData: no game data given");
        return;
    }
    StaticState& s = State();
    s.cache_gameData = gameData;
    // Listeners are told on each request, even when the write is already scheduled, but not for a
    // row without user properties.
    if (gameData->data) DataEvents::GameDataSaved()(*gameData);
    engine::LogInfo("Call save game check!");
    // Groups bursts into one write. A request at 10.0 sets the due time to 11.0; another at 10.6
    // returns here, and the write at 11.0 still holds its changes because it takes whatever row is
    // current then.
    if (s.calledSaveGame) return;
    s.calledSaveGame = true;
    s.saveDueAt = Now() + kSaveDelaySeconds;
}

// An empty function brings back the steady clock. A save already pending keeps the due time it got
// from the former clock.
void DBHelper::SetRealTimeClock(std::function<double()> realTimeNow) {
    State().realTimeNow = std::move(realTimeNow);
}

// Delayed saves depend on this being called repeatedly; no timer runs by itself.
void DBHelper::Tick() {
    if (State().calledSaveGame && Now() >= State().saveDueAt) InvokeSaveGameData();
}

void DBHelper::InvokeSaveGameData() {
    engine::LogInfo("Call save game save!");
    PersitGameData();
    // Cleared whether or not the write succeeded, so after a failure the next SaveGameData can
    // schedule another try. Until then IsGameDataDirty reports the failure.
    State().calledSaveGame = false;
}

// Having no row counts as success. A write that throws is logged and gives false, while the row
// stays in memory for a later attempt.
bool DBHelper::PersitGameData() {
    engine::LogInfo("Persit gamedata");
    StaticState& s = State();
    if (!s.cache_gameData) return true;
    try {
        AddNewItem<DBGameData>(s.cache_gameData);
        s.gameDataDirty = false;
        return true;
    } catch (const std::exception& e) {
        s.gameDataDirty = true;
        engine::LogError("PersitGameData: write failed, kept for the next save: {}", e.what());
        return false;
    }
}

// Writes without waiting for the due time. The pending flag is left alone, so a scheduled save
// still runs afterwards and picks up changes made in between.
void DBHelper::OnSceneChange() {
    PersitGameData();
}
void DBHelper::OnApplicationPause() {
    PersitGameData();
}

// Skips the delay and goes through ReplaceItems with a list holding just this row, where the
// ordinary save uses AddNewItem. The row becomes current even if the write fails, and the dirty
// flag then records that.
void DBHelper::ReplaceGameData(const std::shared_ptr<DBGameData>& gameData) {
    if (!gameData) return;
    State().cache_gameData = gameData;
    RowList<DBGameData> rows{gameData};
    try {
        ReplaceItems<DBGameData>(&rows);
        State().gameDataDirty = false;
    } catch (const std::exception& e) {
        State().gameDataDirty = true;
        engine::LogError("ReplaceGameData: write failed, kept for the next save: {}", e.what());
    }
}

std::shared_ptr<DBPlayer> DBHelper::GetPlayer() {
    StaticState& s = State();
    std::string id = GetPlayerId();
    if (!s.cache_player || s.cache_player->uid != id) {
        try {
            s.cache_player = DB().GetPlayer(id);
        } catch (const std::exception& e) {
            engine::LogError("GetPlayer: {}", e.what());
            // Leaves the slot empty after a failure, so the next call asks the database again.
            s.cache_player.reset();
        }
    }
    return s.cache_player;
}

// Written immediately, unlike game data, and an exception reaches the caller. By then the new row
// is already the current one in memory.
void DBHelper::SavePlayer(const std::shared_ptr<DBPlayer>& player) {
    State().cache_player = player;
    DB().SavePlayer(player);
}

std::string DBHelper::GetPlayerId() {
    return engine::PreferenceStore::Instance().GetString(PREF_GAME_PLAYER_ID, "");
}

// GetGameData and GetPlayer compare their cached rows with this id, so storing a different one
// makes both look up their row again.
void DBHelper::SavePlayerId(const std::string& id) {
    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    store.SetString(PREF_GAME_PLAYER_ID, id);
    store.Save();
}

// Stores the new id as the current one but creates no rows for it.
std::string DBHelper::CreateNewPlayerId() {
    std::string id = engine::NewGuid();
    SavePlayerId(id);
    return id;
}

// --- currencies -------------------------------------------------------------------------------------

namespace DBHelper {
namespace {
// Must run after the balance has changed, because gold and ruby are read from the row. The change
// is sent as a positive amount and the direction stands in value_type: spending 30 of 100 gold
// gives decrease, change 30, before 100, after 70.
void SendAssetChange(const DBGameData& data, const std::string& type, const std::string& valueType,
                     const std::string& location, int64_t change, int64_t before, int64_t after, Params* extra,
                     bool viaWorker, bool logMap) {
    Params local;
    // When the caller passes extra, these keys are written into the caller's own object and
    // replace entries with the same names.
    Params& params = extra ? *extra : local;
    params.Set("type", type);
    params.Set("location", location);
    params.Set("value_type", valueType);
    params.Set("gold", std::to_string(data.gold));
    params.Set("ruby", std::to_string(data.ruby));
    params.Set("level", std::to_string(data.level));
    params.Set("value_change", std::to_string(change));
    params.Set("value_after", std::to_string(after));
    params.Set("value_before", std::to_string(before));
    DataEvents::AssetChanged()(data, type, params, viaWorker, logMap);
    DataEvents::OnCurrencyChanged()(type, data);
}
}  // namespace
}  // namespace DBHelper

// Changes the row and reports it but does not save; as with the other currency functions, the
// caller follows up with SaveGameData.
void DBHelper::IncreaseGold(DBGameData& data, int64_t amount, const std::string& location, Params* extra) {
    int64_t before = data.gold;
    data.gold = before + amount;
    SendAssetChange(data, "gold", "increase", location, amount, before, data.gold, extra, false, true);
}

bool DBHelper::DecreaseGold(DBGameData& data, int64_t amount, const std::string& location, Params* extra) {
    // A negative amount would add gold, and one above the balance would leave it below zero.
    // Spending the exact balance is allowed. A refusal changes nothing and sends no event.
    if (amount < 0 || amount > data.gold) {
        engine::LogError("DecreaseGold refused: {} of {} gold at {}", amount, data.gold, location);
        return false;
    }
    int64_t before = data.gold;
    // Has to exist before the spent counter below is touched.
    if (!data.data) data.data = std::make_shared<DBUserProperty>();
    data.gold = before - amount;
    data.data->gold_spent += static_cast<int>(amount);
    // Gold held plus gold spent. With 100 held and 50 spent earlier, paying 30 leaves 70 held and
    // 80 spent, so the total stays 150.
    data.total_gold = data.gold + data.data->gold_spent;
    DataEvents::UserPropertyChanged()("gold_spent", std::to_string(data.data->gold_spent));
    SendAssetChange(data, "gold", "decrease", location, amount, before, data.gold, extra, false, true);
    return true;
}

void DBHelper::IncreaseRuby(DBGameData& data, int64_t amount, const std::string& location, Params* extra) {
    int64_t before = data.ruby;
    data.ruby = before + amount;
    SendAssetChange(data, "ruby", "increase", location, amount, before, data.ruby, extra, false, true);
}

// Follows the same refusal rule as DecreaseGold. Callers must check the result before handing out
// what was bought.
bool DBHelper::DecreaseRuby(DBGameData& data, int amount, const std::string& location, Params* extra) {
    if (amount < 0 || amount > data.ruby) {
        engine::LogError("DecreaseRuby refused: {} of {} ruby at {}", amount, data.ruby, location);
        return false;
    }
    int64_t before = data.ruby;
    if (!data.data) data.data = std::make_shared<DBUserProperty>();
    data.ruby = before - amount;
    data.data->ruby_spent += amount;
    DataEvents::UserPropertyChanged()("ruby_spent", std::to_string(data.data->ruby_spent));
    SendAssetChange(data, "ruby", "decrease", location, amount, before, data.ruby, extra, false, true);
    return true;
}

// The token count lives in the user properties, not on the row itself, so these are created if
// needed. A zero amount returns before that and sends no event.
void DBHelper::IncreaseBPToken(DBGameData& data, int amount, const std::string& location, Params* extra) {
    if (amount == 0) return;
    if (!data.data) data.data = std::make_shared<DBUserProperty>();
    int before = data.data->bp_token;
    data.data->bp_token = before + amount;
    SendAssetChange(data, "bp_token", "increase", location, amount, before, data.data->bp_token, extra, true,
                    true);
}

void DBHelper::ResetBPToken(DBGameData& data, const std::string& location, Params* extra) {
    if (!data.data) data.data = std::make_shared<DBUserProperty>();
    int before = data.data->bp_token;
    data.data->bp_token = 0;
    // The old count survives only in the event: dropping 40 tokens sends change 0, before 40 and
    // after 0.
    SendAssetChange(data, "bp_token", "increase", location, 0, before, 0, extra, true, false);
}

// --- user properties --------------------------------------------------------------------------------

namespace DBHelper {
namespace {
// For reading: creates nothing and gives null if the row or its properties are missing. The row
// owns the object, so use the pointer briefly and do not store it.
DBUserProperty* UserData() {
    auto gameData = GetGameData();
    return gameData ? gameData->data.get() : nullptr;
}

// For writing: creates missing properties on the current row, so the returned reference can be
// changed directly.
DBUserProperty& RequireUserData() {
    auto gameData = GetGameData();
    if (!gameData) {
        // Accessors run after start-up made the row; without one the change has nowhere to live.
        engine::LogError("DBHelper: no game data for player {}; value kept in a scratch row", GetPlayerId());
        // Static so that the reference outlives the call. It is emptied on each use, so values
        // from one such write do not show up in the next.
        static DBUserProperty scratch;
        scratch = DBUserProperty{};
        return scratch;
    }
    if (!gameData->data) gameData->data = std::make_shared<DBUserProperty>();
    return *gameData->data;
}
}  // namespace
}  // namespace DBHelper

std::string DBHelper::GetUserProperty(const std::string& key, const std::string& defaultValue) {
    DBUserProperty* user = UserData();
    const std::string* value = user ? Lookup(user->user_property, key) : nullptr;
    // A stored empty text counts as not set and gives the default, unlike in GetUserCustom, which
    // returns it as it is.
    return value && !value->empty() ? *value : defaultValue;
}

int DBHelper::GetUserPropertyInt(const std::string& key, int defaultValue) {
    int value = 0;
    // The default travels as text through GetUserProperty, so a missing key parses back to it. A
    // stored text that is not a number gives the default as well.
    return engine::TryParseInt(GetUserProperty(key, std::to_string(defaultValue)), value) ? value
                                                                                          : defaultValue;
}

// The unnamed flag has no effect. Each call requests the delayed save, so several in a row still
// lead to one write.
void DBHelper::SetUserProperty(const std::string& key, const std::string& value, bool) {
    Ensure(RequireUserData().user_property)[key] = value;
    SaveGameData(GetGameData());
}

// Changes memory only, and a missing key is simply ignored.
void DBHelper::ClearUserProperty(const std::string& key) {
    DBUserProperty* user = UserData();
    if (user && user->user_property) user->user_property->erase(key);
}

std::string DBHelper::GetUserCustom(const std::string& key, const std::string& defaultValue) {
    DBUserProperty* user = UserData();
    const std::string* value = user ? Lookup(user->custom, key) : nullptr;
    return value ? *value : defaultValue;
}

// Requests a save by itself, like SetUserProperty.
void DBHelper::SetUserCustom(const std::string& key, const std::string& value) {
    Ensure(RequireUserData().custom)[key] = value;
    SaveGameData(GetGameData());
}

int DBHelper::GetKey(const std::string& keyKind) {
    DBUserProperty* user = UserData();
    const int* value = user ? Lookup(user->keys, keyKind) : nullptr;
    return value ? *value : 0;
}

int DBHelper::GetHeroShard(const std::string& heroNameCode) {
    DBUserProperty* user = UserData();
    const int* value = user ? Lookup(user->shards, heroNameCode) : nullptr;
    return value ? *value : 0;
}

// Replaces the count instead of adding to it, and does not request a save.
void DBHelper::SetHeroShard(const std::string& heroNameCode, int count) {
    Ensure(RequireUserData().shards)[heroNameCode] = count;
}

// The first query for a code also records a time, so later queries return the same one. That entry
// is in memory until the game data is next saved.
engine::DateTime DBHelper::GetChestTime(const std::string& code) {
    int freeFirst = DataEvents::RemoteConfigInt()("chest_free_first", 1);
    engine::DateTime now = engine::DateTime::Now();
    auto& times = Ensure(RequireUserData().chest_time);
    auto it = times.find(code);
    if (it != times.end()) return it->second;
    // With the setting above zero, the first time is put ten days back, so a wait shorter than
    // that already counts as over. Otherwise the wait starts now.
    engine::DateTime stored = freeFirst > 0 ? now.AddDays(-10) : now;
    times[code] = stored;
    return stored;
}

void DBHelper::SetChestTime(const std::string& code, const engine::DateTime& time) {
    Ensure(RequireUserData().chest_time)[code] = time;
}

std::optional<engine::DateTime> DBHelper::GetOfferStartTime(bool isFuse, const std::string& code) {
    DBUserProperty* user = UserData();
    if (!user) return std::nullopt;
    // The two kinds live in separate maps, so one code can have a fuse time and an offer time at
    // once.
    const engine::DateTime* value = Lookup(isFuse ? user->fuse_time : user->offer_time, code);
    return value ? std::optional<engine::DateTime>(*value) : std::nullopt;
}

void DBHelper::SetOfferStartTime(const std::string& code, bool isFuse, const engine::DateTime& time) {
    DBUserProperty& user = RequireUserData();
    Ensure(isFuse ? user.fuse_time : user.offer_time)[code] = time;
}

void DBHelper::ClearFuseTime() {
    // Leaves an empty map instead of an unset one; Lookup answers both the same way.
    RequireUserData().fuse_time = std::map<std::string, engine::DateTime>{};
}

std::optional<engine::DateTime> DBHelper::GetOfferPopupTime(const std::string& code) {
    DBUserProperty* user = UserData();
    const engine::DateTime* value = user ? Lookup(user->offer_popup_time, code) : nullptr;
    return value ? std::optional<engine::DateTime>(*value) : std::nullopt;
}

void DBHelper::SetOfferPopupTime(const std::string& code, const engine::DateTime& time) {
    Ensure(RequireUserData().offer_popup_time)[code] = time;
}

int DBHelper::GetShopBuy(const std::string& itemCode) {
    DBUserProperty* user = UserData();
    const int* value = user ? Lookup(user->shop_buy, itemCode) : nullptr;
    return value ? *value : 0;
}

// Stores the new count itself, so a caller that counts a purchase reads GetShopBuy first and adds
// to it.
void DBHelper::SetShopBuy(const std::string& itemCode, int count) {
    Ensure(RequireUserData().shop_buy)[itemCode] = count;
}

std::string DBHelper::GetUserSkin(const std::string& code) {
    DBUserProperty* user = UserData();
    const std::string* value = user ? Lookup(user->skins, code) : nullptr;
    return value ? *value : std::string();
}

void DBHelper::SetUserSkin(const std::string& code, const std::string& skin) {
    Ensure(RequireUserData().skins)[code] = skin;
}
// Overwrites the entry and does not erase it, so the code remains a key in the map.
void DBHelper::ClearSkin(const std::string& code) {
    SetUserSkin(code, "");
}

// Skin counters are kept as text among the user properties, with the code inside the key: code abc
// uses skin_abc_shard. Setting one therefore requests a save, which SetHeroShard does not.
int DBHelper::GetSkinShard(const std::string& code) {
    return GetUserPropertyInt("skin_" + code + "_shard", 0);
}
void DBHelper::SetSkinShard(const std::string& code, int count) {
    SetUserProperty("skin_" + code + "_shard", std::to_string(count));
}
// A missing or unreadable entry reads as 0, which means locked.
bool DBHelper::IsSkinUnlocked(const std::string& code) {
    return GetUserPropertyInt("skin_" + code + "_ul", 0) > 0;
}
void DBHelper::SetSkinUnlocked(const std::string& code) {
    SetUserProperty("skin_" + code + "_ul", "1");
}
int DBHelper::GetSkinButton() {
    return GetUserPropertyInt("skin_button", 0);
}
void DBHelper::SetSkinButton(int count) {
    SetUserProperty("skin_button", std::to_string(count));
}

// Returns the stored object itself, so the caller's changes land in the game data but still need a
// save. The check map is created along with it, so a new object can be used directly. The unnamed
// parameter is ignored.
std::shared_ptr<DailyGiftData> DBHelper::GetPlayerDailyGift(int) {
    DBUserProperty& user = RequireUserData();
    if (!user.daily_gift) {
        user.daily_gift = std::make_shared<DailyGiftData>();
        user.daily_gift->check = std::map<int, int>{};
    }
    return user.daily_gift;
}

// Copies the power figures supplied by the event hook into the row and requests a save. Without a
// row it does nothing.
void DBHelper::UpdateHeroStats() {
    auto gameData = GetGameData();
    if (!gameData) return;
    auto [total, best] = DataEvents::HeroTotalPower()();
    gameData->total_power = static_cast<int>(total);
    gameData->best_hero = static_cast<int>(best);
    SaveGameData(gameData);
}

engine::DateTime DBHelper::GetLastLogin() {
    return engine::DateTime::Now();
}

// --- configuration values ---------------------------------------------------------------------------

std::shared_ptr<DBGameConfig> DBHelper::GetGameConfigByName(const std::string& name) {
    try {
        EnsureLoaded<DBGameConfig>();
    } catch (const std::exception& e) {
        // A table that cannot be loaded is treated like a missing name, so the getters below
        // return their defaults and do not throw.
        engine::LogInfo("List error:{}", e.what());
        return nullptr;
    }
    return Cache().GetItem<DBGameConfig>(name);
}

std::string DBHelper::GetConfigString(const std::string& name, const std::string& defaultValue) {
    return GetGameConfigString(name, defaultValue).second;
}

int DBHelper::GetConfigInt(const std::string& name, int defaultValue) {
    return GetGameConfigInt(name, defaultValue).second;
}

float DBHelper::GetConfigFloat(const std::string& name, float defaultValue) {
    return GetGameConfigFloat(name, defaultValue).second;
}

// The flag tells a configured value from the default, even when both are the same text.
std::pair<bool, std::string> DBHelper::GetGameConfigString(const std::string& name,
                                                           const std::string& defaultValue) {
    auto row = GetGameConfigByName(name);
    return row ? std::pair{true, row->value} : std::pair{false, defaultValue};
}

std::pair<bool, int> DBHelper::GetGameConfigInt(const std::string& name, int defaultValue) {
    auto row = GetGameConfigByName(name);
    int value = 0;
    // The flag is true only if the row exists and its text parses; a row with unreadable text
    // gives false and the default.
    if (row && engine::TryParseInt(row->value, value)) return {true, value};
    return {false, defaultValue};
}

std::pair<bool, float> DBHelper::GetGameConfigFloat(const std::string& name, float defaultValue) {
    auto row = GetGameConfigByName(name);
    float value = 0;
    if (row && engine::TryParseFloat(row->value, value)) return {true, value};
    return {false, defaultValue};
}

// The default is text as well, so it passes through the same parser as a configured value.
int DBHelper::GetConfigMinutes(const std::string& name, const std::string& defaultText) {
    return DataUtils::ParseMinutes(GetConfigString(name, defaultText));
}

// Asks the database on each call, so a version written a moment ago is seen without clearing the
// cache.
int DBHelper::GetVersionInt(const std::string& tableName, int defaultValue) {
    try {
        auto row = DB().GetConfigVersion(tableName);
        return row ? row->version : defaultValue;
    } catch (const std::exception& e) {
        engine::LogError("GetVersionInt: {}", e.what());
        return defaultValue;
    }
}

// Takes the name from the first version row. No rows or a failed read give the word null as text,
// so the result can be logged or sent directly.
std::string DBHelper::GetConfigSetName() {
    try {
        auto rows = DB().GetConfigVersions();
        if (!rows || rows->empty()) return "null";
        return rows->front()->config_set_name;
    } catch (const std::exception& e) {
        engine::LogError("GetConfigSetName: {}", e.what());
        return "null";
    }
}

// Parses the list once and keeps it, so a later change of the setting is not noticed until
// ResetForTests. The text 100,200,400 becomes three prices.
const std::vector<int>& DBHelper::GetBPPassPrice() {
    std::vector<int>& prices = State().bpPassPrice;
    if (!prices.empty()) return prices;
    std::string text = GetConfigString("bp_pass_price", "100,200,400");
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        int price = 0;
        // An unreadable piece becomes 0 and is not skipped, so the prices after it keep their
        // index. For the last piece comma is npos, and the huge length makes substr run to the end
        // of the text.
        if (!engine::TryParseInt(text.substr(start, comma - start), price)) price = 0;
        prices.push_back(price);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return prices;
}

// Clamps the index to the list: with 100,200,400, index -1 gives 100, index 1 gives 200 and index
// 5 gives 400.
int DBHelper::GetPriceBPByPass(int index) {
    const std::vector<int>& prices = GetBPPassPrice();
    if (prices.empty()) return 0;
    if (index < 0) index = 0;
    return static_cast<size_t>(index) >= prices.size() ? prices.back() : prices[static_cast<size_t>(index)];
}

// Looks up one setting per rarity, for example skin_shard_2. The result -1 means none is
// configured, so check for it before comparing shard counts.
int DBHelper::SkinShardRequire(int rarity) {
    return GetConfigInt("skin_shard_" + std::to_string(rarity), -1);
}
int DBHelper::SkinCost(int rarity) {
    return GetConfigInt("skin_cost_" + std::to_string(rarity), -1);
}
// Off unless the setting is a number above zero.
bool DBHelper::EnableEndlessReward() {
    return GetConfigInt("cf_endless_reward_enable", 0) > 0;
}
