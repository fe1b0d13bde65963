// The home popup chain: at most one popup per pass, in the chain's order, each once per build of the
// screen; the new-world step; the tutorial step's origin; the daily-login mark.
#include "game/home/HomeTestEnv.h"

#include "home/HomeTrigger.h"
#include "home/WorldPopups.h"
#include "liveops/AchievementUtils.h"

namespace {

// Runs the home popup chain against the fixture's scripted answers: m_Opens says which popups or
// triggers would open, and Asked tells which ones the chain tried. A call to DoTriggerHomeScene is
// one pass, and its result says whether something started. The trigger keeps the started steps in
// checkPopup, so repeated passes move down the chain until Reset clears the marks. Some state
// outlives a trigger, such as the new-world preference and SceneHome::FROM_SCENE, and the tests
// check that the chain clears it.
class PopupChainTest : public HomeTestEnv {
protected:
    HomeTrigger* MakeTrigger() { return engine::GameObject::Create("Home")->AddComponent<HomeTrigger>(); }
};

TEST_F(PopupChainTest, EachPassStartsOnePopupInChainOrder) {
    m_Game->level = 3;
    m_Opens = {{"comeback", true}, {"home_notice", true}, {"start_chest", true}, {"offer", true}};
    HomeTrigger* trigger = MakeTrigger();
    const char* expected[] = {HomeTrigger::KEY_COMEBACK, HomeTrigger::KEY_HOME_NOTICE, HomeTrigger::KEY_START_CHEST,
                              HomeTrigger::KEY_OFFER};
    for (const char* key : expected) {
        SCOPED_TRACE(key);
        // Comparing the size before and after proves that a pass marks just the step it started.
        // Steps that were tried but did not open stay unmarked.
        size_t marked = trigger->checkPopup.size();
        EXPECT_TRUE(trigger->DoTriggerHomeScene(nullptr, "mission"));
        EXPECT_EQ(trigger->checkPopup.size(), marked + 1);
        EXPECT_TRUE(trigger->HasShowPopup(key));
    }
    // Nothing left but the tutorial step, which starts nothing here.
    EXPECT_FALSE(trigger->DoTriggerHomeScene(nullptr, "mission"));
    EXPECT_TRUE(Asked("home_notice_3"));
    // A new build of the screen asks every step again.
    trigger->Reset();
    // Old entries are removed so that the check on "offer" speaks for this pass alone. The
    // comeback popup opens first and ends the pass, and later steps are not even asked.
    m_Asked.clear();
    EXPECT_TRUE(trigger->DoTriggerHomeScene(nullptr, ""));
    EXPECT_TRUE(trigger->HasShowPopup(HomeTrigger::KEY_COMEBACK));
    EXPECT_FALSE(Asked("offer"));
}

TEST_F(PopupChainTest, NewWorldComesFirstAndIsShownOnce) {
    AddWorld(1, 1);
    UserData::SaveCurWorldID(1);
    // This preference is what requests the new-world step. Showing the popup sets it back to 0,
    // and that, not the mark in checkPopup, keeps the popup away after a Reset.
    GamePlayerPrefs::SetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 1);
    // The comeback popup is ready as well, so the first pass proves the order and the second
    // proves that the chain goes on to it.
    m_Opens = {{"comeback", true}};
    HomeTrigger* trigger = MakeTrigger();
    EXPECT_TRUE(trigger->DoTriggerHomeScene(nullptr, ""));
    EXPECT_TRUE(trigger->HasShowPopup(HomeTrigger::KEY_UNLOCK_NEW_WORLD));
    EXPECT_FALSE(Asked("comeback"));
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 0), 0);
    ASSERT_NE(PopupUnlockWorld::getInstance(), nullptr);
    EXPECT_TRUE(PopupUnlockWorld::getInstance()->GetGameObject()->activeSelf());
    // The next visit (a fresh build) does not show it again.
    trigger->Reset();
    EXPECT_TRUE(trigger->DoTriggerHomeScene(nullptr, ""));
    EXPECT_FALSE(trigger->HasShowPopup(HomeTrigger::KEY_UNLOCK_NEW_WORLD));
    EXPECT_TRUE(trigger->HasShowPopup(HomeTrigger::KEY_COMEBACK));
}

