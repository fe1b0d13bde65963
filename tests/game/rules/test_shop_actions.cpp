/*
 * Checks shop purchases, store purchases, merchant offers and daily gifts against a local player
 * database and canned server replies. Each test sets balances, calls one OfflineLogic action and
 * compares the answer with the stored balances, purchase records, queued tasks and game-data
 * pushes. Boxes are told apart by the number of gold keys they give, which makes the choice of box
 * visible in the answer. Requests and stored rows build up within a test, so tables of cases clear
 * them or count the difference.
 */
#include "game/economy/ShopRulesTestEnv.h"

#include "data/tables/DBPlayerShopItem.h"
#include "economy/MerchantData.h"
#include "economy/ShopSaleStatus.h"
#include "rules/TaskConstant.h"

namespace {

using Resp = OfflineLogic::BaseRewardResponse;
using GiftResp = OfflineLogic::ClaimDailyGiftResponse;

// Boxes that tell which one was opened by the gold keys they give.
constexpr int kNormalBoxKeys = 1;
constexpr int kFirstBoxKeys = 2;
constexpr int kPityBoxKeys = 3;

class ShopActionsTest : public ShopRulesTestEnv {
protected:
    void SetUp() override {
        ShopRulesTestEnv::SetUp();
        BoxRow("normal", "KeyGold", 0, 100, kNormalBoxKeys, kNormalBoxKeys);
        BoxRow("first", "KeyGold", 0, 100, kFirstBoxKeys, kFirstBoxKeys);
        BoxRow("pity", "KeyGold", 0, 100, kPityBoxKeys, kPityBoxKeys);
    }

    // The normal box is the item's own box; the first and pity boxes are named in its data, and
    // just when asked for. A pity count of 0 therefore leaves the item without a pity box.
    std::shared_ptr<DBShopItem> Chest(const std::string& name, int pityCount = 0, bool withFirstBox = false) {
        ShopItemData data;
        data.pity_count = pityCount;
        data.pity_box = pityCount > 0 ? "pity" : "";
        data.first_box = withFirstBox ? "first" : "";
        auto item = Item(name, "", data);
        item->box = "normal";
        return item;
    }

    // Reads the answer's payload, not the player's balance. A missing answer, payload, key map or
    // gold entry all give 0, so 0 means that no marker box was opened.
    static int BoxKeys(const std::shared_ptr<Resp>& answer) {
        if (!answer || !answer->data || !answer->data->keys) return 0;
        auto it = answer->data->keys->find("gold");
        return it == answer->data->keys->end() ? 0 : it->second;
    }

    // The game-data pushes sent so far, as their bodies.
    std::vector<nlohmann::json> Pushes() {
        // Lets sends that are still waiting go out first; without it a push made a moment ago
        // could be missed.
        PumpFor(0.02);
        std::vector<nlohmann::json> bodies;
        for (const auto& r : m_Net.requests)
            if (r.url.find("update_game_data") != std::string::npos) bodies.push_back(BodyOf(r));
        return bodies;
    }

