#pragma once
// Configuration rows of the perks a run offers and their weights by world. Neither table has a key.
#include <memory>
#include <optional>
#include <string>

#include "data/DBTable.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/RowLookup.h"

// The JSON of DBPerk.db_data.
struct PerkData {
    int angel = 0;
    int ads = 0;
    int level_up = 0;
    std::string trackid;
    std::string perk_exclude;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<PerkData> Clone() const { return std::make_shared<PerkData>(*this); }
    static const JsonFields<PerkData>& Fields();
};

// One row per perk, found by its code compared in lower case (LookupKey).
class DBPerk : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name;
    std::string name_code;
    std::string category;
    int priority = 0;
    std::string target;
    std::string stat_type;
    std::string main_stat;
    std::string trigger_cond;
    std::string end_cond;
    int stacking = 0;
    std::string perk_require;
    int chlv_unlock = 0;
    int acclv_unlock = 0;
    int act_unlock = 0;
    std::shared_ptr<PerkData> data;
    // Effect amounts by stat-support name, in the row's order: the `main_stat` entry is the main stat, the
    // last other entry the sub stat.
    std::optional<OrderedMap<float>> stats;

    // Without a table key the row number and the code together tell rows apart.
    std::string getId() const override { return KeyText(id) + "_" + name_code; }
    std::string LookupKey() const { return MakeLookupKey(name_code); }
    static std::string MakeLookupKey(const std::string& code);
    static const DBTable<DBPerk>& Table();
};

// The weight of the perk `perk` by world number.
class DBPerkChance : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string perk;
    std::string tag;
    int tag_weight = 0;
    // Weight by world number as decimal text; "0" holds the weight of every other world.
    std::optional<OrderedMap<int>> data;

    std::string getId() const override { return KeyText(id) + "_" + perk; }
    std::string LookupKey() const { return perk; }
    // The table's weight for `world`: the world's own entry when above 0, else the "0" entry when above 0,
    // else 0 (the season-event rules then decide).
    int WeightForWorld(int world) const;
    static const DBTable<DBPerkChance>& Table();
};
