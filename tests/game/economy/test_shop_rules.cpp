/*
 * Checks the rules that decide which shop items, sections and offers a player sees, what they
 * cost, and what merchants, treasures and store packs give. The tests put rows, config values,
 * heroes and equipment into the local tables, call the rule functions directly and compare the
 * results. Time is moved by hand through m_Utc or AdvanceMinutes, so windows and cooldowns need no
 * real waiting. Hooks in EconomyEvents and DataEvents stand in for the run and the remote config.
 * Many tests build on rows, levels and window starts left by their earlier steps, so the order of
 * the steps matters.
 */
#include "ShopRulesTestEnv.h"

#include "app/GamePlayerPrefs.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/PerkTables.h"
#include "data/tables/WorldTables.h"
#include "economy/MerchantManager.h"
#include "economy/PurchaseRewardUtils.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopUtils.h"
#include "economy/TreasureUtils.h"
#include "rules/UserData.h"
#include "run_ui/PerkModel.h"

namespace {

using engine::DateTime;

class ShopRulesTest : public ShopRulesTestEnv {
protected:
    void Spent(float usd) { m_Game->data->usd_spent = usd; }
    // A task done once its counter reaches 1.
    void Achievement(const std::string& id) {
        auto row = std::make_shared<DBAchievement>();
        // The id comes from the fixture's running counter, so that rows added in one test do not
        // share a key.
        row->id = ++m_RowId;
        row->achieveId = id;
        row->comparison = ">=";
        row->value = 1;
        DBHelper::AddNewItem(row);
    }
};

// --- conditions --------------------------------------------------------------------------------------------

TEST_F(ShopRulesTest, CompareKnowsTheFiveOperatorsOnly) {
    struct Case {
        float a, b;
        const char* op;
        bool expected;
    };
    // The last two rows compare equal values and still expect false: an operator outside the five,
    // such as "==" or an empty one, fails whatever the numbers are.
    for (const Case& c : {Case{2, 1, ">", true}, Case{1, 1, ">", false}, Case{1, 1, ">=", true},
                          Case{0, 1, "<", true}, Case{1, 1, "<=", true}, Case{1, 1, "=", true},
                          Case{1, 2, "=", false}, Case{1, 1, "==", false}, Case{1, 1, "", false}}) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
        EXPECT_EQ(ShopOfferUtils::Compare(c.a, c.b, c.op), c.expected);
    }
}

