// The database builder: a good seed becomes a database with every table; each kind of bad row is refused
// with a message naming its file, row and field, and then nothing is written.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TableTestDir.h"
#include "data/AllTables.h"
#include "data/tables/TableSeed.h"

namespace {

// A small seed that passes every check; each case below replaces one of its files.
const std::map<std::string, std::string>& GoodSeed() {
    // The key is the table and, with ".json" added, the file name. The rows lean on one another:
    // the skill needs heroId 1, the enemy needs e_gun_1, the room needs the EnemyDrop box, and the
    // perk chance needs life_steal, which it may write as Life_Steal. Renaming a code in one file
    // means following it through the others. DBGameConfig uses the json delimiter because its
    // formula ends in a parenthesis and a quote, which would close a plain raw string too early.
    static const std::map<std::string, std::string> files{
        {"DBHeroConfig",
         R"([{"id":1,"hero_name_code":"Hank","heroId":1,"data":{"evolve_shard":[1,2,3,4,5],
             "star_base_hp":[1,2,3,4,5,6],"star_base_dmg":[1,2,3,4,5,6],"star_dmg_gain":[1,2,3,4,5,6],
             "star_hp_gain":[1,2,3,4,5,6]}}])"},
        {"DBHeroSkill", R"([{"id":1,"name_code":"Grenade","hero_ref_id":1,"data":{"dmg":2.0}}])"},
        {"DBEnemyWeapon",
         R"([{"id":1,"name_code":"e_gun_1","data":{"gun_type":"Default","fire_type":"AimShot"}}])"},
        {"DBEnemy",
         R"([{"id":1,"name_code":"gun_1_1_1","enemy_class":"gun","type":"Mob","move_type":"RunPatrol",
             "atk_type":"Gunner","weapon":"e_gun_1","drop":"EnemyDrop"}])"},
        {"DBGachaBox", R"([{"id":1,"boxId":"EnemyDrop","item":"Gold","min":1,"max":3,"chance":1000}])"},
        {"DBEvent", R"([{"id":1,"name_code":"FireDungeon","worldId":301}])"},
        {"DBRoom",
         R"([{"id":1,"worldId":1,"room_number":1,"level_bucket":"Start","data":{"gold_min":1,"gold_max":2},
             "gachabox":["EnemyDrop"]}])"},
        {"DBPerk",
         R"([{"id":1,"name_code":"life_steal","category":"health","target":"Hero","stat_type":"hero_stat",
             "main_stat":"life_steal","trigger_cond":"none","end_cond":"none","stats":{"life_steal":0.5}}])"},
        {"DBPerkChance", R"([{"id":1,"perk":"Life_Steal","data":{"0":10}}])"},
        {"DBPlayerLevel", R"([{"id":1,"level":1,"xp":500},{"id":2,"level":2,"xp":510}])"},
        {"DBDailyGift", R"([{"id":1,"type":"week","day":0,"rewards":"Gold:500;Shard:5:Hank;Weapon:2:1"}])"},
        {"DbPurchaseReward", R"([{"id":1,"iap_id":"default","reward_list":"Ruby:10,bp_boost/hp:5"}])"},
        {"DBGameConfig",
         R"json([{"id":1,"name":"calc_stats_func","value":"base_stat*1.07^(level-1)*(1+(evolve-1)*0.09)"},
             {"id":2,"name":"comeback_reward","value":"Ruby:100;KeyWood:1"}])json"},
    };
    return files;
}

// One way to spoil the good seed, together with the error it has to produce. A single file is
// replaced, so the rest of the seed still offers the rows that the replaced one refers to.
struct BadSeedCase {
    const char* what;
    // The name is given without ".json"; it may be a table the good seed has no file for, such as
    // DBAchievement.
    const char* table;  // the file replaced
    const char* text;   // its new content
    // A field inside a record is written with dots, as in data.gold_mx. A star list that is too
    // short is reported under data alone, and the message names the list.
    const char* field;  // the field the message must name
    // Only a part of the message is needed, as it is searched for within the full text.
    const char* message;
};

