// Trigger strings start the tutorial whose trigger column matches them, once, and only while tutorials
// are on.
#include "game/home/TutorialTestEnv.h"

#include "run/RoomModel.h"

namespace {

// Adds rows whose only interesting column is the trigger string and reads back which tutorial a
// trigger started.
class TutorialTriggerTest : public TutorialTestEnv {
protected:
    // A one-step tutorial that closes at once when skipped, so each case starts from idle.
    void AddOneStep(const std::string& nameCode, const std::string& trigger) {
        AddTutorial(++m_Id, nameCode, trigger, {Speak("", "hi")});
    }
    // The name of the tutorial that runs now ("" when idle), and back to idle.
    std::string Started() {
        // The name is copied before the reset, because the reset clears the running tutorial.
        // Calling this twice in a row therefore gives "" the second time.
        std::string name = TutorialMgr::_currentTutorial ? TutorialMgr::_currentTutorial->name_code : "";
        TutorialMgr::ResetForTests();
        return name;
    }
    // Raised before each use, so tutorial ids start at 1 and stay unique within a test.
    int m_Id = 0;
};

// All five rows exist during every case, so a wrongly built string shows up as the wrong tutorial
// or none at all.
TEST_F(TutorialTriggerTest, BuiltStringsMatchTheirRows) {
    AddOneStep("Boss", "meet_boss_mantys_2_5_hard");
    AddOneStep("Chest", "chest_to_home_7");
    AddOneStep("Room", "open_unlock_room_4");
    AddOneStep("Survival", "survival_load_3");
    AddOneStep("Zone", "zone_gate_1_2_normal");
    // The two numbers and the difficulty form the suffix: 2, 5 and Hard give "2_5_hard", while the
    // untouched difficulty of the next mission gives "1_2_normal".
    MissionStoryModeModel hard(2, 5);
    hard.m_Difficulty = MissionDifficulty::Hard;
    MissionStoryModeModel normal(1, 2);
    // Carries the same numbers, 1 and 2, as the normal mission, so only its type can keep the zone
    // row from matching.
    RoomModel notStory;
    notStory.m_WorldID = 1;
    notStory.m_RoomNumber = 2;

    // An empty started means the trigger must start nothing.
    struct Case {
        const char* name;
        std::function<bool()> fire;
        const char* started;
    };
    std::vector<Case> cases = {
        {"mixed-case boss name on a hard mission", [&] { return TutorialTrigger::TriggerMeetBoss("Mantys", &hard); },
         "Boss"},
        {"chest closed at level 7", [] { return TutorialTrigger::TriggerSceneToHome("chest", 7); }, "Chest"},
        {"empty origin", [] { return TutorialTrigger::TriggerSceneToHome("", 7); }, ""},
        {"room not just unlocked", [] { return TutorialTrigger::TriggerUnlockRoom(3, 4); }, ""},
        {"room just unlocked", [] { return TutorialTrigger::TriggerUnlockRoom(4, 4); }, "Room"},
        {"survival load", [] { return TutorialTrigger::TriggerSurvivalLoadDone(3); }, "Survival"},
        {"zone of a normal mission", [&] { return TutorialTrigger::TriggerZone("GATE", &normal); }, "Zone"},
        {"zone of a record that is not a story mission", [&] { return TutorialTrigger::TriggerZone("gate", &notStory); },
         ""},
        {"no mission", [] { return TutorialTrigger::TriggerFirstWave(nullptr); }, ""},
        {"no row", [] { return TutorialTrigger::Trigger("nothing_here"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is taken before Started, which resets the manager and so also frees it for
        // the next case.
        const bool answered = c.fire();
        const std::string started = Started();
        EXPECT_EQ(started, c.started);
        // The returned bool must agree with what really happened: true exactly when a tutorial is
        // running.
        EXPECT_EQ(answered, !started.empty());
    }
    EXPECT_EQ(TutorialTrigger::MissionSuffix(&hard), "2_5_hard");
    EXPECT_EQ(TutorialTrigger::MissionSuffix(&notStory), "");
}

TEST_F(TutorialTriggerTest, NothingStartsWhenTutorialsAreOffOrTheTutorialIsDone) {
    AddOneStep("Upgrades", "mission_to_home_2");
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0);
    // Drops lines logged during setup, so the check below sees only what this trigger writes.
    m_Log.clear();
    EXPECT_FALSE(TutorialTrigger::TriggerSceneToHome("mission", 2));
    EXPECT_FALSE(Logged("Trigger tut")) << "with tutorials off nothing is logged";

    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 1);
    // Turning tutorials on does not mark the row as opened; that changes only after the tutorial
    // has run and been skipped below.
    EXPECT_FALSE(TutorialTrigger::IsTutorialOpened("mission_to_home_2"));
    ASSERT_TRUE(TutorialTrigger::TriggerSceneToHome("mission", 2));
    TutorialMgr::Skip();
    EXPECT_TRUE(TutorialTrigger::IsTutorialOpened("mission_to_home_2"));
    EXPECT_FALSE(TutorialTrigger::TriggerSceneToHome("mission", 2)) << "a done tutorial is not shown again";
    EXPECT_FALSE(TutorialTrigger::IsTutorialOpened("no_such_trigger"));
}

// One save fills two pending strings, one for the home scene and one for the mission scene. Only
// the home string has a row here, which covers both outcomes: each string is used up by its first
// trigger call, whether that call starts something or not.
TEST_F(TutorialTriggerTest, APendingTriggerFiresOnceWhetherOrNotATutorialStarts) {
    AddOneStep("Reward", "home_get_reward_1_3_normal");
    MissionStoryModeModel mission(1, 3);
    TutorialTrigger::SaveHomeRewardTrigger(&mission);
    EXPECT_EQ(TutorialTrigger::pending_mission_scene_trigger, "mission_get_reward_1_3_normal");
    EXPECT_TRUE(TutorialTrigger::TriggerHome());
    EXPECT_EQ(Started(), "Reward");
    // Started has already put the manager back to idle, so this refusal comes from the used-up
    // string and not from a running tutorial.
    EXPECT_FALSE(TutorialTrigger::TriggerHome());
    EXPECT_FALSE(TutorialTrigger::TriggerMissionScene()) << "no row for the mission-scene string";
    EXPECT_EQ(TutorialTrigger::pending_mission_scene_trigger, "");

    RoomModel notStory;
    TutorialTrigger::SaveHomeRewardTrigger(&notStory);
    EXPECT_EQ(TutorialTrigger::pending_home_trigger, "") << "only story missions leave a pending trigger";
}

// Both rows are valid and neither is done, so the second start can only be refused because the
// first is still running.
TEST_F(TutorialTriggerTest, AStartRefusedWhileAnotherRunsLeavesTheRunningOne) {
    AddOneStep("First", "trigger_skin");
    AddOneStep("Second", "trigger_battle_pass");
    ASSERT_TRUE(TutorialTrigger::Trigger(TutorialTrigger::TRIGGER_SKIN));
    EXPECT_FALSE(TutorialTrigger::Trigger(TutorialTrigger::TRIGGER_BATTLE_PASS));
    EXPECT_EQ(Started(), "First");
}

}  // namespace
