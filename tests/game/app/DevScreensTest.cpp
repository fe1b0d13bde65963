// The version labels and the developer server picker.
#include <gtest/gtest.h>

#include "app/Constants.h"
#include "app/DevScreens.h"
#include "engine/core/GameObject.h"
#include "game/app/AppTestEnv.h"
#include "net/APIHelper.h"
#include "net/APIService.h"

namespace {

// Runs the picker and both version labels against process-wide state: the flags in Constants and
// the APIService singleton. A test begins as a test build with logging off, and one that wants
// release behaviour clears TEST_MODE itself before it runs the code under test.
class DevScreensTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        APIService::ResetForTests();
        // Set before a test can add a picker, because the picker already acts on this flag while
        // it is being added, as the release-build test shows.
        Constants::TEST_MODE = true;
        Constants::SHOW_LOG = false;
    }
    void TearDown() override {
        // The flags are globals that outlive the fixture, so a value left at true would leak into
        // the next test of the same process.
        Constants::TEST_MODE = false;
        Constants::SHOW_LOG = false;
        AppTest::TearDown();
        APIService::ResetForTests();
    }
    // A picker built by code with the toggles and inputs its template gives it.
    PopupSelectServer* MakePicker() {
        // The component is added before its child widgets exist, so its fields are filled in by
        // hand below. Callers then step one frame, which lets the picker's start-up run with those
        // fields set.
        engine::GameObject* root = engine::GameObject::Create("Picker");
        auto* picker = root->AddComponent<PopupSelectServer>();
        auto child = [&](const char* name) {
            engine::GameObject* c = engine::GameObject::Create(name);
            c->GetTransform()->SetParent(root->GetTransform());
            return c;
        };
        picker->m_ToggleCustomizeEndpoint = child("Customize")->AddComponent<engine::Toggle>();
        picker->m_ToggleShowLog = child("ShowLog")->AddComponent<engine::Toggle>();
        picker->m_EdtGameEndpoint = child("Game")->AddComponent<engine::InputField>();
        picker->m_EdtHubEndPoint = child("Hub")->AddComponent<engine::InputField>();
        picker->m_LbCurServer = child("Mode")->AddComponent<engine::Text>();
        picker->m_PanelSelectServer = child("Select");
        picker->m_PanelCustomizeServer = child("CustomizePanel");
        // Setting the toggles without notifying gives them a known state and runs no handler, so
        // the log flag and the mode stay as they are while the picker is being put together.
        picker->m_ToggleCustomizeEndpoint->SetIsOnWithoutNotify(false);
        picker->m_ToggleShowLog->SetIsOnWithoutNotify(false);
        return picker;
    }
};

TEST_F(DevScreensTest, ModeButtonsWrapAround) {
    PopupSelectServer* picker = MakePicker();
    Step(0.02f);
    // The object was created as "Picker", so the new name shows that the picker's own start-up has
    // run.
    EXPECT_EQ(picker->GetGameObject()->GetName(), "PopupSelectServer");
    picker->m_CurServerMode = DataServices::API::ServerMode::Dev;
    picker->OnClickPrev();
    EXPECT_EQ(picker->m_CurServerMode, DataServices::API::ServerMode::Product);
    EXPECT_EQ(APIService::getInstance().m_ServerMode, DataServices::API::ServerMode::Product);
    EXPECT_EQ(picker->m_LbCurServer->GetText(), "Product");
    // Four steps from Product come back to Product, and a fifth lands on Dev. Together with the
    // step back from Dev to Product above, this checks the wrap in both directions.
    for (int i = 0; i < 4; ++i) picker->OnClickNext();
    EXPECT_EQ(picker->m_CurServerMode, DataServices::API::ServerMode::Product);
    picker->OnClickNext();
    EXPECT_EQ(picker->m_CurServerMode, DataServices::API::ServerMode::Dev);
}

TEST_F(DevScreensTest, TogglesSwitchPanelsModeAndLog) {
    PopupSelectServer* picker = MakePicker();
    Step(0.02f);
    // Starting from Test makes the switch to Dev visible; from Dev the check below would pass even
    // if the toggle did nothing.
    picker->m_CurServerMode = DataServices::API::ServerMode::Test;
    picker->m_ToggleCustomizeEndpoint->SetIsOn(true);
    EXPECT_EQ(picker->m_CurServerMode,
              DataServices::API::ServerMode::Dev);  // customising starts from the dev server
    EXPECT_TRUE(picker->m_PanelCustomizeServer->activeSelf());
    EXPECT_FALSE(picker->m_PanelSelectServer->activeSelf());
    picker->m_ToggleShowLog->SetIsOn(true);
    EXPECT_TRUE(Constants::SHOW_LOG);
}

