#pragma once
// The perk models built from the perk rows. Every call builds new objects; a null row answers null.
#include <memory>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "run_ui/PerkModel.h"

namespace DBHelper {

std::shared_ptr<PerkModel> GetPerkModelFromDB(const std::shared_ptr<DBPerk>& row);
std::shared_ptr<PerkModel> GetPerkModelByNameCode(const std::string& nameCode);
// Perks named in a comma-separated text, in order; names without a perk row are skipped.
std::vector<std::shared_ptr<PerkModel>> GetListPerks(const std::string& text);
std::vector<std::shared_ptr<PerkModel>> GetListPerkModels();
std::vector<std::shared_ptr<PerkModel>> GetListPerkModelsForActUnlock(int currentAct);
std::vector<std::shared_ptr<PerkModel>> GetListPerkModelsUnlockAtWorld(int worldId);

}  // namespace DBHelper
