// The pause of a run and the in-run settings popup with its shipped template: the count-down that holds
// time, tweens and characters; the popup's title, reward line and perk icons; the exit button's rule; the
// continue request of a resumed run, answered once.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameComponents.h"
#include "app/GamePlayerPrefs.h"
#include "app/SceneConfig.h"
#include "data/DBHelper.h"
#include "data/OfferData.h"
#include "data/tables/DBGameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "game/app/AppTestEnv.h"
#include "game/net/NetTestEnv.h"
#include "game/perks/PerkRunFixture.h"
#include "hero/CharacterBase.h"
#include "perks/ItemPerk.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "run/RunModel.h"
#include "net/APIHelper.h"
#include "net/APIService.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PopupSettingInGame.h"
#include "services/remote_config/MyFirebase.h"

namespace {

// Pause state lives in statics, the flag and the engine's time scale, so it is reset on both sides
// of a test: a test that fails while paused would otherwise freeze the ones after it.
class PauseTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameComponents();
        InGameManager::IS_PAUSE = false;
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        InGameManager::IS_PAUSE = false;
        engine::Time::SetTimeScale(1);
        AppTest::TearDown();
    }

    // A play scene with its count-down panel and digit.
    InGameBase* PlayScene() {
        engine::GameObject* root = engine::GameObject::Create("StoryMode");
        auto* scene = root->AddComponent<InGameBase>();
        engine::GameObject* panel = engine::GameObject::Create("TimerResume", root->GetTransform());
        // The panel starts hidden, so seeing it active later proves that the count-down switched
        // it on.
        panel->SetActive(false);
        scene->m_UITimerResume = panel;
        // The digit sits under the panel and therefore appears and disappears with it.
        scene->m_LbTimerResume = engine::GameObject::Create("Digit", panel->GetTransform())->AddComponent<engine::Text>();
        return scene;
    }
};

// The mover stands for tweens and the walker for characters. Both are checked just before each
// digit runs out, the moment at which an early release would show.
TEST_F(PauseTest, TheCountDownHoldsTimeTweensAndCharactersUntilItEnds) {
    InGameBase* scene = PlayScene();
    CharacterBase* character = engine::GameObject::Create("Walker")->AddComponent<CharacterBase>();
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    // Ten units in ten seconds with linear easing means one unit per second, so positions can be
    // read as elapsed time.
    engine::DOMove(*mover->GetTransform(), engine::Vec3{10, 0, 0}, 10)->SetEase(engine::Ease::Linear);
    Step(1);
    const float before = mover->GetTransform()->GetPosition().x;
    // Guards the later checks: a tween that never ran would also look as if it were properly held.
    ASSERT_GT(before, 0.5f);

    InGameManager::PauseGame();
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(character->IS_PAUSE);
    // The resume merely starts the count-down; flag, time scale and characters stay paused until
    // it ends. As the time scale is 0 meanwhile, the count-down cannot depend on scaled time.
    InGameManager::ResumeGame(3);
    for (const char* digit : {"3", "2", "1"}) {
        EXPECT_TRUE(scene->m_UITimerResume->activeSelf());
        EXPECT_EQ(scene->m_LbTimerResume->GetText(), digit);
        // Each pass takes 0.98 + 0.02 = 1 s, so the checks fall on the last moments of a digit and
        // the next pass starts on the following one.
        Step(0.98f);
        EXPECT_TRUE(InGameManager::IS_PAUSE);
        EXPECT_TRUE(character->IS_PAUSE);
        EXPECT_NEAR(mover->GetTransform()->GetPosition().x, before, 1e-4f) << "the tween moved while paused";
        Step(0.02f);
    }
    // Exactly 3 s have passed here; a little more lets the final tick land whichever side of the
    // boundary the frame times add up to.
    Step(0.04f);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(character->IS_PAUSE);
    EXPECT_FALSE(scene->m_UITimerResume->activeSelf());
    // At one unit per second the mover should gain about 0.5, so a threshold of 0.2 leaves room
    // for a frame or two of delay.
    Step(0.5f);
    EXPECT_GT(mover->GetTransform()->GetPosition().x, before + 0.2f) << "the tween did not resume";
}

