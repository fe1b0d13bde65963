/*
 * Buys stamina offers through RulesForwards and compares the answer with the player's state, the
 * usage row and the queued tasks. An offer has to be added before it is bought, because a purchase
 * finds its terms by stamina id. m_Game holds the ruby and stamina that a purchase changes, so
 * tests set it first and read it afterwards. Rows and tasks pile up within a test, which lets the
 * table test count them after its loop.
 */
#include "RulesTestEnv.h"

#include "app/MyUtils.h"
#include "data/tables/DBPlayerShopItem.h"
#include "data/tables/DBPlayerStamina.h"
#include "data/tables/RewardTables.h"
#include "rules/RulesForwards.h"

namespace {

using StaminaResp = OfflineLogic::BuyStaminaResponse;

class StaminaPurchaseTest : public RulesTestEnv {
protected:
    // count is how many purchases the offer allows in one time frame. The one number serves as row
    // id and staminaId, and usage is counted under it, so separate offers need separate numbers.
    void Offer(int staminaId, const std::string& unit, int price, int value, int count) {
        auto row = std::make_shared<DBStaminaConfig>();
        row->id = staminaId;
        row->staminaId = staminaId;
        row->price_unit = unit;
        row->price = price;
        row->value = value;
        row->count = count;
        DBHelper::AddNewItem(row);
    }

    struct Answer {
        bool called = false;
        bool ok = false;
        int code = -1;
        std::shared_ptr<StaminaResp> record;
    };

    // The callback writes to the local answer by reference, so it has to run before BuyStamina
    // returns. Otherwise called stays false and code stays -1, which differs from the 0 of a
    // granted purchase.
    Answer Buy(int staminaId, PurchaseItemData data = {}) {
        Answer answer;
        RulesForwards::BuyStamina(staminaId, data, [&](bool ok, int code, std::shared_ptr<StaminaResp> r) {
            answer = {true, ok, code, r};
        });
        return answer;
    }
};

TEST_F(StaminaPurchaseTest, EachPriceUnitChecksChargesAndGrants) {
    struct Case {
        const char* name;
        std::string unit;
        int price;
        int rubyHeld;
        int staminaType;  // before the purchase
        bool ok;
        int code;
        int rubyNeed;
        int rubyAfter;
        int staminaTypeAfter;
        int staminaValueAfter;
        int rowCountAfter;
    };
    // At a price of 4 with 10 rubies held, 6 remain and stamina goes from 10 to 15. With 3 held,
    // the purchase fails with code 26 and reports the 1 ruby missing. Store payment leaves the
    // usage count at 0.
    std::vector<Case> cases = {
        {"ruby, enough", "ruby", 4, 10, 1, true, 0, 0, 6, 1, 15, 1},
        {"ruby, exactly the price", "ruby", 4, 4, 1, true, 0, 0, 0, 1, 15, 1},
        {"ruby, short", "ruby", 4, 3, 1, false, 26, 1, 3, 1, 10, 0},
        {"advert", "ad", 0, 3, 1, true, 0, 0, 3, 1, 15, 1},
        {"store payment turns stamina infinite", "usd", 2, 3, 1, true, 0, 0, 3, 2, 5, 0},
        {"ruby while infinite changes nothing", "ruby", 4, 10, 2, false, 1801, 0, 10, 2, 10, 0},
        {"advert while infinite changes nothing", "ad", 0, 10, 2, false, 1801, 0, 10, 2, 10, 0},
        {"unknown unit is refused", "gems", 1, 10, 1, false, 1801, 0, 10, 1, 10, 0},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        Offer(id, c.unit, c.price, 5, 3);
        m_Game->ruby = c.rubyHeld;
        m_Game->stamina->type = c.staminaType;
        m_Game->stamina->value = 10;
        ReplyGold(0);
        Answer a = Buy(id, PurchaseItemData{"iap.stamina", "receipt-1", 1.99, "USD", "t-1"});
        ASSERT_TRUE(a.called);
        ASSERT_TRUE(a.record);
        EXPECT_EQ(a.ok, c.ok);
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.record->error_code, c.code);
        EXPECT_EQ(a.record->ruby_need, c.rubyNeed);
        EXPECT_EQ(m_Game->ruby, c.rubyAfter);
        EXPECT_EQ(m_Game->stamina->type, c.staminaTypeAfter);
        EXPECT_EQ(m_Game->stamina->value, c.staminaValueAfter);
        // No time frame is configured here, so usage is looked up in the default 24-hour frame.
        // Refused cases read the row too and must find 0.
        auto row = DBHelper::GetPlayerStamina(id, MyUtils::GetTimeFrameNow(24));
        EXPECT_EQ(row->count, c.rowCountAfter);
        if (c.ok) {
            ASSERT_TRUE(a.record->data);
            // The answer reports what was granted, not the player's total: 5 when stamina rises
            // from 10 to 15, but type 2 with value 1 for store payment, where the player's own
            // value becomes 5.
            EXPECT_EQ(a.record->data->stamina_type, c.staminaTypeAfter == 2 ? 2 : 1);
            EXPECT_EQ(a.record->data->stamina_value, c.staminaTypeAfter == 2 ? 1 : 5);
            ASSERT_TRUE(a.record->data->player_stamina);
            EXPECT_EQ(a.record->data->player_stamina->staminaId, id);
            EXPECT_EQ(a.record->data->player_stamina->count, c.rowCountAfter);
        }
        PumpFor(0.02);
    }
    // Every granted purchase queued its stamina row; only the store payment wrote a purchase record.
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_UPDATE_STAMINA), 4u);
    EXPECT_EQ(TasksNamed(TaskConstant::TASK_ADD_SHOP_ITEM), 1u);
    auto records = DBHelper::GetList<DBPlayerShopItem>();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->type, "stamina");
    EXPECT_EQ(records[0]->item_code, "5");
    EXPECT_EQ(records[0]->iap_id, "iap.stamina");
    EXPECT_EQ(records[0]->receipt, "receipt-1");
    EXPECT_EQ(records[0]->status, "complete");
    EXPECT_EQ(records[0]->msg, "success");
}

