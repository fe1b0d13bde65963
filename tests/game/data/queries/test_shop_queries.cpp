// Shop, live-operation and other queries, and the player rows answered new while none is stored.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/DBErrorCode.h"
#include "data/tables/DBGameLanguage.h"
#include "data/tables/DBPlayerGiftCode.h"
#include "data/tables/DBPlayerStamina.h"
#include "data/tables/DBTutorial.h"
#include "data/tables/GachaTables.h"
#include "data/tables/RewardTables.h"
#include "data/tables/SeasonEventTables.h"
#include "data/tables/ShopTables.h"

namespace {
// Makes a shared row with just its id set; the other columns keep what T's constructor gives them,
// so a test sets the columns its query reads and leaves the rest. T has to be
// default-constructible with an id that takes an int.
template <typename T>
std::shared_ptr<T> Row(int id) {
    auto row = std::make_shared<T>();
    row->id = id;
    return row;
}

std::shared_ptr<DbPurchaseReward> Purchase(int id, const std::string& iap) {
    auto row = Row<DbPurchaseReward>(id);
    row->iap_id = iap;
    return row;
}

std::shared_ptr<DBMerchantPrice> Price(int id, const std::string& type, int rarity, const std::string& unit) {
    auto row = Row<DBMerchantPrice>(id);
    row->type = type;
    row->rarity = rarity;
    row->price_unit = unit;
    return row;
}
}  // namespace

// The lookup tries the exact iap_id first and then the row named "default". "gems_1" gives id 1,
// and "unlisted" matches nothing and so gives id 2.
TEST_F(QueryTest, PurchaseRewardFallsBackToTheDefaultRow) {
    Seed<DbPurchaseReward>({Purchase(1, "gems_1"), Purchase(2, "default")});
    EXPECT_EQ(DBHelper::GetPurchaseReward("gems_1")->id, 1);
    EXPECT_EQ(DBHelper::GetPurchaseReward("unlisted")->id, 2);
    // Seeding again has to take the place of the first list: if row 2 were still found, "unlisted"
    // would answer it. With no default row left, the answer is null, which a caller has to check
    // for.
    Seed<DbPurchaseReward>({Purchase(1, "gems_1")});
    EXPECT_EQ(DBHelper::GetPurchaseReward("unlisted"), nullptr);
}

TEST_F(QueryTest, MerchantPriceTypeIgnoresCaseButPriceUnitDoesNot) {
    Seed<DBMerchantPrice>({Price(1, "armor", 2, "gold"), Price(2, "armor", 3, "gold")});
    struct Case {
        std::string type;
        int rarity;
        std::string unit;
        int expectedId;
    };
    // An expected id of 0 means no row, which works because the seeded ids start at 1. "ARMOR"
    // finds row 1 although it is stored as "armor", while "Gold" finds nothing although row 1
    // differs from it in case alone.
    for (const Case& c : {Case{"ARMOR", 2, "gold", 1}, Case{"armor", 3, "gold", 2},
                          Case{"armor", 2, "Gold", 0}, Case{"gear", 2, "gold", 0}}) {
        auto row = DBHelper::GetMerchantPrice(c.type, c.rarity, c.unit);
        // A null answer is turned into 0, so a missing row and a wrong row fail in the same
        // comparison, and a null pointer is not followed.
        EXPECT_EQ(row ? row->id : 0, c.expectedId) << c.type << " " << c.unit;
    }
}

TEST_F(QueryTest, MerchantShopAndGachaBoxFilters) {
    auto merchant = [](int id, const std::string& m) {
        auto row = Row<DBMerchantShop>(id);
        row->merchant_id = m;
        return row;
    };
    // The two "m1" rows are kept apart by an "m2" row, so a filter that stopped at the first
    // mismatch would count one and not two. Called without an argument, the list is unfiltered and
    // has all three.
    Seed<DBMerchantShop>({merchant(1, "m1"), merchant(2, "m2"), merchant(3, "m1")});
    EXPECT_EQ(DBHelper::GetListMerchantShop().size(), 3u);
    EXPECT_EQ(DBHelper::GetListMerchantShop("m1").size(), 2u);
    EXPECT_TRUE(DBHelper::IsMerchantId("m2"));
    EXPECT_FALSE(DBHelper::IsMerchantId("m3"));
    auto box = [](int id, const std::string& b) {
        auto row = Row<DBGachaBox>(id);
        row->boxId = b;
        return row;
    };
    // Same layout as the merchants: the "room_drop" rows are 1 and 3 with another box between
    // them. An unknown box id gives an empty list, not an error.
    Seed<DBGachaBox>({box(1, "room_drop"), box(2, "enemy_drop"), box(3, "room_drop")});
    EXPECT_EQ(DBHelper::GetListGachaBox("room_drop").size(), 2u);
    EXPECT_TRUE(DBHelper::GetListGachaBox("none").empty());
}

