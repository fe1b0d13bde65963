#pragma once
// The stat kinds a perk's effect can carry, by their database names, and the head-shot ramp of the
// head-shot perk.
#include <cstdint>
#include <string>

enum class PerkStatSupport : int32_t {
    none = -1,
    angle_velocity = 0,
    aoe_1_damage = 1,
    aoe_2_damage_over_time = 2,
    aoe_armor = 3,
    armor = 4,
    attack_damage = 5,
    attack_rate = 6,
    bonus_exp = 7,
    bonus_healing = 8,
    boom_at_impact = 9,
    bounce_check = 10,
    bullet_speed = 11,
    crit_chance = 12,
    current_hp = 13,
    current_speed = 14,
    damage_per_hit_count = 15,
    back_shot = 16,
    vertical_shot = 17,
    dodge_chance = 18,
    effect_aoe_electric = 19,
    effect_aoe_fire = 20,
    effect_aoe_frag = 21,
    effect_aoe_poinson = 22,
    frag_damage = 23,
    gem_drop_chance = 24,
    gold_drop_amount = 25,
    gravity_scale_jump = 26,
    ground_reflect = 27,
    head_shot_chance = 28,
    hit_mark_chance = 29,
    hp_max = 30,
    jump_count = 31,
    jump_height = 32,
    main_bullet_count = 33,
    move_speed = 34,
    piercing = 35,
    shop_price_reduce = 36,
    side_bullet_count = 37,
    bullet_size_overtime = 38,
    size_scale = 39,
    stealth_duration = 40,
    wall_hug = 41,
    life_steal = 42,
    flame_thrower = 43,
    boomerang_bullet = 44,
    enemy_bullet_speed = 45,
    bullet_electric = 46,
    bullet_fire = 47,
    bullet_ice = 48,
    bullet_poison = 49,
    kill_aoe_electric = 50,
    kill_aoe_fire = 51,
    kill_aoe_ice = 52,
    kill_aoe_poison = 53,
    kill_aoe_normal = 54,
    bullet_normal = 55,
    snow_ball_effect = 56,
    focus_shot = 57,
    hit_mark = 58,
    more_coin = 59,
    shrapnel_shot = 60,
    Shrapnel_pierce = 61,
    Shrapnel_bounce = 62,
    melee_armor = 63,
    adrenaline = 64,
    jetpack = 65,
    band_aid = 66,
    venom_shot = 67,
    sustained_fire = 68,
    toxic_shot = 69,
    stress_shot = 70,
    napalm_shot = 71,
    power_tripper = 72,
    absorb = 73,
    acid_shot = 74,
    wrath = 75,
    gutsy_shot = 76,
    revenge = 77,
    personal_shield = 78,
    aura_shield = 79,
    side_bullet_count_2 = 80,
    sisu = 81,
    titan_mode = 82,
    material_chance = 83,
    freeze_shot = 84,
    turtle = 85,
    homing_shot = 86,
    gambit = 87,
    bloodlust = 88,
    dragoncompanion = 89,
    snoweye = 90,
    merryxmas = 91,
    firecracker = 92,
    glaciershot = 93,
    bullet_aoe_electric = 551,
    crit_value = 12001,
    tail_bullet_count = 33001,
    spread_bullet_count = 33002,
    dam_berserk = 50001,
    dam_short_range = 50002,
    split_at_impact = 90001,
    frag_count = 230001,
    gravity_scale_fall_after_jump = 260001,
};

// The kind named exactly (letter case counts) by a database name; `none` for a name that names no kind.
PerkStatSupport PerkStatSupportFromName(const std::string& name);
const char* PerkStatSupportName(PerkStatSupport type);
// The kind a perk row's stat key names, ignoring letter case; value 0 (`angle_velocity`) for a key that
// names no kind.
PerkStatSupport ParsePerkStatSupport(const std::string& text);

// A parabola worth `minRate` at x = 1 and 100 at x = `maxShot`. A ramp of one shot or less (a chance of
// 1 or more) has no room to climb: it is 100 from the first shot; an endless ramp (a chance of 0) stays
// at `minRate`. Neither divides by zero.
class ParabolEquation {
public:
    ParabolEquation() = default;
    ParabolEquation(float minRate, float maxShot) { CreateEquation(minRate, maxShot); }
    // The coefficients as given.
    ParabolEquation(float a, float b, float c) : _A(a), _B(b), _C(c) {}
    void CreateEquation(float minRate, float maxShot);
    float CalculateEquation(float x) const;
    float _A = 0, _B = 0, _C = 0;
    float _MinRate = 0, _MaxShot = 0;

private:
    bool m_Flat = false;
};
