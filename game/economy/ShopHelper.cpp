/*
 * Turns a tap on a shop row into a charge, a grant and a refreshed shop. RunBuy reads the current
 * price status once and branches on its unit; the store branch goes through BuyInStore and
 * BuyWithStore, while the other units end in BuyShopItem. Both ends ask OfflineLogic for the
 * grant, stop with an error popup if it fails, wait for the reward display, and then post the
 * notifications and write the logs. The class keeps no state of its own: row, status and flags
 * travel as coroutine arguments, held by value across the awaits.
 */
#include "economy/ShopHelper.h"

#include <any>
#include <cmath>
#include <map>

#include "app/GameEvent.h"
#include "app/NotificationCenter.h"
#include "app/PopupLoading.h"
#include "app/PopupMessage.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayer.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "home/ui_kit/RewardShower.h"
#include "home/ui_kit/SharedPopups.h"
#include "net/APIHelper.h"
#include "net/ErrorMgr.h"
#include "rules/GameTracking.h"
#include "rules/OfflineLogic.h"
#include "services/MVGameLog.h"
#include "services/ads/CompletionSource.h"
#include "services/ads/MVAdUtils.h"
#include "services/analytics/MVGameLogCode.h"
#include "services/store/LocalStore.h"

using ExternalModules::DataServices::Error::ErrorMgr;
using GameConstants::GameEvent;

namespace {

const ShopItemData& DataOf(const DBShopItem& item) { return ShopOfferUtils::DataOf(item); }

// The ending of the event name that BuyShopItem logs for the unit paid with. Both key kinds share
// one ending, and a unit without an entry, such as gold, gives an empty text, which means no such
// event.
std::string UnitSuffix(const std::string& unit) {
    if (unit == "ad") return "_shop_ads";
    if (unit == "ruby") return "_shop_ruby";
    if (unit == "key_wood" || unit == "key_gold") return "_shop_key";
    return {};
}

// Without a player row the store buy is started with an empty account id.
std::string AccountId() {
    auto player = DBHelper::GetPlayer();
    return player ? player->uid : std::string();
}

}  // namespace

void ShopHelper::UpdateMoney() {
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::UPDATE_MONEY);
}

void ShopHelper::UpdateItem(const std::string& nameCode) {
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, GameEvent::EVENT_SHOP_UPDATE_ITEM,
                                                          {{"name_code", nameCode}});
}

void ShopHelper::ClickBuy(std::shared_ptr<DBShopItem> item, bool isOffer, engine::GameObject* buyItem) {
    RunBuy(std::move(item), isOffer, engine::Handle<engine::GameObject>(buyItem));
}

// Bridges two callbacks, the store's and then the receipt check's, into one awaitable result. The
// completion source is captured by value in both, so it outlives this call, and each path sets the
// result once; a path that set none would leave the awaiting buy suspended with its loading popup
// up.
engine::Task<ShopHelper::StorePurchase> ShopHelper::BuyInStore(const std::string& iapId) {
    CompletionSource<StorePurchase> bought;
    LocalStore::Buy(iapId, AccountId(), [bought](const LocalStore::BuyResult& result) {
        StorePurchase answer;
        answer.cancelled = result.cancelled;
        answer.purchase = result.purchase;
        if (!result.success) {
            // ok is still false here, so a cancelled or failed payment never reaches the receipt
            // check.
            bought.SetResult(answer);
            return;
        }
        // The receipt is accepted once, for this player only, before anything is granted.
        APIHelper::VerifyReceipt(result.purchase.iap_id, result.purchase.receipt,
                                 [bought, answer](bool ok, int code, auto) mutable {
                                     // A refusal is logged but still completes the task below,
                                     // with ok false.
                                     if (!ok) engine::LogWarning("store: receipt refused (code {})", code);
                                     answer.ok = ok;
                                     bought.SetResult(answer);
                                 });
    });
    return bought.GetTask();
}

