// The hub's popups and rule holders: stamina pack periods and rows, gold for ruby, the home advert
// pacing, the new-world popup and the rating popup's links.
#include "game/home/HomeTestEnv.h"

#include "data/tables/DBPlayerStamina.h"
#include "data/tables/RewardTables.h"
#include "home/CurrencyPopups.h"
#include "home/HomeUtils.h"
#include "home/PopupStamina.h"
#include "home/StaminaUtils.h"
#include "home/WorldPopups.h"
#include "home/ui_kit/Star.h"
#include "services/remote_config/MyFirebase.h"

namespace {

// Checks the rules behind the hub's popups, mostly by calling static helpers and by building
// single widgets or popups without a full home scene. Time is the main input: the stamina advert
// reads the DateTime clock, while the home ruby advert reads the server time held by
// GameDataManager. Tests that change remote defaults save a copy, install a changed one and put
// the saved copy back at the end, because those defaults are shared static state.
class HubPopupsTest : public HomeTestEnv {};

TEST_F(HubPopupsTest, RubyPriceOfMissingGold) {
    // The price works out at 25 gold for a ruby with a minimum of 5 rubies. So 1 gold still costs
    // 5, 125 / 25 = 5 sits right on the minimum, and 1000 / 25 = 40.
    const std::pair<int, int> cases[] = {{1, 5}, {124, 5}, {125, 5}, {250, 10}, {1000, 40}};
    for (auto [gold, ruby] : cases) {
        SCOPED_TRACE(gold);
        EXPECT_EQ(PopupBuyGold::RubyForGold(gold), ruby);
    }
}

TEST_F(HubPopupsTest, StaminaBuysLeftCountPerPeriod) {
    DBStaminaConfig pack;
    pack.staminaId = 2;
    pack.count = 3;
    EXPECT_EQ(StaminaUtils::GetCount(pack), 3);
    // The counter is looked up by pack id and period key together, so the id 2 here must match
    // pack.staminaId. With 2 of 3 buys used, one is left.
    auto bought = DBHelper::GetPlayerStamina(2, StaminaUtils::GetTimeFrameNow());
    bought->count = 2;
    DBHelper::AddNewItem(bought);
    EXPECT_EQ(StaminaUtils::GetCount(pack), 1);
    // Another period key starts from a fresh counter.
    auto old = DBHelper::GetPlayerStamina(2, "2001_1_1_0");
    EXPECT_EQ(old->count, 0);
}

TEST_F(HubPopupsTest, AdvertPackWaitsOutItsMinutes) {
    // The wait is in minutes and is measured from the stored time of the last advert. At 12:04:30
    // there are 30 of the 300 seconds left, and at 12:05:00 exactly the button opens again, so the
    // end of the wait counts as ready.
    Config("stamina_ads_wait", "5");
    engine::DateTime::SetClockOverride([] { return engine::DateTime(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc); });
    GamePlayerPrefs::SetLastTimeNow(GamePlayerPrefs::LAST_TIME_STAMINA_ADS);
    engine::DateTime::SetClockOverride([] { return engine::DateTime(2026, 3, 10, 12, 4, 30, engine::DateTimeKind::Utc); });
    engine::GameObject* row = engine::GameObject::Create("row");
    ItemStamina* item = row->AddComponent<ItemStamina>();
    // The button and text are attached before SetConfig, because that call already sets their
    // state and the first checks read it straight away.
    item->btnAd = engine::GameObject::Create("ad", row->GetTransform())->AddComponent<engine::Button>();
    item->txtAd = engine::GameObject::Create("text", row->GetTransform())->AddComponent<engine::Text>();
    auto pack = std::make_shared<DBStaminaConfig>();
    pack->staminaId = 2;
    pack->price_unit = "ad";
    pack->count = 2;
    item->SetConfig(pack);
    EXPECT_FALSE(item->btnAd->GetInteractable());
    EXPECT_EQ(item->txtAd->GetText(), "0m30s");
    engine::DateTime::SetClockOverride([] { return engine::DateTime(2026, 3, 10, 12, 5, 0, engine::DateTimeKind::Utc); });
    // Moving the clock alone changes nothing on the widget; UpdateTime reads it again and
    // refreshes the button.
    item->UpdateTime();
    EXPECT_TRUE(item->btnAd->GetInteractable());
    engine::DateTime::SetClockOverride(nullptr);
}

TEST_F(HubPopupsTest, HomeAdvertRubyPacing) {
    EXPECT_FALSE(HomeUtils::CanShowBtnRuby());  // remote "home_ads_ruby" is 0 by default: switched off
    RemoteDefaults saved = MyFirebase::LocalRemoteConfig::s_Defaults;
    RemoteDefaults defaults = saved;
    defaults["home_ads_ruby"] = 30;
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    EXPECT_TRUE(HomeUtils::CanShowBtnRuby());  // never granted
    HomeUtils::TrackRubyAdsOpen();
    EXPECT_FALSE(HomeUtils::CanShowBtnRuby());
    // The steps of 29.5 and 0.5 minutes add up to the configured 30, which shows that the advert
    // is still held back just before the limit and returns on it.
    GameDataManager::getInstance()->m_ServerTime = GameDataManager::getInstance()->m_ServerTime.AddMinutes(29.5);
    EXPECT_FALSE(HomeUtils::CanShowBtnRuby());
    GameDataManager::getInstance()->m_ServerTime = GameDataManager::getInstance()->m_ServerTime.AddMinutes(0.5);
    EXPECT_TRUE(HomeUtils::CanShowBtnRuby());
    MyFirebase::LocalRemoteConfig::SetDefaults(&saved);
}

TEST_F(HubPopupsTest, NewWorldPopupShowsPerksOnlyWhenThereAreSome) {
    auto world = AddWorld(2, 2);
    PopupUnlockWorld* popup = PopupUnlockWorld::getInstance();
    ASSERT_NE(popup, nullptr);
    popup->Show(world);
    EXPECT_TRUE(popup->GetGameObject()->activeSelf());
    EXPECT_FALSE(popup->m_PanelNewPerks->activeSelf());
    EXPECT_FALSE(popup->m_LbTapToContinue->activeSelf());
    // Sixty frames of 0.02 make 1.2 seconds, enough for the delayed tap hint to appear. Right
    // after Show it must still be hidden.
    for (int frame = 0; frame < 60; ++frame) engine::Engine::Instance().Frame(0.02f);
    EXPECT_TRUE(popup->m_LbTapToContinue->activeSelf());
    bool closed = false;
    struct Listener : engine::Component {
        // NotificationCenter reaches the handler by its name, so it has to be listed here. The
        // flag pointer must be set before Hide is called, since the handler writes through it.
        ENGINE_METHODS(Listener, engine::Component, {"OnClosePopupNewWorld", &Listener::OnClosePopupNewWorld})
        bool* flag = nullptr;
        void OnClosePopupNewWorld() { *flag = true; }
    };
    Listener* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    listener->flag = &closed;
    NotificationCenter::DefaultCenter()->AddObserver(listener, GameConstants::GameEvent::CLOSE_POPUP_NEW_WORLD);
    popup->Hide();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popup->GetGameObject()->activeSelf());
}

