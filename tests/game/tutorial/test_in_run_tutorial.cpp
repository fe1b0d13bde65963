// The in-run tutorial: its volumes firing by phase, loop and earlier runs, the steps' texts, controls,
// hand guide and logged times, the hold-the-device page, the health safety net and the one-off hints.
#include <gtest/gtest.h>

#include <cmath>

#include "app/ScreenLoading.h"
#include "engine/core/Time.h"
#include "game/tutorial/TutorialFixture.h"
#include "hero/BtnSkill.h"
#include "services/MVGameLog.h"
#include "weapons/DamModel.h"

namespace {

struct VolumeCase {
    const char* name;
    TriggerPhase phase;
    bool loop;
    int shownBefore;  // the step's "show_tut_" preference from an earlier run
    bool shrunkAtCreation;
    bool fires;
    int shownAfter;
};

class VolumeFiring : public InRunTutorialTest, public ::testing::WithParamInterface<VolumeCase> {};

// Plants Fire as the running step and touches a Jump volume: if Fire is still current afterwards,
// the volume stayed quiet. The preference is written before the volume is made, because creation
// already reads it.
TEST_P(VolumeFiring, ByPhaseLoopAndEarlierRuns) {
    const VolumeCase& c = GetParam();
    GamePlayerPrefs::SetInt("show_tut_Jump", c.shownBefore);
    HeroController* hero = MakeHero();
    // Fetches the popup without binding a hero yet, since binding brings shrunk volumes back and
    // would hide the scale they were created with.
    InGameTutorialController* tutorial = InGameTutorialController::getInstance();
    ASSERT_NE(tutorial, nullptr);
    TutTrigger* volume = MakeVolume(TutCode::Jump, c.phase, c.loop);
    EXPECT_EQ(volume->GetTransform()->GetLocalScale().x, c.shrunkAtCreation ? 0.f : 1.f);
    // The tutorial run shows every volume again; the quiet ones stay quiet on contact.
    tutorial->SetHero(hero);
    EXPECT_EQ(volume->GetTransform()->GetLocalScale().x, 1.f);
    EXPECT_TRUE(volume->m_Collider && volume->m_Collider->enabled()) << "shown volumes have their contacts";
    tutorial->m_CurTut = TutCode::Fire;
    tutorial->FINISH_TUT = false;

    // A start volume that fires leaves the preference at 1, while an end volume leaves it as it
    // was, which is why the EndFirstRun row still expects 0.
    volume->OnTriggerEnter2D(*m_Body);
    EXPECT_EQ(volume->m_Triggered, c.fires);
    EXPECT_EQ(GamePlayerPrefs::GetInt("show_tut_Jump", 0), c.shownAfter);
    if (!c.fires) {
        EXPECT_EQ(tutorial->m_CurTut, TutCode::Fire) << "a quiet volume leaves the running step alone";
        return;
    }
    // A volume that has fired shrinks itself to nothing, the same state a spent one is created in.
    EXPECT_EQ(volume->GetTransform()->GetLocalScale().x, 0.f);
    if (c.phase == TriggerPhase::StartTut) {
        EXPECT_EQ(tutorial->m_CurTut, TutCode::Jump);
        EXPECT_FALSE(tutorial->FINISH_TUT);
    } else {
        // An end volume clears the current step even when that is not its own: here Fire was
        // running and the volume's code is Jump.
        EXPECT_EQ(tutorial->m_CurTut, TutCode::None);
        EXPECT_TRUE(tutorial->FINISH_TUT);
    }
    // Once per level load.
    tutorial->m_CurTut = TutCode::Fire;
    volume->OnTriggerEnter2D(*m_Body);
    EXPECT_EQ(tutorial->m_CurTut, TutCode::Fire);
}

// StartLaterRunOnce is the one quiet row: a start step shown in an earlier run and not looping.
// EndLaterRunOnce is also created shrunk but still fires once binding has brought it back, since
// the preference holds back start volumes and not end ones.
INSTANTIATE_TEST_SUITE_P(
    Table, VolumeFiring,
    ::testing::Values(VolumeCase{"StartFirstRun", TriggerPhase::StartTut, false, 0, false, true, 1},
                      VolumeCase{"StartLoopingFirstRun", TriggerPhase::StartTut, true, 0, false, true, 1},
                      VolumeCase{"StartLaterRunOnce", TriggerPhase::StartTut, false, 1, true, false, 1},
                      VolumeCase{"StartLaterRunLooping", TriggerPhase::StartTut, true, 1, false, true, 1},
                      VolumeCase{"EndLaterRunOnce", TriggerPhase::EndTut, false, 1, true, true, 1},
                      VolumeCase{"EndFirstRun", TriggerPhase::EndTut, true, 0, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The three contacts build on each other. Had the bullet or the dead hero set m_Triggered, the
// volume would be spent and the last check would prove nothing.
TEST_F(InRunTutorialTest, AVolumeIgnoresWhatIsNotALiveHero) {
    HeroController* hero = MakeHero();
    Tutorial(hero);
    TutTrigger* volume = MakeVolume(TutCode::Move, TriggerPhase::EndTut, true);
    engine::GameObject* other = engine::GameObject::Create("Bullet");
    other->SetTag("Bullet");
    volume->OnTriggerEnter2D(*other->AddComponent<engine::BoxCollider2D>());
    EXPECT_FALSE(volume->m_Triggered);
    hero->IS_ALIVE = false;
    volume->OnTriggerEnter2D(*m_Body);
    EXPECT_FALSE(volume->m_Triggered);
    hero->IS_ALIVE = true;
    volume->OnTriggerEnter2D(*m_Body);
    EXPECT_TRUE(volume->m_Triggered);
}

TEST_F(InRunTutorialTest, AStartVolumeWaitsItsDelayInGameTime) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    // With a delay of one second the popup becomes active at contact but the step does not start:
    // still none after 0.9 seconds, JumpHold after 1.1.
    MakeVolume(TutCode::JumpHold, TriggerPhase::StartTut, true, 1.0f)->OnTriggerEnter2D(*m_Body);
    EXPECT_TRUE(tutorial->GetGameObject()->activeSelf());
    EXPECT_EQ(tutorial->m_CurTut, TutCode::None);
    Step(0.9f);
    EXPECT_EQ(tutorial->m_CurTut, TutCode::None);
    Step(0.2f);
    EXPECT_EQ(tutorial->m_CurTut, TutCode::JumpHold);
    EXPECT_EQ(BannerText(), "Hold longer to jump higher");
}

TEST_F(InRunTutorialTest, TheMoveStepShowsTheStickItsTextAndLaterTheHand) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    HeroControlEventHandler* input = hero->m_HeroControlEventHandler.Get();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(Shown(input->m_MoveJoystick)) << "binding the hero hides every control";
    tutorial->StartTut(TutCode::Move);
    EXPECT_TRUE(Shown(input->m_MoveJoystick));
    EXPECT_FALSE(Shown(input->m_BtnJump));
    EXPECT_EQ(BannerText(), "Move with the joystick");
    EXPECT_FALSE(tutorial->IsGuideShown());
    // The hand is due about 2.5 seconds into the step. It is absent at 2.4, playing its entrance
    // at 2.6 and in its loop at 3.2.
    Step(2.4f);
    EXPECT_FALSE(tutorial->IsGuideShown());
    Step(0.2f);
    EXPECT_EQ(GuideAnimationNow(*tutorial), "go_in");
    Step(0.6f);
    EXPECT_EQ(GuideAnimationNow(*tutorial), "move");

    // Ending the Move step swaps the text for the next instruction instead of hiding it, and the
    // hand plays its exit before it disappears.
    tutorial->OnEndTut(TutCode::Move);
    EXPECT_TRUE(tutorial->FINISH_TUT);
    EXPECT_EQ(tutorial->m_CurTut, TutCode::None);
    EXPECT_EQ(BannerText(), "Run to the next room");
    EXPECT_EQ(GuideAnimationNow(*tutorial), "go_out");
    // The hand leaves on real time, paused game or not.
    engine::Time::SetTimeScale(0);
    Step(0.6f);
    EXPECT_FALSE(tutorial->IsGuideShown());
    // The scale is global, so it goes back to 1 once the hand has gone.
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(Logged("tutorial_name=Move"));
}

// The step ends after one second, well before its hand is due. Three more seconds pass the moment
// it would have appeared, so a hand still scheduled would show up here.
TEST_F(InRunTutorialTest, AStepEndedBeforeItsHandCameNeverShowsIt) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    tutorial->StartTut(TutCode::Jump);
    Step(1.0f);
    tutorial->OnEndTut(TutCode::Jump);
    Step(3.0f);
    EXPECT_FALSE(tutorial->IsGuideShown());
    EXPECT_EQ(BannerText(), "") << "a jump step's end hides its text";
}

TEST_F(InRunTutorialTest, JumpStepsShowMoveAndJumpAndTheFireStepHasNoHand) {
    struct Case {
        TutCode code;
        const char* text;
        const char* loop;
    };
    // The loop column names the hand animation expected once the entrance is over; empty means no
    // hand. Fire comes last because the check after the loop reads the text it leaves behind.
    const Case cases[] = {{TutCode::Jump, "Jump over obstacles", "jump"},
                          {TutCode::JumpHold, "Hold longer to jump higher", "jump_higher"},
                          {TutCode::JumpDouble, "Tap twice to double jump", "jump_double"},
                          {TutCode::JumpPlatform, "Jump through platforms", "jump_platform"},
                          {TutCode::JumpDown, "Swipe down to drop", "jump_down"},
                          {TutCode::Fire, "You shoot automatically", ""}};
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    HeroControlEventHandler* input = hero->m_HeroControlEventHandler.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(TutCodeName(c.code));
        // Hides what the previous row showed, so the stick and jump button seen below were brought
        // up by this row's StartTut.
        input->ShowAllControlBtn(false);
        tutorial->StartTut(c.code);
        EXPECT_EQ(tutorial->m_CurTut, c.code);
        EXPECT_TRUE(Shown(input->m_MoveJoystick));
        EXPECT_TRUE(Shown(input->m_BtnJump));
        EXPECT_EQ(BannerText(), c.text);
        // 3.2 seconds covers the wait for the hand and its entrance, so the looping animation is
        // the one playing.
        Step(3.2f);
        EXPECT_EQ(GuideAnimationNow(*tutorial), c.loop);
        tutorial->OnEndTut(c.code);
        // Lets the hand finish leaving before the next row starts its own step.
        Step(0.6f);
    }
    EXPECT_EQ(BannerText(), "You shoot automatically") << "the Fire step's text stays after its end";
}