TEST_F(QueryTest, ShopItemFiltersByCategoryConditionAndCode) {
    auto item = [](int id, const std::string& category, const std::string& cond) {
        auto row = Row<DBShopItem>(id);
        row->name_code = "item" + std::to_string(id);
        row->category = category;
        row->cond_type = cond;
        return row;
    };
    // The filters overlap on purpose: "gem" holds rows 1 and 3, "level" holds rows 2 and 3. Both
    // count two, with row 3 in each, so neither filter may drop a row because of the other column.
    Seed<DBShopItem>({item(1, "gem", ""), item(2, "gold", "level"), item(3, "gem", "level")});
    EXPECT_EQ(DBHelper::GetListShopItems().size(), 3u);
    EXPECT_EQ(DBHelper::GetListShopItems("gem").size(), 2u);
    EXPECT_EQ(DBHelper::GetListShopItemByCond("level").size(), 2u);
    // The name code is built from the id, so "item2" has to lead to row 2, and "item9" to null
    // because no row 9 was seeded.
    EXPECT_EQ(DBHelper::GetShopByNameCode("item2")->id, 2);
    EXPECT_EQ(DBHelper::GetShopByNameCode("item9"), nullptr);
}

TEST_F(QueryTest, BattlePassQueriesBySeasonAndType) {
    auto task = [](int id, int season, const std::string& type) {
        auto row = Row<DBBattlePassTask>(id);
        row->season = season;
        row->type = type;
        row->action = "a" + std::to_string(id);
        return row;
    };
    // Season 1 holds tasks 1 and 2, and type "season" holds tasks 1 and 3. Task 1 alone meets both
    // conditions, so a query that ignored either argument would return two rows.
    Seed<DBBattlePassTask>({task(1, 1, "season"), task(2, 1, "daily"), task(3, 2, "season")});
    EXPECT_EQ(DBHelper::GetListDBBattlePassTask(1).size(), 2u);
    auto seasonTasks = DBHelper::GetListDBBattlePassTaskForType(1, "season");
    ASSERT_EQ(seasonTasks.size(), 1u);
    EXPECT_EQ(seasonTasks[0]->id, 1);
    auto season = Row<DBBattlePassSeason>(1);
    // The season number differs from the row id, so a lookup that used the id by mistake would
    // find nothing for 4.
    season->season = 4;
    Seed<DBBattlePassSeason>({season});
    EXPECT_EQ(DBHelper::GetBPSeason(4)->id, 1);
    EXPECT_EQ(DBHelper::GetBPSeason(5), nullptr);
}

TEST_F(QueryTest, SeasonShopItemIsFoundByDecimalItemCode) {
    auto item = [](int id, const std::string& code) {
        auto row = Row<DBSeasonShopItem>(id);
        row->item_code = code;
        return row;
    };
    // The column is text while the query takes a number, so 7 is compared as "7". Row 1 with "x7"
    // comes first and ends in the same digit, yet must not match; the whole text has to be equal.
    // The ids differ from the codes, which shows that the code is what is searched.
    Seed<DBSeasonShopItem>({item(1, "x7"), item(2, "7"), item(3, "12")});
    EXPECT_EQ(DBHelper::GetHalloweenShopItem(7)->id, 2);
    EXPECT_EQ(DBHelper::GetHalloweenShopItem(12)->id, 3);
    EXPECT_EQ(DBHelper::GetHalloweenShopItem(99), nullptr);
    EXPECT_EQ(DBHelper::GetListHalloweenShopItem().size(), 3u);
}

