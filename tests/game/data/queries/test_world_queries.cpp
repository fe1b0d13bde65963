// World, room, mission, perk and player-level queries; the equipped-slots row and gun models.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "data/DataEvents.h"
#include "data/tables/DBGameConfig.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/EnemyTables.h"
#include "data/tables/EventTables.h"
#include "enemies/EnemyModelQueries.h"
#include "enemies/ZombieModel.h"
#include "run/RoomModel.h"
#include "run/RoomModelQueries.h"
#include "run_ui/PerkModel.h"
#include "run_ui/PerkModelQueries.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

namespace {
// The id and the index are set apart because GetWorldByIndex searches the index; the type is what
// the story and endless lists filter on.
std::shared_ptr<DBWorldConfig> World(int id, int index, const std::string& type) {
    auto row = std::make_shared<DBWorldConfig>();
    row->id = id;
    row->index = index;
    row->type = type;
    return row;
}

// Configuration values are kept as text, even numeric ones such as max_world.
std::shared_ptr<DBGameConfig> Config(int id, const std::string& name, const std::string& value) {
    auto row = std::make_shared<DBGameConfig>();
    row->id = id;
    row->name = name;
    row->value = value;
    return row;
}
}  // namespace

TEST_F(QueryTest, WorldListsByTypeAndIndex) {
    // The indexes are shifted against the ids: index 1 belongs to row 2, so a lookup by id would
    // wrongly answer row 1.
    Seed<DBWorldConfig>({World(1, 0, "story"), World(2, 1, "story"), World(3, 1000, "endless")});
    EXPECT_EQ(DBHelper::GetListWorlds().size(), 3u);
    EXPECT_EQ(DBHelper::GetListWorldStorys().size(), 2u);
    ASSERT_EQ(DBHelper::GetListWorldEndless().size(), 1u);
    EXPECT_EQ(DBHelper::GetWorldByIndex(1)->id, 2);
    EXPECT_EQ(DBHelper::GetWorldByIndex(5), nullptr);
}

TEST_F(QueryTest, CanPlayWorldNeedsBestWorldAndTheConfiguredMaximum) {
    DBHelper::SavePlayerId("p1");
    auto gameData = std::make_shared<DBGameData>();
    gameData->uid = "g1";
    gameData->playerUid = "p1";
    gameData->data = std::make_shared<DBUserProperty>();
    DBHelper::DB().AddNewItem(gameData);
    Seed<DBWorldConfig>({World(1, 3, "story"), World(2, 9, "other")});
    struct Case {
        std::string bestWorld;
        std::string maxWorld;
        bool playable;
    };
    // World 3 is tried against both limits. Best 3 with maximum 2 fails on the maximum, best 2
    // with maximum 8 fails on the best world, and 3 with 3 passes, so both limits include their
    // own value. Best 3 with maximum 12 also catches a comparison as text, in which "12" would
    // sort before "3".
    for (const Case& c :
         {Case{"3", "2", false}, Case{"3", "3", true}, Case{"2", "8", false}, Case{"3", "12", true}}) {
        // Drops what the case before left cached, ahead of this case's two settings. The world
        // rows were seeded once before the loop, and the playable cases show that they are still
        // found after the clearing.
        DBHelper::ClearCache();
        Seed<DBGameConfig>({Config(1, "max_world", c.maxWorld)});
        DBHelper::SetUserProperty("best_world", c.bestWorld, true);
        EXPECT_EQ(DBHelper::CanPlayWorld(3), c.playable) << c.bestWorld << "/" << c.maxWorld;
    }
    // The settings of the last case still hold here, best world 3 and maximum 12, so world 9 lies
    // within the maximum but past the best world.
    EXPECT_FALSE(DBHelper::CanPlayWorld(9));
    EXPECT_FALSE(DBHelper::CanPlayWorld(4));  // no world row
}