// GetTutString reads the table alone and gives an empty string both for a row without lines and
// for a missing row. StepText asks the table first and falls back to the built-in text, so
// tut_jump changes here while tut_jump_hold keeps its wording.
TEST_F(InRunTutorialTest, TheTutorialTableTextReplacesTheBuiltInOne) {
    AddTutorial(201, "tut_jump", "in_run_tut_jump", {Speak("StoryMode", "Tap W to jump")});
    AddTutorial(202, "tut_empty", "in_run_tut_empty", {});
    EXPECT_EQ(InGameTutorialController::GetTutString("tut_jump"), "Tap W to jump");
    EXPECT_EQ(InGameTutorialController::GetTutString("tut_empty"), "");
    EXPECT_EQ(InGameTutorialController::GetTutString("tut_missing"), "");
    EXPECT_EQ(InGameTutorialController::StepText("tut_jump"), "Tap W to jump");
    EXPECT_EQ(InGameTutorialController::StepText("tut_jump_hold"), "Hold longer to jump higher");
    EXPECT_EQ(InGameTutorialController::StepText("tut_run_next_room"), "Run to the next room");
}

TEST_F(InRunTutorialTest, TheDoubleJumpStepGrantsTwoJumpsAndLogsItsTime) {
    HeroController* hero = MakeHero();
    // Lowered to one first, so the two jumps found after the step starts must come from the step
    // and not from the hero's setup.
    hero->m_HeroDataCurrent->m_JumpCount = 1;
    InGameTutorialController* tutorial = Tutorial(hero);
    tutorial->OnStartTut(hero, TutCode::JumpDouble, 0);
    EXPECT_EQ(GamePlayerPrefs::GetInt("start_tut_double_jump", 0), 1);
    EXPECT_EQ(hero->m_HeroDataCurrent->m_JumpCount, 2);
    Step(3.0f);
    // Events are sent from worker threads: each is waited for before the next.
    MVGameLog::Flush();
    std::vector<std::pair<std::string, std::string>> completions;
    // The sink keeps a reference to the local list and may be called from worker threads. It must
    // be removed before the list goes out of scope, and each Flush() makes sure the events are in
    // before the list is read. Only events carrying both a name and a time are kept, which marks a
    // completion.
    MVGameLog::SetSink([&](const std::string&, const LogParams& params) {
        const std::string* name = params.Find("tutorial_name");
        const std::string* time = params.Find("tutorial_time");
        if (name && time) completions.emplace_back(*name, *time);
    });
    tutorial->OnEndTut(TutCode::JumpDouble);
    MVGameLog::Flush();
    // A second end of the same step (another volume) has no start to count from.
    tutorial->OnEndTut(TutCode::JumpDouble);
    MVGameLog::Flush();
    // Removed before the ASSERT below, which could leave the test while the sink still pointed at
    // the list.
    MVGameLog::SetSink(nullptr);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].first, "JumpDouble");
    // The time is logged in milliseconds: three seconds of stepping gives about 3000, with 60
    // allowed for frame rounding. The second completion logs 0, as the first one used up the start
    // time.
    EXPECT_NEAR(std::stof(completions[0].second), 3000, 60);
    EXPECT_FLOAT_EQ(std::stof(completions[1].second), 0);
}

