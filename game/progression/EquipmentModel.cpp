/*
 * Models one piece of equipment: its identity, its stats, its sort order and the key that groups
 * equal items for fusing. Both CompareTo overloads return a negative number when this item goes
 * first, and they put higher rarity first by passing the other item's value to Order as the first
 * argument. The count-based overload depends on LowerFuseKey, so its map must be filled with keys
 * built the same way.
 */
#include "progression/EquipmentModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/GameConfigManager.h"
#include "engine/core/Log.h"
#include "progression/TextCase.h"
#include "rules/RulesQueries.h"
#include "weapons/WeaponModel.h"

namespace {
// Negative, 0 or positive as a orders before, with or after b.
template <typename T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

EquipmentModel::EquipmentModel()
    : m_Stats(std::make_shared<std::vector<EquipmentStat>>()),
      m_ListPerks(std::make_shared<std::vector<std::shared_ptr<PerkModel>>>()) {}

// Rarity and lucky stat are stored as given; Normalize is what brings them into range.
EquipmentModel::EquipmentModel(std::string uid, EquipmentType type, int level, int rarity,
                               std::string nameCode, float luckyStat)
    : EquipmentModel() {
    m_Uid = std::move(uid);
    m_Type = type;
    m_Level = level;
    m_Rarity = rarity;
    m_NameCode = std::move(nameCode);
    m_LuckyStat = luckyStat;
}

// Only the copy is normalised, so it can differ from its source: rarity -1 is cloned as 0.
std::shared_ptr<EquipmentModel> EquipmentModel::Clone() const {
    auto copy = std::make_shared<EquipmentModel>(*this);
    copy->Normalize();
    return copy;
}

void EquipmentModel::Normalize() {
    if (m_Rarity < 0) m_Rarity = 0;
    m_LuckyStat =
        std::clamp(m_LuckyStat, GameConfigManager::CF_LUCKY_STAT_MIN, GameConfigManager::CF_LUCKY_STAT_MAX);
}

// Type, uid and lucky stat are not taken from the weapon and keep their defaults.
std::shared_ptr<EquipmentModel> EquipmentModel::FromWeapon(const WeaponModel& weapon) {
    auto model = std::make_shared<EquipmentModel>();
    model->m_NameCode = weapon.m_NameCode;
    model->m_Rarity = weapon.GetRarity();
    model->m_Level = weapon.m_Level;
    return model;
}

int EquipmentModel::GetSlotOrder() const {
    if (m_Type == EquipmentType::weapon) return 1;
    if (m_Type == EquipmentType::armor) return 2;
    return 3;
}

float EquipmentModel::RandomLuckyStat() {
    const float low = GameConfigManager::CF_LUCKY_STAT_MIN;
    const float high = GameConfigManager::CF_LUCKY_STAT_MAX;
    // The maximum itself is a possible draw: the range is widened by one float step and clamped back.
    float draw = RulesQueries::RandomFloat(low, std::nextafter(high, std::numeric_limits<float>::max()));
    return std::min(draw, high);
}

// Case is ignored. Unknown or empty text still yields armor, with a warning.
EquipmentType EquipmentModel::TypeFromText(const std::string& type) {
    const std::string lower = ToLowerText(type);
    if (lower == "weapon") return EquipmentType::weapon;
    if (lower == "gear") return EquipmentType::gear;
    if (lower != "armor") engine::LogWarning("unknown equipment type \"{}\" read as armor", type);
    return EquipmentType::armor;
}

// Returns a copy of the first match, so changing the result leaves the list untouched.
std::optional<EquipmentStat> EquipmentModel::FindStat(ItemStatType statType) const {
    if (!m_Stats) return std::nullopt;
    for (const EquipmentStat& stat : *m_Stats)
        if (stat.m_StatType == statType) return stat;
    return std::nullopt;
}

// The main stat is whichever entry comes first, so the order of m_Stats matters.
std::optional<float> EquipmentModel::MainStatValue() const {
    if (!m_Stats || m_Stats->empty()) return std::nullopt;
    return m_Stats->front().value;
}

int EquipmentModel::GetSortValue(EquipmentSortType sortType) const {
    if (sortType == EquipmentSortType::ESlot) return static_cast<int>(m_Type);
    if (sortType == EquipmentSortType::ERarity) return m_Rarity;
    return 0;
}

// Slots ascend by enum value, with rarity breaking ties; other sort types compare as equal. Rarity
// 3 against 1 gives Order(1, 3) = -1, so the 3 goes first.
int EquipmentModel::CompareTo(EquipmentSortType sortType, const EquipmentModel& other) const {
    if (sortType != EquipmentSortType::ESlot && sortType != EquipmentSortType::ERarity) return 0;
    if (sortType == EquipmentSortType::ESlot && m_Type != other.m_Type)
        return Order(static_cast<int>(m_Type), static_cast<int>(other.m_Type));
    return Order(other.m_Rarity, m_Rarity);
}

int EquipmentModel::CompareTo(const EquipmentModel& other,
                              const std::map<std::string, int>& countItem) const {
    auto count = [&countItem](const EquipmentModel& item) {
        // An item missing from the map counts as 0 and sorts behind those with a positive count.
        auto it = countItem.find(item.LowerFuseKey());
        return it == countItem.end() ? 0 : it->second;
    };
    if (int byCount = Order(count(other), count(*this))) return byCount;
    if (int byRarity = Order(other.m_Rarity, m_Rarity)) return byRarity;
    // The last tie-break is case-sensitive, unlike the count lookup.
    return Order(m_NameCode, other.m_NameCode);
}

// Level and uid play no part: name code "sword" at rarity 2 gives "sword_2" for every such item.
std::string EquipmentModel::FuseKey() const {
    return m_NameCode + "_" + std::to_string(m_Rarity);
}

std::string EquipmentModel::LowerFuseKey() const {
    return ToLowerText(FuseKey());
}