    // Replaces the whole key map, so gold keys won in an earlier case disappear too.
    void Balances(int64_t ruby, int64_t gold, int woodKeys) {
        m_Game->ruby = ruby;
        m_Game->gold = gold;
        m_Game->data->keys = std::map<std::string, int>{{"wood", woodKeys}};
    }
};

// --- BuyShopItem -------------------------------------------------------------------------------------------

TEST_F(ShopActionsTest, BuyShopItemRefusalsChangeNothing) {
    // The fuse item has no offer set in this test, which is what makes it refusable.
    auto chest = Chest("chest", 10, true);
    auto fuse = Item("fuse", "Fuse");
    struct Case {
        const char* name;
        std::shared_ptr<DBShopItem> item;
        ShopSaleStatus status;
        int code, goldNeed, rubyNeed;
    };
    // The need is the shortfall rounded up: 9.5 - 9 = 0.5 gives 1 ruby, and 120.5 - 100 = 20.5
    // gives 21 gold. Missing wood keys report a code but no amount. A negative price is refused
    // even though 9 ruby would cover it, with a need of 0. The fuse item at 40 ruby shows the
    // order of the checks: a price check made first would answer 501, not 701.
    std::vector<Case> cases = {
        {"fuse item without its offer", fuse, {0, "ad", 0}, 701, 0, 0},
        {"the offer check comes before the price", fuse, {40, "ruby", 0}, 701, 0, 0},
        {"ruby short by a fraction", chest, {9.5f, "ruby", 0}, 501, 0, 1},
        {"ruby short", chest, {40, "ruby", 0}, 501, 0, 31},
        {"gold short", chest, {120.5f, "gold", 0}, 507, 21, 0},
        {"wood keys short", chest, {3, "key_wood", 0}, 508, 0, 0},
        {"negative price", chest, {-5, "ruby", 0}, 501, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Balances(9, 100, 2);
        auto answer = OfflineLogic::BuyShopItem(*c.item, c.status);
        EXPECT_EQ(answer->success, 0);
        EXPECT_EQ(answer->error_code, c.code);
        EXPECT_EQ(answer->gold_need, c.goldNeed);
        EXPECT_EQ(answer->ruby_need, c.rubyNeed);
        EXPECT_FALSE(answer->data);
        EXPECT_EQ(m_Game->ruby, 9);
        EXPECT_EQ(m_Game->gold, 100);
        EXPECT_EQ(DBHelper::GetKey("wood"), 2);
        EXPECT_EQ(DBHelper::GetShopBuy(c.item->name_code), 0);
    }
    // Checked once after all the cases, as one trace left by any refusal would show here: a queued
    // task, a push, a purchase record or gold waiting to be sent.
    EXPECT_TRUE(AllTasks().empty());
    EXPECT_TRUE(Pushes().empty());
    EXPECT_TRUE(DBHelper::GetList<DBPlayerShopItem>().empty());
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 0);
}

TEST_F(ShopActionsTest, BuyShopItemChargesByThePriceUnit) {
    struct Case {
        const char* name;
        ShopSaleStatus status;
        int64_t rubyAfter, goldAfter;
        int woodAfter, goldChangePushed;
        bool chestTimeSet;
    };
    // The fraction is cut when charging: 9.5 takes 9 of 10 ruby and leaves 1. The affordability
    // check still uses the full price, since 9 ruby are refused for the same 9.5. Of these units,
    // gold alone travels as a change, here -300; ruby and wood keys are taken without one. An
    // advert or an unknown unit takes nothing, yet the box is opened.
    std::vector<Case> cases = {
        {"ruby, fraction cut", {9.5f, "ruby", 0}, 1, 500, 4, 0, false},
        {"gold", {300, "gold", 0}, 10, 200, 4, -300, false},
        {"wood keys", {3, "key_wood", 0}, 10, 500, 1, 0, false},
        {"advert: free, restarts the wait", {1, "ad", 0}, 10, 500, 4, 0, true},
        {"another unit is free", {5, "usd", 0}, 10, 500, 4, 0, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Balances(10, 500, 4);
        // A new name for each case keeps buy counters and chest times from carrying over.
        auto chest = Chest("chest" + std::to_string(n++));
        m_Net.requests.clear();
        // The canned balance equals the expected one, so applying the server's answer must leave
        // the charged gold as it is.
        ReplyGold(static_cast<int>(c.goldAfter));
        auto answer = OfflineLogic::BuyShopItem(*chest, c.status);
        ASSERT_EQ(answer->success, 1);
        EXPECT_EQ(answer->error_code, 0);
        EXPECT_EQ(m_Game->ruby, c.rubyAfter);
        EXPECT_EQ(m_Game->gold, c.goldAfter);
        EXPECT_EQ(DBHelper::GetKey("wood"), c.woodAfter);
        EXPECT_EQ(DBHelper::GetKey("gold"), kNormalBoxKeys);  // the box's own reward
        EXPECT_EQ(m_Game->data->chest_time->count(chest->name_code) == 1, c.chestTimeSet);
        EXPECT_EQ(answer->data->asset_source, "shop");
        auto pushes = Pushes();
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0]["asset_source"], "shop");
        EXPECT_EQ(pushes[0]["gold_change"], c.goldChangePushed);  // a gold charge is never refunded
        // Checked again because collecting the pushes also ran the loop, which gives the reply a
        // chance to change the balance.
        EXPECT_EQ(m_Game->gold, c.goldAfter);
        m_Game->data->keys->erase("gold");
    }
    // Each purchase is recorded and queued.
    auto records = DBHelper::GetList<DBPlayerShopItem>();
    // Free purchases are recorded like paid ones, and the queued rows are not merged: five cases
    // leave five records and five tasks.
    ASSERT_EQ(records.size(), cases.size());
    EXPECT_EQ(records[0]->item_code, "chest0");
    EXPECT_EQ(records[0]->type, "shop");
    EXPECT_EQ(records[0]->status, "complete");
    EXPECT_EQ(records[0]->msg, "success");
    EXPECT_EQ(records[0]->iap_id, "");
    EXPECT_EQ(records[0]->receipt, "");
    EXPECT_EQ(records[0]->playerUid, "player-1");
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_ADD_SHOP_ITEM), cases.size());
}