TEST_F(InRunTutorialTest, ALockingVolumeStopsTheHeroAndHidesItsControls) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    hero->m_CanControl = true;
    // The last argument asks for the lock. The hero was given control just before, so losing it is
    // visible.
    tutorial->OnTriggerTut(hero, TutCode::Skill_1, TriggerPhase::StartTut, 0, true);
    EXPECT_FALSE(hero->m_CanControl);
    EXPECT_FALSE(Shown(hero->m_HeroControlEventHandler->m_BtnJump));
    EXPECT_EQ(tutorial->m_CurTut, TutCode::Skill_1) << "a code without a step only becomes current";
}

TEST_F(InRunTutorialTest, TheHoldTheDevicePagePausesUntilTappedThenStartsMoving) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    tutorial->Hide();
    tutorial->ShowTut_HoldDevice();
    EXPECT_TRUE(tutorial->IsHoldDeviceShown());
    // One short step is enough for the pause to take hold. The tap label then appears about 1.5
    // seconds in, absent at 1.42 and present at 1.62. Game time stands still meanwhile, so the
    // label has to count real time.
    Step(0.02f);
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(Shown(tutorial->m_LbTapToContinue));
    Step(1.4f);
    EXPECT_FALSE(Shown(tutorial->m_LbTapToContinue));
    Step(0.2f);
    EXPECT_TRUE(Shown(tutorial->m_LbTapToContinue));
    // The page's own button is the tap.
    auto* tap = tutorial->m_Tut_HoldDevice->GetComponent<engine::Button>();
    ASSERT_NE(tap, nullptr);
    // Goes through the button's own click handling, so the wiring is tested as well. The tap
    // closes the page, lifts the pause and starts the Move step.
    tap->Click();
    EXPECT_FALSE(tutorial->IsHoldDeviceShown());
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(tutorial->m_CurTut, TutCode::Move);
    EXPECT_EQ(BannerText(), "Move with the joystick");
}

