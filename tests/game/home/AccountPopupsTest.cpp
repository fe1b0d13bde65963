// The settings, profile, name, language, gift-code and welcome popups of the home hub.
#include "game/home/TutorialTestEnv.h"

#include "app/GameSetting.h"
#include "app/SoundManager.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "home/AccountPopups.h"
#include "home/HomeComponents.h"
#include "home/PopupSettings.h"
#include "home/PopupUserProfile.h"
#include "home/ui_kit/SmallWidgets.h"
#include "net/NFTGameConfig.h"
#include "run/InGameManager.h"

namespace {

// Opens the account popups of the home hub, presses their buttons through direct calls and checks
// what the player sees and what is stored. Remote and Config supply settings, mostly before a
// popup is shown. Server answers are queued on m_Net before the click that needs them, and
// PumpUntil then waits for the effect. Links go to a recording handler and not to a browser.
// Popups are fetched through getInstance, so tests that open one repeatedly remove it and run a
// frame in between.
class AccountPopupsTest : public TutorialTestEnv {
protected:
    void SetUp() override {
        TutorialTestEnv::SetUp();
        // Registered before any popup is fetched, since the popups are built from these
        // components.
        RegisterHomeComponents();
        engine::SetOpenUrlHandler([this](const std::string& url) { m_Opened.push_back(url); });
        Remote("chest_open_type", 2);  // no reveal popup: the presenter finishes at once
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken out before the fixture goes away.
        engine::SetOpenUrlHandler({});
        TutorialTestEnv::TearDown();
    }
    static bool Shown(engine::Component* c) { return c && c->GetGameObject()->activeInHierarchy(); }
    // The addresses the game asked to open, in order. Tests clear it between cases.
    std::vector<std::string> m_Opened;
};

TEST_F(AccountPopupsTest, SettingsTogglesStoreSoundAndMusicAndTheNextPopupShowsThem) {
    PopupSettings* settings = PopupSettings::getInstance();
    ASSERT_NE(settings, nullptr);
    settings->ShowSettings(false);
    EXPECT_TRUE(settings->m_ToggleMusic->GetIsOn());
    // Setting the toggle is enough: its change callback stores the choice, with no confirm step.
    settings->m_ToggleMusic->SetIsOn(false);
    settings->m_ToggleSound->SetIsOn(false);
    EXPECT_FALSE(SoundManager::GetMusicOn());
    EXPECT_FALSE(SoundManager::GetSoundOn());
    settings->OnClickExit();
    Frame();

    // A fresh start of the settings from the stored preferences.
    SoundManager::isMusicOn = true;
    SoundManager::isSoundOn = true;
    // Both statics were just forced to on, so the off state found below can only come from the
    // stored preferences that this call reads.
    GameSetting::getInstance()->LoadSetting();
    settings = PopupSettings::getInstance();
    settings->ShowSettings(false);
    EXPECT_FALSE(settings->m_ToggleMusic->GetIsOn());
    EXPECT_FALSE(settings->m_ToggleSound->GetIsOn());
    settings->m_ToggleMusic->SetIsOn(true);
    EXPECT_TRUE(SoundManager::GetMusicOn());
}

// The language button needs more than one enabled language, and the gift-code button follows its
// remote flag. The login button can be pressed only while no account is linked; after that it
// shows the player's name.
TEST_F(AccountPopupsTest, SettingsShowWhatTheAccountAndConfigurationAllow) {
    struct Case {
        const char* name;
        std::string languages;
        int giftCodeButton;
        std::string authId;
        bool languageShown, giftShown, loginPressable;
        const char* loginLabel;
    };
    const Case cases[] = {
        {"one language, guest", "en", 1, "", false, true, true, "LOGIN"},
        {"two languages, linked account", "en,vi", 0, "social-7", true, false, false, "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remote(MyFirebase::LANGUAGE_ENABLE(), c.languages);
        Remote(MyFirebase::SHOW_BUTTON_GIFTCODE, c.giftCodeButton);
        auto player = DBHelper::GetPlayer();
        player->auth_id = c.authId;
        // The changed record is saved before the popup is shown, because the popup decides its
        // login button from the stored player.
        DBHelper::SavePlayer(player);
        PopupSettings* settings = PopupSettings::getInstance();
        settings->ShowSettings(false);
        EXPECT_EQ(Shown(settings->m_BtnLocalize.Get()), c.languageShown);
        EXPECT_EQ(Shown(settings->btnGiftCode.Get()), c.giftShown);
        EXPECT_EQ(settings->m_BtnLogin->GetInteractable(), c.loginPressable);
        EXPECT_EQ(settings->txtLogin->GetText(), c.loginLabel);
        // The popup is removed and a frame runs, so the next case shows its settings from the new
        // configuration.
        settings->RemovePopup();
        Frame();
    }
}

TEST_F(AccountPopupsTest, SettingsInARunPauseAndHideTheAccountButtons) {
    // Called for its effect only: the run manager exists before the settings ask it to pause.
    InGameManager::getInstance();
    PopupSettings* settings = PopupSettings::getInstance();
    settings->ShowSettings(true);
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    for (const auto& button : settings->btnHideIngames) EXPECT_FALSE(button->activeSelf()) << button->GetName();
    settings->RemovePopup();
    EXPECT_FALSE(InGameManager::IS_PAUSE) << "removing the settings resumes the run";
    // The pause flag and the time scale are separate, and both must return, or the run would stay
    // frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// An address opens only if it is a web or mail link as a whole. The last case begins like a web
// link and is still refused because of the blanks and other characters after it.
TEST_F(AccountPopupsTest, LinksOpenOnlyWhenSetAndOnlyAsWebOrMailLinks) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://support.example/help", true},
        {"mailto:help@support.example", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.example/a b; rm -rf ~", false},
    };
    PopupSettings* settings = PopupSettings::getInstance();
    settings->ShowSettings(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        m_Opened.clear();
        // Changed while the popup is already open: the address is read at the click, not when the
        // popup is shown.
        Remote(MyFirebase::KEY_SUPPORT_URL, c.url);
        settings->OnClickActionButton("support");
        EXPECT_EQ(m_Opened.size(), c.opened ? 1u : 0u);
    }
    m_Opened.clear();
    settings->OnClickActionButton("telegram");
    settings->OnClickActionButton("no_such_action");
    // One entry in all: the first action opens its fixed address, and the unknown one is ignored.
    EXPECT_EQ(m_Opened, std::vector<std::string>{NFTGameConfig::CF_URL_TELEGRAM});
}

TEST_F(AccountPopupsTest, ALinkButtonWithoutAnAddressIsNotShown) {
    auto linkButton = [](PopupSettings* settings, const std::string& action) -> engine::GameObject* {
        // Passing true includes inactive children; without it a hidden button could not be found
        // and would look like a missing one.
        for (ActionButton* button : settings->GetGameObject()->GetComponentsInChildren<ActionButton>(true))
            if (button->action == action) return button->GetGameObject();
        return nullptr;
    };
    for (const std::string url : {"", "https://support.example/help"}) {
        SCOPED_TRACE(url);
        Remote(MyFirebase::KEY_SUPPORT_URL, url);
        PopupSettings* settings = PopupSettings::getInstance();
        settings->ShowSettings(false);
        engine::GameObject* support = linkButton(settings, "support");
        // Tells a button that is missing from one that is merely hidden, and guards the access
        // below.
        ASSERT_NE(support, nullptr);
        EXPECT_EQ(support->activeSelf(), !url.empty());
        ASSERT_NE(linkButton(settings, "language"), nullptr);
        settings->RemovePopup();
        Frame();
    }
}

TEST_F(AccountPopupsTest, ChoosingALanguageStoresItAndRelabelsTheSettings) {
    Remote(MyFirebase::LANGUAGE_ENABLE(), std::string("en,vi"));
    Config("lang_name_en", "English");
    Config("lang_name_vi", "Tieng Viet");
    PopupSettings* settings = PopupSettings::getInstance();
    settings->ShowSettings(false);
    EXPECT_EQ(settings->txtLanguage->GetText(), "[EN] LANGUAGE");
    settings->OnClickActionButton("language");
    PopupLanguage* language = PopupLanguage::GetIfExists();
    ASSERT_NE(language, nullptr);
    // One button for each enabled language, in the configured order, so index 1 is "vi".
    ASSERT_EQ(language->listButtons.size(), 2u);
    EXPECT_EQ(language->listButtons[1]->txtLabel->GetText(), "Tieng Viet");
    // One click does three things: it stores the language, relabels the settings popup that is
    // still open, and closes the language popup without waiting for a frame.
    language->listButtons[1]->OnClick();
    EXPECT_EQ(GamePlayerPrefs::GetLocalize(), "vi");
    EXPECT_EQ(settings->txtLanguage->GetText(), "[VI] LANGUAGE");
    EXPECT_EQ(PopupLanguage::GetIfExists(), nullptr);
}

TEST_F(AccountPopupsTest, ProfileShowsTheExperienceBarInWholePercent) {
    Config("player_level_up_func", "130+(player_level-1)*10");
    // Makes the formula just configured take effect in place of one parsed earlier.
    MyUtils::ResetFormulasForTests();
    struct Case {
        int level;
        int exp;
        int need, percent;
    };
    const Case cases[] = {{1, 65, 130, 50}, {0, 65, 130, 50}, {3, 100, 150, 66}};
    for (const Case& c : cases) {
        auto progress = PopupUserProfile::GetExpProgress(c.level, c.exp);
        EXPECT_EQ(progress.need, c.need) << c.level;
        EXPECT_EQ(progress.percent, c.percent) << c.level;
    }
    m_Game->level = 1;
    m_Game->exp = 65;
    PopupUserProfile* profile = PopupUserProfile::getInstance();
    profile->Show();
    EXPECT_EQ(profile->txtProfileName->GetText(), "Ann");
    EXPECT_EQ(profile->txtLevel->GetText(), "1");
    EXPECT_EQ(profile->fillBar->displayText->GetText(), "50%");
    EXPECT_FALSE(profile->btnLogout->activeSelf()) << "logout is for test builds";
}

TEST_F(AccountPopupsTest, LogoutLeavesOnlyTheLogoutAndRestartFlags) {
    // Two preferences are written first, so their absence afterwards shows that the logout removed
    // them.
    GamePlayerPrefs::SetInt("pref_open_game_count", 3);
    GamePlayerPrefs::SaveLocalize("vi");
    PopupUserProfile* profile = PopupUserProfile::getInstance();
    profile->Show();
    profile->OnClickLogOut();
    EXPECT_EQ(GamePlayerPrefs::GetInt(GamePlayerPrefs::PREF_CLICK_LOGOUT, 0), 1);
    EXPECT_FALSE(GamePlayerPrefs::HasKey("pref_open_game_count"));
    EXPECT_FALSE(GamePlayerPrefs::HasKey(GamePlayerPrefs::PREF_MY_LOCALIZE));
    EXPECT_EQ(GamePlayerPrefs::GetCurHeroID(), "");
    EXPECT_FALSE(GamePlayerPrefs::IsSaveOneSignalId());
    // The player record and the token are gone too, so code that runs after a logout must expect a
    // null player.
    EXPECT_EQ(DBHelper::GetPlayer(), nullptr);
    EXPECT_TRUE(APIHelper::GetPlayerToken().empty());
}

// The cases share one player and build on each other: the second renames Ann to Bea, so the third
// expects Bea. The price depends on the changes already made: 0 for the first, then the configured
// 100. A refused name still runs the callback and closes the popup but leaves the name as it was.
TEST_F(AccountPopupsTest, NameChange) {
    Config("name_change_ruby", "100");
    struct Case {
        const char* name;
        int changesBefore;
        std::string input;
        const char* serverReply;  // nullptr: nothing is sent
        const char* price;
        const char* nameAfter;
        bool closed;
    };
    const Case cases[] = {
        {"empty input does nothing", 0, "", nullptr, "0", "Ann", false},
        {"first change is free", 0, "Bea", R"({"success":1,"error_code":0,"data":{"name":"Bea"}})", "0", "Bea", true},
        {"taken name", 1, "Cid", R"({"success":0,"error_code":1100})", "100", "Bea", true},
    };
    m_Game->ruby = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Game->name_change_count = c.changesBefore;
        // Emptied for each case, so the check further down tells whether this case sent anything.
        m_Net.requests.clear();
        if (c.serverReply) m_Net.Reply(200, c.serverReply);
        int renamed = 0;
        PopupChangeName* popup = PopupChangeName::getInstance();
        popup->Show([&] { ++renamed; });
        EXPECT_EQ(popup->txtRuby->GetText(), c.price);
        popup->txtName->SetText(c.input);
        popup->OnClickUpdate();
        // Without a reply there is nothing to wait for, and waiting would run into a failure.
        if (c.serverReply) {
            ASSERT_TRUE(PumpUntil([&] { return renamed > 0; }));
        }
        EXPECT_EQ(m_Net.requests.empty(), c.serverReply == nullptr);
        EXPECT_EQ(DBHelper::GetPlayer()->username, c.nameAfter);
        EXPECT_EQ(renamed, c.closed ? 1 : 0);
        EXPECT_EQ(popup->GetGameObject()->activeSelf(), !c.closed);
        popup->RemovePopup();
        Frame();
    }
}

TEST_F(AccountPopupsTest, GiftCodeGoesThroughTheRulesLayer) {
    m_Game->ruby = 10;
    PopupGiftCode* popup = PopupGiftCode::getInstance();
    popup->Show();
    popup->txtName->SetText("BAD");
    m_Net.Reply(200, R"({"success":0,"error_code":1400})");
    popup->ClickRedeem();
    ASSERT_TRUE(PumpUntil([&] { return !m_Net.requests.empty(); }));
    // A refusal changes nothing that could be waited for, so the test gives the reply a short time
    // and a frame to be handled before it checks that all stayed the same.
    PumpFor(0.05);
    Frame();
    EXPECT_EQ(PopupGiftCode::GetIfExists(), popup) << "a refused code keeps the popup open";
    EXPECT_EQ(m_Game->ruby, 10);

    popup->txtName->SetText("WELCOME");
    m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"rewards":{"ruby":5}}})");
    ReplyGold(0);
    popup->ClickRedeem();
    // Frames run inside the condition, because the popup closes only as the game goes on, not on
    // network progress alone.
    ASSERT_TRUE(PumpUntil([&] {
        Frame();
        return PopupGiftCode::GetIfExists() == nullptr;
    }));
    // The 10 held before plus the 5 from the reward. The refused code added nothing.
    EXPECT_EQ(m_Game->ruby, 15);
    // The accepted code is also recorded as received under its own name.
    EXPECT_TRUE(DBHelper::GetPlayerGiftCode("WELCOME")->is_receive);
}

// The steps are in seconds here: at 4.8 s the banner is still up, at 5.6 s it is gone, which puts
// the five-second limit between the two checks.
TEST_F(AccountPopupsTest, WelcomeBannerHidesItselfAfterFiveSeconds) {
    PopupWelcome* welcome = PopupWelcome::getInstance();
    welcome->Show();
    Step(4.8f);
    EXPECT_TRUE(welcome->GetGameObject()->activeSelf());
    Step(0.8f);
    EXPECT_FALSE(welcome->GetGameObject()->activeSelf());
    EXPECT_EQ(PopupWelcome::GetIfExists(), welcome) << "the banner is hidden, not destroyed";
}

}  // namespace
