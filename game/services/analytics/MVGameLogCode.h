/*
 * Defines two sets of compile-time text constants, one for events and one for user properties,
 * together with the lookups that work on them. Callers name an event by its constant, and the
 * constant's value is what the lookups compare, so a value can be short or odd while the code name
 * stays readable. Events pass through a forwarding list and a token map, while properties pass
 * through a plain allow-list. Nothing here holds changing state, and no object of either struct is
 * needed.
 */
#pragma once
// The analytics vocabulary: every event name the game sends (code name -> name actually sent), the
// attribution forwarding tables and the user-property names with the gate of properties ever sent.
#include <array>
#include <map>
#include <optional>
#include <string>

// No two event constants share a value, and a new one should keep it so, or two events could not
// be told apart once sent. A new constant also needs a row in AllNames and a larger array size in
// both its declaration and its definition. Renaming an identifier leaves the sent text alone;
// editing a value changes the event itself.
struct MVGameLogCode {
    // Allowed by enableAdjustEvent but without an entry in the token map, so GetAdjustToken
    // answers none for it. From here to receive_weekly_gift, the sent text equals the code name.
    static constexpr const char* room_start = "room_start";
    static constexpr const char* room_clear = "room_clear";
    static constexpr const char* room_end = "room_end";
    static constexpr const char* room_restart_ask = "room_restart_ask";
    static constexpr const char* room_restart_ok = "room_restart_ok";
    static constexpr const char* room_restart_cancel = "room_restart_cancel";
    static constexpr const char* room_event_refund = "room_event_refund";
    static constexpr const char* revive_show = "revive_show";
    static constexpr const char* revive_free = "revive_free";
    static constexpr const char* revive_ads = "revive_ads";
    static constexpr const char* revive_gem = "revive_gem";
    static constexpr const char* revive_gem_to_shop = "revive_gem_to_shop";
    static constexpr const char* revive_cancel = "revive_cancel";
    static constexpr const char* scene_shop = "scene_shop";
    static constexpr const char* shop_item_click = "shop_item_click";
    // A different event from show_offer further down, which is sent as "O1"; the two must not be
    // swapped for each other. The same goes for offer_click and click_offer.
    static constexpr const char* offer_show = "offer_show";
    static constexpr const char* offer_click = "offer_click";
    static constexpr const char* run_start = "run_start";
    static constexpr const char* run_quit = "run_quit";
    static constexpr const char* run_continue = "run_continue";
    // The one run event on the forwarding list; run_start, run_quit and run_continue get "" from
    // GetAdjustToken.
    static constexpr const char* run_complete = "run_complete";
    static constexpr const char* session_resume = "session_resume";
    static constexpr const char* session_pause = "session_pause";
    static constexpr const char* session_quit = "session_quit";
    static constexpr const char* button_play_click = "button_play_click";
    static constexpr const char* reroll_ruby = "reroll_ruby";
    static constexpr const char* reroll_ad = "reroll_ad";
    static constexpr const char* claim_all_ad = "claim_all_ad";
    static constexpr const char* claim_all_ruby = "claim_all_ruby";
    static constexpr const char* perk_ad = "perk_ad";
    static constexpr const char* ad_boost_show = "ad_boost_show";
    static constexpr const char* ad_boost = "ad_boost";
    static constexpr const char* ad_boost_cancel = "ad_boost_cancel";
    static constexpr const char* merchant_buy = "merchant_buy";
    static constexpr const char* stamina_show = "stamina_show";
    // The one stamina event on the forwarding list. The show, ruby and ads variants are not on it.
    static constexpr const char* stamina_buy = "stamina_buy";
    static constexpr const char* stamina_ruby = "stamina_ruby";
    static constexpr const char* stamina_ads = "stamina_ads";
    static constexpr const char* asset_change = "asset_change";
    static constexpr const char* chest_collect = "chest_collect";
    static constexpr const char* talent_upgrade = "talent_upgrade";
    static constexpr const char* item_upgrade = "item_upgrade";
    static constexpr const char* event_start = "event_start";
    static constexpr const char* event_recharge = "event_recharge";
    static constexpr const char* first_iap = "first_iap";
    static constexpr const char* show_treasure = "show_treasure";
    static constexpr const char* treasure = "treasure";
    static constexpr const char* show_start_chest = "show_start_chest";
    static constexpr const char* change_best_room = "change_best_room";
    static constexpr const char* unlock_skin = "unlock_skin";
    static constexpr const char* buy_skin = "buy_skin";
    static constexpr const char* play_skin = "play_skin";
    static constexpr const char* choose_skin = "choose_skin";
    static constexpr const char* receive_weekly_gift = "receive_weekly_gift";
    // The sent text drops the trailing underscore of the code name, and AllNames pairs "hero_die_"
    // with "hero_die". From here on, the value often differs from the identifier, so always pass
    // the constant and never its name as text.
    static constexpr const char* hero_die_ = "hero_die";
    // The short codes are matched exactly, including case and length. "Ad1" and the other longer
    // codes start with the whole value of watch_ad_reward, "Ad", so a prefix test would mix them
    // up.
    static constexpr const char* ad_button_click = "Ad1";
    static constexpr const char* click_email = "ce";
    // The tutorial codes in use are "t1", "t4" and "t5"; they do not run on without gaps, so do
    // not compute one from another.
    static constexpr const char* tutorial_start_ = "t1";
    static constexpr const char* ad_click = "Ad2";
    // Differs from click_shop, "cl1", in the last character alone.
    static constexpr const char* click_offer = "cl0";
    static constexpr const char* tutorial_complete_ = "t4";
    static constexpr const char* ad_fail = "Ad3";
    static constexpr const char* click_shop = "cl1";
    static constexpr const char* tutorial_skip_ = "t5";
    static constexpr const char* ad_got_reward = "AdA";
    // On the forwarding list, so GetAdjustToken answers none for "api" rather than "".
    static constexpr const char* arena_purchase_item = "api";
    // Of the codes "S2", "S3" and "S4", the list of forwardable names holds "S4" alone.
    static constexpr const char* shop_buy_item = "S2";
    static constexpr const char* ad_skip = "Ad4";
    static constexpr const char* ads_banner_show = "abs";
    static constexpr const char* shop_get_free_item = "S3";
    static constexpr const char* ad_success = "AdB";
    static constexpr const char* show_home_ads_ruby = "har";
    static constexpr const char* shop_purchase_item = "S4";
    static constexpr const char* log_time = "lt";
    static constexpr const char* watch_home_ads_ruby = "whar";
    // Of the two codes "O1" and "O2", the second, purchase_offer, is forwardable and this one is
    // not.
    static constexpr const char* show_offer = "O1";
    static constexpr const char* ad_interstitial_show = "inter_show";
    static constexpr const char* show_buy_gold = "sbg";
    static constexpr const char* purchase_offer = "O2";
    static constexpr const char* ad_interstitial_fail = "inter_fail";
    static constexpr const char* click_ads_buy_gold = "abg";
    static constexpr const char* offer_facebook = "Ofb";
    static constexpr const char* ad_interstitial_success = "inter_success";
    static constexpr const char* click_ruby_buy_gold = "rbg";
    static constexpr const char* click_login_facebook = "cfb";
    // The save_me codes "As1" to "As6", "Asa" and "Asb" are spread over the lines below, in
    // between other groups. Look through all of them before giving a new event a value that starts
    // with "As".
    static constexpr const char* save_me_ad_click = "As1";
    // Several codes of this group extend another one: "CBf" and "CBf2", "CBe" and "CBe2", "CBm"
    // and "CBmo". They are separate events, which an exact comparison keeps apart.
    static constexpr const char* start_check_bundle = "CBs";
    static constexpr const char* click_home_start = "ch";
    static constexpr const char* save_me_ad_success = "As2";
    static constexpr const char* finish_check_bundle = "CBf";
    // Forwardable, though without a token of its own.
    static constexpr const char* event_shop_purchase = "Ep";
    static constexpr const char* save_me_ad_skip = "As3";
    static constexpr const char* error_check_bundle = "CBe";
    static constexpr const char* show_error = "Pe";
    static constexpr const char* save_me_ad_no_fill = "As4";
    static constexpr const char* finish_check_bundle_2 = "CBf2";
    static constexpr const char* level_up_hero = "Hl";
    static constexpr const char* save_me_ruby_click = "As5";
    static constexpr const char* error_check_bundle_2 = "CBe2";
    static constexpr const char* evolve_hero = "He";
    static constexpr const char* save_me_revive = "As6";
    static constexpr const char* retry_check_bundle = "CBr";
    static constexpr const char* unlock_hero = "Hu";
    static constexpr const char* show_save_me = "Asa";
    static constexpr const char* msg_update_bundle = "CBm";
    // Differs from evolve_hero, "He", in case alone. Lower-casing names or comparing them without
    // regard to case would merge the two events.
    static constexpr const char* auto_equip = "HE";
    static constexpr const char* save_me_skip = "Asb";
    static constexpr const char* msg_update_bundle_ok = "CBmo";
    // "Ak", "Ak1" and "Ak2" are three separate events; the answers are told from the question by
    // the last digit.
    static constexpr const char* ask_watch_reward = "Ak";
    static constexpr const char* event_reach_pos = "RP";
    // The one event that can have a token: AdjustEventToken uses this value, "iap", as its key.
    // Both the list and the map refer to the constant, so changing the value here keeps them in
    // step.
    static constexpr const char* in_app_purchase = "iap";
    static constexpr const char* ask_watch_reward_ok = "Ak1";
    static constexpr const char* retry_ad = "Rd";
    // This and the two other chest_shop values start with an underscore and leave out the "chest"
    // of the code name.
    static constexpr const char* chest_shop_ads = "_shop_ads";
    static constexpr const char* ask_watch_reward_cancel = "Ak2";
    static constexpr const char* show_ad_network = "Sa";
    static constexpr const char* chest_shop_ruby = "_shop_ruby";
    static constexpr const char* watch_ad_reward = "Ad";
    static constexpr const char* mv_first_open = "FO";
    static constexpr const char* chest_shop_key = "_shop_key";
    static constexpr const char* weapon_reward_show = "Wrs";
    static constexpr const char* link_fb_success = "Lfb";
    static constexpr const char* show_ask_internet = "aski";
    static constexpr const char* weapon_reward_cancel = "Wrc";
    // "term" is the beginning of accept_term_fail's "termf", so the pair needs a full comparison.
    static constexpr const char* accept_term = "term";
    static constexpr const char* battle_pass_claim_task = "bpct";
    static constexpr const char* weapon_reward_ok = "Wro";
    static constexpr const char* accept_term_fail = "termf";
    static constexpr const char* battle_pass_claim_reward = "bpcr";
    // Success and failure of the configuration load differ in the last letter, "cfs" and "cff".
    static constexpr const char* load_config_success = "cfs";
    static constexpr const char* retry_term = "rtt";
    static constexpr const char* battle_pass_purchase = "bpp";
    static constexpr const char* load_config_fail = "cff";
    static constexpr const char* show_home_notice = "shn";
    // One letter longer than battle_pass_purchase, "bpp"; the popup and the purchase are separate
    // events.
    static constexpr const char* battle_pass_open_popup_purchase = "bpop";
    static constexpr const char* view_email = "ve";
    static constexpr const char* click_home_notice = "chn";
    static constexpr const char* bp_bypass = "bp_pass";
    static constexpr const char* receive_inter_reward = "inter_reward";
    static constexpr const char* receive_start_chest = "start_chest";
    static constexpr const char* receive_endess_reward = "endress_reward";
    // A pattern, not a finished name: sent as it stands it would carry the literal "{0}".
    // RoomStage gives the real name, "stage_5_start" for room 5. AllNames lists the raw pattern,
    // so a search there for a finished stage name finds nothing.
    static constexpr const char* room_stage = "stage_{0}_start";