TEST_F(QueryTest, LanguageLookupIgnoresCaseAndRefusesEmptyText) {
    auto language = Row<DBGameLanguage>(1);
    language->name_code = "Hero_Hank";
    Seed<DBGameLanguage>({language});
    // The stored code has capitals and the argument has none, so a match needs both sides brought
    // to one case.
    EXPECT_EQ(DBHelper::GetLanguageByNameCode("hero_hank")->id, 1);
    EXPECT_EQ(DBHelper::GetLanguageByNameCode(""), nullptr);
}

TEST_F(QueryTest, DirectQueriesReadTheDatabase) {
    auto error = Row<DBErrorCode>(1);
    error->error_code = 404;
    // These rows go in through the database object and not through Seed, and the queries below
    // have to find them there.
    DBHelper::DB().AddNewItem(error);
    EXPECT_EQ(DBHelper::GetError(404)->id, 1);
    EXPECT_EQ(DBHelper::GetError(500), nullptr);
    auto tutorial = Row<DBTutorial>(1);
    tutorial->name_code = "tut_move";
    tutorial->trigger = "first_run";
    DBHelper::DB().AddNewItem(tutorial);
    EXPECT_EQ(DBHelper::GetTutorialByNameCode("tut_move")->id, 1);
    EXPECT_EQ(DBHelper::GetTutorialByTrigger("first_run")->id, 1);
    // The actions are added as 3, 1, 2. If they came back in that order, position 0 would be id 3;
    // ids 1 and 3 at positions 0 and 2 show that the query sorts them.
    for (int id : {3, 1, 2}) {
        auto action = Row<DBTutorialAction>(id);
        action->tutorialId = 5;
        DBHelper::DB().AddNewItem(action);
    }
    auto actions = DBHelper::GetTutorialActions(5);
    // Stops the test when the size is wrong, so the indexing below stays in range.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0]->id, 1);
    EXPECT_EQ(actions[2]->id, 3);
}

TEST_F(QueryTest, GiftCodeNeverRedeemedIsAnsweredNewAndUnsaved) {
    // The player id is saved before the lookup because the new row copies it into playerUid.
    DBHelper::SavePlayerId("p1");
    auto fresh = DBHelper::GetPlayerGiftCode("WELCOME");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->name_code, "WELCOME");
    EXPECT_EQ(fresh->playerUid, "p1");
    EXPECT_FALSE(fresh->is_receive);
    EXPECT_FALSE(fresh->uid.empty());
    // A query without conditions would return any stored gift code, so an empty result shows that
    // asking for a code writes nothing.
    EXPECT_TRUE(DBHelper::DB().Query<DBPlayerGiftCode>({}).empty());
    fresh->is_receive = true;
    // Storing the row is left to the caller. Once added, the lookup answers the stored row, whose
    // is_receive is true; a newly made one would have false again.
    DBHelper::DB().AddNewItem(fresh);
    EXPECT_TRUE(DBHelper::GetPlayerGiftCode("WELCOME")->is_receive);
}

TEST_F(QueryTest, StaminaCounterIsAnsweredNewPerOfferAndTimeFrame) {
    DBHelper::SavePlayerId("p1");
    // Nothing is stored yet, so the answer is a new counter at 0 that already carries the offer,
    // the player and the time frame asked for.
    auto fresh = DBHelper::GetPlayerStamina(2, "2026-12-26");
    EXPECT_EQ(fresh->count, 0);
    EXPECT_EQ(fresh->staminaId, 2);
    EXPECT_EQ(fresh->playerUid, "p1");
    fresh->count = 3;
    DBHelper::DB().AddNewItem(fresh);
    // The stored count of 3 belongs to the pair of offer 2 and its day. Changing either part, to
    // the next day or to offer 1, gives a new counter at 0, which is how a count starts over.
    EXPECT_EQ(DBHelper::GetPlayerStamina(2, "2026-12-26")->count, 3);
    EXPECT_EQ(DBHelper::GetPlayerStamina(2, "2026-12-27")->count, 0);
    EXPECT_EQ(DBHelper::GetPlayerStamina(1, "2026-12-26")->count, 0);
}

