// Damage records: what a fresh record carries, clones sharing their effects, and one event per target.
#include <gtest/gtest.h>

#include "weapons/DamModel.h"

TEST(DamModelTest, AFreshRecordIsABulletHitThatPushes) {
    DamModel dam;
    EXPECT_EQ(dam.m_DamType, DamType::Bullet);
    EXPECT_EQ(dam.m_DamTypeByRange, DamTypeByRange::Direct);
    EXPECT_FLOAT_EQ(dam.m_Knockback, 1);
    EXPECT_EQ(dam.m_InstanceID, 0);
    EXPECT_TRUE(dam.m_ListDamEffect.empty());
    EXPECT_FALSE(dam.m_IsCrit || dam.m_IsHeadShot || dam.m_IsFreezing || dam.m_IsJackPot);
}

TEST(DamModelTest, ACloneSharesTheEffectListOfItsSource) {
    DamModel source;
    source.m_Dam = 10;
    DamModel copy = source.Clone();
    copy.m_Dam = 20;
    copy.m_ListDamEffect.Add(DamEffect::Fire, 3);
    source.m_ListDamEffect.Add(DamEffect::Ice, 1);
    EXPECT_FLOAT_EQ(source.m_Dam, 10);
    ASSERT_EQ(source.m_ListDamEffect.size(), 2u);
    ASSERT_EQ(copy.m_ListDamEffect.size(), 2u);
    EXPECT_EQ(source.m_ListDamEffect[0].m_Type, DamEffect::Fire);
    EXPECT_EQ(copy.m_ListDamEffect[1].m_Type, DamEffect::Ice);
    EXPECT_TRUE(copy.m_ListDamEffect.SharesWith(source.m_ListDamEffect));
}

TEST(DamHistoryTest, AnEventHurtsATargetOnceAndEachTargetKeepsItsOwnMemory) {
    DamHistory first, second;
    EXPECT_TRUE(first.CheckCanReceiveDam(7));
    EXPECT_TRUE(first.m_ListDam.empty());  // testing records nothing
    EXPECT_TRUE(first.ReceiveDam(7));
    EXPECT_FALSE(first.ReceiveDam(7));
    EXPECT_FALSE(first.CheckCanReceiveDam(7));
    EXPECT_TRUE(second.ReceiveDam(7));  // another target takes the same event once
    EXPECT_TRUE(first.ReceiveDam(8));
    first.ResetData();
    EXPECT_TRUE(first.ReceiveDam(7));  // a target reused from the pool starts afresh
}

TEST(DamEffectTest, NamesMatchTheResourceSpelling) {
    EXPECT_STREQ(DamEffectName(DamEffect::SmallElectric), "SmallElectric");
    EXPECT_STREQ(DamEffectName(DamEffect::Poison), "Poison");
    EXPECT_STREQ(DamEffectName(DamEffect::None), "None");
}
