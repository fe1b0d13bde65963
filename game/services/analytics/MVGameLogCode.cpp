/*
 * Holds the lookup tables behind the event names and decides which events may go on to the
 * attribution layer. GetAdjustToken first checks the name against enableAdjustEvent, then looks it
 * up in the map that AdjustEventToken builds from the build configuration on each call. All these
 * lookups work on the sent text, not on the code name, and compare exactly, including case. The
 * name tables are function-local statics, built on first use and returned by reference, whereas
 * the token map is a fresh copy. The user-property gate at the end is a separate check with no
 * link to the tokens.
 */
#include "services/analytics/MVGameLogCode.h"

#include "app/GameConstants.h"

// Pairs each code name with the constant of the same name, so first is the identifier and second
// the text sent, as in "ad_click" and "Ad2". The size 142 is fixed in the declaration too: one row
// too many fails to compile, while one too few leaves a last pair of null pointers. Change both
// sizes along with the rows.
const std::array<std::pair<const char*, const char*>, 142>& MVGameLogCode::AllNames() {
    static const std::array<std::pair<const char*, const char*>, 142> names = {{
        {"room_start", room_start},
        {"room_clear", room_clear},
        {"room_end", room_end},
        {"room_restart_ask", room_restart_ask},
        {"room_restart_ok", room_restart_ok},
        {"room_restart_cancel", room_restart_cancel},
        {"room_event_refund", room_event_refund},
        {"revive_show", revive_show},
        {"revive_free", revive_free},
        {"revive_ads", revive_ads},
        {"revive_gem", revive_gem},
        {"revive_gem_to_shop", revive_gem_to_shop},
        {"revive_cancel", revive_cancel},
        {"scene_shop", scene_shop},
        {"shop_item_click", shop_item_click},
        {"offer_show", offer_show},
        {"offer_click", offer_click},
        {"run_start", run_start},
        {"run_quit", run_quit},
        {"run_continue", run_continue},
        {"run_complete", run_complete},
        {"session_resume", session_resume},
        {"session_pause", session_pause},
        {"session_quit", session_quit},
        {"button_play_click", button_play_click},
        {"reroll_ruby", reroll_ruby},
        {"reroll_ad", reroll_ad},
        {"claim_all_ad", claim_all_ad},
        {"claim_all_ruby", claim_all_ruby},
        {"perk_ad", perk_ad},
        {"ad_boost_show", ad_boost_show},
        {"ad_boost", ad_boost},
        {"ad_boost_cancel", ad_boost_cancel},
        {"merchant_buy", merchant_buy},
        {"stamina_show", stamina_show},
        {"stamina_buy", stamina_buy},
        {"stamina_ruby", stamina_ruby},
        {"stamina_ads", stamina_ads},
        {"asset_change", asset_change},
        {"chest_collect", chest_collect},
        {"talent_upgrade", talent_upgrade},
        {"item_upgrade", item_upgrade},
        {"event_start", event_start},
        {"event_recharge", event_recharge},
        {"first_iap", first_iap},
        {"show_treasure", show_treasure},
        {"treasure", treasure},
        {"show_start_chest", show_start_chest},
        {"change_best_room", change_best_room},
        {"unlock_skin", unlock_skin},
        {"buy_skin", buy_skin},
        {"play_skin", play_skin},
        {"choose_skin", choose_skin},
        {"receive_weekly_gift", receive_weekly_gift},
        {"hero_die_", hero_die_},
        {"ad_button_click", ad_button_click},
        {"click_email", click_email},
        {"tutorial_start_", tutorial_start_},
        {"ad_click", ad_click},
        {"click_offer", click_offer},
        {"tutorial_complete_", tutorial_complete_},
        {"ad_fail", ad_fail},
        {"click_shop", click_shop},
        {"tutorial_skip_", tutorial_skip_},
        {"ad_got_reward", ad_got_reward},
        {"arena_purchase_item", arena_purchase_item},
        {"shop_buy_item", shop_buy_item},
        {"ad_skip", ad_skip},
        {"ads_banner_show", ads_banner_show},
        {"shop_get_free_item", shop_get_free_item},
        {"ad_success", ad_success},
        {"show_home_ads_ruby", show_home_ads_ruby},
        {"shop_purchase_item", shop_purchase_item},
        {"log_time", log_time},
        {"watch_home_ads_ruby", watch_home_ads_ruby},
        {"show_offer", show_offer},
        {"ad_interstitial_show", ad_interstitial_show},
        {"show_buy_gold", show_buy_gold},
        {"purchase_offer", purchase_offer},
        {"ad_interstitial_fail", ad_interstitial_fail},
        {"click_ads_buy_gold", click_ads_buy_gold},
        {"offer_facebook", offer_facebook},
        {"ad_interstitial_success", ad_interstitial_success},
        {"click_ruby_buy_gold", click_ruby_buy_gold},
        {"click_login_facebook", click_login_facebook},
        {"save_me_ad_click", save_me_ad_click},
        {"start_check_bundle", start_check_bundle},
        {"click_home_start", click_home_start},
        {"save_me_ad_success", save_me_ad_success},
        {"finish_check_bundle", finish_check_bundle},
        {"event_shop_purchase", event_shop_purchase},
        {"save_me_ad_skip", save_me_ad_skip},
        {"error_check_bundle", error_check_bundle},
        {"show_error", show_error},
        {"save_me_ad_no_fill", save_me_ad_no_fill},
        {"finish_check_bundle_2", finish_check_bundle_2},
        {"level_up_hero", level_up_hero},
        {"save_me_ruby_click", save_me_ruby_click},
        {"error_check_bundle_2", error_check_bundle_2},
        {"evolve_hero", evolve_hero},
        {"save_me_revive", save_me_revive},
        {"retry_check_bundle", retry_check_bundle},
        {"unlock_hero", unlock_hero},
        {"show_save_me", show_save_me},
        {"msg_update_bundle", msg_update_bundle},
        {"auto_equip", auto_equip},
        {"save_me_skip", save_me_skip},
        {"msg_update_bundle_ok", msg_update_bundle_ok},
        {"ask_watch_reward", ask_watch_reward},
        {"event_reach_pos", event_reach_pos},
        {"in_app_purchase", in_app_purchase},
        {"ask_watch_reward_ok", ask_watch_reward_ok},
        {"retry_ad", retry_ad},
        {"chest_shop_ads", chest_shop_ads},
        {"ask_watch_reward_cancel", ask_watch_reward_cancel},
        {"show_ad_network", show_ad_network},
        {"chest_shop_ruby", chest_shop_ruby},
        {"watch_ad_reward", watch_ad_reward},
        {"mv_first_open", mv_first_open},
        {"chest_shop_key", chest_shop_key},
        {"weapon_reward_show", weapon_reward_show},
        {"link_fb_success", link_fb_success},
        {"show_ask_internet", show_ask_internet},
        {"weapon_reward_cancel", weapon_reward_cancel},
        {"accept_term", accept_term},
        {"battle_pass_claim_task", battle_pass_claim_task},
        {"weapon_reward_ok", weapon_reward_ok},
        {"accept_term_fail", accept_term_fail},
        {"battle_pass_claim_reward", battle_pass_claim_reward},
        {"load_config_success", load_config_success},
        {"retry_term", retry_term},
        {"battle_pass_purchase", battle_pass_purchase},
        {"load_config_fail", load_config_fail},
        {"show_home_notice", show_home_notice},
        {"battle_pass_open_popup_purchase", battle_pass_open_popup_purchase},
        {"view_email", view_email},
        {"click_home_notice", click_home_notice},
        {"bp_bypass", bp_bypass},
        {"receive_inter_reward", receive_inter_reward},
        {"receive_start_chest", receive_start_chest},
        {"receive_endess_reward", receive_endess_reward},
        {"room_stage", room_stage},
    }};
    return names;
}
// The map is keyed by the sent name, so the purchase event sits under "iap". It holds that one
// entry or none, and it is rebuilt on every call, so a configuration that becomes available later
// is picked up.
std::map<std::string, std::string> MVGameLogCode::AdjustEventToken() {
    std::map<std::string, std::string> tokens;
    // The instance may be null, for instance when no build configuration exists; the map then
    // stays empty.
    auto config = GameConstants::BuildConfigs::NullableInstance();
    // An empty token is left out rather than stored. GetAdjustToken would otherwise return "",
    // which already means that the name is not forwardable.
    if (config && !config->m_AttributionPurchaseToken.empty())
        tokens[in_app_purchase] = config->m_AttributionPurchaseToken;
    return tokens;
}

