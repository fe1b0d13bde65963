#pragma once
// A perk the hero holds for the rest of a run, with its one or two stat effects.
#include <memory>
#include <string>

#include "run_ui/PerkStatSupport.h"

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


// Case-insensitive parses of the database texts; a text that names no value gives the value 0.
PerkCategory ParsePerkCategory(const std::string& text);
PerkTargetObj ParsePerkTargetObj(const std::string& text);
PerkStatType ParsePerkStatType(const std::string& text);
PerkCondition ParsePerkCondition(const std::string& text);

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