TEST_F(PauseTest, APauseDuringTheCountDownStopsItAndAResumeOfZeroIsAtOnce) {
    InGameBase* scene = PlayScene();
    InGameManager::PauseGame();
    InGameManager::ResumeGame(3);
    Step(1);
    InGameManager::PauseGame();  // still paused: nothing changes, the count-down goes on
    // A resume of zero skips the panel and also has to stop the three second count-down that is
    // still running.
    InGameManager::ResumeGame(0);
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(scene->m_UITimerResume->activeSelf());
    // The stopped count-down does not end a later pause.
    InGameManager::PauseGame();
    // The first count-down had two seconds left when it was stopped, so three seconds is enough
    // for a leftover routine to show itself by lifting this new pause.
    Step(3);
    EXPECT_TRUE(InGameManager::IS_PAUSE);
}

// Adds to the pause fixture what the popup reads: shipped templates, a user's game data and a run
// with one known room. Tests change the run through GameDataManager and then open the popup.
class SettingsPopupTest : public PauseTest {
protected:
    void SetUp() override {
        PauseTest::SetUp();
        for (const char* folder : {"Prefabs/UI/InGame", "Prefabs/UI/Perk", "Prefabs/UI/Common", "Prefabs/UI/Items", "Sprites/UI"})
            CopyShippedAssets(folder);
        m_Env.SetUp();
        auto gameData = std::make_shared<DBGameData>();
        gameData->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(gameData);
        // The scene builds its own run when it wakes; the tests' run is set after that.
        m_Scene = PlayScene();
        Step(0.04f);
        GameDataManager& run = *GameDataManager::getInstance();
        run.ResetPerks();
        run.m_CurWorld = 2;
        // A single room, number 3 of world 2, at index 0. The popup title and the exit button's
        // rule are both taken from this room.
        auto room = std::make_shared<RoomModel>();
        room->m_WorldID = 2;
        room->m_RoomNumber = 3;
        run.m_ListRooms = {room};
        run.m_CurRoomIndex = 0;
        // An empty reward, so that amounts found in it later are the ones a test put there.
        run.m_GameReward = std::make_shared<OfferData>();
    }
    void TearDown() override {
        // The popup goes before the perk environment and the base fixture are taken down, and it
        // is not created if the test never opened it.
        if (PopupSettingInGame* popup = PopupSettingInGame::GetIfExists()) popup->ReleaseInstance();
        m_Env.TearDown();
        PauseTest::TearDown();
    }

    // False for a missing button too, so a template without the button fails a test that expects
    // it to be visible.
    static bool Shown(const engine::Handle<engine::Button>& button) {
        return button && button->GetGameObject()->activeSelf();
    }

    perktest::PerkTestEnv m_Env;
    InGameBase* m_Scene = nullptr;
};

TEST_F(SettingsPopupTest, ThePauseButtonShowsThePopupOverThePausedRunAndResumeHandsTimeBack) {
    PopupSettingInGame::OpenFromPlayScene();
    PopupSettingInGame* popup = PopupSettingInGame::GetIfExists();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetGameObject()->activeSelf());
    // CanShowSetting is false while the popup is open and true again after Hide, which keeps it
    // from being opened on top of itself.
    EXPECT_FALSE(popup->CanShowSetting());
    EXPECT_TRUE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    ASSERT_TRUE(popup->m_LbTitle);
    // World name and room total come from the same getters that the game offers, so the test pins
    // the layout of the title and not the contents of the tables.
    EXPECT_EQ(popup->m_LbTitle->GetText(),
              GameDataManager::getInstance()->GetWorldName() + " - Room 3/" +
                  std::to_string(GameDataManager::GetMaxRoom(2)));
    // Hiding hands time back at once: no count-down is stepped through before the checks.
    popup->Hide();
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(popup->CanShowSetting());
    EXPECT_EQ(PopupSettingInGame::getInstance(), popup) << "hiding keeps the one popup";
}

