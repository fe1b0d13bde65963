#pragma once
// Configuration rows of the gacha boxes and the travelling merchant.
#include <optional>
#include <string>

#include "data/DBTable.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/RowLookup.h"

// One entry of a gacha box; a box is every row with its `boxId`, in stored order.
class DBGachaBox : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string boxId;
    std::string item;
    std::string icon;
    std::string tag;
    int rarity = 0;
    int min = 0;
    int max = 0;
    int random_each = 0;
    int chance = 0;
    int weight = 0;
    std::optional<OrderedMap<std::string>> data;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBGachaBox>& Table();
};

// One stock slot of the merchant `merchant_id`.
class DBMerchantShop : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string merchant_id;
    std::string type;
    int rarity = 0;
    int min = 0;
    int max = 0;
    std::string price_unit;
    int perk_chance = 0;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBMerchantShop>& Table();
};

// The unit price of one kind of merchant goods at one rarity and currency.
class DBMerchantPrice : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int rarity = 0;
    std::string type;
    int price = 0;
    std::string price_unit;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBMerchantPrice>& Table();
};
