// The free rewards' rules: advert boosts of a room, watch-ad bonus sizes, the comeback test, home-notice
// filters and the weekly gift calendar.
#include "ShopRulesTestEnv.h"

#include "app/GamePlayerPrefs.h"
#include "data/tables/GachaTables.h"
#include "data/tables/NoticeTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/WorldTables.h"
#include "economy/AdBoostManager.h"
#include "economy/EconomyRandom.h"
#include "economy/HomeGifts.h"
#include "economy/OfferMgr.h"
#include "app/Constants.h"
#include "data/tables/DBGameLanguage.h"
#include "economy/WatchAdRewardUtils.h"
#include "services/segments/UserSegmentUtils.h"

namespace {

using engine::DateTime;

class FreeRewardsTest : public ShopRulesTestEnv {
protected:
    void SetUp() override {
        ShopRulesTestEnv::SetUp();
        Remote(MyFirebase::USER_SEGMENT_FILTER(), std::string("{}"));  // the segment rules' defaults
    }
    void Boost(const std::string& name, int weight) {
        auto row = std::make_shared<DBAdBoost>();
        row->id = ++m_RowId;
        row->name_code = name;
        row->stat = "hp";
        row->op = "percent";
        row->weight = weight;
        // World n has the value n, so a test can read from the result which entry was taken.
        row->e_worlds = std::vector<int>{1, 2, 3};
        DBHelper::AddNewItem(row);
    }

    // A seed whose first draw in [low, high) satisfies `want`; the draw is left for the code under test.
    int SeedWithDraw(int low, int high, const std::function<bool(int)>& want) {
        for (int seed = 1; seed < 5000; ++seed) {
            // Each seed is tried by making the one draw the code under test will make first. The
            // range must be the same as in that code, or the same seed would lead to another
            // number.
            RulesQueries::SeedRandom(seed);
            if (want(EconomyRandom::Range(low, high))) {
                // The trial has used up the first number, so the generator is seeded again and the
                // caller's code gets that number afresh.
                RulesQueries::SeedRandom(seed);
                return seed;
            }
        }
        // This records a failure without leaving the test, so the caller carries on with the last
        // seed tried.
        ADD_FAILURE() << "no seed gives the wanted draw";
        return 0;
    }

    // By default the row is enabled and open from level 1, so a test names these only when it
    // checks them.
    void WatchRow(const std::string& location, WatchRewardData data, int level = 1, bool enable = true) {
        auto row = std::make_shared<DBWatchAdReward>();
        row->id = ++m_RowId;
        row->location = location;
        row->level = level;
        row->enable = enable;
        row->data = std::make_shared<WatchRewardData>(data);
        DBHelper::AddNewItem(row);
    }

