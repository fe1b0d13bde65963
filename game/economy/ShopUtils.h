#pragma once
// Which shop sections and items are shown (in the shop and on the home offer strip) and what an item
// costs right now.
#include "data/tables/ShopTables.h"
#include "economy/ShopOfferUtils.h"
#include "economy/ShopSaleStatus.h"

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

private:
    static bool CheckItem(const DBShopItem& item, bool onHomeStrip);
    static int AccountLevel();
};
