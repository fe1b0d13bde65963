/*
 * Supplies remote configuration values with built-in defaults behind them. Awake builds the
 * default table and puts it into the service if that is already set up, else into a local store;
 * the static getters choose between the two in the same way. InitAsync gives the defaults to the
 * service, which switches the getters over to it, and fetches an override file on a worker thread.
 * Fetched values stay aside until ActivateFetched merges them over the defaults. Numeric reads go
 * through text and throw on failure, which the getters turn into the caller's default.
 */
#include "services/remote_config/MyFirebase.h"

#include <atomic>

#include "app/Constants.h"
#include "app/GamePlayerPrefs.h"
#include "app/SimpleLog.h"
#include "app/Singleton.h"
#include "data/DBHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/Invariant.h"
#include "engine/platform/Json.h"
#include "services/analytics/AnalyticsBackend.h"
#include "services/segments/UserSegmentUtils.h"

namespace {

struct Settings {
    std::string secondAttributionKey;  // supplied by the build configuration
    std::string facebookPageUrl = "https://www.facebook.com/";
    // Atomic, so it can be switched from one thread while InitAsync reads it on another.
    std::atomic<bool> backendAvailable{true};
};

Settings& Config() {
    static Settings settings;
    return settings;
}

// Both stores are read through this text form, so a value's stored type need not match the getter:
// the int 15 read as a string gives "15", and the string "15" can be read as an int.
std::string ValueText(const RemoteValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return engine::FormatFloat(*f);
    return std::get<std::string>(value);
}

std::string ResourceText(const char* path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    // A missing resource counts as empty text, so the default table can still be built without it.
    return asset ? asset->text : std::string();
}

// Throws instead of returning 0, so that a bad value cannot pass for a real zero;
// GetRemoteConfigInt catches it and answers with its caller's default. The message names the key
// but not the value.
int64_t ParseLong(const std::string& key, const std::string& text) {
    int64_t value = 0;
    if (!engine::TryParseLong(text, value)) throw std::invalid_argument("not a whole number: " + key);
    return value;
}

double ParseDouble(const std::string& key, const std::string& text) {
    double value = 0;
    if (!engine::TryParseFloat(text, value)) throw std::invalid_argument("not a number: " + key);
    return value;
}

// Maps a JSON value to the stored types: true becomes the text "true", 3 an int, 1.5 a float.
// Objects and arrays are kept as JSON text, so a structured setting can be written in the file
// without quoting it. Null gives nothing, and the key then keeps its default.
std::optional<RemoteValue> FromJson(const nlohmann::json& v) {
    if (v.is_boolean()) return RemoteValue(std::string(v.get<bool>() ? "true" : "false"));
    // Must come before is_number, which is true for integers as well and would turn them into
    // floats.
    if (v.is_number_integer()) return RemoteValue(int(v.get<int64_t>()));
    if (v.is_number()) return RemoteValue(v.get<float>());
    if (v.is_string()) return RemoteValue(v.get<std::string>());
    if (v.is_object() || v.is_array()) return RemoteValue(v.dump());
    return std::nullopt;
}

}  // namespace

// --- keys ----------------------------------------------------------------------------------------------

std::string MyFirebase::GetTestPrefix() {
    // The default table and the getters build their keys through the same functions, so both
    // switch together. In test mode "map_segment" becomes "test_map_segment", and an override file
    // has to use that prefixed name too.
    return Constants::TEST_MODE ? "test_" : "";
}
std::string MyFirebase::KEY_ADS_CONFIG() {
    return GetTestPrefix() + "ad_config_android";
}
std::string MyFirebase::LANGUAGE_ENABLE() {
    return GetTestPrefix() + "language_enable";
}
std::string MyFirebase::USER_SEGMENT_FILTER() {
    return GetTestPrefix() + "user_segment_filter";
}
std::string MyFirebase::OVERRIDE_SEGMENT() {
    return GetTestPrefix() + "override_segment";
}
std::string MyFirebase::MAP_SEGMENT() {
    return GetTestPrefix() + "map_segment";
}
std::string MyFirebase::SHOW_BUTTON_EVENT() {
    return GetTestPrefix() + "show_button_event";
}
std::string MyFirebase::CHOOSE_REWARD() {
    return GetTestPrefix() + "choose_reward";
}
std::string MyFirebase::DISABLE_POWER_REQUIRE() {
    return GetTestPrefix() + "disable_power_require";
}
std::string MyFirebase::BTN_LEADERBOARD() {
    return GetTestPrefix() + "btn_leaderboard";
}
std::string MyFirebase::KEY_CONFIG_SET_OVERRIDE() {
    // Changes with each version code and takes no test prefix: code 120 gives
    // "configset_android_120". It has no entry in the default table, so a value can come only from
    // the override file.
    return "configset_android_" + std::to_string(Constants::APP_VERSION_CODE);
}