// CheckSpend passes when the start condition holds and the end condition does not, and an empty
// condition sets no limit. With a>=4.99 and a>=9.99, a spend of 5 meets only the start and passes,
// while 10 meets both and fails. The word before the operator plays no part, as "whatever>=4.99"
// shows.
TEST_F(ShopRulesTest, SpentConditionsReadTheNumberAfterTheFirstOperatorInOrder) {
    struct Case {
        const char* name;
        float usd;
        std::string a, e;
        bool expected;
    };
    // The first row needs the parsed number to be a float too. 4.99f lies slightly below the
    // double 4.99, so a comparison with the double would miss the exact limit.
    std::vector<Case> cases = {
        {"start reached at exactly 4.99", 4.99f, "whatever>=4.99", "", true},
        {"start not reached", 4.98f, "spent>=4.99", "", false},
        {"end condition reached hides", 4.99f, "", "spent>=4.99", false},
        {"between start and end", 5, "a>=4.99", "a>=9.99", true},
        {"past the end", 10, "a>=4.99", "a>=9.99", false},
        // ">=" is tried before ">": read as ">" the number text "=5" would count as 0 and pass.
        {">= is not > followed by =5", 4, "a>=5", "", false},
        {"no operator fails", 100, "spent 5", "", false},
        {"an unreadable number counts as 0", 0, "a>=lots", "", true},
        {"no conditions at all", 0, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spent(c.usd);
        EXPECT_EQ(ShopOfferUtils::CheckSpend(c.a, c.e), c.expected);
    }
}

// ParseLevel splits the text at the underscore and the operator, and CheckLevel then compares the
// named hero's level. It needs the start met and the end not yet met, both for heroes the player
// owns.
TEST_F(ShopRulesTest, LevelConditionsParseAndNeedBothOwnedHeroes) {
    struct ParseCase {
        std::string text;
        LevelCondition expected;
    };
    // A part after a second underscore is dropped, so "a_Jenny_x<3" still names Jenny. An
    // unreadable number becomes 0 and keeps the rest, while a text without an underscore or
    // without an operator gives an entirely empty condition.
    for (const ParseCase& c :
         {ParseCase{"lv_Hank>=5", {"lv", "Hank", 5, ">="}}, ParseCase{"a_Jenny_x<3", {"a", "Jenny", 3, "<"}},
          ParseCase{"lv_Hank>=many", {"lv", "Hank", 0, ">="}}, ParseCase{"Hank>=5", {}},
          ParseCase{"lv_Hank", {}}}) {
        SCOPED_TRACE(c.text);
        LevelCondition got = ShopOfferUtils::ParseLevel(c.text);
        EXPECT_EQ(got.prefix, c.expected.prefix);
        EXPECT_EQ(got.heroNameCode, c.expected.heroNameCode);
        EXPECT_EQ(got.n, c.expected.n);
        EXPECT_EQ(got.op, c.expected.op);
    }
    Hero("Hank", 5);
    struct Case {
        const char* name;
        std::string a, e;
        bool expected;
    };
    // Hank is at level 5, so >=3 holds and >=10 does not, which passes. An empty end fails here,
    // unlike in CheckSpend, where it means no limit.
    for (const Case& c : {Case{"inside", "lv_Hank>=3", "lv_Hank>=10", true},
                          Case{"start not reached", "lv_Hank>=6", "lv_Hank>=10", false},
                          Case{"end reached", "lv_Hank>=3", "lv_Hank>=5", false},
                          Case{"no end condition", "lv_Hank>=3", "", false},
                          Case{"end names a hero not owned", "lv_Hank>=3", "lv_Skar>=10", false},
                          Case{"start names a hero not owned", "lv_Skar>=1", "lv_Hank>=10", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShopOfferUtils::CheckLevel(c.a, c.e), c.expected);
    }
}

// --- time windows ------------------------------------------------------------------------------------------

TEST_F(ShopRulesTest, WindowStartsOnFirstQualifyingSightAndRepeats) {
    ShopItemData data;
    data.duration = "2d";
    data.repeat = "7d";
    auto item = Item("weekly", "Spent", data);
    // A call that does not qualify is refused and records no start. The window begins with the
    // first call that passes true, so a player does not lose offer time before meeting the
    // condition.
    EXPECT_FALSE(ShopOfferUtils::CheckTimeAvail(false, *item, ""));
    EXPECT_FALSE(DBHelper::GetOfferStartTime(false, "weekly"));
    // The test clock stands still between calls, so this is exactly the time that the next call
    // records. The window comparisons below rely on that.
    DateTime start = DateTime::Now();
    EXPECT_TRUE(ShopOfferUtils::CheckTimeAvail(true, *item, ""));
    ASSERT_TRUE(DBHelper::GetOfferStartTime(false, "weekly"));
    struct Case {
        double day;
        bool open;
        double windowStartDay;
    };
    // Shown the first 2 days of every 7-day period counted from the start.
    for (const Case& c : {Case{1, true, 0}, Case{2.5, false, 0}, Case{7.5, true, 7}, Case{9.5, false, 7},
                          Case{14, true, 14}}) {
        SCOPED_TRACE(c.day);
        // Each case counts its days from the same base date, not from the case before. That base
        // has to be the moment at which the start was recorded.
        m_Utc = DateTime(2026, 3, 2, 12, 0, 0, engine::DateTimeKind::Utc).AddDays(c.day);
        EXPECT_EQ(ShopOfferUtils::CheckTimeAvail(true, *item, ""), c.open);
        // While closed, the result describes the window that has just passed, not the next one. At
        // day 9.5 one full period of 7 days is over, so the window is day 7 to day 9 and has been
        // shut for half a day. Day 14 is the first instant of the third window and already counts
        // as open.
        OfferWindow w = ShopOfferUtils::GetTimeOffer(*item, "");
        EXPECT_EQ(w.inWindow, c.open);
        EXPECT_EQ(w.windowStart, start.AddDays(c.windowStartDay));
        EXPECT_EQ(w.windowEnd, start.AddDays(c.windowStartDay + 2));
    }
}

TEST_F(ShopRulesTest, WindowEdgeCases) {
    ShopItemData fixed;
    fixed.duration = "3h";
    fixed.start_time = DateTime::Now().AddHours(5);
    auto future = Item("future", "Spent", fixed);
    // A start in the future counts as inside the first window, which ends at start + duration.
    EXPECT_TRUE(ShopOfferUtils::CheckTimeAvail(true, *future, ""));
    OfferWindow w = ShopOfferUtils::GetTimeOffer(*future, "");
    EXPECT_TRUE(w.inWindow);
    // The end is counted from the fixed start and not from now: 5 h + 3 h, so 8 hours ahead.
    EXPECT_EQ(w.windowEnd, fixed.start_time->AddHours(3));
    // An item with its own start time does not get one recorded on first sight.
    EXPECT_FALSE(DBHelper::GetOfferStartTime(false, "future"));

    // Without a duration the item has no end. It records its start when first seen and is still
    // available a year later, yet inWindow stays false, so that flag alone does not tell whether
    // an item may show.
    auto open = Item("open-ended", "Spent");
    OfferWindow before = ShopOfferUtils::GetTimeOffer(*open, "");
    EXPECT_FALSE(before.started);
    EXPECT_TRUE(ShopOfferUtils::CheckTimeAvail(true, *open, ""));
    AdvanceMinutes(60 * 24 * 365);
    EXPECT_TRUE(ShopOfferUtils::CheckTimeAvail(true, *open, ""));
    OfferWindow after = ShopOfferUtils::GetTimeOffer(*open, "");
    EXPECT_TRUE(after.started);
    EXPECT_FALSE(after.inWindow);

    // A fuse item keeps its window per equipment key, apart from its name code.
    ShopItemData brief;
    brief.duration = "30m";
    auto fuse = Item("fuse", "Fuse", brief);
    EXPECT_TRUE(ShopOfferUtils::CheckTimeAvail(true, *fuse, "uid-7"));
    EXPECT_TRUE(DBHelper::GetOfferStartTime(true, "uid-7"));
    EXPECT_FALSE(DBHelper::GetOfferStartTime(false, "fuse"));
    // 31 minutes is past the 30 minute duration, and without a repeat no new window opens.
    AdvanceMinutes(31);
    EXPECT_FALSE(ShopOfferUtils::CheckTimeAvail(true, *fuse, "uid-7"));
}

// --- visibility --------------------------------------------------------------------------------------------

TEST_F(ShopRulesTest, ItemVisibilityInTheShopAndOnTheHomeStrip) {
    // The two limits are 4 and 3. Level 2 used below is under both, and level 4 reaches both.
    Config("shop_shard_level_show", "4");
    Config("hero_list_unlock_level", "3");
    ShopItemData limited;
    limited.max_buy = 3;
    auto plain = Item("plain", "", limited);
    ShopItemData windowed;
    // This window closed 30 days ago. The item still shows, because an item without a condition
    // type is not held to its window.
    windowed.duration = "1m";
    windowed.start_time = DateTime::Now().AddDays(-30);
    auto ignoresWindow = Item("no-condition", "", windowed);
    auto suggest = Item("suggest", "Suggest");
    auto achievement = Item("achievement", "Achievement");
    achievement->a_cond = "task_a";
    achievement->e_cond = "task_b";
    auto level = Item("level", "Level");
    level->a_cond = "lv_Hank>=1";
    auto fuse = Item("fuse", "Fuse");
    auto heroOffer = Item("hero", "");
    // The shard in its box is what ties this item to the hero list lock on the home strip.
    BoxRow("hero_box", "Shard");
    Hero("Hank", 3);
    Achievement("task_a");
    Achievement("task_b");
    // Finishing task_a meets the start condition. task_b stays open for now, so the end is not
    // reached and the offer shows.
    UserData::SetDataInt("task_a", 1);
    auto unknownEnd = Item("unknown-end", "Achievement");
    unknownEnd->a_cond = "task_a";
    unknownEnd->e_cond = "no_such_task";

    m_Game->level = 2;
    EXPECT_TRUE(ShopUtils::CanShowShopItem(*plain));
    EXPECT_TRUE(ShopUtils::CanShowShopItem(*ignoresWindow));
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*suggest));
    EXPECT_FALSE(ShopUtils::CanShowMenuOfferItem(*suggest));
    EXPECT_TRUE(ShopUtils::CanShowShopItem(*achievement));
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*level));  // no end condition: never shown
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*fuse));   // no current fuse offer
    EXPECT_TRUE(ShopUtils::CanShowShopItem(*heroOffer));
    EXPECT_FALSE(ShopUtils::CanShowMenuOfferItem(*heroOffer));  // hero list still locked

    m_Game->level = 4;
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*suggest));
    // A Suggest item stays out of the shop list at both levels and appears on the home strip after
    // the rise to level 4.
    EXPECT_TRUE(ShopUtils::CanShowMenuOfferItem(*suggest));
    EXPECT_TRUE(ShopUtils::CanShowMenuOfferItem(*heroOffer));
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*unknownEnd));  // both tasks must be in the task table
    // With the end task done as well, the achievement offer is over.
    UserData::SetDataInt("task_b", 1);
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*achievement));

    // The value stored is the running total, so the last pass leaves 3, which reaches max_buy and
    // hides the item.
    for (int bought = 1; bought <= 3; ++bought) DBHelper::SetShopBuy("plain", bought);
    EXPECT_FALSE(ShopUtils::CanShowShopItem(*plain));
    DBHelper::SetShopBuy("plain", 0);  // a pity reset lets it show again
    EXPECT_TRUE(ShopUtils::CanShowShopItem(*plain));
}

