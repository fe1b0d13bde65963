// The tutorial runner through its mask popup: step kinds, done keys, refusals, waits, scene changes and
// the mask's buttons.
#include "game/home/TutorialTestEnv.h"

namespace {

// Runs small made-up tutorials through TutorialMgr and checks both what the mask shows and what
// the runner stores. AddTutorial registers the steps and ShowTutorial starts them; a button method
// of the mask or passing time then moves actionIndex on, and closing the tutorial writes its done
// key. Tests call Settle after a step change before they look at the mask, since it fills itself
// in late. Tests about scene changes write and load their own scenes and then call UpdateScene by
// hand, except the last, which leaves that to the installed hooks.
class TutorialRunnerTest : public TutorialTestEnv {
public:
    // Lets the mask's two 0.1 s real-time delays pass.
    void Settle() { Step(0.3f); }
    // Finds one of the mask's arrows by object name, passing over empty entries; null when none
    // matches. Call it only while a tutorial is open, because Mask() is null after closing.
    engine::GameObject* Arrow(const std::string& name) {
        for (const auto& arrow : Mask()->arrowList)
            if (arrow && arrow->GetName() == name) return arrow.Get();
        return nullptr;
    }
};

TEST_F(TutorialRunnerTest, EachStepKindAdvancesItsOwnWayAndClosingWritesTheDoneKey) {
    struct Case {
        const char* kind;
        StepRow step;
        std::function<void(TutorialRunnerTest&)> advance;
    };
    // The wait of 1.0 s outlasts the 0.3 s of Settle, so the tutorial is still running at the
    // first check; the further 1.1 s then ends it.
    std::vector<Case> cases = {
        {"speak", Speak("", "Hello"), [](TutorialRunnerTest& t) { t.Mask()->ClickNextSpeak(); }},
        {"click", Click("", "BtnPlay", "Press play"), [](TutorialRunnerTest& t) { t.Mask()->ClickButtonAction(); }},
        {"wait", Wait("", 1.0f), [](TutorialRunnerTest& t) { t.Step(1.1f); }},
    };
    AddButtons({"BtnPlay"});
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case has its own name, and so its own done key, which is why the key can be
        // expected to be 0 before the step is advanced.
        const std::string name = std::string("Tut_") + c.kind;
        AddTutorial(++id, name, "", {c.step});
        int finished = 0;
        // The third argument is the callback for the end of the tutorial; it must have run exactly
        // once after closing.
        ASSERT_TRUE(TutorialMgr::ShowTutorial(name, nullptr, [&] { ++finished; }));
        Settle();
        EXPECT_TRUE(TutorialMgr::IsRunning());
        EXPECT_EQ(DoneKey(name), 0);
        c.advance(*this);
        Frame();
        EXPECT_FALSE(TutorialMgr::IsRunning());
        EXPECT_EQ(DoneKey(name), 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Mask(), nullptr) << "the mask popup is removed when the tutorial closes";
        EXPECT_TRUE(Logged("Tutorial finish"));
    }
    EXPECT_EQ(m_Presses["BtnPlay"], 1) << "the click step pressed its target once";
}

TEST_F(TutorialRunnerTest, ClickStepCutsTheHoleAroundItsTargetAndShowsTheText) {
    AddButtons({"BtnPlay"});
    // The last three values are the arrow's position, whether the text is shown and whether the
    // continue button is shown.
    AddTutorial(1, "Play", "", {Click("", "BtnPlay", "Press play", "top", 1, 0)});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Play"));
    Settle();
    PopupTutorialMask* mask = Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->GetGameObject()->activeSelf());
    EXPECT_TRUE(mask->mask->activeSelf());
    auto* target = engine::GameObject::Find("BtnPlay")->GetComponent<engine::RectTransform>();
    auto* hole = mask->unmask->GetGameObject()->GetComponent<engine::RectTransform>();
    auto* over = mask->btnMask->GetGameObject()->GetComponent<engine::RectTransform>();
    // The visible hole and the invisible click area are separate objects. Both must match the
    // target to within a pixel, or the player would see one place and have to tap another.
    for (engine::RectTransform* rect : {hole, over}) {
        engine::Rect a = rect->GetScreenRect(), b = target->GetScreenRect();
        EXPECT_NEAR(a.x, b.x, 1);
        EXPECT_NEAR(a.y, b.y, 1);
        EXPECT_NEAR(a.w, b.w, 1);
        EXPECT_NEAR(a.h, b.h, 1);
    }
    EXPECT_TRUE(mask->textHolder->activeSelf());
    EXPECT_EQ(mask->txtTutorialText->GetText(), "Press play");
    engine::Rect box = mask->textHolder->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_LT(box.y + box.h, target->GetScreenRect().y) << "the message box moves above a target in the lower half";
    EXPECT_FALSE(mask->btnContinue->GetGameObject()->activeSelf()) << "btn_con 0 hides continue";
    EXPECT_FALSE(mask->btnSkip->activeSelf());
    EXPECT_TRUE(Arrow("anim_top")->activeSelf());
    EXPECT_FALSE(Arrow("anim_bottom")->activeSelf());
}