    std::shared_ptr<DBHomeNotice> Notice(int id, int levelMin, int levelMax, const std::string& segment,
                                         const std::string& platform = "", bool check = false) {
        auto row = std::make_shared<DBHomeNotice>();
        row->id = ++m_RowId;
        // The notice id, not the row id, is the one that ends up in the click preference, such as
        // "pref_home_notice_click_6".
        row->notice_id = id;
        row->data = std::make_shared<HomeNoticeData>();
        row->data->level_min = levelMin;
        row->data->level_max = levelMax;
        row->data->segment = segment;
        row->data->platform = platform;
        row->data->check = check;
        // Notices go straight into the popup's static list and not into the database. That list
        // outlives the fixture, so a test using this helper has to clear it before and after.
        PopupHomeNotice::Notices().push_back(row);
        return row;
    }
};

// --- advert boost ------------------------------------------------------------------------------------------

TEST_F(FreeRewardsTest, BoostPickWalksTheWeightsWithTheFavouredOneCountingDouble) {
    Boost("AttackBoost", 50);
    Boost("DefenseBoost", 30);
    Boost("HpBoost", 20);
    DBRoom room;
    struct Case {
        const char* favoured;
        std::function<bool(int)> draw;
        const char* expected;  // nullptr: none
    };
    // Without a favourite the running totals are 50, 80 and 100. Favouring DefenseBoost turns its
    // 30 into 60, so it covers 51 to 110 and HpBoost can no longer be reached. Favouring
    // AttackBoost turns 50 into 100, which covers every draw from 1 to 100.
    const std::vector<Case> cases = {
        {"", [](int r) { return r <= 50; }, "AttackBoost"},
        {"", [](int r) { return r > 50 && r <= 80; }, "DefenseBoost"},
        {"", [](int r) { return r > 80; }, "HpBoost"},
        {"DefenseBoost", [](int r) { return r > 50 && r <= 100; }, "DefenseBoost"},
        {"AttackBoost", [](int) { return true; }, "AttackBoost"},
    };
    for (const Case& c : cases) {
        SeedWithDraw(1, 101, c.draw);
        auto picked = AdBoostManager::RandomAdBoost(room, c.favoured);
        ASSERT_TRUE(picked) << c.expected;
        EXPECT_EQ(picked->name_code, c.expected) << "favoured " << c.favoured;
    }
}

TEST_F(FreeRewardsTest, BoostWeightsBelowTheDrawGiveNoneAndTheSearchMovesOn) {
    Boost("AttackBoost", 10);
    Boost("HpBoost", 10);
    DBRoom room;
    // The weights add up to 20 and the draw still runs to 100, so 21 and above match no row.
    // Weights are not scaled to their total: boosts that sum to less than 100 leave a real chance
    // of none.
    SeedWithDraw(1, 101, [](int r) { return r > 20; });
    EXPECT_FALSE(AdBoostManager::RandomAdBoost(room, ""));
}

TEST_F(FreeRewardsTest, RoomsOfferBoostsFromTheirLoneAdvertBoostBoxesAtTheLeastLevel) {
    // A weight of 100 covers every draw, so this test needs no seed.
    Boost("HpBoost", 100);
    BoxRow("AdBoostBox", AdBoostManager::kBoostRewardItem);
    BoxRow("PlainBox", "Gold");
    BoxRow("TwinAdBoost", AdBoostManager::kBoostRewardItem);
    BoxRow("TwinAdBoost", AdBoostManager::kBoostRewardItem);
    DBRoom room;
    // The box that qualifies stands last, so the search has to pass over the plain box and the one
    // with two rows instead of stopping at the first failure.
    room.gachabox = std::vector<std::string>{"PlainBox", "TwinAdBoost", "AdBoostBox"};
    m_Game->level = 2;  // below the default least level 3
    EXPECT_FALSE(AdBoostManager::CanShowAdBoost(room, ""));
    m_Game->level = 3;
    auto boost = AdBoostManager::CanShowAdBoost(room, "");
    ASSERT_TRUE(boost);
    EXPECT_EQ(boost->name_code, "HpBoost");
    room.gachabox = std::vector<std::string>{"PlainBox", "TwinAdBoost"};
    EXPECT_FALSE(AdBoostManager::CanShowAdBoost(room, "")) << "two rows or a plain row are no boost box";
    // No rows are stored under these two names; the name alone decides.
    EXPECT_TRUE(AdBoostManager::IsAdBoost("RoomAdBoost2"));
    EXPECT_FALSE(AdBoostManager::IsAdBoost("RoomChest"));
}

TEST_F(FreeRewardsTest, BoostValueBeyondTheWorldListIsTheLastEntry) {
    Boost("HpBoost", 1);
    auto boost = DBHelper::GetAdBoost("HpBoost");
    ASSERT_TRUE(boost);
    // Worlds count from 1, so world 3 reads index 2 of {1, 2, 3}. World 5 lies past the end and
    // world 0 before the start, and both fall back to the last entry.
    EXPECT_EQ(boost->GetValue(1), 1);
    EXPECT_EQ(boost->GetValue(3), 3);
    EXPECT_EQ(boost->GetValue(5), 3);
    EXPECT_EQ(boost->GetValue(0), 3);
}

// --- watch-ad rewards --------------------------------------------------------------------------------------

TEST_F(FreeRewardsTest, WatchAdOfferSizes) {
    WatchRewardData base;
    base.gold_percent = 0.15f;
    base.ruby_percent = 0.5f;
    base.min_gold = 200;
    base.min_require = 100;
    base.max_time = 3;
    WatchRow("campaign", base);
    struct Case {
        int gold, ruby;
        int expectGold, expectRuby;  // -1: no offer
    };
    // The requirement includes its own value: 100 gold earns a share (15, raised to 200) while 99
    // earns none. It does not hold back rubies, as 7 x 0.5 = 3.5 still gives 4 next to 99 gold,
    // and 1 x 0.5 gives 1.
    const std::vector<Case> cases = {
        {1000, 0, 200, 0},   // 150 raised to the minimum
        {2000, 0, 300, 0},   // a share above the minimum
        {99, 7, 0, 4},       // no gold share below the requirement; ruby rounded up
        {99, 0, -1, -1},     // nothing earned worth sharing
        {100, 1, 200, 1},
    };
    for (const Case& c : cases) {
        auto offer = WatchAdRewardUtils::CheckReward("campaign", c.gold, c.ruby);
        // A negative expectation means a null offer. Zero is different: the offer exists but holds
        // none of that currency.
        if (c.expectGold < 0) {
            EXPECT_FALSE(offer) << c.gold << "/" << c.ruby;
            continue;
        }
        ASSERT_TRUE(offer) << c.gold << "/" << c.ruby;
        EXPECT_EQ(offer->gold, c.expectGold) << c.gold;
        EXPECT_EQ(offer->ruby, c.expectRuby) << c.ruby;
    }
}

TEST_F(FreeRewardsTest, WatchAdOfferNeedsAnEnabledRowTheLevelAndAFreeSlot) {
    WatchRewardData data;
    data.gold_percent = 1;
    data.max_time = 3;
    data.cycle = 2;
    // The row asks for level 5, so the same call is refused at first and accepted once the
    // player's level is raised.
    WatchRow("arena", data, 5);
    WatchRow("strike", data, 1, false);
    EXPECT_FALSE(WatchAdRewardUtils::CheckReward("nowhere", 100, 0));
    EXPECT_FALSE(WatchAdRewardUtils::CheckReward("strike", 100, 0)) << "disabled";
    EXPECT_FALSE(WatchAdRewardUtils::CheckReward("arena", 100, 0)) << "level 1 < 5";
    m_Game->level = 5;
    EXPECT_TRUE(WatchAdRewardUtils::CheckReward("arena", 100, 0));
    // Two counters differ only by a prefix. This one drives the cycle, where 0 and 2 pass and 1
    // does not; the one with "pref_" in front is raised by IncreaseWatchCount and is held against
    // max_time.
    GamePlayerPrefs::SetInt("watch_ads_count_arena", 1);
    EXPECT_FALSE(WatchAdRewardUtils::CheckReward("arena", 100, 0)) << "cycle counter 1 is no multiple of 2";
    GamePlayerPrefs::SetInt("watch_ads_count_arena", 2);
    EXPECT_TRUE(WatchAdRewardUtils::CheckReward("arena", 100, 0));
    for (int i = 0; i < 3; ++i) WatchAdRewardUtils::IncreaseWatchCount("arena");
    EXPECT_EQ(GamePlayerPrefs::GetInt("pref_watch_ads_count_arena"), 3);
    EXPECT_FALSE(WatchAdRewardUtils::CheckReward("arena", 100000, 100)) << "three rewards granted: the cap";
}

TEST_F(FreeRewardsTest, WatchAdGrantCountsThePlaceAndReportsTheFinish) {
    WatchRewardData data;
    data.gold_percent = 0.5f;
    data.max_time = 5;
    WatchRow("shop", data);
    // The offer is 400 x 0.5 = 200 gold, the amount the reply below adds to the balance.
    auto offer = WatchAdRewardUtils::CheckReward("shop", 400, 0);
    ASSERT_TRUE(offer);
    Remote("chest_open_type", 2);  // no reveal: the presentation ends at once
    int64_t goldBefore = m_Game->gold;
    std::vector<bool> finished;
    // The callback is static and refers to a local vector, so it is set back to null before the
    // test ends.
    WatchAdRewardUtils::FinishWatchReward = [&](bool ok) { finished.push_back(ok); };
    // The reply has to be queued before the reward is claimed. It carries the new total, not the
    // amount gained.
    ReplyGold(static_cast<int>(goldBefore + 200));  // the server's gold after the reward update
    WatchAdRewardUtils::CheckGetAdReward("shop", offer);
    // The count is checked before any pumping, so it must have been raised within the call itself
    // and not when the reply arrives.
    EXPECT_EQ(WatchAdRewardUtils::WatchCount("shop"), 1);
    PumpUntil([&] { return !finished.empty(); }, 5.0);
    // Comparing the whole list also checks that the callback ran once and not several times.
    EXPECT_EQ(finished, std::vector<bool>{true});
    // The finish callback does not prove that the new balance has been stored, so the gold is
    // waited for on its own.
    PumpUntil([&] { return DBHelper::GetGameData()->gold == goldBefore + 200; }, 5.0);
    EXPECT_EQ(DBHelper::GetGameData()->gold, goldBefore + 200);
    WatchAdRewardUtils::FinishWatchReward = nullptr;
}

// --- comeback ----------------------------------------------------------------------------------------------

TEST_F(FreeRewardsTest, ComebackNeedsTheComebackTimeSinceTheLastPlay) {
    EXPECT_FALSE(ComebackUtils::CheckComeback()) << "the first call only stores the date";
    AdvanceMinutes(6 * 24 * 60);
    EXPECT_FALSE(ComebackUtils::CheckComeback());
    // The call before this one moved the stored date to day 6. The wait therefore starts over: one
    // more day would not do, and a full 7 days and a minute have to pass from there.
    AdvanceMinutes(7 * 24 * 60 + 1);
    EXPECT_TRUE(ComebackUtils::CheckComeback());
    EXPECT_FALSE(ComebackUtils::CheckComeback()) << "each call moves the date to now";
    EXPECT_FALSE(ComebackUtils::CheckShowComebackGift());
}

TEST_F(FreeRewardsTest, ComebackRewardTextAddsEveryItem) {
    auto offer = ComebackUtils::RewardOffer(ComebackUtils::kDefaultReward);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->ruby, 100);
    EXPECT_EQ(offer->keys["wood"], 1);
    // Spaces around items and separators are ignored, and items of one kind are summed: 5 + 7 =
    // 12.
    EXPECT_EQ(ComebackUtils::RewardOffer(" Gold:5 ; Gold:7 ")->gold, 12);
}