// Several cases sit right beside a form that is accepted. Codes are matched with their case, so
// "grenade" is refused where "Grenade" passes. Reward lists are split at ";" in DBDailyGift but at
// "," in DbPurchaseReward, and a Shard reward needs a third part for its hero. Perk stats that are
// shares refuse values such as 5 for armor, and levels 1 and 3 are reported as lacking level 2.
// Rows in messages count from 1, so the second row of a pair "repeats the key of row 1".
const BadSeedCase kBadSeeds[] = {
    {"unknown column", "DBRoom",
     R"([{"id":1,"worldId":1,"room_number":1,"level_bucket":"Start","data":{},"gold_mx":3}])", "gold_mx",
     "no such column"},
    {"unknown nested field", "DBRoom",
     R"([{"id":1,"worldId":1,"room_number":1,"level_bucket":"Start","data":{"gold_mx":3}}])", "data.gold_mx",
     "no such field"},
    {"missing key", "DBRoom", R"([{"worldId":1,"room_number":1,"level_bucket":"Start","data":{}}])", "id",
     "key is missing"},
    {"repeated key", "DBRoom",
     R"([{"id":1,"level_bucket":"Start","data":{}},{"id":1,"level_bucket":"A","data":{}}])", "id",
     "repeats the key of row 1"},
    {"wrong value type", "DBRoom", R"([{"id":1,"room_number":"x","level_bucket":"Start","data":{}}])",
     "room_number", "wrong type"},
    {"level bucket naming no value", "DBRoom", R"([{"id":1,"level_bucket":"TUT9","data":{}}])",
     "level_bucket", "\"TUT9\" names no value"},
    {"room without its data", "DBRoom", R"([{"id":1,"level_bucket":"A"}])", "data", "is missing"},
    {"room box that does not exist", "DBRoom",
     R"([{"id":1,"level_bucket":"A","data":{},"gachabox":["Nope"]}])", "gachabox", "names no gacha box"},
    {"reward count that is no number", "DBDailyGift", R"([{"id":1,"rewards":"Gold:abc"}])", "rewards",
     "is not a number"},
    {"reward item that does not exist", "DBDailyGift", R"([{"id":1,"rewards":"Gold:5;Diamond:5"}])",
     "rewards", "\"Diamond\" is no reward item"},
    {"shard reward without its hero field", "DBDailyGift", R"([{"id":1,"rewards":"Shard:5"}])", "rewards",
     "Shard:count:hero"},
    {"purchase reward list with a bad piece", "DbPurchaseReward",
     R"([{"id":1,"iap_id":"default","reward_list":"Ruby:10,Ruby"}])", "reward_list", "Ruby:count"},
    {"formula that does not compile", "DBGameConfig",
     R"([{"id":1,"name":"core_xp_level_fn","value":"level*("}])", "value", "does not compile"},
    {"formula naming an unknown variable", "DBGameConfig",
     R"([{"id":1,"name":"player_level_up_func","value":"500+level*10"}])", "value", "does not compile"},
    {"reward configuration that does not parse", "DBGameConfig",
     R"([{"id":1,"name":"comeback_reward","value":"Ruby"}])", "value", "Ruby:count"},
    {"hero star table too short", "DBHeroConfig",
     R"([{"id":1,"hero_name_code":"Hank","heroId":1,"data":{"evolve_shard":[1,2,3,4,5],
         "star_base_hp":[1,2,3],"star_base_dmg":[1,2,3,4,5,6],"star_dmg_gain":[1,2,3,4,5,6],
         "star_hp_gain":[1,2,3,4,5,6]}}])",
     "data", "star_base_hp has 3 entries, needs 6"},
    {"hero without star tables", "DBHeroConfig", R"([{"id":1,"hero_name_code":"Hank","heroId":1}])", "data",
     "is missing"},
    {"skill code in the wrong case", "DBHeroSkill", R"([{"id":1,"name_code":"grenade","hero_ref_id":1}])",
     "name_code", "\"grenade\" names no value"},
    {"skill of no hero", "DBHeroSkill", R"([{"id":1,"name_code":"Grenade","hero_ref_id":9}])", "hero_ref_id",
     "heroId of no hero"},
    {"enemy gun that does not exist", "DBEnemy",
     R"([{"id":1,"name_code":"gun_1_1_1","enemy_class":"gun","type":"Mob","move_type":"RunPatrol",
         "atk_type":"Gunner","weapon":"e_gun_9"}])",
     "weapon", "names no DBEnemyWeapon row"},
    {"enemy class naming no value", "DBEnemy",
     R"([{"id":1,"name_code":"gun_1_1_1","enemy_class":"gunner","type":"Mob","move_type":"RunPatrol",
         "atk_type":"Gunner"}])",
     "enemy_class", "\"gunner\" names no value"},
    {"enemy code naming no enemy", "DBEnemy",
     R"([{"id":1,"name_code":"gun_99","enemy_class":"gun","type":"Mob","move_type":"RunPatrol",
         "atk_type":"Gunner"}])",
     "name_code", "\"gun_99\" names no value"},
    {"box entry giving nothing known", "DBGachaBox", R"([{"id":1,"boxId":"EnemyDrop","item":"Golds"}])",
     "item", "\"Golds\" names no reward item"},
    {"perk chance of no perk", "DBPerkChance", R"([{"id":1,"perk":"vampire","data":{"0":1}}])", "perk",
     "\"vampire\" names no perk"},
    {"perk main stat that is no stat", "DBPerk",
     R"([{"id":1,"name_code":"life_steal","category":"health","target":"Hero","stat_type":"hero_stat",
         "main_stat":"lifesteal","stats":{"life_steal":0.5}}])",
     "main_stat", "is no key of stats"},
    {"perk stat naming no stat support", "DBPerk",
     R"([{"id":1,"name_code":"life_steal","category":"health","target":"Hero","stat_type":"hero_stat",
         "main_stat":"life_steal","stats":{"life_steal":0.5,"lifesteal":1.0}}])",
     "stats.lifesteal", "\"lifesteal\" names no value"},
    {"perk armour off its share scale", "DBPerk",
     R"([{"id":1,"name_code":"PerkArmor","category":"defense","target":"Hero","stat_type":"hero_stat",
         "main_stat":"armor","stats":{"armor":5}}])",
     "stats.armor", "share of a whole"},
    {"perk crit chance off its share scale", "DBPerk",
     R"([{"id":1,"name_code":"critical_eye","category":"critical_hit","target":"Hero","stat_type":"hero_stat",
         "main_stat":"crit_chance","stats":{"crit_chance":10.0}}])",
     "stats.crit_chance", "share of a whole"},
    {"perk stat kind that changes nothing", "DBPerk",
     R"([{"id":1,"name_code":"gold_rush","category":"special","target":"Hero","stat_type":"hero_stat",
         "main_stat":"gold_drop_amount","stats":{"gold_drop_amount":0.25}}])",
     "stats.gold_drop_amount", "changes nothing in a run"},
    {"perk bullet count that is no whole number", "DBPerk",
     R"([{"id":1,"name_code":"side_shot","category":"additional_bullet","target":"Hero","stat_type":"hero_stat",
         "main_stat":"side_bullet_count","stats":{"side_bullet_count":1.5}}])",
     "stats.side_bullet_count", "whole count"},
    {"perk switch left off", "DBPerk",
     R"([{"id":1,"name_code":"homing","category":"special","target":"Hero","stat_type":"hero_stat",
         "main_stat":"homing_shot","stats":{"homing_shot":0}}])",
     "stats.homing_shot", "leaves it off"},
    {"event achievement paying a box instead of a reward item", "DBAchievement",
     R"([{"id":1,"achieveId":"World301.0.Rooms5","type":"World301","gachabox":"EnemyDrop",
         "variable":"World301.0.Levels","comparison":">=","value":5}])",
     "gachabox", "EnemyDrop"},
    {"gap in the player levels", "DBPlayerLevel", R"([{"id":1,"level":1,"xp":5},{"id":3,"level":3,"xp":5}])",
     "level", "no row for level 2"},
};

