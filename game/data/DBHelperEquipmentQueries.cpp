// Equipment configuration, owned equipment models, talents and the stat bonus lists that feed a hero's
// stats.
#include <random>
#include <set>

#include "app/GameConfigManager.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/RowQuery.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "engine/core/Log.h"
#include "engine/core/SharedRandom.h"
#include "hero/HeroModel.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentStat.h"
#include "weapons/WeaponModel.h"

namespace {
// The model of one item of config `config`: identity from the item, the rest from its config row.
std::shared_ptr<EquipmentModel> BuildEquipmentModel(const DBEquipment& config, const std::string& uid,
                                                    const std::string& playerUid, int level, int rarity,
                                                    float luckyStat) {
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

// The gun of a weapon item, carrying the item's uid; none (logged) when no gun config has its code.
std::shared_ptr<WeaponModel> WeaponOfItem(const EquipmentModel& item, const std::string& weaponCode) {
    auto weapon = DBHelper::GetWeaponConfigByNameCode(weaponCode);
    if (!weapon) {
        engine::LogWarning("weapon item {} names gun \"{}\", which has no config row; not listed", item.m_Uid,
                           weaponCode);
        return nullptr;
    }
    weapon->m_PlayerWeaponUId = item.m_Uid;
    return weapon;
}

// The config row of an item's code; null (logged) when the table has none.
std::shared_ptr<DBEquipment> ConfigOfItem(const std::string& nameCode) {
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
    return FirstRow(GetList<DBPlayerEquipmentItem>(),
                    [&](const DBPlayerEquipmentItem& r) { return r.uid == uid; });
}

std::shared_ptr<DBEquipment> DBHelper::GetEquipmentByNameCode(const std::string& nameCode) {
    return FirstRow(GetList<DBEquipment>(), [&](const DBEquipment& r) { return r.name_code == nameCode; });
}

RowList<DBEquipment> DBHelper::GetEquipmentBySpecial(int special) {
    return FilterRows(GetList<DBEquipment>(), [&](const DBEquipment& r) { return r.special == special; });
}

RowList<DBEquipment> DBHelper::GetListEquipment() {
    return GetList<DBEquipment>();
}

RowList<DBEquipmentUpgrade> DBHelper::GetListEquipmentUpgrades() {
    return GetList<DBEquipmentUpgrade>();
}

std::shared_ptr<DBEquipmentUpgrade> DBHelper::GetEquipmentUpgradeByLevel(int level) {
    if (auto row = FirstRow(GetListEquipmentUpgrades(),
                            [&](const DBEquipmentUpgrade& r) { return r.level == level; }))
        return row;
    return DBEquipmentUpgrade::GetDefault(level);
}

RowList<DBUpgrade> DBHelper::GetListUpgrades() {
    return GetList<DBUpgrade>();
}

RowList<DBUpgrade> DBHelper::GetUniqueUpgrades() {
    return FilterRows(GetListUpgrades(), [](const DBUpgrade& r) { return r.level == 1; });
}

std::shared_ptr<DBUpgrade> DBHelper::GetUpgradeAt(const std::string& upgradeName, int level) {
    return FirstRow(GetListUpgrades(),
                    [&](const DBUpgrade& r) { return r.upgrade_name == upgradeName && r.level == level; });
}

RowList<DBPlayerUpgrade> DBHelper::GetListPlayerUpgrades() {
    return GetList<DBPlayerUpgrade>();
}

std::shared_ptr<DBPlayerUpgrade> DBHelper::GetPlayerUpgrade(const std::string& upgradeName) {
    return FirstRow(GetListPlayerUpgrades(),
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
    return std::uniform_int_distribution<int>(1, 9)(engine::SharedRandom());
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
    if (uid.empty()) return nullptr;
    return GetPlayerEquipmentFromDB(GetDBPlayerEquipmentFromDB(uid));
}

std::vector<std::shared_ptr<WeaponModel>> DBHelper::GetListUniqueWeapons() {
    std::vector<std::shared_ptr<WeaponModel>> weapons;
    std::set<std::string> listed;
    auto add = [&](const std::shared_ptr<WeaponModel>& weapon) {
        if (weapon && listed.insert(weapon->m_NameCode).second) weapons.push_back(weapon);
    };
    auto worn = GetPlayerEquipmentItemByUid(GetPlayerEquipment()->weapon);
    SimpleLog::Log("Load weapon equip", worn ? worn->m_NameCode : std::string());
    // The worn model was built from its config row, so it already carries that row's gun code.
    if (worn && worn->m_NameCode != "Default") add(WeaponOfItem(*worn, worn->m_WeaponCode));
    for (const auto& item : GetListPlayerEquipmentItems())
        if (item->m_Type == EquipmentType::weapon) add(WeaponOfItem(*item, item->m_WeaponCode));
    return weapons;
}
