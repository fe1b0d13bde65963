#pragma once
// The cells of the shop's sections (currency packs, chests, hero shards, offers), the crossed-out former
// price, the shard progress bar and the two section layouts. Each cell keeps its row and the price that
// applies now, and posts "OnShopBuyItem" when its buy button is pressed.
#include <memory>
#include <string>
#include <vector>

#include "data/tables/ShopTables.h"
#include "economy/ShopSaleStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class ChestAnimation;
class ImageAnim;
class FillBar;
class GachaBoxItem;

class IShopItem {
public:
    virtual ~IShopItem() = default;
    virtual void SetShopItem(std::shared_ptr<DBShopItem> item) = 0;
    virtual void ReloadShopItem() = 0;
    virtual std::string GetNameCode() const = 0;
};

class StrikePriceItem : public engine::Component {
public:
    engine::Handle<ImageAnim> strikePriceIcon;
    engine::Handle<engine::Text> txtStrikePrice;

    void SetUpPrice(const DBShopItem& item, const ShopSaleStatus& status);
};

class ShardInfo : public engine::Component {
public:
    engine::Handle<engine::Image> imgShardIcon;
    engine::Handle<FillBar> fillBar;

    void SetShard(const std::string& iconName, int shardNum, int required);
};

// What every cell shares: its row, its status and the buy button's notification.
class ShopCellBase : public engine::Component, public IShopItem {
public:
    std::shared_ptr<DBShopItem> _shopItem;
    ShopSaleStatus _saleStatus;

    std::string GetNameCode() const override { return _shopItem ? _shopItem->name_code : std::string(); }
    void ReloadShopItem() override {
        if (_shopItem) SetShopItem(_shopItem);
    }

protected:
    // Posts "OnShopBuyItem" with the row's name code and, when given, the tapped picture.
    void PostBuy(engine::GameObject* picture);
    // The "Free in " line of a timed price; hidden when the price is not timed or `hide` is set.
    void ShowFreeTimer(const engine::Handle<engine::GameObject>& holder, const engine::Handle<engine::Text>& text,
                       bool hide);
    // The background named `bg_color` among the coloured ones; the others hidden.
    void ShowColourBg(const std::vector<std::pair<std::string, engine::Handle<engine::GameObject>>>& backgrounds);
};

class ShopItem : public ShopCellBase {
    ENGINE_METHODS(ShopItem, engine::Component, {"ClickBuy", &ShopItem::ClickBuy})
public:
    engine::Handle<engine::Text> txtName, txtPrice, txtFreeTime;
    engine::Handle<engine::GameObject> txtFreeHolder;
    engine::Handle<ImageAnim> priceUnit;
    engine::Handle<engine::Image> iconImg;
    engine::Handle<engine::GameObject> bg, bgPurple;
    std::string colorBlue = "4974DA";

    void SetShopItem(std::shared_ptr<DBShopItem> item) override;
    void ClickBuy();
};

class ShopChestItem : public ShopCellBase {
    ENGINE_METHODS(ShopChestItem, engine::Component, {"ClickBuy", &ShopChestItem::ClickBuy})
public:
    engine::Handle<engine::Text> txtName, txtDesc, txtPrice, txtFreeTime, txtPityCount;
    engine::Handle<ChestAnimation> chestAnim;
    engine::Handle<engine::GameObject> txtFreeHolder;
    engine::Handle<ImageAnim> priceIcon;
    engine::Handle<engine::GameObject> bg, bgGreen, bgBlue, bgPurple, bgYellow;
    engine::Handle<StrikePriceItem> strikePriceItem;
    engine::Handle<engine::GameObject> btnAds;

    void SetShopItem(std::shared_ptr<DBShopItem> item) override;
    void ClickBuy();
};

class ShopShardItem : public ShopCellBase {
    ENGINE_METHODS(ShopShardItem, engine::Component, {"ClickBuy", &ShopShardItem::ClickBuy})
public:
    engine::Handle<engine::Text> txtName, txtDesc, txtPrice, txtFreeTime;
    engine::Handle<ImageAnim> priceIcon, priceUnit;
    engine::Handle<engine::Image> imgIcon;
    engine::Handle<engine::GameObject> txtFreeHolder;
    engine::Handle<engine::GameObject> bg, bgGreen, bgBlue, bgPurple, bgYellow;
    engine::Handle<StrikePriceItem> strikePriceItem;
    engine::Handle<engine::GameObject> btnAds;

    void SetShopItem(std::shared_ptr<DBShopItem> item) override;
    void ClickBuy();
};

class ShopOfferItem : public ShopCellBase {
    ENGINE_METHODS(ShopOfferItem, engine::Component, {"ClickBuy", &ShopOfferItem::ClickBuy})
public:
    engine::Handle<engine::Text> txtName, txtDesc, txtPrice, txtTime, txtMultiple;
    engine::Handle<ImageAnim> priceIcon;
    engine::Handle<GachaBoxItem> gachaBoxItem;
    engine::Handle<engine::GameObject> layoutTime;
    engine::Handle<engine::GameObject> bg;

    void SetShopItem(std::shared_ptr<DBShopItem> item) override;
    void ReloadShopItem() override;
    void ClickBuy();
    void UpdateTime();
    void UpdateStatus();
};

// A section: its title and the cells of its items.
class ShopContainer {
public:
    virtual ~ShopContainer() = default;
    virtual void SetListItems(const std::string& title, const std::vector<std::shared_ptr<DBShopItem>>& items) = 0;
    virtual std::vector<IShopItem*> GetListItem() = 0;
};

// The two section layouts differ only in their templates: chests in a row, other items in a grid.
class ShopContainerBase : public engine::Component, public ShopContainer {
public:
    engine::Handle<engine::Text> txtTitle;
    std::vector<engine::Handle<engine::Component>> listShopItems;

    void SetListItems(const std::string& title, const std::vector<std::shared_ptr<DBShopItem>>& items) override;
    std::vector<IShopItem*> GetListItem() override;

protected:
    virtual engine::GameObject* Holder() = 0;
};

class ShopContainer1 : public ShopContainerBase {
public:
    engine::Handle<engine::GameObject> chestHolder;

protected:
    engine::GameObject* Holder() override { return chestHolder.Get(); }
};

class ShopContainer2 : public ShopContainerBase {
public:
    engine::Handle<engine::GameObject> layoutHolder;

protected:
    engine::GameObject* Holder() override { return layoutHolder.Get(); }
};

// The price picture and text of a status, shared by the cells: "ad" the watch icon and "Free", "ruby" and
// "gold" the unit's animation and the price, keys the key icon and held/needed, "usd" the store's price.
struct PriceView {
    static void Show(const DBShopItem& item, const ShopSaleStatus& status, ImageAnim* icon, engine::Text* price);
    // The keys held, "/" and the keys needed.
    static std::string KeyText(const DBShopItem& item, const std::string& unit);
};