TEST_F(QueryTest, RoomsOfAWorldAreSortedByNumberAndTheCacheKeepsItsOrder) {
    // The arguments are id, world and room number. World 1 is given its rooms as 3, 1, 2, and
    // world 1000, which the endless query reads, as 2, 1, so an unsorted answer would show.
    Seed<DBRoom>(
        {Room(1, 1, 3), Room(2, 1, 1), Room(3, 2, 1), Room(4, 1, 2), Room(5, 1000, 2), Room(6, 1000, 1)});
    auto rooms = DBHelper::GetListRoomForWorld(1);
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0]->room_number, 1);
    EXPECT_EQ(rooms[2]->room_number, 3);
    // The cached list still starts with room number 3. The query therefore has to sort a list of
    // its own; sorting the cached one in place would change the order for everyone else who reads
    // it.
    EXPECT_EQ(DBHelper::GetList<DBRoom>()[0]->room_number, 3);
    auto endless = DBHelper::GetListRoomEndless();
    ASSERT_EQ(endless.size(), 2u);
    EXPECT_EQ(endless[0]->id, 6);
    // World and number have to match together: world 1 with number 2 is row 4, though world 1000
    // has a number 2 as well.
    EXPECT_EQ(DBHelper::GetDBRoom(1, 2)->id, 4);
    EXPECT_EQ(DBHelper::GetDBRoom(3, 1), nullptr);
}

TEST_F(QueryTest, EventWorldRoomsAddTheIncrementsOnceEveryRun) {
    Seed<DBRoom>({Room(1, 50, 1), Room(2, 1, 1)});
    DBEvent event;
    event.worldId = 50;
    event.data = std::make_shared<DBEVentData>();
    // The second argument of the query is a position in these lists counted from 0. Position 1
    // adds 1.5 to a base ehpi of 1, giving 2.5, and 0.75 to edmgi, giving 2.75. Position 7 lies
    // past the end and leaves the room at 1.
    event.data->ehpi = std::vector<float>{0.5f, 1.5f};
    event.data->edmgi = std::vector<float>{0.25f, 0.75f};
    // The second pass must give the same numbers. If the increments were added to the cached row
    // itself, ehpi would be 4.0 the second time.
    for (int run = 0; run < 2; ++run) {
        auto rooms = DBHelper::GetListRoomForEventWorld(event, 1);
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_FLOAT_EQ(rooms[0]->ehpi, 2.5f) << run;
        EXPECT_FLOAT_EQ(rooms[0]->edmgi, 2.75f) << run;
    }
    // Read the ordinary way, the room still has its base value, so the event query hands out
    // changed copies.
    EXPECT_FLOAT_EQ(DBHelper::GetDBRoom(50, 1)->ehpi, 1);
    EXPECT_FLOAT_EQ(DBHelper::GetListRoomForEventWorld(event, 7)[0]->ehpi, 1);  // no increment for it
}

TEST_F(QueryTest, MissionLookupsAndModels) {
    auto mission = [](int id, int act, int number) {
        auto row = std::make_shared<DBMissionConfig>();
        row->id = id;
        // The mission id is ten times the row id, so asking for 30 can find row 3 only by
        // missionId.
        row->missionId = id * 10;
        row->act_ref_id = act;
        row->number = number;
        return row;
    };
    Seed<DBMissionConfig>({mission(1, 1, 1), mission(2, 1, 2), mission(3, 2, 1)});
    EXPECT_EQ(DBHelper::GetListMissionConfigForAct(1).size(), 2u);
    auto models = DBHelper::GetListMissionModelForActId(1);
    ASSERT_EQ(models.size(), 2u);
    // The second model carries mission id 20, from row 2, so the models follow the order of the
    // rows.
    EXPECT_EQ(models[1]->m_MissionId, 20);
    EXPECT_EQ(DBHelper::GetMissionConfigById(30)->id, 3);
    EXPECT_EQ(DBHelper::GetMissionModelById(40), nullptr);
    EXPECT_EQ(DBHelper::GetMissionConfigByActAndNum(2, 1)->id, 3);
    // Number 2 exists in act 1 and act 2 exists with number 1, but no row has both, so the answer
    // is null.
    EXPECT_EQ(DBHelper::GetMissionConfigByActAndNum(2, 2), nullptr);
}

