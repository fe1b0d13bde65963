#pragma once
// An owned equipment item as the screens and rules see it.
#include <string>

enum class EquipmentType { armor = 0, weapon = 1, gear = 2 };

class EquipmentModel {
public:
    std::string m_Uid;
    EquipmentType m_Type = EquipmentType::armor;
    int m_Level = 1;
    int m_Rarity = 0;
    std::string m_NameCode;
    float m_LuckyStat = 1.0f;

    // Uniform between the configured lucky-stat minimum and maximum.
    static float RandomLuckyStat();
    // "armor", "weapon", "gear" as stored in the equipment config; anything else reads as armor (logged).
    static EquipmentType TypeFromText(const std::string& type);
};
