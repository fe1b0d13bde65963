/*
 * Maps heroes, their skills, upgrades, promotions and skins, and the player levels, to database
 * columns, and gives the hero's JSON record its field list and list checks. A hero's star and
 * evolve values sit in optional lists: Normalize replaces absent ones, At reads one entry with a
 * bounds check, and FindShortList reports a list with too few entries. Clone gives a hero row its
 * own copy of that record, and PrintData logs a skill's settings.
 */
#include "data/tables/HeroTables.h"

#include "engine/core/Log.h"

const JsonFields<DBStat>& DBStat::Fields() {
    // These keys are the stored form of a stat wherever a DBStat is written through its field
    // list, so changing one affects each table that keeps stats as JSON.
    static const JsonFields<DBStat> fields{
        {"type", &DBStat::type},
        {"value", &DBStat::value},
        {"op", &DBStat::op},
    };
    return fields;
}

const JsonFields<DBHeroData>& DBHeroData::Fields() {
    // Reading and writing share this list, so the two cannot drift apart. A member without an
    // entry would be lost when a record is saved and loaded again.
    static const JsonFields<DBHeroData> fields{
        {"price_unit", &DBHeroData::price_unit},
        {"price", &DBHeroData::price},
        {"perk", &DBHeroData::perk},
        {"passive", &DBHeroData::passive},
        {"unlock_shard", &DBHeroData::unlock_shard},
        {"evolve_shard", &DBHeroData::evolve_shard},
        {"star_base_hp", &DBHeroData::star_base_hp},
        {"star_base_dmg", &DBHeroData::star_base_dmg},
        {"star_dmg_gain", &DBHeroData::star_dmg_gain},
        {"star_hp_gain", &DBHeroData::star_hp_gain},
        {"special", &DBHeroData::special},
    };
    return fields;
}

// Gives the five per-star and evolve lists a value, so they can be dereferenced afterwards. It
// adds no entries: a list made here has size 0, and FindShortList still reports it if entries are
// needed.
void DBHeroData::Normalize() {
    // The loop runs over the addresses of the members, so the assignment reaches this record;
    // looping over the optionals by value would fill in temporary copies. A new list member has to
    // be added here by hand.
    for (auto* list : {&evolve_shard, &star_base_hp, &star_base_dmg, &star_dmg_gain, &star_hp_gain})
        if (!*list) *list = std::vector<int>{};
}

// Returns no value rather than 0 for a missing entry, so the caller can tell it from a stored 0.
// With a list of 10, 20 and 30, index 2 gives 30, while 3 and -1 give nothing.
std::optional<int> DBHeroData::At(const std::optional<std::vector<int>>& list, int index) {
    // The checks run from left to right: the list must be known to exist before its size is read,
    // and the index must be known not to be negative before it is cast to size_t, where -1 would
    // turn into a huge number.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return std::nullopt;
    return (*list)[static_cast<size_t>(index)];
}

// An empty result means that all five lists are long enough. Otherwise the text names the first
// short list in the order of `needs`; later ones show up only once that one has been filled.
std::string DBHeroData::FindShortList() const {
    // Holds a pointer to a member of the record being checked, so an entry is valid only as long
    // as that record.
    struct Need {
        const char* name;
        const std::optional<std::vector<int>>* list;
        int count;
    };
    // Must not be made static: the addresses belong to the current object, and a static array
    // would keep pointing at the first record ever checked.
    const Need needs[] = {
        {"evolve_shard", &evolve_shard, kEvolveShardCount}, {"star_base_hp", &star_base_hp, kStarCount},
        {"star_base_dmg", &star_base_dmg, kStarCount},      {"star_dmg_gain", &star_dmg_gain, kStarCount},
        {"star_hp_gain", &star_hp_gain, kStarCount},
    };
    for (const Need& need : needs) {
        // An absent list counts as having 0 entries, so the check works whether or not Normalize
        // has run.
        size_t size = *need.list ? (*need.list)->size() : 0;
        // Extra entries are accepted; only too few are reported. If the need were 6 and
        // `star_base_hp` held 4 values, the text would read "star_base_hp has 4 entries, needs 6".
        if (size < static_cast<size_t>(need.count))
            return fmt::format("{} has {} entries, needs {}", need.name, size, need.count);
    }
    return {};
}