TEST_F(ShopActionsTest, BuyCounterChoosesFirstPityAndNormalBoxes) {
    m_Game->ruby = 1000;
    struct Case {
        const char* name;
        int pityCount;
        bool firstBox;
        std::vector<int> boxes;     // the box opened by each buy, by its marker
        std::vector<int> counters;  // the counter after each buy
    };
    // With pity 10, a counter of 0 opens the first box, buys 2 to 9 open the normal one, and the
    // tenth opens the pity box and resets the counter to 0. Buy 11 therefore gets the first box
    // again. With pity 1 each buy reaches the limit, so pity wins over the first box and the
    // counter stays at 0. Without pity the counter just grows.
    std::vector<Case> cases = {
        {"pity 10 with a first box",
         10,
         true,
         {2, 1, 1, 1, 1, 1, 1, 1, 1, 3, 2},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
        {"pity 1: every buy", 1, true, {3, 3, 3}, {0, 0, 0}},
        {"no pity", 0, false, {1, 1, 1}, {1, 2, 3}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chest = Chest("chest" + std::to_string(n++), c.pityCount, c.firstBox);
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Starts each buy without keys, so that earlier boxes cannot blur the marker.
            m_Game->data->keys = std::map<std::string, int>{};
            auto answer = OfflineLogic::BuyShopItem(*chest, {1, "ruby", 0});
            EXPECT_EQ(BoxKeys(answer), c.boxes[i]);
            EXPECT_EQ(DBHelper::GetShopBuy(chest->name_code), c.counters[i]);
        }
    }
}

TEST_F(ShopActionsTest, BuyOfAnEmptyBoxIsChargedAndCounted) {
    m_Game->gold = 50;
    auto chest = Chest("empty");
    // A box name with no rows is not an error: the price is taken (50 - 20 = 30), the counter goes
    // up, and the answer carries a payload with nothing in it. Callers cannot use success to tell
    // that something was granted.
    chest->box = "no_such_box";
    auto answer = OfflineLogic::BuyShopItem(*chest, {20, "gold", 0});
    EXPECT_EQ(answer->success, 1);
    EXPECT_EQ(m_Game->gold, 30);
    EXPECT_EQ(DBHelper::GetShopBuy("empty"), 1);
    ASSERT_TRUE(answer->data);
    EXPECT_TRUE(answer->data->equipments->empty());
    EXPECT_EQ(BoxKeys(answer), 0);
}

TEST_F(ShopActionsTest, FuseBuyGrantsTheOfferedEquipmentAndWritesItsRow) {
    auto fuse = Item("fuse", "Fuse");
    // The item has a box that would work, so a key count of 0 later proves that the offer replaced
    // the box.
    fuse->box = "normal";
    auto offer = std::make_shared<OfferFuseData>();
    offer->shopItem = fuse;
    offer->itemNameCode = "Vest";
    offer->rarity = 3;
    offer->equipmentKey = "v2";
    // The offer is held in static state outside the item, and BuyShopItem finds it there. Without
    // it the same purchase is refused with 701.
    OfferFuseMgr::offer_fuse = offer;
    m_Game->ruby = 100;
    auto answer = OfflineLogic::BuyShopItem(*fuse, {60, "ruby", 0});
    ASSERT_EQ(answer->success, 1);
    EXPECT_EQ(m_Game->ruby, 40);
    ASSERT_EQ(answer->data->equipments->size(), 1u);
    auto row = answer->data->equipments->front();
    EXPECT_EQ(row->e_name_code, "Vest");
    EXPECT_EQ(row->rarity, 3);
    EXPECT_EQ(row->level, 1);
    EXPECT_EQ(BoxKeys(answer), 0);  // the box is not opened
    // The new equipment must exist in the local table under the uid given in the answer, and also
    // wait in the queue for the server.
    EXPECT_TRUE(DBHelper::GetItemById<DBPlayerEquipmentItem>(row->uid));
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_ADD_PLAYER_EQUIPMENT_ITEM), 1u);
}