TEST_F(ShopRulesTest, SectionVisibilityByLevelAndTutorial) {
    auto shard = Category("Shard");
    auto chest = Category("Chest");
    auto gold = Category("Gold");
    auto ruby = Category("Ruby");
    // A section is locked by name: the remote value names a tutorial, which must be in this table
    // and not yet done. Chest is locked by Equipment, while Gold names a tutorial that has no row
    // and so stays open.
    auto tutorial = std::make_shared<DBTutorial>();
    tutorial->id = 1;
    tutorial->name_code = "Equipment";
    DBHelper::AddNewItem(tutorial);
    Remote("shop_lock_chest_tut", std::string("Equipment"));
    Remote("shop_lock_gold_tut", std::string("NoSuchTutorial"));
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 1);

    m_Game->level = 3;
    EXPECT_FALSE(ShopUtils::CanShowShopCategory(*shard));
    EXPECT_FALSE(ShopUtils::CanShowShopCategory(*chest));
    EXPECT_TRUE(ShopUtils::CanShowShopCategory(*gold));
    EXPECT_TRUE(ShopUtils::CanShowShopCategory(*ruby));
    m_Game->level = 4;
    EXPECT_TRUE(ShopUtils::CanShowShopCategory(*shard));
    // The done mark is kept under "tut_" followed by the tutorial's name_code.
    UserData::SetDataInt("tut_Equipment", 1);
    EXPECT_TRUE(ShopUtils::CanShowShopCategory(*chest));
    // The mark is taken back so that the next check rests on the tutorial switch alone.
    UserData::SetDataInt("tut_Equipment", 0);
    GamePlayerPrefs::SetInt(GamePlayerPrefs::SHOULD_SHOW_TUT, 0);  // tutorials off: nothing is locked
    EXPECT_TRUE(ShopUtils::CanShowShopCategory(*chest));
}

