// The run state: the tutorial's rooms, moving through the rooms, EXP and level-ups, the rewards rebuilt
// from the run record, and the run-save text written and read back.
#include <gtest/gtest.h>

#include "app/GameConfigManager.h"
#include "app/GamePlayerPrefs.h"
#include "data/DBHelper.h"
#include "game/app/AppTestEnv.h"
#include "rules/UserData.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"
#include "run/RunComponents.h"
#include "run/RunModel.h"
#include "run_ui/PerkModel.h"

namespace {

class RunStateTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        run = GameDataManager::getInstance();
        run->m_GameMode = GameMode::StoryMode;
        run->m_CurWorld = 1;
        run->IS_PLAY_SAVED_MISSION = false;
    }
    void TearDown() override {
        GameConfigManager::getInstance().CF_MERGE_TUT_TO_MAIN = true;
        AppTest::TearDown();
    }

    void Rooms(std::initializer_list<LevelBucket> buckets) {
        run->m_ListRooms.clear();
        // Numbered as the room rows are: a leading start room is room 0, the rooms that count follow from 1.
        int number = buckets.size() > 0 && *buckets.begin() == LevelBucket::Start ? 0 : 1;
        for (LevelBucket bucket : buckets) {
            auto room = std::make_shared<RoomModel>();
            room->m_WorldID = 1;
            room->m_LevelBucket = bucket;
            room->m_RoomNumber = number++;
            run->m_ListRooms.push_back(room);
        }
        run->m_CurRoomIndex = 0;
        run->m_CurMission = run->m_ListRooms.front();
    }

    GameDataManager* run = nullptr;
};

TEST_F(RunStateTest, ANewPlayerGetsTheFiveTutorialRooms) {
    GameConfigManager::getInstance().CF_MERGE_TUT_TO_MAIN = false;
    run->m_CurWorld = 0;
    run->LoadNewGameRooms();
    ASSERT_EQ(run->m_ListRooms.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        const RoomModel& room = *run->m_ListRooms[static_cast<size_t>(n - 1)];
        EXPECT_EQ(room.m_FileName, "TUT" + std::to_string(n));
        EXPECT_EQ(room.m_FilePath, "LevelDesign/Level/StoryMode/Act_0");
        EXPECT_EQ(room.m_RoomNumber, n);
        EXPECT_EQ(static_cast<int>(room.m_LevelBucket), 100 + n);
    }
    EXPECT_EQ(run->m_CurMission, run->m_ListRooms.front());
}

// Each room is reached under its own number, once: with a start room 0 ahead, the rooms count 1, 2, and a
// room whose row numbers it past the world's count (a broken row) is still lowered to the count. The
// seeds once numbered the start room 1, so the last room was lowered onto the number of the one before it.
TEST_F(RunStateTest, NextRoomKeepsEachRoomsOwnNumberAndEndsTheWorldOnTheLastRoom) {
    struct Case {
        int lastRowNumber;
        std::vector<int> reached;
    };
    for (const Case& c : {Case{2, {1, 2}}, Case{9, {1, 2}}}) {
        SCOPED_TRACE(c.lastRowNumber);
        Rooms({LevelBucket::Start, LevelBucket::A, LevelBucket::B});
        EXPECT_EQ(GameDataManager::GetMaxRoom(), 2);
        run->m_ListRooms[2]->m_RoomNumber = c.lastRowNumber;
        int next = 0, complete = 0;
        std::vector<int> reached;
        for (int i = 0; i < 2; ++i) {
            run->NextRoom([&] { ++complete; }, [&] { ++next; });
            reached.push_back(run->m_CurMission->m_RoomNumber);
        }
        EXPECT_EQ(next, 2);
        EXPECT_EQ(reached, c.reached);
        run->NextRoom([&] { ++complete; }, [&] { ++next; });
        EXPECT_EQ(complete, 1);
        EXPECT_EQ(next, 2);
        EXPECT_EQ(run->m_CurRoomIndex, 2);
    }
}

TEST_F(RunStateTest, AnEmptyRunNeverIndexesBeforeItsFirstRoom) {
    run->m_ListRooms.clear();
    run->m_CurRoomIndex = 0;
    EXPECT_EQ(GameDataManager::GetMaxRoom(), 0);
    int complete = 0;
    run->NextRoom([&] { ++complete; }, [] {});
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(run->m_CurRoomIndex, 0);
    EXPECT_EQ(run->CurrentRoom(), nullptr);
}

TEST_F(RunStateTest, InterstitialRoomPreferenceOnlyGrowsInWorldOne) {
    Rooms({LevelBucket::A, LevelBucket::A, LevelBucket::A});
    run->m_ListRooms[0]->m_RoomNumber = 5;
    run->NextRoom([] {}, [] {});
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameDataManager::PREF_INTER_MIN_ROOM, 0), 5);
    run->m_CurMission->m_RoomNumber = 3;
    run->NextRoom([] {}, [] {});
    EXPECT_EQ(GamePlayerPrefs::GetInt(GameDataManager::PREF_INTER_MIN_ROOM, 0), 5);
}