// --- PurchaseShopItem --------------------------------------------------------------------------------------

TEST_F(ShopActionsTest, StorePurchaseOpensTheBoxCountsAndRecordsTheProduct) {
    // Pity 2 and a first box would change the outcome of BuyShopItem: its first buy would open the
    // first box and its second the pity box. The store path ignores both and lets the counter run
    // 1, 2, 3.
    auto chest = Chest("pack", 2, true);
    PurchaseItemData purchase{"com.pack.small", "receipt-1", 4.99, "USD", "t-1"};
    for (int buy = 1; buy <= 3; ++buy) {
        SCOPED_TRACE(buy);
        m_Game->data->keys = std::map<std::string, int>{};
        auto answer = OfflineLogic::PurchaseShopItem(purchase, *chest);
        ASSERT_EQ(answer->success, 1);
        EXPECT_EQ(BoxKeys(answer), kNormalBoxKeys);    // never the first or the pity box
        EXPECT_EQ(DBHelper::GetShopBuy("pack"), buy);  // no pity reset
    }
    auto records = DBHelper::GetList<DBPlayerShopItem>();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]->iap_id, "com.pack.small");
    EXPECT_EQ(records[0]->receipt, "receipt-1");
    EXPECT_EQ(records[0]->item_code, "pack");
    EXPECT_EQ(records[0]->type, "shop");
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_ADD_SHOP_ITEM), 3u);
    auto pushes = Pushes();
    // Three purchases with two pushes each. The counter has to be raised before the first push is
    // built, or its body would not hold "pack":1.
    ASSERT_EQ(pushes.size(), 6u);  // the game data, then the reward
    EXPECT_EQ(pushes[0]["asset_source"], "shop");
    EXPECT_NE(pushes[0]["data"].dump().find("\"pack\":1"), std::string::npos);  // the counter travels
}

TEST_F(ShopActionsTest, StorePurchaseOfAFuseItemWithoutItsOfferStillGrantsTheBox) {
    // Unlike BuyShopItem, which answers 701 here, the store path does not refuse a fuse item that
    // lacks its offer; it falls back to the item's box.
    auto fuse = Item("fuse", "Fuse");
    fuse->box = "normal";
    auto answer = OfflineLogic::PurchaseShopItem(PurchaseItemData{"com.fuse", "r", 1, "USD", "t"}, *fuse);
    ASSERT_EQ(answer->success, 1);
    EXPECT_EQ(BoxKeys(answer), kNormalBoxKeys);
}

// --- BuyMerchant -------------------------------------------------------------------------------------------

