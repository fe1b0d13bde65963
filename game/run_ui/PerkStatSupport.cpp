/*
 * Translates between the texts that name perk stats and their enum values, and computes a rate
 * that climbs with the shot number. One table serves both directions: two lookups go from text to
 * value, one exact and one ignoring letter case, and a third goes back from value to text. The two
 * text lookups answer differently for an unknown name, so they are not interchangeable. The ramp
 * works in two steps: CreateEquation fixes the coefficients and the flat flag, and
 * CalculateEquation then only evaluates them.
 */
#include "run_ui/PerkStatSupport.h"

#include <cctype>
#include <cmath>
#include <utility>

namespace {
// Scanned from the top by all three lookups, so the first matching row wins and a text or value
// listed twice would hide its later row. A new enum value needs a row here: without one its name
// parses as unknown and the value prints as "none".
const std::pair<const char*, PerkStatSupport> kNames[] = {
        {"none", PerkStatSupport::none},
        {"angle_velocity", PerkStatSupport::angle_velocity},
        {"aoe_1_damage", PerkStatSupport::aoe_1_damage},
        {"aoe_2_damage_over_time", PerkStatSupport::aoe_2_damage_over_time},
        {"aoe_armor", PerkStatSupport::aoe_armor},
        {"armor", PerkStatSupport::armor},
        {"attack_damage", PerkStatSupport::attack_damage},
        {"attack_rate", PerkStatSupport::attack_rate},
        {"bonus_exp", PerkStatSupport::bonus_exp},
        {"bonus_healing", PerkStatSupport::bonus_healing},
        {"boom_at_impact", PerkStatSupport::boom_at_impact},
        {"bounce_check", PerkStatSupport::bounce_check},
        {"bullet_speed", PerkStatSupport::bullet_speed},
        {"crit_chance", PerkStatSupport::crit_chance},
        {"current_hp", PerkStatSupport::current_hp},
        {"current_speed", PerkStatSupport::current_speed},
        {"damage_per_hit_count", PerkStatSupport::damage_per_hit_count},
        {"back_shot", PerkStatSupport::back_shot},
        {"vertical_shot", PerkStatSupport::vertical_shot},
        {"dodge_chance", PerkStatSupport::dodge_chance},
        {"effect_aoe_electric", PerkStatSupport::effect_aoe_electric},
        {"effect_aoe_fire", PerkStatSupport::effect_aoe_fire},
        {"effect_aoe_frag", PerkStatSupport::effect_aoe_frag},
        {"effect_aoe_poinson", PerkStatSupport::effect_aoe_poinson},
        {"frag_damage", PerkStatSupport::frag_damage},
        {"gem_drop_chance", PerkStatSupport::gem_drop_chance},
        {"gold_drop_amount", PerkStatSupport::gold_drop_amount},
        {"gravity_scale_jump", PerkStatSupport::gravity_scale_jump},
        {"ground_reflect", PerkStatSupport::ground_reflect},
        {"head_shot_chance", PerkStatSupport::head_shot_chance},
        {"hit_mark_chance", PerkStatSupport::hit_mark_chance},
        {"hp_max", PerkStatSupport::hp_max},
        {"jump_count", PerkStatSupport::jump_count},
        {"jump_height", PerkStatSupport::jump_height},
        {"main_bullet_count", PerkStatSupport::main_bullet_count},
        {"move_speed", PerkStatSupport::move_speed},
        {"piercing", PerkStatSupport::piercing},
        {"shop_price_reduce", PerkStatSupport::shop_price_reduce},
        {"side_bullet_count", PerkStatSupport::side_bullet_count},
        {"bullet_size_overtime", PerkStatSupport::bullet_size_overtime},
        {"size_scale", PerkStatSupport::size_scale},
        {"stealth_duration", PerkStatSupport::stealth_duration},
        {"wall_hug", PerkStatSupport::wall_hug},
        {"life_steal", PerkStatSupport::life_steal},
        {"flame_thrower", PerkStatSupport::flame_thrower},
        {"boomerang_bullet", PerkStatSupport::boomerang_bullet},
        {"enemy_bullet_speed", PerkStatSupport::enemy_bullet_speed},
        {"bullet_electric", PerkStatSupport::bullet_electric},
        {"bullet_fire", PerkStatSupport::bullet_fire},
        {"bullet_ice", PerkStatSupport::bullet_ice},
        {"bullet_poison", PerkStatSupport::bullet_poison},
        {"kill_aoe_electric", PerkStatSupport::kill_aoe_electric},
        {"kill_aoe_fire", PerkStatSupport::kill_aoe_fire},
        {"kill_aoe_ice", PerkStatSupport::kill_aoe_ice},
        {"kill_aoe_poison", PerkStatSupport::kill_aoe_poison},
        {"kill_aoe_normal", PerkStatSupport::kill_aoe_normal},
        {"bullet_normal", PerkStatSupport::bullet_normal},
        {"snow_ball_effect", PerkStatSupport::snow_ball_effect},
        {"focus_shot", PerkStatSupport::focus_shot},
        {"hit_mark", PerkStatSupport::hit_mark},
        {"more_coin", PerkStatSupport::more_coin},
        {"shrapnel_shot", PerkStatSupport::shrapnel_shot},
        {"Shrapnel_pierce", PerkStatSupport::Shrapnel_pierce},
        {"Shrapnel_bounce", PerkStatSupport::Shrapnel_bounce},
        {"melee_armor", PerkStatSupport::melee_armor},
        {"adrenaline", PerkStatSupport::adrenaline},
        {"jetpack", PerkStatSupport::jetpack},
        {"band_aid", PerkStatSupport::band_aid},
        {"venom_shot", PerkStatSupport::venom_shot},
        {"sustained_fire", PerkStatSupport::sustained_fire},
        {"toxic_shot", PerkStatSupport::toxic_shot},
        {"stress_shot", PerkStatSupport::stress_shot},
        {"napalm_shot", PerkStatSupport::napalm_shot},
        {"power_tripper", PerkStatSupport::power_tripper},
        {"absorb", PerkStatSupport::absorb},
        {"acid_shot", PerkStatSupport::acid_shot},
        {"wrath", PerkStatSupport::wrath},
        {"gutsy_shot", PerkStatSupport::gutsy_shot},
        {"revenge", PerkStatSupport::revenge},
        {"personal_shield", PerkStatSupport::personal_shield},
        {"aura_shield", PerkStatSupport::aura_shield},
        {"side_bullet_count_2", PerkStatSupport::side_bullet_count_2},
        {"sisu", PerkStatSupport::sisu},
        {"titan_mode", PerkStatSupport::titan_mode},
        {"material_chance", PerkStatSupport::material_chance},
        {"freeze_shot", PerkStatSupport::freeze_shot},
        {"turtle", PerkStatSupport::turtle},
        {"homing_shot", PerkStatSupport::homing_shot},
        {"gambit", PerkStatSupport::gambit},
        {"bloodlust", PerkStatSupport::bloodlust},
        {"dragoncompanion", PerkStatSupport::dragoncompanion},
        {"snoweye", PerkStatSupport::snoweye},
        {"merryxmas", PerkStatSupport::merryxmas},
        {"firecracker", PerkStatSupport::firecracker},
        {"glaciershot", PerkStatSupport::glaciershot},
        {"bullet_aoe_electric", PerkStatSupport::bullet_aoe_electric},
        {"crit_value", PerkStatSupport::crit_value},
        {"tail_bullet_count", PerkStatSupport::tail_bullet_count},
        {"spread_bullet_count", PerkStatSupport::spread_bullet_count},
        {"dam_berserk", PerkStatSupport::dam_berserk},
        {"dam_short_range", PerkStatSupport::dam_short_range},
        {"split_at_impact", PerkStatSupport::split_at_impact},
        {"frag_count", PerkStatSupport::frag_count},
        {"gravity_scale_fall_after_jump", PerkStatSupport::gravity_scale_fall_after_jump},
};
}  // namespace

