// The shared loading and message popups and the no-internet flow.
#include <gtest/gtest.h>

#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "app/SceneConfig.h"
#include "content/GameUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/app/AppTestEnv.h"

namespace {

// Small prefabs stand for the two popups. Their field values are paths inside the prefab, such as
// "Panel/Middle", so the children have to keep these names for the buttons to be bound.
class PopupsTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteAsset("Prefabs/UI/Common/PopupLoading.json", R"({"name": "PopupLoading",
            "components": [{"type": "PopupLoading", "fields": {"m_Root": "Root", "bgTransparent": "BG"}}],
            "children": [{"name": "BG"}, {"name": "Root"}]})");
        WriteAsset("Prefabs/UI/Common/PopupMessage.json", R"({"name": "PopupMessage",
            "components": [{"type": "PopupMessage", "fields": {"popup": "Panel", "popupBG": "BG",
                "m_BtnMiddle": "Panel/Middle", "m_BtnLeft": "Panel/Left", "m_BtnRight": "Panel/Right"}}],
            "children": [{"name": "BG", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                         {"name": "Panel", "children": [{"name": "Middle"}, {"name": "Left"}, {"name": "Right"}]}]})");
        WriteEmptyScene("SplashScreen");
        WriteEmptyScene("Home");
    }
    PopupLoading* Loading() { return PopupLoading::getInstance(); }
    bool SpinnerShown() { return Loading()->m_Root->activeSelf(); }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper but not
    // the calling test.
    void GoTo(const std::string& scene) {
        auto op = engine::SceneManager::Instance().LoadSceneAsync(scene);
        ASSERT_TRUE(StepUntil([&] { return op->isDone; }));
    }
};

TEST_F(PopupsTest, LoadingSpinnerWaitsHalfASecondAndHideWaitsAFifth) {
    PopupLoading::Show("Loading");
    EXPECT_TRUE(PopupLoading::IsShowing());
    EXPECT_FALSE(SpinnerShown());
    // The hide is asked for at 0.1 s and falls due at 0.3 s, before the spinner's 0.5 s. The 40
    // frames of 0.02 s cover 0.8 s, so both moments pass under the check that the spinner never
    // shows without its backdrop.
    Step(0.1f);
    PopupLoading::Hide();
    for (int i = 0; i < 40; ++i) {
        Step(0.02f);
        if (SpinnerShown()) {
            EXPECT_TRUE(PopupLoading::IsShowing()) << "spinner without its backdrop";
        }
    }
    EXPECT_FALSE(PopupLoading::IsShowing());
    EXPECT_FALSE(SpinnerShown());

    PopupLoading::Show("again");
    Step(0.6f);
    EXPECT_TRUE(SpinnerShown());
    PopupLoading::Hide();
    // Half of the 0.2 s delay has passed when Show comes again; the next 0.5 s would expose a hide
    // that was still pending.
    Step(0.1f);
    PopupLoading::Show("kept");  // within the 0.2 s: the hide is cancelled
    Step(0.5f);
    EXPECT_TRUE(PopupLoading::IsShowing());
    EXPECT_EQ(Loading()->m_LbMsg, "kept");
}

TEST_F(PopupsTest, TwoHidesInARowHideOnceAfterTheSecond) {
    PopupLoading::Show("Loading");
    PopupLoading::Hide();
    // The second hide restarts the delay. After 0.28 s the first would be over, but the second has
    // run for 0.14 s, so the popup still shows; at 0.24 s after the second it is gone.
    Step(0.14f);
    PopupLoading::Hide();
    Step(0.14f);
    EXPECT_TRUE(PopupLoading::IsShowing());
    Step(0.1f);
    EXPECT_FALSE(PopupLoading::IsShowing());
}

TEST_F(PopupsTest, MessagePopupAnimatesOnRealTimeAndIsGoneAfterHide) {
    // With scaled time stopped, an animation driven by it would stay at scale 0.
    engine::Time::SetTimeScale(0);
    PopupMessage::Show("msg", "title", "OK", nullptr);
    PopupMessage* popup = PopupMessage::GetIfExists();
    ASSERT_NE(popup, nullptr);
    engine::Transform* panel = popup->popup->GetTransform();
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 0);
    // The panel grows past its size to about 1.2 at 0.2 s and settles at exactly 1 by 0.32 s.
    Step(0.2f);
    EXPECT_NEAR(panel->GetLocalScale().x, 1.2f, 0.05f);
    Step(0.12f);
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(popup->GetAlpha(), Popup::kBGShownAlpha, 1e-4f);
    ASSERT_TRUE(popup->popupBG);
    EXPECT_NEAR(popup->popupBG->GetAlpha(), Popup::kBGShownAlpha, 1e-4f);  // the dim itself

    PopupMessage::HidePopup();
    // The popup outlives HidePopup while it closes: it is there after 0.12 s and gone after 0.24
    // s. The pointers taken above must not be used from then on.
    Step(0.12f);
    EXPECT_NE(PopupMessage::GetIfExists(), nullptr);
    Step(0.12f);
    EXPECT_EQ(PopupMessage::GetIfExists(), nullptr);
}

