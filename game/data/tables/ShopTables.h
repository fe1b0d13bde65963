#pragma once
// Configuration rows of the shop: items and offers, sections, and the older chest table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/RowLookup.h"
#include "engine/platform/DateTime.h"

// The JSON of DBShopItem.db_data: price, sale, pity and availability of one shop item.
struct ShopItemData {
    std::string price_unit;
    float price = 0;
    std::string iap_id;
    std::string icon;
    std::string alt_price_unit;
    float alt_price = 0;
    int sale_time = 0;
    int pity_count = 0;
    std::string pity_box;
    std::string first_box;
    int max_buy = 0;
    std::string key_type;
    int key_need = 0;
    std::string bg_color;
    int multiple = 0;
    // Null: the window starts when the player first qualifies.
    std::optional<engine::DateTime> start_time;
    std::string repeat;
    std::string duration;
    int mmp = 0;
    int smm = 0;
    std::string ao;
    std::string menu_icon;
    int strike_price = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<ShopItemData> Clone() const { return std::make_shared<ShopItemData>(*this); }
    static const JsonFields<ShopItemData>& Fields();
};

// One row per shop item or offer, found by `name_code` (LookupKey).
class DBShopItem : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    std::string category;
    std::string prefab;
    std::string box;
    std::string a_cond;
    std::string e_cond;
    std::string cond_type;
    std::shared_ptr<ShopItemData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBShopItem>& Table();
};

// One row per shop section, found by `name_code` (LookupKey).
class DBShopCategory : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    int row = 0;
    std::string container;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBShopCategory>& Table();
};

// The JSON of DBChestConfig.db_data.
struct ChestConfigData {
    int exp = 0;
    int gold = 0;
    int ruby = 0;
    int ads_time = 0;
    int ads_time_wait = 0;
    int free_time = 0;
    int free_time_wait = 0;
    std::string ads_desc;
    std::string gold_func;
    std::string level_min_func;
    std::string level_max_func;
    std::optional<std::vector<float>> gear_rate;
    std::optional<std::vector<float>> rarity_rate;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<ChestConfigData> Clone() const { return std::make_shared<ChestConfigData>(*this); }
    static const JsonFields<ChestConfigData>& Fields();
};

// The older chest table.
class DBChestConfig : public CachableObject {
public:
    int id = 0;
    std::string chest_type;
    int chestId = 0;
    int version = 0;
    std::string desc;
    int price_ruby_1 = 0;
    int price_ruby_10 = 0;
    std::shared_ptr<ChestConfigData> data;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBChestConfig>& Table();
};
