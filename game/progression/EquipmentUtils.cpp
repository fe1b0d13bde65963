/*
 * Answers whether owned items can be upgraded, improve the loadout or be fused, and draws a random
 * config. The yes-or-no checks over the owned items build new models on each call and stop at the
 * first hit, leaving the verdict on cost to GetUpgradeValue and on strength to checkCanEquip. The
 * list of unworn items feeds both the equip and the fuse check, so worn items do not count there.
 */
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentUtils.h"

#include <algorithm>
#include <set>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "net/ErrorCode.h"
#include "rules/RulesQueries.h"

namespace {
// Without the empty check, an item with no uid would equal any empty slot field and pass for worn.
bool IsWorn(const DBPlayerEquipment& set, const std::string& uid) {
    return !uid.empty() && (set.weapon == uid || set.armor == uid || set.gear1 == uid || set.gear2 == uid);
}
}  // namespace

int EquipmentUtils::GetEquipmentMaxLevel(const EquipmentModel& model) {
    return model.m_Rarity * 10 + 10;
}

int EquipmentUtils::GetScrapValue(const EquipmentModel& model) {
    return model.m_Rarity * 10 + 10;
}

UpgradeEquipmentRequire EquipmentUtils::GetUpgradeValue(
    const DBGameData* gameData, const EquipmentModel& model,
    const std::shared_ptr<DBEquipmentUpgrade>& equipmentUpgrade) {
    auto row = equipmentUpgrade ? equipmentUpgrade : DBEquipmentUpgrade::GetDefault(model.m_Level);
    UpgradeEquipmentRequire require;
    const int need = row->material;
    const int own = MyUtils::GetMaterial(gameData, model.m_NameCode);
    const int rainbow = MyUtils::GetMaterial(gameData, EquipmentModel::EQUIPMENT_RAINBOW);
    const int64_t gold = gameData ? gameData->gold : 0;
    require.need_material = need;
    require.current_material = own;
    require.all_rainbow = rainbow;
    // With need 10, own 7 and rainbow 5, this and using_rainbow are both 3 and the material check
    // passes. With rainbow 2, using_rainbow is 2 and the total of 9 falls short of 10.
    require.need_rainbow = std::max(need - own, 0);
    require.using_rainbow = std::min(require.need_rainbow, rainbow);
    // The order decides which reason is reported when several apply. The sum is taken in 64 bits
    // so that two large stocks cannot overflow int.
    if (static_cast<int64_t>(own) + rainbow < need) {
        require.error_code = ErrorCode::EQUIPMENT_NOT_ENOUGH_MATERIAL;
    } else if (model.m_Level >= GetEquipmentMaxLevel(model)) {
        require.error_code = ErrorCode::EQUIPMENT_LEVEL_LIMIT;
    } else if (gold < row->price) {
        require.error_code = ErrorCode::EQUIPMENT_NOT_ENOUGH_GOLD;
        require.gold_need = static_cast<int>(row->price - gold);
    } else {
        require.can_upgrade = true;
    }
    return require;
}

bool EquipmentUtils::CanUpgradeEquipment() {
    auto gameData = DBHelper::GetGameData();
    for (const auto& item : DBHelper::GetListPlayerEquipmentItems()) {
        auto row = DBHelper::GetEquipmentUpgradeByLevel(item->m_Level);
        if (GetUpgradeValue(gameData.get(), *item, row).can_upgrade) return true;
    }
    return false;
}

bool EquipmentUtils::CanEquipEquipment(const EquipmentModel& model) {
    auto set = DBHelper::GetPlayerEquipment();
    switch (model.m_Type) {
        case EquipmentType::weapon:
            return checkCanEquip(&model, EquipmentSlot::weapon, *set);
        case EquipmentType::armor:
            return checkCanEquip(&model, EquipmentSlot::armor, *set);
        case EquipmentType::gear:
            // A gear already worn must be refused before the slots are tried: worn in gear1, it
            // could otherwise still qualify for a free or weaker gear2.
            if (!model.m_Uid.empty() && (set->gear1 == model.m_Uid || set->gear2 == model.m_Uid))
                return false;
            return checkCanEquip(&model, EquipmentSlot::gear1, *set) ||
                   checkCanEquip(&model, EquipmentSlot::gear2, *set);
    }
    return false;
}