TEST_F(PopupsTest, MessageLayoutsAndTheDisableHideFlag) {
    int presses = 0;
    // The last argument keeps the popup open after a press: the action runs once and the same
    // popup remains.
    PopupMessage::Show(
        "m", "Title", "OK", [&] { ++presses; }, true);
    PopupMessage* popup = PopupMessage::GetIfExists();
    EXPECT_EQ(popup->m_LbTitle, "TITLE");
    EXPECT_TRUE(popup->m_TitleShown);
    EXPECT_TRUE(popup->m_BtnMiddle->activeSelf());
    EXPECT_FALSE(popup->m_BtnLeft->activeSelf());
    popup->OnClickMiddle();
    Step(0.5f);
    EXPECT_EQ(presses, 1);
    ASSERT_EQ(PopupMessage::GetIfExists(), popup);  // stays open

    // Showing a message while the popup is open fills the same instance again, so popup is still
    // valid here. With the flag off, the press closes it even without an action.
    PopupMessage::Show("m", "", "OK", nullptr, false);
    EXPECT_FALSE(popup->m_TitleShown);
    popup->OnClickMiddle();
    Step(0.5f);
    EXPECT_EQ(PopupMessage::GetIfExists(), nullptr);

    PopupMessage::Show2Btns("m", "Mixed Case", "L", nullptr, "R", nullptr, false);
    // The previous popup is gone, so the pointer has to be fetched again.
    popup = PopupMessage::GetIfExists();
    EXPECT_EQ(popup->m_LbTitle, "Mixed Case");
    EXPECT_FALSE(popup->m_BtnMiddle->activeSelf());
    EXPECT_TRUE(popup->m_BtnLeft->activeSelf() && popup->m_BtnRight->activeSelf());
}

TEST_F(PopupsTest, NoInternetRetryLoopRunsOnRealTime) {
    int next = 0, retries = 0;
    GameUtils::CheckInternetFlow([&] { ++next; }, nullptr);
    // With a connection the next step runs inside the call and no popup is made.
    EXPECT_EQ(next, 1);
    EXPECT_EQ(PopupMessage::GetIfExists(), nullptr);

    engine::SetInternetReachable(false);
    GoTo("SplashScreen");
    // Declared before it is assigned because the lambda refers to itself; it is captured by
    // reference, so it has to live through the frames stepped below.
    std::function<void()> retry;
    retry = [&] {
        ++retries;
        GameUtils::CheckInternetFlow([&] { ++next; }, retry);
    };
    GameUtils::CheckInternetFlow([&] { ++next; }, retry);
    PopupMessage* popup = PopupMessage::GetIfExists();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->m_BtnMiddle->activeSelf());
    EXPECT_FALSE(popup->m_BtnLeft->activeSelf());  // no exit button on the splash scene
    EXPECT_EQ(popup->m_LbTitle, "NO INTERNET CONNECTION!");

    // Stopped game time must not hold up the retry.
    engine::Time::SetTimeScale(0);
    popup->OnClickMiddle();
    EXPECT_TRUE(PopupLoading::IsShowing());
    // The retry comes 2 s after the press: none at 1.9 s, one at 2.1 s.
    Step(1.9f);
    EXPECT_EQ(retries, 0);
    Step(0.2f);
    EXPECT_EQ(retries, 1);
    Step(0.3f);
    ASSERT_NE(PopupMessage::GetIfExists(), nullptr);  // still offline: asked again

    engine::SetInternetReachable(true);
    PopupMessage::GetIfExists()->OnClickMiddle();
    Step(2.5f);
    EXPECT_EQ(retries, 2);
    // The first call was the online one; the second comes from this retry, which now finds a
    // connection. The 2.5 s cover the 2 s wait and the hiding of the loading popup.
    EXPECT_EQ(next, 2);
    EXPECT_FALSE(PopupLoading::IsShowing());
}

TEST_F(PopupsTest, NoInternetElsewhereOffersExitAndStaysOpen) {
    engine::SetInternetReachable(false);
    GoTo("Home");
    // Both actions may be null; the popup must still appear and its buttons work.
    GameUtils::CheckInternetFlow(nullptr, nullptr);
    PopupMessage* popup = PopupMessage::GetIfExists();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->disableHide);
    EXPECT_EQ(popup->m_LbLeft, "EXIT");
    EXPECT_EQ(popup->m_LbRight, "RETRY");
    popup->OnClickRight();  // no retry action: the loading popup shows for 2 s and hides
    // Covers the 2 s of loading and the 0.2 s hide delay. The message popup goes too, although
    // disableHide is set.
    Step(2.4f);
    EXPECT_FALSE(PopupLoading::IsShowing());
    EXPECT_EQ(PopupMessage::GetIfExists(), nullptr);
}

}  // namespace
