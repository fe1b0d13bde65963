// The last shell pieces: the terms popup and where agreeing leads, the animation-event sound, the boot
// background that a downloaded picture may replace, and the two developer tools of test builds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/AudioSource.h"
#include "app/Constants.h"
#include "app/DevTestTools.h"
#include "app/GamePlayerPrefs.h"
#include "app/HandleEventWithAudio.h"
#include "app/PopupMessage.h"
#include "app/PopupTerm.h"
#include "app/SceneSplash.h"
#include "app/SplashLoader.h"
#include "content/BundleArchive.h"
#include "content/GameUtils.h"
#include "content/RemoteImage.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameConfig.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/app/AppTestEnv.h"
#include "game/content/LoopbackServer.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "services/MVGameLog.h"
#include "services/analytics/MVGameLogCode.h"
#include "services/remote_config/MyFirebase.h"

namespace {

// Opened in binary so the bytes arrive unchanged on each platform. A path that can't be opened
// gives an empty string and no error here, so a misspelled prefab name shows up only later, when
// the popup is built.
std::string ReadShipped(const std::string& relative) {
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- terms popup ------------------------------------------------------------------------------------

class PopupTermTest : public apptest::AppTest {
protected:
    using PopupTerm = GameUI::Home::PopupTerm;

    // The popups under test use the real prefabs, so a renamed child or field in the shipped JSON
    // breaks these tests. ScreenLoading is a minimal stand-alone template with an inactive root,
    // and the two empty scenes are the destinations the popup can open.
    void SetUp() override {
        AppTest::SetUp();
        OpenDb();
        WriteAsset("Prefabs/UI/Home/PopupTerm.json", ReadShipped("Prefabs/UI/Home/PopupTerm.json"));
        WriteAsset("Prefabs/UI/Common/PopupMessage.json", ReadShipped("Prefabs/UI/Common/PopupMessage.json"));
        WriteAsset("Prefabs/Manager/ScreenLoading.json", R"({"name": "ScreenLoading",
            "components": [{"type": "ScreenLoading", "fields": {"m_Root": "Root"}}],
            "children": [{"name": "Root", "active": false}]})");
        WriteEmptyScene("Home");
        WriteEmptyScene("SplashScreen");
        APIService::getInstance().API_ENDPOINT = "http://127.0.0.1:1";  // nothing listens: a fast failure
        // Only the event name is kept; parameters are dropped. The lambda captures the fixture, so
        // the sink has to be removed before the fixture is destroyed.
        MVGameLog::SetSink([this](const std::string& name, const LogParams&) { m_Events.push_back(name); });
    }
    // The flush comes first, while the sink can still write into m_Events; only then is the sink
    // removed. The rest clears state that outlives one test: the player token, the splash state,
    // the remote defaults and the URL handler.
    void TearDown() override {
        MVGameLog::Flush();
        MVGameLog::SetSink(nullptr);
        APIHelper::ClearPlayerToken();
        SceneSplash::ResetForTests();
        MyFirebase::LocalRemoteConfig::SetDefaults(nullptr);
        engine::SetOpenUrlHandler({});
        AppTest::TearDown();
    }

    // Flushes first so that an event still waiting in the log counts as sent. The list is never
    // cleared here, so the answer covers everything since the test began or since it last emptied
    // m_Events.
    bool Sent(const std::string& event) {
        MVGameLog::Flush();
        return std::find(m_Events.begin(), m_Events.end(), event) != m_Events.end();
    }
    std::string Active() const { return engine::SceneManager::Instance().GetActiveScene().name; }
    // Null means either that the path leads nowhere or that the object there has no Button.
    // Callers that click the result directly rely on the shipped prefab having both.
    static engine::Button* ButtonAt(PopupTerm* popup, const char* path) {
        engine::Transform* found = popup->GetTransform()->Find(path);
        return found ? found->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    }
    // Saves a list holding this one row. The id is fixed at 1, so a second call for the same name
    // writes the same row again, which is how the mission12_to_home test goes from "0" to "1".
    void SetConfig(const std::string& name, const std::string& value) {
        auto row = std::make_shared<DBGameConfig>();
        row->id = 1;
        row->name = name;
        row->value = value;
        RowList<DBGameConfig> rows{row};
        DBHelper::SaveConfigs<DBGameConfig>(&rows);
    }

    std::vector<std::string> m_Events;
};

// Runs the same steps without and then with a player token. import_ok has to match whether a token
// was held when the popup was shown, while the failed refresh is reported in both cases.
TEST_F(PopupTermTest, ShowNotesTheTokenAndReportsTheConfigRefresh) {
    for (bool tokenHeld : {false, true}) {
        // The token stays set once given, so the pass without one has to run first.
        if (tokenHeld) APIHelper::SetPlayerToken("player-1|secret");
        // Emptied right before the popup is built, so the check below sees only messages from
        // loading the template. The front() call there is evaluated only when that check fails,
        // which means the log has an entry.
        m_Log.clear();
        PopupTerm* popup = PopupTerm::getInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(m_Log.empty()) << m_Log.front();  // the shipped template loads cleanly
        EXPECT_EQ(popup->GetGameObject()->GetName(), "PopupTerm");
        // Without this the second pass would find the load_config_fail event of the first and pass
        // without a refresh of its own.
        m_Events.clear();
        popup->Show();
        EXPECT_TRUE(popup->GetGameObject()->activeSelf());
        EXPECT_EQ(popup->import_ok, tokenHeld);
        // The request fails in the background because the endpoint has no listener, so the test
        // steps frames until the event arrives.
        ASSERT_TRUE(StepUntil([&] { return Sent(MVGameLogCode::load_config_fail); }));
        // The popup is removed and frames are run so that the next pass gets its own newly loaded
        // popup to check.
        popup->RemovePopup();
        Step(0.1f);
    }
}

// The push flag, the hero id and the open message are set up beforehand because a default value
// would prove nothing: each has to be visibly cleared by the one click on Agree.
TEST_F(PopupTermTest, AgreeLogsForgetsThePushIdAndHeroHidesThePopupsAndOpensHome) {
    GamePlayerPrefs::SetSaveOneSignalId(true);
    GamePlayerPrefs::SaveCurHeroID("hero-9");
    PopupMessage::Show("old error", "", "OK", nullptr);
    PopupTerm* popup = PopupTerm::getInstance();
    popup->Show();
    engine::Button* agree = ButtonAt(popup, "Panel/BtnAgree");
    ASSERT_NE(agree, nullptr);
    agree->Click();
    EXPECT_TRUE(Sent(MVGameLogCode::accept_term_fail));  // no token was held
    EXPECT_FALSE(Sent(MVGameLogCode::accept_term));
    EXPECT_FALSE(GamePlayerPrefs::IsSaveOneSignalId());
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "");
    EXPECT_FALSE(popup->GetGameObject()->activeSelf());
    EXPECT_EQ(PopupTerm::getInstance(), popup);  // hidden, not removed
    // The click only starts the scene change, so frames are stepped until Home is active. The
    // message popup is checked after that, once the whole path has run.
    ASSERT_TRUE(StepUntil([&] { return Active() == "Home"; }));
    EXPECT_EQ(PopupMessage::GetIfExists(), nullptr);
}

