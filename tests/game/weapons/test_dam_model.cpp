// Damage records: what a fresh record carries, clones sharing their effects, and one event per target.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "CountingAllocator.h"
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

TEST(DamHistoryTest, StrikingIdsOutKeepsEveryOtherAnswerExactThroughGrowthAndResets) {
    // Random takes, strikes and tests against a plain set. The ids come from narrow bands so that
    // probe runs are long and wrap round the end of the table, which is where a removal that shifts
    // entries back can lose one.
    DamHistory history;
    std::set<int32_t> expected;
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int step = 0; step < 60000; ++step) {
        const uint32_t roll = next();
        const int32_t band = static_cast<int32_t>((roll >> 8) % 3) * (1 << 20);
        const int32_t id = band + static_cast<int32_t>((roll >> 12) % 1500);
        switch (roll % 8) {
            case 0:
            case 1:
            case 2: ASSERT_EQ(history.ReceiveDam(id), expected.insert(id).second) << step; break;
            case 3:
            case 4: ASSERT_EQ(history.Forget(id), expected.erase(id) == 1) << step; break;
            default: ASSERT_EQ(history.CheckCanReceiveDam(id), !expected.count(id)) << step; break;
        }
        ASSERT_EQ(history.Count(), expected.size()) << step;
        if (step % 20000 == 19999) {
            for (int32_t kept : expected) ASSERT_FALSE(history.CheckCanReceiveDam(kept)) << kept;
            history.ResetData();
            expected.clear();
        }
    }
    EXPECT_FALSE(history.Forget(42));  // nothing to strike in an empty history
}

TEST(DamHistoryTest, UnderSteadyFireWhoseOldEventsAreStruckOutItStopsAllocating) {
    // Ids as the game hands them out, each struck out once no bullet carries it any more: a few
    // hundred in the air at a time, tens of thousands in all.
    constexpr int32_t kInFlight = 600;
    DamHistory history;
    for (int32_t id = 1; id <= kInFlight; ++id) ASSERT_TRUE(history.ReceiveDam(id));
    const long before = g_Allocations.load();
    for (int32_t id = kInFlight + 1; id < 50000; ++id) {
        ASSERT_TRUE(history.ReceiveDam(id));
        ASSERT_TRUE(history.Forget(id - kInFlight));
    }
    EXPECT_EQ(g_Allocations.load(), before);
    EXPECT_EQ(history.Count(), static_cast<size_t>(kInFlight));
    EXPECT_FALSE(history.CheckCanReceiveDam(50000 - 1));
    EXPECT_TRUE(history.CheckCanReceiveDam(50000 - kInFlight - 1));
}

TEST(DamEffectTest, NamesMatchTheResourceSpelling) {
    EXPECT_STREQ(DamEffectName(DamEffect::SmallElectric), "SmallElectric");
    EXPECT_STREQ(DamEffectName(DamEffect::Poison), "Poison");
    EXPECT_STREQ(DamEffectName(DamEffect::None), "None");
}
