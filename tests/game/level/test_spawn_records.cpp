// The spawn records of a room's data: written and read back, the values absent keys give, the bounds
// applied at load, and the enemy totals a zone waits for.
#include <gtest/gtest.h>

#include "level/SpawnRecords.h"

namespace {

// The count goes in as given, with no bounds applied, so the totals test can hold 0 or -2 in a
// record that has not been through a load.
std::shared_ptr<EnemyGroupModel> Group(int count, bool autoSpawn = false) {
    auto group = std::make_shared<EnemyGroupModel>();
    group->m_NumberEnemy = count;
    group->AUTO_SPAWN = autoSpawn;
    return group;
}

// Makes one group per count, in order and unflagged. An empty list gives a subwave with no groups.
std::shared_ptr<EnemySubwaveModel> Subwave(std::vector<int> counts) {
    auto subwave = std::make_shared<EnemySubwaveModel>();
    for (int count : counts) subwave->m_ListGroupData.push_back(Group(count));
    return subwave;
}

// A zone record with waves of subwaves of group counts, and auto-spawn entries (count, flagged).
EnemyZoneModel Zone(const std::vector<std::vector<std::vector<int>>>& waves,
                    const std::vector<std::pair<int, bool>>& autos = {}) {
    EnemyZoneModel zone;
    // Normalize runs while the lists are still empty. Callers write through m_CamProps straight
    // after Zone() returns, so the record has to leave here with camera properties in place.
    zone.Normalize();
    for (const auto& subwaves : waves) {
        auto wave = std::make_shared<EnemyWaveModel>();
        for (const auto& counts : subwaves) wave->m_ListSubwaveData.push_back(Subwave(counts));
        zone.m_ListWaveData.push_back(wave);
    }
    // An auto-spawn entry is an ordinary group record kept in a list of its own. Its flag is
    // passed on as it is, so a test can put an entry in the list that will not spawn.
    for (const auto& [count, flagged] : autos) zone.m_ListEnemiesAutoSpawn.push_back(Group(count, flagged));
    return zone;
}

// Goes through real text and not just a JSON value, so number formatting and nested strings are
// covered too. The zone read into is a new one, which means that any value found in it came from
// the text or from a default. The parse also fills in m_TotalEnemies, as nothing here calls
// CountEnemies.
EnemyZoneModel ReadBack(const EnemyZoneModel& zone) {
    EnemyZoneModel back;
    back.ParseData(zone.ConvertToJSON().dump());
    return back;
}

}  // namespace

TEST(SpawnRecordsTest, ZoneWrittenAndReadBackKeepsEveryValue) {
    // Two waves: the first has subwaves {2, 3} and {1}, the second has {4}, and one flagged
    // auto-spawn entry adds 2. That is 2 + 3 + 1 + 4 + 2 = 12, the total expected at the end.
    EnemyZoneModel zone = Zone({{{2, 3}, {1}}, {{4}}}, {{2, true}});
    zone.m_ZoneType = ZoneType::LockScene;
    zone.m_NextMoveDirect = EnemyZoneModel::MoveDirect::Up;
    zone.m_TutNameCode = "tut_jump";
    zone.IS_LAST_ZONE = true;
    zone.IS_END_LESS = true;
    zone.KEEP_CAM_PROPS = true;
    zone.m_Pos = {35.5f, 2, 0};
    zone.m_TriggerH = 18;
    zone.m_TriggerV = 9;
    zone.m_TriggerPos = {1, -2};
    zone.m_CamProps->m_CameraWidth = 40;
    zone.m_CamProps->m_LockY = true;
    zone.m_CamProps->m_Damping = 0.3f;
    // Only the first group of the first subwave gets its own values. Reading them back from the
    // same indexes shows that the order of waves, subwaves and groups survives as well.
    auto& group = zone.m_ListWaveData[0]->m_ListSubwaveData[0]->m_ListGroupData[0];
    group->m_EnemyClass = 29;
    group->m_Direct = 1;
    group->m_DelayTime = 2;
    group->m_DeltaTime = 1.5f;
    group->m_PositionSpawn = {4, 3, 0};
    group->m_ScaleHP = 2;
    group->ACTIVE_WITH_ZONE = true;
    group->NEED_WARNING = false;
    zone.m_ListWaveData[0]->m_ListSubwaveData[1]->m_DelayTime = 5;

    EnemyZoneModel back = ReadBack(zone);
    EXPECT_EQ(back.m_ZoneType, ZoneType::LockScene);
    EXPECT_EQ(back.m_NextMoveDirect, EnemyZoneModel::MoveDirect::Up);
    EXPECT_EQ(back.m_TutNameCode, "tut_jump");
    EXPECT_TRUE(back.IS_LAST_ZONE);
    EXPECT_TRUE(back.IS_END_LESS);
    EXPECT_TRUE(back.KEEP_CAM_PROPS);
    // Not set above, so this checks that a flag left alone does not come back as true beside its
    // neighbours that were set.
    EXPECT_FALSE(back.DONT_UPDATE_CAM);
    EXPECT_FLOAT_EQ(back.m_Pos.x, 35.5f);
    EXPECT_FLOAT_EQ(back.m_TriggerH, 18);
    EXPECT_FLOAT_EQ(back.m_TriggerPos.y, -2);
    EXPECT_FLOAT_EQ(back.m_CamProps->m_CameraWidth, 40);
    EXPECT_TRUE(back.m_CamProps->m_LockY);
    EXPECT_FLOAT_EQ(back.m_CamProps->m_Damping, 0.3f);
    // The sizes are asserted, not just expected, because the lines below index into these lists
    // and would read past the end of a shorter one.
    ASSERT_EQ(back.m_ListWaveData.size(), 2u);
    ASSERT_EQ(back.m_ListWaveData[0]->m_ListSubwaveData.size(), 2u);
    EXPECT_FLOAT_EQ(back.m_ListWaveData[0]->m_ListSubwaveData[1]->m_DelayTime, 5);
    const EnemyGroupModel& g = *back.m_ListWaveData[0]->m_ListSubwaveData[0]->m_ListGroupData[0];
    EXPECT_EQ(g.m_EnemyClass, 29);
    EXPECT_EQ(g.m_Direct, 1);
    EXPECT_FLOAT_EQ(g.m_DelayTime, 2);
    EXPECT_FLOAT_EQ(g.m_DeltaTime, 1.5f);
    EXPECT_FLOAT_EQ(g.m_PositionSpawn.x, 4);
    EXPECT_FLOAT_EQ(g.m_ScaleHP, 2);
    EXPECT_TRUE(g.ACTIVE_WITH_ZONE);
    EXPECT_FALSE(g.NEED_WARNING);
    ASSERT_EQ(back.m_ListEnemiesAutoSpawn.size(), 1u);
    EXPECT_TRUE(back.m_ListEnemiesAutoSpawn[0]->AUTO_SPAWN);
    EXPECT_EQ(back.m_TotalEnemies, 12);
}

