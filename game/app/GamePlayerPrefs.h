#pragma once
// Typed front of the device's preference store: the names of the preference keys and their encodings.
// Every setter writes and then saves the store at once, so a crash right after it keeps the value.
//   flags      ints, 0 no / 1 yes; readers take any value above 0 as yes
//   doubles    invariant decimal text ("0.5")
//   dates      decimal text of DateTime::ToBinary (local times are negative numbers)
//   lists      items joined by ",", no spaces; a list first written while empty starts with a comma
// The mail reward and delete flags are not preferences: they are comma lists in the player's game-data
// row, saved with that row. Main thread only.
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

class GamePlayerPrefs {
public:
    // --- keys ---
    static constexpr const char* PREF_GAME_PLAYER_ID = "game_player_id";
    static constexpr const char* PREF_GAME_PLAYER_TOKEN = "game_token";
    static constexpr const char* PREF_ONE_SIGNAL_ID = "one_signal_user_id";
    static constexpr const char* PREF_IS_SAVE_ONE_SIGNAL_ID = "is_save_one_signal_user_id";
    static constexpr const char* PREF_ADS_CONFIG = "ads_config";
    static constexpr const char* PREF_CHECK_INTERS_FINISH = "check_inters_finish";
    static constexpr const char* PREF_INTERS_LAST_CLOSE_TIME = "time_inters_last_close";
    static constexpr const char* PREF_TIME_PAUSE_GAME = "time_pause_game";
    static constexpr const char* PREF_WATCH_REWARD_TIME = "time_watch_reward";
    static constexpr const char* PREF_MY_COUNTRY = "my_country";
    static constexpr const char* PREF_MY_LOCALIZE = "my_localize";
    static constexpr const char* PREF_FB_ID = "fb_id";
    static constexpr const char* PREF_FB_NAME = "fb_name";
    static constexpr const char* PREF_CUR_HERO = "cur_hero";
    static constexpr const char* PREF_CUR_MISSION = "cur_mission";
    static constexpr const char* PREF_CONFIG_FPS = "config_fps";
    // Kept for their stored meaning; nothing reads or writes them.
    static constexpr const char* PREF_CONFIG_FPS_60 = "config_fps_60";
    static constexpr const char* PREF_CONFIG_MUSIC = "config_music";
    static constexpr const char* PREF_CONFIG_SOUND = "config_sound";
    static constexpr const char* PREF_CONFIG_JOYSTICK_JUMP = "config_joystick_jump";
    static constexpr const char* PREF_TIME_UNLOCK_CHEST = "pref_time_unlock_chest";
    static constexpr const char* PREFT_LOAD_CACHE_IMAGES = "pref_load_cache_images_";
    static constexpr const char* PREFT_LOAD_CACHE_GEARS_VERSION = "pref_load_cache_gear_version";
    static constexpr const char* MAIL_DELETE = "pref_mail_delete";
    static constexpr const char* SHOW_WELCOME = "pref_show_welcome";
    static constexpr const char* PREF_HOME_NOTICE_CLICK = "pref_home_notice_click";
    static constexpr const char* PREF_SHOP_BUY_COUNT = "pref_shop_buy_count_";
    static constexpr const char* PREF_CUR_MISSION_STATS = "pref_cur_mission_stats";
    static constexpr const char* CURRENT_ENDLESS_FRAME = "pref_current_endless_frame";
    static constexpr const char* PREF_LAST_OFFER_FUSE = "pref_last_offer_fuse";
    // In use.
    static constexpr const char* PREF_CONFIG_DISABLE_TEST_MODE = "config_disable_test_mode";
    static constexpr const char* PREF_WATCHED_INTRO = "pref_watched_intro";
    static constexpr const char* PREF_LAST_PLAYED_DIFFICULTY = "pref_last_play_difficulty";
    static constexpr const char* PREF_OPEN_GAME_COUNT = "pref_open_game_count";
    static constexpr const char* PREF_CURRENT_GAME_DATE = "pref_current_game_date";
    static constexpr const char* PREF_WATCH_ADS_COUNT = "pref_watch_ads_count_";  // + advert location
    static constexpr const char* PREF_ADVERTISING_ID = "pref_advertising_id";
    static constexpr const char* PREF_SENT_ADS_ID_TO_SERVER = "pref_sent_ads_id_to_server";
    static constexpr const char* PREF_SHOW_UPDATE_MSG = "pref_show_update_msg";
    static constexpr const char* PREF_CLICK_RATE = "pref_click_rate";
    static constexpr const char* PREF_CLICK_LOGOUT = "pref_click_logout";
    static constexpr const char* PREF_FIRST_OPEN = "pref_first_open";
    static constexpr const char* LAST_TIME_STAMINA_ADS = "pref_last_time_stamina_ads";
    static constexpr const char* PREFT_LOAD_CACHE_GEARS = "pref_load_cache_gear";
    static constexpr const char* PREF_SHOULD_RELOAD_PLAYER_DATA = "pref_should_reload_player_data";
    static constexpr const char* MAIL_READ = "pref_mail_read";
    static constexpr const char* PLAYER_LAST_CONFIG = "pref_last_config";
    static constexpr const char* PREF_USER_MAP_SEGMENT = "pref_user_map_segment";
    static constexpr const char* PREF_LAST_OPEN_GAME = "pref_last_open_game";
    static constexpr const char* PREF_IN_SEGMENT_OFFLINE = "pref_in_segment_offline";
    static constexpr const char* PREF_CLIENT_LAST_VERSION = "pref_client_last_version";
    static constexpr const char* PREF_LAST_SHOW_ADS_RUBY = "pref_last_show_ads_ruby";
    static constexpr const char* PREF_SPLASH_SCREEN_BG = "pref_splash_screen_bg";
    static constexpr const char* PREF_INTER_MIN_ROOM = "pref_inter_min_room";
    static constexpr const char* PREF_FIRST_DROP_FINISH = "pref_first_drop_finish";
    static constexpr const char* UNLOCK_NEW_WORLD = "pref_unlock_new_world";
    static constexpr const char* CHOOSE_LOGIN_STATUS = "pref_choose_login_status";
    static constexpr const char* MIGRATED_PLAYER_UPGRADE = "pref_migrated_player_upgrade";
    static constexpr const char* OPEN_BATTLE_PASS_COUNT = "pref_open_battle_pass_count";
    static constexpr const char* CLICK_PLAY_COUNT = "pref_click_play_count";
    static constexpr const char* CLICK_PLAY_COUNT_LEVEL = "pref_click_play_count";  // + "_" + level per level
    static constexpr const char* ACHIVEMENT_NOTI = "pref_achievement_noti_";        // + task id
    static constexpr const char* SHOULD_SHOW_TUT = "pref_should_show_tut";
    static constexpr const char* RANK_ENDLESS_REWARD = "pref_rank_endless_reward";
    static constexpr const char* PREF_LOGGING_FB = "pref_logging_fb";
    static constexpr const char* PREF_LAST_PLAY_TIME = "pref_last_play_time";
    static constexpr const char* END_EVENT_NOTICE = "End_Event_Notice";

