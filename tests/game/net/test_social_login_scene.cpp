// The social-user widget, the code-started social login and its request record against the local social
// layer (which answers every login with a failure), and the login scene's two ways in.
#include <gtest/gtest.h>

#include <fstream>

#include "NetTestEnv.h"
#include "app/GamePlayerPrefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "net/FBLoginInfo.h"
#include "net/FBUserUI.h"
#include "net/LoginFBHelper.h"
#include "net/LoginPopups.h"
#include "net/NetComponents.h"
#include "net/SocialSignIn.h"

namespace {

// Records what the error manager asks the shell to show.
class RecordingPopups : public ErrorPopups {
public:
    // Holds the texts in call order. The two message calls and the update notice store their own
    // text, while the buy-more call stores a fixed marker.
    std::vector<std::string> messages;

    void ShowMessage(const std::string& text, const std::string&, const std::string&,
                     std::function<void()>) override {
        messages.push_back(text);
    }
    void ShowMessageWith2Btns(const std::string& text, const std::string&, std::function<void()>,
                              const std::string&, std::function<void()>) override {
        messages.push_back(text);
    }
    void SetMessageTitle(const std::string&) override {}
    void ShowUpdate(const std::string& text, const std::string&, const std::string&,
                    std::function<void()>) override {
        messages.push_back(text);
    }
    void ShowBuyMore() override { messages.push_back("buy more"); }
    void HideHeaderAndGoToSplash() override {}
    void OpenUpdatePage() override {}
    // Returning the key unchanged keeps any text that passes through here equal to the constant a
    // test compares it with.
    std::string LocalizeShort(const std::string& key) override { return key; }
};

class SocialLoginTest : public NetTestEnv {
protected:
    void SetUp() override {
        NetTestEnv::SetUp();
        m_Net.Install();
        OpenDb();
        engine::Engine::Instance().Reset();
        RegisterNetComponents();
        m_Popups = std::make_shared<RecordingPopups>();
        ErrorMgr::SetPopups(m_Popups);
        // A refused address: a picture request ends at once and never leaves the machine.
        m_GraphHost = MyFacebookUtil::GRAPH_HOST;
        MyFacebookUtil::GRAPH_HOST = "http://127.0.0.1:1";
        // Counts the starts of story mode instead of opening it, so a test can tell whether a
        // login path went on into the game.
        Scenes::SceneLogin::s_OpenStoryMode = [this] { ++m_StoryRuns; };
    }
    void TearDown() override {
        // The hook captured this fixture, so it is dropped before the fixture goes away. A later
        // call would otherwise write to a destroyed counter.
        Scenes::SceneLogin::s_OpenStoryMode = nullptr;
        MyFacebookUtil::GRAPH_HOST = m_GraphHost;
        engine::Engine::Instance().Reset();
        ErrorMgr::SetPopups(nullptr);
        NetTestEnv::TearDown();
    }

