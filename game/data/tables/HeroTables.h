#pragma once
// Configuration rows of the playable heroes: the hero itself with its star tables, its skills, the level-up
// costs, promotion bonuses and skins, and the stat record several tables share.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DBTable.h"
#include "data/tables/OrderedMap.h"
#include "data/tables/RowLookup.h"

// One stat bonus: `type` is one of the item-stat names, `op` "add" or "percent".
struct DBStat {
    std::string type;
    float value = 0;
    std::string op;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    std::shared_ptr<DBStat> Clone() const { return std::make_shared<DBStat>(*this); }
    static const JsonFields<DBStat>& Fields();
};

// The JSON of DBHeroConfig.db_data. The star tables are indexed by evolution: index 0 is the value of a hero
// the player does not own, 1 to 5 the stars, so each holds kStarCount entries; `evolve_shard` is indexed by
// the evolution clamped into 0..4.
struct DBHeroData {
    static constexpr int kStarCount = 6;
    static constexpr int kEvolveShardCount = 5;

    std::string price_unit;
    float price = 0;
    std::string perk;
    float passive = 0;
    int unlock_shard = 0;
    std::optional<std::vector<int>> evolve_shard;
    std::optional<std::vector<int>> star_base_hp;
    std::optional<std::vector<int>> star_base_dmg;
    std::optional<std::vector<int>> star_dmg_gain;
    std::optional<std::vector<int>> star_hp_gain;
    int special = 0;

    OrderedJson ConvertToJSON(JsonNullMode mode = JsonNullMode::Keep) const {
        return Fields().Write(*this, mode);
    }
    void ParseData(const OrderedJson& j, JsonNullMode mode = JsonNullMode::Keep) {
        Fields().Read(j, *this, mode);
    }
    // A deep copy: the lists are the copy's own, so a reader that changes them leaves the cached row alone.
    std::shared_ptr<DBHeroData> Clone() const { return std::make_shared<DBHeroData>(*this); }
    // Absent lists become empty lists (their lookups then answer nothing instead of dereferencing null).
    void Normalize();

    // Bounds-checked read of a star table: nullopt when the list is absent or too short for `index`.
    static std::optional<int> At(const std::optional<std::vector<int>>& list, int index);
    // Names the first list too short for its index range ("star_base_hp has 4 entries, needs 6"); empty
    // when every list is long enough.
    std::string FindShortList() const;

    static const JsonFields<DBHeroData>& Fields();
};

class DBHeroSkill;

// One row per hero. Readers find a hero by its `hero_name_code` (LookupKey) or by `heroId`.
class DBHeroConfig : public CachableObject {
public:
    int id = 0;
    int hero_class = 0;
    int element_type = 0;
    std::string hero_name;
    std::string hero_name_code;
    std::string desc;
    float base_dmg = 0;
    float base_hp = 0;
    float base_crit = 0;
    float crit_chance = 0;
    float base_aim = 0;
    float base_move_speed = 0;
    float base_range_detect = 0;
    int version = 0;
    int heroId = 0;
    int jump_count = 0;
    std::string passive_desc;
    int rarity = 0;
    int base_state = 0;
    // Not stored: the hero's skills, filled only when the database service lists heroes with their skills.
    std::vector<std::shared_ptr<DBHeroSkill>> HeroSkills;
    std::shared_ptr<DBHeroData> data;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return hero_name_code; }
    // A copy whose `data` record is its own.
    std::shared_ptr<DBHeroConfig> Clone() const;
    static const DBTable<DBHeroConfig>& Table();
};

// One row per hero skill; `hero_ref_id` is the owning hero's `heroId`.
class DBHeroSkill : public CachableObject {
public:
    int id = 0;
    std::string name;
    std::string name_code;
    float cool_down = 0;
    float charge = 0;
    int version = 0;
    int hero_ref_id = 0;
    bool require_joystick = false;
    bool require_aim = false;
    std::string desc;
    // Skill parameters by key ("dmg", "time", "value", "passive", "range", "speed", each also with "_pvp",
    // and "cd_pvp_min", "cd_pvp_max").
    std::optional<OrderedMap<float>> data;

    std::string getId() const override { return KeyText(id); }
    // Debugging aid: the whole map as one line, then one line "Data <key>:<value>" per entry.
    void PrintData() const;
    static const DBTable<DBHeroSkill>& Table();
};

// Cost of levelling any hero up from `level`.
class DBHeroUpgrade : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int level = 0;
    int price = 0;
    int material = 0;
    int player_level = 0;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBHeroUpgrade>& Table();
};

// A promotion bonus of the hero `name_code` unlocked at `level`.
class DBHeroPromo : public CachableObject {
public:
    int id = 0;
    int version = 0;
    std::string name_code;
    int level = 0;
    int medal = 0;
    int all_hero = 0;
    std::shared_ptr<DBStat> stat;

    std::string getId() const override { return KeyText(id); }
    static const DBTable<DBHeroPromo>& Table();
};

// A hero skin (`type` 0) or weapon skin (`type` 1); found by id, and by `name_code` through LookupKey.
class DBSkin : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int type = 0;
    std::string name_code;
    std::string name;
    std::string item_code;
    std::string skin_name;
    int rarity = 0;
    std::string place;

    std::string getId() const override { return KeyText(id); }
    std::string LookupKey() const { return name_code; }
    static const DBTable<DBSkin>& Table();
};

// The account's level table. The table has no key; rows are found by `level` (LookupKey).
class DBPlayerLevel : public CachableObject {
public:
    int id = 0;
    int version = 0;
    int level = 0;
    int64_t xp = 0;
    std::string reward;
    int reward_amount = 0;

    // Without a table key the row number and the level together tell rows apart.
    std::string getId() const override { return KeyText(id) + "_" + KeyText(level); }
    std::string LookupKey() const { return KeyText(level); }
    static const DBTable<DBPlayerLevel>& Table();
};