TEST_F(QueryTest, PerkQueriesByCaseAdsAndActUnlock) {
    // The third argument is the unlock world and the fourth the ads flag, which IceShot leaves
    // out; that is why two perks count as ads perks.
    Seed<DBPerk>({Perk(1, "FireShot", 1, 1), Perk(2, "IceShot", 2), Perk(3, "Bolt", 3, 1)});
    EXPECT_EQ(DBHelper::GetDBPerkByNameCode("fireSHOT")->id, 1);
    EXPECT_EQ(DBHelper::GetDBPerkByNameCode("none"), nullptr);
    EXPECT_EQ(DBHelper::GetListDBPerkAds().size(), 2u);
    EXPECT_EQ(DBHelper::GetListPerkModels().size(), 3u);
    // This query takes perks unlocked up to and including act 2, so FireShot and IceShot. The one
    // for a given world below takes exact matches: world 3 gives Bolt alone, not all three.
    auto unlocked = DBHelper::GetListPerkModelsForActUnlock(2);
    ASSERT_EQ(unlocked.size(), 2u);
    EXPECT_EQ(unlocked[1]->m_NameCode, "IceShot");
    auto atWorld = DBHelper::GetListPerkModelsUnlockAtWorld(3);
    ASSERT_EQ(atWorld.size(), 1u);
    EXPECT_EQ(atWorld[0]->m_NameCode, "Bolt");
}

TEST_F(QueryTest, PerkChanceIsFoundByPerkName) {
    auto chance = [](int id, const std::string& perk) {
        // A chance row refers to its perk by name and not by id, so renaming a perk also means
        // renaming it here.
        auto row = std::make_shared<DBPerkChance>();
        row->id = id;
        row->perk = perk;
        return row;
    };
    Seed<DBPerkChance>({chance(1, "FireShot"), chance(2, "IceShot")});
    EXPECT_EQ(DBHelper::GetListPerkChances().size(), 2u);
    EXPECT_EQ(DBHelper::GetPerkChance("IceShot")->id, 2);
    EXPECT_EQ(DBHelper::GetPerkChance("Bolt"), nullptr);
}

TEST_F(QueryTest, XpOfALevelAndPastTheTable) {
    auto level = [](int id, int lvl, int64_t xp) {
        auto row = std::make_shared<DBPlayerLevel>();
        row->id = id;
        row->level = lvl;
        row->xp = xp;
        return row;
    };
    Seed<DBPlayerLevel>({level(1, 1, 100), level(2, 2, 250)});
    EXPECT_EQ(DBHelper::GetXPLevel(2), 250);
    EXPECT_EQ(DBHelper::GetPlayerLevel(1)->xp, 100);
    // Past the last level the needed xp is the largest int64 value, so no xp total can go beyond
    // it. Adding to this value would overflow.
    EXPECT_EQ(DBHelper::GetXPLevel(3), std::numeric_limits<int64_t>::max());
}

TEST_F(QueryTest, MissingEquippedSlotsRowIsAnsweredNewEachTime) {
    DBHelper::SavePlayerId("p1");
    auto first = DBHelper::GetPlayerEquipment();
    auto second = DBHelper::GetPlayerEquipment();
    ASSERT_TRUE(first && second);
    // While nothing is stored, two calls give two separate rows with their own uids. A change made
    // to one is not seen by the next call until the row is added.
    EXPECT_NE(first->uid, second->uid);
    EXPECT_EQ(first->playerUid, "p1");
    EXPECT_EQ(first->weapon, "");
    EXPECT_EQ(first->gear2, "");
    EXPECT_TRUE(DBHelper::GetList<DBPlayerEquipment>().empty());  // not stored
    DBHelper::AddNewItem(first);
    // Compares pointers: after AddNewItem the lookup hands out the very object that was added, so
    // whoever holds it shares its later changes.
    EXPECT_EQ(DBHelper::GetPlayerEquipment(), first);
}

