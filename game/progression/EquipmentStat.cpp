/*
 * Turns stat names and operators into enum values, computes an item's main stat and formats stats
 * for display. One name table serves both directions: parsing looks up the lower-cased text, and
 * the display path goes from type to name to the language row keyed by that name. CalcStatValue
 * picks one of three curves by item type and truncates larger results.
 */
#include "progression/EquipmentStat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameLanguage.h"
#include "progression/TextCase.h"

namespace {

using T = ItemStatType;
// The names are compared with lower-cased input, so an entry with a capital letter would never
// match.
const std::array<std::pair<const char*, T>, 20> kTypes{{
    {"hp", T::hp},
    {"heal_level_up", T::heal_level_up},
    {"heal_health_kit", T::heal_health_kit},
    {"gold_drop", T::gold_drop},
    {"weapon_attack", T::weapon_attack},
    {"weapon_rate", T::weapon_rate},
    {"atk_dmg", T::atk_dmg},
    {"dodge", T::dodge},
    {"re_dmg_all", T::re_dmg_all},
    {"re_dmg_melee", T::re_dmg_melee},
    {"re_dmg_gunner", T::re_dmg_gunner},
    {"bonus_dmg_all", T::bonus_dmg_all},
    {"bonus_dmg_melee", T::bonus_dmg_melee},
    {"bonus_dmg_gunner", T::bonus_dmg_gunner},
    {"bonus_dmg_fly", T::bonus_dmg_fly},
    {"bonus_dmg_ground", T::bonus_dmg_ground},
    {"equipment_drop", T::equipment_drop},
    {"material_drop", T::material_drop},
    {"energy_add", T::energy_add},
    {"crit_chance", T::crit_chance},
}};

constexpr float kA1 = 68.333336f;
constexpr float kA2 = 38.333332f;
constexpr float kW1 = 16.666666f;
constexpr float kW2 = 11.111111f;
constexpr float kG1 = 3.3333333f;
constexpr float kG2 = 0.8333333f;

float Armor(float b, float L, int level, int rarity) {
    const float r = static_cast<float>(rarity);
    const float k = rarity < 6 ? 4.0f : 6.0f;
    // Apart from rounding this is (1 + 0.1 * b) * L. For base 100 at level 1 and rarity 1 it gives
    // 11; the level term is 0, the rarity terms add about 106.67 and the constant 180, so the sum
    // is about 297.67 and CalcStatValue returns 297.
    float v = ((1.0f / b + 0.1f) * b) * L;
    v = v + k * static_cast<float>((level - 1) * rarity);
    v = kA1 * r + v;
    v = (kA2 * r) * r + v;
    return v + 180.0f;
}

float Weapon(float b, float L, int rarity) {
    const float r = static_cast<float>(rarity);
    // Rarity 6 counts as 7 in the level term only; s still uses the plain rarity.
    const float n = static_cast<float>(rarity <= 5 ? rarity : rarity + 1);
    float s = kW1 * r + (kW2 * r) * r;
    float v = ((n / b + 0.16f) * b) * L;
    v = s + v;
    return v + 42.0f;
}

float Gear(float b, float L, int rarity) {
    const float r = static_cast<float>(rarity);
    if (rarity > 0) {
        float s = kG1 * r + (kG2 * r) * r;
        float v = ((r / b + 0.005f) * b) * L;
        v = s + v;
        return v + 19.0f;
    }
    // At rarity 0 the r / b of the branch above would vanish, so 1 takes the place of r and each
    // level still adds about 1 + 0.005 * b.
    float v = ((1.0f / b + 0.005f) * b) * L;
    v = v + kG1 * r;
    v = v + (kG2 * r) * r;
    return v + 19.0f;
}
}  // namespace

std::optional<ItemStatType> EquipmentStat::ParseStatType(const std::string& text) {
    const std::string lower = ToLowerText(text);
    for (const auto& [name, type] : kTypes)
        if (lower == name) return type;
    return std::nullopt;
}

std::optional<ItemStatOperator> EquipmentStat::ParseOperator(const std::string& text) {
    const std::string lower = ToLowerText(text);
    if (lower == "add") return ItemStatOperator::add;
    if (lower == "percent") return ItemStatOperator::percent;
    return std::nullopt;
}

float EquipmentStat::CalcStatValue(int equipmentType, float baseStat, int level, int rarity) {
    const float L = static_cast<float>(level);
    float v = baseStat;
    if (equipmentType == 0) v = Armor(baseStat, L, level, rarity);
    if (equipmentType == 1) v = Weapon(baseStat, L, rarity);
    if (equipmentType == 2) v = Gear(baseStat, L, rarity);
    // The cut is toward zero and applies above 10 only: 297.67 becomes 297, while 9.8 keeps its
    // fraction. A type outside 0 to 2 reaches this line with the base stat unchanged.
    if (v > 10) v = static_cast<float>(static_cast<int32_t>(v));
    return v;
}

std::string EquipmentStat::StatTypeName(ItemStatType type) {
    for (const auto& [name, value] : kTypes)
        if (value == type) return name;
    return {};
}

std::string EquipmentStat::GetStatName() const {
    const std::string name = StatTypeName(m_StatType);
    auto row = DBHelper::GetLanguageByNameCode(name);
    if (!row) return name;
    // Only a missing row falls back to the type name. A row without a language map, or with
    // neither the player's language nor English, gives an empty name.
    if (!row->languages) return {};
    for (const std::string& language : {GamePlayerPrefs::GetLocalize(), std::string("en")}) {
        auto it = row->languages->find(language);
        if (it != row->languages->end()) return it->second;
    }
    return {};
}

std::string EquipmentStat::GetValueText() const {
    // One general format for every stat text: at most 7 significant digits, no grouping.
    if (m_Operator == ItemStatOperator::percent) return fmt::format("{:.7g}%", value * 100.0f);
    // Seven digits hide float noise, but a value of 12345678 comes out as 1.234568e+07.
    return fmt::format("{:.7g}", value);
}

std::string EquipmentStat::GetStatString() const {
    return GetStatName() + " +" + GetValueText();
}
