// Equipment stats, talents, promotion bonuses and the equipment configuration queries.
#include <gtest/gtest.h>

#include "QueryFixture.h"
#include "app/GameConfigManager.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "hero/HeroModel.h"
#include "progression/EquipmentModel.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentStat.h"
#include "run_ui/PerkModel.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponModelQueries.h"

namespace {
std::shared_ptr<DBStat> Stat(const std::string& type, float value, const std::string& op = "add") {
    auto stat = std::make_shared<DBStat>();
    stat->type = type;
    stat->value = value;
    stat->op = op;
    return stat;
}

// The allHero argument is 0 or 1: with 1 the bonus also reaches the player's other heroes. The
// stat is "hp" throughout, so tests tell the rows apart by value alone.
std::shared_ptr<DBHeroPromo> Promo(int id, const std::string& code, int level, int allHero, float value) {
    auto row = std::make_shared<DBHeroPromo>();
    row->id = id;
    row->name_code = code;
    row->level = level;
    row->all_hero = allHero;
    row->stat = Stat("hp", value);
    return row;
}

// Keeps the order of the stats, so comparing the result also checks the order in which a query
// returns them.
std::vector<float> Values(const std::vector<EquipmentStat>& stats) {
    std::vector<float> values;
    for (const auto& stat : stats) values.push_back(stat.value);
    return values;
}
}  // namespace

TEST(EquipmentStatTest, FormulaByTypeLevelAndRarity) {
    struct Case {
        int type;
        float base;
        int level;
        int rarity;
        float expected;
    };
    // Types 0, 1 and 2 each follow their own rule. Type 5 stands for the rest: 7.5 comes back as
    // 7.5 although level 3 and rarity 2 would raise the others.
    for (const Case& c : {Case{0, 10, 1, 0, 182}, Case{1, 10, 2, 1, 74}, Case{2, 10, 3, 0, 22},
                          Case{2, 4, 1, 2, 31}, Case{5, 7.5f, 3, 2, 7.5f}})
        EXPECT_FLOAT_EQ(EquipmentStat::CalcStatValue(c.type, c.base, c.level, c.rarity), c.expected)
            << c.type << " " << c.base << " " << c.level << " " << c.rarity;
}

TEST(EquipmentStatTest, NamesParseIgnoringCase) {
    EXPECT_EQ(EquipmentStat::ParseStatType("Crit_Chance"), ItemStatType::crit_chance);
    // An unknown name gives an empty result that the caller has to test. DBHelper::GetListStats is
    // expected to drop such entries from its list.
    EXPECT_FALSE(EquipmentStat::ParseStatType("speed"));
    EXPECT_EQ(EquipmentStat::ParseOperator("PERCENT"), ItemStatOperator::percent);
    EXPECT_FALSE(EquipmentStat::ParseOperator("mul"));
}

TEST_F(QueryTest, StatListScalesOnlyTheFirstEntryAndAppliesLuckInRange) {
    const float max = GameConfigManager::CF_LUCKY_STAT_MAX;
    // Three entries with three fates: the first takes the lucky factor, the second is copied as it
    // is, and the third has an unknown type and disappears.
    std::vector<DBStat> rows{*Stat("bonus_dmg_all", 5), *Stat("dodge", 0.2f), *Stat("nonsense", 1)};
    // The "other" type leaves the value unscaled, so the lucky factor shows directly.
    auto unscaled = DBHelper::GetListStats(7, 3, 2, rows, max);
    EXPECT_EQ(Values(unscaled), (std::vector<float>{5 * max, 0.2f}));
    // Just above the maximum the factor is ignored, not cut down to the maximum: the result is 5
    // and not 5 * max.
    auto outside = DBHelper::GetListStats(7, 3, 2, rows, max + 0.01f);
    EXPECT_FLOAT_EQ(outside[0].value, 5);
    // A factor of 0 is out of range as well. The 182 is the formula's value for the full base of
    // 10 at level 1 and rarity 0, so the base was not multiplied by 0.
    auto armor = DBHelper::GetListStats(0, 1, 0, std::vector<DBStat>{*Stat("hp", 10)}, 0);
    EXPECT_FLOAT_EQ(armor[0].value, 182);
    // The position is counted in the stored list, before unknown entries are dropped. "hp" ends up
    // first in the result but was second in the data, so level 5 and rarity 3 do not touch it.
    std::vector<DBStat> badFirst{*Stat("speed", 10), *Stat("hp", 10)};
    auto kept = DBHelper::GetListStats(0, 5, 3, badFirst, 1);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FLOAT_EQ(kept[0].value, 10);  // not scaled: it is not at position 0
    // A row without any stats gives an empty list and not an error.
    EXPECT_TRUE(DBHelper::GetListStats(0, 1, 0, std::nullopt, 1).empty());
}