TEST_F(TutorialRunnerTest, ArrowsShowOnlyTheStepsPositionAndTheMessageFallsBackToEnglish) {
    // The second step names a position that no arrow has. It follows a step with the left arrow
    // up, so it also shows that a new step clears the arrow, text and continue button of the one
    // before.
    AddTutorial(1, "Talk", "", {Speak("", "Hi", "left", 1, 1), Speak("", "Bye", "nowhere", 0, 0)});
    GamePlayerPrefs::SaveLocalize("vi");
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Talk"));
    Settle();
    EXPECT_TRUE(Arrow("anim_left")->activeSelf());
    EXPECT_FALSE(Arrow("anim_right")->activeSelf());
    EXPECT_EQ(Mask()->txtTutorialText->GetText(), "Hi");
    EXPECT_TRUE(Mask()->btnContinue->GetGameObject()->activeSelf());
    Mask()->ClickNextSpeak();
    Settle();
    for (const char* name : {"anim_top", "anim_bottom", "anim_left", "anim_right"})
        EXPECT_FALSE(Arrow(name)->activeSelf()) << name;
    EXPECT_FALSE(Mask()->textHolder->activeSelf());
    EXPECT_FALSE(Mask()->btnContinue->GetGameObject()->activeSelf());
}

TEST_F(TutorialRunnerTest, MessagesByLanguage) {
    DBTutorialAction step;
    struct Case {
        std::optional<std::map<std::string, std::string>> texts;
        const char* language;
        const char* expected;
    };
    // The order of choice is the player's language, then English, then an empty string. An empty
    // translation counts as missing: with "vi" empty and "en" set to "Go", the result is "Go". A
    // text in some third language is not used: "vi" alone gives a "fr" player nothing.
    std::vector<Case> cases = {
        {std::map<std::string, std::string>{{"en", "Go"}, {"vi", "Di"}}, "vi", "Di"},
        {std::map<std::string, std::string>{{"en", "Go"}, {"vi", ""}}, "vi", "Go"},
        {std::map<std::string, std::string>{{"en", "Go"}}, "fr", "Go"},
        {std::map<std::string, std::string>{{"vi", "Di"}}, "fr", ""},
        {std::nullopt, "en", ""},
    };
    for (const Case& c : cases) {
        step.languages = c.texts;
        GamePlayerPrefs::SaveLocalize(c.language);
        EXPECT_EQ(TutorialMgr::GetMessage(&step), c.expected) << c.language;
    }
    EXPECT_EQ(TutorialMgr::GetMessage(nullptr), "");
}

TEST_F(TutorialRunnerTest, RefusedStartsLeaveNoCallbackBehind) {
    AddTutorial(1, "Empty", "", {});
    AddTutorial(2, "One", "", {Speak("", "a")});
    int stale = 0;
    auto count = [&] { ++stale; };
    // An unknown name and a tutorial without steps are both refused, and neither may leave the
    // runner marked as running.
    EXPECT_FALSE(TutorialMgr::ShowTutorial("Missing", count, count));
    EXPECT_FALSE(TutorialMgr::ShowTutorial("Empty", count, count));
    EXPECT_FALSE(TutorialMgr::IsRunning());

    int started = 0, finished = 0;
    ASSERT_TRUE(TutorialMgr::ShowTutorial("One"));
    EXPECT_FALSE(TutorialMgr::ShowTutorial("One", [&] { ++started; }, [&] { ++finished; }))
        << "a second start is refused while one runs";
    EXPECT_TRUE(TutorialMgr::IsRunning());
    // Closing the running tutorial is what would fire a callback wrongly kept from a refused
    // start. If the second call had stored its own, finished would be 1 here.
    TutorialMgr::Skip();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(finished, 0);
}

