// The playing hero gains the stats of its worn armour and gears and the premium battle-pass boosts, in
// that order after its own growth; nothing cached is changed on the way.
#include <gtest/gtest.h>

#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/WeaponTables.h"
#include "game/data/queries/QueryFixture.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentModelQueries.h"
#include "run_ui/PerkModel.h"
#include "weapons/WeaponModel.h"

namespace {

std::shared_ptr<DBEquipment> Config(int id, const std::string& code, const std::string& type,
                                    std::vector<DBStat> stats, const std::string& perks = "",
                                    const std::string& weaponCode = "") {
    auto row = std::make_shared<DBEquipment>();
    row->id = id;
    row->name_code = code;
    row->type = type;
    row->perks = perks;
    row->stats = std::move(stats);
    row->weapon_code = weaponCode;
    return row;
}

std::shared_ptr<DBWeaponConfig> Gun(int id, const std::string& code, float dmg) {
    auto row = std::make_shared<DBWeaponConfig>();
    row->id = id;
    row->weaponId = id;
    row->name_code = code;
    row->name = code;
    row->dmg = dmg;
    row->rate = 2;
    row->bullets = 30;
    row->bullet_speed = 40;
    return row;
}

class GearStatsTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        DBHelper::SavePlayerId("p1");
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "g1";
        m_Game->playerUid = "p1";
        m_Game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(m_Game);
        auto hank = HeroConfig(1, "Hank");
        hank->data->star_hp_gain = std::vector<int>(6, 0);
        hank->data->star_dmg_gain = std::vector<int>(6, 0);
        Seed<DBHeroConfig>({hank});
        Seed<DBPerk>({Perk(1, "Thorns"), Perk(2, "Sprint")});
        // Base 10 armour at level 1, rarity 0: main stat 182 HP; a fixed dodge bonus.
        Seed<DBEquipment>(
            {Config(1, "Vest", "armor", {{"hp", 10, "add"}, {"dodge", 0.1f, "add"}}, "Thorns"),
             Config(2, "Ring", "gear", {{"crit_chance", 4, "add"}}),
             Config(3, "Rifle", "weapon", {{"weapon_attack", 50, "add"}, {"atk_dmg", 1.5f, "percent"}},
                    "Sprint", "rifle_gun")});
        // The hero's default gun, and the config gun the worn rifle item names.
        Seed<DBWeaponConfig>({Gun(1, "default_Hank", 7), Gun(2, "rifle_gun", 3)});
    }

    void Own(const std::string& uid, const std::string& code) {
        auto row = std::make_shared<DBPlayerEquipmentItem>();
        row->uid = uid;
        row->playerUid = "p1";
        row->e_name_code = code;
        row->level = 1;
        row->lucky_stat = 1;
        DBHelper::AddNewItem(row);
    }

    void Wear(const std::string& weapon, const std::string& armor, const std::string& gear1,
              const std::string& gear2) {
        auto set = std::make_shared<DBPlayerEquipment>();
        set->uid = "set";
        set->playerUid = "p1";
        set->weapon = weapon;
        set->armor = armor;
        set->gear1 = gear1;
        set->gear2 = gear2;
        DBHelper::AddNewItem(set);
    }

    std::shared_ptr<HeroModel> Hero() {
        return DBHelper::GetHeroFromPlayerHero(OwnedHero("h1", "Hank", 1, 1));
    }

    std::shared_ptr<DBGameData> m_Game;
};

TEST_F(GearStatsTest, WornArmourAndGearsAddTheirStats) {
    Own("v", "Vest");
    Own("r1", "Ring");
    Own("r2", "Ring");
    Own("gun", "Rifle");
    Own("spare", "Vest");
    Wear("gun", "v", "r1", "r2");
    auto hero = Hero();
    auto playing = hero->CalcStats();
    ASSERT_TRUE(playing);
    EXPECT_FLOAT_EQ(playing->m_HP, 110 + 182);
    EXPECT_FLOAT_EQ(playing->m_Stat_DodgeChance, 0.1f);
    // Each ring's main stat (a crit_chance of base 4) grows like any gear's.
    EXPECT_FLOAT_EQ(playing->m_CritChance, 0.1f + 2 * EquipmentStat::CalcStatValue(2, 4, 1, 0));
    // The worn rifle item becomes the gun: the rifle config carrying the item's uid and its stats, whose
    // percent factor multiplies the attack; the weapon item's stats act through the gun only.
    ASSERT_TRUE(hero->m_Weapon);
    EXPECT_EQ(hero->m_Weapon->m_NameCode, "rifle_gun");
    EXPECT_EQ(hero->m_Weapon->m_PlayerWeaponUId, "gun");
    const float attack =
        DBHelper::GetPlayerEquipmentItemByUid("gun")->FindStat(ItemStatType::weapon_attack)->value;
    EXPECT_FLOAT_EQ(hero->m_Weapon->m_DmgShow, attack);
    EXPECT_FLOAT_EQ(playing->m_Dmg, 11 + attack * 1.5f);
    ASSERT_EQ(hero->m_ListGear->size(), 3u);
    EXPECT_EQ(hero->m_Armor->m_Uid, "v");
    EXPECT_EQ(hero->m_Gear2->m_Uid, "r2");
    // The perks of the weapon item, the armour and the gears, in that order.
    ASSERT_EQ(hero->m_ListEquipmentPerks->size(), 2u);
    EXPECT_EQ((*hero->m_ListEquipmentPerks)[0]->m_NameCode, "Sprint");
    EXPECT_EQ((*hero->m_ListEquipmentPerks)[1]->m_NameCode, "Thorns");
}

TEST_F(GearStatsTest, ReloadingReplacesListsSharedWithClones) {
    Own("v", "Vest");
    Wear("", "v", "", "");
    auto hero = Hero();
    hero->LoadEquipments();
    auto clone = hero->Clone();
    auto sharedGear = clone->m_ListGear;
    Wear("", "", "", "");
    hero->LoadEquipments();
    EXPECT_TRUE(hero->m_ListGear->empty());
    EXPECT_EQ(sharedGear->size(), 1u);  // the clone's list was not emptied under it
    EXPECT_FALSE(hero->m_Armor);
}

TEST_F(GearStatsTest, LockedHeroWearsNothing) {
    Own("v", "Vest");
    Wear("", "v", "", "");
    auto locked = DBHelper::GetHeroByNameCode("Hank");
    ASSERT_TRUE(locked);
    locked->LoadEquipments();
    EXPECT_TRUE(locked->m_ListGear->empty());
    EXPECT_TRUE(locked->m_ListEquipmentPerks->empty());
}

TEST_F(GearStatsTest, BattlePassBoostsApplyAfterGearAndAreOnlyRead) {
    Own("v", "Vest");
    Wear("", "v", "", "");
    m_Game->data->bp_boost = std::map<std::string, float>{{"hp", 0.5f}, {"dodge", 0.2f}, {"gold_drop", 0}};
    auto playing = Hero()->CalcStats();
    ASSERT_TRUE(playing);
    EXPECT_FLOAT_EQ(playing->m_HP, (110 + 182) * 1.5f);  // the percent boost multiplies the armoured HP
    EXPECT_FLOAT_EQ(playing->m_Stat_DodgeChance, 0.1f + 0.2f);
    EXPECT_FLOAT_EQ(playing->m_Stat_BonusGold, 0);
    EXPECT_EQ(m_Game->data->bp_boost->size(), 3u);
    EXPECT_FLOAT_EQ(DBHelper::GetPlayerEquipmentItemByUid("v")->m_Stats->front().value, 182);
}

}  // namespace
