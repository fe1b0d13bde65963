// The revive offer with its shipped template, shown by hand (the game never shows it): the ticket, ruby
// and advert offers and the price, the count-down that lapses into a skip, the shop's hold on it, and
// the choices: a ticket only when one is held, an advert that revives and resumes only when watched.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameComponents.h"
#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/app/AppTestEnv.h"
#include "game/perks/PerkRunFixture.h"
#include "run/GameDataManager.h"
#include "run/InGameBase.h"
#include "run/InGameManager.h"
#include "run_ui/PopupRevive.h"
#include "run_ui/PopupSettingInGame.h"

namespace {

// Each popup opened through Show counts its outcomes into m_Success, m_Fail and m_Skip, so a test
// reads the player's fate from three numbers. The popup, the pause flag and the time scale are
// static state that outlives a test, which is why both SetUp and TearDown deal with them.
class ReviveTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterGameComponents();
        for (const char* folder : {"Prefabs/UI/Common", "Prefabs/UI/InGame", "Prefabs/UI/Perk", "Prefabs/UI/Items", "Sprites/UI",
                                   "Data"}) CopyShippedAssets(folder);
        m_Env.SetUp();
        // The fixture keeps its own pointer to the game data that it hands to DBHelper, so a test
        // can change tickets or rubies later, even while the popup is open, and the popup sees the
        // change.
        m_Data = std::make_shared<DBGameData>();
        m_Data->data = std::make_shared<DBUserProperty>();
        m_Data->ruby = 1000;
        DBHelper::ReplaceGameData(m_Data);
        GameDataManager* run = GameDataManager::getInstance();
        // Mode, difficulty and world feed the offer: the mode ends up in m_ReviveContext, and
        // world 1 on normal gives the act index used in the price formula.
        run->m_GameMode = GameMode::StoryMode;
        run->m_Difficulty = MissionDifficulty::Normal;
        run->m_CurWorld = 1;
        InGameManager::IS_PAUSE = false;
    }
    void TearDown() override {
        // The hook may hold a lambda that captured a test's local variable by reference, so it
        // must be dropped before another test could call it.
        PopupRevive::s_OpenRubyShop = nullptr;
        // Both popups are looked up without creating them, so a test that never opened one does
        // not build it here just to release it.
        if (PopupRevive* popup = PopupRevive::instance.Get()) popup->ReleaseInstance();
        if (PopupSettingInGame* settings = PopupSettingInGame::GetIfExists()) settings->ReleaseInstance();
        InGameManager::IS_PAUSE = false;
        engine::Time::SetTimeScale(1);
        m_Env.TearDown();
        AppTest::TearDown();
    }

    // Builds the whole config table from name and value pairs. Ids come from the row count before
    // the push, so they run 1, 2, 3 in the order given.
    void SetConfigs(const std::vector<std::pair<std::string, std::string>>& values) {
        RowList<DBGameConfig> rows;
        for (const auto& [name, value] : values) {
            auto row = std::make_shared<DBGameConfig>();
            row->id = static_cast<int>(rows.size()) + 1;
            row->name = name;
            row->value = value;
            rows.push_back(row);
        }
        DBHelper::SaveConfigs<DBGameConfig>(&rows);
    }

    // Opens the popup with the counting callbacks. The function returns a value, so it cannot use
    // a fatal assertion; it records the failure and returns null, and callers assert on that
    // before touching the popup.
    PopupRevive* Show(int reviveCount, int seconds = 10) {
        PopupRevive* popup = PopupRevive::getInstance();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->Show(
            "StoryMode_1_3", [this] { ++m_Success; }, [this] { ++m_Fail; }, [this] { ++m_Skip; }, seconds,
            reviveCount);
        return popup;
    }

    // A missing button counts as not shown. The check reads the button's own active flag, so a
    // hidden parent would not change the answer.
    static bool Shown(const engine::Handle<engine::Button>& button) {
        return button && button->GetGameObject()->activeSelf();
    }

    perktest::PerkTestEnv m_Env;
    std::shared_ptr<DBGameData> m_Data;
    int m_Success = 0, m_Fail = 0, m_Skip = 0;
};

TEST_F(ReviveTest, TheHerosDeathNeverOffersARevive) { EXPECT_FALSE(PopupRevive::CanShowRevive()); }

TEST_F(ReviveTest, AHeldTicketIsOfferedAloneForTheFirstTwoRevives) {
    m_Data->revive = 2;
    PopupRevive* popup = Show(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(popup->m_BtnRevive));
    EXPECT_FALSE(Shown(popup->m_BtnRuby));
    EXPECT_FALSE(Shown(popup->m_BtnReviveAds));
    // The label reads held over needed: two tickets in the data, one spent per revive.
    EXPECT_EQ(popup->m_LbReviveTicket->GetText(), "<color='#00ff00'>2</color>/1");
    EXPECT_EQ(popup->m_ReviveContext, "save_meStoryMode");
    popup->ClickRevive();
    EXPECT_EQ(m_Success, 1);
    // The manager's own count goes up with a successful revive; it is separate from the revive
    // count passed to Show, which merely shapes the offer.
    EXPECT_EQ(GameDataManager::getInstance()->m_ReviveCount, 1);
    EXPECT_FALSE(PopupRevive::instance) << "a revive removes the popup";
}

