#include "progression/EquipmentModel.h"

#include "app/GameConfigManager.h"
#include "engine/core/Log.h"
#include "rules/RulesQueries.h"

float EquipmentModel::RandomLuckyStat() {
    return RulesQueries::RandomFloat(GameConfigManager::CF_LUCKY_STAT_MIN,
                                     GameConfigManager::CF_LUCKY_STAT_MAX);
}

EquipmentType EquipmentModel::TypeFromText(const std::string& type) {
    if (type == "weapon" || type == "Weapon") return EquipmentType::weapon;
    if (type == "gear" || type == "Gear") return EquipmentType::gear;
    if (type != "armor" && type != "Armor")
        engine::LogWarning("unknown equipment type \"{}\" read as armor", type);
    return EquipmentType::armor;
}
