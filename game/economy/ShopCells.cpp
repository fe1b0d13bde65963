/*
 * Fills the shop's cells and sections and reports taps on them. A section's SetListItems has
 * ShopUtils::AddShopItem create a cell for each item; the cell's SetShopItem keeps the item, takes
 * its current status from ShopUtils::GetChestStatus and draws the price through PriceView. That
 * status is stored in _saleStatus, which the price, timer and badge steps read, so it has to be
 * set before them. A tap runs ClickBuy, which only posts EVENT_SHOP_BUY_ITEM with the item's name
 * code and leaves the purchase to the observer.
 */
#include "economy/ShopCells.h"

#include <cmath>
#include <map>
#include <any>

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "economy/ChestAnimation.h"
#include "economy/GachaBoxItem.h"
#include "economy/OfferFuseMgr.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "home/HubUi.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/TextFormat.h"
#include "home/ui_kit/SmallWidgets.h"
#include "services/store/LocalStore.h"

using GameConstants::GameEvent;

namespace {

const ShopItemData& DataOf(const DBShopItem& item) { return ShopOfferUtils::DataOf(item); }

// Cuts off the fraction rather than rounding: 99.9 becomes "99". Going through an integer also
// avoids the six decimals std::to_string gives a float.
std::string WholeNumber(float value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

bool IsKeyUnit(const std::string& unit) { return unit == "key_gold" || unit == "key_wood"; }

void ShowBadge(engine::Component* cell, bool show) { MyUtils::ShowNoticeOnObject(cell->GetGameObject(), show); }

// The pity line: hidden without a pity box, else the buys left to it.
void ShowPity(const engine::Handle<engine::Text>& text, const DBShopItem& item) {
    if (!text) return;
    const ShopItemData& data = DataOf(item);
    text->GetGameObject()->SetActive(!data.pity_box.empty());
    if (data.pity_box.empty()) return;
    int counter = DBHelper::GetShopBuy(item.name_code);
    // Once the buys reach the pity count, the full count is shown again. With a pity count of 10,
    // 3 buys leave 7, 9 leave 1, and 10 show 10.
    int left = data.pity_count - counter > 0 ? data.pity_count - counter : data.pity_count;
    // The last remaining buy has its own text, so a value of 1 uses the guarantee key.
    std::string key = left < 2 ? "txt_pity_guarantee" : "txt_pity_count";
    text->SetText(hub::FormatOne(LanguageUtils::GetLocalizeShort(key), std::to_string(left)));
}

}  // namespace

// --- prices ------------------------------------------------------------------------------------------------

std::string PriceView::KeyText(const DBShopItem& item, const std::string& unit) {
    // Every unit but "key_gold" is read as wood, so callers check IsKeyUnit first. The result is
    // keys held over keys needed: 2 held and 5 needed give "2/5".
    std::string kind = unit == "key_gold" ? "gold" : "wood";
    return std::to_string(DBHelper::GetKey(kind)) + "/" + std::to_string(DataOf(item).key_need);
}

// Draws the unit that applies now, from the status and not from the item's row. Icon and price may
// each be null. An unlisted unit changes neither, so a reused cell keeps what it showed before.
void PriceView::Show(const DBShopItem& item, const ShopSaleStatus& status, ImageAnim* icon, engine::Text* price) {
    const std::string& unit = status.price_unit;
    if (unit == "ad") {
        if (icon) icon->LoadImages("icon_watch", "Images/UI/icon_watch");
        if (price) price->SetText("Free");
    } else if (unit == "ruby" || unit == "gold") {
        if (icon) icon->ShowAnim(unit);
        if (price) price->SetText(WholeNumber(status.price));
    } else if (IsKeyUnit(unit)) {
        std::string name = unit == "key_gold" ? "key_gold" : "key_wood";
        if (icon) icon->LoadImages(name, "Images/Kestrun/Common/" + name);
        if (price) price->SetText(KeyText(item, unit));
    } else if (unit == "usd") {
        // A store price is shown without an icon. Nothing in this function switches the icon
        // object on again, so the cells do that before they call it.
        if (icon) icon->GetGameObject()->SetActive(false);
        if (price) price->SetText(LocalStore::GetLocalizedPrice(DataOf(item).iap_id));
    }
}

// --- shared cell behaviour ---------------------------------------------------------------------------------

void ShopCellBase::PostBuy(engine::GameObject* picture) {
    if (!_shopItem) return;
    // The value types matter as much as the keys: SceneShop::OnShopBuyItem asks for a std::string
    // and for a Handle to the picture, so the raw pointer is wrapped below.
    std::map<std::string, std::any> data{{"name_code", _shopItem->name_code}};
    if (picture) data["shop_item"] = engine::Handle<engine::GameObject>(picture);
    NotificationCenter::DefaultCenter()->PostNotification(this, GameEvent::EVENT_SHOP_BUY_ITEM, std::move(data));
}

// The countdown needs both a sale period and time still to wait. The text is written only when the
// holder is shown. The sale_wait value goes to the same formatter that UpdateTime gives minutes.
void ShopCellBase::ShowFreeTimer(const engine::Handle<engine::GameObject>& holder, const engine::Handle<engine::Text>& text,
                                 bool hide) {
    bool timed = _shopItem && DataOf(*_shopItem).sale_time > 0 && _saleStatus.sale_wait > 0;
    hub::SetShown(holder, timed && !hide);
    if (timed && !hide)
        hub::SetLabel(text, LanguageUtils::GetLocalizeString("free_in", "Free in ") +
                                MyUtils::FormatTimeDayOrHour(_saleStatus.sale_wait));
}

void ShopCellBase::ShowColourBg(
    const std::vector<std::pair<std::string, engine::Handle<engine::GameObject>>>& backgrounds) {
    // The caller must have set _shopItem, as it is not tested here. An empty colour leaves the
    // backgrounds as they are, while a colour that matches no name hides all of them.
    const std::string& colour = DataOf(*_shopItem).bg_color;
    if (colour.empty()) return;
    for (const auto& [name, object] : backgrounds) hub::SetShown(object, name == colour);
}

// --- StrikePriceItem, ShardInfo ------------------------------------------------------------------------------

void StrikePriceItem::SetUpPrice(const DBShopItem& item, const ShopSaleStatus& status) {
    const ShopItemData& data = DataOf(item);
    // The whole object is switched off without a strike price, and on again when the cell is
    // filled with an item that has one.
    GetGameObject()->SetActive(data.strike_price > 0);
    if (data.strike_price <= 0) return;
    hub::SetLabel(txtStrikePrice, std::to_string(data.strike_price));
    if (!strikePriceIcon) return;
    // While the price is an ad, the struck amount belongs to the alternative currency, so its icon
    // comes from alt_price_unit. For key and usd prices the icon is left unchanged.
    if (status.price_unit == "ad") strikePriceIcon->ShowAnim(data.alt_price_unit);
    else if (status.price_unit == "ruby" || status.price_unit == "gold") strikePriceIcon->ShowAnim(status.price_unit);
}

void ShardInfo::SetShard(const std::string&, int shardNum, int required) {
    if (fillBar) fillBar->SetValue(shardNum, required);
}

// --- ShopItem ----------------------------------------------------------------------------------------------

void ShopItem::SetShopItem(std::shared_ptr<DBShopItem> item) {
    _shopItem = std::move(item);
    // A null item leaves the old pictures and texts in place, but PostBuy then does nothing, so
    // the cell can no longer start a purchase.
    if (!_shopItem) return;
    const DBShopItem& row = *_shopItem;
    const ShopItemData& data = DataOf(row);
    _saleStatus = ShopUtils::GetChestStatus(row);
    auto box = DBHelper::GetListGachaBox(row.box);
    // The label is an amount, not a name: the min of the box's first entry. An empty box list or a
    // null first entry gives a blank label.
    hub::SetLabel(txtName, box.empty() || !box[0] ? std::string() : TextFormat::GroupThousands(box[0]->min));
    if (iconImg) hub::SetSprite(iconImg, GameUtils::LoadImage(data.icon, "Images/Shop/" + data.icon));
    // Here bg_color only decides whether the background is touched at all; the category decides
    // whether it shows.
    if (!data.bg_color.empty()) hub::SetShown(bgPurple, row.category != "Gold");
    // An earlier usd price may have hidden the icon, so it is switched on before the price is
    // drawn.
    if (priceUnit) priceUnit->GetGameObject()->SetActive(true);
    PriceView::Show(row, _saleStatus, priceUnit.Get(), txtPrice.Get());
    bool ad = _saleStatus.price_unit == "ad";
    // When an ad can be watched now there is nothing to wait for, so the timer is suppressed and
    // the badge is shown instead.
    ShowFreeTimer(txtFreeHolder, txtFreeTime, ad);
    ShowBadge(this, ad);
}

void ShopItem::ClickBuy() { PostBuy(iconImg ? iconImg->GetGameObject() : nullptr); }

// --- ShopChestItem -----------------------------------------------------------------------------------------

void ShopChestItem::SetShopItem(std::shared_ptr<DBShopItem> item) {
    _shopItem = std::move(item);
    if (!_shopItem) return;
    const DBShopItem& row = *_shopItem;
    _saleStatus = ShopUtils::GetChestStatus(row);
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(row.name_code));
    hub::SetLabel(txtDesc, LanguageUtils::GetLocalizeShort(row.name_code + "_desc"));
    if (chestAnim) chestAnim->ShowAnim(DataOf(row).icon);
    ShowColourBg({{"green", bgGreen}, {"blue", bgBlue}, {"purple", bgPurple}, {"yellow", bgYellow}});
    ShowPity(txtPityCount, row);
    if (strikePriceItem) strikePriceItem->SetUpPrice(row, _saleStatus);
    if (priceIcon) priceIcon->GetGameObject()->SetActive(true);
    PriceView::Show(row, _saleStatus, priceIcon.Get(), txtPrice.Get());
    const std::string& unit = _saleStatus.price_unit;
    bool ad = unit == "ad";
    hub::SetShown(btnAds, ad);
    ShowFreeTimer(txtFreeHolder, txtFreeTime, ad);
    // Must follow ShowFreeTimer, which hides the holder when no wait is running; a key price keeps
    // the holder visible regardless.
    if (IsKeyUnit(unit)) hub::SetShown(txtFreeHolder, true);
    // Unlike the other cells, a chest also gets the badge for a key price, whatever the number of
    // keys held.
    ShowBadge(this, ad || IsKeyUnit(unit));
}

