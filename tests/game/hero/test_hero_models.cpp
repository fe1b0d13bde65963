// Hero, skill and skin records: repairs and copy semantics.
#include <gtest/gtest.h>

#include "data/tables/HeroTables.h"
#include "hero/HeroModel.h"
#include "progression/EquipmentStat.h"

// Each row spoils three progress fields at once, while the energy fields are left as a new hero
// has them and must come out filled.
TEST(HeroModelTest, NormalizeRepairsProgressAndEnergy) {
    struct Case {
        int evolve, level, jumps;
        int expectEvolve, expectLevel, expectJumps;
    };
    // Evolve is held between 1 and 5, so 7 becomes 5 and -3 becomes 1. Level has a lower bound of
    // 1, and jumps are raised to at least 2, while 3 stays 3.
    for (const Case& c : {Case{0, 0, 1, 1, 1, 2}, Case{7, 4, 3, 5, 4, 3}, Case{-3, -1, 0, 1, 1, 2}}) {
        HeroModel hero;
        hero.m_Evolve = c.evolve;
        hero.m_Level = c.level;
        hero.m_JumpCount = c.jumps;
        hero.Normalize();
        EXPECT_EQ(hero.m_Evolve, c.expectEvolve) << c.evolve;
        EXPECT_EQ(hero.m_Level, c.expectLevel) << c.level;
        EXPECT_EQ(hero.m_JumpCount, c.expectJumps) << c.jumps;
        EXPECT_FLOAT_EQ(hero.m_Energy, 1000);
        EXPECT_FLOAT_EQ(hero.m_EnergyRegen, 100);
    }
}

// The default skin goes in front of the skins already there. A second Normalize must not add
// another one, since records may be normalised again, as Clone does with its copy.
TEST(HeroModelTest, DefaultSkinIsInsertedFirstOnlyWhenMissing) {
    HeroModel hero;
    hero.m_Name = "Hank name";
    hero.m_NameCode = "Hank";
    HeroSkin gold;
    gold.m_NameCode = "gold";
    hero.m_ListSkins->push_back(gold);
    hero.Normalize();
    ASSERT_EQ(hero.m_ListSkins->size(), 2u);
    EXPECT_EQ((*hero.m_ListSkins)[0].m_NameCode, "default");
    EXPECT_TRUE((*hero.m_ListSkins)[0].m_IsUnlock);
    // Skins are tied to the hero by its name code, not by its display name, which differs here on
    // purpose.
    EXPECT_EQ((*hero.m_ListSkins)[1].m_HeroNameCode, "Hank");
    hero.Normalize();
    EXPECT_EQ(hero.m_ListSkins->size(), 2u);
}

// The comparisons are between pointers, so a change made to a list through the copy also shows in
// the source. Plain fields such as the level are separate.
TEST(HeroModelTest, CloneSharesListsAndDataBlock) {
    HeroModel hero;
    hero.m_Data = std::make_shared<DBHeroData>();
    auto copy = hero.Clone();
    EXPECT_EQ(copy->m_ListSkill, hero.m_ListSkill);
    EXPECT_EQ(copy->m_ListHeroPerks, hero.m_ListHeroPerks);
    EXPECT_EQ(copy->m_Data, hero.m_Data);
    EXPECT_EQ(copy->m_Level, 1);  // the copy is normalised, the source is not
    EXPECT_EQ(hero.m_Level, 0);
}

// A star read gives no value, and does not throw, when the data block, the list or the entry is
// missing. The index counts from zero: 2 in {1, 2, 3} reads 3, and 5 is past the end.
TEST(HeroModelTest, StarReadsAreBoundsChecked) {
    HeroModel hero;
    EXPECT_FALSE(hero.StarBaseHp(1));
    hero.m_Data = std::make_shared<DBHeroData>();
    hero.m_Data->star_base_hp = std::vector<int>{1, 2, 3};
    EXPECT_EQ(hero.StarBaseHp(2), 3);
    EXPECT_FALSE(hero.StarBaseHp(5));
    EXPECT_FALSE(hero.StarBaseDmg(0));
    // StarIndex is clamped to 1 to 5, so 0 gives 1 and 7 gives 5.
    EXPECT_EQ(HeroModel::StarIndex(0), 1);
    EXPECT_EQ(HeroModel::StarIndex(7), 5);
}

// Only cooldowns of zero are filled from the plain one: the minimum was never set and becomes 6,
// while the maximum of 9 is kept.
TEST(HeroSkillTest, NormalizeFillsEnergyAndZeroPvpCooldowns) {
    HeroSkill skill(HeroSkill::NameCode::Melt, 6);
    skill.m_CoolDownPvPMax = 9;
    HeroSkill copy = skill.Clone();
    EXPECT_FLOAT_EQ(copy.m_Energy, 150);
    EXPECT_FLOAT_EQ(copy.m_CoolDownPvPMin, 6);
    EXPECT_FLOAT_EQ(copy.m_CoolDownPvPMax, 9);
    EXPECT_EQ(copy.m_Charge, 1);
    EXPECT_FLOAT_EQ(skill.m_Energy, 0);  // the source is left as it was
}

// "None" is a real name with its own value, so a failed parse has to be an empty result and not
// None. A difference in case alone is enough to fail.
TEST(HeroSkillTest, NameCodeParseIsExact) {
    EXPECT_EQ(HeroSkill::ParseNameCode("RocketLauncher_Ship"), HeroSkill::NameCode::RocketLauncher_Ship);
    EXPECT_EQ(HeroSkill::ParseNameCode("None"), HeroSkill::NameCode::None);
    EXPECT_FALSE(HeroSkill::ParseNameCode("rocketlauncher_ship"));
    EXPECT_EQ(HeroSkill::NameCodeText(HeroSkill::NameCode::Hawkeye), "Hawkeye");
}

// With the operator asked for, a percent stat multiplies the base by 1 plus its value. In the
// other rows the value is simply added, so 0.2 on 50 gives 50.2.
TEST(HeroModelTest, CalcStatSupportScalesOnlyPercentStatsThatAskForTheOperator) {
    struct Case {
        ItemStatOperator op;
        bool requireOperator;
        float value, base, expected;
    } cases[] = {
        {ItemStatOperator::percent, true, 0.2f, 50, 60},   // (0.2 + 1) x 50
        {ItemStatOperator::percent, false, 0.2f, 50, 50.2f},
        {ItemStatOperator::add, true, 7, 50, 57},
        {ItemStatOperator::add, false, 7, 50, 57},
        {ItemStatOperator::percent, true, -0.5f, 40, 20},
    };
    for (const Case& c : cases) {
        EquipmentStat stat;
        stat.m_Operator = c.op;
        stat.value = c.value;
        EXPECT_FLOAT_EQ(HeroModel::CalcStatSupport(c.base, stat, c.requireOperator), c.expected)
            << static_cast<int>(c.op) << " " << c.requireOperator << " " << c.value;
    }
}
