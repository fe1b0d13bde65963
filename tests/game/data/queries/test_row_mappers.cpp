// Row mappers: the models built from seed-like configuration and player rows.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "run/RoomModel.h"
#include "run/RoomModelQueries.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

using RowMapperTest = QueryTest;

TEST_F(RowMapperTest, ConfigHeroTakesFirstStarValuesOneDefaultSkinSkillsAndPerk) {
    // The perk is written "tough" here but seeded as "Tough", so the match must ignore case for
    // the perk list to hold its one entry.
    Seed<DBHeroConfig>({HeroConfig(7, "Hank", "tough")});
    // Skill 2 belongs to hero 8 and must be dropped. Hank's skills, rows 1 and 3, keep their
    // order.
    Seed<DBHeroSkill>({Skill(1, 7, "Grenade"), Skill(2, 8, "Melt"), Skill(3, 7, "Chakram")});
    Seed<DBPerk>({Perk(1, "Tough")});
    auto hero = DBHelper::GetHeroFromConfig(DBHelper::GetHeroConfigByNameCode("Hank"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->m_HeroConfigId, 7);
    EXPECT_EQ(hero->m_HeroClass, HeroClass::Assault);
    // A hero built from config alone takes position 0 of the star lists, 10 damage and 100 HP. An
    // owned hero starts at position 1 with 11 and 110.
    EXPECT_FLOAT_EQ(hero->m_Dmg, 10);
    EXPECT_FLOAT_EQ(hero->m_HP, 100);
    EXPECT_FLOAT_EQ(hero->m_RangeDetect, 12);
    EXPECT_EQ(hero->m_Rarity, ItemRarity::Rare);
    EXPECT_FALSE(hero->m_IsUnlock);
    EXPECT_EQ(hero->m_Level, 0);
    // This test seeds no skin row, yet the hero gets one unlocked skin named "default". The size
    // is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(hero->m_ListSkins->size(), 1u);
    EXPECT_EQ(hero->m_ListSkins->front().m_NameCode, "default");
    EXPECT_TRUE(hero->m_ListSkins->front().m_IsUnlock);
    EXPECT_EQ(hero->m_ListSkins->front().m_HeroNameCode, "Hank");
    ASSERT_EQ(hero->m_ListSkill->size(), 2u);
    EXPECT_EQ((*hero->m_ListSkill)[0].m_NameCode, HeroSkill::NameCode::Grenade);
    EXPECT_EQ((*hero->m_ListSkill)[1].m_NameCode, HeroSkill::NameCode::Chakram);
    EXPECT_EQ((*hero->m_ListSkill)[1].m_HeroNameCode, "Hank");
    EXPECT_EQ((*hero->m_ListSkill)[1].m_Class, HeroClass::Assault);
    ASSERT_EQ(hero->m_ListHeroPerks->size(), 1u);
    EXPECT_EQ(hero->m_ListHeroPerks->front()->m_NameCode, "Tough");
    EXPECT_EQ(DBHelper::GetHeroFromConfig(nullptr), nullptr);
}

TEST_F(RowMapperTest, OwnedHeroReadsStarPositionOfClampedEvolve) {
    Seed<DBHeroConfig>({HeroConfig(7, "Hank")});
    struct Case {
        int evolve;
        float dmg;
        float hp;
    };
    // Evolve is used directly as the position in the star lists: 1 gives 11 and 110, 5 gives 15
    // and 150. Evolve 7 lies past the end and is clamped to 5. The level of 3 does not change
    // these values, as growth is added only by CalcStats.
    for (const Case& c : {Case{1, 11, 110}, Case{5, 15, 150}, Case{7, 15, 150}}) {
        auto hero = DBHelper::GetHeroFromPlayerHero(OwnedHero("u1", "Hank", 3, c.evolve));
        ASSERT_TRUE(hero) << c.evolve;
        EXPECT_FLOAT_EQ(hero->m_Dmg, c.dmg) << c.evolve;
        EXPECT_FLOAT_EQ(hero->m_HP, c.hp) << c.evolve;
        EXPECT_TRUE(hero->m_IsUnlock);
        EXPECT_EQ(hero->m_PlayerHeroUId, "u1");
        EXPECT_EQ(hero->m_Level, 3);
        ASSERT_TRUE(hero->m_PlayerEquipment);
    }
}

TEST_F(RowMapperTest, OwnedHeroWithoutConfigOrWithShortStarListIsNull) {
    auto shortHero = HeroConfig(8, "Jenny");
    // Three entries cover positions 0 to 2, but evolve 5 needs position 5. The mapper refuses the
    // hero and logs it instead of reading past the end or using a lower star.
    shortHero->data->star_base_dmg = std::vector<int>{1, 2, 3};
    Seed<DBHeroConfig>({shortHero});
    // This null has a different cause: no config carries the code "Missing".
    EXPECT_EQ(DBHelper::GetHeroFromPlayerHero(OwnedHero("u1", "Missing", 1, 1)), nullptr);
    EXPECT_EQ(DBHelper::GetHeroFromPlayerHero(OwnedHero("u2", "Jenny", 1, 5)), nullptr);
    EXPECT_NE(LogText().find("star tables"), std::string::npos);
}

TEST_F(RowMapperTest, SkillNameCodeIsCaseSignificantAndPvpCooldownsNormalise) {
    struct Case {
        std::string code;
        HeroSkill::NameCode expected;
    };
    // Only the exact spelling matches. Both "hawkeye" and empty text fall back to Blink, so a
    // typing error in the data yields a working but wrong skill instead of a failure.
    for (const Case& c :
         {Case{"Hawkeye", HeroSkill::NameCode::Hawkeye}, Case{"hawkeye", HeroSkill::NameCode::Blink},
          Case{"", HeroSkill::NameCode::Blink}}) {
        auto row = Skill(1, 1, c.code);
        EXPECT_EQ(DBHelper::GetHeroSkillFromDB(*row).m_NameCode, c.expected) << c.code;
    }
    auto row = Skill(1, 1, "Melt");
    // The map is created before Set is called, because Set goes through row->data and needs a
    // value there.
    row->data = OrderedMap<float>{};
    row->data->Set("cd_pvp_min", 2);
    row->data->Set("dmg", 30);
    HeroSkill skill = DBHelper::GetHeroSkillFromDB(*row);
    EXPECT_EQ(skill.m_Charge, 2);
    EXPECT_FLOAT_EQ(skill.m_CoolDownPvPMin, 2);
    // Only the lower PvP cooldown, 2, is given; the upper one is filled in as 4, so the range does
    // not end below its start.
    EXPECT_FLOAT_EQ(skill.m_CoolDownPvPMax, 4);
    EXPECT_FLOAT_EQ(skill.m_Energy, 150);
    // Other keys, such as "dmg", stay reachable by name in m_SkillData. at() throws for an absent
    // key, so a lost value fails the test instead of reading as 0.
    EXPECT_FLOAT_EQ(skill.m_SkillData.at("dmg"), 30);
}

TEST_F(RowMapperTest, WeaponCopiesColumnsAndSkillBlock) {
    auto row = std::make_shared<DBWeaponConfig>();
    row->weaponId = 4;
    row->name_code = "default_Hank";
    row->dmg = 9;
    row->rate = 3;
    row->bullets = 30;
    row->piercing = 2;
    row->bullet_speed = 50;
    row->bullet_color = "blue_yellow";
    row->bullet_size = 1;
    row->skill_data = std::make_shared<WeaponSkillData>();
    // This is the only flag the test sets in the skill block, yet both m_IsAura and m_IsHitAndRun
    // are expected to be on below.
    row->skill_data->dam_aoe = true;
    row->skill_data->bullet_sub = 5;
    auto gun = DBHelper::GetWeaponFromDBConfig(row);
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->m_WeaponConfigId, 4);
    EXPECT_EQ(gun->m_NameCode, "default_Hank");
    EXPECT_FLOAT_EQ(gun->m_Rate, 3);
    EXPECT_EQ(gun->m_Bullets, 30);
    // The current bullets start at 100, not at the magazine size of 30 from the row.
    EXPECT_FLOAT_EQ(gun->m_CurBullets, 100);
    EXPECT_EQ(gun->m_Stat_Pierce, 2);
    EXPECT_EQ(gun->m_BulletColor, WeaponModel::BulletColor::blue_yellow);
    EXPECT_EQ(gun->m_BulletSize, WeaponModel::BulletSize::big);
    EXPECT_TRUE(gun->m_IsAura);
    EXPECT_TRUE(gun->m_IsHitAndRun);
    EXPECT_EQ(gun->m_BulletsSub, 5);
    // The capital letter makes the colour unknown, and an unknown colour becomes orange without
    // the gun being refused.
    row->bullet_color = "Blue";
    EXPECT_EQ(DBHelper::GetWeaponFromDBConfig(row)->m_BulletColor, WeaponModel::BulletColor::orange);
}

