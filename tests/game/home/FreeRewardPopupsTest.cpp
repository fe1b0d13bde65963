// The free-reward popups built from their templates and driven by their buttons: the watch-ad bonus,
// the comeback gift, a home notice, the weekly calendar and the start chest.
#include "HomeKitTestEnv.h"

#include "app/GamePlayerPrefs.h"
#include "data/tables/DBGameData.h"
#include "data/tables/NoticeTables.h"
#include "data/tables/RewardTables.h"
#include "economy/EconomyComponents.h"
#include "economy/HomeGifts.h"
#include "economy/ItemReward.h"
#include "economy/WatchAdRewardUtils.h"
#include "engine/platform/Platform.h"

namespace {

using hometest::HomeKitTest;

class FreeRewardPopupsTest : public HomeKitTest {
protected:
    void SetUp() override {
        // The base goes first: it prepares the assets folder these extra templates are copied into
        // and fills m_Remote, which SetRemote then changes.
        HomeKitTest::SetUp();
        for (const char* folder : {"Prefabs/UI/WatchAdReward", "Prefabs/UI/Mediation", "Prefabs/UI/DailyGift"})
            CopyShippedAssets(folder);
        RegisterEconomyComponents();
        SetRemote("chest_open_type", 2);  // no reveal: a presentation ends at once
        engine::SetOpenUrlHandler([this](const std::string& url) { m_Opened.push_back(url); });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is removed before the fixture goes away.
        engine::SetOpenUrlHandler(nullptr);
        HomeKitTest::TearDown();
    }
    // Counts the reward cells below a holder. An empty handle gives 0, so a missing holder shows
    // up as a wrong count instead of a crash.
    template <typename T>
    static size_t Cells(const engine::Handle<T>& holder) {
        return holder ? holder->template GetComponentsInChildren<ItemReward>().size() : 0;
    }
    std::vector<std::string> m_Opened;
};

TEST_F(FreeRewardPopupsTest, WatchAdOfferListsTheBonusAndItsCloseButtonDeclines) {
    GiveGameData(0);
    auto offer = std::make_shared<OfferData>();
    offer->gold = 150;
    offer->ruby = 4;
    // Every answer is kept rather than just the last, so the comparison below also fails if the
    // popup answers twice.
    std::vector<bool> answers;
    WatchAdRewardUtils::AskWatchAdReward("campaign", offer, [&](bool ok) { answers.push_back(ok); });
    PopupWatchAdReward* popup = PopupWatchAdReward::instance.Get();
    ASSERT_TRUE(popup);
    EXPECT_EQ(Cells(popup->listRewardHolder), 2u);
    EXPECT_FALSE(IsShown(popup->buttonX)) << "the close button waits";
    popup->ClickOutside();
    EXPECT_TRUE(PopupWatchAdReward::instance) << "the background closes nothing before the close button shows";
    // The test calls the button's handler directly, so it need not wait for the close button to
    // appear.
    popup->ClickHide();
    EXPECT_EQ(answers, std::vector<bool>{false});
    Frames(1);
    EXPECT_FALSE(PopupWatchAdReward::instance);
}

TEST_F(FreeRewardPopupsTest, ComebackGiftGrantsItsRewardOnceAndCloses) {
    auto gameData = GiveGameData(10);
    PopupComebackGift* popup = PopupComebackGift::getInstance();
    ASSERT_TRUE(popup);
    popup->Show();
    EXPECT_EQ(Cells(popup->rewardHolder), 2u) << "100 ruby and a wooden key";
    popup->ClickReceive();
    Frames(3);
    // The purse starts at 10 and the gift adds 100 ruby; a second grant would leave 210.
    EXPECT_EQ(DBHelper::GetGameData()->ruby, 110);
    EXPECT_FALSE(PopupComebackGift::instance);
}

TEST_F(FreeRewardPopupsTest, NoticeButtonOpensItsLinkAndIsRemembered) {
    GiveGameData(0, 5);
    auto notice = std::make_shared<DBHomeNotice>();
    notice->notice_id = 42;
    notice->action_type = "url";
    notice->action = "https://example.com/news";
    // Titles are keyed by language code, and the popup is expected to pick the English one.
    notice->title = OrderedMap<std::string>{{"en", "News"}};
    notice->data = std::make_shared<HomeNoticeData>();
    notice->data->action_name = "open";
    PopupHomeNotice* popup = PopupHomeNotice::getInstance();
    ASSERT_TRUE(popup);
    popup->Show(notice);
    EXPECT_EQ(popup->title->GetText(), "News");
    EXPECT_TRUE(IsShown(popup->bg));
    popup->ClickAction();
    EXPECT_EQ(m_Opened, std::vector<std::string>{"https://example.com/news"});
    // The key ends in notice_id, so a click is remembered for that notice alone.
    EXPECT_EQ(GamePlayerPrefs::GetInt("pref_home_notice_click_42"), 1);
    EXPECT_TRUE(PopupHomeNotice::instance) << "a link keeps the notice open";
    popup->ClickHidePopup();
    Frames(1);
    EXPECT_FALSE(PopupHomeNotice::instance);
}

TEST_F(FreeRewardPopupsTest, WeeklyCalendarMarksTodayLocksTheRestAndOffersTheClaim) {
    GiveGameData(0);
    // The seven rows go in before the popup is created, so that it has them when it builds its
    // cells. Days count from 0 while ids count from 1.
    for (int day = 0; day < 7; ++day) {
        auto row = std::make_shared<DBDailyGift>();
        row->id = day + 1;
        row->type = PopupWeeklyGift::WEEKLY_GIFT_TYPE;
        row->day = day;
        // Only day 1 gives ruby, so the itemRuby check below shows that a row has reached the cell
        // of its own day.
        row->rewards = day == 1 ? "Ruby:20" : "Gold:500";
        DBHelper::AddNewItem(row);
    }
    PopupWeeklyGift* popup = PopupWeeklyGift::getInstance();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->listGiftItems.size(), 7u);
    // Passing index 1 as the current day gives one cell of the past (0), today's (1) and five
    // locked ones (2 to 6), so all three looks are checked together.
    popup->UpdateItem(1, engine::DateTime::Today().AddDays(1));
    for (int i = 0; i < 7; ++i) {
        const WeeklyGiftItem& cell = *popup->listGiftItems[i];
        EXPECT_EQ(IsShown(cell.hightlight_today), i == 1) << i;
        EXPECT_EQ(IsShown(cell.icon_lock), i > 1) << i;
        EXPECT_EQ(IsShown(cell.bg_prev), i == 0) << "day 0 was missed";
        EXPECT_EQ(IsShown(cell.itemRuby), i == 1) << i;
    }
    EXPECT_EQ(popup->receiveText->GetText(), "CLAIM");
    EXPECT_FALSE(PopupWeeklyGift::CheckAndShow(false));
}

TEST_F(FreeRewardPopupsTest, StartChestShowsItsBoxAndStaysWithoutAWatchedAdvert) {
    GiveGameData(0);
    PopupStartChest* popup = PopupStartChest::getInstance();
    ASSERT_TRUE(popup);
    popup->Show();
    EXPECT_EQ(popup->gachaBox, "SilverChest");
    popup->ClickWatchAd();
    // Five frames leave time for a late answer from the advert layer, so a popup that closed with
    // a delay would be noticed too.
    Frames(5);
    EXPECT_TRUE(PopupStartChest::instance) << "the advert layer answers no: nothing happens";
    popup->ClosePopup();
    Frames(1);
    EXPECT_FALSE(PopupStartChest::instance);
}

}  // namespace
