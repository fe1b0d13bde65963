// The scene base, popup ordering, the small button helpers, the toast, the generic popup, the popup
// counter and screen adaptation.
#include <gtest/gtest.h>

#include "app/Constants.h"
#include "app/MyMiniProfiler.h"
#include "app/MyPopup.h"
#include "app/MyScene.h"
#include "app/PopupManager.h"
#include "app/ScreenAdaptation.h"
#include "app/SoundConfig.h"
#include "app/SoundManager.h"
#include "app/Toast.h"
#include "app/UiButtons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiScreen.h"
#include "game/app/AppTestEnv.h"

namespace {

class ShellWidgetsTest : public apptest::AppTest {
protected:
    // Everything the widgets load by path is written here as small templates. Fields such as
    // "MainText/Txt" are child paths inside the same JSON, so renaming a child means changing the
    // field too. Sound is switched on because the click checks count sources that are really
    // playing.
    void SetUp() override {
        AppTest::SetUp();
        SoundManager::isSoundOn = SoundManager::isMusicOn = true;
        WriteAsset("Prefabs/SoundObject.json",
                   R"({"name": "SoundObject", "components": [{"type": "AudioSource"}]})");
        WriteAsset("Prefabs/Manager/SoundManager.json", R"({"components": [{"type": "SoundManager"}]})");
        WriteAsset("Prefabs/Manager/SoundConfig.json",
                   R"({"components": [{"type": "SoundConfig", "fields": {"sfx_click": "Audio/UI/click"}}]})");
        WriteAsset("Audio/UI/click.wav", apptest::MakeWav(0.5));
        WriteAsset("Prefabs/Utils/Toast.json", R"({"name": "Toast",
            "components": [{"type": "Toast", "fields": {"mainTextHolder": "MainText", "txt": "MainText/Txt"}}],
            "children": [{"name": "MainText", "children": [{"name": "Txt", "components": [
                {"type": "Text", "fields": {"m_Color": "#FFCC00"}}]}]}]})");
        // The root is called "Anything" on purpose: the popup test expects the object to be named
        // MyPopup, so the name has to come from the code and not from the template. Left, Right
        // and Center have no Button component, so tests call the click methods directly.
        WriteAsset("Prefabs/UI/MyPopup.json", R"({"name": "Anything",
            "components": [{"type": "MyPopup", "fields": {"m_PopupBG": "BG", "m_PopupMessage": "Msg",
                "m_PopupLoading": "Loading", "m_LbTitle": "Msg/Title", "m_LbMsg": "Msg/Text",
                "m_LbMsgLoading": "Loading/Text", "m_BtnLeft": "Msg/Left", "m_BtnRight": "Msg/Right",
                "m_BtnCenter": "Msg/Center", "m_ImgLoading": "Loading/Spinner"}}],
            "children": [{"name": "BG", "components": [{"type": "Image"}]},
                {"name": "Msg", "components": [{"type": "Image"}], "children": [
                    {"name": "Title", "components": [{"type": "Text"}]},
                    {"name": "Text", "components": [{"type": "Text"}]},
                    {"name": "Left"}, {"name": "Right"}, {"name": "Center"}]},
                {"name": "Loading", "components": [{"type": "Image"}], "children": [
                    {"name": "Text", "components": [{"type": "Text"}]},
                    {"name": "Spinner", "components": [{"type": "Image"}]}]}]})");
    }
    // The screen overrides are global. Zero values take them away, so the next test doesn't
    // inherit a size or safe area.
    void TearDown() override {
        engine::UiScreen::SetSizeOverride({0, 0});
        engine::UiScreen::SetSafeArea({0, 0, 0, 0});
        AppTest::TearDown();
    }
    // One frame with the given key pressed in it.
    void FrameWithKey(engine::KeyCode key) {
        // The key is injected after BeginFrame and before Frame, so that frame sees it as newly
        // pressed. The second frame releases it; without that, a later call with the same key
        // would not be a new press.
        engine::Input::Instance().BeginFrame();
        engine::Input::Instance().InjectKeyDown(key);
        engine::Engine::Instance().Frame(0.02f);
        engine::Input::Instance().BeginFrame();
        engine::Input::Instance().InjectKeyUp(key);
        engine::Engine::Instance().Frame(0.02f);
    }
    // Counts the sources that are playing the configured click clip, adding 1 for each match. Idle
    // sources without a clip are ruled out first, so they can't match a config whose clip failed
    // to load. It needs the SoundConfig template from SetUp, as the instance is used without a
    // null check.
    size_t ClicksPlaying() {
        SoundConfig* config = SoundConfig::getInstance();
        size_t n = 0;
        for (AudioSource* source : engine::FindObjectsOfType<AudioSource>(false))
            n += source->clip && source->clip == config->sfx_click && source->IsPlaying();
        return n;
    }
    // The listener keeps the pointer, so the counter must live as long as the button can be
    // clicked. Pass null when clicks needn't be counted.
    engine::Button* MakeButton(const std::string& name, int* clicks) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* button = object->AddComponent<engine::Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
};

