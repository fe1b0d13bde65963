/*
 * Turns an AssetSource value into text: the enumerator's own spelling for the values listed, the
 * decimal number for anything else.
 */
#include "rules/AssetSource.h"

// Each listed source gives a different string, so near neighbours such as battle_pass, bp_pass and
// battle_pass_purchase stay apart in the result. The strings are written out by hand, so renaming
// an enumerator does not change its text unless the literal is edited too.
std::string AssetSourceName(AssetSource source) {
    // There is no default label, which lets a compiler that warns about unhandled enumerators
    // point out one added to the enum but not here.
    switch (source) {
        case AssetSource::weekly_gift: return "weekly_gift";
        case AssetSource::battle_pass: return "battle_pass";
        case AssetSource::bp_task: return "bp_task";
        case AssetSource::battle_pass_purchase: return "battle_pass_purchase";
        case AssetSource::bp_pass: return "bp_pass";
        case AssetSource::popup_buy_gold: return "popup_buy_gold";
        case AssetSource::popup_buy_ruby: return "popup_buy_ruby";
        case AssetSource::inter_reward: return "inter_reward";
        case AssetSource::start_chest: return "start_chest";
        case AssetSource::popup_ad_boost: return "popup_ad_boost";
        case AssetSource::home_ad_ruby: return "home_ad_ruby";
        case AssetSource::black_market: return "black_market";
        case AssetSource::endless_season_reward: return "endless_season_reward";
        case AssetSource::init_player: return "init_player";
        case AssetSource::scrap: return "scrap";
        case AssetSource::unlock_hero: return "unlock_hero";
        case AssetSource::evolve_hero: return "evolve_hero";
        case AssetSource::revive_ruby: return "revive_ruby";
        case AssetSource::revive_ad: return "revive_ad";
        case AssetSource::reroll_perk_ruby: return "reroll_perk_ruby";
        case AssetSource::reroll_perk_ad: return "reroll_perk_ad";
        case AssetSource::claim_all_perks: return "claim_all_perks";
        case AssetSource::mission_start: return "mission_start";
        case AssetSource::mission_end: return "mission_end";
        case AssetSource::play_story_mode: return "play_story_mode";
        case AssetSource::play_endless_mode: return "play_endless_mode";
        case AssetSource::play_weekly_event_mode: return "play_weekly_event_mode";
        case AssetSource::session_start: return "session_start";
        case AssetSource::change_name: return "change_name";
        case AssetSource::talent_upgrade: return "talent_upgrade";
        case AssetSource::shop: return "shop";
        case AssetSource::buy_stamina: return "buy_stamina";
        case AssetSource::skin: return "skin";
    }
    // Reached by a value without a case, such as one cast from an integer: 1000 would give "1000".
    // Without this line such a value would run off the end of a function that must return a
    // string, which is undefined behaviour.
    return std::to_string(static_cast<int>(source));
}
