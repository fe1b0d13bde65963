// The older gear record: sub-rarity bounds, power and support values by level, the stat lines compared
// with another gear; and the stat row widget's text.
#include <gtest/gtest.h>

#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "game/data/queries/QueryFixture.h"
#include "progression/GearModel.h"
#include "progression/ItemStat.h"

namespace {

// Builds gears with a fixed base power and a chosen level, main stat and side stats, then checks
// how values are bounded, grown and compared. Expected grown values come from GameUtils::CalcStat
// instead of literals, so the tests pin which values grow with the level and not the formula
// itself. The last test hangs a text label under a stat row and reads back what the row writes.
GearModel Gear(int level, float main, std::vector<GearStatSupport> others) {
    GearModel gear;
    gear.m_PlayerGearUId = "gear-1";
    gear.m_HeroClass = HeroClass::Sniper;
    gear.m_Level = level;
    gear.m_BasePower = 40;
    gear.m_MainStatSupport = std::make_shared<GearStatSupport>(GearStatSupport{BaseStat::HP, main});
    gear.m_OthersStatSupport = std::move(others);
    return gear;
}

class GearModelTest : public QueryTest {};

TEST_F(GearModelTest, SubRarityStaysWithinItsRange) {
    struct Case {
        int subRarity, kept;
    };
    // The range is 0 to 20, both ends included: 25 drops to 20, -3 rises to 0 and 7 is kept.
    for (const Case& c : {Case{25, 20}, Case{-3, 0}, Case{7, 7}}) {
        GearModel gear;
        gear.m_SubRarity = c.subRarity;
        // Clone bounds the copy and leaves the source alone; Normalize bounds the object itself.
        // The clone has to be checked first, since after Normalize the two could not be told
        // apart.
        EXPECT_EQ(gear.Clone()->m_SubRarity, c.kept);
        EXPECT_EQ(gear.m_SubRarity, c.subRarity);
        gear.Normalize();
        EXPECT_EQ(gear.m_SubRarity, c.kept);
    }
}

TEST_F(GearModelTest, ValuesGrowWithTheLevel) {
    GearModel gear =
        Gear(5, 100, {{BaseStat::Crit_Chance, 2}, {BaseStat::Max_Bullet, 3}, {BaseStat::Max_Bullet, 9}});
    EXPECT_FLOAT_EQ(gear.CalcPower(), GameUtils::CalcStat(40, 5, 1));
    EXPECT_FLOAT_EQ(gear.calcSupportValue(12), GameUtils::CalcStat(12, 5, 1));
    EXPECT_FLOAT_EQ(gear.calcMainSupportValue(), GameUtils::CalcStat(100, 5, 1));
    EXPECT_GT(gear.calcMainSupportValue(), 100);
    EXPECT_FLOAT_EQ(gear.GetSupportValueByType(BaseStat::HP), 100);  // raw, not grown
    EXPECT_FLOAT_EQ(gear.GetSupportValueByType(BaseStat::Max_Bullet), 3);
    // A stat the gear does not have reads as 0.
    EXPECT_FLOAT_EQ(gear.GetSupportValueByType(BaseStat::Attack), 0);
    // A gear without a main stat gives 0 and logs its uid instead of failing.
    gear.m_MainStatSupport.reset();
    EXPECT_FLOAT_EQ(gear.calcMainSupportValue(), 0);
    EXPECT_NE(LogText().find("Null mainsupport gear-1"), std::string::npos);
}

TEST_F(GearModelTest, StatLinesAgainstAnotherGear) {
    GearModel gear = Gear(3, 100, {{BaseStat::Crit_Chance, 2}, {BaseStat::Max_Bullet, 5}});
    // Without another gear to compare, each line is Normal. The main stat comes first, grown to
    // level 3, and the side stats follow in their own order with raw values.
    auto plain = gear.getListSupportData(nullptr);
    // Stops here if the count is off, because the lines below index into the list.
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].key, "HP");
    EXPECT_FLOAT_EQ(plain[0].value, GameUtils::CalcStat(100, 3, 1));
    EXPECT_EQ(plain[1].key, "Crit_Chance");
    EXPECT_FLOAT_EQ(plain[1].value, 2);
    EXPECT_EQ(plain[2].key, "Max_Bullet");
    for (const auto& line : plain) {
        EXPECT_EQ(line.type, "gear");
        // The class is passed on as the number of the enum value, which is 2 for the Sniper set in
        // Gear.
        EXPECT_EQ(line.hero_class, 2);
        EXPECT_EQ(line.displayType, SupportDataDisplayType::Normal);
    }
    // The other gear's main stat at its own (higher) level beats this one; its crit chance is lower and
    // it has no Max_Bullet at all.
    GearModel other = Gear(9, 100, {{BaseStat::Crit_Chance, 1}});
    auto compared = gear.getListSupportData(&other);
    EXPECT_EQ(compared[0].displayType, SupportDataDisplayType::Worse);
    EXPECT_EQ(compared[1].displayType, SupportDataDisplayType::Better);
    EXPECT_EQ(compared[2].displayType, SupportDataDisplayType::Better);
}

class ItemStatTest : public QueryTest {};

TEST_F(ItemStatTest, RowShowsShortNameAndValue) {
    engine::GameObject* row = engine::GameObject::Create("ItemStat");
    engine::GameObject* label = engine::GameObject::Create("Stat");
    label->GetTransform()->SetParent(row->GetTransform());
    auto* item = row->AddComponent<ItemStat>();
    auto* text = label->AddComponent<engine::Text>();
    // The label is linked by hand, and SetStat writes to it.
    item->txtStat = text;
    EquipmentStat dodge;
    dodge.m_StatType = ItemStatType::dodge;
    dodge.m_Operator = ItemStatOperator::percent;
    // A percent stat is held as a fraction: 0.05 is shown as +5%.
    dodge.value = 0.05f;
    item->SetStat(dodge);
    EXPECT_EQ(text->GetText(), "dodge: +5%");  // no text row: the name code itself
    // Custom text replaces the whole line, with no stat name or sign added.
    item->SetCustomText("Fires twice");
    EXPECT_EQ(item->GetText(), "Fires twice");
}

}  // namespace