// Nothing happening is the expected result for "0", so two full seconds are stepped to give a
// wrongly started load time to finish. The second half makes the same call with "1", which shows
// that the config value alone decides.
TEST_F(PopupTermTest, HomeIsLoadedOnlyWhileMission12ToHomeIsOne) {
    SetConfig("mission12_to_home", "0");
    PopupTerm::DoGoToHome();
    Step(2.0f);
    EXPECT_NE(Active(), "Home");
    SetConfig("mission12_to_home", "1");
    PopupTerm::DoGoToHome();
    EXPECT_TRUE(StepUntil([&] { return Active() == "Home"; }));
}

TEST_F(PopupTermTest, FlashScreenRetryAndTheTwoLinks) {
    int headerHidden = 0;
    SceneSplash::GetHooks().hideHeader = [&] { ++headerHidden; };
    std::vector<std::string> opened;
    // The handler writes into a local list, so it must not be called after this test ends;
    // TearDown replaces it with an empty one.
    engine::SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    PopupTerm* popup = PopupTerm::getInstance();
    popup->Show();

    popup->ClickPrivacy();  // no link configured: nothing opens
    EXPECT_TRUE(opened.empty());
    RemoteDefaults links{{"policy_url", std::string("https://example.org/policy")},
                         {"tos_url", std::string("https://example.org/tos")}};
    MyFirebase::LocalRemoteConfig::SetDefaults(&links);
    // These go through the buttons, not the methods, so they also check the wiring in the shipped
    // prefab. Comparing the whole list catches swapped links as well as a link opened twice.
    ButtonAt(popup, "Panel/BtnPrivacy")->Click();
    ButtonAt(popup, "Panel/BtnTOS")->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/policy", "https://example.org/tos"}));

    popup->AskRetry();
    EXPECT_TRUE(Sent(MVGameLogCode::retry_term));

    // Saved again so that the empty id checked below must come from GoToFlashScreen. The header
    // hook, the hero id and the popup are checked right after the call; only the scene change
    // needs frames.
    GamePlayerPrefs::SaveCurHeroID("hero-9");
    popup->GoToFlashScreen();
    EXPECT_EQ(headerHidden, 1);
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "");
    EXPECT_FALSE(popup->GetGameObject()->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return Active() == "SplashScreen"; }));
}

