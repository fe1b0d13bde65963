#pragma once
// Configuration rows of the seasonal event: its settings, login calendar, shop and spin wheel.
#include <memory>
#include <string>

#include "data/DBTable.h"
#include "data/tables/RowLookup.h"

// The JSON of DBSeasonEventConfig.db_data: `currency1` is the event currency's name and rate joined by ":".
struct SeasonEventConfigData {
    std::string currency1;
    int bl_public = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<SeasonEventConfigData>& Fields();
};

// The seasonal event, found by `event_code` (LookupKey). The four dates are texts as the server sends them.
class DBSeasonEventConfig : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string event_code;
    std::string event_name;
    std::string rule;
    std::string start_date;
    std::string end_date;
    std::string show_date;
    std::string hide_date;
    std::shared_ptr<SeasonEventConfigData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return event_code; }
    static const DBTable<DBSeasonEventConfig>& Table();
};

// The JSON of DBSeasonEventReward.db_data.
struct SeasonRewardData {
    std::string color;
    std::string size;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<SeasonRewardData>& Fields();
};

// A seasonal login reward (LookupKey `reward_id`); `type` 0 daily, 1 check point.
class DBSeasonEventReward : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string event_code;
    int reward_id = 0;
    int type = 0;
    std::string item_reward;
    int day = 0;
    std::shared_ptr<SeasonRewardData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(reward_id); }
    static const DBTable<DBSeasonEventReward>& Table();
};

// The JSON of DBSeasonShopItem.db_data.
struct SeasonShopItemData {
    std::string color;
    int limit = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<SeasonShopItemData>& Fields();
};

// An item of the seasonal shop, found by `item_code` (LookupKey).
class DBSeasonShopItem : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string event_code;
    std::string item_code;
    std::string item_name;
    int price = 0;
    int value = 0;
    std::shared_ptr<SeasonShopItemData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return item_code; }
    static const DBTable<DBSeasonShopItem>& Table();
};

// The JSON of DBSeasonSpinItem.db_data.
struct SeasonSpinItemData {
    int drop_after = 0;
    std::string color;
    std::string size;
    int id = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<SeasonSpinItemData>& Fields();
};

// A prize of the seasonal spin wheel.
class DBSeasonSpinItem : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string event_code;
    std::string item;
    int rate = 0;
    std::shared_ptr<SeasonSpinItemData> data;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBSeasonSpinItem>& Table();
};

// The JSON of DBSeasonSpinPrice.db_data.
struct SeasonSpinPriceData {
    std::string note;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    static const JsonFields<SeasonSpinPriceData>& Fields();
};

// The price of spin number `roll_count`. Unlike other rows, the server's JSON may also carry the stored
// text "db_data"; it is read when present.
class DBSeasonSpinPrice : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string event_code;
    int roll_count = 0;
    int price = 0;
    std::shared_ptr<SeasonSpinPriceData> data;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBSeasonSpinPrice>& Table();
};