// Pins the number behind each order. The gaps decide what covers what: a loading popup at 1200
// lies over a notification at 1000, which lies over the shop at 850. Changing one value can alter
// which popup is on top.
TEST_F(ShellWidgetsTest, PopupOrderSetsTheCanvasSortingOrder) {
    const struct {
        PopupOrder order;
        int expected;
    } cases[] = {{PopupOrder::FullScreen, 100},  {PopupOrder::UIHeader, 200},
                 {PopupOrder::Transparent, 500}, {PopupOrder::TransparentInfo, 750},
                 {PopupOrder::PopupShop, 850},   {PopupOrder::Noti, 1000},
                 {PopupOrder::Loading, 1200}};
    for (const auto& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Popup");
        auto* canvas = object->AddComponent<engine::Canvas>();
        auto* order = object->AddComponent<PopupOrderController>();
        // Set before the first frame, because the controller applies its order when it starts. The
        // controller is also expected to find the canvas on its own object, as nothing assigns
        // m_Canvas here.
        order->m_PopupOrder = c.order;
        Step(0.02f);
        EXPECT_EQ(canvas->GetSortingOrder(), c.expected) << c.expected;
        EXPECT_EQ(order->m_Canvas.Get(), canvas);
    }
    // Without a canvas the controller does nothing, quietly.
    engine::GameObject::Create("Bare")->AddComponent<PopupOrderController>()->UpdateOrder();
}

// The background becomes black at 200/255, about 78 percent opaque. The result tells whether an
// image was dimmed: a BG child without an Image and a root without a BG child both give false.
TEST_F(ShellWidgetsTest, UpdateBGColorDimsTheBGImageOnly) {
    engine::GameObject* root = engine::GameObject::Create("Popup");
    engine::GameObject* bg = engine::GameObject::Create("BG");
    bg->GetTransform()->SetParent(root->GetTransform());
    auto* image = bg->AddComponent<engine::Image>();
    EXPECT_TRUE(singleton_detail::UpdateBGColor(root));
    EXPECT_EQ(image->GetColor(), (engine::Color{0, 0, 0, 200.0f / 255.0f}));

    engine::GameObject* noImage = engine::GameObject::Create("Other");
    engine::GameObject::Create("BG")->GetTransform()->SetParent(noImage->GetTransform());
    EXPECT_FALSE(singleton_detail::UpdateBGColor(noImage));
    EXPECT_FALSE(singleton_detail::UpdateBGColor(engine::GameObject::Create("NoBG")));
}

// Covers the three cases a scene meets: a button without a sound gets one, a button that has one
// keeps exactly one, since a second would play the click twice, and an inactive button is passed
// over.
TEST_F(ShellWidgetsTest, SceneStartGivesActiveButtonsOneClickSound) {
    engine::Button* plain = MakeButton("Plain", nullptr);
    engine::Button* withSound = MakeButton("WithSound", nullptr);
    withSound->GetGameObject()->AddComponent<SoundButton>();
    engine::Button* hidden = MakeButton("Hidden", nullptr);
    hidden->GetGameObject()->SetActive(false);
    // The scene component does its work on its first frame, so the buttons must exist, and the
    // hidden one must be inactive, before the Step below.
    engine::GameObject::Create("Scene")->AddComponent<MyScene>();
    Step(0.02f);

    EXPECT_EQ(plain->GetGameObject()->GetComponents<SoundButton>().size(), 1u);
    EXPECT_EQ(withSound->GetGameObject()->GetComponents<SoundButton>().size(), 1u);
    EXPECT_TRUE(hidden->GetGameObject()->GetComponents<SoundButton>().empty());

    // Shows that adding the sound plays nothing, so the single playing source afterwards comes
    // from the click.
    EXPECT_EQ(ClicksPlaying(), 0u);
    plain->Click();
    EXPECT_EQ(ClicksPlaying(), 1u);
}