// TestFetchAllValues prints a placeholder for these keys. A new key whose value must stay out of
// the log has to be added here.
bool MyFirebase::IsSecretKey(const std::string& key) {
    return key == IRONSOURCE_KEY || key == APPSFLYER_KEY;
}

void MyFirebase::SetSecondAttributionKey(const std::string& key) {
    // Has to be set before the component's Awake, which copies it into the default table; a later
    // change does not reach a table already built. The same holds for the page URL below.
    Config().secondAttributionKey = key;
}
void MyFirebase::SetFacebookPageUrl(const std::string& url) {
    Config().facebookPageUrl = url;
}
void MyFirebase::SetBackendAvailableForTests(bool available) {
    // Read at the start of InitAsync, so it must be set before that call.
    Config().backendAvailable = available;
}

// --- defaults ------------------------------------------------------------------------------------------

RemoteDefaults MyFirebase::LoadDefaultData() {
    std::string segmentFilter = ResourceText(kSegmentFilterResource);
    std::string arenaHeroBot = ResourceText(kArenaHeroBotResource);
    // The key functions and version code are evaluated now, so the table is a snapshot of the
    // settings at this moment. InitAsync passes on the same snapshot and does not build a new one.
    RemoteDefaults d = {
        {KEY_ADS_CONFIG(), GamePlayerPrefs::GetAdsConfig()},
        {KEY_APP_VERSION, Constants::APP_VERSION_CODE},
        {KEY_FACEBOOK_URL, Config().facebookPageUrl},
        {KEY_SERVER_MAINTAIN, 0},
        {KEY_SERVER_MAINTAIN_MSG, std::string("Hello")},
        {SHOW_BUTTON_GIFTCODE, 0},
        {REQUEST_TIME_OUT, 15},
        {LOG_LAST_EVENT, 3},
        {UPDATE_TIME_OUT, 5},
        {AUTO_CHECK_LANGUAGE, 0},
        {LANGUAGE_ENABLE(), std::string("en")},
        {FORCE_UPDATE, 0},
        {RETRY_AD_TIME, 1},
        {RETRY_AD_DELAY, 2},
        {USER_SEGMENT_FILTER(), segmentFilter},
        {SYNC_DATA_INTERVAL, 2},
        {SYNC_MAX_RETRY, 5},
        {LOG_FACEBOOK, 0},
        {TIME_TUTORIAL_SKIP, 5},
        {TIME_TUTORIAL_NEXT, 0},
        {OVERRIDE_SEGMENT(), std::string()},
        {MAP_SEGMENT(), 0},
        {AD_CLOSE_WAIT, 1.5f},
        {HOME_ADS_RUBY, 0},
        {POPUP_BUY_GOLD_STATUS, 0},
        {EQUIP_REQUIRE_LEVEL, 1},
        {ENABLE_UI_HITTED_EFFECT, 0},
        {IRONSOURCE_KEY, Constants::MEDIATION_APP_KEY()},
        {CLAIM_ALL_PERK_RUBY, 0},
        {INIT_REVIVE, 0},
        {MAX_RE_ROLL, 3},
        {LEVEL_RE_ROLL, 1},
        {SAVED_GAME_START, 0},
        {RUBY_INTER_REWARD, 0},
        {SHOP_LOCK_SHARD_TUT, std::string("Hero")},
        {SHOP_LOCK_CHEST_TUT, std::string("Equipment")},
        {DISABLE_EXIT_FIRST_RUN, 0},
        {DISABLE_JUM_BEFORE_TUT, 0},
        {DISABLE_TUT, 0},
        {IRS_RV_WAIT, 0.3f},
        {AD_BOOST_TYPE, 1},
        {DISABLE_INTER_SDK27, 0},
        {MERCHANT_REROLL, 1},
        {PERK_2ND_ANGEL, std::string("PerkHeal")},
        {ROOM_GACHA_TYPE, 0},
        {BP_REQUIRE_INTERNET, 1},
        {ENDLESS_REQUIRE_INTERNET, 1},
        {EVENT_REQUIRE_INTERNET, 1},
        {PREDICTION_TYPE, std::string("none")},
        {CHEST_FREE_FIRST, 1},
        {CHEST_OPEN_TYPE, 1},
        {DAILY_GIFT_X2, 0},
        // Registered, read by nothing.
        {SHOW_BUTTON_EVENT(), 0},
        {"interstitial_end_game", 0},
        {"interstitial_end_survival", 0},
        {"interstitial_end_strike", 0},
        {"login_only_agree_term", 1},
        {"inter_end_game_exclude_ads_count", 30},
        {"inter_end_game_win_count", 0},
        {"inter_end_game_lose_count", 0},
        {"inters_player_level", 4},
        {"reload_ad_all", 1},
        {CHOOSE_REWARD(), 0},
        {"offer_show_time", 1},
        {DISABLE_POWER_REQUIRE(), 0},
        {"gear_cache_batch_count", 5},
        {"popup_chest", 0},
        {"popup_shop", 1},
        {"mission_btn_home", 1},
        {"log_appsflyer", 0},
        {BTN_LEADERBOARD(), 1},
        {"btn_leaderboard_time", std::string("20/05/2020")},
        {"time_show_banner", 2},
        {"auto_receive_reward", 0.1f},
        {"arena_scale_hp", 5.0f},
        {"arena_competitor_normal", 1000},
        {"arena_competitor_easy", 5000},
        {"arena_competitor_hard", 10000},
        {"arena_hero_bot", arenaHeroBot},
        {"shop_tab", 0},
        {"buy_gold_ad", 1},
        {"buy_material_ad", 0},
        {"arena_matching_power", 40000},
        {"reroll_ruby", 0},
        {"init_ruby", 150},
        {"init_gold", 500},
        {"require_online", std::string()},
        {"perk_btn_position", std::string("right")},
        {"mediation_type", 1},
        {"att_location", std::string("splash")},
        {"enable_daily_gift", 1},
        {APPSFLYER_KEY, Config().secondAttributionKey},
    };
    return d;
}