TEST_F(ShopRulesTest, HomeOfferListTakesStripItemsThenEveryFuseItem) {
    Category("Chest");
    ShopItemData strip;
    // An item is on the strip when smm is 1; the second item keeps the default and is left out of
    // the list.
    strip.smm = 1;
    Item("strip", "", strip);
    Item("not-on-strip", "");
    auto fuse = Item("fuse", "Fuse", strip);
    auto offer = std::make_shared<OfferFuseData>();
    offer->shopItem = fuse;
    offer->equipmentKey = "uid-1";
    // Fuse items show only while there is a current fuse offer, so one is set by hand here instead
    // of being found by CheckFuseItem.
    OfferFuseMgr::offer_fuse = offer;
    std::vector<std::string> names;
    for (const auto& item : ShopOfferUtils::GetHomeMenuOffer()) names.push_back(item->name_code);
    // A fuse item on the strip of a shown section is listed twice.
    EXPECT_EQ(names, (std::vector<std::string>{"strip", "fuse", "fuse"}));
}

// --- sale status -------------------------------------------------------------------------------------------

TEST_F(ShopRulesTest, TimedChestMovesBetweenAdvertKeyAndAlternativePrice) {
    // One chest with three ways to pay: an advert once every 60 minutes, two wood keys, or 50
    // ruby. The steps below show which of them wins at each moment.
    ShopItemData data;
    data.price_unit = "ad";
    data.price = 1;
    data.sale_time = 60;
    data.alt_price_unit = "ruby";
    data.alt_price = 50;
    data.key_type = "wood";
    data.key_need = 2;
    auto chest = Item("chest", "", data);

    ShopSaleStatus first = ShopUtils::GetChestStatus(*chest);
    EXPECT_EQ(first.price_unit, "ad");  // never opened: the advert price applies at once
    EXPECT_EQ(first.sale_wait, 0);

    DBHelper::SetChestTime("chest", DateTime::Now());
    // Of the 60 minutes 49.5 are left, and the wait is reported in whole minutes, rounded down to
    // 49.
    AdvanceMinutes(10.5);
    ShopSaleStatus waiting = ShopUtils::GetChestStatus(*chest);
    EXPECT_EQ(waiting.price_unit, "ruby");
    EXPECT_FLOAT_EQ(waiting.price, 50);
    EXPECT_EQ(waiting.sale_wait, 49);

    // Two keys are just enough for key_need 2. Keys come before the ruby price while the advert is
    // waiting, with the unit made of "key_" and the key type and the price being the number of
    // keys.
    m_Game->data->keys = std::map<std::string, int>{{"wood", 2}};
    ShopSaleStatus keys = ShopUtils::GetChestStatus(*chest);
    EXPECT_EQ(keys.price_unit, "key_wood");
    EXPECT_FLOAT_EQ(keys.price, 2);
    EXPECT_TRUE(ShopUtils::CanOpenAdsChest() == false);  // no shown "Chest" section yet
    Category("Chest");
    // True although the advert is still waiting, because a chest that the held keys can open
    // counts as well.
    EXPECT_TRUE(ShopUtils::CanOpenAdsChest());

    // 10.5 + 50 = 60.5 minutes have passed, so the advert is back. It goes before the keys, which
    // are still held.
    AdvanceMinutes(50);
    EXPECT_EQ(ShopUtils::GetChestStatus(*chest).price_unit, "ad");

    // From here on every whole-number remote value reads as 0, which turns off the free first
    // open. A chest that was never opened then starts with the full wait of 60. The change affects
    // later calls too, so it comes after the checks that need the default.
    DataEvents::RemoteConfigInt() = [](const std::string&, int) { return 0; };
    auto other = Item("other", "", data);
    EXPECT_EQ(ShopUtils::GetChestStatus(*other).sale_wait, 60);  // first open waits without the free first

    ShopItemData untimed;
    untimed.price_unit = "gold";
    untimed.price = 300;
    ShopSaleStatus fixed = ShopUtils::GetChestStatus(*Item("gold-pack", "", untimed));
    EXPECT_EQ(fixed.price_unit, "gold");
    EXPECT_FLOAT_EQ(fixed.price, 300);
}

