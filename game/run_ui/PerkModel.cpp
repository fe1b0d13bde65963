#include "run_ui/PerkModel.h"

#include "data/DBHelper.h"
#include "data/tables/PerkTables.h"
#include "liveops/BLSeason.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace {
bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <typename E>
E ParseByName(const std::string& text, const std::vector<std::pair<const char*, E>>& names) {
    for (const auto& [name, value] : names)
        if (EqualsIgnoreCase(text, name)) return value;
    return static_cast<E>(0);
}
}  // namespace

PerkCategory ParsePerkCategory(const std::string& text) {
    using C = PerkCategory;
    static const std::vector<std::pair<const char*, C>> names{{"none", C::none},
                                                              {"additional_bullet", C::additional_bullet},
                                                              {"critical_hit", C::critical_hit},
                                                              {"defense", C::defense},
                                                              {"elemental", C::elemental},
                                                              {"health", C::health},
                                                              {"hit_scan", C::hit_scan},
                                                              {"kill_skill", C::kill_skill},
                                                              {"multi_hit", C::multi_hit},
                                                              {"offense", C::offense},
                                                              {"pet", C::pet},
                                                              {"special", C::special},
                                                              {"wall_hit", C::wall_hit}};
    return ParseByName(text, names);
}

PerkTargetObj ParsePerkTargetObj(const std::string& text) {
    using T = PerkTargetObj;
    static const std::vector<std::pair<const char*, T>> names{
        {"Hero", T::Hero}, {"Enemy", T::Enemy}, {"Bullet", T::Bullet}, {"World", T::World}};
    return ParseByName(text, names);
}

PerkStatType ParsePerkStatType(const std::string& text) {
    using S = PerkStatType;
    static const std::vector<std::pair<const char*, S>> names{{"bullet_effect", S::bullet_effect},
                                                              {"enemy_dead", S::enemy_dead},
                                                              {"direct_bullet", S::direct_bullet},
                                                              {"effect", S::effect},
                                                              {"enemy_stat", S::enemy_stat},
                                                              {"fragment_bullet", S::fragment_bullet},
                                                              {"hitted_effect", S::hitted_effect},
                                                              {"main_bullet", S::main_bullet},
                                                              {"side_bullet", S::side_bullet},
                                                              {"special", S::special},
                                                              {"hero_stat", S::hero_stat},
                                                              {"tail_bullet", S::tail_bullet},
                                                              {"wall_hit_effect", S::wall_hit_effect},
                                                              {"spread_bullet", S::spread_bullet}};
    return ParseByName(text, names);
}

PerkCondition ParsePerkCondition(const std::string& text) {
    using P = PerkCondition;
    static const std::vector<std::pair<const char*, P>> names{{"none", P::none},
                                                              {"hp_percent", P::hp_percent},
                                                              {"hp_lost_percent", P::hp_lost_percent},
                                                              {"hero_attack", P::hero_attack},
                                                              {"hero_not_move", P::hero_not_move},
                                                              {"enemy_dead", P::enemy_dead},
                                                              {"enemy_hitted", P::enemy_hitted},
                                                              {"fall_start", P::fall_start},
                                                              {"jump_start", P::jump_start},
                                                              {"room_clear", P::room_clear},
                                                              {"wall_hitted", P::wall_hitted}};
    return ParseByName(text, names);
}

