// The endless tower's stacks over the act tables that are present, and the shipped rooms of the tower and
// of the event dungeons: every bucket their rows name has maps, and the tower's boss floor is the
// Gremlin's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "data/tables/EventTables.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "enemies/ZombieModel.h"
#include "game/app/AppTestEnv.h"
#include "level/SpawnRecords.h"
#include "run/GameDataManager.h"
#include "run/LevelBucket.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"

namespace {

using B = LevelBucket;

nlohmann::json Entry(const std::string& file, B bucket, B tower) {
    return {{"m_FileName", file}, {"m_FilePath", "LevelDesign/Level/StoryMode/x"},
            {"m_LevelBucket", static_cast<int>(bucket)}, {"m_TowerBucket", static_cast<int>(tower)}};
}

std::set<std::string> Names(const GameDataManager::RoomStack& stack) {
    std::set<std::string> names;
    for (const auto& room : stack) names.insert(room->m_FileName);
    return names;
}

nlohmann::json SeedRows(const char* table) {
    std::ifstream in(std::filesystem::path(GAME_ASSETS_DIR) / "db" / (std::string(table) + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

class EndlessTowerTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        run = GameDataManager::getInstance();
        run->m_GameMode = GameMode::Endless;
        run->m_CurWorld = 1000;
    }
    void TearDown() override {
        run->m_DBEvent.reset();
        run->_ListActInfo.clear();
        AppTest::TearDown();
    }

    void WriteActTable(int act, const nlohmann::json& table) {
        const auto folder = m_Dir / "assets" / "LevelDesign" / "Level" / "Json";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("RoomList_" + std::to_string(act) + ".json")) << table.dump();
    }

    GameDataManager* run = nullptr;
};

// Two of the eight act tables: the tower is built from the two instead of being left without rooms.
TEST_F(EndlessTowerTest, StacksAreBuiltFromTheActTablesThatArePresent) {
    WriteActTable(1, {{"StartBucket", {{"_RoomModels", {Entry("S1", B::Start, B::Start)}}}},
                      {"ABucket", {{"_RoomModels", {Entry("A1", B::A, B::A), Entry("D1", B::D, B::D)}}}},
                      {"BossBucket", {{"_RoomModels", {Entry("K1", B::ABoss, B::ABoss)}}}},
                      {"AngelBucket", {{"_RoomModels", {Entry("N1", B::Angel, B::Angel)}}}}});
    WriteActTable(2, {{"StartBucket", {{"_RoomModels", {Entry("S2", B::Start, B::Start)}}}},
                      {"CBucket", {{"_RoomModels", {Entry("C2", B::C, B::C), Entry("E2", B::CEasy, B::CEasy)}}}},
                      {"BossBucket", {{"_RoomModels", {Entry("G2", B::CBoss, B::Boss)}}}},
                      {"ChessBucket", {{"_RoomModels", {Entry("T2", B::Chest, B::Chest)}}}}});
    run->LoadJsonActInfo();
    ASSERT_EQ(run->_ListActInfo.size(), 2u);
    run->LoadCacheRoomModel_Endless();
    auto& stacks = run->m_StackRoomModel;
    EXPECT_EQ(Names(stacks[B::Start]), (std::set<std::string>{"S1", "S2"}));
    EXPECT_EQ(Names(stacks[B::A]), (std::set<std::string>{"A1"}));
    EXPECT_EQ(Names(stacks[B::C]), (std::set<std::string>{"C2"}));
    EXPECT_EQ(Names(stacks[B::CEasy]), (std::set<std::string>{"E2"}));
    EXPECT_EQ(Names(stacks[B::ABoss]), (std::set<std::string>{"K1"}));
    // A boss room of the tower's own boss bucket stands on its level bucket's stack and on Boss.
    EXPECT_EQ(Names(stacks[B::CBoss]), (std::set<std::string>{"G2"}));
    EXPECT_EQ(Names(stacks[B::Boss]), (std::set<std::string>{"G2"}));
    // A chest room whose level and tower buckets are both Chest is pushed for each of them.
    EXPECT_EQ(stacks[B::Chest].size(), 2u);
    EXPECT_EQ(Names(stacks[B::Angel]), (std::set<std::string>{"N1"}));
    // A normal room of a bucket the tower does not draw (D) is dropped.
    for (const auto& [bucket, stack] : stacks) EXPECT_EQ(Names(stack).count("D1"), 0u) << LevelBucketName(bucket);
}

TEST_F(EndlessTowerTest, NoActTableLeavesTheStacksEmptyWithAnError) {
    run->LoadJsonActInfo();
    run->LoadCacheRoomModel_Endless();
    EXPECT_TRUE(run->m_StackRoomModel.empty());
    std::lock_guard lock(m_LogMutex);
    ASSERT_FALSE(m_Log.empty());
    EXPECT_NE(m_Log.back().find("no act table"), std::string::npos) << m_Log.back();
}

// The shipped tower: every bucket its rows name draws a map that loads, and its Boss floor holds the
// Gremlin in a zone that is not endless (a repeated wave would bring a second boss).
TEST_F(EndlessTowerTest, ShippedTowerRowsDrawMapsThatLoadAndItsBossFloorIsTheGremlins) {
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    run->LoadJsonActInfo();
    run->LoadCacheRoomModel_Endless();
    int rows = 0;
    for (const auto& row : SeedRows("DBRoom")) {
        if (row.value("worldId", 0) != 1000) continue;
        ++rows;
        auto bucket = ParseLevelBucket(row.value("level_bucket", ""));
        ASSERT_TRUE(bucket) << row.dump();
        EXPECT_FALSE(run->m_StackRoomModel[*bucket].empty()) << "no map for room " << row.value("room_number", 0);
    }
    EXPECT_EQ(rows, 15);
    std::set<std::string> endlessZones;
    bool gremlin = false;
    for (const auto& [bucket, stack] : run->m_StackRoomModel) {
        for (const auto& room : stack) {
            auto map = engine::Resources::Load<engine::ObjectTemplate>(room->GetFullFilePath());
            ASSERT_NE(map, nullptr) << room->GetFullFilePath();
            if (room->m_FilePath.rfind("LevelDesign/Level/Endless/", 0) != 0) continue;
            std::string text;
            ASSERT_TRUE(engine::Resources::ReadFile(engine::Resources::FilePath(room->GetFullFilePath(), ".json"), text));
            const auto json = nlohmann::json::parse(text);
            RoomModel model;
            ASSERT_TRUE(model.ParseData(json.at("components").at(0).at("fields").at("m_EnemyData").get<std::string>()));
            for (const auto& zone : model.m_ListZoneData) {
                if (zone->IS_END_LESS) endlessZones.insert(room->m_FileName);
                for (const auto& wave : zone->m_ListWaveData)
                    for (const auto& subwave : wave->m_ListSubwaveData)
                        for (const auto& group : subwave->m_ListGroupData)
                            if (group->m_BossClass == static_cast<int>(BossClass::Gremlin)) {
                                gremlin = gremlin || bucket == B::Boss;
                                EXPECT_FALSE(zone->IS_END_LESS) << room->m_FileName;
                            }
            }
        }
    }
    EXPECT_TRUE(gremlin);
    EXPECT_FALSE(endlessZones.empty());
}

// Each event dungeon's rows draw from the event's own folders, so an event run has every room.
TEST_F(EndlessTowerTest, ShippedEventRowsDrawFromTheirEventsFolders) {
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    run->m_GameMode = GameMode::Event;
    const nlohmann::json events = SeedRows("DBEvent");
    ASSERT_TRUE(events.is_array());
    ASSERT_FALSE(events.empty());
    for (const auto& event : events) {
        run->m_DBEvent = std::make_shared<DBEvent>();
        run->m_DBEvent->name_code = event.value("name_code", "");
        run->m_DBEvent->worldId = event.value("worldId", 0);
        int rooms = 0;
        for (const auto& row : SeedRows("DBRoom")) {
            if (row.value("worldId", 0) != run->m_DBEvent->worldId) continue;
            ++rooms;
            auto bucket = ParseLevelBucket(row.value("level_bucket", ""));
            ASSERT_TRUE(bucket);
            auto stack = GameDataManager::GetAllRoomByLevelBucket(run->m_DBEvent->worldId, *bucket, false);
            ASSERT_FALSE(stack.empty()) << run->m_DBEvent->name_code << " " << LevelBucketName(*bucket);
            EXPECT_EQ(stack.front()->m_WorldID, run->m_DBEvent->worldId);
            EXPECT_NE(engine::Resources::Load<engine::ObjectTemplate>(stack.front()->GetFullFilePath()), nullptr);
        }
        // The achievements count five rooms cleared at a difficulty.
        EXPECT_GE(rooms, 5) << run->m_DBEvent->name_code;
    }
}

}  // namespace