TEST_F(ShopActionsTest, MerchantChecksBothCurrenciesFirst) {
    // The codes differ from those of BuyShopItem: short gold is 508 here and 507 there, where 508
    // stands for wood keys; short ruby is 509 here and 501 there. Code that shows these errors
    // must know which action gave them.
    struct Case {
        const char* name;
        MerchantData offer;
        int code, goldNeed, rubyNeed;
    };
    for (const Case& c : {Case{"ruby", {"Equipment", "Sword", "ruby", 12, 1, 1}, 509, 0, 3},
                          Case{"gold", {"Material", "Sword", "gold", 150, 0, 2}, 508, 50, 0},
                          Case{"perk for ruby", {"Perk", "PerkFire", "ruby", 10, 0, 1}, 509, 0, 1}}) {
        SCOPED_TRACE(c.name);
        Balances(9, 100, 0);
        // The 0.2 passed along does not lower the price that is checked: the needs are the plain
        // differences 12 - 9 = 3, 150 - 100 = 50 and 10 - 9 = 1.
        auto answer = OfflineLogic::BuyMerchant(c.offer, 0.2f);
        EXPECT_EQ(answer->success, 0);
        EXPECT_EQ(answer->error_code, c.code);
        EXPECT_EQ(answer->gold_need, c.goldNeed);
        EXPECT_EQ(answer->ruby_need, c.rubyNeed);
        EXPECT_EQ(m_Game->ruby, 9);
        EXPECT_EQ(m_Game->gold, 100);
    }
    EXPECT_TRUE(Pushes().empty());
    EXPECT_TRUE(DBHelper::GetList<DBPlayerEquipmentItem>().empty());
}

TEST_F(ShopActionsTest, MerchantGrantsItsGoodsAtTheBlackMarket) {
    struct Case {
        const char* name;
        MerchantData offer;
        int64_t rubyAfter, goldAfter;
        size_t equipmentRows;
        std::string material;
        int materialCount;
        size_t pushes;
        bool payload;
    };
    // An offer lists kind, item, currency, price, rarity and count. The count is applied to
    // materials, so 3 gives 3, but equipment yields one row even for 2. A perk is paid for (50 -
    // 10 = 40 ruby) and answered without a payload, with one push where the others make two.
    std::vector<Case> cases = {
        {"equipment of count 2 gives one item",
         {"Equipment", "Sword", "gold", 80, 2, 2},
         50,
         20,
         1,
         "",
         0,
         2,
         true},
        {"material", {"Material", "Sword", "ruby", 20, 0, 3}, 30, 100, 0, "Sword", 3, 2, true},
        {"universal material",
         {"ComponentRainbow", "ComponentRainbow", "gold", 5, 0, 4},
         50,
         95,
         0,
         "ComponentRainbow",
         4,
         2,
         true},
        {"perk: charged only", {"Perk", "PerkFire", "ruby", 10, 0, 1}, 40, 100, 0, "", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Balances(50, 100, 0);
        m_Game->data->material = std::map<std::string, int>{};
        m_Net.requests.clear();
        // Equipment rows stay from case to case, so the growth is compared, not the total.
        size_t rowsBefore = DBHelper::GetList<DBPlayerEquipmentItem>().size();
        auto answer = OfflineLogic::BuyMerchant(c.offer, 0);
        ASSERT_EQ(answer->success, 1);
        EXPECT_EQ(m_Game->ruby, c.rubyAfter);
        EXPECT_EQ(m_Game->gold, c.goldAfter);
        EXPECT_EQ(static_cast<bool>(answer->data), c.payload);
        EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size() - rowsBefore, c.equipmentRows);
        if (!c.material.empty()) {
            EXPECT_EQ((*m_Game->data->material)[c.material], c.materialCount);
        }
        auto pushes = Pushes();
        ASSERT_EQ(pushes.size(), c.pushes);
        EXPECT_EQ(pushes[0]["asset_source"], "black_market");
    }
    // One case alone adds equipment, so the first row is that purchase; it takes its rarity from
    // the offer and starts at level 1.
    auto item = DBHelper::GetList<DBPlayerEquipmentItem>().front();
    EXPECT_EQ(item->e_name_code, "Sword");
    EXPECT_EQ(item->rarity, 2);
    EXPECT_EQ(item->level, 1);
}

// --- ClaimDailyGift ----------------------------------------------------------------------------------------

