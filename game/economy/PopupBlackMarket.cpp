/*
 * Fills the market with a merchant's random stock and carries a purchase from the click to the
 * reward. Opening or rerolling goes through LoadNewMerchant, which takes a new stock, clears the
 * bought marks and has LoadMerchant rebuild the cells. A click on a cell comes back through its
 * ClickBuy callback to BuyMerchantItem, which buys the offer, marks it and then either redraws the
 * same stock or ends the market. The marks in isBought tie these steps together: cells read them
 * to disable their button, and IsFinishBuy reads them to tell a sold-out stock.
 */
#include "economy/PopupBlackMarket.h"

#include "app/GameEvent.h"
#include "app/MyUtils.h"
#include "app/NotificationCenter.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "economy/MerchantManager.h"
#include "economy/MoneyPanel.h"
#include "economy/EconomyEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "home/HubUi.h"
#include "home/ui_kit/AnimHelpers.h"
#include "home/ui_kit/RewardShower.h"
#include "net/ErrorMgr.h"
#include "perks/ItemPerk.h"
#include "progression/equipment/EquipmentPopups.h"
#include "progression/equipment/EquipmentWidgets.h"
#include "home/ui_kit/BasicSlotItem.h"
#include "rules/OfflineLogic.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"
#include "services/MVGameLog.h"
#include "services/remote_config/MyFirebase.h"

using GameConstants::GameEvent;

namespace {
// A price equal to the balance can be paid: 100 ruby covers a price of 100. Without game data a
// ruby or gold price counts as not payable, and a unit other than these two counts as payable. The
// answer only colours the price; the purchase itself is decided by OfflineLogic.
bool CanPay(const MerchantData& offer) {
    auto gameData = DBHelper::GetGameData();
    if (offer.price_unit == "ruby") return gameData && gameData->ruby >= offer.price;
    if (offer.price_unit == "gold") return gameData && gameData->gold >= offer.price;
    return true;
}

// Accepts null, so SetData can pass the object of a widget the template may not have.
void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// --- one offer ------------------------------------------------------------------------------------------

void MerchantItem::SetData(const MerchantData& data, float /*priceReduce*/, bool bought) {
    // The cell keeps its own copy, so a later click does not depend on the list the offer came
    // from.
    _merchantData = std::make_shared<MerchantData>(data);
    // All three holders are hidden first and the branch for the item type turns one back on; an
    // offer of another type leaves them all hidden.
    Show(slotItem.Get(), false);
    Show(equipmentMaterial ? equipmentMaterial->GetGameObject() : nullptr, false);
    Show(itemPerk ? itemPerk->GetGameObject() : nullptr, false);
    if (btnBuyImage) hub::SetSprite(btnBuyImage, GameUtils::LoadButtonGreen(!bought));
    if (btnBuy) btnBuy->SetInteractable(!bought);
    if (data.item_type == "Perk") {
        auto perk = DBHelper::GetPerkModelByNameCode(data.item_id);
        if (perk && itemPerk) {
            Show(itemPerk->GetGameObject(), true);
            itemPerk->SetPerk(perk, true, 0, 1);
        } else {
            engine::LogError("black market: the perk \"{}\" of an offer is unknown", data.item_id);
        }
    } else if (data.item_type == "Equipment") {
        Show(slotItem.Get(), true);
        if (BasicSlotItem* cell = SlotCellIn(slotItem, prefab_SlotItem)) {
            cell->SetConfigEquipment(data.item_id, data.rarity);
            cell->ShowRarity(data.rarity);
        }
    } else if (data.item_type == "Material" || data.item_type == "ComponentRainbow") {
        if (equipmentMaterial) {
            Show(equipmentMaterial->GetGameObject(), true);
            // The universal material goes by a fixed name code here, whatever the offer's item id
            // holds.
            equipmentMaterial->SetEquipmentNameCode(data.item_type == "Material" ? data.item_id : "ComponentRainbow");
        }
    }
    // A count of 3 reads "x3"; a count of 1 or less leaves the label empty.
    hub::SetLabel(txtCount, data.count > 1 ? "x" + std::to_string(data.count) : "");
    if (priceIcon) priceIcon->ShowAnim(data.price_unit);
    if (txtPrice) {
        txtPrice->SetText(std::to_string(data.price));
        txtPrice->SetColor(MyUtils::GetPriceColor(CanPay(data)));
    }
}

void MerchantItem::Click() {
    if (_merchantData && ClickBuy) ClickBuy(*_merchantData);
}

// --- the market -----------------------------------------------------------------------------------------

void PopupBlackMarket::OnEnable() {
    // The two observers added here are the same two that OnDisable removes; keep both lists equal,
    // or a disabled popup would still be registered for a notice.
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_SHOP_CLOSE);
    NotificationCenter::DefaultCenter()->AddObserver(this, GameEvent::EVENT_BUY_MORE_GOLD);
}

void PopupBlackMarket::OnDisable() {
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_SHOP_CLOSE);
    NotificationCenter::DefaultCenter()->RemoveObserver(this, GameEvent::EVENT_BUY_MORE_GOLD);
}

void PopupBlackMarket::RefreshMoney() {
    if (moneyPanel) moneyPanel->UpdateUI();
}