    // Every event name constant, in declaration order (for tests and tools).
    static const std::array<std::pair<const char*, const char*>, 142>& AllNames();
    // Sent event name -> attribution token; the purchase event's token comes from the build configuration.
    static std::map<std::string, std::string> AdjustEventToken();
    // The sent names that may be forwarded to the attribution layer, in order.
    static const std::array<const char*, 8>& enableAdjustEvent();
    // "" when the name is not forwardable; none when it is but has no token; else the token.
    static std::optional<std::string> GetAdjustToken(const std::string& name);
    // room_stage with its {0} filled.
    static std::string RoomStage(int roomNumber);
};

// Declaring a property here does not let it through: half of the 40 keys are absent from
// ENABLE_PROPERTIES, and IsEnabled refuses those. The lookups take the value, so use the constants
// and not their identifiers.
struct UserProperty {
    static constexpr const char* CONFIG_SET_NAME = "config_set_name";
    static constexpr const char* VERSION_CODE = "version_code";
    static constexpr const char* USERNAME = "username";
    static constexpr const char* PLAYER_ID = "player_id";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* PROVIDER_ID = "provider_id";
    // The key has no "world" in it, unlike the identifier; CURRENT_WORLD_ROOM, "current_room",
    // follows the same pattern.
    static constexpr const char* BEST_WORLD_ROOM = "best_room";
    // Not on the allow-list, so IsEnabled answers false.
    static constexpr const char* TUT_STATUS = "tut_status";
    static constexpr const char* GOLD = "gold";
    static constexpr const char* GOLD_SPENT = "gold_spent";
    // Neither ruby key is on the allow-list, although both gold keys are.
    static constexpr const char* RUBY = "ruby";
    static constexpr const char* RUBY_SPENT = "ruby_spent";
    // None of the three event item keys passes the gate.
    static constexpr const char* EVENT_ITEM_CURRENT = "event_item";
    static constexpr const char* EVENT_ITEM_TOTAL = "event_item_total";
    static constexpr const char* EVENT_ITEM_SPENT = "event_item_spent";
    // This key and the next five, down to ZONE_STATUS, are declared but not enabled.
    static constexpr const char* EXP = "exp";
    static constexpr const char* NETWORK = "network";
    static constexpr const char* CAMPAIGN = "campaign";
    static constexpr const char* ADGROUP = "adgroup";
    static constexpr const char* CREATIVE = "creative";
    static constexpr const char* ZONE_STATUS = "zone_status";
    static constexpr const char* USER_SEGMENT = "user_segment";
    // Not enabled, unlike its neighbours USER_SEGMENT and LOGIN_DAY_COUNT.
    static constexpr const char* LAST_EVENT = "last_event";
    static constexpr const char* LOGIN_DAY_COUNT = "login_day_count";
    static constexpr const char* TALENT_UPGRADED = "talent_upgraded";
    // The four counters from here to AD_WATCHED are refused by the gate; SESSION_COUNT and
    // GAME_OVER_COUNT after them pass.
    static constexpr const char* PURCHASE_COUNT = "purchase_count";
    static constexpr const char* ITEM_COLLECTED = "item_collected";
    static constexpr const char* INTER_WATCHED = "inter_watched";
    static constexpr const char* AD_WATCHED = "ad_watched";
    static constexpr const char* SESSION_COUNT = "session_count";
    static constexpr const char* GAME_OVER_COUNT = "game_over_count";
    // "current_room" and "current_room_id" are two separate keys, both enabled.
    static constexpr const char* CURRENT_WORLD_ROOM = "current_room";
    static constexpr const char* CURRENT_ROOM_ID = "current_room_id";
    static constexpr const char* CURRENT_RUN_REVIVED = "current_run_revived";
    static constexpr const char* CURRENT_RUN_CORE_LEVEL = "current_run_core_level";
    static constexpr const char* CURRENT_RUN_TIME = "current_run_time";
    // This key and the next two are not enabled; LAST_PERKS after them is.
    static constexpr const char* CURRENT_RESUME = "current_resume";
    static constexpr const char* WORLD_START = "world_start";
    static constexpr const char* PREDICTION_TYPE = "prediction_type";
    static constexpr const char* LAST_PERKS = "last_perks";

    // The only properties ever sent, in order.
    static constexpr std::array<const char*, 20> ENABLE_PROPERTIES = {PROVIDER_ID,
                                                                      CONFIG_SET_NAME,
                                                                      VERSION_CODE,
                                                                      USERNAME,
                                                                      PLAYER_ID,
                                                                      LEVEL,
                                                                      BEST_WORLD_ROOM,
                                                                      GOLD,
                                                                      GOLD_SPENT,
                                                                      USER_SEGMENT,
                                                                      LOGIN_DAY_COUNT,
                                                                      TALENT_UPGRADED,
                                                                      SESSION_COUNT,
                                                                      GAME_OVER_COUNT,
                                                                      CURRENT_WORLD_ROOM,
                                                                      CURRENT_ROOM_ID,
                                                                      CURRENT_RUN_REVIVED,
                                                                      CURRENT_RUN_TIME,
                                                                      CURRENT_RUN_CORE_LEVEL,
                                                                      LAST_PERKS};
    // Scans ENABLE_PROPERTIES, so switching a property on means adding it to that array and
    // raising its size of 20. The size must match the list exactly: a slot left over would hold a
    // null pointer, which cannot be compared with a std::string.
    static bool IsEnabled(const std::string& key);
};
