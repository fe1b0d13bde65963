#pragma once
// A perk the hero holds for the rest of a run, with its one or two stat effects.
#include <memory>
#include <string>

enum class PerkCategory {
    none = -1,
    additional_bullet = 0,
    critical_hit = 1,
    defense = 2,
    elemental = 3,
    health = 4,
    hit_scan = 5,
    kill_skill = 6,
    multi_hit = 7,
    offense = 8,
    pet = 9,
    special = 10,
    wall_hit = 11,
};
enum class PerkTargetObj { Hero = 0, Enemy = 1, Bullet = 2, World = 3 };
enum class PerkStatType {
    bullet_effect = 0,
    enemy_dead = 1,
    direct_bullet = 2,
    effect = 3,
    enemy_stat = 4,
    fragment_bullet = 5,
    hitted_effect = 6,
    main_bullet = 7,
    side_bullet = 8,
    special = 9,
    hero_stat = 10,
    tail_bullet = 11,
    wall_hit_effect = 12,
    spread_bullet = 13,
};
enum class PerkCondition {
    none = -1,
    hp_percent = 0,
    hp_lost_percent = 1,
    hero_attack = 2,
    hero_not_move = 3,
    enemy_dead = 4,
    enemy_hitted = 5,
    fall_start = 6,
    jump_start = 7,
    room_clear = 8,
    wall_hitted = 9,
};

// The kind of one perk effect. The values are those stored in perk assets and are not contiguous.
enum class PerkStatSupport {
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

// Case-insensitive parses of the database texts; a text that names no value gives the value 0.
PerkCategory ParsePerkCategory(const std::string& text);
PerkTargetObj ParsePerkTargetObj(const std::string& text);
PerkStatType ParsePerkStatType(const std::string& text);
PerkCondition ParsePerkCondition(const std::string& text);
PerkStatSupport ParsePerkStatSupport(const std::string& text);
// The database name of an effect kind ("" for a value that names none).
std::string PerkStatSupportName(PerkStatSupport type);

// One effect of a perk: its kind and amount.
class PerkStatSupportModel {
public:
    PerkStatSupport m_SupportType = PerkStatSupport::angle_velocity;
    float m_SupportValue = 0;
};

class PerkModel {
public:
    std::string m_Name;
    std::string m_NameCode;
    std::string m_Desc;
    PerkCategory m_Category = PerkCategory::additional_bullet;
    PerkTargetObj m_TargetObj = PerkTargetObj::Hero;
    PerkStatType m_StatType = PerkStatType::bullet_effect;
    std::shared_ptr<PerkStatSupportModel> m_MainStat;
    std::shared_ptr<PerkStatSupportModel> m_SubStat;
    PerkCondition m_StartCondition = PerkCondition::none;
    PerkCondition m_EndCondition = PerkCondition::hp_percent;
    int m_Stacking = 1;
    bool m_IsInstant = false;
    std::string m_PerkRequire;
    std::string m_PerkExclude;
    std::string m_Data;
    bool m_Angel = false;
    bool m_Ads = false;
    bool m_LevelUp = false;
    std::string m_TrackId;
    int m_CharLV_Unlock = 1;
    int m_AccLV_Unlock = 1;
    int m_ActLV_Unlock = 1;

    // Member-wise: the two stat records are shared with the copy.
    std::shared_ptr<PerkModel> Clone() const { return std::make_shared<PerkModel>(*this); }
    void Normalize() {}

    // The perk's draw weight in a world: the chance row's weight for the world when above 0, else its
    // weight for every world when above 0, else the season's weight for the perk (0 outside a season).
    int GetPerkChance(int worldId) const;
};