TEST_F(QueryTest, PromotionBonusesOfTheHeroAndOtherOwnedHeroes) {
    Seed<DBHeroConfig>({HeroConfig(1, "A"), HeroConfig(2, "B")});
    Seed<DBHeroPromo>(
        {Promo(1, "A", 1, 0, 1), Promo(2, "A", 3, 1, 3), Promo(3, "A", 5, 0, 5), Promo(4, "B", 2, 1, 2)});
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("ua", "A", 5, 1));
    DBHelper::AddNewItem<DBPlayerHero>(OwnedHero("ub", "B", 4, 1));
    HeroModel a;
    a.m_NameCode = "A";
    a.m_Level = 5;
    // Hero A gets its own rows first, 1 and 3, and then the 2 that B's row grants to all heroes.
    // The row with value 5 sits at level 5 and does not count yet for a hero who is exactly level
    // 5.
    EXPECT_EQ(Values(DBHelper::GetHeroPromoStat(a)), (std::vector<float>{1, 3, 2}));
    HeroModel b;
    b.m_NameCode = "B";
    b.m_Level = 4;
    // Hero B gets its own 2 and, from A, only the 3, because A's other rows are not marked for all
    // heroes.
    EXPECT_EQ(Values(DBHelper::GetHeroPromoStat(b)), (std::vector<float>{2, 3}));
}

TEST_F(QueryTest, TalentBonusesAndPrices) {
    auto talent = [](int id, const std::string& name, int level, float value) {
        auto row = std::make_shared<DBUpgrade>();
        row->id = id;
        row->upgrade_name = name;
        row->level = level;
        row->stat = Stat("gold_drop", value);
        return row;
    };
    Seed<DBUpgrade>({talent(1, "gold", 1, 0.1f), talent(2, "gold", 2, 0.2f), talent(3, "hp", 1, 5)});
    auto owned = std::make_shared<DBPlayerUpgrade>();
    owned->uid = "t1";
    owned->upgrade_name = "gold";
    owned->level = 2;
    // A second row for the same talent, at a level that has no configuration. It must add nothing
    // to the bonuses and must not hide the valid row.
    auto unknown = std::make_shared<DBPlayerUpgrade>();
    unknown->uid = "t2";
    unknown->upgrade_name = "gold";
    unknown->level = 9;
    DBHelper::AddNewItem(owned);
    DBHelper::AddNewItem(unknown);
    // The bonus is that of the owned level alone: 0.2 for level 2, not 0.1 + 0.2 over both levels.
    EXPECT_EQ(Values(DBHelper::GetListUpgradeStat()), (std::vector<float>{0.2f}));
    // Counts talent names and not rows: the two levels of "gold" make one entry and "hp" makes the
    // other.
    EXPECT_EQ(DBHelper::GetUniqueUpgrades().size(), 2u);
    EXPECT_EQ(DBHelper::GetPlayerUpgrade("gold")->uid, "t1");
    auto price = [](int id) {
        auto row = std::make_shared<DBUpgradePrice>();
        row->id = id;
        row->price = id * 100;
        return row;
    };
    Seed<DBUpgradePrice>({price(1), price(2)});
    // The argument is a position counted from 0 and not an id: position 1 is the second row, which
    // costs 200. With two rows, 2 is already past the end, and both that and a negative position
    // give null.
    EXPECT_EQ(DBHelper::GetUpgradePrice(1)->price, 200);
    EXPECT_EQ(DBHelper::GetUpgradePrice(2), nullptr);
    EXPECT_EQ(DBHelper::GetUpgradePrice(-1), nullptr);
}

