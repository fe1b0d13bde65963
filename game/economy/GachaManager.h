#pragma once
// Turns reward descriptions into reward bundles: one item by name, reward strings ("Ruby:100;KeyWood:1"),
// gacha boxes (by weight, by per-row chance or whole, with nested boxes) and the drops of killed enemies.
// Nothing here grants: callers hand the bundle to the rules layer or show it. Every operation answers a
// new bundle that shares nothing with the caller's data.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/OfferData.h"
#include "data/RewardString.h"
#include "data/tables/GachaTables.h"

class DBEquipment;
class DBRoom;
class DBEnemy;
class RoomModel;
class ZombieModel;

// One drawn box row with its rolled amount.
struct GachaBoxWrapper {
    std::shared_ptr<DBGachaBox> gachaBox;
    int count = 0;
    bool randomEach = false;

    GachaBoxWrapper() = default;
    // Rolls the count from the row's min/max (max exclusive) with the gacha's random source.
    explicit GachaBoxWrapper(std::shared_ptr<DBGachaBox> row);
};

class GachaManager {
public:
    // Modifiers of one enemy-drop roll, filled from the hero's current stats.
    struct DropData {
        float rateRuby = 0;        // probability 0..1 that the kill adds 1 ruby
        float materialChance = 0;  // added to the keep chance of "Material" rows, in 1/10000
    };

    // A uniform whole number in [low, high); equal or inverted bounds give low.
    using RandomSource = std::function<int(int low, int high)>;
    // Replaces the source of every draw made here; an empty function restores the rules' seeded source.
    static void SetRandomSource(RandomSource source);
    static int RandomRange(int low, int high);

    // Nested boxes are opened down to this depth; a box named deeper gives nothing.
    static constexpr int kMaxDepth = 5;

    // --- items and reward strings ------------------------------------------------------------------
    // Null for a name it does not know (in a box row: the item is another box); empty name: empty bundle.
    static std::shared_ptr<OfferData> GetByBoxItemByName(const std::string& itemName, const std::string& tag,
                                                         int count, int rarity, bool randomEach,
                                                         bool hideEquipment);
    // One reward-string item ("Name:count", "Shard:count:hero", "Weapon:rarity:count", ...); null when
    // the item is not recognised (logged).
    static std::shared_ptr<OfferData> GetBPOffer(const std::string& rewardItem);
    // Reads one reward-string item without touching any table (RewardString::ParseItem).
    static std::optional<RewardStringItem> ParseRewardItem(
        const std::string& rewardItem, const std::function<bool(const std::string&)>& isEquipmentCode,
        std::string* problem = nullptr) {
        return RewardString::ParseItem(rewardItem, isEquipmentCode, problem);
    }
    // Every item of a ";"-separated reward string merged into one bundle; never null.
    static std::shared_ptr<OfferData> GetListBPOffer(const std::string& rewardString);

    // --- single-item builders ----------------------------------------------------------------------
    static std::shared_ptr<OfferData> GetKeys(const std::string& keyName, int count);
    static std::shared_ptr<OfferData> GetShard(const std::string& heroCode, int count);
    static std::shared_ptr<OfferData> GetElement(int elementClass, int count);
    static std::shared_ptr<OfferData> RandomShard(int count, bool randomEach);
    static std::shared_ptr<OfferData> RandomElement(int count, bool randomEach);
    static std::shared_ptr<OfferData> RandomMaterial(int count);
    static std::shared_ptr<OfferData> RandomMaterialType(const std::string& type, int count);
    // Type "equipment" draws from every config; empty pool: empty bundle.
    static std::shared_ptr<OfferData> RandomEquipmentType(const std::string& type, int count, int rarity,
                                                          bool hideEquipment);
    static std::shared_ptr<OfferData> GetSkin(const std::string& tag, int count, int rarity, bool randomEach);
    static std::shared_ptr<OfferData> GetHeroSkin(const std::string& skinCode, int count);
    static std::shared_ptr<OfferData> GetWeaponSkin(const std::string& skinCode, int count);
    // Null when no weapon config has the code.
    static std::shared_ptr<OfferData> GetSpecificWeapon(const std::string& weaponCode, int count, int rarity);
    // "random" (any case): unnamed entries; a code without a config row: empty bundle.
    static std::shared_ptr<OfferData> GetSpecificEquipment(const std::string& code, int count, int rarity);
    // Configs a random pick may give: special 0, and special 1 when the player owns that item; table order.
    static RowList<DBEquipment> GetListCanRandom(const RowList<DBEquipment>& configs);

    // --- boxes -------------------------------------------------------------------------------------
    // One opening of the box; always a bundle (empty when nothing is kept or the box has no rows).
    static std::shared_ptr<OfferData> OpenGachaBox(const std::string& boxId, int multiply = 1, int depth = 0,
                                                   const std::optional<DropData>& dropData = std::nullopt);
    // Every row of the box (no weights or chances), counts still rolled: what the box can give.
    static std::shared_ptr<OfferData> GetMaxRewardGachaBox(
        const std::string& boxId, int multiply = 1, int depth = 0,
        const std::optional<DropData>& dropData = std::nullopt);
    // The rows a draw picks, unresolved.
    static RowList<DBGachaBox> GetRandomGachaBoxes(const std::string& boxId, int depth = 0);

    // --- drops in a run ----------------------------------------------------------------------------
    // The drop of one kill in the room; null means no drop. isFirstKillOfRoom is not used.
    static std::shared_ptr<OfferData> GetDropOffer(const RoomModel& roomModel, const ZombieModel& enemyModel,
                                                   const std::optional<DropData>& dropData,
                                                   bool isFirstKillOfRoom);
    static std::shared_ptr<OfferData> GetDropOffer(const std::shared_ptr<DBRoom>& room,
                                                   const std::shared_ptr<DBEnemy>& enemy,
                                                   const std::optional<DropData>& dropData);
    // The enemy config's own drop box opened once; null without a config row.
    static std::shared_ptr<OfferData> GetDropOffer(const ZombieModel& enemyModel);
    static std::shared_ptr<OfferData> GetDropOffer(const std::string& boxId);
    // Whether a kill in this room gives the one-time first drop.
    static bool isFirstDrop(const DBRoom& room);
};
