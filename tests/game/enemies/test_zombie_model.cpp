// Enemy stat records: name-code values, parses and the boss-class rule of copies.
#include <gtest/gtest.h>

#include "enemies/ZombieModel.h"

TEST(ZombieModelTest, NameCodeValuesFollowTheTableWithItsFixedExceptions) {
    struct Case {
        std::string name;
        int value;
    };
    // GUN_1_1_1 gives the same 7 as gun_1_1_1, so the parse ignores case. An unknown name gives 0,
    // which is also the value of beholder, so a zero result alone cannot tell the two apart.
    for (const Case& c :
         {Case{"beholder", 0}, Case{"gun_1_1_1", 7}, Case{"poggy_boss_3_C", 38},
          Case{"beholder_exploding", 40}, Case{"gun_24_1_22", 83}, Case{"fly_round_3_0_1", 601},
          Case{"fly_round_4_0_1", 602}, Case{"None", 10000}, Case{"GUN_1_1_1", 7}, Case{"unknown_enemy", 0}})
        EXPECT_EQ(static_cast<int>(ParseEnemyNameCode(c.name)), c.value) << c.name;
    EXPECT_EQ(EnemyNameCodeText(static_cast<EnemyNameCode>(40)), "beholder_exploding");
    // A value that no code holds, such as 39, turns into an empty text, so callers can test for
    // it.
    EXPECT_EQ(EnemyNameCodeText(static_cast<EnemyNameCode>(39)), "");
}

TEST(ZombieModelTest, EnumTextsIgnoreCaseAndUnknownGivesZero) {
    EXPECT_EQ(ParseEnemyRank("elite"), EnemyRank::Elite);
    EXPECT_EQ(ParseEnemyClass("FLY_AIM"), EnemyClass::fly_aim);
    EXPECT_EQ(ParseEnemyClass("ghost"), EnemyClass::beholder);
    EXPECT_EQ(ParseAttackType("gunner"), AttackType::Gunner);
    EXPECT_EQ(ZombieModel::ParseMoveType("flychase"), ZombieModel::EnemyMoveType::FlyChase);
    EXPECT_EQ(ZombieModel::ParseMoveType("warp"), ZombieModel::EnemyMoveType::Stable);
}

TEST(ZombieModelTest, CloneKeepsBossClassOnlyForBossRecords) {
    ZombieModel boss;
    // The name code decides whether a record is a boss, not the boss class: with None the copy
    // takes its class text from m_BossClass.
    boss.m_EnemyNameCode = EnemyNameCode::None;
    boss.m_BossClass = BossClass::Sheriff;
    auto bossCopy = boss.Clone();
    EXPECT_TRUE(bossCopy->IsBoss());
    EXPECT_EQ(bossCopy->GetEnemyClass(), "Sheriff");
    ZombieModel mob;
    mob.m_EnemyNameCode = ParseEnemyNameCode("gun_2_1_2");
    // This boss class must not show in the copy: with a real name code the class text is that
    // code, never Garm.
    mob.m_BossClass = BossClass::Garm;
    auto mobCopy = mob.Clone();
    EXPECT_FALSE(mobCopy->IsBoss());
    EXPECT_EQ(mobCopy->GetEnemyClass(), "gun_2_1_2");
}