void ShopChestItem::ClickBuy() { PostBuy(chestAnim ? chestAnim->GetGameObject() : nullptr); }

// --- ShopShardItem -----------------------------------------------------------------------------------------

void ShopShardItem::SetShopItem(std::shared_ptr<DBShopItem> item) {
    _shopItem = std::move(item);
    if (!_shopItem) return;
    const DBShopItem& row = *_shopItem;
    const ShopItemData& data = DataOf(row);
    _saleStatus = ShopUtils::GetChestStatus(row);
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(row.name_code));
    hub::SetLabel(txtDesc, LanguageUtils::GetLocalizeShort(row.name_code + "_desc"));
    ShowColourBg({{"green", bgGreen}, {"blue", bgBlue}, {"purple", bgPurple}, {"yellow", bgYellow}});
    if (imgIcon) hub::SetSprite(imgIcon, GameUtils::LoadImage(data.icon, "Images/Shop/" + data.icon));
    // Needs _saleStatus from above, because the strike icon depends on the unit that applies now.
    if (strikePriceItem) strikePriceItem->SetUpPrice(row, _saleStatus);
    if (priceIcon) priceIcon->GetGameObject()->SetActive(true);
    PriceView::Show(row, _saleStatus, priceIcon.Get(), txtPrice.Get());
    bool ad = _saleStatus.price_unit == "ad";
    hub::SetShown(btnAds, ad);
    ShowFreeTimer(txtFreeHolder, txtFreeTime, ad);
    ShowBadge(this, ad);
}