TEST_F(SettingsPopupTest, OpeningThePopupShowsTheRunsGoldWithoutWritingIntoTheRunsRewards) {
    GameDataManager& run = *GameDataManager::getInstance();
    // The run's reward gets values that differ from the live totals, so a popup that wrote its
    // line into this object, or copied from it, would be noticed.
    run.m_GameReward->gold = 7;
    run.m_GameReward->healthKit = 2;
    run.m_GameReward->exp = 5;
    run.m_CoinCollected = 40.8f;
    run.m_AccountEXP = 12.5f;
    PopupSettingInGame* popup = PopupSettingInGame::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->ShowSettings(true);
    ASSERT_TRUE(popup->reward);
    // The fractions are cut off, not rounded: 40.8 becomes 40 and 12.5 becomes 12. The two health
    // kits of the run's reward do not show up in the popup's own reward.
    EXPECT_EQ(popup->reward->gold, 40);
    EXPECT_EQ(popup->reward->exp, 12);
    EXPECT_EQ(popup->reward->healthKit, 0);
    EXPECT_EQ(run.m_GameReward->gold, 7);
    EXPECT_EQ(run.m_GameReward->healthKit, 2);
    EXPECT_EQ(run.m_GameReward->exp, 5);
    ASSERT_TRUE(popup->listRewardHolder);
    EXPECT_TRUE(popup->listRewardHolder->activeSelf());
    EXPECT_GT(popup->listRewardHolder->GetTransform()->ChildCount(), 0);
}

TEST_F(SettingsPopupTest, TheExitButtonIsHiddenOnlyOnTheVeryFirstRunOfWorldOne) {
    struct Case {
        int playCount, world, remote;
        bool shown;
    };
    // The button is hidden when three things hold together: no plays so far, world 1 and the
    // remote switch at 1. The first case has all three, and each of the others breaks exactly one
    // of them.
    for (const Case& c : {Case{0, 1, 1, false}, Case{0, 1, 0, true}, Case{1, 1, 1, true}, Case{0, 2, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "plays " << c.playCount << " world " << c.world << " remote " << c.remote);
        GamePlayerPrefs::SetInt(GamePlayerPrefs::CLICK_PLAY_COUNT, c.playCount);
        // The remote value has to be in place before the popup opens, since the button's state is
        // settled on opening.
        m_Env.remoteDefaults[MyFirebase::DISABLE_EXIT_FIRST_RUN] = c.remote;
        MyFirebase::LocalRemoteConfig::SetDefaults(&m_Env.remoteDefaults);
        // The rule follows the world of the current room. The run's m_CurWorld stays 2 throughout,
        // and the first case still counts as world 1.
        GameDataManager::getInstance()->m_ListRooms.front()->m_WorldID = c.world;
        PopupSettingInGame::OpenFromPlayScene();
        PopupSettingInGame* popup = PopupSettingInGame::GetIfExists();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->m_BtnExitBattle), c.shown);
        if (c.shown) {
            EXPECT_TRUE(popup->m_BtnExitBattle->IsInteractable());
        }
        EXPECT_FALSE(Shown(popup->btnLinkAccount));
        // The next case reuses the same popup, so it must be closed first to be opened, and its
        // button worked out, afresh.
        popup->Hide();
    }
}

