// The playing hero computed from its rows: star values, growth, bonuses and gun damage.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "data/tables/WeaponTables.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "progression/EquipmentStat.h"
#include "weapons/WeaponModel.h"

namespace {
// The gain lists are indexed by evolve, with position 0 as a filler for the lowest star. Six
// entries cover evolve 0 to 5, and the last pair, 12 and 3, is used by the clamped case below.
std::shared_ptr<DBHeroConfig> GrowingHero() {
    auto row = HeroConfig(1, "Hank");
    row->data->star_hp_gain = std::vector<int>{0, 10, 11, 12, 13, 12};
    row->data->star_dmg_gain = std::vector<int>{0, 1, 1, 2, 2, 3};
    return row;
}

// The hero's default gun: damage 7, magazine 30.
std::shared_ptr<DBWeaponConfig> DefaultGun(const std::string& code) {
    // The name code is a parameter because CalcStats finds the gun by it. Tests pass another code
    // to make the gun missing.
    auto row = std::make_shared<DBWeaponConfig>();
    row->id = 1;
    row->weaponId = 1;
    row->name_code = code;
    row->name = code;
    row->dmg = 7;
    row->rate = 2;
    row->bullets = 30;
    return row;
}

// The player row is handed straight to the mapper and is not added to the database here. Only
// level and evolve vary between the tests.
std::shared_ptr<HeroModel> OwnedWithGun(int level, int evolve) {
    return DBHelper::GetHeroFromPlayerHero(OwnedHero("u1", "Hank", level, evolve));
}
}  // namespace

class HeroStatsTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        Seed<DBHeroConfig>({GrowingHero()});
        Seed<DBHeroSkill>({Skill(1, 1, "Grenade")});
        Seed<DBWeaponConfig>({DefaultGun("default_Hank")});
    }
};

TEST_F(HeroStatsTest, StarValuesByClampedEvolveAndGrowthByLevel) {
    struct Case {
        int level, evolve;
        float hp, dmg;
    };
    // Growth counts the levels above 1. At level 10, evolve 7 is clamped to 5: HP is 150 + 9 * 12
    // = 258 and damage is 15 + 9 * 3 + 7 = 49, the last 7 coming from the gun. Evolve 0 is raised
    // to 1, so level 3 gives 110 + 2 * 10 = 130 HP.
    for (const Case& c :
         {Case{1, 1, 110, 11 + 7}, Case{10, 7, 150 + 108, 15 + 27 + 7}, Case{3, 0, 110 + 20, 11 + 2 + 7}}) {
        auto hero = OwnedWithGun(c.level, c.evolve);
        ASSERT_TRUE(hero);
        auto playing = hero->CalcStats();
        ASSERT_TRUE(playing) << c.level << "/" << c.evolve;
        EXPECT_FLOAT_EQ(playing->m_HP, c.hp) << c.level << "/" << c.evolve;
        EXPECT_FLOAT_EQ(playing->m_Dmg, c.dmg) << c.level << "/" << c.evolve;
        // With no bonuses seeded by this fixture, total power equals the final damage, gun
        // included.
        EXPECT_FLOAT_EQ(playing->m_TotalPower, c.dmg);
        EXPECT_EQ(playing->m_MaxBullet, 30);
    }
}

// The mended fault: computing stats must not empty or refill lists shared with the cached row or the
// source model.
TEST_F(HeroStatsTest, ComputationLeavesSharedListsAndTheCachedRowAlone) {
    auto hero = OwnedWithGun(2, 2);
    ASSERT_TRUE(hero);
    // This copies the pointer, not the list, so the extra skill pushed below lands in the source
    // model itself and makes its list two long.
    auto sourceSkills = hero->m_ListSkill;
    HeroSkill extra(HeroSkill::NameCode::Melt, 3);
    sourceSkills->push_back(extra);
    auto cachedRow = DBHelper::GetHeroConfigById(1);
    auto playing = hero->CalcStats();
    ASSERT_TRUE(playing);
    EXPECT_NE(playing->m_ListSkill, sourceSkills);
    EXPECT_EQ(sourceSkills->size(), 2u);
    // The playing hero has one skill although its source holds two by now, so its list is neither
    // the source's list nor a copy of it.
    ASSERT_EQ(playing->m_ListSkill->size(), 1u);
    EXPECT_NE(playing->m_Data, cachedRow->data);
    // Clearing the list in the result and then counting six entries in the config read again shows
    // that the star lists are copied too, not just the block that holds them.
    playing->m_Data->star_base_hp->clear();
    EXPECT_EQ(DBHelper::GetHeroConfigById(1)->data->star_base_hp->size(), 6u);
}