    // Takes a resource path without its extension: "Prefabs/UI/Home/PopupLoginSelect" becomes that
    // path plus ".json" below the test's assets folder. The parent folders are created first
    // because an output stream does not create them and would silently write nothing.
    void WriteTemplate(const std::string& resource, const std::string& json) {
        auto file = m_Dir / "assets" / (resource + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    // The field value "BtnPlayService" refers to the child of the same name, so the two have to be
    // renamed together. Tests that need the popup to be absent simply don't call this.
    void WriteLoginSelectTemplate() {
        WriteTemplate("Prefabs/UI/Home/PopupLoginSelect",
                      R"({"name": "PopupLoginSelect",
                          "components": [{"type": "PopupLoginSelect",
                                          "fields": {"btnPlayService": "BtnPlayService"}}],
                          "children": [{"name": "BtnPlayService"}]})");
    }

    // A widget with its three parts, as a template would build it.
    FBUserUI* MakeWidget() {
        engine::GameObject* root = engine::GameObject::Create("FBUser");
        auto part = [root](const char* name) {
            engine::GameObject* child = engine::GameObject::Create(name);
            child->transform().SetParent(&root->transform());
            return child;
        };
        engine::Text* name = part("Name")->AddComponent<engine::Text>();
        RemoteImage* avatar = part("Avatar")->AddComponent<RemoteImage>();
        engine::Button* button = part("BtnLogin")->AddComponent<engine::Button>();
        FBUserUI* widget = root->AddComponent<FBUserUI>();
        // The references are filled before the frame below runs, because the widget already shows
        // or hides these parts during its first frame.
        widget->m_LbUserName = name;
        widget->m_ImgAvatar = avatar;
        widget->m_BtnLogin = button;
        engine::Engine::Instance().Frame(0.02f);  // the widget's first frame
        return widget;
    }
    static Scenes::SceneLogin& Scene() {
        return *engine::GameObject::Create("SceneLogin")->AddComponent<Scenes::SceneLogin>();
    }
    // Reads the part's own active flag, so the answer does not depend on whether a parent is
    // hidden.
    static bool Shown(engine::Component* part) { return part->GetGameObject()->activeSelf(); }

    std::shared_ptr<RecordingPopups> m_Popups;
    std::string m_GraphHost;
    int m_StoryRuns = 0;
};

// The id alone decides whether a user counts as signed in. "fb-43" with an empty name still hides
// the button and shows the label, which is then blank, while an empty id leaves only the button.
TEST_F(SocialLoginTest, WidgetShowsTheCachedUserOrTheLoginButton) {
    struct Case {
        const char* id;
        const char* name;
        bool signedIn;
    };
    for (const Case& c : {Case{"", "", false}, Case{"fb-42", "Mai", true}, Case{"fb-43", "", true}}) {
        SCOPED_TRACE(c.id);
        // An empty record is stored first so that nothing cached by the previous case can leak
        // into this one.
        MyFacebookUtil::SaveFBUserInfo(FBUserInfo{});
        FBUserInfo cached;
        cached.m_FBID = c.id;
        cached.m_FBName = c.name;
        MyFacebookUtil::SaveFBUserInfo(cached);
        FBUserUI* widget = MakeWidget();
        EXPECT_EQ(Shown(widget->m_BtnLogin.Get()), !c.signedIn);
        EXPECT_EQ(Shown(widget->m_LbUserName.Get()), c.signedIn);
        EXPECT_EQ(Shown(widget->m_ImgAvatar.Get()), c.signedIn);
        EXPECT_EQ(widget->m_LbUserName->GetText(), c.name);
        EXPECT_EQ(widget->m_ImgAvatar->m_URL, c.signedIn ? cached.getAvatarURL(FBUserUI::kAvatarSize) : "");
    }
}

TEST_F(SocialLoginTest, FailedLoginKeepsTheButtonAndTellsWhy) {
    FBUserUI* widget = MakeWidget();
    widget->OnClickLogin();
    PumpFor(0.01);
    EXPECT_EQ(widget->LastLoginError(), MyFacebookUtil::kNotAvailable);
    EXPECT_TRUE(Shown(widget->m_BtnLogin.Get()));
    EXPECT_FALSE(Shown(widget->m_LbUserName.Get()));
    EXPECT_FALSE(MyFacebookUtil::IsLoginFB());
    // The failure is settled inside the social layer, so the game's server must not be asked to
    // log in with it.
    EXPECT_TRUE(m_Net.requests.empty());
}

// The social layer has a single success callback, so the widget must chain to the one it finds and
// not replace it. After its destruction the event must still reach that earlier callback without
// touching the dead widget.
TEST_F(SocialLoginTest, WidgetFollowsSocialSuccessUntilItIsDestroyed) {
    MyFacebookUtil* social = MyFacebookUtil::getInstance();
    int earlierListener = 0;
    // Installed before the widget exists, since only a callback already in place can show that the
    // widget preserves it.
    social->OnLoginSuccess = [&earlierListener](const FBUserInfo&) { ++earlierListener; };
    FBUserUI* widget = MakeWidget();
    ASSERT_TRUE(Shown(widget->m_BtnLogin.Get()));

    FBUserInfo user("fb-9", "Lan");
    // The cache and the event carry the same user, so the expectations hold whichever of the two
    // the widget reads.
    MyFacebookUtil::SaveFBUserInfo(user);
    social->OnLoginSuccess(user);
    EXPECT_EQ(earlierListener, 1);
    EXPECT_FALSE(Shown(widget->m_BtnLogin.Get()));
    EXPECT_EQ(widget->m_LbUserName->GetText(), "Lan");

    engine::Destroy(widget->GetGameObject());
    // The frame lets the destruction be carried out before the event fires again.
    engine::Engine::Instance().Frame(0.02f);
    social->OnLoginSuccess(user);  // reaches the earlier listener only
    EXPECT_EQ(earlierListener, 2);
}

TEST_F(SocialLoginTest, HelperAnswersItsHandlerOnceWithTheSocialResult) {
    auto* helper = engine::GameObject::Create("Helper")->AddComponent<UI::Home::LoginFBHelper>();
    int calls = 0;
    LoginFBResult seen;
    helper->LoginFacebook([&](const LoginFBResult& result) {
        ++calls;
        seen = result;
    });
    PumpFor(0.01);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seen.success);
    // A failed result carries no user, so a handler has to look at the success flag before it
    // reads one.
    EXPECT_FALSE(seen.userInfo);
    EXPECT_EQ(seen.error_msg, MyFacebookUtil::kNotAvailable);
    // The stored handler is released once it has been answered, which keeps a later result from
    // calling it a second time.
    EXPECT_FALSE(helper->LoginFacebookComplete);
}

TEST_F(SocialLoginTest, LoginInfoRecordKeepsItsMembersInOrder) {
    FBLoginInfo info;
    info.facebook_user_id = "fb-1";
    info.fb_token = "tok";
    info.name = "An";
    info.avatar = "http://pic";
    info.email = "an@example.com";
    info.country_code = "vn";
    info.client_version = 39;
    OrderedJson json = info.ConvertToJSON();
    std::vector<std::string> keys;
    // The ordered JSON type iterates in insertion order, so this list shows the order in which the
    // record writes its members, not an alphabetical one.
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"facebook_user_id", "fb_token", "name", "avatar", "email",
                                              "country_code", "client_version"}));
    auto back = FBLoginInfo::ParseData(json.dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fb_token, "tok");
    EXPECT_EQ(back->client_version, 39);
    // Input of the wrong shape gives an empty result and not a half-filled record. The first text
    // is an array where an object is needed, the second has a word where the version number
    // belongs.
    EXPECT_FALSE(FBLoginInfo::ParseData("[1]"));
    EXPECT_FALSE(FBLoginInfo::ParseData(R"({"client_version": "new"})"));
}

