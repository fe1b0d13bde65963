// A map author's operations on a room: ground groups are put their height above the platform or ground
// below them while flyers stay where they were placed, the design info of every group is shown and hidden
// through the zones and waves, a group measures its height and keeps its facing, in play the design display
// stays out of sight, and the room view builds a map of its folder and applies both operations by key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "content/GamePrefabManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/enemies/EnemyFixture.h"
#include "level/EnemyWaveController.h"
#include "level/EnemyZoneController.h"
#include "run/DevRoomView.h"
#include "run/MissionStoryModeController.h"
#include "run/RoomModel.h"

namespace {

// Builds small one-zone rooms from short group plans, turns them into map objects and checks what
// the authoring operations leave in the scene and in the room record. The fixture writes two enemy
// templates, copies the shipped design assets and lays a ground and one platform. A test calls
// BuildMap, which generates the groups, then Groups to reach their controllers; the last one goes
// through SceneRoomView and map files instead. The tests share the static flag
// GamePrefabManager::s_IsPlaying, which is off after SetUp and has to be turned on before the map
// is built when play is under test.
constexpr const char* kRunner = R"({"m_Name": "Runner", "m_EnemyNameCode": "poggy_3_0_0", "m_HP": 100,
    "m_PhysicsMoveType": 0, "m_EnemyMoveType": 1})";
// Both templates run on ZombieController, so a flyer differs from a runner only by its name code
// and its two move types.
constexpr const char* kFlyer = R"({"m_Name": "Flyer", "m_EnemyNameCode": "fly_3_0_3", "m_HP": 100,
    "m_PhysicsMoveType": 1, "m_EnemyMoveType": 5})";

// The x of a plan also serves as its key: tests find a group again by x, so plans looked up that
// way need distinct values. The height is the wanted gap above the surface below, and leaving out
// autoSpawn puts the group into the subwave.
struct GroupPlan {
    const char* kind;
    engine::Vec3 at;
    float height;
    bool autoSpawn = false;
};