TEST_F(HeroStatsTest, TalentAndPromotionStatsApply) {
    auto promo = std::make_shared<DBHeroPromo>();
    promo->id = 1;
    promo->name_code = "Hank";
    promo->level = 1;
    // A percent value of 1 means plus 100 percent. It is applied after level growth: (110 + 10) *
    // 2 = 240, where applying it to the base alone would give 230.
    promo->stat = std::make_shared<DBStat>(DBStat{"hp", 1, "percent"});
    Seed<DBHeroPromo>({promo});
    auto hero = OwnedWithGun(2, 1);
    ASSERT_TRUE(hero);
    auto playing = hero->CalcStats();
    ASSERT_TRUE(playing);
    EXPECT_FLOAT_EQ(playing->m_HP, (110 + 10) * 2);
}

TEST_F(HeroStatsTest, MissingGunOrShortStarTablesGiveNoHero) {
    // The hero is built while its gun still exists. CalcStats looks the gun up when it is called,
    // so replacing the weapon rows afterwards is enough to make it return null.
    auto hero = OwnedWithGun(1, 1);
    ASSERT_TRUE(hero);
    Seed<DBWeaponConfig>({DefaultGun("some_other_gun")});  // neither "default_Hank" nor "Default" left
    EXPECT_EQ(hero->CalcStats(), nullptr);
    Seed<DBWeaponConfig>({DefaultGun("default_Hank")});
    auto shortRow = GrowingHero();
    // Only the HP gain list is cut, to positions 0 and 1, while evolve 4 needs position 4. The
    // base lists are untouched, so the model is still created and the failure appears in
    // CalcStats, with a log entry.
    shortRow->data->star_hp_gain = std::vector<int>{0, 1};
    Seed<DBHeroConfig>({shortRow});
    auto shortHero = OwnedWithGun(1, 4);
    ASSERT_TRUE(shortHero);
    EXPECT_EQ(shortHero->CalcStats(), nullptr);
    EXPECT_NE(LogText().find("star tables"), std::string::npos);
}

TEST(HeroApplyStatTest, OnlyHpLooksAtTheOperator) {
    struct Case {
        ItemStatType type;
        ItemStatOperator op;
        float value;
        float hp;
        float dodge;
    };
    // HP with percent 2 gives 100 + 100 * 2 = 300, and with add gives 102. Dodge takes 0.1 as it
    // is even under percent, and weapon_attack changes none of the three checked values.
    for (const Case& c : {Case{ItemStatType::hp, ItemStatOperator::percent, 2, 300, 0},
                          Case{ItemStatType::hp, ItemStatOperator::add, 2, 102, 0},
                          Case{ItemStatType::dodge, ItemStatOperator::percent, 0.1f, 100, 0.1f},
                          Case{ItemStatType::weapon_attack, ItemStatOperator::add, 50, 100, 0}}) {
        // A fresh hero for each case keeps one stat from adding to the next.
        HeroModel hero;
        hero.m_HP = 100;
        EquipmentStat stat;
        stat.m_StatType = c.type;
        stat.m_Operator = c.op;
        stat.value = c.value;
        hero.ApplyStat(stat);
        EXPECT_FLOAT_EQ(hero.m_HP, c.hp);
        EXPECT_FLOAT_EQ(hero.m_Stat_DodgeChance, c.dodge);
        EXPECT_FLOAT_EQ(hero.m_Dmg, 0);
    }
    HeroModel boosted;
    EquipmentStat attack;
    attack.m_StatType = ItemStatType::atk_dmg;
    attack.value = 5;
    // A boost of atk_dmg raises the damage and the shown damage together, so the two must not
    // drift apart.
    boosted.ApplyBoost(attack);
    EXPECT_FLOAT_EQ(boosted.m_Dmg, 5);
    EXPECT_FLOAT_EQ(boosted.m_DmgShow, 5);
}
