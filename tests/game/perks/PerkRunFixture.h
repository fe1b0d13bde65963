#pragma once
// A run's perk state over a small perk table: rows with their pool flags, stacking, requirement and
// exclusion, each with a weight for every world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/DBService.h"
#include "data/tables/PerkTables.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroModelQueries.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RunComponents.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"
#include "services/remote_config/MyFirebase.h"

namespace perktest {

struct PerkRow {
    PerkRow(std::string code, int stacking = 1, std::string require = "", std::string exclude = "",
            bool levelUp = true, bool angel = false, bool ads = false, int weight = 10, int actUnlock = 1)
        : code(std::move(code)), stacking(stacking), require(std::move(require)), exclude(std::move(exclude)),
          levelUp(levelUp), angel(angel), ads(ads), weight(weight), actUnlock(actUnlock) {}
    std::string code;
    int stacking;
    std::string require;
    std::string exclude;
    bool levelUp, angel, ads;
    int weight;
    int actUnlock;
};

inline std::shared_ptr<DBPerk> PerkRowOf(const PerkRow& p, int id) {
    auto row = std::make_shared<DBPerk>();
    row->id = id;
    row->name = p.code + " name";
    row->name_code = p.code;
    row->stacking = p.stacking;
    row->perk_require = p.require;
    row->act_unlock = p.actUnlock;
    row->main_stat = "armor";
    row->stats = OrderedMap<float>{};
    row->stats->Set("armor", 1);
    row->data = std::make_shared<PerkData>();
    row->data->level_up = p.levelUp ? 1 : 0;
    row->data->angel = p.angel ? 1 : 0;
    row->data->ads = p.ads ? 1 : 0;
    row->data->perk_exclude = p.exclude;
    return row;
}

// Stores the rows, each with its weight for every world.
inline void SeedPerks(const std::vector<PerkRow>& perks) {
    std::vector<std::shared_ptr<DBPerk>> rows;
    std::vector<std::shared_ptr<DBPerkChance>> chances;
    for (const PerkRow& p : perks) {
        rows.push_back(PerkRowOf(p, static_cast<int>(rows.size()) + 1));
        auto chance = std::make_shared<DBPerkChance>();
        chance->id = static_cast<int>(chances.size()) + 1;
        chance->perk = p.code;
        chance->data = OrderedMap<int>{};
        chance->data->Set("0", p.weight);
        chances.push_back(chance);
    }
    DBHelper::SaveConfigs<DBPerk>(&rows);
    DBHelper::SaveConfigs<DBPerkChance>(&chances);
}

// Holds the named perks as collected (the lists are not refreshed).
inline void Hold(GameDataManager& run, const std::vector<std::string>& codes) {
    for (const std::string& code : codes) run.m_ListPerks.push_back(DBHelper::GetPerkModelByNameCode(code));
}

inline std::vector<std::string> Codes(const std::vector<std::shared_ptr<PerkModel>>& perks) {
    std::vector<std::string> codes;
    for (const auto& perk : perks) codes.push_back(perk ? perk->m_NameCode : "null");
    return codes;
}

inline std::vector<std::string> Sorted(std::vector<std::string> codes) {
    std::sort(codes.begin(), codes.end());
    return codes;
}

// The shared set-up of the perk tests: the database with the model mappers, the remote defaults and a
// fixed random seed.
struct PerkTestEnv {
    RemoteDefaults remoteDefaults;
    void SetUp() {
        DBService::getInstance().InitDB(DBService::DB_FILE_NAME);
        DBHelper::InstallModelMappers();
        GameUtils::SeedRandom(11);
        remoteDefaults = MyFirebase::LoadDefaultData();
        MyFirebase::LocalRemoteConfig::SetDefaults(&remoteDefaults);
    }
    void TearDown() {
        InGameManager::IS_SHOWING_POPUP_PERK = false;
        MyFirebase::LocalRemoteConfig::SetDefaults(nullptr);
    }
};

class PerkRunTest : public apptest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterRunComponents();
        m_Env.SetUp();
    }

    void TearDown() override {
        m_Env.TearDown();
        AppTest::TearDown();
    }

    // Stores the rows and their weights and loads the run's perks.
    GameDataManager& Load(const std::vector<PerkRow>& perks) {
        SeedPerks(perks);
        GameDataManager& run = *GameDataManager::getInstance();
        run.ResetPerks();
        run.LoadAllPerksData();
        return run;
    }

    PerkTestEnv m_Env;
};

}  // namespace perktest