class DailyGiftTest : public ShopActionsTest {
protected:
    // Waits for the answer, then keeps the loop running a little longer so that a second callback
    // would be counted. The result is null if no answer came.
    std::shared_ptr<GiftResp> Claim(const DBDailyGift& gift, bool x2) {
        std::shared_ptr<GiftResp> answer;
        int calls = 0;
        OfflineLogic::ClaimDailyGift(gift, x2, [&](std::shared_ptr<GiftResp> r) {
            ++calls;
            answer = r;
        });
        PumpUntil([&] { return calls > 0; });
        PumpFor(0.02);
        EXPECT_EQ(calls, 1);
        return answer;
    }
    // The type also names the source of the push: "weekly" is sent as "weekly_gift". Rewards are
    // name and amount pairs separated by semicolons.
    static DBDailyGift Day(int day, const std::string& rewards) {
        DBDailyGift gift;
        gift.type = "weekly";
        gift.day = day;
        gift.rewards = rewards;
        return gift;
    }
    // A missing map or day counts as not claimed, and the lookup adds no entry to the data under
    // test.
    bool Claimed(int day) {
        auto& check = m_Game->data->daily_gift->check;
        return check && check->count(day) && check->at(day) == 1;
    }
};

TEST_F(DailyGiftTest, DoubledGiftIsGrantedAndAnsweredAfterThePush) {
    m_Game->gold = 100;
    // The reply is the old balance plus the doubled gift: 100 + 2 * 100 = 300. The wood keys
    // double as well, from 3 to 6.
    ReplyGold(300);
    auto answer = Claim(Day(3, "Gold:100;KeyWood:3"), true);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->success, 1);
    ASSERT_TRUE(answer->data);
    EXPECT_EQ(answer->data->gold, 200);
    EXPECT_EQ(DBHelper::GetKey("wood"), 6);
    EXPECT_TRUE(Claimed(3));
    EXPECT_EQ(m_Game->data->daily_gift->last_day, engine::DateTime::Today());
    auto pushes = Pushes();
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["asset_source"], "weekly_gift");
    EXPECT_EQ(pushes[0]["gold_change"], 200);
    EXPECT_EQ(m_Game->gold, 300);  // the server's balance
    // A push that succeeds settles the waiting gold; a remainder here would be sent again with the
    // next one.
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 0);
}

TEST_F(DailyGiftTest, FailedPushIsReportedAndTheGrantWaits) {
    EquipmentConfig("Sword", "weapon");
    ReplyRefused(2);
    auto answer = Claim(Day(1, "Gold:40;Sword:2:1"), false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 2);
    // A failed push does not undo the claim: the payload is present, the day stays claimed and the
    // 40 gold wait for a later push. Success 0 with code 2 must not be read as nothing granted.
    EXPECT_TRUE(answer->data);
    EXPECT_TRUE(Claimed(1));
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 40);
    // The granted item is stored here and waits in the queue for the server.
    EXPECT_EQ(DBHelper::GetList<DBPlayerEquipmentItem>().size(), 1u);
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_ADD_PLAYER_EQUIPMENT_ITEM), 1u);
}

TEST_F(DailyGiftTest, WithoutTokenTheGrantWaitsAndTheAnswerIsCode4) {
    // The token is checked at the push, not before the grant, so the 25 gold are kept as pending
    // although no request leaves the device.
    APIHelper::ClearPlayerToken();
    auto answer = Claim(Day(2, "Gold:25"), false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->success, 0);
    EXPECT_EQ(answer->error_code, 4);
    EXPECT_TRUE(Claimed(2));
    EXPECT_EQ(TaskCreator::PendingGoldChange(), 25);
    EXPECT_TRUE(Pushes().empty());
}

TEST_F(DailyGiftTest, ADayAlreadyClaimedIsRefusedAndGrantsNothing) {
    // Lets the first claim's push succeed, so that the refusal below comes from the claimed day
    // and not from an earlier failure.
    ReplyGold(0);
    ASSERT_EQ(Claim(Day(4, "KeyWood:1"), false)->success, 1);
    size_t requests = m_Net.requests.size();
    // Asking for the doubled gift does not get round the claimed day. The refusal is made locally:
    // no payload, no extra key and no new request.
    auto again = Claim(Day(4, "KeyWood:1"), true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->success, 0);
    EXPECT_EQ(again->error_code, 905);
    EXPECT_FALSE(again->data);
    EXPECT_EQ(DBHelper::GetKey("wood"), 1);
    EXPECT_EQ(m_Net.requests.size(), requests);
}

}  // namespace