TEST_F(RunStateTest, ExpCrossingTwoLevelsGivesTwoLevelUpsAndFinishesOnce) {
    run->ResetData();
    ASSERT_FLOAT_EQ(run->m_EXPToLevelUp, 100);
    int finished = 0;
    std::vector<int> levels;
    run->m_OnLevelUp = [&](int level) { levels.push_back(level); };
    run->CollectInGameEXP(350, [&] { ++finished; });
    Step(0.3f);
    EXPECT_EQ(levels, std::vector<int>{2});
    EXPECT_EQ(finished, 0);
    Step(0.8f);  // the overflow is collected 0.5 s later, and levels up 0.25 s after that
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    Step(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(run->m_Level, 3);
    EXPECT_FLOAT_EQ(run->m_InGameEXP, 50);
}

TEST_F(RunStateTest, RewardsOfTheRunAreRebuiltFromTheRecordByRoomState) {
    Rooms({LevelBucket::A, LevelBucket::A, LevelBucket::A});
    auto record = std::make_shared<RunModel>();
    for (int gold : {10, 20, 40}) {
        RoomInRunModel entry;
        entry.drop_gold = gold;
        entry.account_exp = 1;
        record->list_room.push_back(entry);
    }
    record->cur_room = 1;
    run->m_CurRunModel = record;
    run->m_CoinCollectedAtRoom = 7;
    run->m_CurRoomState = RoomState::Start;
    run->ParseGameReward(false);
    EXPECT_FLOAT_EQ(run->m_CoinCollected, 17);  // the rooms before the current one, and its coins so far
    EXPECT_FLOAT_EQ(run->m_AccountEXP, 1);
    run->m_CurRoomState = RoomState::Clear;
    run->ParseGameReward(false);
    EXPECT_FLOAT_EQ(run->m_CoinCollected, 30);  // the cleared current room's gold instead
    EXPECT_EQ(run->m_ListRooms[2]->m_DropGold, 40);
}

TEST_F(RunStateTest, RunSaveTextReadsBackIntoTheRun) {
    Rooms({LevelBucket::Start, LevelBucket::AEasy, LevelBucket::ABoss});
    run->m_ListRooms[1]->m_FileName = "Story_1_AEasy_4";
    run->m_ListRooms[1]->m_FilePath = "LevelDesign/Level/StoryMode/Act_1/AEasy";
    run->m_CurRunModel = std::make_shared<RunModel>();
    run->m_CurRunModel->run_id = 12;
    run->m_CurRoomIndex = 1;
    run->m_CountResume = 2;
    run->m_TimeStartMission = 0;
    run->m_TotalTimeMission = 0;
    Step(1);
    const std::string text = run->GenRunData(RoomState::Clear);
    auto saved = nlohmann::json::parse(text);
    EXPECT_EQ(saved["run_id"], 12);
    EXPECT_EQ(saved["room_state"], 1);
    EXPECT_EQ(saved.count("event_name_code"), 0u);
    EXPECT_EQ(saved["list_room"].size(), 3u);
    const float firstTime = saved["time_play_mission"].get<float>();
    EXPECT_GT(firstTime, 0.5f);
    run->GenRunData(RoomState::Clear);
    EXPECT_NEAR(run->m_TotalTimeMission, firstTime, 0.05f);  // play time counts once

    run->m_CurRunModel->client_data = text;
    run->m_CurRunModel->cur_room = 1;
    run->m_CurRunModel->addition_data->level = 4;
    run->m_CurRunModel->addition_data->exp = 30;
    run->m_CurRunModel->addition_data->list_hp_change = {90, 80};
    run->m_ListRooms.clear();
    run->m_CurRoomIndex = 1;
    run->m_CurWorld = 5;
    ASSERT_TRUE(run->ParseRunData());
    EXPECT_EQ(run->m_CurWorld, 1);
    EXPECT_EQ(run->m_Level, 4);
    EXPECT_FLOAT_EQ(run->m_InGameEXP, 30);
    EXPECT_EQ(run->m_CountResume, 2);
    EXPECT_EQ(run->m_CurRoomState, RoomState::Clear);
    ASSERT_EQ(run->m_ListRooms.size(), 3u);
    EXPECT_EQ(run->m_ListRooms[1]->m_FileName, "Story_1_AEasy_4");
    EXPECT_EQ(run->m_RunStatChange->list_hp_change, (std::vector<float>{90, 80}));
}

TEST_F(RunStateTest, ASavedRunThatCannotBeReadLeavesNoRooms) {
    struct Case {
        const char* name;
        std::string text;
    };
    // A run record from the server whose save text nests a room 100,000 deep (200 KB) once crashed every
    // resume.
    const std::string deep = R"({"world_id": 1, "list_room": [)" + std::string(100000, '[') +
                             std::string(100000, ']') + "]}";
    for (const Case& c : {Case{"not json", "{oops"}, Case{"a room nested 100,000 deep", deep},
                          Case{"unknown mode", R"({"game_mode": 42, "world_id": 1})"},
                          Case{"world beyond an int", R"({"world_id": 1e300, "list_room": [{"level_bucket": "A", "file_name": "x"}]})"},
                          Case{"play time beyond a float", R"({"world_id": 1, "time_play_mission": -1e300,
                                                             "list_room": [{"level_bucket": "A", "file_name": "x"}]})"}}) {
        Rooms({LevelBucket::A});
        run->m_CurRunModel = std::make_shared<RunModel>();
        run->m_CurRunModel->client_data = c.text;
        EXPECT_FALSE(run->ParseRunData()) << c.name;
        EXPECT_TRUE(run->m_ListRooms.empty()) << c.name;
    }
}

// A tutorial left part-way resumes as the tutorial, in its room, while the tutorial is unfinished.
TEST_F(RunStateTest, AnUnfinishedTutorialRunResumesInItsRoom) {
    // The tutorial's progress is kept with the player's game data.
    DBHelper::SavePlayerId("p");
    auto data = std::make_shared<DBGameData>();
    data->playerUid = "p";
    data->data = std::make_shared<DBUserProperty>();
    DBHelper::ReplaceGameData(data);
    UserData::SaveIsFinishTut(false);
    run->m_CurRunModel = std::make_shared<RunModel>();
    run->m_CurRunModel->client_data = R"({"world_id": 0, "room_state": 0, "list_room": [
        {"act_number": 0, "room_number": 1, "level_bucket": "TUT1", "file_name": "TUT1", "file_path": "LevelDesign/Level/StoryMode/Act_0"},
        {"act_number": 0, "room_number": 2, "level_bucket": "TUT2", "file_name": "TUT2", "file_path": "LevelDesign/Level/StoryMode/Act_0"},
        {"act_number": 0, "room_number": 3, "level_bucket": "TUT3", "file_name": "TUT3", "file_path": "LevelDesign/Level/StoryMode/Act_0"}]})";
    run->m_CurRunModel->cur_room = 2;
    run->m_ListRooms.clear();
    run->m_CurRoomIndex = 2;
    ASSERT_TRUE(run->ParseRunData());
    EXPECT_EQ(run->m_CurWorld, 0);
    EXPECT_EQ(run->m_CurRoomIndex, 2);
    ASSERT_EQ(run->m_ListRooms.size(), 3u);
    EXPECT_EQ(run->m_ListRooms[2]->m_LevelBucket, LevelBucket::TUT3);
    UserData::SaveIsFinishTut(true);
    ASSERT_TRUE(run->ParseRunData());
    EXPECT_EQ(run->m_CurWorld, 1) << "a tutorial run after the tutorial was finished resumes as world 1";
}