void PopupBlackMarket::Show(const std::string& merchantId, std::function<void()> onShow,
                            std::function<void()> onHide, std::function<void(const PerkPtr&)> onSelectPerk) {
    showBtnHolder = MyFirebase::GetRemoteConfigInt(MyFirebase::MERCHANT_REROLL, 1) > 0;
    // A copy is kept because the original is moved into the base call below, and the failure
    // branch still has to tell the caller that the market is over.
    std::function<void()> hideAction = onHide;
    PopupPerk::Show(std::move(onShow), std::move(onHide), std::move(onSelectPerk));
    if (!IsShowing()) {
        engine::LogError("black market {}: the market cannot open without a hero in the play scene", merchantId);
        if (hideAction) hideAction();
        return;
    }
    // The id must be stored before LoadNewMerchant, which picks the stock by it.
    merchantBoxId = merchantId;
    m_PopupName = kName;
    LoadNewMerchant();
    SetShown(rectBtnHolderRight, showBtnHolder);
}

void PopupBlackMarket::LoadNewMerchant() {
    m_PriceReduce = EconomyEvents::HeroShopPriceReduce()();
    RefreshMoney();
    currentMerchantItems = MerchantManager::RandomMerchant(merchantBoxId);
    // The marks belong to one stock. They are cleared before the cells are built, or an item
    // bought earlier would appear as bought in the new stock.
    isBought.clear();
    LoadMerchant();
}

void PopupBlackMarket::LoadMerchant() {
    if (!itemListHolder) return;
    engine::Transform* list = itemListHolder->GetTransform();
    // Walks from the last child down, so the indices still to visit stay valid even if a destroyed
    // child leaves the list at once. Each child is also hidden first, so that it does not show
    // beside the new cells.
    for (int i = list->ChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = list->GetChild(i)->GetGameObject();
        child->SetActive(false);
        engine::Destroy(child);
    }
    if (!prefab_MerchantItem) {
        engine::LogError("black market: the offer cell template is missing");
        return;
    }
    engine::Handle<PopupBlackMarket> self(this);
    for (const MerchantData& offer : currentMerchantItems) {
        engine::GameObject* object = engine::Instantiate(prefab_MerchantItem, list);
        MerchantItem* cell = object ? object->GetComponent<MerchantItem>() : nullptr;
        if (!cell) continue;
        // The mark is passed on each rebuild, which is how a bought offer keeps its disabled
        // button after Reload.
        cell->SetData(offer, m_PriceReduce, IsMarked(offer.item_id));
        // The callback holds a handle to the popup and tests it, so a click that arrives after the
        // popup is gone does nothing.
        cell->ClickBuy = [self](const MerchantData& bought) {
            if (self) self->BuyMerchantItem(bought);
        };
    }
}

void PopupBlackMarket::ReRoll() {
    // The count goes up before UpdatePrice, which derives the ruby price from it, so the buttons
    // show the price of the next reroll.
    ++m_CountReRoll;
    UpdatePrice();
    LoadNewMerchant();
}

void PopupBlackMarket::UpdatePrice() {
    PopupPerk::UpdatePrice();
    const bool left = CanReRoll();
    ruby_require = RubyPriceForCount(m_CountReRoll);
    SetShown(btnClaimRubyRight, left);
    SetShown(btnClaimAdRight, left);
    if (txtRuby) txtRuby->SetText(std::to_string(ruby_require));
}

// Redraws the stock already held, with its marks kept; LoadNewMerchant is the one that replaces
// it.
void PopupBlackMarket::Reload() {
    LoadMerchant();
    RefreshMoney();
}

// Marks go by item id, so offers that share an id are marked together.
bool PopupBlackMarket::IsMarked(const std::string& itemId) const {
    auto it = isBought.find(itemId);
    return it != isBought.end() && it->second;
}

// True when no unmarked offer is left, which also holds for an empty stock.
bool PopupBlackMarket::IsFinishBuy() const {
    for (const MerchantData& offer : currentMerchantItems)
        if (!IsMarked(offer.item_id)) return false;
    return true;
}

// The offer is taken by value: Reload destroys the cell that passed it in, and the log line after
// the await still reads it.
engine::Task<void> PopupBlackMarket::BuyMerchantItem(MerchantData offer) {
    if (IsMarked(offer.item_id)) co_return;
    // A missing answer or a success of 0 or less shows the error and leaves the offer unmarked, so
    // the player can try again.
    auto answer = OfflineLogic::BuyMerchant(offer, m_PriceReduce);
    if (!answer || answer->success <= 0) {
        ErrorMgr::ShowError(answer.get());
        co_return;
    }
    engine::Handle<PopupBlackMarket> self(this);
    // The mark comes before the sold-out test, which must count this purchase: with two offers and
    // one already bought, buying the second gives soldOut = true.
    isBought[offer.item_id] = true;
    const bool soldOut = IsFinishBuy();
    if (offer.item_type == "Perk") {
        auto perk = DBHelper::GetPerkModelByNameCode(offer.item_id);
        if (soldOut) {
            OnSelectPerk(perk, 0, kSoldOutBannerSeconds, true);
        } else {
            OnSelectPerk(perk, 0, kPerkBannerSeconds, false);
            Reload();
        }
    } else {
        if (soldOut) {
            Hide();
        } else {
            Reload();
        }
        // The market has already been hidden or redrawn when the reward is shown. The popup may be
        // destroyed during the wait, so its handle is tested again before the money is refreshed.
        co_await RewardShower(answer->data, true).ShowReward();
    }
    MVGameLog::LogMerchantBuy({offer.item_type, offer.item_id, offer.price_unit, offer.rarity, offer.count, offer.price});
    if (self && !soldOut) self->RefreshMoney();
}