TEST_F(QueryTest, EquipmentConfigLookupsAndDefaultUpgradeCost) {
    auto equipment = [](int id, const std::string& code, int special) {
        auto row = std::make_shared<DBEquipment>();
        row->id = id;
        row->name_code = code;
        row->special = special;
        return row;
    };
    Seed<DBEquipment>({equipment(1, "helmet", 0), equipment(2, "ring", 1), equipment(3, "boots", 0)});
    EXPECT_EQ(DBHelper::GetEquipmentByNameCode("ring")->id, 2);
    EXPECT_EQ(DBHelper::GetDBEquipment("none"), nullptr);
    EXPECT_EQ(DBHelper::GetEquipmentBySpecial(0).size(), 2u);
    auto upgrade = std::make_shared<DBEquipmentUpgrade>();
    upgrade->id = 1;
    upgrade->level = 2;
    upgrade->price = 99;
    Seed<DBEquipmentUpgrade>({upgrade});
    EXPECT_EQ(DBHelper::GetEquipmentUpgradeByLevel(2)->price, 99);
    // No row exists for level 7, yet the caller gets a usable default cost instead of null. A gap
    // in the table therefore does not show up as an error.
    auto fallback = DBHelper::GetEquipmentUpgradeByLevel(7);
    EXPECT_EQ(fallback->price, 8400);
    EXPECT_EQ(fallback->material, 350);
}

TEST_F(QueryTest, RandomRewardLevelWithoutGameDataIsOne) {
    EXPECT_EQ(DBHelper::randomLevel(), 1);
}

TEST_F(QueryTest, RandomRewardLevelIsOneBelowPlayerLevelTwo) {
    DBHelper::SavePlayerId("p1");
    auto gameData = std::make_shared<DBGameData>();
    gameData->uid = "g1";
    gameData->playerUid = "p1";
    gameData->level = 1;
    // The row belongs to the current player because playerUid equals the id saved above.
    // GetGameData would otherwise have nothing to return for "p1".
    DBHelper::DB().AddNewItem(gameData);
    auto current = DBHelper::GetGameData();
    ASSERT_TRUE(current);
    // The level is drawn at random, so a single draw of 1 would prove little. Twenty in a row make
    // a wrong range likely to show.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(DBHelper::randomLevel(), 1);
    // Changes the object in memory and saves nothing. The draws below see level 5 only because
    // randomLevel reads the same shared game data.
    current->level = 5;
    bool sawAboveOne = false;
    // The bounds hold for each draw, while the last check needs only one draw above 1 among 100.
    // Without it, a function that always returned 1 would pass.
    for (int i = 0; i < 100; ++i) {
        int level = DBHelper::randomLevel();
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 9);
        sawAboveOne = sawAboveOne || level > 1;
    }
    EXPECT_TRUE(sawAboveOne);
}

// --- owned equipment models -------------------------------------------------------------------------

