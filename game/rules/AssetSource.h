#pragma once
// The locations written into analytics and game-data pushes as the source of a charge or a grant. The
// name, not the number, is what is written (AssetSourceName).
#include <string>

enum class AssetSource {
    weekly_gift = 1000,
    battle_pass = 1100,
    bp_task = 1101,
    battle_pass_purchase = 1102,
    bp_pass = 1103,
    popup_buy_gold = 1200,
    popup_buy_ruby = 1201,
    inter_reward = 1300,
    start_chest = 1301,
    popup_ad_boost = 1302,
    home_ad_ruby = 1303,
    black_market = 1304,
    endless_season_reward = 1400,
    init_player = 1500,
    scrap = 1600,
    unlock_hero = 1601,
    evolve_hero = 1602,
    revive_ruby = 1700,
    revive_ad = 1701,
    reroll_perk_ruby = 1702,
    reroll_perk_ad = 1703,
    claim_all_perks = 1704,
    mission_start = 1800,
    mission_end = 1801,
    play_story_mode = 1802,
    play_endless_mode = 1803,
    play_weekly_event_mode = 1804,
    session_start = 1900,
    change_name = 1901,
    talent_upgrade = 1902,
    shop = 2000,
    buy_stamina = 2001,
    skin = 2100,
};

std::string AssetSourceName(AssetSource source);