TEST_F(ShellWidgetsTest, BackKeyPressesTheBackButtonOfTheCanvasThatHasTheKeys) {
    // Builds a canvas with the given sorting order and a back button beneath it. The button is
    // parented before BackButton is added, so the component belongs to that canvas from the start.
    auto canvasWithBack = [this](const std::string& name, int order, int* clicks) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->AddComponent<engine::Canvas>()->SetSortingOrder(order);
        engine::Button* button = MakeButton(name + "Back", clicks);
        button->GetTransform()->SetParent(root->GetTransform());
        button->GetGameObject()->AddComponent<BackButton>();
        return button;
    };
    int screenClicks = 0, popupClicks = 0;
    engine::Button* screenBack = canvasWithBack("Screen", 0, &screenClicks);
    // A frame without a key lets the component start, and starting alone must not press the
    // button.
    Step(0.02f);
    EXPECT_EQ(screenClicks, 0);
    FrameWithKey(engine::KeyCode::Escape);
    EXPECT_EQ(screenClicks, 1);
    FrameWithKey(engine::KeyCode::Space);
    EXPECT_EQ(screenClicks, 1);

    // The popup's canvas sorts at 10 against 0 for the screen, so it takes over the Escape key as
    // soon as it is there.
    engine::Button* popupBack = canvasWithBack("Popup", 10, &popupClicks);
    Step(0.02f);
    FrameWithKey(engine::KeyCode::Escape);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(screenClicks, 1) << "the popup over the screen answers Escape, the screen does not";

    // The parent is the canvas root, so this hides the whole popup and not just its button. Escape
    // then goes back to the screen, whose count rises from 1 to 2.
    popupBack->GetTransform()->GetParent()->GetGameObject()->SetActive(false);  // the popup is closed
    Step(0.02f);
    FrameWithKey(engine::KeyCode::Escape);
    EXPECT_EQ(screenClicks, 2);
    // The canvas is still active but its back button isn't, so Escape must press nothing and the
    // count stays at 2.
    screenBack->GetGameObject()->SetActive(false);
    FrameWithKey(engine::KeyCode::Escape);
    EXPECT_EQ(screenClicks, 2);
}

// Each step of 0.2 seconds is long enough for the scale to settle at 0.9 when pressed and at 1
// when released.
TEST_F(ShellWidgetsTest, TweenButtonPressesInAndOut) {
    engine::GameObject* object = engine::GameObject::Create("Button");
    engine::GameObject* art = engine::GameObject::Create("Art");
    auto* tween = object->AddComponent<TweenButton>();
    engine::PointerEventData data;
    tween->OnPointerDown(data);
    Step(0.2f);
    EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, 0.9f, 1e-4);
    tween->OnPointerUp(data);
    Step(0.2f);
    EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, 1.0f, 1e-4);

    // The button is back at scale 1 by now, so finding it still at 1 after the press shows that
    // only the chosen target was scaled.
    tween->tweenObject = art;  // a chosen target scales instead of the button itself
    tween->OnPointerDown(data);
    Step(0.2f);
    EXPECT_NEAR(art->GetTransform()->GetLocalScale().x, 0.9f, 1e-4);
    EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, 1.0f, 1e-4);
}

