#pragma once
// The home offers as the player meets them: the strip's cells (the home scene keeps the strip hidden in
// this game) and the offer popup, which shows one offer with its content, time left and store price
// (retried every second until the store reports it) and buys it through the shop's buy flow.
#include <functional>
#include <memory>

#include "app/Singleton.h"
#include "data/tables/ShopTables.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class ShopOfferItem;

// One offer of the home strip: its picture and name; a tap opens it.
class OfferItem : public engine::Component {
    ENGINE_METHODS(OfferItem, engine::Component, {"OnClick", &OfferItem::OnClick})
public:
    engine::Handle<engine::Text> txtName;
    engine::Handle<engine::GameObject> offerImg;
    std::shared_ptr<DBShopItem> _shopItem;
    std::function<void(std::shared_ptr<DBShopItem>)> ClickOffer;

    void SetShopOffer(std::shared_ptr<DBShopItem> item);
    // A "Suggest" offer opens the shop; another runs ClickOffer with the offer.
    void OnClick();
};

// The home scene's strip: the first four home offers as cells.
class OfferStrip : public engine::Component {
public:
    engine::Handle<engine::GameObject> gridItemList;
    std::shared_ptr<engine::ObjectTemplate> prefab_OfferItem;
    static inline engine::Handle<OfferStrip> instance;

    void Awake() override;
    void OnDestroy() override;
    // Puts one cell per offer of the strip's list in the container.
    void Rebuild();
    // A strip cell's tap: a "Suggest" offer does nothing here; another is logged and opened.
    static void ClickOffer(std::shared_ptr<DBShopItem> item);
    // Opens an offer; a "Fuse" offer remembers now as its popup time.
    static void ShowPopupOffer(std::shared_ptr<DBShopItem> item);
};

class PopupOffer : public SingletonPopup<PopupOffer> {
    ENGINE_METHODS(PopupOffer, engine::Component, {"ClickBuy", &PopupOffer::ClickBuy}, {"Hide", &PopupOffer::Hide},
                   {"RetryPrice", &PopupOffer::RetryPrice}, {"OnShopUpdateItem", &PopupOffer::Hide})
public:
    static constexpr const char* kPath = "Prefabs/UI/Home/PopupOffer";
    static constexpr const char* kName = "PopupOffer";
    static constexpr const char* kLoading = "LOADING...";
    static constexpr float kRetrySeconds = 1;

    engine::Handle<engine::Text> txtPrice;
    engine::Handle<ShopOfferItem> shopOfferItem;
    std::shared_ptr<DBShopItem> _shopItem;

    static PopupOffer* getInstance() { return SingletonPopup::getInstance(kPath, kName); }
    using SingletonPopup::Show;
    void Show(std::shared_ptr<DBShopItem> item);
    void ClickBuy();
    // Posts "OnCloseOffer" and removes the popup (also when any item is bought).
    void Hide() override;
    // The store's price of the offer, or "LOADING..." and another try a second later.
    void UpdatePrice();
    void RetryPrice() { UpdatePrice(); }

    void OnEnable() override;
    void OnDisable() override;
};
