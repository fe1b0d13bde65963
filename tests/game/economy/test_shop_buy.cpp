// The buy flow of a shop item against the local store and the stand-in's receipt check: gold buys and
// their refusal, and store purchases that succeed, are cancelled or fail; the offer popup's store price.
#include "ShopRulesTestEnv.h"

#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "economy/PopupOffer.h"
#include "economy/ShopHelper.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "economy/ShopUtils.h"

#include <set>
#include "services/ads/MainThreadExecutor.h"
#include "services/store/LocalStore.h"

namespace {

// LocalStore is reached through static calls, so its catalogue, readiness and chosen outcome would
// carry over from one test to the next. It is therefore reset both before and after each test.
class ShopBuyTest : public ShopRulesTestEnv {
protected:
    void SetUp() override {
        ShopRulesTestEnv::SetUp();
        LocalStore::ResetForTests();
        Remote("chest_open_type", 2);  // no reveal: a presentation ends at once
        Remote(MyFirebase::USER_SEGMENT_FILTER(), std::string("{}"));
    }
    void TearDown() override {
        LocalStore::ResetForTests();
        ShopRulesTestEnv::TearDown();
    }

    // Runs the main-thread queues until the task is done.
    template <typename T>
    bool Finish(engine::Task<T>& task) {
        // The main-thread queue is drained inside the polled condition, because a buy cannot
        // finish until its queued store answer has run. IsDone is read after the drain, so a task
        // completed by that drain counts in the same pass.
        return PumpUntil([&] {
            MainThreadExecutor::RunQueued();
            return task.IsDone();
        }, 5.0);
    }

    // The catalogue is set before Init so that the product is there when the store reports ready.
    // The callback writes to a local by reference, so it has to run before this method returns,
    // which is what the wait is for.
    void StartStore() {
        LocalStore::SetCatalogue({{"gold_pack", 0.99, "USD"}});
        bool ready = false;
        LocalStore::Init([&](bool ok, const std::string&) { ready = ok; });
        PumpUntil([&] {
            MainThreadExecutor::RunQueued();
            return ready;
        }, 5.0);
    }

    // The box pays Ruby, so its content cannot blur the gold balance that the buy test compares.
    std::shared_ptr<DBShopItem> GoldPriced(int price) {
        ShopItemData data;
        data.price_unit = "gold";
        data.price = static_cast<float>(price);
        auto item = Item("chest_gold", "", data);
        BoxRow(item->box, "Ruby", 0, 100, 5, 5);
        return item;
    }
};

TEST_F(ShopBuyTest, StoreReportsPricesOnceReadyAndEndsEachBuyAsItsOutcomeSays) {
    LocalStore::SetCatalogue({{"gold_pack", 0.99, "USD"}});
    // Setting the catalogue is not enough to get a price. Until Init has reported, a listed
    // product gives the same empty text as an unknown one.
    EXPECT_EQ(LocalStore::GetLocalizedPrice("gold_pack"), "") << "no price before the store reported";
    StartStore();
    EXPECT_TRUE(LocalStore::IsReady());
    EXPECT_EQ(LocalStore::GetLocalizedPrice("gold_pack"), "$0.99");
    EXPECT_EQ(LocalStore::GetLocalizedPrice("nothing"), "");
    struct Case {
        LocalStore::Outcome outcome;
        const char* product;
        bool success, cancelled;
    };
    // The first two rows repeat a successful buy so that their transaction ids can be compared.
    // The last row shows that a product outside the catalogue fails even when the outcome is set
    // to Success, and that this does not count as a cancel.
    const std::vector<Case> cases = {
        {LocalStore::Outcome::Success, "gold_pack", true, false},
        {LocalStore::Outcome::Success, "gold_pack", true, false},
        {LocalStore::Outcome::Cancel, "gold_pack", false, true},
        {LocalStore::Outcome::Failure, "gold_pack", false, false},
        {LocalStore::Outcome::Success, "unknown", false, false},
    };
    // Kept outside the loop so that ids are compared across buys; insert reports false in its
    // second member when the id is already present.
    std::set<std::string> transactions;
    for (const Case& c : cases) {
        LocalStore::SetOutcome(c.outcome);
        std::vector<LocalStore::BuyResult> answers;
        LocalStore::Buy(c.product, "player-1", [&](const LocalStore::BuyResult& r) { answers.push_back(r); });
        EXPECT_TRUE(answers.empty()) << "the answer comes later, on the main thread";
        MainThreadExecutor::RunQueued();
        // Stops the test here if there is no answer, since the lines below read answers[0].
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].success, c.success) << c.product;
        EXPECT_EQ(answers[0].cancelled, c.cancelled) << c.product;
        if (!c.success) continue;
        EXPECT_TRUE(transactions.insert(answers[0].purchase.transactionId).second) << "transaction ids are unique";
        auto receipt = nlohmann::json::parse(answers[0].purchase.receipt);
        // The signature is worked out again from the key, product, transaction, player and time.
        // The time is taken from the receipt itself because the test cannot know when the store
        // stamped it. A receipt made for another player or product would not match.
        EXPECT_EQ(receipt["signature"], LocalStore::Sign(LocalStore::SigningKey(), "gold_pack",
                                                          answers[0].purchase.transactionId, "player-1",
                                                          receipt["purchase_time"].get<long long>()));
    }
}