namespace {
// The order of the stats matters: the first one, "hp" 100, is scaled by luck, level and rarity,
// and the second, "crit_chance" 0.05, must come through unchanged.
std::shared_ptr<DBEquipment> EquipmentConfig(int id, const std::string& code, const std::string& type,
                                             const std::string& weaponCode = "",
                                             const std::string& perks = "") {
    auto row = std::make_shared<DBEquipment>();
    row->id = id;
    row->version = 4;
    row->name_code = code;
    row->type = type;
    row->weapon_code = weaponCode;
    row->perks = perks;
    row->stats = std::vector<DBStat>{*Stat("hp", 100), *Stat("crit_chance", 0.05f)};
    return row;
}

// The player id must match the one saved in OwnedEquipmentTest::SetUp, or the item belongs to
// someone else. A lucky value of 1 leaves the base as it is.
std::shared_ptr<DBPlayerEquipmentItem> OwnedItem(const std::string& uid, const std::string& code, int level,
                                                 int rarity = 0, float lucky = 1) {
    auto row = std::make_shared<DBPlayerEquipmentItem>();
    row->uid = uid;
    row->playerUid = "p1";
    row->e_name_code = code;
    row->level = level;
    row->rarity = rarity;
    row->lucky_stat = lucky;
    return row;
}

std::shared_ptr<DBWeaponConfig> Gun(int id, const std::string& code) {
    auto row = std::make_shared<DBWeaponConfig>();
    row->id = id;
    row->weaponId = id;
    row->name_code = code;
    row->name = code;
    return row;
}

// Seeds a small catalogue that holds the awkward cases next to the normal ones, and leaves the
// owned items to each test. Items point to equipment rows by code, and weapon rows point on to gun
// rows by weapon_code.
class OwnedEquipmentTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        DBHelper::SavePlayerId("p1");
        Seed<DBPerk>({Perk(1, "Thorns"), Perk(2, "Sprint")});
        // The type is spelled in several cases on purpose, "weapon" and "WEAPON", and must be read
        // the same way. The vest lists a perk that does not exist, and "Broken" names a gun that
        // is not seeded below.
        Seed<DBEquipment>({EquipmentConfig(1, "Vest", "Armor", "", "Thorns,Nope,Sprint"),
                           EquipmentConfig(2, "Rifle", "weapon", "rifle_gun"),
                           EquipmentConfig(3, "Pistol", "WEAPON", "pistol_gun"),
                           EquipmentConfig(4, "Default", "weapon", "default_gun"),
                           EquipmentConfig(5, "Broken", "weapon", "no_such_gun")});
        Seed<DBWeaponConfig>({Gun(1, "rifle_gun"), Gun(2, "pistol_gun"), Gun(3, "default_gun")});
    }

    // Uses the same uid each time, so a later call is meant to replace the worn set instead of
    // adding a second one. The table in the last test relies on this.
    void Wear(const std::string& weapon) {
        auto set = std::make_shared<DBPlayerEquipment>();
        set->uid = "set";
        set->playerUid = "p1";
        set->weapon = weapon;
        DBHelper::AddNewItem(set);
    }

    static std::vector<std::string> Uids(const std::vector<std::shared_ptr<WeaponModel>>& weapons) {
        std::vector<std::string> uids;
        for (const auto& weapon : weapons) uids.push_back(weapon->m_PlayerWeaponUId);
        return uids;
    }
};
}  // namespace

TEST_F(OwnedEquipmentTest, ModelFromTheItemAndItsConfigRow) {
    auto model = DBHelper::GetPlayerEquipmentFromDB(OwnedItem("u1", "Vest", 10, 3, 0.8f));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->m_Uid, "u1");
    EXPECT_EQ(model->m_PlayerUid, "p1");
    EXPECT_EQ(model->m_Version, 4);
    EXPECT_EQ(model->m_NameCode, "Vest");
    EXPECT_EQ(model->m_Type, EquipmentType::armor);
    EXPECT_EQ(model->m_Level, 10);
    EXPECT_EQ(model->m_Rarity, 3);
    EXPECT_FLOAT_EQ(model->m_LuckyStat, 0.8f);
    ASSERT_EQ(model->m_Stats->size(), 2u);
    // Luck is applied to the base before the formula, not to its result: 100 * 0.8 = 80 goes in
    // with type 0, level 10 and rarity 3.
    EXPECT_FLOAT_EQ((*model->m_Stats)[0].value, EquipmentStat::CalcStatValue(0, 100 * 0.8f, 10, 3));
    EXPECT_FLOAT_EQ((*model->m_Stats)[1].value, 0.05f);
    ASSERT_EQ(model->m_ListPerks->size(), 2u);  // "Nope" names no perk
    // An unknown perk is dropped without leaving a gap, so "Sprint" moves from third place in the
    // text to index 1.
    EXPECT_EQ((*model->m_ListPerks)[1]->m_NameCode, "Sprint");

    auto weapon = DBHelper::GetPlayerEquipmentFromDB(OwnedItem("u2", "Pistol", 1));
    EXPECT_EQ(weapon->m_Type, EquipmentType::weapon);
    EXPECT_EQ(weapon->m_WeaponCode, "pistol_gun");

    EXPECT_EQ(DBHelper::GetPlayerEquipmentFromDB(nullptr), nullptr);
    // An item whose code has no configuration row gives null plus a log line with the code.
    // Callers that build lists have to skip it.
    EXPECT_EQ(DBHelper::GetPlayerEquipmentFromDB(OwnedItem("u3", "Ghost", 1)), nullptr);
    EXPECT_NE(LogText().find("Equipment not found:Ghost"), std::string::npos);
}