// --- home notices ------------------------------------------------------------------------------------------

TEST_F(FreeRewardsTest, NoticesFilterByLevelPlatformSegmentAndClick) {
    PopupHomeNotice::Notices().clear();
    auto notice = Notice(1, 5, 10, "all");
    struct Case {
        int level;
        bool shown;
    };
    // Both ends of the level range belong to it: 5 and 10 are shown, 4 and 11 are not.
    for (Case c : std::vector<Case>{{4, false}, {5, true}, {10, true}, {11, false}}) {
        m_Game->level = c.level;
        EXPECT_EQ(PopupHomeNotice::CanShowNotice(*notice, m_Game.get(), nullptr), c.shown) << "level " << c.level;
    }
    m_Game->level = 6;
    // The player's segment is asked for instead of written out, so the test holds whatever the
    // rules answer. Adding "x" to it must fail, which shows that the beginning of a name is not
    // enough for a match.
    std::string segment = UserSegmentUtils::GetUserSegment(m_Game.get());
    EXPECT_TRUE(PopupHomeNotice::CanShowNotice(*Notice(2, 1, 99, segment), m_Game.get(), nullptr));
    EXPECT_FALSE(PopupHomeNotice::CanShowNotice(*Notice(3, 1, 99, segment + "x"), m_Game.get(), nullptr));
    // A platform of "android" passes here and "ios" does not. An empty platform and "all" put no
    // limit on it.
    EXPECT_FALSE(PopupHomeNotice::CanShowNotice(*Notice(4, 1, 99, "all", "ios"), m_Game.get(), nullptr));
    EXPECT_TRUE(PopupHomeNotice::CanShowNotice(*Notice(5, 1, 99, "all", "android"), m_Game.get(), nullptr));
    // This notice has its check flag set, which makes a stored click hide it; before the click it
    // is shown like the others.
    auto once = Notice(6, 1, 99, "all", "all", true);
    EXPECT_TRUE(PopupHomeNotice::CanShowNotice(*once, m_Game.get(), nullptr));
    GamePlayerPrefs::SetInt("pref_home_notice_click_6", 1);
    EXPECT_FALSE(PopupHomeNotice::CanShowNotice(*once, m_Game.get(), nullptr)) << "its button was used";
    std::vector<int> active;
    for (const auto& row : PopupHomeNotice::getListActiveNotice()) active.push_back(row->notice_id);
    // At level 6 notice 1 is inside its range. Notice 3 drops out by segment, 4 by platform and 6
    // by its click; the rest keep the order in which they were added.
    EXPECT_EQ(active, (std::vector<int>{1, 2, 5}));
    EXPECT_FALSE(PopupHomeNotice::Trigger("home_notice_6"));
    PopupHomeNotice::Notices().clear();
}