std::shared_ptr<DBHeroConfig> DBHeroConfig::Clone() const {
    // Copies the plain columns, but of `data` only the pointer, so at this point both rows still
    // refer to the same record.
    auto copy = std::make_shared<DBHeroConfig>(*this);
    // Replaces the shared pointer with a separate record; without this, a change to the copy's
    // star lists would also show in the source row. A row without data yields a copy without data.
    if (data) copy->data = data->Clone();
    return copy;
}

// `id` is the flagged key and `heroId` an ordinary column, so the two numbers are not
// interchangeable. The base combat values are Float columns, while the star lists live in the
// `db_data` JSON.
const DBTable<DBHeroConfig>& DBHeroConfig::Table() {
    using C = DBColumn<DBHeroConfig>;
    using T = DBHeroConfig;
    static const DBTable<DBHeroConfig> table(
        "DBHeroConfig", {
                            C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                            C::Make("hero_class", &T::hero_class, SqlType::Integer),
                            C::Make("element_type", &T::element_type, SqlType::Integer),
                            C::Make("hero_name", &T::hero_name, SqlType::Varchar),
                            C::Make("hero_name_code", &T::hero_name_code, SqlType::Varchar),
                            C::Make("desc", &T::desc, SqlType::Varchar),
                            C::Make("base_dmg", &T::base_dmg, SqlType::Float),
                            C::Make("base_hp", &T::base_hp, SqlType::Float),
                            C::Make("base_crit", &T::base_crit, SqlType::Float),
                            C::Make("crit_chance", &T::crit_chance, SqlType::Float),
                            C::Make("base_aim", &T::base_aim, SqlType::Float),
                            C::Make("base_move_speed", &T::base_move_speed, SqlType::Float),
                            C::Make("base_range_detect", &T::base_range_detect, SqlType::Float),
                            C::Make("version", &T::version, SqlType::Integer),
                            C::Make("heroId", &T::heroId, SqlType::Integer),
                            C::Make("jump_count", &T::jump_count, SqlType::Integer),
                            C::Make("passive_desc", &T::passive_desc, SqlType::Varchar),
                            C::Make("rarity", &T::rarity, SqlType::Integer),
                            C::Make("base_state", &T::base_state, SqlType::Integer),
                            C::Json("db_data", "data", &T::data),
                        });
    return table;
}

void DBHeroSkill::PrintData() const {
    // Both log steps below dereference the pointer, so a skill without data is reported and left
    // here.
    if (!data) {
        engine::LogInfo("Skill {} data: null", name_code);
        return;
    }
    engine::LogInfo("Skill {} data: {}", name_code, DumpJson(data->ConvertToJSON()));
    // After the whole record on one line, each entry is logged on its own line, which is easier to
    // search. An empty map produces no lines here.
    for (const auto& [key, value] : *data) engine::LogInfo("Data {}:{}", key, value);
}

// `hero_ref_id` is not flagged as key, so several skills can carry the same value.
// `require_joystick` and `require_aim` are stored as integers.
const DBTable<DBHeroSkill>& DBHeroSkill::Table() {
    using C = DBColumn<DBHeroSkill>;
    using T = DBHeroSkill;
    static const DBTable<DBHeroSkill> table(
        "DBHeroSkill", {
                           C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                           C::Make("name", &T::name, SqlType::Varchar),
                           C::Make("name_code", &T::name_code, SqlType::Varchar),
                           C::Make("cool_down", &T::cool_down, SqlType::Float),
                           C::Make("charge", &T::charge, SqlType::Float),
                           C::Make("version", &T::version, SqlType::Integer),
                           C::Make("hero_ref_id", &T::hero_ref_id, SqlType::Integer),
                           C::Make("require_joystick", &T::require_joystick, SqlType::Integer),
                           C::Make("require_aim", &T::require_aim, SqlType::Integer),
                           C::Make("desc", &T::desc, SqlType::Varchar),
                           C::Json("db_data", "data", &T::data),
                       });
    return table;
}