// --- component -----------------------------------------------------------------------------------------

MyFirebase& MyFirebase::getInstance() {
    if (MyFirebase* existing = singleton_detail::Adopt<MyFirebase>(instance, false)) return *existing;
    engine::GameObject* host = engine::GameObject::Create("MyFirebase");
    return *host->AddComponent<MyFirebase>();
}

void MyFirebase::Awake() {
    // A duplicate leaves before it touches the defaults, so the values in use stay those of the
    // first component.
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    m_DefaultData = LoadDefaultData();
    // Before InitAsync the service is normally not set up, and the local store lets the getters
    // answer with defaults during start-up. Once the service has an instance the getters no longer
    // look at the local store, so the defaults must go to the service instead.
    if (RemoteConfigService::Instance().HasInstance())
        RemoteConfigService::Instance().SetDefaults(m_DefaultData);
    else
        LocalRemoteConfig::SetDefaults(&m_DefaultData);
    engine::DontDestroyOnLoad(GetGameObject());
}

engine::ConnectionPoint<void()>& MyFirebase::OnSceneLoaded() {
    // The default handler does nothing, so a scene can load before a listener is connected. Being
    // local to the function, the point is constructed before the start-up initialiser below uses
    // it.
    static engine::ConnectionPoint<void()> point{"MyFirebase.OnSceneLoaded", [] {}};
    return point;
}

