// The meet-boss tutorial as the running game installs it: a boss that has finished appearing starts the
// room's "meet_boss_" tutorial, pausing through its start action and resuming through its finish action;
// when no tutorial starts, the boss's actions never reach another tutorial.
#include "GameConnections.h"
#include "enemies/ZombieController.h"
#include "game/home/TutorialTestEnv.h"
#include "run/GameDataManager.h"
#include "run/RoomModel.h"

namespace {

class MeetBossTutorialTest : public TutorialTestEnv {
protected:
    void SetUp() override {
        TutorialTestEnv::SetUp();
        InstallGameConnections();
        GameDataManager* run = GameDataManager::getInstance();
        run->m_ListRooms = {std::make_shared<MissionStoryModeModel>(1, 11)};
        run->m_CurRoomIndex = 0;
        AddTutorial(1, "MeetBoss", "meet_boss_poggyboss_1_11_normal", {Speak("", "a boss")});
        AddTutorial(2, "Other", "other_trigger", {Speak("", "other")});
    }
    void TearDown() override {
        GameDataManager::getInstance()->m_ListRooms.clear();
        TutorialTestEnv::TearDown();
    }
    bool ShowFor(const std::string& boss) {
        return ZombieController::s_ShowMeetBossTutorial(
            boss, [this] { ++m_Starts; }, [this] { ++m_Finishes; });
    }
    int m_Starts = 0;
    int m_Finishes = 0;
};

TEST_F(MeetBossTutorialTest, TheRoomsBossTutorialRunsTheBossActions) {
    ASSERT_TRUE(ShowFor("PoggyBoss"));
    EXPECT_EQ(TutorialMgr::_currentTutorial->name_code, "MeetBoss");
    EXPECT_EQ(m_Starts, 1);
    EXPECT_EQ(m_Finishes, 0);
    TutorialMgr::Skip();
    EXPECT_FALSE(TutorialMgr::IsRunning());
    EXPECT_EQ(m_Finishes, 1);
}

TEST_F(MeetBossTutorialTest, WithoutATutorialTheBossActionsReachNoOtherTutorial) {
    EXPECT_FALSE(ShowFor("Mantys"));
    ASSERT_TRUE(TutorialTrigger::Trigger("other_trigger"));
    TutorialMgr::Skip();
    EXPECT_EQ(m_Starts, 0);
    EXPECT_EQ(m_Finishes, 0);
}

TEST_F(MeetBossTutorialTest, ARunningTutorialKeepsItsOwnActions) {
    int otherFinishes = 0;
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Other", [] {}, [&] { ++otherFinishes; }));
    EXPECT_FALSE(ShowFor("PoggyBoss"));
    TutorialMgr::Skip();
    EXPECT_EQ(otherFinishes, 1);
    EXPECT_EQ(m_Starts + m_Finishes, 0);
}

}  // namespace
