// Equipment models of the owned items, and the stat bonus lists (item stats, hero promotions, talents)
// that feed a hero's stats.
#include "progression/EquipmentModelQueries.h"

#include "data/DataEvents.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "hero/HeroModelQueries.h"
#include "run_ui/PerkModelQueries.h"

namespace {
// The model of one item of config `config`: identity from the item, the rest from its config row.
std::shared_ptr<EquipmentModel> BuildEquipmentModel(const DBEquipment& config, const std::string& uid,
                                                    const std::string& playerUid, int level, int rarity,
                                                    float luckyStat) {
    // The two list assignments below write through m_Stats and m_ListPerks, so the default
    // constructor has to leave both pointing at real vectors.
    auto model = std::make_shared<EquipmentModel>();
    const EquipmentType type = EquipmentModel::TypeFromText(config.type);
    model->m_Uid = uid;
    model->m_PlayerUid = playerUid;
    model->m_Type = type;
    model->m_Level = level;
    model->m_Rarity = rarity;
    model->m_NameCode = config.name_code;
    model->m_WeaponCode = config.weapon_code;
    model->m_Version = config.version;
    *model->m_Stats = DBHelper::GetListStats(static_cast<int>(type), level, rarity, config.stats, luckyStat);
    *model->m_ListPerks = DBHelper::GetListPerks(config.perks);
    model->m_LuckyStat = luckyStat;
    return model;
}

// The config row of an item's code; null (logged) when the table has none.
std::shared_ptr<DBEquipment> ConfigOfItem(const std::string& nameCode) {
    // Both model builders go through this lookup, so an item whose code has no config row yields
    // no model rather than a half-filled one.
    auto config = DBHelper::GetEquipmentByNameCode(nameCode);
    if (!config) engine::LogError("Equipment not found:{}", nameCode);
    return config;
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
    // The index counts table positions, not accepted stats: if the entry at 0 is skipped, the one
    // at 1 moves to the front of the result but keeps its table value.
    for (size_t i = 0; i < stats->size(); ++i) {
        // The conversion returns a new object, so the scaling below leaves the config row's
        // numbers as they were.
        auto stat = GetEquipmentStatFromDB(std::make_shared<DBStat>((*stats)[i]));
        if (!stat) continue;
        if (i == 0) {
            const auto [luckyMin, luckyMax] = DataEvents::LuckyStatRange()();
            // Luck outside the bounds is ignored here, not clamped. With bounds of 0.8 and 1.2, a
            // base of 100 becomes 110 at luck 1.1 but stays 100 at luck 1.5.
            if (lucky >= luckyMin && lucky <= luckyMax) stat->value *= lucky;
            // Luck has to go in first: the formula adds parts that do not depend on the base and
            // may truncate the sum, so multiplying afterwards would give another number.
            stat->value = EquipmentStat::CalcStatValue(equipmentType, stat->value, level, rarity);
        }
        result.push_back(*stat);
    }
    return result;
}

std::vector<EquipmentStat> DBHelper::GetHeroPromoStat(const HeroModel& hero) {
    std::vector<EquipmentStat> stats;
    AddPromoStats(stats, GetHeroPromoWithinLevel(hero.m_NameCode, hero.m_Level));
    // The hero passed in is left out by name code because its promotions were added above from its
    // own list. Each other hero counts with its own level, not with hero.m_Level.
    for (const auto& other : GetListUnlockedHero())
        if (other && other->m_NameCode != hero.m_NameCode)
            AddPromoStats(stats, GetHeroPromoForAllWithinLevel(other->m_NameCode, other->m_Level));
    return stats;
}

std::vector<EquipmentStat> DBHelper::GetListUpgradeStat() {
    std::vector<EquipmentStat> stats;
    for (const auto& owned : GetListPlayerUpgrades()) {
        // The level picks one row, so a talent contributes that row's stat and not a sum over
        // lower levels; a level with no row contributes nothing.
        auto talent = GetUpgradeAt(owned->upgrade_name, owned->level);
        if (!talent) continue;
        if (auto stat = GetEquipmentStatFromDB(talent->stat)) stats.push_back(*stat);
    }
    return stats;
}

// --- owned equipment models -----------------------------------------------------------------------

std::shared_ptr<EquipmentModel> DBHelper::GetPlayerEquipmentFromDB(
    const std::shared_ptr<DBPlayerEquipmentItem>& item) {
    if (!item) return nullptr;
    auto config = ConfigOfItem(item->e_name_code);
    if (!config) return nullptr;
    return BuildEquipmentModel(*config, item->uid, item->playerUid, item->level, item->rarity,
                               item->lucky_stat);
}

// Recomputes from the config row rather than from model.m_Stats, whose first value already
// contains luck, level and rarity; scaling that value again would count them twice. The uid and
// owner are carried over, so the result still stands for the same owned item.
std::shared_ptr<EquipmentModel> DBHelper::GetPlayerEquipmentByLevel(const EquipmentModel& model, int level) {
    auto config = ConfigOfItem(model.m_NameCode);
    if (!config) return nullptr;
    return BuildEquipmentModel(*config, model.m_Uid, model.m_PlayerUid, level, model.m_Rarity,
                               model.m_LuckyStat);
}

std::vector<std::shared_ptr<EquipmentModel>> DBHelper::GetListPlayerEquipmentItems() {
    std::vector<std::shared_ptr<EquipmentModel>> models;
    for (const auto& row : GetList<DBPlayerEquipmentItem>())
        if (auto model = GetPlayerEquipmentFromDB(row)) models.push_back(model);
    return models;
}

std::shared_ptr<EquipmentModel> DBHelper::GetPlayerEquipmentItemByUid(const std::string& uid) {
    // checkCanEquip passes a slot's uid straight in and reads the null answer as a free slot.
    if (uid.empty()) return nullptr;
    return GetPlayerEquipmentFromDB(GetDBPlayerEquipmentFromDB(uid));
}