// Gives the tests a seed folder below m_Dir, which the base class provides; SeedDir and WriteSeed
// have to agree on its name.
class TableSeedTest : public TableTestDir {
protected:
    std::string SeedDir() const { return (m_Dir / "seed").string(); }

    // Writes the good files first and the replacements over them; in the other order the good text
    // would win. A replacement for a table outside the good seed adds a file. Nothing is deleted,
    // so files from an earlier call stay in the folder.
    void WriteSeed(const std::map<std::string, std::string>& replaced = {}) {
        for (const auto& [table, text] : GoodSeed()) WriteFile(m_Dir / "seed" / (table + ".json"), text);
        for (const auto& [table, text] : replaced) WriteFile(m_Dir / "seed" / (table + ".json"), text);
    }

    // Puts each error on its own line for failure output and text searches; no errors give an
    // empty string.
    static std::string Describe(const std::vector<SeedError>& errors) {
        std::string text;
        for (const SeedError& e : errors) text += e.ToString() + "\n";
        return text;
    }
};

TEST_F(TableSeedTest, AGoodSeedLoadsWithoutProblems) {
    WriteSeed();
    TableSeed seed(SeedDir());
    std::vector<SeedError> errors = seed.Load();
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    EXPECT_EQ(seed.RowCount("DBPlayerLevel"), 2u);
    // The good seed has no file for DBWorldConfig: a table without one counts zero rows and is not
    // an error.
    EXPECT_EQ(seed.RowCount("DBWorldConfig"), 0u);
    // This has to be fatal, because the next line reads the first row.
    ASSERT_EQ(seed.Rows<DBRoom>().size(), 1u);
    // Reading 2 through data shows that the nested object of the file was parsed into the row's
    // record.
    EXPECT_EQ(seed.Rows<DBRoom>()[0]->data->gold_max, 2);
}