// --- fuse offer --------------------------------------------------------------------------------------------

TEST_F(ShopRulesTest, FuseOfferNeedsExactlyTwoAlikeItemsAndPrefersTheRarestBox) {
    // Sword and Axe write their type with different capitals, and the Axe pair still matches the
    // "weapon" box below, so types are compared without regard to case.
    EquipmentConfig("Sword", "weapon");
    EquipmentConfig("Axe", "Weapon");
    EquipmentConfig("Vest", "armor");
    Item("fuse-common", "Fuse");
    BoxRow("fuse-common_box", "weapon", 1);
    Item("fuse-rare", "Fuse");
    BoxRow("fuse-rare_box", "armor", 3);
    Item("fuse-empty", "Fuse");  // no box rows: not a candidate
    Owned("s1", "Sword", 1);
    Owned("s2", "Sword", 1);
    Owned("s3", "Sword", 1);  // three alike: no offer for them
    Owned("a1", "Axe", 1);
    Owned("a2", "Axe", 1);
    // The two vests differ in rarity and so do not count as alike, which leaves the axes as the
    // only pair.
    Owned("v1", "Vest", 2);
    Owned("v2", "Vest", 3);

    // This window belongs to no current offer. It shows that a successful search leaves other fuse
    // windows alone, while a suppressed one clears them.
    DBHelper::SetOfferStartTime("old-key", true, DateTime::Now());
    FuseOfferFind find = OfferFuseMgr::CheckFuseItem();
    EXPECT_TRUE(find.found);
    EXPECT_EQ(find.itemNameCode, "Axe");
    EXPECT_EQ(find.equipmentKey, "a2");  // the last one seen
    ASSERT_TRUE(OfferFuseMgr::offer_fuse);
    EXPECT_EQ(OfferFuseMgr::offer_fuse->shopItem->name_code, "fuse-common");
    EXPECT_EQ(OfferFuseMgr::offer_fuse->rarity, 1);
    EXPECT_TRUE(DBHelper::GetOfferStartTime(true, "old-key"));

    // v2 and v3 now form a pair at rarity 3, and v1 at rarity 2 does not spoil it. Both the axes
    // and the vests qualify, and the box of rarity 3 wins over the one of rarity 1.
    Owned("v3", "Vest", 3);  // now two Vests at the rare box's rarity
    find = OfferFuseMgr::CheckFuseItem();
    EXPECT_EQ(find.itemNameCode, "Vest");
    EXPECT_EQ(OfferFuseMgr::offer_fuse->shopItem->name_code, "fuse-rare");
    // The offer holds one more piece of the pair's kind, at the pair's rarity and at level 1.
    auto offer = OfferFuseMgr::offer_fuse->GetOfferData();
    ASSERT_EQ(offer->equipments.size(), 1u);
    EXPECT_EQ(offer->equipments[0]->e_name_code.value_or(""), "Vest");
    EXPECT_EQ(offer->equipments[0]->level, 1);
    EXPECT_EQ(offer->equipments[0]->rarity, 3);
    EXPECT_TRUE(OfferFuseMgr::CanShowShopOffer(*DBHelper::GetShopByNameCode("fuse-rare")));
    // Only the item of the current offer may show, so the box that lost its place is hidden again.
    EXPECT_FALSE(OfferFuseMgr::CanShowShopOffer(*DBHelper::GetShopByNameCode("fuse-common")));

    // A recent automatic popup suppresses the offer and empties every fuse window.
    Config("offer_fuse_cooldown", "10m");
    // The popup was 5 minutes ago, inside the 10 minute cooldown. The 6 minutes added below make
    // it 11, and the search works again.
    DBHelper::SetOfferPopupTime("Fuse", DateTime::UtcNow().AddMinutes(-5));
    EXPECT_FALSE(OfferFuseMgr::CheckFuseItem().found);
    EXPECT_FALSE(OfferFuseMgr::offer_fuse);
    EXPECT_FALSE(DBHelper::GetOfferStartTime(true, "old-key"));
    AdvanceMinutes(6);
    EXPECT_TRUE(OfferFuseMgr::CheckFuseItem().found);
    Config("offer_fuse_chance", "10000");  // every draw is below it: always suppressed
    EXPECT_FALSE(OfferFuseMgr::CheckFuseItem().found);
}

