// The room JSON kept in map templates and the run-save text, and the run record exchanged with the server.
#include <gtest/gtest.h>

#include "level/ItemSupport.h"
#include "level/SpawnRecords.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunModel.h"

// With true, ConvertToJSON writes the room's main data and leaves out the zones and the fixed
// camera; the round trip below passes false to get them. Buckets are written by name, in contrast
// to the numbers used in the act tables.
TEST(RoomJsonTest, MainDataOfAFreshRoomNamesItsBuckets) {
    RoomModel room;
    auto j = room.ConvertToJSON(true);
    EXPECT_EQ(j["level_bucket"], "A");
    EXPECT_EQ(j["tower_bucket"], "None");
    // Absence is tested with count because operator[] on a non-const JSON object would insert the
    // key it is asked for.
    EXPECT_EQ(j.count("ListZoneData"), 0u);
    EXPECT_EQ(j.count("FixedCam"), 0u);
}

TEST(RoomJsonTest, RoomWrittenAndReadBackKeepsZonesItemsAndValues) {
    RoomModel room;
    room.m_WorldID = 1;
    room.m_RoomNumber = 4;
    room.m_LevelBucket = LevelBucket::AEasy;
    room.m_Ehpi = 0.25f;
    room.m_FileName = "Story_1_AEasy_4";
    room.m_FilePath = "LevelDesign/Level/StoryMode/Act_1/AEasy";
    room.m_DropGold = 45;
    room.m_IsFixedCam = true;
    auto zone = std::make_shared<EnemyZoneModel>();
    zone->Normalize();
    // CountLastZoneEnemies depends on this mark; it is what makes the four enemies below count as
    // the last zone's.
    zone->IS_LAST_ZONE = true;
    zone->m_Pos.x = 48;
    auto wave = std::make_shared<EnemyWaveModel>();
    auto subwave = std::make_shared<EnemySubwaveModel>();
    // Enemies sit four levels deep: a zone holds waves, a wave holds subwaves, a subwave holds
    // groups, and the group carries the number. One group of 4 therefore makes a zone total of 4.
    auto group = std::make_shared<EnemyGroupModel>();
    group->m_NumberEnemy = 4;
    subwave->m_ListGroupData.push_back(group);
    wave->m_ListSubwaveData.push_back(subwave);
    zone->m_ListWaveData.push_back(wave);
    room.m_ListZoneData.push_back(zone);
    auto item = std::make_shared<ItemSupportModel>();
    // An item reads its own JSON text, and type 3 becomes HiddenChest.
    item->ParseData(R"({"x": 30, "y": 1, "type": 3})");
    room.m_ListItemsData.push_back(item);

    RoomModel back;
    ASSERT_TRUE(back.ParseData(room.ConvertToJSON(false).dump()));
    EXPECT_EQ(back.m_LevelBucket, LevelBucket::AEasy);
    EXPECT_EQ(back.m_TowerBucket, LevelBucket::None);
    EXPECT_FLOAT_EQ(back.m_Ehpi, 0.25f);
    EXPECT_EQ(back.GetFullFilePath(), "LevelDesign/Level/StoryMode/Act_1/AEasy/Story_1_AEasy_4");
    EXPECT_EQ(back.m_DropGold, 45);
    EXPECT_TRUE(back.m_IsFixedCam);
    ASSERT_EQ(back.m_ListZoneData.size(), 1u);
    EXPECT_TRUE(back.m_ListZoneData[0]->IS_LAST_ZONE);
    // The test does not set m_TotalEnemies anywhere. The 4 is worked out from the groups when the
    // room is read back.
    EXPECT_EQ(back.m_ListZoneData[0]->m_TotalEnemies, 4);
    EXPECT_EQ(back.CountLastZoneEnemies(), 4);
    ASSERT_EQ(back.m_ListItemsData.size(), 1u);
    EXPECT_EQ(back.m_ListItemsData[0]->m_Type, ItemSupportType::HiddenChest);
    EXPECT_FLOAT_EQ(back.m_ListItemsData[0]->m_Pos_x, 30);
}

TEST(RoomJsonTest, ReadingRepairsWhatIsMissingAndRefusesBrokenText) {
    RoomModel room;
    // Set beforehand to show that reading does not merely leave absent fields alone: without a
    // camera entry the flag goes back to false.
    room.m_IsFixedCam = true;
    // Repairable input: act_number fills m_WorldID, and the unknown bucket name falls back to
    // Start instead of failing the read. The entries of ListItemsData are strings that hold JSON
    // themselves, hence the escaped quotes.
    ASSERT_TRUE(room.ParseData(R"({"act_number": 2, "level_bucket": "Nowhere", "ListItemsData": ["{\"type\": 9}"]})"));
    EXPECT_FALSE(room.m_IsFixedCam);
    EXPECT_EQ(room.m_LevelBucket, LevelBucket::Start);
    EXPECT_EQ(room.m_WorldID, 2);
    EXPECT_TRUE(room.m_ListItemsData.empty());  // an item of an unknown kind is left out

    RoomModel broken;
    // The 3 must outlive all four refused texts: a failed ParseData returns false and leaves the
    // room number as it was.
    broken.m_RoomNumber = 3;
    EXPECT_FALSE(broken.ParseData("{\"room_number\": \"three\"}"));
    EXPECT_FALSE(broken.ParseData("not json"));
    EXPECT_FALSE(broken.ParseData("{\"room_number\": 1e43}"));
    EXPECT_FALSE(broken.ParseData("{\"ehpi\": 1e300}"));
    EXPECT_EQ(broken.m_RoomNumber, 3);
}