TEST_F(ShellWidgetsTest, ToastShowsForItsDurationOnGameTimeThenGoes) {
    Toast* toast = Toast::getInstance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->GetGameObject()->GetName(), "Toast");
    // The template colour is #FFCC00. CC is 204, and 204 / 255 = 0.8, which gives the green part;
    // the missing alpha counts as 1.
    EXPECT_EQ(toast->currentColor, (engine::Color{1, 0.8f, 0, 1}));
    // The toast destroys its own object, so the raw pointer can't be used to ask whether it is
    // gone. The handle turns false once the object is destroyed.
    engine::Handle<engine::GameObject> object(toast->GetGameObject());
    // Made invisible first, so that full alpha after 0.2 seconds proves the fade-in. Over the same
    // time the text holder shrinks from 2.5 to its normal size.
    toast->txt->SetAlpha(0);
    toast->showToast("Saved", 1.0f);
    EXPECT_EQ(toast->txt->GetText(), "Saved");
    EXPECT_FLOAT_EQ(toast->mainTextHolder->GetTransform()->GetLocalScale().x, 2.5f);
    Step(0.2f);
    EXPECT_NEAR(toast->mainTextHolder->GetTransform()->GetLocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(toast->txt->GetAlpha(), 1.0f, 1e-4);

    // Of the 1.0 second duration, 0.2 has passed. The three paused seconds don't count, so the
    // toast survives them; 1.1 more seconds of running time bring the total to 1.3 and it goes.
    engine::Time::SetTimeScale(0);  // a paused game holds the toast
    Step(3.0f);
    EXPECT_TRUE(object);
    engine::Time::SetTimeScale(1);
    Step(1.1f);
    EXPECT_FALSE(object);
    EXPECT_NE(Toast::getInstance()->GetGameObject(), nullptr);  // the next call builds a new one
}

TEST_F(ShellWidgetsTest, ToastTextsAndSeparateInstances) {
    Toast* toast = Toast::getInstance();
    toast->ShowComingShoon();
    EXPECT_EQ(toast->txt->GetText(), "COMING SOON");
    toast->ShowNoInternet("no_internet_code");
    EXPECT_EQ(toast->txt->GetText(), "no_internet_code");

    // newInstance gives an extra toast beside the shared one. The frame after it lets start-up
    // code run, which is when a duplicate of a single instance could be removed. getInstance must
    // still return the first toast afterwards.
    Toast* other = Toast::newInstance();
    ASSERT_NE(other, nullptr);
    Step(0.02f);
    engine::Handle<Toast> otherHandle(other);
    EXPECT_TRUE(otherHandle);  // not destroyed as a second copy
    EXPECT_NE(other, toast);
    EXPECT_EQ(Toast::getInstance(), toast);

    // Hiding takes effect at once, without a frame in between, and only deactivates the object.
    toast->forceHideToast();
    EXPECT_FALSE(toast->GetGameObject()->activeSelf());
}

TEST_F(ShellWidgetsTest, ToastRoutineFadesOutThenDestroys) {
    Toast* toast = Toast::getInstance();
    engine::Handle<engine::GameObject> object(toast->GetGameObject());
    // The routine runs on the toast's own object. With a duration of 0.5, the text is still fully
    // opaque at 0.4 seconds, partly faded at 0.6 and destroyed by 0.9, so the fade starts only
    // when the duration is over.
    toast->StartCoroutine(toast->showToastCOR("Hi", 0.5f));
    Step(0.4f);
    EXPECT_EQ(toast->txt->GetText(), "Hi");
    EXPECT_NEAR(toast->txt->GetAlpha(), 1.0f, 1e-4);
    Step(0.2f);
    EXPECT_LT(toast->txt->GetAlpha(), 1.0f);
    Step(0.3f);
    EXPECT_FALSE(object);
}

// Popups that were never assigned count as closed, so a new manager reports 0. Of three open ones,
// one is then hidden and one destroyed, which leaves 1: a slot whose object is gone must not count
// or cause a crash.
TEST_F(ShellWidgetsTest, PopupManagerCountsOpenFullScreenPopups) {
    PopupManager* manager = PopupManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->GetName(), "PopupManager");
    EXPECT_EQ(PopupManager::getInstance(), manager);
    EXPECT_EQ(manager->CountPopupFullShowing(), 0);

    engine::GameObject* mail = engine::GameObject::Create("Mail");
    engine::GameObject* settings = engine::GameObject::Create("Settings");
    engine::GameObject* pass = engine::GameObject::Create("Pass");
    manager->m_PopupMail = mail;
    manager->m_PopupSetting = settings;
    manager->m_PopupBattlePass = pass;
    EXPECT_EQ(manager->CountPopupFullShowing(), 3);
    settings->SetActive(false);
    engine::Destroy(pass);
    // Destruction is completed by running a frame, so the count is read after it.
    Step(0.02f);
    EXPECT_EQ(manager->CountPopupFullShowing(), 1);
}

