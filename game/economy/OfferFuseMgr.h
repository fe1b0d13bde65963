#pragma once
// The fuse offer: a shop item that sells the third copy of an equipment the player owns exactly twice at
// the rarity of the item's box, so the player can fuse it.
#include <memory>
#include <string>

#include "data/OfferData.h"
#include "data/tables/GachaTables.h"
#include "data/tables/ShopTables.h"

// The fuse offer of the moment.
struct OfferFuseData {
    std::shared_ptr<DBShopItem> shopItem;
    // The first row of the item's box.
    std::shared_ptr<DBGachaBox> gachaBox;
    int rarity = 0;
    std::string itemNameCode;
    // The uid of one owned item of that equipment: the key of the offer's window.
    std::string equipmentKey;

    // One level-1 item of the offered equipment at the offer's rarity.
    std::shared_ptr<OfferData> GetOfferData() const;
};

// What a search for a fuse offer found.
struct FuseOfferFind {
    bool found = false;
    std::string itemNameCode;
    std::string equipmentKey;
};

class OfferFuseMgr {
public:
    static constexpr const char* FUSE_OFFER_COND = "Fuse";
    static constexpr const char* CHANCE_CONFIG = "offer_fuse_chance";
    static constexpr const char* COOLDOWN_CONFIG = "offer_fuse_cooldown";

    // Null while there is no fuse offer; lives for the whole run of the app.
    static inline std::shared_ptr<OfferFuseData> offer_fuse;

    // Chooses the current fuse offer (run whenever the home offer strip is rebuilt). Finding none, or a
    // suppressed search, clears the offer and every stored fuse window.
    static FuseOfferFind CheckFuseItem();
    static FuseOfferFind GetFuseItemForShopItem(const DBShopItem& item, const DBGachaBox& box);
    // The first equipment (in order of first appearance) owned exactly twice at that type and rarity.
    static FuseOfferFind CheckAvailFuseOffer(const std::string& equipmentType, int equipmentRarity);
    static bool CanShowShopOffer(const DBShopItem& item);

private:
    static bool IsSuppressed();
    static FuseOfferFind Clear();
};
