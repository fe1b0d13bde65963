#pragma once
// One stat of an equipment item, a talent, a promotion or a boost, and the formula that scales an item's
// main stat by level and rarity.
#include <optional>
#include <string>

enum class ItemStatOperator { add = 0, percent = 1 };

enum class ItemStatType {
    hp = 0,
    heal_level_up = 1,
    heal_health_kit = 2,
    gold_drop = 3,
    weapon_attack = 4,
    weapon_rate = 5,
    atk_dmg = 6,
    dodge = 7,
    re_dmg_all = 8,
    re_dmg_melee = 9,
    re_dmg_gunner = 10,
    bonus_dmg_all = 11,
    bonus_dmg_melee = 12,
    bonus_dmg_gunner = 13,
    bonus_dmg_fly = 14,
    bonus_dmg_ground = 15,
    equipment_drop = 16,
    material_drop = 17,
    energy_add = 18,
    crit_chance = 19,
};

class EquipmentStat {
public:
    ItemStatType m_StatType = ItemStatType::hp;
    ItemStatOperator m_Operator = ItemStatOperator::add;
    float value = 0;

    // Case-insensitive names; nullopt when the text names no value.
    static std::optional<ItemStatType> ParseStatType(const std::string& text);
    static std::optional<ItemStatOperator> ParseOperator(const std::string& text);
    // The lower-case name of a stat type ("weapon_attack").
    static std::string StatTypeName(ItemStatType type);

    // The stat's name in the player's language, else English, else the lower-case type name itself.
    std::string GetStatName() const;
    // The value as shown: "5%" for a percent stat of 0.05, else the plain number (up to 7 digits).
    std::string GetValueText() const;
    // Name, " +" and the value text.
    std::string GetStatString() const;

    // The main stat of an item of `equipmentType` (armor 0, weapon 1, gear 2) at a level and rarity. Each
    // step is one single-precision operation in a fixed order, since the final truncation of values above
    // 10 makes the last bit matter.
    static float CalcStatValue(int equipmentType, float baseStat, int level, int rarity);
};