TEST_F(RowMapperTest, PerkMainStatAndLastOtherStatAsSub) {
    auto row = Perk(1, "Fire");
    row->main_stat = "hp_max";
    row->category = "OFFENSE";
    row->trigger_cond = "unknown";
    row->stats = OrderedMap<float>{};
    // The order of these calls matters. hp_max is named as the main stat, and of the others the
    // later one wins: Shrapnel_pierce replaces armor as the sub stat, so armor appears in neither.
    row->stats->Set("hp_max", 1);
    row->stats->Set("armor", 2);
    row->stats->Set("Shrapnel_pierce", 3);
    row->data->angel = 1;
    auto perk = DBHelper::GetPerkModelFromDB(row);
    ASSERT_TRUE(perk && perk->m_MainStat && perk->m_SubStat);
    EXPECT_EQ(perk->m_MainStat->m_SupportType, PerkStatSupport::hp_max);
    EXPECT_EQ(perk->m_SubStat->m_SupportType, PerkStatSupport::Shrapnel_pierce);
    EXPECT_FLOAT_EQ(perk->m_SubStat->m_SupportValue, 3);
    // The category "OFFENSE" is matched without regard to case, while the unreadable trigger
    // condition falls back to hp_percent.
    EXPECT_EQ(perk->m_Category, PerkCategory::offense);
    EXPECT_EQ(perk->m_StartCondition, PerkCondition::hp_percent);
    // The number 1 in the data block becomes a true flag, and the ads value, not set by this test,
    // reads as false.
    EXPECT_TRUE(perk->m_Angel);
    EXPECT_FALSE(perk->m_Ads);
}