// `level` is an ordinary column, so neither unbroken levels nor a single row for each level is
// guaranteed by this description.
const DBTable<DBHeroUpgrade>& DBHeroUpgrade::Table() {
    using C = DBColumn<DBHeroUpgrade>;
    using T = DBHeroUpgrade;
    static const DBTable<DBHeroUpgrade> table("DBHeroUpgrade",
                                              {
                                                  C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                  C::Make("version", &T::version, SqlType::Integer),
                                                  C::Make("level", &T::level, SqlType::Integer),
                                                  C::Make("price", &T::price, SqlType::Integer),
                                                  C::Make("material", &T::material, SqlType::Integer),
                                                  C::Make("player_level", &T::player_level, SqlType::Integer),
                                              });
    return table;
}

// The promoted stat is kept as JSON in `db_stat`, whereas `medal` and `all_hero` are plain
// integers that can be read without parsing it.
const DBTable<DBHeroPromo>& DBHeroPromo::Table() {
    using C = DBColumn<DBHeroPromo>;
    using T = DBHeroPromo;
    static const DBTable<DBHeroPromo> table("DBHeroPromo",
                                            {
                                                C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                C::Make("version", &T::version, SqlType::Integer),
                                                C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                C::Make("level", &T::level, SqlType::Integer),
                                                C::Make("medal", &T::medal, SqlType::Integer),
                                                C::Make("all_hero", &T::all_hero, SqlType::Integer),
                                                C::Json("db_stat", "stat", &T::stat),
                                            });
    return table;
}

// Holds plain columns only, with no JSON record. `name_code`, `item_code` and `skin_name` are
// separate texts, and nothing here ties them together or checks that they agree.
const DBTable<DBSkin>& DBSkin::Table() {
    using C = DBColumn<DBSkin>;
    using T = DBSkin;
    static const DBTable<DBSkin> table("DBSkin", {
                                                     C::Make("id", &T::id, SqlType::Integer, ColumnFlag::Key),
                                                     C::Make("version", &T::version, SqlType::Integer),
                                                     C::Make("type", &T::type, SqlType::Integer),
                                                     C::Make("name_code", &T::name_code, SqlType::Varchar),
                                                     C::Make("name", &T::name, SqlType::Varchar),
                                                     C::Make("item_code", &T::item_code, SqlType::Varchar),
                                                     C::Make("skin_name", &T::skin_name, SqlType::Varchar),
                                                     C::Make("rarity", &T::rarity, SqlType::Integer),
                                                     C::Make("place", &T::place, SqlType::Varchar),
                                                 });
    return table;
}

const DBTable<DBPlayerLevel>& DBPlayerLevel::Table() {
    using C = DBColumn<DBPlayerLevel>;
    using T = DBPlayerLevel;
    // `xp` is a BigInt column, so the stored value may exceed 2147483647, the limit of a 32-bit
    // integer; narrowing it to int on the way would cut off large totals. No column is flagged as
    // key in this table.
    static const DBTable<DBPlayerLevel> table(
        "DBPlayerLevel", {
                             C::Make("id", &T::id, SqlType::Integer),
                             C::Make("version", &T::version, SqlType::Integer),
                             C::Make("level", &T::level, SqlType::Integer),
                             C::Make("xp", &T::xp, SqlType::BigInt),
                             C::Make("reward", &T::reward, SqlType::Varchar),
                             C::Make("reward_amount", &T::reward_amount, SqlType::Integer),
                         });
    return table;
}