// The result is ok only when the store succeeds and the server answers with code 0. With 1511 the
// store has already succeeded, yet the purchase still counts as failed.
TEST_F(ShopBuyTest, AStorePurchaseNeedsTheServersAcceptedReceipt) {
    StartStore();
    struct Case {
        LocalStore::Outcome outcome;
        int serverCode;  // -1: not asked
        bool ok;
    };
    for (Case c : std::vector<Case>{{LocalStore::Outcome::Success, 0, true},
                                    {LocalStore::Outcome::Success, 1511, false},
                                    {LocalStore::Outcome::Cancel, -1, false},
                                    {LocalStore::Outcome::Failure, -1, false}}) {
        LocalStore::SetOutcome(c.outcome);
        // Requests add up over the cases, so the count before the buy is subtracted to see this
        // case's share alone.
        size_t before = RequestsTo("/v2/purchase/verify_receipt");
        // The reply is prepared before the buy starts, so it is waiting when the receipt is sent.
        // For -1 nothing is prepared, as no request is expected.
        if (c.serverCode == 0) m_Net.Reply(200, R"({"success":1,"error_code":0})");
        else if (c.serverCode > 0) ReplyRefused(c.serverCode);
        auto task = ShopHelper::BuyInStore("gold_pack");
        ASSERT_TRUE(Finish(task));
        EXPECT_EQ(task.GetResult().ok, c.ok) << c.serverCode;
        EXPECT_EQ(RequestsTo("/v2/purchase/verify_receipt") - before, c.serverCode >= 0 ? 1u : 0u);
    }
}

// One item goes through all three outcomes, with the success last. The buy count must therefore
// still be 0 and the ruby unchanged after the cancel and the failure, and the 80 ruby are added
// once.
TEST_F(ShopBuyTest, StorePackIsGrantedOnlyAfterASuccessfulPurchase) {
    StartStore();
    ShopItemData data;
    data.price_unit = "usd";
    data.price = 0.99f;
    data.iap_id = "gold_pack";
    auto item = Item("pack_gold", "", data, "Gold");
    BoxRow(item->box, "Ruby", 0, 100, 80, 80);
    int64_t ruby = m_Game->ruby;
    for (auto outcome : {LocalStore::Outcome::Cancel, LocalStore::Outcome::Failure, LocalStore::Outcome::Success}) {
        LocalStore::SetOutcome(outcome);
        if (outcome == LocalStore::Outcome::Success) {
            m_Net.Reply(200, R"({"success":1,"error_code":0})");  // the receipt is accepted
            // The push repeats the current balance, so it leaves gold as it was.
            ReplyGold(static_cast<int>(m_Game->gold));           // the grant's game-data push
        }
        auto task = ShopHelper::RunBuy(item, false, {});
        ASSERT_TRUE(Finish(task));
        bool granted = outcome == LocalStore::Outcome::Success;
        EXPECT_EQ(DBHelper::GetShopBuy(item->name_code), granted ? 1 : 0);
        EXPECT_EQ(DBHelper::GetGameData()->ruby, granted ? ruby + 80 : ruby);
    }
}

// At a price of 300, a balance of 100 is refused and stays 100, while 500 pays and ends at 500 -
// 300 = 200.
TEST_F(ShopBuyTest, GoldBuysChargeThePriceAndRefuseAShortfall) {
    auto item = GoldPriced(300);
    struct Case {
        int64_t gold;
        int64_t goldAfter;
        int buys;
    };
    // The refusal first: the buy's game-data push answers later and would set the next case's gold.
    for (Case c : std::vector<Case>{{100, 100, 0}, {500, 200, 1}}) {
        m_Game->gold = c.gold;
        if (c.gold >= 300) ReplyGold(static_cast<int>(c.goldAfter));  // the buy's game-data push
        // The price to charge is passed in as a sale status. For an item without a sale time that
        // is its plain unit and price, here 300 gold.
        auto task = ShopHelper::BuyShopItem(item, ShopUtils::GetChestStatus(*item));
        ASSERT_TRUE(Finish(task));
        EXPECT_EQ(task.GetResult(), c.gold >= 300);
        EXPECT_EQ(DBHelper::GetGameData()->gold, c.goldAfter);
        EXPECT_EQ(DBHelper::GetShopBuy(item->name_code), c.buys) << "a refused buy counts nothing";
    }
}

}  // namespace