TEST(SpawnRecordsTest, AbsentKeysGiveTheirDefaults) {
    EnemyZoneModel zone;
    // CamProps is a string that holds JSON of its own, hence the escaped quotes. With a camera
    // width of 40 the missing trigger sizes are expected to be 20, which is half the width, and
    // 11.25, which is 20 * 9 / 16.
    zone.ParseData(R"({"x": 10, "CamProps": "{\"CameraWidth\": 40}"})");
    EXPECT_EQ(zone.m_NextMoveDirect, EnemyZoneModel::MoveDirect::Right);
    EXPECT_EQ(zone.m_ZoneType, ZoneType::MoveAll);
    EXPECT_TRUE(zone.m_RequireMinHeight);
    EXPECT_FLOAT_EQ(zone.m_TriggerH, 20);
    EXPECT_FLOAT_EQ(zone.m_TriggerV, 11.25f);

    // With no CamProps key at all the camera properties must still exist, filled with defaults:
    // width 20, ratio 0.5 and damping 0.1.
    EnemyZoneModel noCamera;
    noCamera.ParseData(R"({"x": 3})");
    EXPECT_FLOAT_EQ(noCamera.m_CamProps->m_CameraWidth, 20);
    EXPECT_FLOAT_EQ(noCamera.m_CamProps->m_RatioX, 0.5f);
    EXPECT_FLOAT_EQ(noCamera.m_CamProps->m_Damping, 0.1f);

    EnemyGroupModel group;
    // Set before the parse on purpose: the flag has to be there already for the test to see
    // whether a missing key overwrites it.
    group.AUTO_SPAWN = true;
    group.ParseData(R"({"EnemyClass": 16})");
    EXPECT_FALSE(group.NEED_WARNING);
    EXPECT_FLOAT_EQ(group.m_ScaleHP, 1);
    EXPECT_TRUE(group.AUTO_SPAWN);  // an absent "auto_spawn" keeps the record's value

    EnemyGroupModel unflagged;
    // The key is written only for a flagged group. Since a missing key leaves the reader's value
    // alone, the round trip gives false because a new record starts as false; reading the same
    // text into a flagged record would leave it flagged.
    EXPECT_EQ(unflagged.ConvertToJSON().count("auto_spawn"), 0u);
    EnemyGroupModel read;
    read.ParseData(unflagged.ConvertToJSON().dump());
    EXPECT_FALSE(read.AUTO_SPAWN);
}

