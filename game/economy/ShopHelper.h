#pragma once
// The buy of a shop item or offer, for every price unit: a store payment ("usd", verified by the game
// server before the grant), one rewarded advert ("ad"), ruby after a confirmation, and gold or keys
// directly. Each step is awaited; the granted reward is presented before the shop refreshes.
#include <memory>
#include <string>

#include "data/tables/ShopTables.h"
#include "economy/ShopSaleStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "services/ua/PurchaseItemData.h"

class ShopHelper : public engine::Component {
public:
    static constexpr const char* kPurchaseFailed = "Purchase Failed. Please try again!";

    // Starts the buy flow and returns at once; `buyItem` is the tapped picture or none.
    void ClickBuy(std::shared_ptr<DBShopItem> item, bool isOffer, engine::GameObject* buyItem);
    // The whole flow, awaitable (tests await it).
    static engine::Task<void> RunBuy(std::shared_ptr<DBShopItem> item, bool isOffer, engine::Handle<engine::GameObject> buyItem);
    // The local buy: charge, grant, present; true when it went through.
    static engine::Task<bool> BuyShopItem(std::shared_ptr<DBShopItem> item, ShopSaleStatus status);
    static void UpdateMoney();
    static void UpdateItem(const std::string& nameCode);

    // A store purchase: the store's answer, then the server's check of its receipt. Completes with
    // (ok, purchase data); a cancelled or failed buy, or a refused receipt, is not ok.
    struct StorePurchase {
        bool ok = false;
        bool cancelled = false;
        PurchaseItemData purchase;
    };
    static engine::Task<StorePurchase> BuyInStore(const std::string& iapId);

private:
    static engine::Task<void> BuyWithStore(std::shared_ptr<DBShopItem> item, ShopSaleStatus status, bool isOffer);
};
