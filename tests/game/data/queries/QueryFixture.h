/*
 * Builds the smallest rows the queries accept, so each test states only the values it cares about.
 * The builders only create objects. Seed stores configuration rows, while owned rows such as
 * OwnedHero are added by the test itself. Both need the open database that QueryTest provides.
 */
#pragma once
// Small seed-like configuration rows for the mapper and query tests.
#include <memory>
#include <string>
#include <vector>

#include "../DataTestEnv.h"
#include "data/DBHelper.h"
#include "data/tables/HeroTables.h"
#include "data/tables/PerkTables.h"
#include "data/tables/WeaponTables.h"
#include "data/tables/WorldTables.h"
#include "hero/HeroModelQueries.h"

// The display name differs from the code, "A name" for "A", so a query that mixes up the two is
// noticed.
inline std::shared_ptr<DBHeroConfig> HeroConfig(int id, const std::string& code,
                                                const std::string& perk = "") {
    auto row = std::make_shared<DBHeroConfig>();
    row->id = id;
    row->heroId = id;
    row->hero_name = code + " name";
    row->hero_name_code = code;
    row->hero_class = 3;
    row->base_crit = 1.5f;
    row->crit_chance = 0.1f;
    row->base_move_speed = 6;
    row->base_range_detect = 12;
    row->jump_count = 2;
    row->rarity = 2;
    row->data = std::make_shared<DBHeroData>();
    row->data->perk = perk;
    // One entry per star step, six in both lists. The values rise evenly, so a result shows which
    // index was read: 12 is index 2.
    row->data->star_base_dmg = std::vector<int>{10, 11, 12, 13, 14, 15};
    row->data->star_base_hp = std::vector<int>{100, 110, 120, 130, 140, 150};
    return row;
}

inline std::shared_ptr<DBHeroSkill> Skill(int id, int heroId, const std::string& code) {
    auto row = std::make_shared<DBHeroSkill>();
    row->id = id;
    row->hero_ref_id = heroId;
    row->name = code;
    row->name_code = code;
    row->cool_down = 4;
    row->charge = 2.7f;
    return row;
}

inline std::shared_ptr<DBPlayerHero> OwnedHero(const std::string& uid, const std::string& code, int level,
                                               int evolve) {
    auto row = std::make_shared<DBPlayerHero>();
    row->uid = uid;
    row->hero_name_code = code;
    row->level = level;
    row->evolve = evolve;
    return row;
}

inline std::shared_ptr<DBPerk> Perk(int id, const std::string& code, int actUnlock = 1, int ads = 0) {
    auto row = std::make_shared<DBPerk>();
    row->id = id;
    row->name = code;
    row->name_code = code;
    row->act_unlock = actUnlock;
    row->data = std::make_shared<PerkData>();
    row->data->ads = ads;
    return row;
}

inline std::shared_ptr<DBRoom> Room(int id, int world, int number, const std::string& bucket = "A") {
    auto row = std::make_shared<DBRoom>();
    row->id = id;
    row->worldId = world;
    row->room_number = number;
    row->level_bucket = bucket;
    row->ehpi = 1;
    row->edmgi = 2;
    row->data = std::make_shared<RoomData>();
    return row;
}

// T has to be written out, as in Seed<DBPerk>({...}), because it cannot be deduced from a braced
// list.
template <typename T>
void Seed(const std::vector<std::shared_ptr<T>>& rows) {
    DBHelper::SaveConfigs<T>(&rows);
}

// Opens the database before installing the mappers that turn rows into models. Derived fixtures
// must call this SetUp before they seed anything.
class QueryTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        DBHelper::InstallModelMappers();
    }
};