// The loading popup covers the payment, the receipt check and the grant, so each way out must hide
// it before showing something else. The row is held by value because `data` refers into it across
// the awaits.
engine::Task<void> ShopHelper::BuyWithStore(std::shared_ptr<DBShopItem> item, ShopSaleStatus status, bool isOffer) {
    const ShopItemData& data = DataOf(*item);
    PopupLoading::Show("Loading");
    StorePurchase bought = co_await BuyInStore(data.iap_id);
    // A cancelled payment leaves here as well, since it also comes back with ok false.
    if (!bought.ok) {
        PopupLoading::Hide();
        PopupMessage::Show(kPurchaseFailed, "", "OK", nullptr);
        co_return;
    }
    auto granted = OfflineLogic::PurchaseShopItem(bought.purchase, *item);
    PopupLoading::Hide();
    // The grant counts only with an answer, a success above 0 and reward data; otherwise nothing
    // is shown as a reward, logged or refreshed.
    if (!granted || granted->success <= 0 || !granted->data) {
        ErrorMgr::ShowError(granted.get());
        co_return;
    }
    co_await RewardShower(granted->data, true).ShowReward();
    auto gameData = DBHelper::GetGameData();
    GameTracking::TrackPurchase(gameData.get(), 1, "shop", bought.purchase.iap_id,
                                LocalStore::GetLocalizedPrice(bought.purchase.iap_id), data.price);
    // The purchase event carries the row's configured price, while LogShopBuyItem below gets the
    // price and unit of the status read at the tap.
    LogData eventData{{"item_id", item->name_code}, {"item_type", item->category}, {"price", data.price},
                      {"iap_id", data.iap_id}, {"location", std::string(isOffer ? "offer" : "shop")}};
    MVGameLog::LogShopBuyItem(item->name_code, status.price, status.price_unit, item->box);
    if (isOffer) {
        MVGameLog::LogOfferPurchase(item->name_code);
        MVGameLog::LogPurchaseEvent(MVGameLogCode::purchase_offer, &eventData, &bought.purchase);
    } else {
        MVGameLog::LogShopPurchase(item->name_code);
        MVGameLog::LogPurchaseEvent(MVGameLogCode::shop_purchase_item, &eventData, &bought.purchase);
    }
    UpdateItem(item->name_code);
    UpdateMoney();
}

engine::Task<void> ShopHelper::RunBuy(std::shared_ptr<DBShopItem> item, bool isOffer,
                                      engine::Handle<engine::GameObject> buyItem) {
    if (!item) co_return;
    // Read once, before any wait: the same status picks the branch, feeds the confirmation and is
    // handed to the buy, so the unit can't change between the tap and the charge.
    ShopSaleStatus status = ShopUtils::GetChestStatus(*item);
    const ShopItemData& data = DataOf(*item);
    MVGameLog::LogShopItemClick(item->name_code, data.price);
    const std::string& unit = status.price_unit;
    if (unit == "usd") {
        co_await BuyWithStore(item, status, isOffer);
        co_return;
    }
    if (unit == "ad") {
        bool watched = co_await MVAdUtils::ShowAdsAsync("shop_item_" + item->name_code, nullptr);
        // An advert that was not watched ends the flow silently: nothing is tracked, charged or
        // granted.
        if (!watched) co_return;
        GameTracking::Params custom{{"shop_item", item->name_code}};
        GameTracking::TrackRewardAds(DBHelper::GetGameData().get(), "shop_chest", &custom);
        co_await BuyShopItem(item, status);
        co_return;
    }
    if (unit == "ruby") {
        ConfirmItemData confirm;
        auto box = DBHelper::GetListGachaBox(item->box);
        // The popup shows an amount for the "Gold" category only, taken from the minimum of the
        // first box row: a first row with min 500 shows 500. Other categories, an empty box or a
        // null first row give 0.
        confirm.quantity = item->category == "Gold" && !box.empty() && box[0] ? box[0]->min : 0;
        // Cuts toward zero for the popup, so 99.9 shows as 99; BuyShopItem still receives the
        // status unchanged.
        confirm.ruby = static_cast<int>(std::trunc(status.price));
        confirm.bgColor = data.bg_color;
        bool confirmed = co_await PopupConfirmRuby::ShowAsync(buyItem.Get(), confirm);
        if (!confirmed) co_return;
        co_await BuyShopItem(item, status);
        co_return;
    }
    // Reached by every unit not handled above, gold and keys among them, with no question asked
    // first.
    PopupLoading::Hide();
    co_await BuyShopItem(item, status);
}

engine::Task<bool> ShopHelper::BuyShopItem(std::shared_ptr<DBShopItem> item, ShopSaleStatus status) {
    auto response = OfflineLogic::BuyShopItem(*item, status);
    PopupLoading::Hide();
    // The same three-part test as in BuyWithStore; false tells the caller that no reward was
    // presented.
    if (!response || response->success <= 0 || !response->data) {
        ErrorMgr::ShowError(response.get());
        co_return false;
    }
    // Waiting here keeps the money display and the cell unchanged until the reward display has
    // finished.
    co_await RewardShower(response->data, true).ShowReward();
    UpdateMoney();
    UpdateItem(item->name_code);
    LogData itemData{{"item_id", item->name_code}};
    if (item->category == "Chest") MVGameLog::LogEvent(MVGameLogCode::chest_collect, itemData);
    // A row "box_a" opened with "key_wood" logs "box_a_shop_key"; paid with gold it logs no event
    // here.
    std::string suffix = UnitSuffix(status.price_unit);
    if (!suffix.empty()) MVGameLog::LogEvent(item->name_code + suffix, itemData);
    MVGameLog::LogShopBuyItem(item->name_code, status.price, status.price_unit, item->box);
    co_return true;
}