class RoomAuthoringTest : public enemytest::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Design mode has to be on before any map is built, because groups generated in play start
        // inactive and with empty labels.
        GamePrefabManager::s_IsPlaying = false;
        WriteAsset("Prefabs/GamePlay/Characters/Enemy/poggy_3_0_0.json", enemytest::EnemyTemplate("ZombieController", kRunner));
        WriteAsset("Prefabs/GamePlay/Characters/Enemy/fly_3_0_3.json", enemytest::EnemyTemplate("ZombieController", kFlyer));
        CopyShippedAssets("LevelDesign/ZoneDesign");
        CopyShippedAssets("Sprites/UI/Controls");
        WriteAsset("LevelDesign/EnemyGroup.json", ShippedText("LevelDesign/EnemyGroup.json"));
        Block("Ground", -40, 80, 0);
        // The platform spans x 30 to 40 with its top at 3, above the ground's top at 0, so a group
        // over it has two surfaces below. The ground ends at x -40, which leaves x -60 with
        // nothing beneath.
        Block("Platform", 30, 40, 3, 0.3f, PlatformType::CanJumpDown);
    }
    void TearDown() override {
        // The flag is static and outlives the test, so it is put back for whatever runs next in
        // the same process.
        GamePrefabManager::s_IsPlaying = true;
        EnemyTest::TearDown();
    }

    // Reads the whole file through stream iterators. A file that cannot be opened gives an empty
    // string rather than an error.
    static std::string ShippedText(const std::string& relative) {
        std::ifstream in(std::filesystem::path(GAME_ASSETS_DIR) / relative);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The group model keeps its enemy class as an integer, so the parsed enum value is cast.
    static int Kind(const char* code) { return static_cast<int>(ParseEnemyNameCode(code)); }

    // A room of one zone at x=0: its wave groups in one subwave, its auto-spawned groups beside them.
    static std::shared_ptr<RoomModel> Room(const std::vector<GroupPlan>& groups) {
        auto room = std::make_shared<RoomModel>();
        room->m_WorldID = 1;
        room->m_RoomNumber = 1;
        auto zone = std::make_shared<EnemyZoneModel>();
        // The tests on the written room data and on the last-zone callback rely on this flag being
        // set.
        zone->IS_LAST_ZONE = true;
        auto wave = std::make_shared<EnemyWaveModel>();
        auto subwave = std::make_shared<EnemySubwaveModel>();
        for (const GroupPlan& plan : groups) {
            auto group = std::make_shared<EnemyGroupModel>();
            group->m_EnemyClass = Kind(plan.kind);
            group->m_PositionSpawn = plan.at;
            group->m_Height = plan.height;
            group->AUTO_SPAWN = plan.autoSpawn;
            (plan.autoSpawn ? zone->m_ListEnemiesAutoSpawn : subwave->m_ListGroupData).push_back(group);
        }
        // The subwave is added even when every plan is auto-spawned, so the zone then holds one
        // wave whose subwave has no groups.
        wave->m_ListSubwaveData.push_back(subwave);
        zone->m_ListWaveData.push_back(wave);
        zone->Normalize();
        room->m_ListZoneData.push_back(zone);
        return room;
    }

    // The room model has to be assigned before GenerateEnemies, which creates the group objects
    // from it. The returned component belongs to its game object, so callers must not delete it.
    MissionStoryModeController* BuildMap(const std::vector<GroupPlan>& groups) {
        engine::GameObject* object = engine::GameObject::Create("Story_1_A_1");
        auto* map = object->AddComponent<MissionStoryModeController>();
        map->m_RoomModel = Room(groups);
        map->GenerateEnemies();
        return map;
    }

    // Passing true includes inactive objects; without it the groups built in play, which wait
    // inactive for their spawn, would be missing from the list.
    static std::vector<EnemyGroupController*> Groups(MissionStoryModeController* map) {
        return map->GetGameObject()->GetComponentsInChildren<EnemyGroupController>(true);
    }
};

TEST_F(RoomAuthoringTest, GroundGroupsArePutTheirHeightAboveWhatLiesBelowAndTheOthersStay) {
    struct Case {
        GroupPlan plan;
        const char* rename;  // a name given to the group object by its author
        float expectedY;
        bool moved;
    };
    // The expected y is the top of the first surface plus the plan's height: at x -5 that is 0 +
    // 0.3 = 0.3, though the group starts below the surface, and at x 35 it is 3 + 0 = 3 rather
    // than the ground's 0. At x 50 the ground lies 10 below, beyond the reach of 3, so y stays 10.
    const std::vector<Case> cases = {
        {{"poggy_3_0_0", {10, 2.5f, 0}, 0.2f}, nullptr, 0.2f, true},           // above the ground
        {{"poggy_3_0_0", {-5, -0.6f, 0}, 0.3f}, nullptr, 0.3f, true},          // sunk into the ground
        {{"poggy_3_0_0", {35, 4.2f, 0}, 0}, nullptr, 3, true},                  // the platform comes first
        {{"poggy_3_0_0", {20, 2, 0}, 0.5f, true}, nullptr, 0.5f, true},        // auto-spawned
        {{"fly_3_0_3", {14, 2.5f, 0}, 0.2f}, nullptr, 2.5f, false},            // a flyer keeps its place
        {{"poggy_3_0_0", {16, 2.5f, 0}, 0.2f}, "EnemyGroup_fly", 2.5f, false},  // named as a flyer
        {{"poggy_3_0_0", {50, 10, 0}, 0.2f}, nullptr, 10, false},               // nothing within reach
    };
    std::vector<GroupPlan> plans;
    for (const Case& c : cases) plans.push_back(c.plan);
    MissionStoryModeController* map = BuildMap(plans);
    std::vector<EnemyGroupController*> groups = Groups(map);
    ASSERT_EQ(groups.size(), cases.size());
    // The zone holds its waves before its auto-spawned groups; match the groups to the cases by place.
    auto groupAt = [&](engine::Vec3 at) -> EnemyGroupController* {
        // Exact float comparison works here because x comes from the same literal and the fix
        // changes only y. The first match wins, and no match gives null.
        for (EnemyGroupController* group : groups)
            if (group->GetTransform()->GetLocalPosition().x == at.x) return group;
        return nullptr;
    };
    // The renaming has to come before the fix, which also looks at the object's name: the runner
    // at x 16 is left alone only because of its new name.
    for (const Case& c : cases)
        if (c.rename) groupAt(c.plan.at)->GetGameObject()->SetName(c.rename);

    // The fix returns how many groups it moved, here 4 of the 7, so groups that are skipped or out
    // of reach must not be counted.
    int expectedMoves = 0;
    for (const Case& c : cases) expectedMoves += c.moved ? 1 : 0;
    EXPECT_EQ(map->FixRunningEnemyPosition(), expectedMoves);
    for (const Case& c : cases) {
        EnemyGroupController* group = groupAt(c.plan.at);
        ASSERT_NE(group, nullptr) << c.plan.kind << " at x " << c.plan.at.x;
        EXPECT_NEAR(group->GetTransform()->GetPosition().y, c.expectedY, 1e-3f) << "group at x " << c.plan.at.x;
        // The record follows the object, so the room data written from it keeps the new place.
        EXPECT_NEAR(group->m_EnemyGroupData->m_PositionSpawn.y, c.expectedY, 1e-3f) << "group at x " << c.plan.at.x;
    }
    // Only x matters in this lookup, so the zero y does no harm. The label shows the plan's height
    // of 0.2.
    EXPECT_EQ(groupAt({10, 0, 0})->m_LbHeight->GetText(), "0.2 m");
    EXPECT_TRUE(LogContains("no platform or ground within 3 below it"));
}