// Compares letter case too: "Shrapnel_pierce" is found, while "shrapnel_pierce" falls through to
// none. A result of none therefore means either that the text was "none" or that no row matched.
PerkStatSupport PerkStatSupportFromName(const std::string& name) {
    for (const auto& [text, type] : kNames)
        if (name == text) return type;
    return PerkStatSupport::none;
}

// Shares the table with PerkStatSupportFromName but not its fallback. "ARMOR" gives armor here and
// none there; an unknown key gives angle_velocity here, which a caller cannot tell from a row that
// really names that stat. The text "none" is in the table and still gives none.
PerkStatSupport ParsePerkStatSupport(const std::string& text) {
    auto same = [&](const char* name) {
        size_t i = 0;
        // Stops at the end of the shorter text. The casts to unsigned char matter because
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII bytes.
        for (; name[i] && i < text.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(text[i])))
                return false;
        // Both texts must end together, or a prefix would match. For "hit_mark" the row
        // "hit_mark_chance" comes first in the table: the loop ends after 8 characters with '_'
        // still left in the name, so that row is refused and the search goes on to "hit_mark".
        return !name[i] && i == text.size();
    };
    for (const auto& [name, type] : kNames)
        if (same(name)) return type;
    return PerkStatSupport::angle_velocity;
}

// The result points to a string literal, so it stays valid for the whole program and must not be
// freed. A number cast to the enum without a row here gives "none".
const char* PerkStatSupportName(PerkStatSupport type) {
    for (const auto& [text, value] : kNames)
        if (value == type) return text;
    return "none";
}

// Puts the vertex of the parabola at x = 1, so the climb starts slowly and steepens. With minRate
// 20 and maxShot 5, span is 16, A is 5, B is -10 and C is 25: x = 1 gives 20, x = 3 gives 40 and x
// = 5 gives 100.
void ParabolEquation::CreateEquation(float minRate, float maxShot) {
    _MinRate = minRate;
    _MaxShot = maxShot;
    _A = _B = 0;
    // Flat until proven otherwise, so both early returns leave a constant held in _C with _A and
    // _B at zero. Calling this again on a used object replaces the whole earlier ramp.
    m_Flat = true;
    // Has to come before the next test: NaN also lands here and yields minRate, whereas the
    // comparison below would send it to 100.
    if (!std::isfinite(maxShot)) {  // a ramp that never ends stays at its start
        _C = minRate;
        return;
    }
    const float span = (maxShot - 1) * (maxShot - 1);
    // Written as a negated "greater than" so that 1, 0 and negative lengths all take the constant.
    // The division by span is reached only with a positive span.
    if (!(maxShot > 1) || span <= 0) {
        _C = 100;
        return;
    }
    m_Flat = false;
    _A = (100 - minRate) / span;
    _B = -2 * _A;
    _C = _A + minRate;
}

// The result is not clamped. In the example of 20 and 5 shots, x = 6 gives 145, so a caller that
// needs a percentage must limit x or the result itself.
float ParabolEquation::CalculateEquation(float x) const {
    // Returning _C directly also keeps an infinite x harmless, since zero times infinity would be
    // NaN. Objects built from three given coefficients have the flag off and are evaluated in
    // full.
    if (m_Flat) return _C;
    return _C + (_A * x * x + _B * x);
}