TEST_F(TableSeedTest, EachKindOfBadRowIsRefusedByName) {
    for (const BadSeedCase& c : kBadSeeds) {
        SCOPED_TRACE(c.what);
        // WriteSeed overwrites but never deletes. A file added by one case, such as
        // DBAchievement.json, would otherwise stay and bring its error into the cases after it.
        std::filesystem::remove_all(m_Dir / "seed");
        WriteSeed({{c.table, c.text}});
        std::vector<SeedError> errors = TableSeed(SeedDir()).Load();
        std::string file = std::string(c.table) + ".json";
        bool named = false;
        // One error has to match in file, field and message together; three errors that each match
        // in one part do not count. Further errors are tolerated, since one bad row may break more
        // than one rule.
        for (const SeedError& e : errors)
            named |= e.file == file && e.field == c.field && e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << "expected " << file << " / " << c.field << " / " << c.message << ", got:\n"
                           << Describe(errors);
    }
}

TEST_F(TableSeedTest, FilesThatAreNoTableOrNoJsonAreRefused) {
    // The text stops in the middle of a row, so it cannot be parsed at all.
    WriteSeed({{"DBRoom", "[{\"id\":1,"}});
    // The content is a valid empty list, which leaves the file name as the only thing to refuse.
    WriteFile(m_Dir / "seed" / "DBRooms.json", "[]");
    std::vector<SeedError> errors = TableSeed(SeedDir()).Load();
    std::string text = Describe(errors);
    // Both messages come from a single Load, so a file that cannot be parsed must not keep the
    // others from being looked at. The text follows the file name directly, as neither problem
    // belongs to a row.
    EXPECT_NE(text.find("DBRoom.json: is not valid JSON"), std::string::npos) << text;
    EXPECT_NE(text.find("DBRooms.json: names no table of the database"), std::string::npos) << text;
}

TEST_F(TableSeedTest, MessagesNameFileRowKeyAndField) {
    // The row index is stored from 0 and printed from 1, so 2 reads as "row 3".
    SeedError error{"DBRoom.json", 2, "5", "data.gold_max", "has a value of the wrong type"};
    EXPECT_EQ(error.ToString(),
              "DBRoom.json: row 3 (key 5), field data.gold_max: has a value of the wrong type");
    // Row -1 with an empty key and field stands for a problem of the whole file; the row, key and
    // field parts are then left out.
    EXPECT_EQ((SeedError{"DBX.json", -1, "", "", "names no table"}).ToString(), "DBX.json: names no table");
}

TEST_F(TableSeedTest, ABadSeedWritesNoFile) {
    WriteSeed({{"DBRoom", R"([{"id":1,"level_bucket":"TUT9","data":{}}])"}});
    std::string out = (m_Dir / "out" / "rqm_database.db").string();
    std::vector<SeedError> errors;
    // A refusal shows in three ways that callers may rely on: the result is false, the errors are
    // filled in, and there is no file at the output path.
    EXPECT_FALSE(TableSeed::BuildDatabase(SeedDir(), out, &errors));
    EXPECT_FALSE(errors.empty());
    EXPECT_FALSE(std::filesystem::exists(out));
}

