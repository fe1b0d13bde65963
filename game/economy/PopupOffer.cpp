/*
 * Draws the strip of shop offers on the home screen and the popup that sells one of them.
 * OfferStrip fills its grid with a cell per item from OfferMgr, and a clicked cell passes its shop
 * row to ClickOffer, which opens PopupOffer; ShowPopupOffer opens the same popup without logging a
 * click. "Suggest" rows lead to PopupShop instead. The popup shows the store's price once there is
 * one, and until then a loading text with a timed retry.
 */
#include "economy/PopupOffer.h"

#include "app/GameEvent.h"
#include "app/LanguageUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "economy/OfferFuseMgr.h"
#include "economy/OfferMgr.h"
#include "economy/PopupShop.h"
#include "economy/ShopCells.h"
#include "economy/ShopHelper.h"
#include "economy/ShopOfferUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "home/HubUi.h"
#include "services/MVGameLog.h"
#include "services/store/LocalStore.h"

using GameConstants::GameEvent;

namespace {
constexpr const char* kSuggest = "Suggest";
// Serves both as the condition type to match and as the key under which the popup time is stored.
constexpr const char* kFuse = "Fuse";
}  // namespace

// --- a strip cell ---------------------------------------------------------------------------------------

void OfferItem::SetShopOffer(std::shared_ptr<DBShopItem> item) {
    _shopItem = std::move(item);
    if (!_shopItem) return;
    const DBShopItem& row = *_shopItem;
    // The fuse picture comes from the current fuse offer, so the row's condition alone is not
    // enough; without that offer the cell takes the row's menu icon.
    const bool fuse = row.cond_type == OfferFuseMgr::FUSE_OFFER_COND && OfferFuseMgr::offer_fuse;
    if (offerImg) {
        if (fuse) {
            if (auto* image = offerImg->GetComponent<engine::Image>())
                hub::SetSprite(engine::Handle<engine::Image>(image),
                               GameUtils::LoadEquipmentImage(OfferFuseMgr::offer_fuse->itemNameCode));
        } else {
            GameUtils::LoadShopOfferIcon(offerImg.Get(), ShopOfferUtils::DataOf(row).menu_icon);
        }
    }
    hub::SetLabel(txtName, LanguageUtils::GetLocalizeShort(row.name_code));
}

void OfferItem::OnClick() {
    if (!_shopItem) return;
    // Returning here keeps a suggest row away from ClickOffer, so neither the offer popup nor its
    // click log is reached.
    if (_shopItem->cond_type == kSuggest) {
        PopupShop::CheckShowPopup(false, false, true);
        return;
    }
    if (ClickOffer) ClickOffer(_shopItem);
}

// --- the strip ------------------------------------------------------------------------------------------

void OfferStrip::Awake() { instance = this; }

void OfferStrip::OnDestroy() {
    // If a newer strip has already registered itself in Awake, the old one must not clear that
    // pointer when it goes.
    if (instance.Get() == this) instance.Reset();
}

void OfferStrip::Rebuild() {
    if (!gridItemList) return;
    engine::Transform* grid = gridItemList->GetTransform();
    // Detaching a child shifts those after it, so the loop runs backwards: with three children it
    // takes 2, 1, 0, while a forward loop would skip some.
    for (int i = grid->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = grid->GetChild(i)->GetGameObject();
        // Detached first, so the grid no longer holds the old cell whenever the destruction itself
        // takes effect.
        child->GetTransform()->SetParent(nullptr, false);
        engine::Destroy(child);
    }
    // Checked after the clearing, so a missing template leaves an empty strip and not outdated
    // offers.
    if (!prefab_OfferItem) {
        engine::LogError("home offers: the strip cell template is missing");
        return;
    }
    for (const auto& item : OfferMgr::HomeMenuOfferItems()) {
        engine::GameObject* object = engine::Instantiate(prefab_OfferItem, grid);
        auto* cell = object ? object->GetComponent<OfferItem>() : nullptr;
        if (!cell) continue;
        cell->SetShopOffer(item);
        cell->ClickOffer = &OfferStrip::ClickOffer;
    }
}

void OfferStrip::ClickOffer(std::shared_ptr<DBShopItem> item) {
    if (!item || item->cond_type == kSuggest) return;
    // Logged before the item is moved into Show, after which the pointer here is empty.
    MVGameLog::ClickOffer(item->name_code);
    if (PopupOffer* popup = PopupOffer::getInstance()) popup->Show(std::move(item));
}

void OfferStrip::ShowPopupOffer(std::shared_ptr<DBShopItem> item) {
    if (!item) return;
    // Only fuse offers record when they were shown, in UTC.
    if (item->cond_type == kFuse) DBHelper::SetOfferPopupTime(kFuse, engine::DateTime::UtcNow());
    if (PopupOffer* popup = PopupOffer::getInstance()) popup->Show(std::move(item));
}

// --- the offer popup ------------------------------------------------------------------------------------

void PopupOffer::OnEnable() {
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_SHOP_UPDATE_ITEM);
    // The store's start result only refreshes the price.
    engine::Handle<PopupOffer> self(this);
    // The answer may come after the popup has closed, so both the handle and the active state are
    // tested. A failed start is only logged, as UpdatePrice asks the store itself whether it is
    // ready.
    LocalStore::Init([self](bool ok, const std::string& message) {
        engine::LogInfo("IAP Init Offer {} {}", ok, message);
        if (self && self->GetGameObject()->activeInHierarchy()) self->UpdatePrice();
    });
}

void PopupOffer::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_SHOP_UPDATE_ITEM);
    // A retry still pending would otherwise go on after the popup is disabled.
    CancelInvoke("RetryPrice");
}

void PopupOffer::Show(std::shared_ptr<DBShopItem> item) {
    // Stored before the popup is shown, so a price update set off while it is being enabled reads
    // this item and not the previous one.
    _shopItem = std::move(item);
    SingletonPopup::Show();
    if (!_shopItem) return;
    if (shopOfferItem) shopOfferItem->SetShopItem(_shopItem);
    MVGameLog::LogOfferShow(_shopItem->name_code);
    UpdatePrice();
}

void PopupOffer::UpdatePrice() {
    if (!_shopItem) return;
    std::string price;
    if (LocalStore::IsReady()) {
        price = LocalStore::GetLocalizedPrice(ShopOfferUtils::DataOf(*_shopItem).iap_id);
        if (price.empty()) engine::LogWarning("offer {}: the store has no price for \"{}\" yet", _shopItem->name_code, ShopOfferUtils::DataOf(*_shopItem).iap_id);
    }
    // Show and the store's answer can both lead here; dropping the pending retry first leaves at
    // most one timer running.
    CancelInvoke("RetryPrice");
    if (!price.empty()) {
        hub::SetLabel(txtPrice, price);
        return;
    }
    // A store that is not ready and a store without a price for this item end up here alike, and
    // both wait kRetrySeconds for the next try.
    hub::SetLabel(txtPrice, kLoading);
    Invoke("RetryPrice", kRetrySeconds);
}

void PopupOffer::ClickBuy() {
    if (_shopItem) ShopHelper::RunBuy(_shopItem, true, {});
}

void PopupOffer::Hide() {
    // Posted before the removal, while the popup named as sender is still in place.
    NotificationCenter::DefaultCenter()->PostNotification(this, GameEvent::EVENT_CLOSE_OFFER);
    RemovePopup();
}
