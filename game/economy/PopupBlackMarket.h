#pragma once
// The black market, an in-run shop on the perk offer: a merchant's random stock of equipment, materials,
// the universal material and level-up perks, each for gold or ruby less the hero's shop price reduction.
// Each offer is bought at most once; the stock may be rerolled for ruby or an advert; the popup closes
// by its leave button (or Escape) or when the stock is sold out, and the hero plays on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/MerchantData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "perks/PopupPerk.h"

class EquipmentMaterial;
class ImageAnim;
class ItemPerk;
class MoneyPanel;

// One offer of the stock: the item (an equipment slot, a material, or a perk), its count, and the buy
// button with the price in the offer's unit, red when the player cannot pay it.
class MerchantItem : public engine::Component {
    ENGINE_METHODS(MerchantItem, engine::Component, {"Click", &MerchantItem::Click})
public:
    engine::Handle<engine::GameObject> slotItem;  // holder of the equipment slot cell
    std::shared_ptr<engine::ObjectTemplate> prefab_SlotItem;
    engine::Handle<EquipmentMaterial> equipmentMaterial;
    engine::Handle<ItemPerk> itemPerk;
    engine::Handle<engine::Image> btnBuyImage;
    engine::Handle<ImageAnim> priceIcon;
    engine::Handle<engine::Text> txtPrice, txtCount;
    engine::Handle<engine::Button> btnBuy;
    std::shared_ptr<MerchantData> _merchantData;
    std::function<void(const MerchantData&)> ClickBuy;

    // `priceReduce` is not used: the offer's price already holds the reduction.
    void SetData(const MerchantData& data, float priceReduce, bool isBought);
    void Click();
};

class PopupBlackMarket : public PopupPerkKind<PopupBlackMarket> {
    ENGINE_METHODS(PopupBlackMarket, PopupPerk, {"OnShopClose", &PopupBlackMarket::RefreshMoney},
                   {"OnBuyMoreGold", &PopupBlackMarket::RefreshMoney})
public:
    static constexpr const char* kPath = "Prefabs/UI/InGame/PopupBlackMarket";
    static constexpr const char* kName = "PopupBlackMarket";

    engine::Handle<engine::GameObject> itemListHolder;
    std::shared_ptr<engine::ObjectTemplate> prefab_MerchantItem;
    engine::Handle<MoneyPanel> moneyPanel;
    float m_PriceReduce = 0;
    std::string merchantBoxId;
    std::vector<MerchantData> currentMerchantItems;
    std::map<std::string, bool> isBought;
    engine::Handle<engine::GameObject> rectGold, rectRuby, rectEXP, rectStamina;

    static constexpr float kSoldOutBannerSeconds = 4;
    static constexpr float kPerkBannerSeconds = 0.6f;

    using PopupPerk::Show;
    void Show(const std::string& merchantId, std::function<void()> onShow, std::function<void()> onHide,
              std::function<void(const PerkPtr&)> onSelectPerk);
    void LoadNewMerchant();
    void LoadMerchant();
    void ReRoll() override;
    // The reroll buttons of the right-hand holder: by ruby at the reroll's price, or by an advert, while
    // rerolls are left.
    void UpdatePrice() override;
    void Reload();
    bool IsFinishBuy() const;
    engine::Task<void> BuyMerchantItem(MerchantData offer);
    void RegisterGoldPoint() {}
    void RefreshMoney();

    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsMarked(const std::string& itemId) const;
};