TEST_F(RowMapperTest, PerkListSkipsUnknownNamesAndEmptyText) {
    Seed<DBPerk>({Perk(1, "Fire"), Perk(2, "Ice")});
    // The result follows the order of the text, not of the rows: Ice comes before Fire. "Nope" is
    // skipped without leaving a null in the list, and "fire" finds "Fire".
    auto perks = DBHelper::GetListPerks("Ice,Nope,fire");
    ASSERT_EQ(perks.size(), 2u);
    EXPECT_EQ(perks[0]->m_NameCode, "Ice");
    EXPECT_EQ(perks[1]->m_NameCode, "Fire");
    EXPECT_TRUE(DBHelper::GetListPerks("").empty());
    EXPECT_EQ(DBHelper::GetPerkModelByNameCode(""), nullptr);
}

TEST_F(RowMapperTest, RoomDrawsRewardsFromRangesAndRefusesUnknownBucket) {
    struct Case {
        int min;
        int max;
        int expected;
    };
    // The upper bound is exclusive, so 10 to 11 can give nothing but 10, which makes a random draw
    // testable. An equal or reversed range, such as 10 to 5, gives the minimum.
    for (const Case& c : {Case{10, 10, 10}, Case{10, 11, 10}, Case{10, 5, 10}}) {
        // The bucket is written in lower case and still maps to ABoss, so bucket names are matched
        // without regard to case.
        auto row = Room(1, 1, 2, "aboss");
        row->data->gold_min = c.min;
        row->data->gold_max = c.max;
        row->data->reach = 4;
        auto room = DBHelper::CreateFromDBRoom(*row);
        ASSERT_TRUE(room);
        EXPECT_EQ(room->m_DropGold, c.expected) << c.min << ".." << c.max;
        EXPECT_EQ(room->m_LevelBucket, LevelBucket::ABoss);
        EXPECT_EQ(room->m_Reach, 4);
        EXPECT_FLOAT_EQ(room->m_Edmgi, 2);
    }
    // Unlike an unknown colour or skill name, an unknown bucket has no fallback: no room is
    // created and the reason is logged.
    EXPECT_EQ(DBHelper::CreateFromDBRoom(*Room(1, 1, 2, "Nowhere")), nullptr);
    EXPECT_NE(LogText().find("unknown level bucket"), std::string::npos);
}

TEST_F(RowMapperTest, MissionModelTakesActNumberAndPower) {
    auto row = std::make_shared<DBMissionConfig>();
    // The act, mission id and number all differ, so a mix-up between the world, mission and room
    // fields would fail.
    row->act_ref_id = 2;
    row->missionId = 9;
    row->number = 3;
    row->power = 500;
    row->data = std::make_shared<MissionData>();
    // The gold comes from the nested data block, which the test creates first, while the power
    // above it is a column of the row.
    row->data->drop_gold = 70;
    auto mission = DBHelper::GetMissionModelFromMissionConfig(row);
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->m_WorldID, 2);
    EXPECT_EQ(mission->m_MissionId, 9);
    EXPECT_EQ(mission->m_RoomNumber, 3);
    EXPECT_EQ(mission->m_PowerRequire, 500);
    EXPECT_EQ(mission->m_DropGold, 70);
}