// --- black market ------------------------------------------------------------------------------------------

class MerchantTest : public ShopRulesTest {
protected:
    // Adds one stock row. Tests pass the same min and max so that the count is certain. A
    // perkChance of 10000 makes the perk roll certain, and the default 0 keeps the row to its own
    // type.
    void Stock(const std::string& type, int rarity, int min, int max, const std::string& unit,
               int perkChance = 0, const std::string& merchant = "MerchantA") {
        auto row = std::make_shared<DBMerchantShop>();
        row->id = ++m_RowId;
        row->merchant_id = merchant;
        row->type = type;
        row->rarity = rarity;
        row->min = min;
        row->max = max;
        row->price_unit = unit;
        row->perk_chance = perkChance;
        DBHelper::AddNewItem(row);
    }
    static std::shared_ptr<PerkModel> Perk(const std::string& nameCode, bool levelUp) {
        auto perk = std::make_shared<PerkModel>();
        perk->m_NameCode = nameCode;
        perk->m_LevelUp = levelUp;
        return perk;
    }
};

TEST_F(MerchantTest, StockIsPricedLessTheHeroReduction) {
    EquipmentConfig("Sword", "weapon");
    // With a reduction of 0.2 the unit price is rounded down before it is multiplied by the count.
    // For ComponentRainbow 7 becomes 5.6, then 5, and five pieces cost 25; rounding after the
    // multiplication would give 28. For the sword 99 becomes 79, so three cost 237.
    MerchantPrice("weapon", 2, "gold", 99);
    MerchantPrice("ComponentWeapon", 1, "ruby", 10);
    MerchantPrice("ComponentRainbow", 0, "gold", 7);
    MerchantPrice("Perk", 0, "ruby", 50);
    Stock("Equipment", 2, 3, 3, "gold");
    // ComponentAny takes its material from a piece of equipment. Sword is the only one configured,
    // so the random choice is certain and the price comes from the ComponentWeapon row.
    Stock("ComponentAny", 1, 2, 2, "ruby");
    // The rarity 4 given here is not used: the offer comes out with rarity 0 and finds its price
    // in the rarity 0 row.
    Stock("ComponentRainbow", 4, 5, 5, "gold");
    Stock("Hat", 0, 1, 1, "gold");                        // an unknown type gives no offer
    Stock("Equipment", 5, 1, 1, "gold");                  // no price row for rarity 5: left out
    Stock("Equipment", 2, 1, 1, "gold", 0, "MerchantB");  // another merchant's row
    EconomyEvents::HeroShopPriceReduce() = [] { return 0.2f; };

    auto stock = MerchantManager::RandomMerchant("MerchantA");
    ASSERT_EQ(stock.size(), 3u);
    struct Expect {
        const char* type;
        const char* id;
        const char* unit;
        int price, rarity, count;
    };
    const Expect expected[] = {{"Equipment", "Sword", "gold", 3 * 79, 2, 3},
                               {"Material", "Sword", "ruby", 2 * 8, 1, 2},
                               {"ComponentRainbow", "ComponentRainbow", "gold", 5 * 5, 0, 5}};
    for (size_t i = 0; i < stock.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stock[i].item_type, expected[i].type);
        EXPECT_EQ(stock[i].item_id, expected[i].id);
        EXPECT_EQ(stock[i].price_unit, expected[i].unit);
        EXPECT_EQ(stock[i].price, expected[i].price);
        EXPECT_EQ(stock[i].rarity, expected[i].rarity);
        EXPECT_EQ(stock[i].count, expected[i].count);
    }
}