TEST_F(HubPopupsTest, RatingOpensTheFeedbackMailOrTheStorePage) {
    RemoteDefaults saved = MyFirebase::LocalRemoteConfig::s_Defaults;
    RemoteDefaults defaults = saved;
    defaults["appstore_url_android"] = std::string("https://store.example/app");
    MyFirebase::LocalRemoteConfig::SetDefaults(&defaults);
    for (int stars : {4, 5}) {
        SCOPED_TRACE(stars);
        m_Urls.clear();
        // The stored click mark is reset for each round, so CheckShow can only turn true through
        // this round's ClickRate.
        GamePlayerPrefs::SetInt(GamePlayerPrefs::PREF_CLICK_RATE, 0);
        PopupRate* popup = PopupRate::getInstance();
        ASSERT_NE(popup, nullptr);
        bool closed = false;
        popup->ShowRate([&closed] { closed = true; });
        // Stars are passed as five flags filled from the left. Four give the feedback mail, and
        // five give the store page from the remote settings.
        std::vector<bool> flags(5, false);
        for (int i = 0; i < stars; ++i) flags[i] = true;
        popup->star->ChangeStar(flags);
        popup->ClickRate();
        EXPECT_TRUE(closed);
        EXPECT_TRUE(PopupRate::CheckShow());
        ASSERT_EQ(m_Urls.size(), 1u);
        EXPECT_EQ(m_Urls[0], stars == 5 ? "https://store.example/app" : PopupRate::FeedbackMailLink());
        engine::Engine::Instance().Frame(0.02f);
    }
    // The searched text has 17 characters, so finding it at size - 17 means the mail link ends
    // with that subject.
    EXPECT_EQ(PopupRate::FeedbackMailLink().find("?subject=Feedback"), PopupRate::FeedbackMailLink().size() - 17);
    MyFirebase::LocalRemoteConfig::SetDefaults(&saved);
}

}  // namespace