// --- weekly gift -------------------------------------------------------------------------------------------

TEST_F(FreeRewardsTest, WeeklyGiftDaysAreClaimedOnceEachAcrossDays) {
    auto gift = DBHelper::GetPlayerDailyGift();
    PopupWeeklyGift::ResetWeeklyGift(gift);
    EXPECT_EQ(gift->first_day, DateTime::Today());
    EXPECT_FALSE(PopupWeeklyGift::HasCheck(*gift, 0));
    auto day = [this](int d, const std::string& rewards) {
        auto row = std::make_shared<DBDailyGift>();
        row->id = ++m_RowId;
        row->type = PopupWeeklyGift::WEEKLY_GIFT_TYPE;
        row->day = d;
        row->rewards = rewards;
        DBHelper::AddNewItem(row);
        return row;
    };
    auto day0 = day(0, "Gold:500");
    auto day1 = day(1, "Ruby:20");
    struct Claim {
        std::shared_ptr<DBDailyGift> row;
        bool x2;
        int64_t gold, ruby;  // after the claim
        bool ok;
    };
    // The balances are taken once, before the first claim, so the expected values below are totals
    // and not gains per claim.
    int64_t gold = m_Game->gold, ruby = m_Game->ruby;
    // Day 0 adds 500 gold once; the repeated claim must leave both balances as they were. Day 1 is
    // worth 20 rubies, and the x2 flag makes that 40.
    const std::vector<Claim> claims = {
        {day0, false, gold + 500, ruby, true},
        {day0, false, gold + 500, ruby, false},  // already claimed
        {day1, true, gold + 500, ruby + 40, true},  // doubled by the advert
    };
    for (const Claim& c : claims) {
        // A reply is queued only for a claim that should succeed, and it holds the gold total
        // after that claim.
        if (c.ok) ReplyGold(static_cast<int>(c.gold));
        bool answered = false, ok = false;
        OfflineLogic::ClaimDailyGift(*c.row, c.x2, [&](std::shared_ptr<OfflineLogic::ClaimDailyGiftResponse> r) {
            answered = true;
            // A null response and a success of zero both count as refused.
            ok = r && r->success > 0;
        });
        PumpUntil([&] { return answered; }, 5.0);
        EXPECT_EQ(ok, c.ok) << "day " << c.row->day;
        EXPECT_EQ(DBHelper::GetGameData()->gold, c.gold);
        EXPECT_EQ(DBHelper::GetGameData()->ruby, c.ruby);
        // The day moves on after refused claims too. The second try for day 0 thus falls one day
        // later and is still refused, and day 1 is claimed two days after the start, later than
        // its own number.
        AdvanceMinutes(24 * 60);
    }
    // The row is fetched again so that the checks see the state stored by the claims.
    gift = DBHelper::GetPlayerDailyGift();
    EXPECT_TRUE(PopupWeeklyGift::HasCheck(*gift, 0));
    EXPECT_TRUE(PopupWeeklyGift::HasCheck(*gift, 1));
    EXPECT_FALSE(PopupWeeklyGift::HasCheck(*gift, 2));
    EXPECT_FALSE(PopupWeeklyGift::CheckAndShow(true));
    EXPECT_FALSE(PopupWeeklyGift::CanShowWeeklyGift());
    EXPECT_FALSE(PopupStartChest::CheckShowReward());
}