TEST_F(InRunTutorialTest, TheHoldTheDevicePageWaitsForTheLoadingScreenAndATapBeforeThePauseWins) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    ScreenLoading* loading = ScreenLoading::getInstance();
    ASSERT_NE(loading, nullptr);
    loading->AnimShow(false);
    ASSERT_TRUE(loading->IsShowing());
    tutorial->ShowTut_HoldDevice();
    Step(0.5f);
    EXPECT_FALSE(InGameManager::IS_PAUSE) << "a pause now would freeze the loading screen over the page";
    loading->AnimHide();
    // Runs frames until the loading screen has gone, at most 100 of them, so a screen that never
    // hides fails the check below instead of hanging the test.
    for (int i = 0; i < 100 && loading->IsShowing(); ++i) Frame();
    ASSERT_FALSE(loading->IsShowing());
    Step(0.04f);
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    EXPECT_FALSE(loading->IsShowing());
    // Ends the pause, so the second half starts with the game running.
    tutorial->HideTut_HoldDevice();

    // A tap while the page still waits: the game never pauses behind it.
    loading->AnimShow(false);
    tutorial->ShowTut_HoldDevice();
    Step(0.1f);
    tutorial->HideTut_HoldDevice();
    loading->AnimHide();
    // A full second after the loading screen was told to hide, a pause still waiting for it would
    // have struck. Closing the page must have cancelled it.
    Step(1.0f);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(InRunTutorialTest, TheSafetyNetGivesATenthBackBelowAFifthOnlyDuringTheTutorial) {
    struct Case {
        float left;
        bool tutorial;
        float after;
    };
    // With 100 health a fifth is 20 and a tenth is 10. 15 becomes 25, and 20 itself still counts
    // and becomes 30, while 21 is left alone. Zero is also lifted, to 10. The last row repeats 15
    // with the tutorial flag off and gets nothing.
    const Case cases[] = {{15, true, 25}, {20, true, 30}, {21, true, 21}, {0, true, 10}, {95, true, 95},
                          {15, false, 15}};
    HeroController* hero = MakeHero();
    Tutorial(hero);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        SceneStoryMode::IS_ON_TUTORIAL = c.tutorial;
        hero->m_HeroDataCurrent->m_HP = c.left;
        // Raises the hit event directly with an empty hit. The health was set by hand above, so
        // any change comes from the listener.
        hero->m_OnHitted.Invoke(DamModel{});
        EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, c.after);
    }
    // A second binding of the same hero does not heal twice.
    Tutorial(hero);
    // The last row of the table left the flag off, and the net gives nothing without it.
    SceneStoryMode::IS_ON_TUTORIAL = true;
    hero->m_HeroDataCurrent->m_HP = 15;
    hero->m_OnHitted.Invoke(DamModel{});
    EXPECT_FLOAT_EQ(hero->m_HeroDataCurrent->m_HP, 25);
}