TEST_F(SocialLoginTest, PlayNowStartsTheFirstRunAsAGuest) {
    // Starts from true so that the 0 expected below proves the click cleared the flag.
    GamePlayerPrefs::SetReloadPlayerData(true);
    Scene().ClickPlayNow();
    EXPECT_EQ(GamePlayerPrefs::GetInt(Scenes::SceneLogin::PREF_CHOOSE_LOGIN_STATUS), 1);
    // The default of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_SHOULD_RELOAD_PLAYER_DATA, -1), 0);
    EXPECT_EQ(m_StoryRuns, 1);
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(SocialLoginTest, LoginEndsByTheProviderChosen) {
    struct Case {
        const char* name;
        // A member pointer lets one loop body press a different button in each case.
        void (UI::Home::PopupLoginSelect::*press)();
        const char* notice;  // nullptr: nothing shown
    };
    // Neither sign-in exists on this platform: each says so, without a server login.
    const std::vector<Case> cases = {
        {"closed", &UI::Home::PopupLoginSelect::ClickClose, nullptr},
        {"social network", &UI::Home::PopupLoginSelect::ClickFB, MyFacebookUtil::kNotAvailable},
        {"games service", &UI::Home::PopupLoginSelect::ClickPlayGameServices,
         ExternalModules::PlayGameServices::PlayGameServices::kNotAvailable},
    };
    WriteLoginSelectTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives for the whole test, so the messages of the previous case must go
        // before the count below is checked.
        m_Popups->messages.clear();
        Scene().ClickLogin();
        // The choice is stored as soon as login is clicked, before a provider is picked, so even
        // the closed popup leaves a 2 behind.
        EXPECT_EQ(GamePlayerPrefs::GetInt(Scenes::SceneLogin::PREF_CHOOSE_LOGIN_STATUS), 2);
        UI::Home::PopupLoginSelect* popup = UI::Home::PopupLoginSelect::instance.Get();
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->btnPlayService->activeSelf());  // this platform reports itself as "android"
        (popup->*c.press)();
        // The login resumes only while the loop is pumped, so its notice and the popup's removal
        // are checked after this.
        PumpFor(0.01);
        // The instance must be empty again, or the next case would find the old popup instead of
        // opening its own.
        EXPECT_FALSE(UI::Home::PopupLoginSelect::instance);
        ASSERT_EQ(m_Popups->messages.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(m_Popups->messages[0], c.notice);
        }
        EXPECT_TRUE(m_Net.requests.empty());
        EXPECT_EQ(m_StoryRuns, 0);
    }
}

TEST_F(SocialLoginTest, LoginWithoutTheProviderPopupEndsQuietly) {
    auto task = Scenes::SceneLogin::DoLogin();  // no template in this assets folder
    // Waiting for the task with an assertion shows that a missing popup ends the login, where an
    // endless wait for a choice would fail here.
    ASSERT_TRUE(PumpUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(m_Popups->messages.empty());
    EXPECT_TRUE(m_Net.requests.empty());
}

TEST_F(SocialLoginTest, BackToTheBootSceneForgetsTheHeroAndReloadsFromTheServer) {
    // Each value starts at the opposite of what is expected below: time stopped, reload off, the
    // id marked as saved and a hero chosen. A pass therefore means that the call changed all four.
    engine::Time::SetTimeScale(0);
    GamePlayerPrefs::SetReloadPlayerData(false);
    GamePlayerPrefs::SetSaveOneSignalId(true);
    GamePlayerPrefs::SaveCurHeroID("hero-3");
    Scenes::SceneLogin::GoToFlashScreen();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_SHOULD_RELOAD_PLAYER_DATA, -1), 1);
    EXPECT_FALSE(GamePlayerPrefs::IsSaveOneSignalId());
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "");
}

}  // namespace
