#pragma once
// The older gear record of hero-class gear: a main support stat and other support stats, the main one
// and the power growing with the gear's level.
#include <memory>
#include <string>
#include <vector>

#include "hero/HeroClass.h"
#include "progression/ItemSupportData.h"

enum class BaseStat {
    HP = 0,
    Dmg = 1,
    Crit = 2,
    Crit_Chance = 3,
    Move_Speed = 4,
    CD_Reduce = 5,
    Max_Bullet = 6,
    Reload_Reduce = 7,
    Aim_Range = 8,
    Attack = 9,
};

enum class GearType { Weapon = 0, Helmet = 1, Gloves = 2, Armor = 3, Bag = 4, Belt = 5, Boots = 6 };

struct GearStatSupport {
    BaseStat m_SupportType = BaseStat::HP;
    float m_SupportValue = 0;
};

class GearModel {
public:
    static constexpr int kMaxSubRarity = 20;

    std::string m_PlayerGearUId;  // empty for a new gear
    HeroClass m_HeroClass = HeroClass::Tanker;
    int m_Level = 0;
    std::string m_Name;
    std::string m_NameCode;
    float m_RRarity = 0;
    float m_RLevel = 0;
    int m_GearConfigId = 0;
    float m_BasePower = 0;
    ItemRarity m_Rarity = ItemRarity::Common;
    int m_SubRarity = 0;  // kept within 0..20
    GearType m_GearType = GearType::Weapon;
    std::shared_ptr<GearStatSupport> m_MainStatSupport;
    std::vector<GearStatSupport> m_OthersStatSupport;

    // The name of a support stat as the stat bars key it ("Max_Bullet").
    static std::string BaseStatName(BaseStat stat);

    // A member-wise copy with the sub-rarity clamped.
    std::shared_ptr<GearModel> Clone() const;
    void Normalize();
    float CalcPower() const;
    float calcSupportValue(float baseStat) const;
    // The main support at the gear's level; 0 (logged "Null mainsupport") without one.
    float calcMainSupportValue() const;
    // The raw value of the main support when its type matches, else of the first other support of that
    // type, else 0.
    float GetSupportValueByType(BaseStat type) const;
    // The lines the gear panels show: the main support at the gear's level, then the others as they
    // are. Against another gear each line is Worse when below that gear's value of the same stat, else
    // Better; without one every line stays Normal.
    std::vector<ItemSupportData> getListSupportData(const GearModel* compareToModel) const;
};