TEST_F(MerchantTest, CertainPerkRollSellsALevelUpPerkWhenOneCanBeSelected) {
    EquipmentConfig("Sword", "weapon");
    MerchantPrice("weapon", 1, "gold", 40);
    MerchantPrice("Perk", 0, "ruby", 50);
    Stock("Equipment", 1, 1, 1, "ruby", 10000);
    MerchantPrice("weapon", 1, "ruby", 40);

    // The perk roll is certain to succeed, but no perk can be selected yet, so the row falls back
    // to selling its equipment.
    auto ordinary = MerchantManager::RandomMerchant("MerchantA");
    ASSERT_EQ(ordinary.size(), 1u);
    EXPECT_EQ(ordinary[0].item_type, "Equipment");

    // Of the two perks only PerkFire is a level-up perk, so the result is certain. It replaces the
    // equipment and takes its price, unit and count from the perk side, not from the stock row.
    EconomyEvents::SelectablePerks() = [] {
        return EconomyEvents::PerkList{Perk("PerkPassive", false), Perk("PerkFire", true)};
    };
    auto perk = MerchantManager::RandomMerchant("MerchantA");
    ASSERT_EQ(perk.size(), 1u);
    EXPECT_EQ(perk[0].item_type, "Perk");
    EXPECT_EQ(perk[0].item_id, "PerkFire");
    EXPECT_EQ(perk[0].price, 50);
    EXPECT_EQ(perk[0].price_unit, "ruby");
    EXPECT_EQ(perk[0].count, 1);
}

TEST_F(MerchantTest, MerchantBoxesAndRooms) {
    EXPECT_TRUE(MerchantManager::isMerchant("BoxMerchant1"));
    EXPECT_FALSE(MerchantManager::isMerchant("BoxGold"));
    Stock("ComponentRainbow", 0, 1, 1, "gold", 0, "MerchantA");
    // The draw goes from outer to inner and on to the merchant, so a box may name another box.
    BoxRow("outer", "inner", 0, 100);
    BoxRow("inner", "MerchantA", 0, 100);
    EXPECT_EQ(MerchantManager::OpenMerchantBox("outer", 0), "MerchantA");
    // A box that contains itself would be opened without end if the depth were not limited.
    BoxRow("loop", "loop", 0, 100);
    EXPECT_EQ(MerchantManager::OpenMerchantBox("loop", 0), "");  // nesting stops at depth 4
    // A row with chance 0 cannot be drawn, so the box yields no merchant.
    BoxRow("nothing", "MerchantA", 0, 0);
    EXPECT_EQ(MerchantManager::OpenMerchantBox("nothing", 0), "");

    BoxRow("RoomMerchant", "MerchantA");
    DBRoom room;
    room.level_bucket = "A";
    // The room lists an ordinary box first, and the search has to pass over it to reach the
    // merchant box.
    room.gachabox = std::vector<std::string>{"BoxGold", "RoomMerchant"};
    m_Game->level = 4;
    // Only the level differs between the two calls. At 4 no merchant is named, at 5 the room's box
    // gives MerchantA, and the flag is false in both.
    EXPECT_EQ(MerchantManager::CanShowMerchant(room), std::make_pair(false, std::string()));
    m_Game->level = 5;
    EXPECT_EQ(MerchantManager::CanShowMerchant(room), std::make_pair(false, std::string("MerchantA")));
}

// --- hidden treasure ---------------------------------------------------------------------------------------

TEST_F(ShopRulesTest, TreasureRowsWinAPerkOrTheirWorldAmount) {
    EXPECT_FALSE(TreasureUtils::CanShowTreasure());
    auto perkRow = std::make_shared<DBPerk>();
    perkRow->id = 1;
    perkRow->name_code = "PerkShield";
    DBHelper::AddNewItem(perkRow);

    DBTreasure randomPerk;
    randomPerk.item = "Perk";
    EXPECT_FALSE(TreasureUtils::OpenTreasure(randomPerk, 1).perk);  // the run has no level-up perk
    auto fire = std::make_shared<PerkModel>();
    fire->m_NameCode = "PerkFire";
    // The hook holds a shared pointer to the perk, which keeps it alive, and as the list has one
    // entry the random pick is certain.
    EconomyEvents::LevelUpPerks() = [fire] { return EconomyEvents::PerkList{fire}; };
    EXPECT_EQ(TreasureUtils::OpenTreasure(randomPerk, 1).perk, fire);

    DBTreasure named;
    // A row that names a perk is resolved through the perk table, so it works whatever level-up
    // perks the run has.
    named.item = "PerkShield";
    TreasureResult shield = TreasureUtils::OpenTreasure(named, 1);
    ASSERT_TRUE(shield.perk);
    EXPECT_EQ(shield.perk->m_NameCode, "PerkShield");
    EXPECT_FALSE(shield.offer);

    DBTreasure gold;
    gold.item = "Gold";
    gold.worlds = std::vector<int>{10, 20, 30};
    // The world number is a zero-based index into the amounts, so world 2 takes the third value,
    // 30.
    TreasureResult won = TreasureUtils::OpenTreasure(gold, 2);
    ASSERT_TRUE(won.offer);
    EXPECT_EQ(won.offer->gold, 30);
    EXPECT_FALSE(won.perk);

    DBTreasure unknown;
    unknown.item = "NoSuchThing";
    TreasureResult nothing = TreasureUtils::OpenTreasure(unknown, 0);
    EXPECT_FALSE(nothing.offer);
    EXPECT_FALSE(nothing.perk);
}