void ShopShardItem::ClickBuy() { PostBuy(imgIcon ? imgIcon->GetGameObject() : nullptr); }

// --- ShopOfferItem -----------------------------------------------------------------------------------------

void ShopOfferItem::SetShopItem(std::shared_ptr<DBShopItem> item) {
    _shopItem = std::move(item);
    if (!_shopItem) return;
    const DBShopItem& row = *_shopItem;
    const ShopItemData& data = DataOf(row);
    // Both parts are needed: the condition ties the row to the fuse offer, and the second test
    // guards the uses of offer_fuse below.
    bool fuse = row.cond_type == OfferFuseMgr::FUSE_OFFER_COND && OfferFuseMgr::offer_fuse;
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(row.name_code));
    std::string desc = LanguageUtils::GetLocalizeShort(row.name_code + "_desc");
    // The fuse offer's description has a slot that takes the localized name of the fused item.
    if (fuse) desc = hub::FormatOne(desc, LanguageUtils::GetLocalizeShort(OfferFuseMgr::offer_fuse->itemNameCode));
    hub::SetLabel(txtDesc, desc);
    _saleStatus = ShopUtils::GetChestStatus(row);
    if (gachaBoxItem) {
        // A fuse offer shows the content held by offer_fuse, while other offers show the box named
        // in the row.
        if (fuse) gachaBoxItem->ShowOfferData(OfferFuseMgr::offer_fuse->GetOfferData().get());
        else gachaBoxItem->ShowGachaBox(row.box);
    }
    if (bg) GameUtils::LoadShopOfferItemBG(bg.Get(), row.name_code, data.bg_color);
    // Multiples of 0 and 1 would say nothing as a factor, so they read "HOT"; 3 reads "x3".
    hub::SetLabel(txtMultiple, data.multiple < 2 ? std::string("HOT") : "x" + std::to_string(data.multiple));
    UpdateTime();
    UpdateStatus();
}