namespace {
// Made on first use; touching it here lists it from start-up on.
[[maybe_unused]] const bool kSceneHookListed = (MyFirebase::OnSceneLoaded(), true);
}  // namespace

void MyFirebase::OnEnable() {
    // A duplicate that is waiting to be destroyed must not register, or each scene load would be
    // reported twice.
    if (instance.Get() != this) return;
    m_SceneCallbackId = engine::SceneManager::Instance().AddSceneLoadedCallback(
        [](const engine::Scene& scene) {
            SimpleLog::Log("OnSceneLoaded: ", scene.name, " Single");
            // The first call gets the connection point, the second runs what is connected to it.
            OnSceneLoaded()();
        });
}

void MyFirebase::OnDisable() {
    if (m_SceneCallbackId >= 0) engine::SceneManager::Instance().RemoveSceneLoadedCallback(m_SceneCallbackId);
    // Forgetting the id makes a second disable harmless and keeps a stale id from being removed
    // again.
    m_SceneCallbackId = -1;
}

void MyFirebase::OnApplicationPause(bool paused) {
    // Saves when the app goes to the background, not when it returns: a mobile system may end a
    // paused app without another call.
    if (!paused) return;
    DBHelper::PersitGameData();
    GamePlayerPrefs::SetDate(GamePlayerPrefs::PREF_LAST_PLAY_TIME, engine::DateTime::Now());
}

// --- start-up ------------------------------------------------------------------------------------------

engine::Task<void> MyFirebase::InitAsync() {
    SimpleLog::Log("MyFirebase: checking the backend");
    // Creates the component if needed, so its default table exists before it is handed over. The
    // reference is not used after the co_await, so the component may go away while the fetch runs.
    MyFirebase& self = getInstance();
    int status = Config().backendAvailable ? 0 : 7;
    if (status != 0) {
        SimpleLog::LogError("MyFirebase: backend not available, status ", status);
        // The service is left untouched on this path, so the getters go on reading the store that
        // Awake filled.
        m_FirebaseAvailable = false;
        co_return;
    }
    m_FirebaseAvailable = true;
    RemoteConfigService& service = RemoteConfigService::Instance();
    // This call also marks the service as set up, which moves the getters from the local store to
    // the service. Doing it before the fetch means they find defaults there while the file is
    // still being read.
    service.SetDefaults(self.m_DefaultData);
    AnalyticsBackend::SetCollectionEnabled(true);
    // Without a data folder the path stays empty; Fetch then looks for no file and succeeds with
    // no values.
    std::string path =
        engine::DataPath().empty() ? std::string() : engine::JoinPath(engine::DataPath(), kOverrideFile);
    // Named, not temporary: g++ 12 mishandles temporaries awaited across a suspension.
    engine::Task<bool> fetch =
        engine::RunOnWorkerThread([path] { return RemoteConfigService::Instance().Fetch(path); });
    // The result is only logged. Even after a successful fetch the getters return the old values
    // until ActivateFetched is called.
    bool fetched = co_await fetch;
    SimpleLog::Log("MyFirebase: fetch ", fetched ? "done" : "failed");
}

void MyFirebase::ActivateFetched() {
    // Kept apart from the fetch so that the caller picks the moment when settings change, instead
    // of having them change when the worker finishes.
    RemoteConfigService::Instance().Activate();
}

// --- getters -------------------------------------------------------------------------------------------

std::string MyFirebase::GetRemoteConfigString(const std::string& key, const std::string& defaultValue) {
    try {
        RemoteConfigService& service = RemoteConfigService::Instance();
        return service.HasInstance() ? service.GetString(key) : LocalRemoteConfig::StringValue(key);
    } catch (const std::exception&) {
        SimpleLog::LogWarning("RemoteConfig: key not found ", key);
        return defaultValue;
    }
}