TEST_F(ReviveTest, TheRubyPriceAndTheAdvertButtonFollowTheConfiguration) {
    struct Case {
        const char* formula;
        int reviveCount;
        int adWatched;
        int price;
        bool advert;
    };
    // World 1 on normal difficulty is act 1.
    for (const Case& c : {Case{"100+act_index*50", 0, 0, 150, true}, Case{"101+act_index*50", 0, 0, 151, false},
                          Case{"100+act_index*50", 1, 0, 150, false}, Case{"100+act_index*51", 2, 20, 226, false},
                          Case{"100+act_index*51", 2, 0, 151, false}}) {
        SCOPED_TRACE(testing::Message() << c.formula << " revives " << c.reviveCount);
        SetConfigs({{"revive_ruby", c.formula}, {"revive_ruby_show_ad", "150"}});
        m_Data->data->ad_watched = c.adWatched;
        PopupRevive* popup = Show(c.reviveCount);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ruby_require, c.price);
        EXPECT_EQ(popup->m_txtRuby->GetText(), std::to_string(c.price));
        EXPECT_TRUE(Shown(popup->m_BtnRuby));
        EXPECT_FALSE(Shown(popup->m_BtnRevive));
        EXPECT_EQ(Shown(popup->m_BtnReviveAds), c.advert);
        // Each case needs a popup of its own, so that no button state or price from the case
        // before can make the next one pass.
        popup->ReleaseInstance();
    }
}

TEST_F(ReviveTest, TheOfferLapsesIntoASkipAfterItsCountDown) {
    PopupRevive* popup = Show(0, 10);
    ASSERT_NE(popup, nullptr);
    // The first second is already under way when the popup opens, so a 10 second offer starts by
    // reading 9.
    EXPECT_EQ(popup->m_LbCoolDown->GetText(), "9");
    Step(9.5f);
    EXPECT_EQ(m_Skip, 0);
    // The two steps add up to 10.1 s, which brackets the lapse between 9.5 s and just past the
    // full length.
    Step(0.6f);
    EXPECT_EQ(m_Skip, 1);
    EXPECT_FALSE(PopupRevive::instance);
}

TEST_F(ReviveTest, ShortOfRubiesTheShopHoldsTheCountDownUntilItClosesThenItStartsAgain) {
    m_Data->ruby = 10;
    int shopOpened = 0;
    PopupRevive::s_OpenRubyShop = [&shopOpened] { ++shopOpened; };
    PopupRevive* popup = Show(0, 10);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_txtRuby->GetColor(), engine::Color::Red());
    // Running for three seconds first puts the count in the middle, so a held value can be told
    // apart from a restarted one.
    Step(3);
    popup->ClickRuby();
    EXPECT_EQ(shopOpened, 1);
    const std::string held = popup->m_LbCoolDown->GetText();
    // Twenty seconds is twice the whole offer: a count-down that was still running behind the shop
    // would have skipped by now.
    Step(20);
    EXPECT_EQ(popup->m_LbCoolDown->GetText(), held);
    EXPECT_EQ(m_Skip, 0);
    // The rubies must arrive before the close event, because the popup recolours its price when it
    // handles that event.
    m_Data->ruby = 1000;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameConstants::GameEvent::EVENT_SHOP_CLOSE);
    EXPECT_EQ(popup->m_LbCoolDown->GetText(), "10") << "the count-down starts again from its full length";
    EXPECT_EQ(popup->m_txtRuby->GetColor(), engine::Color::White());
    // The restarted count begins at 10 instead of 9 and so lasts about a second longer than the
    // first: still no skip at 10.5 s, and one by 11.2 s.
    Step(10.5f);
    EXPECT_EQ(m_Skip, 0);
    Step(0.7f);
    EXPECT_EQ(m_Skip, 1);
}

TEST_F(ReviveTest, ATicketRevivesOnlyWhenOneIsHeld) {
    PopupRevive* popup = Show(0);
    ASSERT_NE(popup, nullptr);
    // No ticket was put into the data, so the click must change nothing: the popup stays and its
    // count-down is not left on hold.
    popup->ClickRevive();
    EXPECT_EQ(m_Success, 0);
    EXPECT_EQ(GameDataManager::getInstance()->m_ReviveCount, 0);
    EXPECT_TRUE(PopupRevive::instance);
    EXPECT_FALSE(popup->m_PauseCountDown);
}

TEST_F(ReviveTest, AnAdvertThatFailsKeepsTheRunPausedBehindTheOffer) {
    // The settings popup is opened from a play scene, so the test gives the run one and lets it
    // wake for a frame or two.
    engine::GameObject::Create("StoryMode")->AddComponent<InGameBase>();
    Step(0.04f);
    PopupSettingInGame::OpenFromPlayScene();
    ASSERT_TRUE(InGameManager::IS_PAUSE);
    PopupRevive* popup = Show(0);
    ASSERT_NE(popup, nullptr);
    popup->ClickWatchAds();
    // The wait is well short of the 10 second offer, so the popup still being there afterwards is
    // not a matter of a skip that has yet to come.
    Step(3.5f);  // the advert layer answers after its retry
    EXPECT_EQ(m_Fail, 1);
    EXPECT_EQ(m_Success, 0);
    EXPECT_TRUE(InGameManager::IS_PAUSE) << "a failed advert resumed the run";
    EXPECT_TRUE(PopupSettingInGame::GetIfExists()->GetGameObject()->activeSelf());
    EXPECT_TRUE(PopupRevive::instance);
    // The hold must end with the failed advert, or the offer would stay open without ever lapsing.
    EXPECT_FALSE(popup->m_PauseCountDown);
}

}  // namespace