bool EquipmentUtils::checkCanEquip(const EquipmentModel* model, EquipmentSlot slot,
                                   const DBPlayerEquipment& playerEquipment) {
    if (!model) return false;
    const std::string uid = playerEquipment.GetItem(static_cast<int>(slot));
    auto worn = DBHelper::GetPlayerEquipmentItemByUid(uid);
    // No model means a free slot, and that includes a uid whose item or config row cannot be
    // found.
    if (!worn) return true;
    if (worn->m_Type != model->m_Type || worn->m_Uid == model->m_Uid) return false;
    auto mine = model->MainStatValue();
    if (!mine) return false;
    auto theirs = worn->MainStatValue();
    // Equal main stats do not count as better, so two equally strong items do not each appear to
    // improve on the other.
    return !theirs || *mine > *theirs;
}

bool EquipmentUtils::CanEquipSome() {
    for (const auto& item : GetListUnwornEquipments())
        if (CanEquipEquipment(*item)) return true;
    return false;
}

bool EquipmentUtils::CheckCanFuse() {
    std::map<std::string, int> counts;
    for (const auto& item : GetListUnwornEquipments()) {
        if (item->m_Rarity >= kMaxRarity) continue;
        // The scan ends on the third copy of one key. Items at kMaxRarity were skipped above and
        // cannot complete a set.
        if (++counts[item->FuseKey()] >= 3) return true;
    }
    return false;
}

std::map<std::string, int> EquipmentUtils::GetEquipmentCount() {
    std::map<std::string, int> counts;
    for (const auto& item : DBHelper::GetListPlayerEquipmentItems()) {
        const std::string key = item->LowerFuseKey();
        // The increment sits in the log call's argument list, so this call has to stay for the map
        // to be filled.
        SimpleLog::Log("Equipment count ", key, " ", ++counts[key]);
    }
    return counts;
}

std::shared_ptr<DBEquipment> EquipmentUtils::IsEquipment(const std::string& name_code) {
    return DBHelper::GetEquipmentByNameCode(name_code);
}

std::shared_ptr<DBEquipment> EquipmentUtils::GetRandomEquipment() {
    std::set<std::string> owned;
    for (const auto& item : DBHelper::GetList<DBPlayerEquipmentItem>())
        if (item) owned.insert(item->e_name_code);
    std::vector<std::shared_ptr<DBEquipment>> pool;
    for (const auto& row : DBHelper::GetList<DBEquipment>()) {
        if (!row) continue;
        // Each config row enters once, so owning several copies of a special item does not raise
        // its odds. A special value other than 0 or 1 is never drawn.
        if (row->special == 0 || (row->special == 1 && owned.count(row->name_code))) pool.push_back(row);
    }
    // Has to come before the draw, whose upper bound would be -1 for an empty pool.
    if (pool.empty()) return nullptr;
    return pool[static_cast<size_t>(RulesQueries::RandomInt(0, static_cast<int>(pool.size()) - 1))];
}

bool EquipmentUtils::CanShowOutFit() {
    return DBHelper::GetUserPropertyInt("show_skin_button", 0) > 0;
}

std::vector<std::shared_ptr<EquipmentModel>> EquipmentUtils::GetListUnwornEquipments() {
    auto set = DBHelper::GetPlayerEquipment();
    std::vector<std::shared_ptr<EquipmentModel>> unworn;
    for (const auto& item : DBHelper::GetListPlayerEquipmentItems())
        if (!IsWorn(*set, item->m_Uid)) unworn.push_back(item);
    return unworn;
}