TEST_F(ShellWidgetsTest, MyPopupMessageButtons) {
    MyPopup* popup = MyPopup::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetGameObject()->GetName(), "MyPopup");
    Step(0.02f);
    int center = 0, left = 0;
    // The form with one callback uses the centre button alone and leaves the side buttons hidden.
    popup->ShowPopupMsg("Title", "Body", [&] { ++center; });
    EXPECT_TRUE(popup->m_PopupMessage->GetGameObject()->activeSelf());
    EXPECT_FALSE(popup->m_BtnLeft->activeSelf());
    EXPECT_TRUE(popup->m_BtnCenter->activeSelf());
    EXPECT_EQ(popup->m_LbMsg->GetText(), "Body");
    // Right after the call the background is still transparent; it fades up to kBGAlpha within the
    // half second stepped below.
    EXPECT_NEAR(popup->m_PopupBG->GetAlpha(), 0.0f, 1e-4);
    Step(0.5f);
    EXPECT_NEAR(popup->m_PopupBG->GetAlpha(), MyPopup::kBGAlpha, 1e-3);
    // One centre click has to do three things: run the action once, play the click sound and close
    // the popup. Closing takes a frame or so, hence the short step before the check.
    popup->OnClickCenter();
    EXPECT_EQ(center, 1);
    EXPECT_EQ(ClicksPlaying(), 1u);
    Step(0.04f);
    EXPECT_FALSE(popup->m_PopupMessage->GetGameObject()->activeSelf());  // closed

    // The form with two labelled actions swaps the centre button for the side ones. The right
    // action is null to check that a button without one can still be pressed.
    popup->ShowPopupMsg(
        "T", "Two", "No", [&] { ++left; }, "Yes", nullptr);
    EXPECT_TRUE(popup->m_BtnLeft->activeSelf());
    EXPECT_FALSE(popup->m_BtnCenter->activeSelf());
    popup->OnClickLeft();
    popup->OnClickRight();  // no action: harmless
    Step(0.04f);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(popup->m_PopupMessage->GetGameObject()->activeSelf());  // side buttons keep it open
}