TEST(SpawnRecordsTest, BrokenTextLeavesTheRecordAndTheCopyRepairsDeadZones) {
    EnemyZoneModel zone;
    // A value other than the default, so that a parse which cleared the record before failing
    // would show up.
    zone.m_Pos.x = 7;
    zone.ParseData("not json");
    EXPECT_FLOAT_EQ(zone.m_Pos.x, 7);
    // The text gave no camera properties, yet they must be there after the failed parse. The
    // assert also guards the write through the pointer below.
    ASSERT_TRUE(zone.m_CamProps);

    // Written straight into the field, which goes round the load. Clone is then the step that
    // brings 0.9 down to 0.6.
    zone.m_CamProps->m_DeltaX = 0.9f;
    auto copy = zone.Clone();
    EXPECT_FLOAT_EQ(copy->m_CamProps->m_DeltaX, 0.6f);
}

TEST(SpawnRecordsTest, NumbersAreBoundedAtLoad) {
    struct Case {
        const char* json;
        int count;
        float delay, scaleHP;
        int direct;
    };
    // Each row pairs a text with the values after the load: 10000 enemies become 50, a count of -3
    // and a delay of -5 become 0, a delay of 1e9 becomes 600, and the HP scale is held between
    // 0.01 and 100. Direct 7 becomes 1. Keys left out of a row give a delay of 0, a scale of 1 and
    // direction 0.
    for (const Case& c : {Case{R"({"NumberEnemy": 10000, "DelayTime": 2})", 50, 2, 1, 0},
                          Case{R"({"NumberEnemy": -3, "DelayTime": -5})", 0, 0, 1, 0},
                          Case{R"({"NumberEnemy": 2, "DelayTime": 1e9, "ScaleHP": -4})", 2, 600, 0.01f, 0},
                          Case{R"({"NumberEnemy": 1, "Direct": 7, "ScaleHP": 1e9})", 1, 0, 100, 1}}) {
        // A new record for each row, since a missing key can keep what the record held before.
        EnemyGroupModel group;
        group.ParseData(c.json);
        EXPECT_EQ(group.m_NumberEnemy, c.count) << c.json;
        EXPECT_FLOAT_EQ(group.m_DelayTime, c.delay) << c.json;
        EXPECT_FLOAT_EQ(group.m_ScaleHP, c.scaleHP) << c.json;
        EXPECT_EQ(group.m_Direct, c.direct) << c.json;
    }
    EnemyZoneModel zone;
    // Enum numbers outside the known range turn into MoveAll and Right, the same values that
    // missing keys give.
    zone.ParseData(R"({"ZoneType": 9, "NextMove": -2, "CamProps": "{\"CameraWidth\": 1e12}"})");
    EXPECT_EQ(zone.m_ZoneType, ZoneType::MoveAll);
    EXPECT_EQ(zone.m_NextMoveDirect, EnemyZoneModel::MoveDirect::Right);
    // Only the upper limit is checked, so the exact width after the load may change without
    // breaking this test.
    EXPECT_LE(zone.m_CamProps->m_CameraWidth, SpawnLimits::kMaxCameraWidth);
}

// A zone waits for the enemies that will spawn: a stored count of 0 spawns one, and an auto-spawn entry
// not flagged to spawn is never built.
TEST(SpawnRecordsTest, ZoneTotalsCountWhatWillSpawn) {
    struct Case {
        const char* layout;
        // Nested from the outside in: waves, then subwaves, then the count of each group.
        std::vector<std::vector<std::vector<int>>> waves;
        std::vector<std::pair<int, bool>> autos;
        int total;
    };
    // A count below 1 adds 1 to the total, so {-2, 2} gives 1 + 2 = 3. An unflagged auto-spawn
    // entry adds nothing whatever its count: 2 with (5, false) stays 2.
    const Case cases[] = {
        {"no waves", {}, {}, 0},
        {"one group", {{{3}}}, {}, 3},
        {"count 0 spawns one", {{{0}}}, {}, 1},
        {"negative count spawns one", {{{-2, 2}}}, {}, 3},
        {"two subwaves", {{{2, 1}, {4}}}, {}, 7},
        {"two waves", {{{2}}, {{3, 3}}}, {}, 8},
        {"flagged auto-spawn counts", {{{2}}}, {{2, true}}, 4},
        {"unflagged auto-spawn entry spawns nothing", {{{2}}}, {{5, false}}, 2},
        {"auto-spawn count 0 spawns one", {}, {{0, true}}, 1},
    };
    for (const Case& c : cases) {
        EnemyZoneModel zone = Zone(c.waves, c.autos);
        EXPECT_EQ(zone.CountEnemies(), c.total) << c.layout;
        // The same total must come out after a round trip. The load raises -2 to 0, which still
        // counts as one enemy, and an unflagged entry is written without its key, so the reader
        // must not flag entries merely because they stand in the auto-spawn list.
        EXPECT_EQ(ReadBack(zone).m_TotalEnemies, c.total) << c.layout;
    }
}