// The shipped seed builds a sound file holding every table of the game, with the rows of the seed.
TEST_F(TableSeedTest, TheShippedSeedBuildsTheWholeDatabase) {
    std::string out = (m_Dir / "out" / "rqm_database.db").string();
    std::vector<SeedError> errors;
    // Everything below queries the built file, so a failed build ends the test here and prints the
    // errors of the seed.
    ASSERT_TRUE(TableSeed::BuildDatabase(std::string(GAME_ASSETS_DIR) + "/db", out, &errors))
        << Describe(errors);

    sqlite3* db = nullptr;
    // Opening read-only also means that SQLite does not create a missing file, so this fails
    // instead of querying an empty database.
    ASSERT_EQ(sqlite3_open_v2(out.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Answers the first column of the first row as text. A statement that does not compile and a
    // query without rows both give an empty string. The first column must not be NULL, because the
    // text pointer would then be null and cannot be turned into a string.
    auto single = [db](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string answer;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The column text belongs to the statement, so it is finalized only after the copy into
        // answer. Finalizing a null statement, as left by a failed prepare, does nothing.
        sqlite3_finalize(stmt);
        return answer;
    };
    EXPECT_EQ(single("pragma integrity_check"), "ok");
    // The filter leaves out the tables that SQLite keeps for itself, such as sqlite_sequence.
    EXPECT_EQ(single("select count(*) from sqlite_master where type='table' and name not like 'sqlite_%'"),
              std::to_string(kTableCount));
    // This count and those below are tied to the shipped rows, so adding or removing a matching
    // row means changing the number here too.
    EXPECT_EQ(single("select count(*) from DBHeroSkill where hero_ref_id = 1"), "2");
    EXPECT_EQ(single("select count(*) from DBWeaponConfig where name_code in ('Default', 'default_Hank')"),
              "2");
    EXPECT_EQ(single("select count(*) from DBRoom where worldId = 1"), "12");
    EXPECT_EQ(single("select count(*) from DBGachaBox where boxId = 'GamblerSealDrop'"), "3");
    EXPECT_EQ(single("select value from DBGameConfig where name = 'stamina_gain_value'"), "1");
    // Every perk kind that switches an effect on, brings a companion or an extra gun, or sets off a kill
    // blast has a row with a draw weight, so a run can offer it.
    for (const char* kind :
         {"homing_shot", "gambit", "revenge", "stress_shot", "power_tripper", "absorb", "acid_shot", "wrath",
          "gutsy_shot", "personal_shield", "aura_shield", "sisu", "titan_mode", "turtle", "bloodlust", "merryxmas",
          "firecracker", "glaciershot", "sustained_fire", "dragoncompanion", "snoweye", "flame_thrower",
          "kill_aoe_electric", "kill_aoe_fire", "kill_aoe_ice", "kill_aoe_poison", "kill_aoe_normal"}) {
        SCOPED_TRACE(kind);
        // If several perks share a main stat, only the first one returned is looked at.
        const std::string code = single(
            (std::string("select name_code from DBPerk where main_stat = '") + kind + "'").c_str());
        // An empty code means that no perk has this main stat; the checks after it would only
        // search for an empty name.
        ASSERT_FALSE(code.empty());
        // SQL compares the code with its case, while the seed check accepts Life_Steal for
        // life_steal. For these perks both tables therefore have to spell the code alike.
        EXPECT_NE(single(("select count(*) from DBPerkChance where perk = '" + code + "'").c_str()), "0");
        // The icon's file name is the perk's code, so renaming the code means renaming the image.
        EXPECT_TRUE(std::filesystem::exists(std::string(GAME_ASSETS_DIR) + "/Images/Perk/" + code + ".png"));
    }
    // A world's room achievement can be met: its target is at most the rooms the world counts (all but
    // its start room).
    EXPECT_EQ(single("select coalesce(group_concat(achieveId), '') from DBAchievement a"
                     " where variable like 'World%.Levels' and variable not like 'World%.%.Levels'"
                     " and comparison = '>=' and value > (select count(*) from DBRoom r where r.level_bucket <> 'Start' and r.worldId ="
                     " cast(substr(a.variable, 6, instr(a.variable, '.') - 6) as integer))"),
              "");
    // A world led by a start room keeps every room's own number through a run: the start room is room 0
    // and the rooms that count are 1 to their count, so none is renumbered onto another's when reached.
    EXPECT_EQ(single("select coalesce(group_concat(worldId), '') from (select worldId,"
                     " sum(level_bucket = 'Start') as starts, count(*) as rooms, count(distinct room_number) as numbers,"
                     " min(room_number) as low, max(room_number) as high from DBRoom where worldId < 1000 group by worldId)"
                     " where starts > 0 and (numbers <> rooms or high > rooms - starts or low <> 0)"),
              "");
    // The connection can close here because single has finalized each of its statements;
    // sqlite3_close refuses while one is still open.
    sqlite3_close(db);
}

}  // namespace
