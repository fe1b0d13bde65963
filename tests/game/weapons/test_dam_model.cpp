// Damage records: what a fresh record carries, clones sharing their effects, and one event per target.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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
    EXPECT_EQ(first.Count(), 0u);  // testing records nothing
    EXPECT_TRUE(first.ReceiveDam(7));
    EXPECT_FALSE(first.ReceiveDam(7));
    EXPECT_FALSE(first.CheckCanReceiveDam(7));
    EXPECT_TRUE(second.ReceiveDam(7));  // another target takes the same event once
    EXPECT_TRUE(first.ReceiveDam(8));
    first.ResetData();
    EXPECT_TRUE(first.ReceiveDam(7));  // a target reused from the pool starts afresh
}

TEST(DamHistoryTest, ThousandsOfHitsAreEachTakenOnceWhateverTheirIds) {
    // Runs of ids as the game hands them out, the ids at the ends of the range, and 0 (no manager).
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 3000; ++i) ids.push_back(1000 + i);
    for (int32_t id : {0, -1, INT32_MIN, INT32_MAX, INT32_MAX - 1}) ids.push_back(id);
    for (int32_t i = 0; i < 3000; ++i) ids.push_back((1 << 24) + i * 4096);  // ids sharing their low bits
    DamHistory history;
    for (int32_t id : ids) ASSERT_TRUE(history.ReceiveDam(id)) << id;
    for (int32_t id : ids) EXPECT_FALSE(history.CheckCanReceiveDam(id)) << id;
    for (int32_t id : {1, 999, 4000, INT32_MIN + 1, -2}) EXPECT_TRUE(history.CheckCanReceiveDam(id)) << id;
    EXPECT_EQ(history.Count(), ids.size());
    history.ResetData();
    for (int32_t id : ids) ASSERT_TRUE(history.ReceiveDam(id)) << "forgotten after a reset: " << id;
    DamHistory copy = history;  // a copy keeps its own memory
    EXPECT_FALSE(copy.ReceiveDam(ids.front()));
    EXPECT_TRUE(copy.ReceiveDam(7));
    EXPECT_TRUE(history.CheckCanReceiveDam(7));
}

TEST(DamEffectTest, NamesMatchTheResourceSpelling) {
    EXPECT_STREQ(DamEffectName(DamEffect::SmallElectric), "SmallElectric");
    EXPECT_STREQ(DamEffectName(DamEffect::Poison), "Poison");
    EXPECT_STREQ(DamEffectName(DamEffect::None), "None");
}