// Being listed here permits forwarding but supplies no token. Seven of the eight names have no
// entry in AdjustEventToken, so GetAdjustToken answers none for them.
const std::array<const char*, 8>& MVGameLogCode::enableAdjustEvent() {
    static const std::array<const char*, 8> names = {shop_purchase_item,  stamina_buy,    event_shop_purchase,
                                                     purchase_offer,      room_start,     run_complete,
                                                     arena_purchase_item, in_app_purchase};
    return names;
}

// Three outcomes that callers must tell apart: "room_clear" is not listed and gives "";
// "room_start" is listed without a token and gives none; "iap" gives the configured token, or none
// if there is none. Passing the code name "in_app_purchase" gives "", because the list holds sent
// names.
std::optional<std::string> MVGameLogCode::GetAdjustToken(const std::string& name) {
    bool enabled = false;
    // name is a std::string, so this compares the characters and not the pointers; a name built at
    // run time matches as well.
    for (const char* n : enableAdjustEvent()) enabled = enabled || name == n;
    if (!enabled) return std::string();
    auto tokens = AdjustEventToken();
    auto it = tokens.find(name);
    // Reached by listed names alone, so none here means a token is lacking, not that forwarding is
    // barred.
    if (it == tokens.end()) return std::nullopt;
    return it->second;
}

// Room 12 gives "stage_12_start". The text is put together here without reading room_stage, so a
// change to that pattern has to be made in both places. The number is not checked or padded: 0
// gives "stage_0_start".
std::string MVGameLogCode::RoomStage(int roomNumber) {
    return "stage_" + std::to_string(roomNumber) + "_start";
}

// Takes the property's sent key, not the constant's identifier: "best_room" passes,
// "BEST_WORLD_ROOM" does not. Unknown and empty keys are refused like any unlisted one.
bool UserProperty::IsEnabled(const std::string& key) {
    for (const char* k : ENABLE_PROPERTIES)
        if (key == k) return true;
    return false;
}
