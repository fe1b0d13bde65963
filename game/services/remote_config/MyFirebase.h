#pragma once
// Remote configuration: typed getters by key that fall back to a table of local defaults. The service
// behind it is local (RemoteConfigService): the defaults, overridden by the optional file
// "remote_config.json" in the data folder, fetched on a worker thread and activated on the main thread.
// The key names of the whole game live here as static fields.
//
// Missing keys: a text key that exists nowhere reads as an empty text; a numeric key that exists nowhere
// (or does not parse) gives the caller's default with the warning "RemoteConfig: key not found <key>".
// Secret values (the advert-mediation app key, the second attribution key) are settings and are never
// written to the log.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

struct UserSegmentFilter;

using RemoteValue = std::variant<int, float, std::string>;
using RemoteDefaults = std::map<std::string, RemoteValue>;

class MyFirebase : public engine::Component {
public:
    // --- keys (the nine marked ones carry the test prefix in test builds: call them) ---
    static std::string KEY_ADS_CONFIG();
    static std::string LANGUAGE_ENABLE();
    static std::string USER_SEGMENT_FILTER();
    static std::string OVERRIDE_SEGMENT();
    static std::string MAP_SEGMENT();
    static std::string SHOW_BUTTON_EVENT();
    static std::string CHOOSE_REWARD();
    static std::string DISABLE_POWER_REQUIRE();
    static std::string BTN_LEADERBOARD();
    static std::string KEY_CONFIG_SET_OVERRIDE();  // "configset_android_" + version code
    static constexpr const char* KEY_STORE_URL = "appstore_url_android";
    static constexpr const char* KEY_APP_VERSION = "android_version";
    static constexpr const char* KEY_APP_VERSION_CODE = "android_version_code";
    static constexpr const char* KEY_APP_UPDATE_MESSAGE = "app_update_message";
    static constexpr const char* KEY_APP_POLICY_URL = "policy_url";
    static constexpr const char* KEY_APP_TOS_URL = "tos_url";
    static constexpr const char* KEY_SUPPORT_URL = "support_url";
    static constexpr const char* KEY_FACEBOOK_URL = "facebook_url";
    static constexpr const char* KEY_DISCORD_URL = "discord_url";
    static constexpr const char* KEY_SERVER_MAINTAIN = "server_maintain";
    static constexpr const char* KEY_SERVER_MAINTAIN_MSG = "server_maintain_msg";
    static constexpr const char* KEY_SERVER_MAINTAIN_LINK = "server_maintain_link";
    static constexpr const char* SHOW_BUTTON_GIFTCODE = "show_btn_gift_code";
    static constexpr const char* REQUEST_TIME_OUT = "request_time_out";
    static constexpr const char* LOG_LAST_EVENT = "log_last_event";
    static constexpr const char* UPDATE_TIME_OUT = "update_time_out";
    static constexpr const char* AUTO_CHECK_LANGUAGE = "auto_check_language";
    static constexpr const char* FORCE_UPDATE = "force_update";
    static constexpr const char* RETRY_AD_TIME = "retry_ad_time";
    static constexpr const char* RETRY_AD_DELAY = "retry_ad_delay";
    static constexpr const char* SYNC_DATA_INTERVAL = "sync_data_interval";
    static constexpr const char* SYNC_MAX_RETRY = "sync_max_retry";
    static constexpr const char* LOG_FACEBOOK = "log_facebook";
    static constexpr const char* TIME_TUTORIAL_SKIP = "time_tutorial_skip";
    static constexpr const char* TIME_TUTORIAL_NEXT = "time_tutorial_next";
    static constexpr const char* AD_CLOSE_WAIT = "ad_close_wait";
    static constexpr const char* HOME_ADS_RUBY = "home_ads_ruby";
    static constexpr const char* POPUP_BUY_GOLD_STATUS = "popup_buy_gold_status";
    static constexpr const char* EQUIP_REQUIRE_LEVEL = "equip_require_level";
    static constexpr const char* ENABLE_UI_HITTED_EFFECT = "enable_ui_hitted_effect";
    static constexpr const char* IRONSOURCE_KEY = "ironsource_key";
    static constexpr const char* CLIENT_NAME = "client_name";
    static constexpr const char* CLAIM_ALL_PERK_RUBY = "claim_all_perk_ruby";
    static constexpr const char* INIT_REVIVE = "init_revive";
    static constexpr const char* MAX_RE_ROLL = "max_re_roll";
    static constexpr const char* LEVEL_RE_ROLL = "level_re_roll";
    static constexpr const char* SAVED_GAME_START = "saved_game_start_15";
    static constexpr const char* RUBY_INTER_REWARD = "ruby_inter_reward";
    static constexpr const char* SHOP_LOCK_SHARD_TUT = "shop_lock_shard_tut";
    static constexpr const char* SHOP_LOCK_CHEST_TUT = "shop_lock_chest_tut";
    static constexpr const char* DISABLE_EXIT_FIRST_RUN = "disable_exit_first_run";
    static constexpr const char* DISABLE_JUM_BEFORE_TUT = "disable_jump_before_tut";
    static constexpr const char* DISABLE_TUT = "disable_tut";
    static constexpr const char* IRS_RV_WAIT = "irs_rv_wait";
    static constexpr const char* AD_BOOST_TYPE = "ad_boost_type";
    static constexpr const char* DISABLE_INTER_SDK27 = "disable_inter_sdk27";
    static constexpr const char* MERCHANT_REROLL = "merchant_reroll";
    static constexpr const char* PERK_2ND_ANGEL = "perk_2nd_angel";
    static constexpr const char* ROOM_GACHA_TYPE = "room_gacha_type";
    static constexpr const char* BP_REQUIRE_INTERNET = "bp_require_internet";
    static constexpr const char* ENDLESS_REQUIRE_INTERNET = "endless_require_internet";
    static constexpr const char* EVENT_REQUIRE_INTERNET = "event_require_internet";
    static constexpr const char* PREDICTION_TYPE = "prediction_type";
    static constexpr const char* CHEST_FREE_FIRST = "chest_free_first";
    static constexpr const char* CHEST_OPEN_TYPE = "chest_open_type";
    static constexpr const char* DAILY_GIFT_X2 = "daily_gift_x2";
    static constexpr const char* APPSFLYER_KEY = "appsflyer_key";
    static constexpr const char* API_HOST = "api_host";
    static constexpr const char* APPLOVIN_KEY = "applovin_key";
    static constexpr const char* CF_MERGE_TUT_TO_MAIN = "cf_merge_tut_to_main";