namespace {

class CloseListener : public engine::Component {
    // The string is the name under which Count can be called, so it has to match the method name
    // that the close event calls.
    ENGINE_METHODS(CloseListener, engine::Component, {"OnCloseOffer", &CloseListener::Count})
public:
    int count = 0;
    void Count() { ++count; }
};

class OfferPopupTest : public ShopBuyTest {
protected:
    // The offer popup as its template builds it: the popup and its price label.
    PopupOffer* BuildPopup() {
        engine::GameObject* root = engine::GameObject::Create("PopupOffer");
        // The root stays inactive while it is put together, so the popup is not live before
        // txtPrice is set.
        root->SetActive(false);
        auto* popup = root->AddComponent<PopupOffer>();
        engine::GameObject* price = engine::GameObject::Create("Price");
        price->GetTransform()->SetParent(root->GetTransform(), false);
        popup->txtPrice = price->AddComponent<engine::Text>();
        return popup;
    }
    // This only waits and does not start the store. Init has to come from elsewhere: from the
    // popup at first, later from the test itself.
    bool StoreReady() {
        return PumpUntil([] {
            MainThreadExecutor::RunQueued();
            return LocalStore::IsReady();
        }, 5.0);
    }
    static void Frames(float seconds) {
        // Steps the engine in frames of 0.02 s, so 0.5 s is about 25 frames.
        for (float t = 0; t < seconds; t += 0.02f) engine::Engine::Instance().Frame(0.02f);
    }
};

TEST_F(OfferPopupTest, TheStorePriceShowsOnceKnownAndIsRetriedEverySecondUntilThen) {
    ShopItemData data;
    data.price_unit = "usd";
    data.price = 4.99f;
    data.iap_id = "offer_pack";
    auto item = Item("offer_starter", "", data);
    LocalStore::SetCatalogue({});  // the store does not know the pack yet
    PopupOffer* popup = BuildPopup();
    popup->Show(item);
    EXPECT_EQ(popup->txtPrice->GetText(), PopupOffer::kLoading);
    ASSERT_TRUE(StoreReady());
    EXPECT_EQ(popup->txtPrice->GetText(), PopupOffer::kLoading) << "a ready store without the product has no price";
    EXPECT_TRUE(popup->IsInvoking("RetryPrice"));

    LocalStore::SetCatalogue({{"offer_pack", 4.99, "USD"}});
    // The store is started again so that it reports the new catalogue. The popup is not told
    // directly and has to find the price on its own next try.
    LocalStore::Init(nullptr);
    ASSERT_TRUE(StoreReady());
    Frames(0.5f);
    EXPECT_EQ(popup->txtPrice->GetText(), PopupOffer::kLoading) << "the next try is a second after the last";
    // Together with the 0.5 s above this makes 1.1 s, just past the one-second retry.
    Frames(0.6f);
    EXPECT_EQ(popup->txtPrice->GetText(), LocalStore::GetLocalizedPrice("offer_pack"));
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(popup->txtPrice->GetText().empty());
    EXPECT_FALSE(popup->IsInvoking("RetryPrice")) << "a known price stops the retries";
}

TEST_F(OfferPopupTest, AnyBoughtItemClosesTheOfferAndTellsTheHome) {
    auto item = Item("offer_starter");
    PopupOffer* popup = BuildPopup();
    // The handle turns false once the popup is destroyed, whereas the raw pointer would dangle and
    // must not be used after the frame below.
    engine::Handle<PopupOffer> held(popup);
    popup->Show(item);
    auto* listener = engine::GameObject::Create("Home")->AddComponent<CloseListener>();
    NotificationCenter::DefaultCenter()->AddObserver(listener, GameConstants::GameEvent::EVENT_CLOSE_OFFER);
    // The event is posted without naming an item, so the popup has to close whatever was bought.
    NotificationCenter::DefaultCenter()->PostNotification(listener, GameConstants::GameEvent::EVENT_SHOP_UPDATE_ITEM);
    engine::Engine::Instance().Frame(0.02f);
    EXPECT_EQ(listener->count, 1);
    EXPECT_FALSE(held);
    // The default centre is shared, so the listener is taken off it before the test ends.
    NotificationCenter::DefaultCenter()->RemoveObserver(listener, GameConstants::GameEvent::EVENT_CLOSE_OFFER);
}

}  // namespace