TEST_F(StaminaPurchaseTest, GrantedPurchasePushesTheGameData) {
    Offer(1, "ad", 0, 5, 3);
    ReplyGold(0);
    ASSERT_TRUE(Buy(1).ok);
    ASSERT_TRUE(PumpUntil([&] { return !m_Net.requests.empty(); }));
    auto body = BodyOf(m_Net.Last());
    EXPECT_EQ(body["asset_source"], "buy_stamina");
    EXPECT_EQ(body["gold_change"], 0);
}

TEST_F(StaminaPurchaseTest, TimeFrameSettingFallsBackToTheDay) {
    EXPECT_EQ(OfflineLogic::StaminaTimeFrameHours(), 24);  // not configured
    struct Case {
        const char* value;
        int hours;
    };
    auto row = std::make_shared<DBGameConfig>();
    row->id = 500;
    row->name = "stamina_time_frame";
    // Zero and negative settings give 24 hours. The 6 proves that the row is read at all, since
    // the other cases would also pass with no row.
    for (const Case& c : {Case{"-1", 24}, Case{"-7", 24}, Case{"0", 24}, Case{"6", 6}}) {
        SCOPED_TRACE(c.value);
        row->value = c.value;
        DBHelper::AddNewItem(row);
        EXPECT_EQ(OfflineLogic::StaminaTimeFrameHours(), c.hours);
    }
}

// Usage is kept per offer and time frame, so the limit holds only if all three purchases fall in
// the same frame. Two purchases bring stamina from 0 to 10, and the third meets the limit of 2.
TEST_F(StaminaPurchaseTest, LimitHoldsWithANegativeTimeFrameSetting) {
    Config("stamina_time_frame", "-5");
    Offer(1, "ad", 0, 5, 2);
    m_Game->stamina->value = 0;
    EXPECT_TRUE(Buy(1).ok);
    EXPECT_TRUE(Buy(1).ok);
    Answer third = Buy(1);
    EXPECT_FALSE(third.ok);
    EXPECT_EQ(third.code, 1801);
    EXPECT_EQ(m_Game->stamina->value, 10);
}

TEST_F(StaminaPurchaseTest, MissingOfferIsRefusedWithoutCharge) {
    m_Game->ruby = 10;
    Answer a = Buy(99);
    ASSERT_TRUE(a.called);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(m_Game->ruby, 10);
    EXPECT_TRUE(AllTasks().empty());
}

}  // namespace