TEST_F(RoomAuthoringTest, TheRoomDataWrittenAfterAFixKeepsTheNewPlaces) {
    MissionStoryModeController* map = BuildMap({{"poggy_3_0_0", {10, 2.5f, 0}, 0.2f},
                                                {"fly_3_0_3", {14, 4, 0}, 0},
                                                {"poggy_3_0_0", {20, 2, 0}, 0.5f, true}});
    // UpdateData needs the camera bounds, which these four children supply; a map without them
    // gets an error text back and is not written.
    for (const char* wall : {"WallLeft", "WallRight", "WallTop", "WallBottom"})
        engine::GameObject::Create(wall, map->GetTransform());
    // The runner in the wave and the auto-spawned one move; the flyer does not count.
    EXPECT_EQ(map->FixRunningEnemyPosition(), 2);
    EXPECT_EQ(map->UpdateData(nullptr), "Update Data Successfully !");

    // The text is parsed into a fresh model, so the checks below see what was serialized and not
    // the live records. The size assertions stop the test before an index could run past a list.
    RoomModel written;
    ASSERT_TRUE(written.ParseData(map->m_RoomModel->m_EnemyData));
    ASSERT_EQ(written.m_ListZoneData.size(), 1u);
    const EnemyZoneModel& zone = *written.m_ListZoneData[0];
    ASSERT_EQ(zone.m_ListWaveData.size(), 1u);
    ASSERT_EQ(zone.m_ListWaveData[0]->m_ListSubwaveData.size(), 1u);
    const auto& groups = zone.m_ListWaveData[0]->m_ListSubwaveData[0]->m_ListGroupData;
    ASSERT_EQ(groups.size(), 2u);
    for (const auto& group : groups)
        EXPECT_NEAR(group->m_PositionSpawn.y, group->m_PositionSpawn.x == 10 ? 0.2f : 4.0f, 1e-3f);
    ASSERT_EQ(zone.m_ListEnemiesAutoSpawn.size(), 1u);
    EXPECT_NEAR(zone.m_ListEnemiesAutoSpawn[0]->m_PositionSpawn.y, 0.5f, 1e-3f);
    EXPECT_TRUE(zone.IS_LAST_ZONE);

    // The plans set neither amount, delay nor interval, so the label shows the values the model
    // has without them.
    EnemyGroupController* group = Groups(map)[0];
    EXPECT_EQ(group->m_LbGroupInfo->GetText(), " Amount: 1\n Delay: 0 s \n DeltaTime: 1 s");
}