TEST_F(ShopRulesTest, RandomTreasureDrawsARowForTheWorld) {
    // With an empty table the draw gives a result without an offer or a perk, so callers have to
    // check both.
    TreasureResult none = DBHelper::GetRandomTreasure(1);
    EXPECT_FALSE(none.offer);
    EXPECT_FALSE(none.perk);
    auto row = std::make_shared<DBTreasure>();
    row->id = 1;
    row->item = "Ruby";
    // World 1 takes the second amount, 4. There is a single row, so the draw is certain.
    row->worlds = std::vector<int>{0, 4};
    DBHelper::AddNewItem(row);
    TreasureResult won = DBHelper::GetRandomTreasure(1);
    ASSERT_TRUE(won.offer);
    EXPECT_EQ(won.offer->ruby, 4);
}

// --- store pack rewards ------------------------------------------------------------------------------------

class PurchaseRewardTest : public ShopRulesTest {
protected:
    void Row(const std::string& iapId, int type, int delay, const std::string& list) {
        auto row = std::make_shared<DbPurchaseReward>();
        row->id = ++m_RowId;
        row->iap_id = iapId;
        row->type = type;
        row->delay = delay;
        row->reward_list = list;
        DBHelper::AddNewItem(row);
    }
    // The payloads of the pack-reward tasks queued since the last call.
    std::vector<nlohmann::json> Queued() {
        std::vector<nlohmann::json> records;
        size_t seen = 0;
        for (const auto& task : AllTasks()) {
            if (task->name_code != "task_update_purchase_reward") continue;
            // AllTasks also returns the tasks of earlier calls, so matching ones are counted and
            // those below m_Seen are skipped. Parsing is told not to throw: unreadable data
            // becomes a discarded value, so the task still counts.
            if (seen++ >= m_Seen) records.push_back(nlohmann::json::parse(task->data, nullptr, false));
        }
        m_Seen = seen;
        return records;
    }
    size_t m_Seen = 0;
};

// Type 2 queues every entry of the list, each one row delay after the last: 0, 30 and 60 for three
// entries. Types 0 and 1 queue one entry at the row's own delay, and an unknown type such as 9
// queues nothing. A pack without a row of its own uses the "default" row.
TEST_F(PurchaseRewardTest, RowTypePicksTheQueuedRewards) {
    Row("pack_all", 2, 30, "Gold:100,Ruby:5,NoSuchItem:1");
    Row("pack_one", 1, 7, "Ruby:9");
    Row("pack_first", 0, 3, "Gold:1,Ruby:2");
    Row("pack_odd", 9, 3, "Gold:1");
    Row("default", 0, 0, "Gold:50");
    struct Case {
        const char* iap;
        std::vector<int> delays;
    };
    for (const Case& c : {Case{"pack_all", {0, 30, 60}}, Case{"pack_one", {7}}, Case{"pack_first", {3}},
                          Case{"pack_odd", {}}, Case{"unlisted", {0}}}) {
        SCOPED_TRACE(c.iap);
        PurchaseRewardUtils::UpdatePurchase(c.iap);
        auto queued = Queued();
        // The count must match before the loop, which uses the same index for both lists.
        ASSERT_EQ(queued.size(), c.delays.size());
        for (size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(queued[i]["delay"], c.delays[i]);
    }
    PurchaseRewardUtils::UpdatePurchase("pack_all");
    auto all = Queued();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["rewards"]["gold"], 100);
    EXPECT_EQ(all[1]["rewards"]["ruby"], 5);
    EXPECT_TRUE(all[2]["rewards"].is_null());  // an unknown item is still queued, without a bundle
}

}  // namespace