// --- animation-event sound --------------------------------------------------------------------------

const char* kStepperJson = R"({
  "name": "stepper",
  "bones": [{"name": "root"}],
  "events": {"step": {}, "swing": {}},
  "animations": {
    "walk": {"duration": 1, "events": [{"time": 0.25, "name": "swing"}, {"time": 0.5, "name": "step"}]}
  }
})";

class HandleEventWithAudioTest : public apptest::AppTest {
protected:
    // The handler gets its source, clip and event name before any frame has run, so a test can
    // still change a field before the handler starts. The clip is asked for as "Sounds/step",
    // without the extension of the file written above.
    void SetUp() override {
        AppTest::SetUp();
        WriteAsset("Sounds/step.wav", apptest::MakeWav(0.05));
        engine::GameObject* object = engine::GameObject::Create("Stepper");
        m_Animation = object->AddComponent<engine::anim::SkeletonAnimation>();
        std::string error;
        m_Animation->SetSkeletonData(engine::anim::SkeletonJson::Parse(kStepperJson, "stepper.json", &error));
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a
        // handler that was never created.
        ASSERT_TRUE(m_Animation->IsValid()) << error;
        m_Source = object->AddComponent<AudioSource>();
        m_Handler = object->AddComponent<HandleEventWithAudio>();
        m_Handler->skeletonAnimation = m_Animation;
        m_Handler->audioSource = m_Source;
        m_Handler->audioClip = GameUtils::LoadAudio("step", "Sounds/step");
        m_Handler->eventName = "step";
    }
    // Starts "walk" again from zero on track 0 without looping, so event times count from this
    // call. Walk(0.3f) passes "swing" at 0.25 but not "step" at 0.5; Walk(0.6f) passes both.
    void Walk(float seconds) {
        m_Animation->GetAnimationState()->SetAnimation(0, "walk", false);
        Step(seconds);
    }

    engine::anim::SkeletonAnimation* m_Animation = nullptr;
    AudioSource* m_Source = nullptr;
    HandleEventWithAudio* m_Handler = nullptr;
};

TEST_F(HandleEventWithAudioTest, TheNamedEventPlaysTheClipAtAPitchNearTheBase) {
    ASSERT_NE(m_Handler->audioClip, nullptr);
    // The played pitch varies around the base, so the test accepts 0.1 either way. A base of 1.5
    // puts the band at 1.4 to 1.6, which a source left at pitch 1 would miss.
    m_Handler->basePitch = 1.5f;
    // The handler begins to listen during a frame, so one has to run before the walk starts.
    Step(0.02f);
    ASSERT_TRUE(m_Handler->IsListening());
    Walk(0.3f);  // only "swing" has fired
    EXPECT_FALSE(m_Source->IsPlaying());
    Walk(0.6f);
    EXPECT_TRUE(m_Source->IsPlaying());
    EXPECT_EQ(m_Source->clip, m_Handler->audioClip);
    EXPECT_GE(m_Source->pitch, 1.4f);
    EXPECT_LE(m_Source->pitch, 1.6f);
}

TEST_F(HandleEventWithAudioTest, DebugLogNamesEveryEventAndAnUnknownEventNameNeverPlays) {
    std::vector<std::string> lines;
    engine::SetLogListener([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    m_Handler->logDebugMessage = true;
    // The skeleton defines only "step" and "swing". The name is changed before the first frame, so
    // the handler never starts out with a valid event.
    m_Handler->eventName = "jump";
    Step(0.02f);
    EXPECT_FALSE(m_Handler->HasEventData());
    Walk(0.6f);
    EXPECT_FALSE(m_Source->IsPlaying());
    // Lines are matched by substring, so a prefix added by the logger does no harm. Both events
    // must be logged although neither is the one configured.
    for (const char* line : {"Event fired! swing", "Event fired! step", "the skeleton has no event \"jump\""})
        EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.find(line) != std::string::npos; }),
                  lines.end())
            << line;
}

