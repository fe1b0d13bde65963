// The second tutorial mask and the tutorial dialog, which talk to the same runner as the first mask.
#include "game/home/TutorialTestEnv.h"

#include "home/tutorial/PopupTutorialDialog.h"
#include "home/tutorial/PopupTutorialMask2.h"

namespace {

// Drives the two popups by calling their methods directly and reading their widgets back. Remote
// delays are set before a popup is shown, and Step then lets time pass so that delayed buttons can
// be seen hidden first and shown later. The first two tests show the dialog with no tutorial
// running; the last two start one, so a button's effect shows in the runner's actionIndex and done
// key.
class TutorialPopupsTest : public TutorialTestEnv {};

TEST_F(TutorialPopupsTest, DialogPutsThePlayersNameInItsText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The third row pins that every occurrence of the token is replaced, not just the first; the
    // second, that a text without it comes through unchanged.
    const Case cases[] = {
        {"@player_name@, welcome to the base.", "Ann, welcome to the base."},
        {"Welcome to the base.", "Welcome to the base."},
        {"@player_name@ and @player_name@", "Ann and Ann"},
    };
    PopupTutorialDialog* dialog = PopupTutorialDialog::getInstance();
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        dialog->Show(c.text, false);
        EXPECT_EQ(dialog->txtDialog->GetText(), c.shown);
    }
}

TEST_F(TutorialPopupsTest, DialogButtonsAppearAfterTheirRemoteDelays) {
    struct Case {
        int skipDelay, nextDelay;
        bool canSkip;
        bool skipAtOnce, nextAtOnce;
    };
    // A delay of 0 shows a button at once. The last row keeps the 5 s skip delay but passes
    // canSkip, which overrides it, so skip is there from the start.
    const Case cases[] = {
        {0, 0, false, true, true},
        {5, 2, false, false, false},
        {5, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skipDelay) + "/" + std::to_string(c.nextDelay));
        Remote(MyFirebase::TIME_TUTORIAL_SKIP, c.skipDelay);
        Remote(MyFirebase::TIME_TUTORIAL_NEXT, c.nextDelay);
        PopupTutorialDialog* dialog = PopupTutorialDialog::getInstance();
        dialog->Show("Hi", c.canSkip);
        EXPECT_EQ(dialog->btnSkip->GetGameObject()->activeSelf(), c.skipAtOnce);
        EXPECT_EQ(dialog->btnNext->GetGameObject()->activeSelf(), c.nextAtOnce);
        // 5.2 s lies just past the longest delay in the table, so both buttons must be up in every
        // row.
        Step(5.2f);
        EXPECT_TRUE(dialog->btnSkip->GetGameObject()->activeSelf());
        EXPECT_TRUE(dialog->btnNext->GetGameObject()->activeSelf());
        // Without the removal, buttons already shown in this case could pass for the next one's.
        dialog->RemovePopup();
        Frame();
    }
}

TEST_F(TutorialPopupsTest, DialogButtonsDriveTheRunner) {
    AddTutorial(1, "Talk", "", {Speak("", "a"), Speak("", "b")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Talk"));
    PopupTutorialDialog* dialog = PopupTutorialDialog::getInstance();
    dialog->Next();
    // Next moves the runner from step 0 to step 1, and Back leaves it there. Skip then closes the
    // tutorial and still marks it done.
    EXPECT_EQ(TutorialMgr::actionIndex, 1);
    dialog->Back();
    EXPECT_EQ(TutorialMgr::actionIndex, 1);
    dialog->Skip();
    EXPECT_FALSE(TutorialMgr::IsRunning());
    EXPECT_EQ(DoneKey("Talk"), 1);
}

TEST_F(TutorialPopupsTest, SecondMaskHighlightsItsTargetAndPressesIt) {
    Remote(MyFirebase::TIME_TUTORIAL_SKIP, 5);
    AddButtons({"BtnShop"});
    AddTutorial(1, "Shop", "", {Click("", "BtnShop", "shop"), Speak("", "done")});
    ASSERT_TRUE(TutorialMgr::ShowTutorial("Shop"));
    PopupTutorialMask2* mask = PopupTutorialMask2::getInstance();
    ASSERT_NE(mask, nullptr);
    mask->ShowDelay("BtnShop", false, false, "");
    // The highlight is put in place only after a short delay, so its button must be hidden until
    // time has passed.
    EXPECT_FALSE(mask->btnMask->GetGameObject()->activeSelf());
    Step(0.3f);
    EXPECT_TRUE(mask->btnMask->GetGameObject()->activeSelf());
    EXPECT_EQ(mask->m_ClickOutSideMsg, "Please follow the tutorial.");
    engine::Rect over = mask->btnMaskTransform->GetScreenRect();
    engine::Rect target = engine::GameObject::Find("BtnShop")->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_NEAR(over.x, target.x, 1);
    EXPECT_NEAR(over.w, target.w, 1);
    EXPECT_FALSE(mask->btnSkip->activeSelf());
    EXPECT_EQ(mask->backGroundImage->GetColor(), mask->background_normal_color);
    // With the 0.3 s above this makes 5.3 s, past the 5 s skip delay. The background colour
    // changes together with the skip button.
    Step(5.0f);
    EXPECT_TRUE(mask->btnSkip->activeSelf()) << "the skip button comes after time_tutorial_skip seconds";
    EXPECT_EQ(mask->backGroundImage->GetColor(), mask->background_skip_color);
    // The click goes through to the real BtnShop and also moves the runner on, from the click step
    // 0 to the speak step 1.
    mask->OnButtonMaskClick();
    EXPECT_EQ(m_Presses["BtnShop"], 1);
    EXPECT_EQ(TutorialMgr::actionIndex, 1);
}

}  // namespace