// Refreshes only the status and price. Name, content, background and time left stay as SetShopItem
// drew them.
void ShopOfferItem::ReloadShopItem() {
    if (!_shopItem) return;
    _saleStatus = ShopUtils::GetChestStatus(*_shopItem);
    UpdateStatus();
}

void ShopOfferItem::UpdateTime() {
    if (!_shopItem) return;
    OfferWindow window = ShopUtils::GetTimeOffer(*_shopItem);
    hub::SetShown(layoutTime, window.inWindow);
    if (!window.inWindow) return;
    // The cast drops the part minute, so 90.7 minutes left count as 90. The label does not run
    // down by itself; it changes only when UpdateTime is called.
    int minutes = static_cast<int>((window.windowEnd - engine::DateTime::Now()).TotalMinutes());
    hub::SetLabel(txtTime, hub::FormatOne(LanguageUtils::GetLocalizeShort("end_in"), MyUtils::FormatTimeDayOrHour(minutes)));
}

void ShopOfferItem::UpdateStatus() {
    if (!_shopItem) return;
    const DBShopItem& row = *_shopItem;
    const ShopItemData& data = DataOf(row);
    // A usd price is left out because PriceView::Show would hide the icon again at once.
    if (priceIcon && _saleStatus.price_unit != "usd") priceIcon->GetGameObject()->SetActive(true);
    PriceView::Show(row, _saleStatus, priceIcon.Get(), txtPrice.Get());
    // If the store has no price text yet, the table's price stands in, so the button is not blank.
    // %g drops trailing zeros: 4.99 with unit "usd" gives "4.99 usd", and 5 gives "5 usd".
    if (_saleStatus.price_unit == "usd" && txtPrice && txtPrice->GetText().empty()) {
        char price[32];
        std::snprintf(price, sizeof price, "%g", data.price);
        txtPrice->SetText(std::string(price) + " " + data.price_unit);
    }
}

// Offers send no picture, so the notification has no "shop_item" entry.
void ShopOfferItem::ClickBuy() { PostBuy(nullptr); }

// --- sections ----------------------------------------------------------------------------------------------

void ShopContainerBase::SetListItems(const std::string& title, const std::vector<std::shared_ptr<DBShopItem>>& items) {
    hub::SetLabel(txtTitle, LanguageUtils::GetLocalizeShort(title));
    // Cleared before the holder is checked, so a section without a holder reports no cells instead
    // of stale ones.
    listShopItems.clear();
    engine::GameObject* holder = Holder();
    if (!holder) {
        engine::LogError("shop section {}: no item holder", title);
        return;
    }
    MyUtils::RemoveAllChildrenObject(holder->GetTransform());
    for (const auto& item : items) {
        if (!item) continue;
        // Only cells that were really created are kept, so the list can be shorter than items and
        // its positions need not match.
        if (engine::Component* cell = ShopUtils::AddShopItem(holder, item)) listShopItems.emplace_back(cell);
    }
}

std::vector<IShopItem*> ShopContainerBase::GetListItem() {
    std::vector<IShopItem*> cells;
    // The handles are typed as components, so each is cast across to IShopItem; one that is empty
    // or of another type is dropped. The returned pointers own nothing and are good only while the
    // cells exist.
    for (auto& cell : listShopItems)
        if (auto* item = dynamic_cast<IShopItem*>(cell.Get())) cells.push_back(item);
    return cells;
}
