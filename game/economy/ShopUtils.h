#pragma once
// Which shop sections and items are shown (in the shop and on the home offer strip) and what an item
// costs right now.
#include "data/tables/ShopTables.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopSaleStatus.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
class ShopContainerBase;

class ShopUtils {
public:
    // The account level from which the "Shard" section and "Suggest" offers show.
    static constexpr const char* SHARD_LEVEL_CONFIG = "shop_shard_level_show";
    static constexpr int SHARD_LEVEL_DEFAULT = 4;

    static bool CanShowShopCategory(const DBShopCategory& category);
    static bool CanShowShopItem(const DBShopItem& item);
    static bool CanShowMenuOfferItem(const DBShopItem& item);
    // The price that applies now. The first read of a timed item stores its chest time.
    static ShopSaleStatus GetChestStatus(const DBShopItem& item);
    // The item's current window for countdowns (a "Fuse" item's per the current fuse offer).
    static OfferWindow GetTimeOffer(const DBShopItem& item);
    // Some item of a shown "Chest" section can be opened now for an advert or for keys.
    static bool CanOpenAdsChest();
    // True when tutorials are off or the tutorial's done key ("tut_" + name code) is set.
    static bool IsTutorialOpened(const std::string& tutorialNameCode);

    // --- building the shop scene's sections and cells (templates under "Prefabs/UI/Shop/") ---
    // The section of the category's `container` ("ShopContainer1", "ShopContainer2"); none for another.
    static ShopContainerBase* AddShopContainer(engine::GameObject* parent, const DBShopCategory& category);
    static ShopContainerBase* AddShopContainer1(engine::GameObject* parent);
    static ShopContainerBase* AddShopContainer2(engine::GameObject* parent);
    // The cell of the item's `prefab` ("ShopItem", "ShopChestItem", "ShopShardItem", "ShopOfferItem"),
    // given its row; none for another prefab or a missing template.
    static engine::Component* AddShopItem(engine::GameObject* parent, std::shared_ptr<DBShopItem> item);
    template <typename T>
    static T* CreateShopItem(const std::string& prefabName, engine::GameObject* parent);

private:
    static bool CheckItem(const DBShopItem& item, bool onHomeStrip);
    static int AccountLevel();
};