TEST_F(HandleEventWithAudioTest, WithoutASourceItNeverListens) {
    // The AudioSource component is still on the same object; only the handler's reference is
    // cleared. The silence therefore also shows that the handler doesn't look for a source by
    // itself.
    m_Handler->audioSource = {};
    Step(0.02f);
    EXPECT_FALSE(m_Handler->IsListening());
    Walk(0.6f);
    EXPECT_FALSE(m_Source->IsPlaying());
}

// --- boot background --------------------------------------------------------------------------------

class SplashLoaderTest : public apptest::AppTest {
protected:
    // No frame runs here, so each test can store a name or write a picture before the loader
    // starts. The image begins without a sprite, which is why a null sprite later means it was
    // left alone.
    void SetUp() override {
        AppTest::SetUp();
        APIService::getInstance().ASSETS_ENDPOINT = server.Base();
        engine::GameObject* object = engine::GameObject::Create("Background");
        m_Image = object->AddComponent<engine::Image>();
        m_Loader = object->AddComponent<GameUI::Common::SplashLoader>();
        m_Loader->imgSplash = m_Image;
    }

    LoopbackServer server;
    engine::Image* m_Image = nullptr;
    GameUI::Common::SplashLoader* m_Loader = nullptr;
};

TEST_F(SplashLoaderTest, NoStoredNameKeepsTheTemplatePictureAndSendsNothing) {
    Step(0.2f);
    EXPECT_EQ(m_Image->GetSprite(), nullptr);
    EXPECT_EQ(server.TotalRequests(), 0);
}

// A name is stored as well, so a download would be possible; no request at all shows that the
// local file is chosen first and not merely swapped in later.
TEST_F(SplashLoaderTest, ALocalSplashWinsOverTheDownload) {
    WriteAsset("Images/UI/Splash.png", apptest::MakePng(32, 16));
    GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_SPLASH_SCREEN_BG, "winter.png");
    Step(0.2f);
    EXPECT_NE(m_Image->GetSprite(), nullptr);
    EXPECT_EQ(server.TotalRequests(), 0);
}

// Preferences hold only the file name, and the loader adds the /images/splash/ part. The width of
// 64 confirms that the sprite comes from the served picture.
TEST_F(SplashLoaderTest, TheStoredPictureIsDownloadedAndShown) {
    server.Serve("/images/splash/winter.png", apptest::MakePng(64, 32));
    GamePlayerPrefs::SetString(GamePlayerPrefs::PREF_SPLASH_SCREEN_BG, "winter.png");
    ASSERT_TRUE(StepUntil([&] { return m_Image->GetSprite() != nullptr; }));
    EXPECT_EQ(server.Requests("/images/splash/winter.png"), 1);
    EXPECT_FLOAT_EQ(m_Image->GetSprite()->rect.w, 64);
}

// Both slashes become %2F while the dots stay, so the name can't climb out of /images/splash/ into
// another folder.
TEST_F(SplashLoaderTest, AStoredNameStaysOnePathSegment) {
    EXPECT_EQ(GameUI::Common::SplashLoader::SplashUrl("../../secret"),
              server.Base() + "/images/splash/..%2F..%2Fsecret");
}

// --- developer tools --------------------------------------------------------------------------------

class DevTestToolsTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Constants::TEST_MODE = true;
        // The trailing slash is deliberate: the addresses expected below have a single slash
        // between host and path, so the tool has to join the two without doubling it.
        APIService::getInstance().API_ENDPOINT = server.Base() + "/";
        Loader::s_DevContentServer = server.Base();
    }
    void TearDown() override {
        Constants::TEST_MODE = false;
        // These are static values that other tests would inherit, and the address used here
        // belongs to a server that is destroyed with the fixture.
        Loader::s_DevContentServer = "http://127.0.0.1:8090";
        AppTest::TearDown();
    }
    template <typename T>
    T* Make() {
        return engine::GameObject::Create("Tool")->AddComponent<T>();
    }

    LoopbackServer server;
};