TEST_F(RoomAuthoringTest, OnlyAZoneFlaggedLastTellsTheRoomTool) {
    MissionStoryModeController* map = BuildMap({{"poggy_3_0_0", {10, 0.2f, 0}, 0}});
    ASSERT_EQ(map->m_ListZoneEnemy.size(), 1u);
    EnemyZoneController* zone = map->m_ListZoneEnemy[0].Get();
    std::vector<EnemyZoneController*> told;
    // The callback holds a reference to a local vector, so UpdateLastZone may be called only while
    // this test body runs.
    zone->m_OnUpdateLastZone = [&told](EnemyZoneController* last) { told.push_back(last); };
    zone->UpdateLastZone();
    // The second call runs with the flag cleared. Since told ends with one entry, that call must
    // have stayed silent.
    zone->m_ZoneData->IS_LAST_ZONE = false;
    zone->UpdateLastZone();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], zone);
}

TEST_F(RoomAuthoringTest, InfoIsShownAndHiddenForEveryGroupThroughZonesAndWaves) {
    // The mix covers both lists of the zone: two groups sit in the wave and the third is
    // auto-spawned, so a walk over the waves alone would miss it.
    MissionStoryModeController* map = BuildMap({{"poggy_3_0_0", {5, 0.2f, 0}, 0},
                                                {"fly_3_0_3", {8, 4, 0}, 0},
                                                {"poggy_3_0_0", {12, 0.2f, 0}, 0, true}});
    std::vector<EnemyGroupController*> groups = Groups(map);
    ASSERT_EQ(groups.size(), 3u);
    for (EnemyGroupController* group : groups) {
        ASSERT_TRUE(group->m_UIInfo);
        EXPECT_TRUE(group->m_UIInfo->activeSelf());
    }
    map->HideInfo();
    for (EnemyGroupController* group : groups) {
        EXPECT_FALSE(group->m_UIInfo->activeSelf());
        EXPECT_TRUE(group->m_Editor->activeSelf()) << "the editor object is switched on its own";
    }
    map->ShowInfo();
    for (EnemyGroupController* group : groups) EXPECT_TRUE(group->m_UIInfo->activeSelf());

    // On a single group these two methods switch m_Editor and leave m_UIInfo alone, the reverse of
    // HideInfo and ShowInfo on the map.
    groups[0]->HideUIInfo();
    EXPECT_FALSE(groups[0]->m_Editor->activeSelf());
    EXPECT_TRUE(groups[0]->m_UIInfo->activeSelf());
    groups[0]->ShowUIInfo();
    EXPECT_TRUE(groups[0]->m_Editor->activeSelf());
}