TEST_F(DevScreensTest, TypedEndpointsMustBeHttpOrHttps) {
    const struct {
        const char* url;
        bool valid;
    } cases[] = {{"http://127.0.0.1:8080", true},
                 {"https://game.example", true},
                 {"ftp://game.example", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"http://", false},
                 {"", false},
                 {"game.example", false}};
    for (const auto& c : cases) EXPECT_EQ(PopupSelectServer::IsValidEndpoint(c.url), c.valid) << c.url;
}

TEST_F(DevScreensTest, StartTakesValidTypedEndpointsThenStartsAndGoes) {
    PopupSelectServer* picker = MakePicker();
    Step(0.02f);
    picker->m_ToggleCustomizeEndpoint->SetIsOn(true);
    // Copied before the click, so the later comparison shows that the refused hub address left the
    // old one in place.
    const std::string hubBefore = APIService::getInstance().QUILLON_HUB_ENDPOINT;
    picker->m_EdtGameEndpoint->SetText("http://127.0.0.1:9000");
    picker->m_EdtHubEndPoint->SetText("file:///tmp/hub");
    int started = 0;
    picker->m_OnStartGame = [&] { ++started; };
    // The handle is taken while the object is alive and turns false once it is destroyed, which a
    // raw pointer could not tell.
    engine::Handle<engine::GameObject> object(picker->GetGameObject());
    picker->OnClickStart();
    Step(0.02f);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(object);
    EXPECT_EQ(APIService::getInstance().API_ENDPOINT, "http://127.0.0.1:9000");
    // The two fields are judged separately: a bad hub address is logged and dropped, yet the good
    // game address is taken and the game still starts.
    EXPECT_EQ(APIService::getInstance().QUILLON_HUB_ENDPOINT, hubBefore);
    EXPECT_TRUE(LogContains("hub endpoint refused"));
}

TEST_F(DevScreensTest, ReleaseBuildPickerRemovesItself) {
    // Cleared before AddComponent, since the object must already be inactive when that call
    // returns.
    Constants::TEST_MODE = false;
    engine::GameObject* root = engine::GameObject::Create("Picker");
    engine::Handle<engine::GameObject> object(root);
    auto* picker = root->AddComponent<PopupSelectServer>();
    EXPECT_FALSE(root->activeSelf());
    picker->Start();
    Step(0.02f);
    EXPECT_FALSE(object);
}

TEST_F(DevScreensTest, VersionTextsOfReleaseAndTestBuilds) {
    APIService::getInstance().m_ServerMode = DataServices::API::ServerMode::Dev;
    Constants::TEST_MODE = false;
    const std::string build = BuildInfo::APP_VERSION + BuildInfo::IOS_BUILD_NUMBER + "." +
                              std::to_string(Constants::APP_VERSION_CODE) + "-Chain0-" +
                              APIService::ProviderIdName();
    // Without a player row there is no name, and no colon before "Version".
    EXPECT_EQ(AppVersionLabel::BuildVersionText(),
              "Version Dev-" + build + "(" + APIHelper::CONFIG_SET_NAME + ")");
    Constants::TEST_MODE = true;
    const std::string testText = AppVersionLabel::BuildVersionText();
    // With a start position of 0, rfind can match only at the front, so this is a "starts with"
    // check. The test build's text has no "Version " before the mode.
    EXPECT_EQ(testText.rfind("-Dev-" + build + "(", 0), 0u) << testText;
    EXPECT_NE(testText.find(") Date:" + BuildInfo::BUILD_TIME), std::string::npos) << testText;

    engine::GameObject* labelObject = engine::GameObject::Create("Version");
    auto* label = labelObject->AddComponent<AppVersionLabel>();
    label->text = labelObject->AddComponent<engine::Text>();
    Step(0.02f);
    EXPECT_EQ(label->text->GetText(), testText);

    engine::GameObject* short_ = engine::GameObject::Create("Short");
    short_->AddComponent<engine::Text>();
    // The Text is already on the object, so LbVersion finds and fills it while being added, with
    // no frame stepped. AppVersionLabel above is given its Text by hand and needs a frame.
    auto* lb = short_->AddComponent<LbVersion>();
    EXPECT_EQ(lb->lbVersion->GetText(), "v." + BuildInfo::APP_VERSION);
}

}  // namespace
