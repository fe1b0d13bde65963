#pragma once
// Configuration rows of the free and paid extras: store-purchase rewards, advert rewards and boosts,
// hidden treasures, the gift calendars and the stamina offers.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/RowLookup.h"

// Extra rewards of a store product, found by `iap_id` (LookupKey); "default" serves products without a
// row. `reward_list` joins reward texts with ",".
class DbPurchaseReward : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string iap_id;
    int type = 0;
    int delay = 0;
    std::string reward_list;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return iap_id; }
    // The reward texts of `reward_list`, in order; empty pieces are left out.
    std::vector<std::string> RewardTexts() const;
    static const DBTable<DbPurchaseReward>& Table();
};

// The JSON of DBWatchAdReward.db_data.
struct WatchRewardData {
    float gold_percent = 0;
    float ruby_percent = 0;
    int shard_num = 0;
    int min_gold = 0;
    int min_require = 0;
    int max_time = 0;
    int cycle = 0;
    float arena_token_percent = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<WatchRewardData> Clone() const { return std::make_shared<WatchRewardData>(*this); }
    static const JsonFields<WatchRewardData>& Fields();
};

// The reward for watching an advert at `location`.
class DBWatchAdReward : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int level = 0;
    std::string location;
    bool enable = false;
    std::string type;
    std::shared_ptr<WatchRewardData> data;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBWatchAdReward>& Table();
};

// A boost an advert can grant during a run, found by `name_code` (LookupKey).
class DBAdBoost : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    std::string stat;
    std::string op;
    int weight = 0;
    // The amount per world: entry 1 for world 1, and so on.
    std::optional<std::vector<int>> e_worlds;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    // The amount for a world: entry worldId − 1 when 0 < worldId <= entries, else the last entry; 0 (with
    // a logged error) when the row has no entry at all.
    int GetValue(int worldId) const;
    static const DBTable<DBAdBoost>& Table();
};

// A hidden treasure of a run.
class DBTreasure : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string item;
    int weight = 0;
    // The item's count per world, indexed by the world number (entry 0 for world 0).
    std::optional<std::vector<int>> worlds;

    std::string getId() const override { return KeyText(id); }
    // The count for a world; 0 when the list has no entry for it.
    int CountForWorld(int world) const;
    static const DBTable<DBTreasure>& Table();
};

// One day of a gift calendar (LookupKey `type`_`day`); `rewards` joins reward texts with ";".
class DBDailyGift : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string type;
    int day = 0;
    std::string rewards;
    std::string extra;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return MakeLookupKey(type, day); }
    static std::string MakeLookupKey(const std::string& type, int day) { return type + "_" + KeyText(day); }
    static const DBTable<DBDailyGift>& Table();
};

// A stamina offer, found by `staminaId` (LookupKey).
class DBStaminaConfig : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int staminaId = 0;
    int type = 0;
    int value = 0;
    std::string price_unit;
    int price = 0;
    int count = 0;
    std::string iap_id;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return KeyText(staminaId); }
    static const DBTable<DBStaminaConfig>& Table();
};