TEST_F(RoomAuthoringTest, AGroupMeasuresItsHeightAndKeepsItsFacing) {
    MissionStoryModeController* map = BuildMap({{"poggy_3_0_0", {5, 1.5f, 0}, 0}, {"poggy_3_0_0", {-60, 1, 0}, 0.4f}});
    std::vector<EnemyGroupController*> groups = Groups(map);
    ASSERT_EQ(groups.size(), 2u);
    // The groups are told apart by x, so the test does not depend on the order in which they are
    // returned.
    EnemyGroupController* over = groups[0]->GetTransform()->GetPosition().x == 5 ? groups[0] : groups[1];
    EnemyGroupController* beyond = over == groups[0] ? groups[1] : groups[0];

    EXPECT_TRUE(over->SetHeight());
    EXPECT_NEAR(over->m_EnemyGroupData->m_Height, 1.5f, 1e-3f) << "the group's own height, not the ray's";
    EXPECT_EQ(over->m_LbHeight->GetText(), "1.5 m");
    over->SetSelected(true);
    ASSERT_TRUE(over->m_HeightLine);
    EXPECT_TRUE(over->m_HeightLine->enabled());
    // The line's points are relative to the group: its last one lies at -1.5, which is the ground
    // at 0 seen from y 1.5.
    EXPECT_NEAR(over->m_HeightLine->GetPositions().back().y, -1.5f, 1e-3f);
    EXPECT_FALSE(beyond->SetHeight()) << "no ground below x=-60";
    // A failed measurement must leave the stored height as the author set it.
    EXPECT_FLOAT_EQ(beyond->m_EnemyGroupData->m_Height, 0.4f);

    struct Facing {
        int32_t direct;
        int32_t kept;
        float scaleSign;
    };
    // OnValidate turns a direction of 0 into -1 and keeps 1 and -1. Only the sign of the x scale
    // is compared, because it carries the facing while the size may differ.
    for (const Facing& f : {Facing{0, -1, -1}, Facing{1, 1, 1}, Facing{-1, -1, -1}}) {
        over->m_EnemyGroupData->m_Direct = f.direct;
        over->OnValidate();
        EXPECT_EQ(over->m_EnemyGroupData->m_Direct, f.kept);
        EXPECT_EQ(over->m_DisplayObj->GetTransform()->GetLocalScale().x > 0 ? 1.0f : -1.0f, f.scaleSign)
            << "facing " << f.direct;
    }
    EXPECT_EQ(over->m_LbEnemyName->GetText(), "poggy_3_0_0");
    // With m_UsePosDesign set, OnValidate moves the object to m_PosDesign and copies the place
    // into the record, so x goes from 5 to 7 in both.
    over->m_UsePosDesign = true;
    over->m_PosDesign = {7, 2, 0};
    over->OnValidate();
    EXPECT_FLOAT_EQ(over->GetTransform()->GetLocalPosition().x, 7);
    EXPECT_FLOAT_EQ(over->m_EnemyGroupData->m_PositionSpawn.x, 7);
}

TEST_F(RoomAuthoringTest, InPlayTheDesignDisplayStaysOutOfSight) {
    GamePrefabManager::s_IsPlaying = true;
    MissionStoryModeController* map = BuildMap({{"poggy_3_0_0", {5, 0.2f, 0}, 0}});
    std::vector<EnemyGroupController*> groups = Groups(map);
    ASSERT_EQ(groups.size(), 1u);
    EnemyGroupController* group = groups[0];
    EXPECT_FALSE(group->GetGameObject()->activeSelf()) << "a group waits for its spawn";
    EXPECT_FALSE(group->m_Editor->activeSelf());
    EXPECT_TRUE(group->m_LbEnemyName->GetText().empty()) << "labels are filled only while a room is authored";
    group->RemoveDisplay();
    Step(0.04f);
    // activeSelf is the object's own flag and ignores its parents, so true here does not mean that
    // the info can be seen.
    EXPECT_TRUE(group->m_UIInfo->activeSelf());
    EXPECT_EQ(group->m_Editor->GetTransform()->ChildCount(), 0);
}

TEST_F(RoomAuthoringTest, OutsidePlayAGroupSpawnsNothing) {
    MissionStoryModeController* map = BuildMap({{"poggy_3_0_0", {5, 0.2f, 0}, 0, true}});
    std::vector<EnemyGroupController*> groups = Groups(map);
    ASSERT_EQ(groups.size(), 1u);
    // The spawn is requested directly, and time then runs on, so an empty list shows that the
    // request itself was refused and not merely delayed.
    groups[0]->StartSpawn();
    Step(2);
    EXPECT_TRUE(groups[0]->SpawnedEnemies().empty());
}