namespace {
const std::vector<std::pair<const char*, PerkStatSupport>>& StatSupportNames() {
    using S = PerkStatSupport;
    static const std::vector<std::pair<const char*, S>> names{
        {"none", S::none},
        {"angle_velocity", S::angle_velocity},
        {"aoe_1_damage", S::aoe_1_damage},
        {"aoe_2_damage_over_time", S::aoe_2_damage_over_time},
        {"aoe_armor", S::aoe_armor},
        {"armor", S::armor},
        {"attack_damage", S::attack_damage},
        {"attack_rate", S::attack_rate},
        {"bonus_exp", S::bonus_exp},
        {"bonus_healing", S::bonus_healing},
        {"boom_at_impact", S::boom_at_impact},
        {"bounce_check", S::bounce_check},
        {"bullet_speed", S::bullet_speed},
        {"crit_chance", S::crit_chance},
        {"current_hp", S::current_hp},
        {"current_speed", S::current_speed},
        {"damage_per_hit_count", S::damage_per_hit_count},
        {"back_shot", S::back_shot},
        {"vertical_shot", S::vertical_shot},
        {"dodge_chance", S::dodge_chance},
        {"effect_aoe_electric", S::effect_aoe_electric},
        {"effect_aoe_fire", S::effect_aoe_fire},
        {"effect_aoe_frag", S::effect_aoe_frag},
        {"effect_aoe_poinson", S::effect_aoe_poinson},
        {"frag_damage", S::frag_damage},
        {"gem_drop_chance", S::gem_drop_chance},
        {"gold_drop_amount", S::gold_drop_amount},
        {"gravity_scale_jump", S::gravity_scale_jump},
        {"ground_reflect", S::ground_reflect},
        {"head_shot_chance", S::head_shot_chance},
        {"hit_mark_chance", S::hit_mark_chance},
        {"hp_max", S::hp_max},
        {"jump_count", S::jump_count},
        {"jump_height", S::jump_height},
        {"main_bullet_count", S::main_bullet_count},
        {"move_speed", S::move_speed},
        {"piercing", S::piercing},
        {"shop_price_reduce", S::shop_price_reduce},
        {"side_bullet_count", S::side_bullet_count},
        {"bullet_size_overtime", S::bullet_size_overtime},
        {"size_scale", S::size_scale},
        {"stealth_duration", S::stealth_duration},
        {"wall_hug", S::wall_hug},
        {"life_steal", S::life_steal},
        {"flame_thrower", S::flame_thrower},
        {"boomerang_bullet", S::boomerang_bullet},
        {"enemy_bullet_speed", S::enemy_bullet_speed},
        {"bullet_electric", S::bullet_electric},
        {"bullet_fire", S::bullet_fire},
        {"bullet_ice", S::bullet_ice},
        {"bullet_poison", S::bullet_poison},
        {"kill_aoe_electric", S::kill_aoe_electric},
        {"kill_aoe_fire", S::kill_aoe_fire},
        {"kill_aoe_ice", S::kill_aoe_ice},
        {"kill_aoe_poison", S::kill_aoe_poison},
        {"kill_aoe_normal", S::kill_aoe_normal},
        {"bullet_normal", S::bullet_normal},
        {"snow_ball_effect", S::snow_ball_effect},
        {"focus_shot", S::focus_shot},
        {"hit_mark", S::hit_mark},
        {"more_coin", S::more_coin},
        {"shrapnel_shot", S::shrapnel_shot},
        {"Shrapnel_pierce", S::Shrapnel_pierce},
        {"Shrapnel_bounce", S::Shrapnel_bounce},
        {"melee_armor", S::melee_armor},
        {"adrenaline", S::adrenaline},
        {"jetpack", S::jetpack},
        {"band_aid", S::band_aid},
        {"venom_shot", S::venom_shot},
        {"sustained_fire", S::sustained_fire},
        {"toxic_shot", S::toxic_shot},
        {"stress_shot", S::stress_shot},
        {"napalm_shot", S::napalm_shot},
        {"power_tripper", S::power_tripper},
        {"absorb", S::absorb},
        {"acid_shot", S::acid_shot},
        {"wrath", S::wrath},
        {"gutsy_shot", S::gutsy_shot},
        {"revenge", S::revenge},
        {"personal_shield", S::personal_shield},
        {"aura_shield", S::aura_shield},
        {"side_bullet_count_2", S::side_bullet_count_2},
        {"sisu", S::sisu},
        {"titan_mode", S::titan_mode},
        {"material_chance", S::material_chance},
        {"freeze_shot", S::freeze_shot},
        {"turtle", S::turtle},
        {"homing_shot", S::homing_shot},
        {"gambit", S::gambit},
        {"bloodlust", S::bloodlust},
        {"dragoncompanion", S::dragoncompanion},
        {"snoweye", S::snoweye},
        {"merryxmas", S::merryxmas},
        {"firecracker", S::firecracker},
        {"glaciershot", S::glaciershot},
        {"bullet_aoe_electric", S::bullet_aoe_electric},
        {"crit_value", S::crit_value},
        {"tail_bullet_count", S::tail_bullet_count},
        {"spread_bullet_count", S::spread_bullet_count},
        {"dam_berserk", S::dam_berserk},
        {"dam_short_range", S::dam_short_range},
        {"split_at_impact", S::split_at_impact},
        {"frag_count", S::frag_count},
        {"gravity_scale_fall_after_jump", S::gravity_scale_fall_after_jump},
    };
    return names;
}
}  // namespace

PerkStatSupport ParsePerkStatSupport(const std::string& text) {
    return ParseByName(text, StatSupportNames());
}

std::string PerkStatSupportName(PerkStatSupport type) {
    for (const auto& [name, value] : StatSupportNames())
        if (value == type) return name;
    return "";
}

int PerkModel::GetPerkChance(int worldId) const {
    if (auto row = DBHelper::GetPerkChance(m_NameCode)) {
        int weight = row->WeightForWorld(worldId);
        if (weight > 0) return weight;
    }
    return BLSeason::PerkWeight(m_NameCode);
}