TEST_F(TutorialRunnerTest, SkipOnTheFirstStepCountsAsDoneAndTutorialsOffCountAsDone) {
    AddTutorial(1, "Long", "", {Speak("", "a"), Speak("", "b")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Long"));
    EXPECT_FALSE(TutorialMgr::IsTutorialOpened("Long"));
    TutorialMgr::Skip();
    EXPECT_EQ(DoneKey("Long"), 1);
    EXPECT_TRUE(TutorialMgr::IsTutorialOpened("Long"));

    EXPECT_FALSE(TutorialMgr::IsTutorialOpened("Other"));
    // "Other" has no done key, so the answer turns to true through this setting alone.
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0);
    EXPECT_TRUE(TutorialMgr::IsTutorialOpened("Other")) << "with tutorials off everything counts as done";
}

TEST_F(TutorialRunnerTest, WaitCountsGameTimeOnlyAndOneTimerPerStepEvenWhenShownAgain) {
    // The fourth step is there to catch a surplus timer: one would move the runner from step 2 to
    // step 3, which the last check would see.
    AddTutorial(1, "Waiting", "", {Speak("", "a"), Wait("", 2.0f), Speak("", "c"), Speak("", "d")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Waiting"));
    Settle();
    Mask()->ClickNextSpeak();
    EXPECT_EQ(TutorialMgr::actionIndex, 1);
    EXPECT_FALSE(Mask()->GetGameObject()->activeSelf()) << "a wait hides the mask";
    Step(1.0f);
    engine::Time::SetTimeScale(0);
    Step(3.0f);
    EXPECT_EQ(TutorialMgr::actionIndex, 1) << "paused time does not count";
    engine::Time::SetTimeScale(1);
    // A scene load reports twice; the step shown again must still advance only once.
    TutorialMgr::UpdateScene();
    TutorialMgr::UpdateScene();
    // Showing the step again starts its 2 s afresh. Of the first timer 1.0 s had already passed,
    // so had it lived on it would fire within these 1.9 s and the index would be 2 too early. The
    // new timer ends during the next 0.3 s, at 2.2 s in all.
    Step(1.9f);
    EXPECT_EQ(TutorialMgr::actionIndex, 1);
    Step(0.3f);
    EXPECT_EQ(TutorialMgr::actionIndex, 2);
    Step(3.0f);
    EXPECT_EQ(TutorialMgr::actionIndex, 2) << "the step after the wait is not passed over";
}

TEST_F(TutorialRunnerTest, AWaitOfAClosedTutorialDoesNotMoveTheNextOne) {
    AddTutorial(1, "First", "", {Wait("", 1.0f), Speak("", "x")});
    AddTutorial(2, "Second", "", {Speak("", "a"), Speak("", "b")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("First"));
    TutorialMgr::Skip();
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Second"));
    // Longer than the 1.0 s wait of the skipped tutorial. A timer that outlived it would move
    // "Second" to step 1.
    Step(1.5f);
    EXPECT_EQ(TutorialMgr::actionIndex, 0);
}

TEST_F(TutorialRunnerTest, ContinueNeverPressesTheButtonOfAnEarlierStep) {
    AddButtons({"BtnPlay"});
    // The click step stands between two speak steps so that the mask has an old target it could
    // wrongly press. The last step keeps the tutorial open, so index 3 can still be read.
    AddTutorial(1, "Flow", "", {Speak("", "intro", "", 1, 1), Click("", "BtnPlay", "press", "", 1, 1),
                                Speak("", "well done", "", 1, 1), Speak("", "last")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Flow"));
    Settle();
    Mask()->ClickContinue();  // before any click step: continue moves on
    Settle();
    ASSERT_EQ(TutorialMgr::actionIndex, 1);
    Mask()->ClickContinue();  // on the click step: presses its target
    Mask()->ClickButtonAction();  // a second tap before the next step is up changes nothing
    EXPECT_EQ(m_Presses["BtnPlay"], 1);
    // Had the second tap counted, the index would be 3 and "well done" would have been passed over
    // unseen.
    EXPECT_EQ(TutorialMgr::actionIndex, 2);
    Settle();
    Mask()->ClickButtonAction();  // the hole button on a speak step: the old target stays unpressed
    EXPECT_EQ(TutorialMgr::actionIndex, 2);
    Mask()->ClickContinue();
    EXPECT_EQ(m_Presses["BtnPlay"], 1) << "continue on a speak step pressed the earlier target";
    EXPECT_EQ(TutorialMgr::actionIndex, 3);
}

TEST_F(TutorialRunnerTest, MissingClickTarget) {
    WriteScene("StoryMode", {});
    WriteScene("Home", {"BtnHome"});
    struct Case {
        const char* name;
        std::vector<StepRow> steps;
        bool closesAtOnce;
    };
    // A missing target closes the tutorial when the step before it belongs to the same scene,
    // since no load is expected that could bring the button. When the step belongs to another
    // scene, the runner waits for that scene.
    std::vector<Case> cases = {
        {"same scene as the step before", {Speak("StoryMode", "a"), Click("StoryMode", "BtnGone", "b")},
         true},
        {"next scene still loading", {Speak("StoryMode", "a"), Click("Home", "BtnHome", "b")}, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, because the waiting case ends in Home.
        LoadScene("StoryMode");
        const std::string name = "Missing" + std::to_string(++id);
        AddTutorial(id, name, "", c.steps);
        ASSERT_TRUE(TutorialMgr::ShowTutorial(name));
        Settle();
        Mask()->ClickNextSpeak();
        Settle();
        EXPECT_EQ(TutorialMgr::IsRunning(), !c.closesAtOnce);
        // Giving up on a lost target also writes the done key, so the tutorial counts as done from
        // then on.
        EXPECT_EQ(DoneKey(name), c.closesAtOnce ? 1 : 0);
        if (c.closesAtOnce) continue;
        LoadScene("Home");
        TutorialMgr::UpdateScene();
        Settle();
        ASSERT_TRUE(TutorialMgr::IsRunning());
        Mask()->ClickButtonAction();
        EXPECT_FALSE(TutorialMgr::IsRunning()) << "after the load the target is found and pressed";
        EXPECT_EQ(DoneKey(name), 1);
    }
}

TEST_F(TutorialRunnerTest, ATargetStillMissingInItsOwnLoadedSceneCloses) {
    WriteScene("StoryMode", {});
    WriteScene("SceneWorld", {});
    WriteScene("Home", {});
    LoadScene("StoryMode");
    // The click step's scene differs from the one before, so the first miss only makes it wait.
    // BtnNowhere is in none of the three scenes.
    AddTutorial(1, "Lost", "", {Speak("StoryMode", "a"), Click("Home", "BtnNowhere", "b")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Lost"));
    Settle();
    Mask()->ClickNextSpeak();
    Settle();
    LoadScene("SceneWorld");  // a scene on the way: the step waits for its own
    TutorialMgr::UpdateScene();
    Settle();
    EXPECT_TRUE(TutorialMgr::IsRunning());
    // Now the step's own scene is up and the button is still missing, so there is nothing left to
    // wait for and the tutorial closes as done.
    LoadScene("Home");
    TutorialMgr::UpdateScene();
    Settle();
    EXPECT_FALSE(TutorialMgr::IsRunning());
    EXPECT_EQ(DoneKey("Lost"), 1);
}

TEST_F(TutorialRunnerTest, SceneLoadsShowTheCurrentStepAgainThroughTheBootHooks) {
    WriteScene("StoryMode", {});
    WriteScene("Home", {"BtnHome"});
    LoadScene("StoryMode");
    // With the hooks in place a scene load reaches the runner by itself, which is why this test
    // does not call UpdateScene.
    InstallTutorialHooks();
    MyFirebase::getInstance();
    AddTutorial(1, "Hooked", "", {Speak("StoryMode", "back home"), Click("Home", "BtnHome", "go")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Hooked"));
    Settle();
    Mask()->ClickNextSpeak();
    Settle();
    EXPECT_TRUE(TutorialMgr::IsRunning()) << "the step of the next scene waits for it";
    LoadScene("Home");
    Settle();
    ASSERT_TRUE(Mask());
    // This press can close the tutorial only if the load of Home made the mask look for BtnHome
    // again; in StoryMode there was no such button.
    Mask()->ClickButtonAction();
    EXPECT_FALSE(TutorialMgr::IsRunning());
}

}  // namespace