// The default is returned when the key is missing or its text is not a whole number, for example a
// JSON true, which is stored as the text "true".
int MyFirebase::GetRemoteConfigInt(const std::string& key, int defaultValue) {
    try {
        RemoteConfigService& service = RemoteConfigService::Instance();
        return int(service.HasInstance() ? service.GetLong(key) : LocalRemoteConfig::LongValue(key));
    } catch (const std::exception&) {
        SimpleLog::LogWarning("RemoteConfig: key not found ", key);
        return defaultValue;
    }
}

float MyFirebase::GetRemoteConfigFloat(const std::string& key, float defaultValue) {
    try {
        RemoteConfigService& service = RemoteConfigService::Instance();
        return float(service.HasInstance() ? service.GetDouble(key) : LocalRemoteConfig::DoubleValue(key));
    } catch (const std::exception&) {
        SimpleLog::LogWarning("RemoteConfig: key not found ", key);
        return defaultValue;
    }
}

std::string MyFirebase::GetConfigSetName() {
    std::string name = GetRemoteConfigString(KEY_CONFIG_SET_OVERRIDE(), "");
    // A key without a value reads as empty, so empty means "no override". With version code 120
    // and no override the name is "update_120".
    if (!name.empty()) return name;
    return "update_" + std::to_string(Constants::APP_VERSION_CODE);
}