// --- the home strip and the new-version message -------------------------------------------------------------

TEST_F(FreeRewardsTest, HomeStripKeepsTheFourOffersWithTheSmallestSortKey) {
    Category("Chest");
    // The rows are added out of order, so the result shows real sorting. The second value is the
    // sort key and the third marks an item for the strip. Five items are marked, with keys 1, 2,
    // 3, 5 and 9, and the limit of four drops o9. o0 has the smallest key but is not marked.
    for (auto [code, mmp, strip] : std::vector<std::tuple<const char*, int, int>>{
             {"o5", 5, 1}, {"o1", 1, 1}, {"o9", 9, 1}, {"o3", 3, 1}, {"o2", 2, 1}, {"o0", 0, 0}}) {
        ShopItemData data;
        data.mmp = mmp;
        data.smm = strip;
        Item(code, "", data);
        // Item names its box as the code plus "_box", so this row gives each offer its contents.
        BoxRow(std::string(code) + "_box", "Gold");
    }
    std::vector<std::string> shown;
    for (const auto& item : OfferMgr::HomeStripOffers()) shown.push_back(item->name_code);
    EXPECT_EQ(shown, (std::vector<std::string>{"o1", "o2", "o3", "o5"})) << "o0 is not for the strip";
    // The menu list is read after this call, which builds it from the offers.
    OfferMgr::UpdateOfferList();
    EXPECT_EQ(OfferMgr::HomeMenuOfferItems().size(), 4u);
}