TEST_F(ShellWidgetsTest, MyPopupLoadingClosesItselfAndSpins) {
    MyPopup* popup = MyPopup::getInstance();
    Step(0.02f);
    // With autoHide the popup closes after timeShow. Without it the same timeShow of 2 seconds is
    // ignored and the popup stays until kLoadingTimeout, so a caller that never closes it can't
    // block the screen for good.
    const struct {
        bool autoHide;
        float timeShow;
        float closesAfter;
    } cases[] = {{true, 2.0f, 2.0f}, {false, 2.0f, MyPopup::kLoadingTimeout}};
    for (const auto& c : cases) {
        popup->ShowPopupLoading("Wait", c.autoHide, c.timeShow);
        EXPECT_EQ(popup->m_LbMsgLoading->GetText(), "Wait");
        // Checks both sides of the limit: still open 0.1 seconds before it, closed 0.1 seconds
        // after it. For the first case that is 1.9 and 2.1 seconds.
        Step(c.closesAfter - 0.1f);
        EXPECT_TRUE(popup->m_PopupLoading->GetGameObject()->activeSelf()) << c.autoHide;
        Step(0.2f);
        EXPECT_FALSE(popup->m_PopupLoading->GetGameObject()->activeSelf()) << c.autoHide;
    }
    // The spinner turns a quarter circle in one second. The two degrees of tolerance allow for
    // time being added up in whole frames.
    popup->ShowPopupLoading("Wait", true, 5.0f);
    Step(1.0f);
    EXPECT_NEAR(popup->m_ImgLoading->GetGameObject()->GetTransform()->GetLocalRotationZ(), 90.0f, 2.0f);

    // Progress uses the same image as the spinner but fills it instead of turning it. The image
    // had just been rotated, so an angle of 0 after another second shows both that it was set
    // upright again and that it stays still.
    popup->ShowPopupProgress("Download", true, 5.0f);
    EXPECT_FLOAT_EQ(popup->m_ImgLoading->GetFillAmount(), 0.0f);
    popup->SetProgress(0.4f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(popup->m_ImgLoading->GetFillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(popup->m_ImgLoading->GetGameObject()->GetTransform()->GetLocalRotationZ(), 0.0f);
}

// The end callback must wait for the full second: not yet at 0.9, once at 1.1. The popup is closed
// by then too. The long step afterwards would catch a second call from anything still running.
TEST_F(ShellWidgetsTest, MyPopupFakeProgressRunsItsEndOnce) {
    MyPopup* popup = MyPopup::getInstance();
    Step(0.02f);
    int ended = 0;
    popup->ShowFakeProgress("Fake", 1.0f, true, [&] { ++ended; });
    Step(0.9f);
    EXPECT_EQ(ended, 0);
    Step(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(popup->m_PopupLoading->GetGameObject()->activeSelf());
    Step(12.0f);
    EXPECT_EQ(ended, 1);
}

// A match of 0 scales by width, 1 by height and 0.5 by both. 2436 / 1125 is about 2.17, longer
// than 16:9 at 1.78, so height is used although the medium choice says Width. At 16:9 exactly, or
// squarer like 1024 / 768 at 1.33, the medium choice decides.
TEST_F(ShellWidgetsTest, CanvasMatchFollowsTheAspectRatio) {
    const struct {
        engine::Size2i screen;
        MyCanvasScaler::MatchType medium;
        float expectedMatch;
    } cases[] = {
        {{2436, 1125}, MyCanvasScaler::MatchType::Width, 1.0f},  // long phone: by height
        {{1920, 1080}, MyCanvasScaler::MatchType::Width, 0.0f},  // exactly 16:9: by width
        {{1024, 768}, MyCanvasScaler::MatchType::Width, 0.0f},   // squarer: by width
        {{1024, 768}, MyCanvasScaler::MatchType::Middle, 0.5f},  // the medium choice applies
        {{1920, 1080}, MyCanvasScaler::MatchType::Height, 1.0f},
    };
    for (const auto& c : cases) {
        // Set before the scaler is updated, because the aspect ratio is worked out from this size.
        engine::UiScreen::SetSizeOverride(c.screen);
        engine::GameObject* object = engine::GameObject::Create("Canvas");
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        // Deliberately wrong, so that finding DESIGN_SIZE afterwards proves UpdateScaler wrote it.
        scaler->SetReferenceResolution({100, 100});
        auto* mine = object->AddComponent<MyCanvasScaler>();
        mine->m_MT_Medium = c.medium;
        mine->UpdateScaler();
        EXPECT_FLOAT_EQ(scaler->GetMatchWidthOrHeight(), c.expectedMatch) << c.screen.w << "x" << c.screen.h;
        EXPECT_EQ(scaler->GetReferenceResolution(), MyCanvasScaler::DESIGN_SIZE);
    }
}

// The area is turned into anchors as fractions of the screen. Left is 50 / 1000 = 0.05, right is
// (50 + 900) / 1000 = 0.95, the bottom is 0 and the top is 480 / 500 = 0.96.
TEST_F(ShellWidgetsTest, SafeAreaIsAppliedOnceOnTheFirstFrame) {
    engine::UiScreen::SetSizeOverride({1000, 500});
    engine::UiScreen::SetSafeArea({50, 0, 900, 480});
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* rect = engine::RectTransform::Ensure(panel);
    auto* detector = panel->AddComponent<MySafeAreaDetector>();
    Step(0.02f);
    EXPECT_TRUE(detector->m_AppliedSafeArea);
    EXPECT_EQ(rect->GetAnchorMin(), engine::Vec2(0.05f, 0));
    EXPECT_EQ(rect->GetAnchorMax(), engine::Vec2(0.95f, 0.96f));
    // This area covers the whole screen, so applying it again would move the lower anchor to 0.
    // Staying at 0.05 shows that m_AppliedSafeArea prevents a second pass.
    engine::UiScreen::SetSafeArea({0, 0, 1000, 500});  // later changes are not followed
    Step(0.1f);
    EXPECT_EQ(rect->GetAnchorMin(), engine::Vec2(0.05f, 0));
}

}  // namespace

namespace {

// Builds the meter by hand instead of from a template, with its labels as children. Tests pass
// frame times straight to Sample, so the results don't depend on how fast the machine runs.
class FrameMeterTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The panel is shown only in test mode. The flag is global, so TearDown turns it off
        // again.
        Constants::TEST_MODE = true;
        engine::GameObject* root = engine::GameObject::Create("Meter");
        meter = root->AddComponent<MyMiniProfiler>();
        auto label = [&](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->GetTransform()->SetParent(root->GetTransform());
            return child->AddComponent<engine::Text>();
        };
        meter->m_LbFPS = label("Fps");
        meter->m_LbLow = label("Low");
        meter->m_LbWarning = label("Warning");
        meter->m_PanelInfo = engine::GameObject::Create("Panel");
    }
    void TearDown() override {
        Constants::TEST_MODE = false;
        AppTest::TearDown();
    }
    MyMiniProfiler* meter = nullptr;
};

// One sample per status. Sample takes the frame's length in seconds, so 1/30 reads as 30 and gives
// the label "30/60". Only Warning and Bad raise a counter, each its own; Good and Medium leave
// both at 0.
TEST_F(FrameMeterTest, FramesAreClassifiedAndCounted) {
    const struct {
        float fps;
        MyMiniProfiler::FPSStatus status;
        int low, warning;
        const char* label;
    } cases[] = {{60, MyMiniProfiler::FPSStatus::Good, 0, 0, "60/60"},
                 {50, MyMiniProfiler::FPSStatus::Medium, 0, 0, "50/60"},
                 {30, MyMiniProfiler::FPSStatus::Warning, 0, 1, "30/60"},
                 {20, MyMiniProfiler::FPSStatus::Bad, 1, 0, "20/60"}};
    for (const auto& c : cases) {
        EXPECT_EQ(MyMiniProfiler::StatusOf(c.fps), c.status) << c.fps;
        // Starting again resets the counters, so every case expects its own 0 or 1. The last case
        // depends on it: its warning count is 0 although the case before had raised it to 1.
        meter->StartCollectData();
        meter->Sample(1.0f / c.fps);
        EXPECT_EQ(meter->m_CountLowFPS, c.low) << c.fps;
        EXPECT_EQ(meter->m_CountWarningFPS, c.warning) << c.fps;
        EXPECT_EQ(meter->m_LbFPS->GetText(), c.label);
    }
    // These look at what the last case left behind, a Bad frame at 20, so that case has to stay at
    // the end of the table.
    EXPECT_EQ(meter->m_LbLow->GetText(), "Low: 1");
    EXPECT_EQ(meter->m_LbFPS->GetColor(), meter->colorBad);
    EXPECT_TRUE(meter->m_PanelInfo->activeSelf());
}

// A sample of 0.1 seconds is 10 frames per second, slower than the 20 that counts as Bad above.
// Either one would raise the low counter if it were taken, so 0 means both were ignored.
TEST_F(FrameMeterTest, PausedOrStoppedMeterCountsNothing) {
    meter->StartCollectData();
    engine::Time::SetTimeScale(0);
    meter->Sample(0.1f);
    // Time runs again before the meter is stopped, so the second sample is refused because of the
    // stop and not because of the pause.
    engine::Time::SetTimeScale(1);
    meter->EndCollectData();
    meter->Sample(0.1f);
    EXPECT_EQ(meter->m_CountLowFPS, 0);

    Constants::TEST_MODE = false;  // a release build never shows the panel
    meter->StartCollectData();
    EXPECT_FALSE(meter->m_PanelInfo->activeSelf());
}

}  // namespace