// Every room's report carries the whole list of the run's collected perks, so a perk picked after one
// report (and the reset that follows it) still reaches the server's record for a resume.
TEST_F(RunStateTest, EveryRoomReportCarriesTheRunsCollectedPerks) {
    Rooms({LevelBucket::Start, LevelBucket::A, LevelBucket::A});
    run->m_RunStatChange = std::make_shared<RunModelStatChange>();
    auto perk = [](const char* code) {
        auto p = std::make_shared<PerkModel>();
        p->m_NameCode = code;
        return p;
    };
    run->m_ListPerks = {perk("AtkUp")};
    run->UpdateRunStatChange(false);
    EXPECT_EQ(run->m_RunStatChange->collect_perks, (std::vector<std::string>{"AtkUp"}));
    run->m_RunStatChange->Reset();
    run->m_ListPerks.push_back(perk("HpUp"));
    run->UpdateRunStatChange(false);
    EXPECT_EQ(run->m_RunStatChange->collect_perks, (std::vector<std::string>{"AtkUp", "HpUp"}));
}

TEST_F(RunStateTest, ASavedRoomNamingAFolderOutsideTheMapsLosesThatPath) {
    run->m_CurRunModel = std::make_shared<RunModel>();
    run->m_CurRunModel->client_data =
        R"({"world_id": 1, "list_room": [{"level_bucket": "A", "file_name": "x", "file_path": "Prefabs/UI"}]})";
    run->m_CurRoomIndex = 0;
    ASSERT_TRUE(run->ParseRunData());
    ASSERT_EQ(run->m_ListRooms.size(), 1u);
    EXPECT_TRUE(run->m_ListRooms[0]->m_FilePath.empty());
    EXPECT_TRUE(LogContains("outside the maps"));
}

}  // namespace