TEST_F(InRunTutorialTest, AHintShowsOnceUnlessForcedAndCountsEveryShowing) {
    AddTutorial(301, "tip_gap", "in_run_tip_gap", {Speak("StoryMode", "Mind the gap")});
    struct Case {
        const char* code;
        bool force;
        int before;
        bool activeAtCreation;
        std::string text;
        int after;
    };
    // A hint seen before is inactive from creation unless forced; a forced one shows again and
    // raises its count from 3 to 4. A code with no table row shows no text but is still counted.
    const Case cases[] = {{"tip_gap", false, 0, true, "Mind the gap", 1},
                          {"tip_gap", false, 1, false, "", 1},
                          {"tip_gap", true, 3, true, "Mind the gap", 4},
                          {"tip_unknown", false, 0, true, "", 1}};
    // The hero is not bound to the tutorial here: a tip needs nothing but the touch of its body.
    MakeHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.force ? " forced" : ""));
        // Clears the banner left by the previous row, so the text read below belongs to this one.
        if (GuideText* guide = GuideText::GetIfExists()) guide->ForceHideGuideText();
        // Written before the tip is made, because the tip reads its count at creation to decide
        // whether to stay active.
        GamePlayerPrefs::SetInt(c.code, c.before);
        TipTrigger* tip = MakeTip(c.code, c.force);
        EXPECT_EQ(tip->GetGameObject()->activeSelf(), c.activeAtCreation);
        // Called directly, so it also runs on a tip that is already inactive; that one must
        // neither show its text nor raise the count.
        tip->OnTriggerEnter2D(*m_Body);
        EXPECT_EQ(GamePlayerPrefs::GetInt(c.code, 0), c.after);
        EXPECT_EQ(BannerText(), c.text);
        EXPECT_FALSE(tip->GetGameObject()->activeSelf());
    }
    // Five seconds on the banner.
    GamePlayerPrefs::SetInt("tip_gap", 0);
    MakeTip("tip_gap", false)->OnTriggerEnter2D(*m_Body);
    // The text is still up at 5.1 seconds and gone by 5.5, which leaves a little room for the
    // banner to go away after its five seconds.
    Step(5.1f);
    EXPECT_EQ(BannerText(), "Mind the gap");
    Step(0.4f);
    EXPECT_EQ(BannerText(), "");
}

TEST_F(InRunTutorialTest, LeavingTheTutorialReleasesThePopupAndItsStep) {
    HeroController* hero = MakeHero();
    InGameTutorialController* tutorial = Tutorial(hero);
    tutorial->StartTut(TutCode::Jump);
    InGameTutorialController::ReleaseTutorial();
    Step(0.1f);
    // Asks with GetIfExists because getInstance would build a new popup and hide a failed release.
    // For the same reason the getInstance check has to stay last.
    EXPECT_EQ(InGameTutorialController::GetIfExists(), nullptr);
    EXPECT_EQ(BannerText(), "");
    EXPECT_NE(InGameTutorialController::getInstance(), nullptr) << "a later tutorial builds a fresh popup";
}

}  // namespace