TEST(RoomJsonTest, ServerValuesReplaceTheTablesAndRepairTheRoom) {
    RoomModel room;
    room.m_LevelBucket = LevelBucket::Angel;
    RoomInRunModel entry;
    entry.drop_gold = 80;
    entry.ingame_exp = 40;
    entry.ehpi = 0.5f;
    // CopyValue takes the server's numbers and then applies the room rules. The 80 gold is cleared
    // because of the Angel bucket, while the EXP of 40 and the 0.5 stay.
    room.CopyValue(&entry);
    EXPECT_EQ(room.m_DropGold, 0);  // an angel room gives no gold whatever the server says
    EXPECT_EQ(room.m_InGameEXP, 40);
    EXPECT_FLOAT_EQ(room.m_Ehpi, 0.5f);
    // A null entry changes nothing, so the values copied before remain.
    room.CopyValue(nullptr);
    EXPECT_EQ(room.m_InGameEXP, 40);
    EXPECT_EQ(room.GetMissionLogId(), "0_1");

    MissionStoryModeModel mission(2, 5);
    mission.m_Difficulty = MissionDifficulty::Hard;
    // A mission puts its world and room, here 2 and 5, at the front of the id.
    EXPECT_EQ(mission.GetMissionLogId(), "2_5_0_1");
}

TEST(RunRecordTest, StatChangeLeavesOutWhatIsUnsetOrEmpty) {
    RunModelStatChange stat;
    // Reset leaves hp and hp_max unset, and unset values and empty lists get no key at all.
    stat.Reset();
    auto j = stat.ConvertToJSONObject();
    EXPECT_EQ(j.count("hp"), 0u);
    EXPECT_EQ(j.count("hp_max"), 0u);
    EXPECT_EQ(j.count("collect_perks"), 0u);
    EXPECT_EQ(j.count("list_hp_change"), 0u);

    // Zero is treated differently by field: an hp of 0 is a real value and is sent, while an
    // hp_max of 0 is left out as if it were unset.
    stat.hp = 0;
    stat.hp_max = 0;
    j = stat.ConvertToJSONObject();
    EXPECT_EQ(j["hp"], 0);
    EXPECT_EQ(j.count("hp_max"), 0u);

    // Normalize raises the level to 1 and starts the change lists from the current values. An hp
    // of 0 starts no list, but 120 gives {120}, and dmg_start 30 gives {30}.
    stat.Normalize();
    EXPECT_TRUE(stat.list_hp_change.empty());
    EXPECT_EQ(stat.level, 1);
    stat.hp = 120;
    stat.dmg_start = 30;
    stat.Normalize();
    EXPECT_EQ(stat.list_hp_change, std::vector<float>{120});
    EXPECT_EQ(stat.list_dmg_change, std::vector<float>{30});
}

TEST(RunRecordTest, EnemyFactorsTravelWithTwoDecimalsHalvesToEven) {
    struct Case {
        float factor, sent;
    };
    // 1.125 is exact in binary, so it is a true tie between 1.12 and 1.13 and goes to the even
    // 1.12. Rounding halves up would send 1.13.
    for (const Case& c : {Case{1.125f, 1.12f}, Case{1.145f, 1.14f}, Case{1.0f, 1.0f}, Case{1.21f, 1.21f}}) {
        RunModelStatChange stat;
        stat.e_hp_scale = c.factor;
        // The tolerance is needed because the expected value is a float widened to double, which
        // differs slightly from the decimal value.
        EXPECT_NEAR(stat.ConvertToJSONObject()["e_hp_scale"].get<double>(), c.sent, 1e-6) << c.factor;
    }
}

TEST(RunRecordTest, RecordFromTheServerReadsBackWithItsRooms) {
    RunModel record;
    record.run_id = 7;
    record.world_id = 1;
    record.cur_room = 2;
    record.client_data = "{}";
    // max_gold_drop is not set by the test; it is the sum over the rooms, 10 + 20 + 35 = 65.
    for (int gold : {10, 20, 35}) {
        RoomInRunModel room;
        room.drop_gold = gold;
        room.level_bucket = "A";
        record.list_room.push_back(room);
    }
    // A fresh record already has its addition_data, so it can be written to without creating one
    // first.
    record.addition_data->level = 3;
    RunModel back;
    back.ParseData(record.ConvertToJSON(JsonNullMode::Skip), JsonNullMode::Skip);
    back.Normalize();
    EXPECT_EQ(back.run_id, 7);
    EXPECT_EQ(back.cur_room, 2);
    ASSERT_EQ(back.list_room.size(), 3u);
    EXPECT_EQ(back.max_gold_drop, 65);
    EXPECT_EQ(back.addition_data->level, 3);
    // With three rooms the valid indices are 0 to 2. Index 3 and -1 give null, so callers must
    // check the result before using it.
    EXPECT_EQ(back.RoomAt(3), nullptr);
    EXPECT_EQ(back.RoomAt(-1), nullptr);
}

TEST(RunRecordTest, MapFoldersOfAStoredRunStayInsideTheMaps) {
    struct Case {
        const char* path;
        bool allowed;
    };
    // A path has to lie under LevelDesign/Level, but the prefix alone is not enough. The third
    // case starts with it, and its two ".." steps then climb back out, so it really names Prefabs
    // and is refused. An absolute path and an empty one are refused as well.
    for (const Case& c : {Case{"LevelDesign/Level/StoryMode/Act_1/A", true},
                          Case{"LevelDesign/Level/Event/FireDungeon/A", true},
                          Case{"LevelDesign/Level/../../Prefabs", false},
                          Case{"/etc", false},
                          Case{"Prefabs/UI/Common", false},
                          Case{"", false}})
        EXPECT_EQ(GameDataManager::IsMapPathAllowed(c.path), c.allowed) << c.path;
}