TEST_F(QueryTest, NewEquippedSlotsRowDrawsItsLuckyStatThroughTheHook) {
    // The hook is reached through a function that returns a reference, so the assignment stays in
    // force for later calls. The test ends with the hook set to null, which keeps 0.75 from
    // reaching tests that run afterwards.
    DataEvents::RandomLuckyStat() = [] { return 0.75f; };
    EXPECT_FLOAT_EQ(DBHelper::GetPlayerEquipment()->lucky_stat, 0.75f);
    DataEvents::RandomLuckyStat() = nullptr;  // without the equipment rules: no luck either way
    EXPECT_FLOAT_EQ(DBHelper::GetPlayerEquipment()->lucky_stat, 1.0f);
}

TEST_F(QueryTest, GunModelsByNameCode) {
    auto gun = [](int id, const std::string& code) {
        auto row = std::make_shared<DBWeaponConfig>();
        row->id = id;
        row->weaponId = id;
        row->name_code = code;
        return row;
    };
    // The second code begins with the word of the first in other case, so neither a prefix nor a
    // loose match may answer row 1. Id and weaponId are equal here, so the check does not tell
    // which one fills m_WeaponConfigId.
    Seed<DBWeaponConfig>({gun(1, "Default"), gun(2, "default_Hank")});
    EXPECT_EQ(DBHelper::GetWeaponConfigByNameCode("default_Hank")->m_WeaponConfigId, 2);
    EXPECT_EQ(DBHelper::GetWeaponConfigByNameCode("none"), nullptr);
    EXPECT_EQ(DBHelper::GetAllConfigWeaponModels().size(), 2u);
}

TEST_F(QueryTest, EnemyRowsAndTheirStatRecords) {
    // The record is built from text columns that become enum values. "jump" in small letters has
    // to give Jump, and the name code is checked by its number, 7, so renumbering that enum breaks
    // this test.
    auto enemy = std::make_shared<DBEnemy>();
    enemy->id = 1;
    enemy->name_code = "gun_1_1_1";
    enemy->enemy_class = "gun";
    enemy->type = "Elite";
    enemy->move_type = "RunChase";
    enemy->smove = "jump";
    enemy->atk_type = "Gunner";
    enemy->hp = 250;
    enemy->move_speed = 3;
    enemy->data = std::make_shared<DBEnemyData>();
    enemy->data->spawn_die = "poggy_1_0_0";
    enemy->data->spawn_die_count = 2;
    auto weapon = std::make_shared<DBEnemyWeapon>();
    weapon->id = 1;
    // The weapon id differs from the row id 1, so the lookup by 12 shows which column is searched.
    weapon->weaponId = 12;
    weapon->name_code = "rifle_1";
    Seed<DBEnemy>({enemy});
    Seed<DBEnemyWeapon>({weapon});
    auto model = DBHelper::GetZombieModelByNameCode("gun_1_1_1");
    ASSERT_TRUE(model);
    EXPECT_EQ(static_cast<int>(model->m_EnemyNameCode), 7);
    EXPECT_EQ(model->m_EnemyClass, EnemyClass::gun);
    EXPECT_EQ(model->m_EnemyRank, EnemyRank::Elite);
    EXPECT_EQ(model->m_EnemyMoveType, ZombieModel::EnemyMoveType::RunChase);
    EXPECT_EQ(model->m_SpecialMove, ZombieModel::EnemyMoveType::Jump);
    EXPECT_EQ(model->m_AttackType, AttackType::Gunner);
    EXPECT_FLOAT_EQ(model->m_RunSpeed, 3);
    EXPECT_FLOAT_EQ(model->m_HP, 250);
    EXPECT_EQ(model->m_SpawnDieCount, 2);
    // Compares pointers: the model shares the row's data object and holds no copy, so writing
    // through the model would change the row too.
    EXPECT_EQ(model->m_EnemyData, enemy->data);
    EXPECT_EQ(DBHelper::GetZombieModelByNameCode("none"), nullptr);
    EXPECT_EQ(DBHelper::GetListZombieConfig().size(), 1u);
    EXPECT_EQ(DBHelper::GetDBEnemyWeaponByNameCode("rifle_1")->weaponId, 12);
    EXPECT_EQ(DBHelper::GetDBEnemyWeaponByWeaponId(12)->name_code, "rifle_1");
    EXPECT_EQ(DBHelper::GetDBEnemyWeaponByWeaponId(13), nullptr);
}