TEST_F(SettingsPopupTest, PerkIconsFollowTheRunsPerksAndARebuildPutsPassiveOnesFirst) {
    GameDataManager& run = *GameDataManager::getInstance();
    // The perks must be seeded before the run loads them, or the lookups by code below would have
    // nothing to find.
    perktest::SeedPerks({{"A"}, {"B"}, {"C"}});
    run.LoadAllPerksData();
    // The popup has to exist before the first perk is added, because the test is about icons that
    // follow the run while the popup is not being shown.
    PopupSettingInGame* popup = PopupSettingInGame::getInstance();
    ASSERT_NE(popup, nullptr);
    // Lists the perk codes in icon order. An icon without data gives "none", so a broken entry
    // appears as a readable mismatch instead of a crash.
    auto codes = [popup] {
        std::vector<std::string> out;
        for (const auto& item : popup->m_ListPerk)
            out.push_back(item && item->m_PerkData ? item->m_PerkData->m_NameCode : "none");
        return out;
    };
    run.AddPerk(PerkRunState::GetPerkData("A"), false);
    run.AddPerk(PerkRunState::GetPerkData("B"), false);
    EXPECT_EQ(codes(), (std::vector<std::string>{"A", "B"}));
    // A passive perk is not added on its own; the next show finds the counts differ and rebuilds.
    run.AddPerk(PerkRunState::GetPerkData("C"), true);
    EXPECT_EQ(codes().size(), 2u);
    popup->ShowSettings(true);
    // The rebuild changes the order as well as the count: C was added last but leads because it is
    // passive, while A and B keep the order in which they were added.
    EXPECT_EQ(codes(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(popup->m_PanelPerks->GetTransform()->ChildCount(), 3);
    run.ResetPerks();
    // The reset clears both the list and the icon objects under the panel at once, without another
    // show.
    EXPECT_TRUE(popup->m_ListPerk.empty());
    EXPECT_EQ(popup->m_PanelPerks->GetTransform()->ChildCount(), 0);
}

TEST_F(SettingsPopupTest, AResumedRunsContinueRequestOpensThePopupOnceAfterALoad) {
    int opened = 0;
    // The hook replaces the real opening of the popup with a counter, so no play scene is needed.
    SceneConfig::s_ShowContinueSettings = [&opened] { ++opened; };
    WriteEmptyScene("Home");
    SceneConfig* config = SceneConfig::getInstance();
    config->SetContinueRequest(true);
    // The first load answers the request and the second finds it already cleared; a request that
    // survived would bring the count to 2.
    for (int load = 0; load < 2; ++load) {
        bool done = false;
        config->LoadSceneAsync("Home", nullptr, [&done] { done = true; });
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }
    // The lambda refers to a local counter, so it is removed before the test returns.
    SceneConfig::s_ShowContinueSettings = nullptr;
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(config->m_ContinueRequestExist);
}

// Puts a signed-in player with a saved run, number 42, in front of a fake transport. Replies are
// queued beforehand and the requests are read back afterwards, so a test can check what was sent,
// in which order and with which body.
class AbandonRunTest : public SettingsPopupTest {
protected:
    void SetUp() override {
        SettingsPopupTest::SetUp();
        // The service is a singleton, so what an earlier test left in it is cleared before this
        // test sets its endpoint.
        APIService::ResetForTests();
        APIService::getInstance().API_ENDPOINT = "http://game.test";
        APIHelper::SetPlayerToken("p1|dev|sess");
        // The game data of the signed-in player.
        auto gameData = std::make_shared<DBGameData>();
        gameData->data = std::make_shared<DBUserProperty>();
        // The uid is the one named in the player token set above, so the data belongs to the
        // signed-in player. This object takes the place of the one the base fixture installed.
        gameData->playerUid = "p1";
        gameData->gold = 320;
        DBHelper::ReplaceGameData(gameData);
        m_Net.Install();
        WriteEmptyScene("Home");
        GameDataManager& run = *GameDataManager::getInstance();
        run.m_CurRunModel = std::make_shared<RunModel>();
        run.m_CurRunModel->run_id = 42;
        run.m_CurRunModel->world_id = 2;
        // Marks the run as one that can be continued. Leaving it must clear this flag, and a
        // failed exit must keep it.
        run.IS_PLAY_SAVED_MISSION = true;
    }
    void TearDown() override {
        // Pending work gets a moment to finish while the fake transport is still there. The
        // transport hook is static and outlives the fixture's m_Net, so it is cleared before m_Net
        // goes.
        PumpFor(0.01);
        APIService::SendTransport() = nullptr;
        APIService::ResetForTests();
        SettingsPopupTest::TearDown();
    }

    // The paths in the order in which the requests were made, without host or query, so tests can
    // compare them directly.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : m_Net.requests) paths.push_back(APIService::UrlPath(request.url));
        return paths;
    }

    FakeTransport m_Net;
};

TEST_F(AbandonRunTest, ExitingPushesTheGameDataThenCancelsTheRunAndGoesHome) {
    // Replies are used in order: the first answers the push of the game data, the second the
    // cancelling of the run.
    m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"gold":320}})");
    m_Net.Reply(200, R"({"success":1,"error_code":0,"data":{"run_id":42}})");
    GameDataManager::getInstance()->m_CoinCollected = 55;  // collected in the run, lost by leaving it
    PopupSettingInGame::OpenFromPlayScene();
    PopupSettingInGame* popup = PopupSettingInGame::GetIfExists();
    ASSERT_NE(popup, nullptr);
    // The popup left time at scale 0. The exit has to restore it first, as the check right after
    // the call shows, before either request is answered.
    popup->DoExit();
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the exit runs at normal speed";
    ASSERT_TRUE(StepUntil([this] { return m_Net.requests.size() >= 2; }));
    const std::vector<std::string> paths = Paths();
    EXPECT_EQ(paths.front(), "/v2/game_data/update_game_data");
    EXPECT_EQ(paths.back(), "/v2/player/run_stat2");
    const nlohmann::json push = nlohmann::json::parse(m_Net.requests.front().body);
    // The fallback of -1 differs from the expected 0, so a body that lacks the field fails instead
    // of passing by accident.
    EXPECT_EQ(push.value("gold_change", -1), 0) << "leaving a run grants nothing";
    const nlohmann::json cancel = nlohmann::json::parse(m_Net.requests.back().body);
    // The cancel names the saved run by its id and carries no stat changes. Its fallback values
    // also differ from the expected ones.
    EXPECT_EQ(cancel.value("status", -1), 3);
    EXPECT_EQ(cancel.value("run_id", 0), 42);
    EXPECT_FALSE(cancel.contains("stat_change"));
    // The scene loads some frames after the second request, so the clean-up checks below have to
    // wait for it.
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::Instance().GetActiveScene().name == "Home"; }));
    EXPECT_FALSE(GameDataManager::getInstance()->IS_PLAY_SAVED_MISSION) << "the resume flag stayed";
    EXPECT_FALSE(PopupSettingInGame::GetIfExists()) << "the popup was not removed";
    EXPECT_FALSE(InGameManager::IS_PAUSE);
    EXPECT_EQ(m_Net.requests.size(), 2u) << "nothing else was sent";
    // The 55 collected coins must not reach the account: 320 stays 320 and does not become 375.
    EXPECT_EQ(DBHelper::GetGameData()->gold, 320);
}

TEST_F(AbandonRunTest, WithTheNetworkDownNothingIsCancelledUntilAPushSucceeds) {
    // Status 0 stands for a request that got no answer from a server at all.
    m_Net.Reply(0);
    PopupSettingInGame::OpenFromPlayScene();
    PopupSettingInGame* popup = PopupSettingInGame::GetIfExists();
    ASSERT_NE(popup, nullptr);
    popup->DoExit();
    ASSERT_TRUE(StepUntil([this] { return !m_Net.requests.empty(); }));
    // Two more seconds give a cancel that wrongly ignored the failed push time to appear among the
    // requests.
    Step(2);
    for (const std::string& path : Paths()) EXPECT_NE(path, "/v2/player/run_stat2");
    // The run is still there to be continued, and the scene name is still empty because the load
    // of Home never began.
    EXPECT_TRUE(GameDataManager::getInstance()->IS_PLAY_SAVED_MISSION);
    EXPECT_EQ(engine::SceneManager::Instance().GetActiveScene().name, "");
    EXPECT_EQ(PopupSettingInGame::GetIfExists(), popup) << "the popup stays behind the retry";
}

}  // namespace
