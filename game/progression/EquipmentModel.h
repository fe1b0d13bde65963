#pragma once
// An owned equipment item as the screens and rules see it, with the orders items are listed in.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progression/EquipmentStat.h"

class PerkModel;
class WeaponModel;

enum class EquipmentType { armor = 0, weapon = 1, gear = 2 };
enum class EquipmentSortType { ESlot = 0, ERarity = 1 };
// The four slots of the equipped-slots row, as DBPlayerEquipment::GetItem numbers them.
enum class EquipmentSlot { weapon = 0, armor = 1, gear1 = 2, gear2 = 3 };

class EquipmentModel {
public:
    template <typename T>
    using SharedList = std::shared_ptr<std::vector<T>>;

    // The universal upgrade material, standing in for any item's own material.
    static constexpr const char* EQUIPMENT_RAINBOW = "ComponentRainbow";

    EquipmentModel();
    // The fields the rules read, for items made in code.
    EquipmentModel(std::string uid, EquipmentType type, int level, int rarity, std::string nameCode,
                   float luckyStat);

    std::string m_Uid;
    std::string m_PlayerUid;
    int m_Version = 0;
    std::string m_NameCode;
    std::string m_WeaponCode;
    int m_Level = 0;
    int m_Rarity = 0;
    EquipmentType m_Type = EquipmentType::armor;
    // The first stat is the main stat, already computed for the item's level and rarity.
    SharedList<EquipmentStat> m_Stats;
    SharedList<std::shared_ptr<PerkModel>> m_ListPerks;
    float m_LuckyStat = 1.0f;

    // A member-wise copy (sharing the stat and perk lists), normalised.
    std::shared_ptr<EquipmentModel> Clone() const;
    // Rarity at least 0; the lucky stat clamped into the configured bounds.
    void Normalize();
    // Only the gun's name code, rarity and level: the run record and leaderboard entries.
    static std::shared_ptr<EquipmentModel> FromWeapon(const WeaponModel& weapon);
    // 1 weapon, 2 armor, 3 gear.
    int GetSlotOrder() const;
    // Uniform between the configured lucky-stat minimum and maximum, both included.
    static float RandomLuckyStat();
    // "armor", "weapon", "gear" in any letter case; anything else reads as armor (logged).
    static EquipmentType TypeFromText(const std::string& type);

    std::optional<EquipmentStat> FindStat(ItemStatType statType) const;
    // The value of the main stat; none for an item without stats.
    std::optional<float> MainStatValue() const;
    int GetSortValue(EquipmentSortType sortType) const;
    // Inventory order: by slot type ascending, then rarity descending (ESlot); rarity descending (ERarity).
    int CompareTo(EquipmentSortType sortType, const EquipmentModel& other) const;
    // Fuse list order: more owned copies first, then higher rarity, then name code ascending.
    int CompareTo(const EquipmentModel& other, const std::map<std::string, int>& countItem) const;
    // Name code, "_" and rarity: items of one key are copies for fusing.
    std::string FuseKey() const;
    std::string LowerFuseKey() const;
};