std::vector<std::string> MyFirebase::GetEnableLanguages() {
    std::string text = GetRemoteConfigString(LANGUAGE_ENABLE(), "en");
    std::vector<std::string> languages;
    // Without this exit the loop would return one empty name instead of an empty list.
    if (text.empty()) return languages;
    size_t start = 0;
    while (true) {
        // For "en,vi" the first comma is at 2, giving "en" and a new start of 3; no further comma
        // is found, so the rest, "vi", is added and the loop ends. Spaces are not trimmed, and
        // "en," yields a second, empty entry.
        size_t comma = text.find(',', start);
        languages.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return languages;
}

UserSegmentFilter MyFirebase::GetUserSegmentFilter() {
    std::string text = GetRemoteConfigString(USER_SEGMENT_FILTER(), "");
    // The default for this key is the same resource, so this covers a value that is empty, such as
    // an override set to "".
    if (text.empty()) text = ResourceText(kSegmentFilterResource);
    return UserSegmentFilter::FromJsonText(text);
}

bool MyFirebase::IsChooseReward() {
    return GetRemoteConfigInt(CHOOSE_REWARD(), 0) > 0;
}

void MyFirebase::TestFetchAllValues() {
    RemoteConfigService& service = RemoteConfigService::Instance();
    std::map<std::string, std::string> values;
    // Lists the store the getters are using at the moment, so the log shows the values they work
    // from.
    if (service.HasInstance())
        values = service.AllValues();
    else
        for (const auto& [key, value] : LocalRemoteConfig::s_Defaults) values[key] = ValueText(value);
    for (const auto& [key, value] : values)
        SimpleLog::Log("RemoteConfig: ", key, " - ", IsSecretKey(key) ? std::string("(set)") : value);
}

// Clears both stores and the handle but does not destroy the component. The attribution key and
// page URL in the settings are kept.
void MyFirebase::ResetForTests() {
    m_FirebaseAvailable = false;
    RemoteConfigService::Instance().Reset();
    LocalRemoteConfig::s_Defaults.clear();
    Config().backendAvailable = true;
    instance = nullptr;
}

// --- local store ---------------------------------------------------------------------------------------

void MyFirebase::LocalRemoteConfig::SetDefaults(const RemoteDefaults* defaults) {
    // Copies the table, so the store does not depend on the component's lifetime. Null empties it.
    s_Defaults = defaults ? *defaults : RemoteDefaults{};
}

std::string MyFirebase::LocalRemoteConfig::StringValue(const std::string& key) {
    auto it = s_Defaults.find(key);
    return it == s_Defaults.end() ? std::string() : ValueText(it->second);
}

// Has no check for a missing key: that arrives at ParseLong as empty text, and text that does not
// parse throws.
int64_t MyFirebase::LocalRemoteConfig::LongValue(const std::string& key) {
    return ParseLong(key, StringValue(key));
}

double MyFirebase::LocalRemoteConfig::DoubleValue(const std::string& key) {
    return ParseDouble(key, StringValue(key));
}

// --- local service -------------------------------------------------------------------------------------

RemoteConfigService& RemoteConfigService::Instance() {
    static RemoteConfigService service;
    return service;
}

void RemoteConfigService::SetDefaults(const RemoteDefaults& defaults) {
    std::lock_guard lock(m_Mutex);
    m_Defaults = defaults;
    // From here on the getters use this service, so the defaults are stored under the same lock
    // before the flag can be seen.
    m_HasInstance = true;
}

// Reads and parses without the lock, so getters on other threads are not held up by file access. A
// missing file is a success with no values; an unreadable file or one whose top level is not an
// object is a failure.
bool RemoteConfigService::Fetch(const std::string& filePath) {
    RemoteDefaults fetched;
    bool ok = true;
    if (!filePath.empty() && engine::FileExists(filePath)) {
        std::string error;
        auto text = engine::ReadTextFile(filePath);
        auto json = text ? engine::json::Parse(*text, &error) : std::nullopt;
        if (!json || !json->is_object()) {
            SimpleLog::LogError("RemoteConfig: cannot read ", filePath, ": ",
                                text ? error : "unreadable file", "; the defaults stay");
            ok = false;
        } else {
            for (auto it = json->begin(); it != json->end(); ++it)
                if (auto value = FromJson(it.value())) fetched[it.key()] = *value;
        }
    }
    std::lock_guard lock(m_Mutex);
    // Replaces the previous fetch, even with an empty map after a failure. Values already active
    // are not touched.
    m_Fetched = std::move(fetched);
    return ok;
}

void RemoteConfigService::Activate() {
    std::lock_guard lock(m_Mutex);
    // Merges instead of replacing: if one fetch held a and b and the next holds only a, then b
    // keeps its earlier active value until Reset.
    for (const auto& [key, value] : m_Fetched) m_Active[key] = value;
}

// Active values win over defaults: with a default of 15 and an active 30 the answer is 30. The
// result is a copy, so it stays valid after the lock is released.
std::optional<RemoteValue> RemoteConfigService::Find(const std::string& key) const {
    std::lock_guard lock(m_Mutex);
    if (auto it = m_Active.find(key); it != m_Active.end()) return it->second;
    if (auto it = m_Defaults.find(key); it != m_Defaults.end()) return it->second;
    return std::nullopt;
}

std::string RemoteConfigService::GetString(const std::string& key) const {
    auto value = Find(key);
    // A missing key gives an empty string here, whereas the numeric reads below throw, so callers
    // that need to notice it must test for empty.
    return value ? ValueText(*value) : std::string();
}

int64_t RemoteConfigService::GetLong(const std::string& key) const {
    auto value = Find(key);
    // Thrown for GetRemoteConfigInt to catch, so a missing key ends in the same fallback as text
    // that is not a number.
    if (!value) throw std::invalid_argument("missing key: " + key);
    return ParseLong(key, ValueText(*value));
}

double RemoteConfigService::GetDouble(const std::string& key) const {
    auto value = Find(key);
    if (!value) throw std::invalid_argument("missing key: " + key);
    return ParseDouble(key, ValueText(*value));
}

std::map<std::string, std::string> RemoteConfigService::AllValues() const {
    std::lock_guard lock(m_Mutex);
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : m_Defaults) values[key] = ValueText(value);
    // Written second so that active values overwrite defaults, the same precedence as in Find.
    for (const auto& [key, value] : m_Active) values[key] = ValueText(value);
    return values;
}

void RemoteConfigService::Reset() {
    std::lock_guard lock(m_Mutex);
    // Sends the getters back to the local store until SetDefaults is called again.
    m_HasInstance = false;
    m_Defaults.clear();
    m_Fetched.clear();
    m_Active.clear();
}