    // --- plain access; every setter saves ---
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // --- encodings ---
    // A missing key gives `defaultValue`; stored text that is not a number gives 0.
    static double GetDouble(const std::string& key, double defaultValue = 0);
    static void SetDouble(const std::string& key, double value);
    // None when the key is missing or empty (or, logged, holds text that is not a date).
    static std::optional<engine::DateTime> GetDate(const std::string& key);
    static void SetDate(const std::string& key, const engine::DateTime& date);
    // Stores the current local time.
    static void SetLastTimeNow(const std::string& key);
    // Whole seconds from the stored time to now, cut toward zero (negative when the stored time is ahead
    // of the clock); -1 when the key is missing, holds "0" or holds no date.
    static int CheckLastTime(const std::string& key);
    // Appends `item` to the comma list under `listKey` unless it is one of its items already.
    static void SetList(const std::string& listKey, const std::string& item);
    static bool IsInList(const std::string& listKey, const std::string& item);

    // --- mails ---
    static void SetMailRead(int mailId);
    static bool IsMailRead(int mailId);
    // Kept in the game-data row's user properties (`mail_rewards`, `mail_delete`), saved with that row.
    static void SetMailRewardReceive(int mailId);
    static bool IsMailRewardReceive(int mailId);
    static void SetMailDelete(int mailId);
    static bool IsMailDelete(int mailId);

    static void SetGearImageCacheOk(const std::string& gearId);
    static bool IsGearImageCache(const std::string& gearId);

    // --- counters ---
    static void IncreasePlayCountLevel(int level);
    static int GetPlayCountLevel(int level);
    static void IncreaseOpenGameCount();
    static int GetOpenGameCount();

    // --- single keys ---
    static std::string GetCurHeroID();
    static void SaveCurHeroID(const std::string& heroUid);
    static int GetCurMissionID();
    static void SaveCurMissionID(int missionId);
    static int GetConfigFPS();
    static void SetConfigFPS(int fps);
    static std::string GetOneSignalId();
    static void SaveOneSignalId(const std::string& id);
    static bool IsSaveOneSignalId();
    static void SetSaveOneSignalId(bool saved);
    static std::string GetAdsConfig();
    static void SaveAdsConfig(const std::string& config);
    static std::string GetLocalize();
    static void SaveLocalize(const std::string& languageCode);
    static bool IsWatchedIntro();
    static void SetWatchedIntro();
    static void SetReloadPlayerData(bool reload);
    // Always true: the player data is reloaded at every start whatever the stored flag says.
    static bool IsShouldReloadPlayerData() { return true; }
};
