// Room records, level buckets and the act tables.
#include <gtest/gtest.h>

#include "run/RoomModel.h"

// The text is matched without regard to case, so "tut3" and "CCHEST" both find their bucket
// although the enumerators are spelled TUT3 and CChest. "None" is a real bucket and parses as one,
// while an unknown or empty text gives nullopt, so a caller can tell "no bucket" from "not
// understood".
TEST(LevelBucketTest, ParseIgnoresCaseAndRefusesUnknownNames) {
    struct Case {
        std::string text;
        std::optional<LevelBucket> expected;
    };
    for (const Case& c :
         {Case{"A", LevelBucket::A}, Case{"tut3", LevelBucket::TUT3}, Case{"CCHEST", LevelBucket::CChest},
          Case{"None", LevelBucket::None}, Case{"E", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(ParseLevelBucket(c.text), c.expected) << c.text;
    EXPECT_EQ(LevelBucketName(LevelBucket::BBoss), "BBoss");
}

TEST(RoomModelTest, NormalizeRepairsAndClearsGoldOfRoomsWithoutGold) {
    struct Case {
        LevelBucket bucket;
        int expectedGold;
    };
    for (const Case& c :
         {Case{LevelBucket::Start, 0}, Case{LevelBucket::TUT2, 0}, Case{LevelBucket::Angel, 0},
          Case{LevelBucket::A, 40}, Case{LevelBucket::Boss, 40}}) {
        RoomModel room;
        // Only the bucket varies. The gold of 40 and the world of -2 are set so that a value
        // Normalize clears or repairs differs visibly from the one put in.
        room.m_LevelBucket = c.bucket;
        room.m_DropGold = 40;
        room.m_WorldID = -2;
        room.Normalize();
        EXPECT_EQ(room.m_DropGold, c.expectedGold) << LevelBucketName(c.bucket);
        EXPECT_EQ(room.m_PowerRequire, 100);
        // A start room is room 0 of its world, ahead of the rooms that count; any other room numbers from 1.
        EXPECT_EQ(room.m_RoomNumber, c.bucket == LevelBucket::Start ? 0 : 1) << LevelBucketName(c.bucket);
        // World -2 is not a number a room can keep: it is raised to 1, whatever the bucket.
        EXPECT_EQ(room.m_WorldID, 1);
        EXPECT_FALSE(room.m_RewardData);  // no reward lines, no bundle
    }
}

// FromJson judges each field by itself. With m_WorldID given as "two", the world stays at its
// default 0 while m_FileName in the same object is still read. RoomModel::ParseData is stricter
// and refuses the whole text for one bad number.
TEST(RoomModelTest, JsonRoundTripAndBadFieldsKeepDefaults) {
    RoomModel room;
    room.m_WorldID = 2;
    room.m_LevelBucket = LevelBucket::CBoss;
    room.m_FileName = "Map_3";
    room.m_FilePath = "Maps/World2";
    room.m_Ehpi = 1.5f;
    RoomModel back = RoomModel::FromJson(room.ToJson());
    EXPECT_EQ(back.m_LevelBucket, LevelBucket::CBoss);
    EXPECT_EQ(back.GetFullFilePath(), "Maps/World2/Map_3");
    EXPECT_FLOAT_EQ(back.m_Ehpi, 1.5f);
    RoomModel bad = RoomModel::FromJson({{"m_WorldID", "two"}, {"m_FileName", "X"}});
    EXPECT_EQ(bad.m_WorldID, 0);
    EXPECT_EQ(bad.m_FileName, "X");
    EXPECT_EQ(bad.m_TowerBucket, LevelBucket::None);
    // Numbers no field can hold are refused like wrong types, never converted.
    RoomModel huge = RoomModel::FromJson({{"m_EvnType", 1e43}, {"m_RoomNumber", 1e300}, {"m_Ehpi", 1e300}});
    EXPECT_EQ(huge.m_EvnType, EvnType::Normal);
    EXPECT_EQ(huge.m_RoomNumber, 0);
    // 1e300 fits the double that JSON parsing yields but not a float, whose largest value is about
    // 3.4e38. The default 0 stays instead of an infinity.
    EXPECT_EQ(huge.m_Ehpi, 0.0f);
}

TEST(RoomModelTest, ActTableReadsBucketsAndSkipsMalformedOnes) {
    // Each bucket is an object whose _RoomModels array holds the rooms. BossBucket is a plain
    // string here and CBucket is not given at all, to show that neither disturbs the buckets
    // beside it.
    nlohmann::json j = {{"StartBucket", {{"_RoomModels", {{{"m_FileName", "S1"}, {"m_LevelBucket", 0}}}}}},
                        {"ABucket", {{"_RoomModels", {{{"m_FileName", "A1"}}, {{"m_FileName", "A2"}}}}}},
                        {"BossBucket", "broken"}};
    JsonActInfo act = JsonActInfo::FromJson(j);
    ASSERT_EQ(act.StartBucket.size(), 1u);
    // The bucket is given as the number 0, which reads as Start; this format does not use the
    // bucket's name.
    EXPECT_EQ(act.StartBucket[0].m_LevelBucket, LevelBucket::Start);
    EXPECT_EQ(act.ABucket.size(), 2u);
    EXPECT_TRUE(act.BossBucket.empty());
    EXPECT_TRUE(act.CBucket.empty());
}

TEST(RoomModelTest, MissionCloneKeepsItsKind) {
    MissionStoryModeModel mission(3, 4);
    auto copy = mission.Clone();
    EXPECT_EQ(copy->m_WorldID, 3);
    EXPECT_EQ(copy->m_RoomNumber, 4);
    // A copy cut down to the base room would pass both number checks but give null here. The kind
    // matters because a mission builds its own GetMissionLogId.
    EXPECT_NE(dynamic_cast<MissionStoryModeModel*>(copy.get()), nullptr);
}