TEST_F(DevTestToolsTest, TheLoadTestFiresItsBurstAtTheGachaBoxAddress) {
    // The defaults are checked first, then the burst is cut from 100 to 5 to keep the test quick.
    auto* screen = Make<SceneTestAPI>();
    EXPECT_EQ(screen->m_APICallCount, 100);
    EXPECT_EQ(screen->m_GachaBoxID, "GachaBoxW1Wrapper");
    screen->m_APICallCount = 5;
    const std::string path = "/v2/player/gachabox_reward/GachaBoxW1Wrapper";
    EXPECT_EQ(screen->GachaBoxUrl(), server.Base() + path);
    // The return value is the number of requests started, available at once. The replies come
    // later, so the server's count is polled until it reaches 10, five from each button.
    EXPECT_EQ(screen->OnClick_APIGachaBox(), 5);
    EXPECT_EQ(screen->OnClick_APIRunStat(), 5);  // same path, empty query
    EXPECT_TRUE(StepUntil([&] { return server.Requests(path) == 10; }));
}

TEST_F(DevTestToolsTest, TheLoadTestRefusesReleaseBuildsAndNonWebAddresses) {
    auto* screen = Make<SceneTestAPI>();
    screen->m_GachaBoxID = "box/../../admin";
    EXPECT_EQ(screen->GachaBoxUrl(), server.Base() + "/v2/player/gachabox_reward/box%2F..%2F..%2Fadmin");
    // Host and port are still those of the test server, so only the scheme can be the reason for
    // the refusal.
    APIService::getInstance().API_ENDPOINT = "ftp://" + server.HostAndPort();
    EXPECT_EQ(screen->OnClick_APIGachaBox(), 0);
    EXPECT_TRUE(LogContains("not http or https"));
    // The web address is put back before test mode is turned off, so the second zero can only come
    // from the build check.
    APIService::getInstance().API_ENDPOINT = server.Base();
    Constants::TEST_MODE = false;
    EXPECT_EQ(screen->OnClick_APIGachaBox(), 0);
    // Gives a request sent by mistake time to reach the server before the count is read.
    Step(0.2f);
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(DevTestToolsTest, TheStreamingBundleOpensOnTheNextFrameOrReportsItsFailure) {
    auto* loader = Make<Loader>();
    loader->LoadABFromStreamingAsset();
    // Checked right after the call: the bundle is not opened inside it but on a later frame, so
    // even a missing file is not yet reported.
    EXPECT_FALSE(LogContains("Failed to load AssetBundle!"));
    Step(0.04f);
    EXPECT_TRUE(LogContains("Failed to load AssetBundle!"));

    // The failure message from the first half is still in the log, so success is judged by the
    // bundle's contents and not by the log.
    WriteAsset("StreamingAssets/level_1", BundleArchive::Pack({{"Level_1.json", "{}"}}));
    loader->LoadABFromStreamingAsset();
    Step(0.04f);
    ASSERT_EQ(loader->m_StreamingBundle.size(), 1u);
    EXPECT_EQ(loader->m_StreamingBundle[0].path, "Level_1.json");
}

TEST_F(DevTestToolsTest, LevelDesignThenItsShareAreDownloadedFromTheDevelopmentServer) {
    // The bundles hold one and two entries, so sizes of 1 and 2 also show that neither was stored
    // in the other's place. Waiting for the share is enough, since it is loaded second.
    server.Serve("/assets/StandaloneWindows/leveldesign", BundleArchive::Pack({{"a.json", "1"}}));
    server.Serve("/assets/StandaloneWindows/leveldesign_share",
                 BundleArchive::Pack({{"b.json", "2"}, {"c", "3"}}));
    auto* loader = Make<Loader>();
    loader->LoadLevelDesign();
    ASSERT_TRUE(StepUntil([&] { return loader->m_LevelDesignShare.size() == 2; }));
    EXPECT_EQ(loader->m_LevelDesign.size(), 1u);

    Loader::s_DevContentServer = "file:///etc";
    loader->LoadLevelDesign();
    EXPECT_TRUE(LogContains("not an http or https address"));
    Constants::TEST_MODE = false;
    loader->LoadLevelDesign();
    Step(0.1f);
    // The two requests are the bundles of the first load; neither later call added one.
    EXPECT_EQ(server.TotalRequests(), 2);
}

}  // namespace
