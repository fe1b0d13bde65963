#pragma once
// The equipment models of the owned items and the stat bonus lists built from the equipment, hero
// promotion and talent rows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentStat.h"

class HeroModel;
struct DBStat;

namespace DBHelper {

// Null for a null stat or one whose type names no stat; an unknown operator reads as add.
std::shared_ptr<EquipmentStat> GetEquipmentStatFromDB(const std::shared_ptr<DBStat>& stat);
// The stats of an item: the one at position 0 (when its type parses) is multiplied by a lucky stat
// within the configured range and scaled by level and rarity; the others keep their table values.
std::vector<EquipmentStat> GetListStats(int equipmentType, int level, int rarity,
                                        const std::optional<std::vector<DBStat>>& stats, float lucky);
// The hero's own promotions below its level, then each other owned hero's for-all promotions below
// that hero's level.
std::vector<EquipmentStat> GetHeroPromoStat(const HeroModel& hero);
// The bonus of every owned talent at its current level.
std::vector<EquipmentStat> GetListUpgradeStat();

// The model of an owned item from its row and its config row; null (logged "Equipment not found:")
// without a config row, and null for a null row.
std::shared_ptr<EquipmentModel> GetPlayerEquipmentFromDB(const std::shared_ptr<DBPlayerEquipmentItem>& item);
// A new model of the same item at another level, stats recomputed; the given model is not changed.
std::shared_ptr<EquipmentModel> GetPlayerEquipmentByLevel(const EquipmentModel& model, int level);
// Every owned item, worn or not, in row order; items without a config row are left out.
std::vector<std::shared_ptr<EquipmentModel>> GetListPlayerEquipmentItems();
// Null for an empty uid, no row or no config row.
std::shared_ptr<EquipmentModel> GetPlayerEquipmentItemByUid(const std::string& uid);

}  // namespace DBHelper
