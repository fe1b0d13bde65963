// Equipment configuration, talents and the stat bonus lists that feed a hero's stats.
#include <random>

#include "app/GameConfigManager.h"
#include "data/DBHelper.h"
#include "progression/EquipmentStat.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "hero/HeroModel.h"

namespace {
template <typename T, typename Pred>
RowList<T> Filter(const RowList<T>& rows, Pred pred) {
    RowList<T> out;
    for (const auto& row : rows)
        if (row && pred(*row)) out.push_back(row);
    return out;
}

template <typename T, typename Pred>
std::shared_ptr<T> First(const RowList<T>& rows, Pred pred) {
    for (const auto& row : rows)
        if (row && pred(*row)) return row;
    return nullptr;
}

void AddPromoStats(std::vector<EquipmentStat>& out, const RowList<DBHeroPromo>& promos) {
    for (const auto& promo : promos)
        if (auto stat = DBHelper::GetEquipmentStatFromDB(promo->stat)) out.push_back(*stat);
}
}  // namespace

std::shared_ptr<EquipmentStat> DBHelper::GetEquipmentStatFromDB(const std::shared_ptr<DBStat>& stat) {
    if (!stat) return nullptr;
    auto type = EquipmentStat::ParseStatType(stat->type);
    if (!type) return nullptr;
    auto result = std::make_shared<EquipmentStat>();
    result->m_StatType = *type;
    result->m_Operator = EquipmentStat::ParseOperator(stat->op).value_or(ItemStatOperator::add);
    result->value = stat->value;
    return result;
}

std::vector<EquipmentStat> DBHelper::GetListStats(int equipmentType, int level, int rarity,
                                                  const std::optional<std::vector<DBStat>>& stats,
                                                  float lucky) {
    std::vector<EquipmentStat> result;
    if (!stats) return result;
    for (size_t i = 0; i < stats->size(); ++i) {
        auto stat = GetEquipmentStatFromDB(std::make_shared<DBStat>((*stats)[i]));
        if (!stat) continue;
        if (i == 0) {
            if (lucky >= GameConfigManager::CF_LUCKY_STAT_MIN &&
                lucky <= GameConfigManager::CF_LUCKY_STAT_MAX)
                stat->value *= lucky;
            stat->value = EquipmentStat::CalcStatValue(equipmentType, stat->value, level, rarity);
        }
        result.push_back(*stat);
    }
    return result;
}

std::vector<EquipmentStat> DBHelper::GetHeroPromoStat(const HeroModel& hero) {
    std::vector<EquipmentStat> stats;
    AddPromoStats(stats, GetHeroPromoWithinLevel(hero.m_NameCode, hero.m_Level));
    for (const auto& other : GetListUnlockedHero())
        if (other && other->m_NameCode != hero.m_NameCode)
            AddPromoStats(stats, GetHeroPromoForAllWithinLevel(other->m_NameCode, other->m_Level));
    return stats;
}

std::vector<EquipmentStat> DBHelper::GetListUpgradeStat() {
    std::vector<EquipmentStat> stats;
    for (const auto& owned : GetListPlayerUpgrades()) {
        auto talent = GetUpgradeAt(owned->upgrade_name, owned->level);
        if (!talent) continue;
        if (auto stat = GetEquipmentStatFromDB(talent->stat)) stats.push_back(*stat);
    }
    return stats;
}

std::shared_ptr<DBPlayerEquipmentItem> DBHelper::GetDBPlayerEquipmentFromDB(const std::string& uid) {
    return First(GetList<DBPlayerEquipmentItem>(),
                 [&](const DBPlayerEquipmentItem& r) { return r.uid == uid; });
}

std::shared_ptr<DBEquipment> DBHelper::GetEquipmentByNameCode(const std::string& nameCode) {
    return First(GetList<DBEquipment>(), [&](const DBEquipment& r) { return r.name_code == nameCode; });
}

RowList<DBEquipment> DBHelper::GetEquipmentBySpecial(int special) {
    return Filter(GetList<DBEquipment>(), [&](const DBEquipment& r) { return r.special == special; });
}

RowList<DBEquipment> DBHelper::GetListEquipment() {
    return GetList<DBEquipment>();
}

RowList<DBEquipmentUpgrade> DBHelper::GetListEquipmentUpgrades() {
    return GetList<DBEquipmentUpgrade>();
}

std::shared_ptr<DBEquipmentUpgrade> DBHelper::GetEquipmentUpgradeByLevel(int level) {
    if (auto row =
            First(GetListEquipmentUpgrades(), [&](const DBEquipmentUpgrade& r) { return r.level == level; }))
        return row;
    return DBEquipmentUpgrade::GetDefault(level);
}

RowList<DBUpgrade> DBHelper::GetListUpgrades() {
    return GetList<DBUpgrade>();
}

RowList<DBUpgrade> DBHelper::GetUniqueUpgrades() {
    return Filter(GetListUpgrades(), [](const DBUpgrade& r) { return r.level == 1; });
}

std::shared_ptr<DBUpgrade> DBHelper::GetUpgradeAt(const std::string& upgradeName, int level) {
    return First(GetListUpgrades(),
                 [&](const DBUpgrade& r) { return r.upgrade_name == upgradeName && r.level == level; });
}

RowList<DBPlayerUpgrade> DBHelper::GetListPlayerUpgrades() {
    return GetList<DBPlayerUpgrade>();
}

std::shared_ptr<DBPlayerUpgrade> DBHelper::GetPlayerUpgrade(const std::string& upgradeName) {
    return First(GetListPlayerUpgrades(),
                 [&](const DBPlayerUpgrade& r) { return r.upgrade_name == upgradeName; });
}

std::shared_ptr<DBUpgradePrice> DBHelper::GetUpgradePrice(int boughtCount) {
    auto rows = GetList<DBUpgradePrice>();
    if (boughtCount < 0 || static_cast<size_t>(boughtCount) >= rows.size()) return nullptr;
    return rows[static_cast<size_t>(boughtCount)];
}

int DBHelper::randomLevel() {
    auto gameData = GetGameData();
    if (!gameData || gameData->level < 2) return 1;
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 9)(random);
}