TEST_F(RoomAuthoringTest, TheRoomViewBuildsTheMapsOfItsFolderAndAppliesTheOperations) {
    auto room = Room({{"poggy_3_0_0", {10, 2.5f, 0}, 0.2f}, {"fly_3_0_3", {14, 4, 0}, 0}});
    // The room goes in as a string of JSON inside the map's JSON, hence the dump of the converted
    // room before the outer dump.
    nlohmann::json map = {{"name", "Story_1_A_1"},
                          {"components", {{{"type", "MissionStoryModeController"},
                                           {"fields", {{"m_EnemyData", room->ConvertToJSON(false).dump()},
                                                       {"m_WorldID", 1}, {"m_RoomNumber", 1}}}}}},
                          {"children", {{{"name", "Zones"}}}}};
    WriteAsset("LevelDesign/TestRooms/Story_1_A_1.json", map.dump());
    // This template has no components. The test expects it at index 0 and the real map at index 1,
    // which is the order of their names.
    WriteAsset("LevelDesign/TestRooms/NotAMap.json", R"({"name": "NotAMap"})");

    // Play is turned on first so that the check after AddComponent proves the view itself switched
    // it off.
    GamePrefabManager::s_IsPlaying = true;
    engine::GameObject* object = engine::GameObject::Create("RoomView");
    auto* view = object->AddComponent<SceneRoomView>();
    // The folder is set before the first step, after which the view is expected to list its two
    // files.
    view->m_MapFolder = "LevelDesign/TestRooms";
    EXPECT_FALSE(GamePrefabManager::s_IsPlaying) << "the view is design time";
    Step(0.04f);
    ASSERT_EQ(view->Maps().size(), 2u);
    EXPECT_FALSE(view->ShowMap(0)) << "a template without a room controller is refused";
    EXPECT_TRUE(LogContains("is no room map"));
    ASSERT_TRUE(view->ShowMap(1));
    ASSERT_NE(view->Map(), nullptr);
    std::vector<EnemyGroupController*> groups = Groups(view->Map());
    ASSERT_EQ(groups.size(), 2u);
    for (EnemyGroupController* group : groups) {
        EXPECT_FALSE(group->m_LbEnemyName->GetText().empty());
        EXPECT_TRUE(group->m_UIInfo->activeInHierarchy());
    }
    // Each toggle flips a choice kept by the view, not by the map, which is why it still holds
    // after the next ShowMap.
    view->ToggleInfo();
    for (EnemyGroupController* group : groups) EXPECT_FALSE(group->m_UIInfo->activeSelf());
    view->ToggleMarkers();
    for (EnemyGroupController* group : groups) EXPECT_FALSE(group->m_Editor->activeSelf());
    ASSERT_TRUE(view->ShowMap(1));
    // The groups are fetched again from the current map, since the earlier pointers belong to the
    // map shown before.
    for (EnemyGroupController* group : Groups(view->Map())) {
        EXPECT_FALSE(group->m_UIInfo->activeSelf()) << "a map shown later keeps the choice";
        EXPECT_FALSE(group->m_Editor->activeSelf());
    }
    view->ToggleMarkers();
    groups = Groups(view->Map());
    // Only the runner at y 2.5 moves, down to 0.2; the flyer stays at 4.
    EXPECT_EQ(view->FixRunningEnemyPosition(), 1);
    EXPECT_EQ(view->WriteRoomData(), "No camera bounder") << "a map without its camera bounds is not written";
    view->SelectNextGroup();
    ASSERT_NE(view->Selected(), nullptr);
    EXPECT_TRUE(view->MeasureSelectedHeight());

    // A folder without maps makes the call fail, yet the current map is still dropped, so Map()
    // has to be checked for null afterwards.
    EXPECT_FALSE(view->ShowFolder("LevelDesign/NoSuchRooms"));
    EXPECT_EQ(view->Map(), nullptr) << "the map shown before is gone";
    EXPECT_TRUE(LogContains("no map in LevelDesign/NoSuchRooms"));

    engine::Destroy(object);
    Step(0.04f);
    EXPECT_TRUE(GamePrefabManager::s_IsPlaying) << "leaving the view gives play back";
}

}  // namespace