// Sets up a player with 100 gold and the configuration of season "Xmas", from which
// GetSeasonEventData builds the player's record. The rewards, shop items and spin price are kept
// few, so the tests can count the map entries they lead to.
class SeasonEventTest : public QueryTest {
protected:
    void SetUp() override {
        // The override hides the base version, so it has to be called by hand, and first, before
        // rows are added.
        QueryTest::SetUp();
        DBHelper::SavePlayerId("p1");
        auto gameData = std::make_shared<DBGameData>();
        gameData->uid = "g1";
        gameData->playerUid = "p1";
        gameData->gold = 100;
        // The season record hangs on this object as season_event_data, so the game data needs one
        // before a record can be kept or replaced.
        gameData->data = std::make_shared<DBUserProperty>();
        DBHelper::DB().AddNewItem(gameData);
        auto config = Row<DBSeasonEventConfig>(1);
        config->event_code = "Xmas";
        Seed<DBSeasonEventConfig>({config});
        RowList<DBSeasonEventReward> rewards;
        // Rewards 1 to 3 get type 0 and reward 4 gets type 1. In a fresh record this gives three
        // entries in completed_daily_id and one in daily_login_check_point.
        for (int i = 1; i <= 4; ++i) {
            auto reward = Row<DBSeasonEventReward>(i);
            reward->reward_id = i;
            reward->type = i <= 3 ? 0 : 1;
            rewards.push_back(reward);
        }
        Seed<DBSeasonEventReward>(rewards);
        Seed<DBSeasonShopItem>({ShopItem(1, "10"), ShopItem(2, "11")});
        auto price = Row<DBSeasonSpinPrice>(1);
        // One price row: roll count 2 costs 40. It turns up in the record's spin_price map as key
        // 2 with value 40.
        price->roll_count = 2;
        price->price = 40;
        Seed<DBSeasonSpinPrice>({price});
    }

    static std::shared_ptr<DBSeasonShopItem> ShopItem(int id, const std::string& code) {
        auto row = Row<DBSeasonShopItem>(id);
        row->item_code = code;
        return row;
    }
};

TEST_F(SeasonEventTest, FreshRecordFillsItsMapsFromConfiguration) {
    auto record = DBHelper::GetSeasonEventData();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bl_event_code, "Xmas");
    EXPECT_EQ(record->completed_daily_id->size(), 3u);
    EXPECT_EQ(record->daily_login_check_point->size(), 1u);
    EXPECT_EQ(record->item_shop_check->size(), 2u);
    EXPECT_EQ(record->spin_price->at(2), 40);
    EXPECT_EQ(record->last_spin_day, -1);
    // The third item arrives after the record was filled. The size below would be 3 if the map
    // were built again from configuration, so items added during a season do not reach an existing
    // record.
    Seed<DBSeasonShopItem>({ShopItem(1, "10"), ShopItem(2, "11"), ShopItem(3, "12")});
    EXPECT_EQ(DBHelper::GetSeasonEventData()->item_shop_check->size(), 2u);  // a filled map stays
}

TEST_F(SeasonEventTest, RecordOfAnotherSeasonIsRefundedAndReplaced) {
    struct Case {
        int leftover;
        int64_t gold;
    };
    // Leftover event items are paid back in gold: 7 left turn 100 into 135, which is 5 gold for
    // each, and none left keeps it at 100.
    for (const Case& c : {Case{7, 135}, Case{0, 100}}) {
        auto gameData = DBHelper::GetGameData();
        // Gold is set back on each pass, or the 35 refunded in the first case would still be there
        // in the second.
        gameData->gold = 100;
        auto old = std::make_shared<SeasonEventData>();
        old->event_item = c.leftover;  // no code: read as "Halloween"
        gameData->data->season_event_data = old;
        auto record = DBHelper::GetSeasonEventData();
        ASSERT_TRUE(record);
        // Compares pointers: the player must get another object, not the old one with its fields
        // reset. The new one also has to be hung on the game data, as the last check shows, or the
        // next call would meet the old record and refund it again.
        EXPECT_NE(record, old);
        EXPECT_EQ(record->event_item, 0);
        EXPECT_EQ(gameData->gold, c.gold) << c.leftover;
        EXPECT_EQ(gameData->data->season_event_data, record);
    }
}
