#pragma once
// Scrap, fuse and upgrade of equipment items, checked and charged by the server the way the client's
// equipment rules price them, so the rows the client reloads afterwards agree with what it showed:
// - scrap: the item is removed and yields rarity × 10 + 10 of its own material (the material named by
//   its equipment code);
// - fuse: three different owned items of one equipment code and rarity, below the top rarity 6, become
//   one item of the next rarity (the first source's level and lucky stat, a new uid);
// - upgrade: one level up to rarity × 10 + 10, for the "DBEquipmentUpgrade" row of the item's level
//   (else 1200 × level gold and 50 × level material), the item's own material first and the universal
//   "ComponentRainbow" for the rest; refused for material (10), at the level limit (11), for gold (7),
//   in that order.
// A scrapped or fused item also leaves the player's worn slots.
#include <string>

#include <nlohmann/json.hpp>

#include "server/ConfigDb.h"
#include "server/Players.h"

namespace server {

struct ItemChange {
    int errorCode = 0;  // 0 when done
    std::string message;
    nlohmann::json data = nlohmann::json::object();  // the reply's data on success
};

// Why a reported item row cannot be stored (empty when it can): it needs a whole-number rarity from 0 to 6
// and a level from 1 to its rarity's limit, so no later price is computed from a made-up level.
std::string EquipmentItemProblem(const nlohmann::json& row);

ItemChange ScrapEquipmentItem(Players& players, const std::string& playerUid, const std::string& itemUid);
ItemChange FuseEquipmentItems(Players& players, const std::string& playerUid, const nlohmann::json& itemList);
ItemChange RaiseEquipmentItem(Players& players, const ConfigDb& config, const std::string& playerUid,
                              const std::string& itemUid);

}  // namespace server