TEST_F(PopupChainTest, EndlessCurrentWorldOpensTheTowerInformation) {
    AddWorld(9, 1000, "endless");
    UserData::SaveCurWorldID(1000);
    // The endless world has to count as playable here, as otherwise it would not hold as the
    // current world. The new-world step then asks for the tower information, and the pass counts
    // as started although the test scripts no opening for it.
    UserData::SetDataInt(UserData::BEST_WORLD, 9);  // every story world cleared
    GamePlayerPrefs::SetInt(GamePlayerPrefs::UNLOCK_NEW_WORLD, 1);
    HomeTrigger* trigger = MakeTrigger();
    EXPECT_TRUE(trigger->DoTriggerHomeScene(nullptr, ""));
    EXPECT_TRUE(Asked("tower_info"));
}

TEST_F(PopupChainTest, TutorialStepClearsTheOriginEvenWhenNothingStarts) {
    m_Game->level = 5;
    SceneHome::FROM_SCENE = "upgrade";
    HomeTrigger* trigger = MakeTrigger();
    EXPECT_FALSE(trigger->DoTriggerHomeScene(nullptr, SceneHome::FROM_SCENE));
    // The trigger's name is put together from the origin, "_to_home_" and the player's level, here
    // "upgrade" and 5.
    EXPECT_TRUE(Asked("upgrade_to_home_5"));
    EXPECT_TRUE(SceneHome::FROM_SCENE.empty());
    // A tutorial trigger that was asked but did not open leaves no mark, so a later pass may try
    // this step again.
    EXPECT_FALSE(trigger->HasShowPopup(HomeTrigger::KEY_TUTORIAL));
}

struct TutorialCase {
    const char* name;
    int level;
    int firstDrop;
    const char* from;
    // Scripted answers for this case, copied into m_Opens. A name that is not listed does not
    // open.
    std::map<std::string, bool> opens;
    const char* started;  // the trigger that starts, or nullptr
};

TEST_F(PopupChainTest, TutorialStepChoosesItsTrigger) {
    // Normally the origin goes into the name as it is, as in "equipment_to_home_3". The level 2
    // row is the exception: it comes from "world" but must ask for "mission_to_home_2".
    const TutorialCase cases[] = {
        {"first drop after a mission", 3, 1, "mission", {{"trigger_first_drop", true}}, "trigger_first_drop"},
        {"hero tutorial at level 4", 4, 1, "mission",
         {{"opened_Equipment", true}, {"tut_unlock_hero", true}}, "tut_unlock_hero"},
        {"origin to home", 3, 0, "equipment", {{"equipment_to_home_3", true}}, "equipment_to_home_3"},
        {"level 2 upgrades ask with the mission origin", 2, 0, "world", {{"mission_to_home_2", true}},
         "mission_to_home_2"},
        {"nothing to start", 6, 0, "shop", {}, nullptr},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Game->level = c.level;
        UserData::SetDataInt(UserData::FIRST_DROP_FINISH, c.firstDrop);
        m_Opens = c.opens;
        m_Asked.clear();
        // A new trigger for each case starts without marks; a tutorial step marked by the case
        // before would be skipped.
        HomeTrigger* trigger = MakeTrigger();
        bool started = trigger->DoTriggerHomeScene(nullptr, c.from);
        EXPECT_EQ(started, c.started != nullptr);
        if (c.started) {
            EXPECT_TRUE(Asked(c.started));
        }
        // The mark and the returned result must agree, including in the last row, where nothing
        // starts and both are false.
        EXPECT_EQ(trigger->HasShowPopup(HomeTrigger::KEY_TUTORIAL), started);
        engine::Destroy(trigger->GetGameObject());
    }
}

TEST_F(PopupChainTest, DailyLoginMarksTheFirstReloadOfAServerDay) {
    HomeTrigger* trigger = MakeTrigger();
    m_Game->daily_reset_time = engine::DateTime(2026, 3, 10, 8, 0, 0);
    // The result is false even though this call marks the login, so it must not be read as
    // "nothing happened". The stored time of 08:00 has passed, which is why the mark is set and
    // the time moves to the next day.
    EXPECT_FALSE(trigger->DailyLoginCheck());
    EXPECT_EQ(DBHelper::GetUserProperty("Login", ""), "1");
    EXPECT_EQ(m_Game->daily_reset_time, engine::DateTime(2026, 3, 11, 12, 0, 0));
    // A second reload the same day leaves the stored time as it is.
    DBHelper::SetUserProperty("Login", "0");
    GameDataManager::getInstance()->m_ServerTime = engine::DateTime(2026, 3, 10, 12, 30, 0);
    trigger->DailyLoginCheck();
    EXPECT_EQ(DBHelper::GetUserProperty("Login", ""), "0");
    EXPECT_EQ(m_Game->daily_reset_time, engine::DateTime(2026, 3, 11, 12, 0, 0));
}

}  // namespace