    static constexpr const char* kSegmentFilterResource = "Data/user_segment_filter";
    static constexpr const char* kArenaHeroBotResource = "Data/arena_hero_bot";
    static constexpr const char* kOverrideFile = "remote_config.json";

    // --- state ---
    static inline bool m_FirebaseAvailable = false;
    RemoteDefaults m_DefaultData;

    // The live component; creates a persistent object "MyFirebase" when there is none.
    static MyFirebase& getInstance();
    static engine::Task<void> InitAsync();
    // Makes the fetched values the ones the getters answer (the start-up calls it when available).
    static void ActivateFetched();

    static std::string GetRemoteConfigString(const std::string& key, const std::string& defaultValue);
    static int GetRemoteConfigInt(const std::string& key, int defaultValue);
    static float GetRemoteConfigFloat(const std::string& key, float defaultValue);

    static std::string GetConfigSetName();
    static std::vector<std::string> GetEnableLanguages();
    // Throws when the configured filter text is not a readable filter (callers that must not fail catch).
    static UserSegmentFilter GetUserSegmentFilter();
    static bool IsChooseReward();
    static std::string GetTestPrefix();
    static void TestFetchAllValues();

    // The defaults table: code values and the two built-in resources.
    static RemoteDefaults LoadDefaultData();
    static bool IsSecretKey(const std::string& key);

    // Settings of the build (never logged).
    static void SetSecondAttributionKey(const std::string& key);
    static void SetFacebookPageUrl(const std::string& url);
    // Tests: whether the backend's dependency check succeeds.
    static void SetBackendAvailableForTests(bool available);
    static void ResetForTests();

    // Run after every scene load, once the scene is in (the tutorial re-shows its step there). Default:
    // nothing.
    static engine::ConnectionPoint<void()>& OnSceneLoaded();

    class LocalRemoteConfig {
    public:
        static inline RemoteDefaults s_Defaults;
        static void SetDefaults(const RemoteDefaults* defaults);
        static std::string StringValue(const std::string& key);
        static int64_t LongValue(const std::string& key);   // throws when missing or not a whole number
        static double DoubleValue(const std::string& key);  // throws when missing or not a number
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    static inline engine::Handle<MyFirebase> instance;
    int m_SceneCallbackId = -1;
};

// The local stand-in of the backend's remote-configuration service.
class RemoteConfigService {
public:
    static RemoteConfigService& Instance();
    bool HasInstance() const { return m_HasInstance; }
    void SetDefaults(const RemoteDefaults& defaults);
    // Reads the override file; called on a worker thread. Answers false on an unreadable file.
    bool Fetch(const std::string& filePath);
    void Activate();
    // The value's text ("" for a missing key), or its number; numbers throw on a missing key.
    std::string GetString(const std::string& key) const;
    int64_t GetLong(const std::string& key) const;
    double GetDouble(const std::string& key) const;
    std::map<std::string, std::string> AllValues() const;
    void Reset();

private:
    std::optional<RemoteValue> Find(const std::string& key) const;
    bool m_HasInstance = false;
    RemoteDefaults m_Defaults;
    RemoteDefaults m_Fetched;
    RemoteDefaults m_Active;
    mutable std::mutex m_Mutex;
};
