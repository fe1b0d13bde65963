#pragma once
// Equipment rules shared by the reward grant, the rules layer and the equipment screens: the maximum
// level, what one upgrade step needs, whether an item improves the loadout, whether three items can be
// fused, and the draw of a random equipment config. Every answer is read from the local rows at the
// moment of the call; nothing here changes stored data.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/EquipmentTables.h"
#include "progression/EquipmentModel.h"

// One upgrade step of one item and whether the player can pay it. The item's own material is used first;
// the universal material fills only what it leaves open.
struct UpgradeEquipmentRequire {
    bool can_upgrade = false;
    int need_material = 0;
    int current_material = 0;
    int need_rainbow = 0;
    int all_rainbow = 0;
    int using_rainbow = 0;
    // 0, or 10 material short, 11 at the level limit, 7 gold short (checked in that order).
    int error_code = 0;
    // With error 7: price minus gold.
    int gold_need = 0;
};

class EquipmentUtils {
public:
    // Rarity × 10 + 10.
    static int GetEquipmentMaxLevel(const EquipmentModel& model);
    // What scrapping the item yields of its own material, as the scrap popup shows it before the server
    // decides: rarity × 10 + 10 (the stand-in server grants the same).
    static int GetScrapValue(const EquipmentModel& model);
    // The step from the item's level with the given upgrade row (the row of the item's current level);
    // a missing row stands in as the default cost of that level, a missing game data as an empty purse.
    static UpgradeEquipmentRequire GetUpgradeValue(
        const DBGameData* gameData, const EquipmentModel& model,
        const std::shared_ptr<DBEquipmentUpgrade>& equipmentUpgrade);
    // Some owned item, worn or not, can take its next step now.
    static bool CanUpgradeEquipment();
    // The item would improve the player's loadout in the slot its type goes to.
    static bool CanEquipEquipment(const EquipmentModel& model);
    // The item beats what the slot holds: a free slot, or one holding an item of the same type with a
    // strictly smaller main stat. An item without a main stat beats only a free slot.
    static bool checkCanEquip(const EquipmentModel* model, EquipmentSlot slot,
                              const DBPlayerEquipment& playerEquipment);
    // Some unworn item improves the loadout.
    static bool CanEquipSome();
    // Three unworn copies (same name code and rarity, below rarity 6) exist.
    static bool CheckCanFuse();
    // Owned items, worn ones included, counted by lower-cased fuse key.
    static std::map<std::string, int> GetEquipmentCount();
    // The config row of exactly this name code; none when the name is not an equipment item.
    static std::shared_ptr<DBEquipment> IsEquipment(const std::string& name_code);
    // A uniformly random equipment config among the ordinary ones (special 0) and the special ones
    // (special 1) whose name code the player already owns; none when there is none.
    static std::shared_ptr<DBEquipment> GetRandomEquipment();
    // The user property "show_skin_button" is above 0.
    static bool CanShowOutFit();
    // Owned items whose uid is in none of the four slots, in row order.
    static std::vector<std::shared_ptr<EquipmentModel>> GetListUnwornEquipments();

    static constexpr int kMaxRarity = 6;
};