TEST_F(FreeRewardsTest, NewVersionMessageShowsOncePerVersionAndOnlyWithItsText) {
    const std::string key = "msg_update_" + std::to_string(Constants::APP_VERSION_CODE);
    OfferMgr::CheckNewVersionMessage();
    // Leaving the preference at 0 matters: the message can still be shown later, as the next call
    // does once the text row exists.
    EXPECT_EQ(GamePlayerPrefs::GetInt(OfferMgr::kUpdateMessagePref), 0) << "no text: nothing shown, nothing stored";
    auto row = std::make_shared<DBGameLanguage>();
    row->id = ++m_RowId;
    row->name_code = key;
    row->languages = std::map<std::string, std::string>{{"en", "New worlds to explore!"}};
    DBHelper::AddNewItem(row);
    OfferMgr::CheckNewVersionMessage();
    EXPECT_EQ(GamePlayerPrefs::GetInt(OfferMgr::kUpdateMessagePref), Constants::APP_VERSION_CODE);
    // A stored version above the running one must not be lowered, or the message of the newer
    // version could appear a second time.
    GamePlayerPrefs::SetInt(OfferMgr::kUpdateMessagePref, Constants::APP_VERSION_CODE + 1);
    OfferMgr::CheckNewVersionMessage();
    EXPECT_EQ(GamePlayerPrefs::GetInt(OfferMgr::kUpdateMessagePref), Constants::APP_VERSION_CODE + 1)
        << "a newer stored version is left alone";
}

}  // namespace
