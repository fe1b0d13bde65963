#pragma once
// The enemy stat and gun records built from the enemy and enemy gun rows. A null row answers null.
#include <memory>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieModel.h"

namespace DBHelper {

// The enemy gun (m_Gun) is a fresh record of the row's gun code, or none when that code names no gun.
std::shared_ptr<ZombieModel> GetZombieModelFromDBEnemy(const std::shared_ptr<DBEnemy>& row);
std::vector<std::shared_ptr<ZombieModel>> GetListZombieConfig();
std::shared_ptr<ZombieModel> GetZombieModelByNameCode(const std::string& nameCode);
// Null for an empty code, and (logged) when the enemy weapon table has no row with data for it.
std::shared_ptr<EnemyGunModel> GetEnemyGunModelByNameCode(const std::string& nameCode);

}  // namespace DBHelper
