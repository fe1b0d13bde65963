// The columns of every configuration table, in order, with their declared types and key: the shipped file
// and the files of earlier installations must open unchanged, so a column that moves, goes missing or
// changes type is a fault. Notation: "*" marks the key; ":f" float, ":b" bigint, ":v" varchar,
// ":d" datetime; no suffix is integer.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/AllTables.h"
#include "data/tables/NoticeTables.h"

namespace {

// The map is built once, on the first call, and handed out by reference. The test below depends on
// that: it compares an iterator from one call with end() from another, which is valid only when
// both belong to the same map.
const std::map<std::string, std::string>& ExpectedColumns() {
    // Neighbouring literals are joined as they stand, so each piece of a split line but the last
    // needs its trailing blank, or two column names run together. DBPlayerLevel, DBPerk and
    // DBPerkChance have an id without "*", which states that these tables declare no key. Date
    // columns are not alike either: DBEvent declares start_date as datetime, DBSeasonEventConfig
    // as varchar. Names are matched with their case, hence DbPurchaseReward with a small b.
    static const std::map<std::string, std::string> tables{
        {"DBHeroConfig",
         "id* hero_class element_type hero_name:v hero_name_code:v desc:v base_dmg:f base_hp:f base_crit:f "
         "crit_chance:f base_aim:f base_move_speed:f base_range_detect:f version heroId jump_count "
         "passive_desc:v rarity base_state db_data:v"},
        {"DBHeroSkill",
         "id* name:v name_code:v cool_down:f charge:f version hero_ref_id require_joystick require_aim "
         "desc:v "
         "db_data:v"},
        {"DBHeroUpgrade", "id* version level price material player_level"},
        {"DBHeroPromo", "id* version name_code:v level medal all_hero db_stat:v"},
        {"DBSkin", "id* version type name_code:v name:v item_code:v skin_name:v rarity place:v"},
        {"DBWeaponConfig",
         "id* name:v name_code:v hero_class dmg:f rate:f reload:f range:f knock_back:f bullet_speed:f "
         "bullet_per_shot delta_time_bullet:f bullets weapon_pose piercing accurency:f r_rarity:f r_level:f "
         "version weaponId bullet_color:v bullet_type bullet_size rarity sub_rarity base_power r_const:f "
         "special_type db_skill_data:v"},
        {"DBPlayerLevel", "id version level xp:b reward:v reward_amount"},
        {"DBEnemy",
         "id* version name_code:v enemy_class:v type:v move_type:v smove:v smove_cd:f atk_type:v "
         "dead_skill:v "
         "hp:f weapon:v atk_ds:f atk_dm:f move_speed:f atk_cd:f skin drop:v db_data:v"},
        {"DBEnemyWeapon", "id* version name_code:v weaponId db_data:v"},
        {"DBWorldConfig", "id* name_code:v type:v version index"},
        {"DBRoom", "id* version worldId room_number ehpi:f edmgi:f level_bucket:v db_data:v db_gachabox:v"},
        {"DBMissionConfig",
         "id* act_ref_id missionId name:v number desc:v version data_version hard_mode_require "
         "normal_require "
         "power power_hard db_data:v"},
        {"DBTower", "id* version name_code:v is_lock price_unit:v price floor db_data:v"},
        {"DBPerk",
         "id version name:v name_code:v category:v priority target:v stat_type:v main_stat:v trigger_cond:v "
         "end_cond:v stacking perk_require:v chlv_unlock acclv_unlock act_unlock db_data:v db_stats:v"},
        {"DBPerkChance", "id version perk:v tag:v tag_weight db_data:v"},
        {"DBEquipment", "id* version name_code:v special perks:v weapon_code:v type:v db_data:v"},
        {"DBEquipmentStat", "id* version type:v level db_values:v"},
        {"DBEquipmentUpgrade", "id* version level price material"},
        {"DBUpgrade", "id* version upgrade_name:v level db_stat:v"},
        {"DBUpgradePrice", "id* version number price unlock_level force:v exclude:v"},
        {"DBShopItem",
         "id* version name_code:v category:v prefab:v box:v a_cond:v e_cond:v cond_type:v db_data:v"},
        {"DBShopCategory", "id* version name_code:v row container:v"},
        {"DBGachaBox",
         "id* version boxId:v item:v icon:v tag:v rarity min max random_each chance weight db_data:v"},
        {"DBMerchantShop", "id* version merchant_id:v type:v rarity min max price_unit:v perk_chance"},
        {"DBMerchantPrice", "id* version rarity type:v price price_unit:v"},
        {"DBChestConfig", "id* chest_type:v chestId version desc:v price_ruby_1 price_ruby_10 db_data:v"},
        {"DBBattlePassSeason", "id* version season show name_code:v start_date:d end_date:d db_data:v"},
        {"DBBattlePassTask", "id* version season type:v action:v dul"},
        {"DBBattlePassReward", "id* version token season rewardId box_normal:v box_bp:v"},
        {"DBEvent",
         "id* version name_code:v start_date:d day_repeat duration stamina worldId daily_cap recharge_price "
         "max_recharge difficult db_data:v"},
        {"DBSeasonEventConfig",
         "id* version event_code:v event_name:v rule:v start_date:v end_date:v show_date:v hide_date:v "
         "db_data:v"},
        {"DBSeasonEventReward", "id* version event_code:v reward_id type item_reward:v day db_data:v"},
        {"DBSeasonShopItem", "id* version event_code:v item_code:v item_name:v price value db_data:v"},
        {"DBSeasonSpinItem", "id* version event_code:v item:v rate db_data:v"},
        {"DBSeasonSpinPrice", "id* version event_code:v roll_count price db_data:v"},
        {"DBLeagueCycle", "id* version name_code:v start_date:d duration count rewards:v db_data:v"},
        {"DBAchievement", "id* version achieveId:v type:v gachabox:v variable:v comparison:v value rtype"},
        {"DbPurchaseReward", "id* version iap_id:v type delay reward_list:v"},
        {"DBWatchAdReward", "id* version level location:v enable type:v db_data:v"},
        {"DBAdBoost", "id* version name_code:v stat:v op:v weight db_e_worlds:v"},
        {"DBTreasure", "id* version item:v weight db_worlds:v"},
        {"DBDailyGift", "id* version type:v day rewards:v extra:v"},
        {"DBStaminaConfig", "id* version staminaId type value price_unit:v price count iap_id:v"},
        {"DBHomeNotice",
         "id* notice_id version exclude_level:v action_type:v action:v db_title:v db_desc:v db_data:v"},
    };
    return tables;
}

// Writes the declared columns of T in the notation of the map, in the order Columns() gives them,
// so that one text comparison covers name, order, key and type. An integer key id becomes "id*"
// and a float hp becomes "hp:f"; the star would come before a type suffix.
template <typename T>
std::string DeclaredColumns() {
    std::string text;
    for (const DBColumn<T>& c : T::Table().Columns()) {
        // The blank goes in front of each column but the first, so the text has none at its end
        // and can equal the expected line exactly.
        if (!text.empty()) text += " ";
        text += c.name;
        if (c.IsKey()) text += "*";
        // There is no default branch: a type without a case here would add no suffix and so read
        // as an integer.
        switch (c.type) {
            case SqlType::Integer:
                break;
            case SqlType::BigInt:
                text += ":b";
                break;
            case SqlType::Float:
                text += ":f";
                break;
            case SqlType::Varchar:
                text += ":v";
                break;
            case SqlType::DateTime:
                text += ":d";
                break;
        }
    }
    return text;
}

TEST(TableSchema, ConfigurationTablesDeclareTheirColumnsInOrder) {
    size_t checked = 0;
    // T appears in no parameter, so it cannot be deduced; the caller has to pass it to operator()
    // explicitly.
    auto check = [&]<typename T>() {
        auto expected = ExpectedColumns().find(T::Table().Name());
        // A table without a line in the map is passed over and not counted. A new table is
        // therefore compared only once its columns are written down above.
        if (expected == ExpectedColumns().end()) return;
        EXPECT_EQ(DeclaredColumns<T>(), expected->second) << T::Table().Name();
        // This counts comparisons made, not comparisons passed, so a column mismatch does not also
        // upset the total below.
        ++checked;
    };
    ForEachTable(check);
    // DBHomeNotice is checked by a call of its own. Were ForEachTable to visit it as well, it
    // would be counted twice and the total would come out one too high.
    check.template operator()<DBHomeNotice>();
    // Without this total, a misspelt name in the map or a table that ForEachTable no longer visits
    // would go unnoticed, because its line would simply never be compared.
    EXPECT_EQ(checked, ExpectedColumns().size());
}

}  // namespace
