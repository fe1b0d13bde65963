// A worn weapon item sets the gun's rate, shown attack and damage from its stats.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "progression/EquipmentModel.h"
#include "progression/EquipmentStat.h"
#include "weapons/WeaponModel.h"

namespace {

EquipmentStat Stat(ItemStatType type, float value, ItemStatOperator op = ItemStatOperator::add) {
    EquipmentStat stat;
    stat.m_StatType = type;
    stat.m_Operator = op;
    stat.value = value;
    return stat;
}

EquipmentModel Item(std::vector<EquipmentStat> stats) {
    EquipmentModel item;
    item.m_Stats = std::make_shared<std::vector<EquipmentStat>>(std::move(stats));
    return item;
}

TEST(WeaponStatsTest, LoadStatTakesRateAttackAndDamageFromTheItem) {
    struct Case {
        const char* name;
        std::optional<ItemStatOperator> factor;
        float dmg;
    };
    const Case cases[] = {
        {"percent factor multiplies", ItemStatOperator::percent, 120},
        {"add factor adds", ItemStatOperator::add, 101.2f},
        {"no factor keeps the gun's damage", std::nullopt, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EquipmentStat> stats{Stat(ItemStatType::weapon_attack, 100),
                                         Stat(ItemStatType::weapon_rate, 4)};
        if (c.factor) stats.push_back(Stat(ItemStatType::atk_dmg, 1.2f, *c.factor));
        const EquipmentModel item = Item(stats);
        WeaponModel gun("gun", false, 2, 9, false, true, false, false, 1, 30);
        gun.LoadStat(item);
        EXPECT_FLOAT_EQ(gun.m_Dmg, c.dmg);
        EXPECT_FLOAT_EQ(gun.m_DmgShow, 100);
        EXPECT_FLOAT_EQ(gun.m_Rate, 4);
        EXPECT_EQ(gun.m_Stats, item.m_Stats);  // shared with the item
    }
}

TEST(WeaponStatsTest, AnItemWithoutStatsLeavesTheGunAsItWas) {
    WeaponModel gun("gun", false, 2, 9, false, true, false, false, 1, 30);
    gun.LoadStat(EquipmentModel{});
    EXPECT_FLOAT_EQ(gun.m_Dmg, 9);
    EXPECT_FLOAT_EQ(gun.m_Rate, 2);
    EXPECT_FLOAT_EQ(gun.m_DmgShow, 0);
}

}  // namespace