TEST_F(OwnedEquipmentTest, SameItemAtAnotherLevel) {
    auto model = DBHelper::GetPlayerEquipmentFromDB(OwnedItem("u1", "Vest", 1, 0, 1));
    // Builds a new model from the configuration row for the wanted level, such as for showing the
    // next level beside the current one. The checks below make sure the model passed in keeps its
    // own level and stats.
    auto next = DBHelper::GetPlayerEquipmentByLevel(*model, 2);
    ASSERT_TRUE(next);
    EXPECT_NE(next, model);
    EXPECT_EQ(next->m_Uid, "u1");
    EXPECT_EQ(next->m_Level, 2);
    EXPECT_FLOAT_EQ((*next->m_Stats)[0].value, 202);
    EXPECT_EQ(model->m_Level, 1);
    // The base of 100 gives 191 at level 1 and 202 at level 2. The result is not proportional to
    // the base, since a base of 10 already gives 182.
    EXPECT_FLOAT_EQ((*model->m_Stats)[0].value, 191);
    // The new model depends on the name code and not on the old stats, so a code without a
    // configuration row gives null.
    model->m_NameCode = "Ghost";
    EXPECT_EQ(DBHelper::GetPlayerEquipmentByLevel(*model, 2), nullptr);
}

TEST_F(OwnedEquipmentTest, OwnedListAndLookupByUid) {
    DBHelper::AddNewItem(OwnedItem("u1", "Vest", 1));
    DBHelper::AddNewItem(OwnedItem("u2", "Ghost", 1));
    DBHelper::AddNewItem(OwnedItem("u3", "Rifle", 1));
    auto all = DBHelper::GetListPlayerEquipmentItems();
    // Three items are stored but "Ghost" has no configuration, so it is left out and the others
    // keep their order.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->m_Uid, "u1");
    EXPECT_EQ(all[1]->m_Uid, "u3");
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid("u3")->m_NameCode, "Rifle");
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid(""), nullptr);
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid("missing"), nullptr);
    // The row for u2 does exist. Null here means that no model could be built from it, which a
    // caller cannot tell apart from an unknown uid.
    EXPECT_EQ(DBHelper::GetPlayerEquipmentItemByUid("u2"), nullptr);
}

TEST_F(OwnedEquipmentTest, UniqueWeaponsWithTheWornOneFirst) {
    struct Case {
        const char* name;
        const char* worn;
        std::vector<std::string> uids;
    };
    // Owned in this order: two rifles, a pistol, the default gun, a weapon without a gun config, a vest.
    for (const auto& item :
         {OwnedItem("r1", "Rifle", 1), OwnedItem("r2", "Rifle", 3), OwnedItem("p1", "Pistol", 1),
          OwnedItem("d1", "Default", 1), OwnedItem("b1", "Broken", 1), OwnedItem("v1", "Vest", 1)})
        DBHelper::AddNewItem(item);
    // With nothing worn, the first owned rifle, r1, stands for its kind although r2 has the higher
    // level. Wearing r2 makes it the rifle shown and puts it first. A worn pistol moves ahead of
    // r1, but the default gun stays last even when worn. The item without a gun row and the vest
    // never appear.
    const Case cases[] = {
        {"nothing worn", "", {"r1", "p1", "d1"}},
        {"the second rifle worn", "r2", {"r2", "p1", "d1"}},
        {"the pistol worn", "p1", {"p1", "r1", "d1"}},
        {"the default gun worn", "d1", {"r1", "p1", "d1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The worn set has to be stored before the query, which reads it to choose between two
        // items of one kind and to order the list.
        Wear(c.worn);
        EXPECT_EQ(Uids(DBHelper::GetListUniqueWeapons()), c.uids);
    }
    EXPECT_NE(LogText().find("Load weapon equip"), std::string::npos);
}
