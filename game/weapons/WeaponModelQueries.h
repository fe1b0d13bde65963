#pragma once
// The gun models built from the weapon configuration rows and the owned weapon items. Every call builds
// new objects; a null row answers null.
#include <memory>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "weapons/WeaponModel.h"

namespace DBHelper {

std::shared_ptr<WeaponModel> GetWeaponFromDBConfig(const std::shared_ptr<DBWeaponConfig>& row);
std::shared_ptr<WeaponModel> GetWeaponConfigByNameCode(const std::string& nameCode);
std::vector<std::shared_ptr<WeaponModel>> GetAllConfigWeaponModels();
// One gun per weapon name code the player can use, each carrying its owned item's uid: the worn
// weapon first (unless it is "Default"), then the owned weapon items in row order.
std::vector<std::shared_ptr<WeaponModel>> GetListUniqueWeapons();

}  // namespace DBHelper
