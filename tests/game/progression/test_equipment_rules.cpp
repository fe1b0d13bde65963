// The equipment rules read from the local rows: the upgrade step, the loadout comparison, the fuse mark,
// the copy counts and the random equipment draw.
#include <gtest/gtest.h>

#include <set>

#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/EquipmentTables.h"
#include "game/data/queries/QueryFixture.h"
#include "net/ErrorCode.h"
#include "progression/EquipmentModelQueries.h"
#include "progression/EquipmentUtils.h"
#include "rules/RulesQueries.h"

namespace {

// Drives the equipment rules through rows stored in the local tables. The fixture saves a player,
// one game row and three config rows; Own adds item rows and Wear a worn set, and the
// EquipmentUtils calls then read those rows. The two upgrade tests do without the fixture, because
// GetUpgradeValue is handed the game data, the item and the cost row directly. Within a fixture
// test the order of steps matters, since later expectations build on rows added or changed before
// them.
std::shared_ptr<DBEquipment> Config(int id, const std::string& code, const std::string& type, float base,
                                    int special = 0) {
    auto row = std::make_shared<DBEquipment>();
    row->id = id;
    row->name_code = code;
    row->type = type;
    row->special = special;
    row->stats = std::vector<DBStat>{DBStat{"hp", base, "add"}};
    return row;
}

class EquipmentRulesTest : public QueryTest {
protected:
    void SetUp() override {
        QueryTest::SetUp();
        DBHelper::SavePlayerId("p1");
        // The test keeps this pointer after handing it to DBHelper. Gold or material written
        // through m_Game later is seen by the rules without storing the row again.
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "g1";
        m_Game->playerUid = "p1";
        m_Game->level = 3;
        m_Game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(m_Game);
        // The type decides which slot an item competes for: armor, weapon, or one of the two gear
        // slots.
        Seed<DBEquipment>({Config(1, "Helmet", "armor", 100), Config(2, "Ring", "gear", 10),
                           Config(3, "Rifle", "weapon", 50)});
    }

    // An owned item row; its main stat grows with the level.
    void Own(const std::string& uid, const std::string& code, int level, int rarity = 0) {
        auto row = std::make_shared<DBPlayerEquipmentItem>();
        row->uid = uid;
        row->playerUid = "p1";
        row->e_name_code = code;
        row->level = level;
        row->rarity = rarity;
        row->lucky_stat = 1;
        DBHelper::AddNewItem(row);
    }

    // An empty string leaves a slot free. The set has a fixed uid, and the fuse test calls this
    // once per case, relying on the latest set being the one that counts.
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

    std::shared_ptr<EquipmentModel> Model(const std::string& uid) {
        return DBHelper::GetPlayerEquipmentItemByUid(uid);
    }

    std::shared_ptr<DBGameData> m_Game;
};

TEST(EquipmentUpgradeRuleTest, StepRequirementInCheckOrder) {
    // Columns up to gold are the input; the rest is the expected answer. need comes from the cost
    // row, own is the item's own material and rainbow the substitute that may fill a gap.
    struct Case {
        const char* name;
        int level, rarity, need, own, rainbow, price;
        int64_t gold;
        bool can;
        int error, needRainbow, usingRainbow, goldNeed;
    };
    // Material is checked before the level limit and before gold. A level-10 item of rarity 0 is
    // at its cap, yet with 10 of 100 material it reports the material error, and with no gold
    // either goldNeed stays 0. The gap is need minus own: 100 - 60 = 40. With 25 rainbow all 25
    // are listed as used and the step still fails; with 50 only 40 are used. The gold gap is 1200
    // - 900 = 300.
    const Case cases[] = {
        {"below the limit", 29, 2, 100, 100, 0, 1200, 5000, true, 0, 0, 0, 0},
        {"at the limit", 30, 2, 100, 100, 0, 1200, 5000, false, ErrorCode::EQUIPMENT_LEVEL_LIMIT, 0, 0, 0},
        {"material short", 5, 2, 100, 60, 25, 1200, 5000, false, ErrorCode::EQUIPMENT_NOT_ENOUGH_MATERIAL, 40,
         25, 0},
        {"rainbow fills the gap", 5, 2, 100, 60, 50, 1200, 5000, true, 0, 40, 40, 0},
        {"own material only", 5, 2, 100, 150, 30, 1200, 5000, true, 0, 0, 0, 0},
        {"gold short", 5, 2, 100, 100, 0, 1200, 900, false, ErrorCode::EQUIPMENT_NOT_ENOUGH_GOLD, 0, 0, 300},
        {"maxed without material", 10, 0, 100, 10, 0, 1200, 5000, false,
         ErrorCode::EQUIPMENT_NOT_ENOUGH_MATERIAL, 90, 0, 0},
        {"short of material and gold", 5, 2, 100, 10, 0, 1200, 0, false,
         ErrorCode::EQUIPMENT_NOT_ENOUGH_MATERIAL, 90, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBGameData game;
        game.gold = c.gold;
        game.data = std::make_shared<DBUserProperty>();
        // The item's own material is stored under its name code, so this key has to match the
        // "Ring" given to the model below.
        game.data->material = std::map<std::string, int>{{"Ring", c.own}, {"ComponentRainbow", c.rainbow}};
        auto row = std::make_shared<DBEquipmentUpgrade>();
        row->level = c.level;
        row->material = c.need;
        row->price = c.price;
        EquipmentModel item("u", EquipmentType::gear, c.level, c.rarity, "Ring", 1);
        UpgradeEquipmentRequire require = EquipmentUtils::GetUpgradeValue(&game, item, row);
        EXPECT_EQ(require.can_upgrade, c.can);
        EXPECT_EQ(require.error_code, c.error);
        EXPECT_EQ(require.need_material, c.need);
        EXPECT_EQ(require.current_material, c.own);
        EXPECT_EQ(require.all_rainbow, c.rainbow);
        EXPECT_EQ(require.need_rainbow, c.needRainbow);
        EXPECT_EQ(require.using_rainbow, c.usingRainbow);
        EXPECT_EQ(require.gold_need, c.goldNeed);
    }
    // The cap is ten levels per rarity step, counted from one: rarity 3 gives (3 + 1) * 10 = 40.
    // That is why level 29 passes and level 30 stops at rarity 2 in the cases above.
    for (const auto& [rarity, maxLevel] : {std::pair{0, 10}, std::pair{3, 40}, std::pair{6, 70}}) {
        EquipmentModel item("u", EquipmentType::gear, 1, rarity, "", 1);
        EXPECT_EQ(EquipmentUtils::GetEquipmentMaxLevel(item), maxLevel);
        EXPECT_EQ(EquipmentUtils::GetScrapValue(item), maxLevel);  // the scrap yields as much material
    }
}

// Null game data counts as owning nothing, so the whole need turns into a rainbow need. A null
// cost row falls back to a default amount, here 7 * 50 = 350.
TEST(EquipmentUpgradeRuleTest, MissingRowAndGameDataStandIn) {
    EquipmentModel item("u", EquipmentType::armor, 7, 2, "Helmet", 1);
    UpgradeEquipmentRequire require = EquipmentUtils::GetUpgradeValue(nullptr, item, nullptr);
    EXPECT_EQ(require.need_material, 350);  // the default step of level 7
    EXPECT_EQ(require.need_rainbow, 350);
    EXPECT_EQ(require.error_code, ErrorCode::EQUIPMENT_NOT_ENOUGH_MATERIAL);
    EXPECT_FALSE(require.can_upgrade);
}

TEST_F(EquipmentRulesTest, LoadoutComparisonBySlot) {
    Own("h1", "Helmet", 1);
    Own("h5", "Helmet", 5);
    Own("r1", "Ring", 1);
    Own("r2", "Ring", 9);
    Own("g1", "Rifle", 1);
    // The weapon slot and gear1 are left free on purpose, so the checks below meet both free and
    // taken slots.
    Wear("", "h5", "", "r1");
    EXPECT_FALSE(EquipmentUtils::CanEquipEquipment(*Model("h1")));  // weaker than the worn helmet
    EXPECT_FALSE(EquipmentUtils::CanEquipEquipment(*Model("h5")));  // it is the worn one
    EXPECT_TRUE(EquipmentUtils::CanEquipEquipment(*Model("g1")));   // the weapon slot is free
    EXPECT_TRUE(EquipmentUtils::CanEquipEquipment(*Model("r2")));   // gear1 is free
    EXPECT_FALSE(EquipmentUtils::CanEquipEquipment(*Model("r1")));  // already in gear2, whatever its stats

    // checkCanEquip compares against the set it is given, so the edits to this object below steer
    // the later calls.
    auto set = DBHelper::GetPlayerEquipment();
    EXPECT_FALSE(EquipmentUtils::checkCanEquip(nullptr, EquipmentSlot::armor, *set));
    // Level 9 against level 1 of the same ring. The temporary from Model lives until the end of
    // the full expression, so the raw pointer stays valid during the call.
    EXPECT_TRUE(EquipmentUtils::checkCanEquip(Model("r2").get(), EquipmentSlot::gear2, *set));   // stronger
    EXPECT_FALSE(EquipmentUtils::checkCanEquip(Model("h1").get(), EquipmentSlot::gear2, *set));  // other type
    set->armor = "sold-item";  // a slot naming no owned item counts as free
    EXPECT_TRUE(EquipmentUtils::checkCanEquip(Model("h1").get(), EquipmentSlot::armor, *set));
    // The worn helmet goes back in, so the item without stats has something to lose against.
    set->armor = "h5";
    auto statless = Model("h1");
    statless->m_Stats->clear();
    EXPECT_FALSE(EquipmentUtils::checkCanEquip(statless.get(), EquipmentSlot::armor, *set));
    // With nothing in the slot there is no comparison to lose, so even an item without stats gets
    // true.
    EXPECT_TRUE(EquipmentUtils::checkCanEquip(statless.get(), EquipmentSlot::weapon, *set));
}

// No item and no worn set is stored here, so each call also has to cope with a missing loadout.
TEST_F(EquipmentRulesTest, WithoutItemsNothingLightsUp) {
    EXPECT_FALSE(EquipmentUtils::CanEquipSome());
    EXPECT_FALSE(EquipmentUtils::CanUpgradeEquipment());
    EXPECT_FALSE(EquipmentUtils::CheckCanFuse());
    EXPECT_TRUE(EquipmentUtils::GetEquipmentCount().empty());
}

TEST_F(EquipmentRulesTest, SomeItemCanBeEquippedOrUpgraded) {
    Own("h1", "Helmet", 1);
    Own("h5", "Helmet", 5);
    Wear("", "h5", "", "");
    // h1 is weaker than the worn h5, and h5 itself is already worn, so neither is an offer. Only
    // the level-9 copy added next changes the answer.
    EXPECT_FALSE(EquipmentUtils::CanEquipSome());
    Own("h9", "Helmet", 9);
    EXPECT_TRUE(EquipmentUtils::CanEquipSome());

    EXPECT_FALSE(EquipmentUtils::CanUpgradeEquipment());  // no material, no gold
    m_Game->gold = 1200;
    m_Game->data->material = std::map<std::string, int>{{"Helmet", 50}};
    EXPECT_TRUE(EquipmentUtils::CanUpgradeEquipment());  // the level-1 helmet: 1200 gold, 50 material
}

TEST_F(EquipmentRulesTest, FuseMarkNeedsThreeUnwornCopiesBelowTheTopRarity) {
    struct Case {
        const char* name;
        int rarity;
        bool wearOne;
        bool fusible;
    };
    const Case cases[] = {
        {"three unworn at rarity 5", 5, false, true},
        {"three at rarity 6", 6, false, false},
        {"two unworn and one worn", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the item table between cases; copies left from the previous case would add to
        // the count.
        DBHelper::ReplaceItems<DBPlayerEquipmentItem>(nullptr);
        Own("a", "Ring", 1, c.rarity);
        Own("b", "Ring", 4, c.rarity);
        Own("c", "Ring", 2, c.rarity);
        // A fourth ring of a different rarity. It must not be counted with the three, nor make the
        // rarity-6 case fusible, since it is a single copy there.
        Own("other", "Ring", 1, c.rarity == 6 ? 5 : 6);
        Wear("", "", c.wearOne ? "b" : "", "");
        EXPECT_EQ(EquipmentUtils::CheckCanFuse(), c.fusible);
        // Worn copies still count for the fuse list.
        EXPECT_EQ(EquipmentUtils::GetEquipmentCount()["ring_" + std::to_string(c.rarity)], 3);
    }
}

TEST_F(EquipmentRulesTest, UnwornListLeavesOutEveryWornSlot) {
    // Rings fill the weapon and armor slots too: the list goes by uid alone and does not look at
    // the item's type.
    for (const char* uid : {"w", "a", "g1", "g2", "free"}) Own(uid, "Ring", 1);
    Wear("w", "a", "g1", "g2");
    auto unworn = EquipmentUtils::GetListUnwornEquipments();
    ASSERT_EQ(unworn.size(), 1u);
    EXPECT_EQ(unworn[0]->m_Uid, "free");
}

TEST_F(EquipmentRulesTest, RandomEquipmentDrawsOrdinaryAndOwnedSpecialItems) {
    // Replaces the fixture's configs. Special 0 can be drawn at once, special 1 only once the
    // player owns a copy, and special 2 not even when it is the only row left.
    Seed<DBEquipment>({Config(1, "Helmet", "armor", 100), Config(2, "Crown", "armor", 100, 1),
                       Config(3, "Halo", "armor", 100, 1), Config(4, "Relic", "armor", 100, 2)});
    auto draws = [] {
        std::set<std::string> seen;
        // Two hundred draws make it practically impossible to miss one of two candidates, and the
        // fixed seed below keeps the run repeatable.
        for (int i = 0; i < 200; ++i) seen.insert(EquipmentUtils::GetRandomEquipment()->name_code);
        return seen;
    };
    RulesQueries::SeedRandom(11);
    EXPECT_EQ(draws(), (std::set<std::string>{"Helmet"}));
    Own("c1", "Crown", 1);
    // Halo is special 1 like Crown but not owned, so it stays out.
    EXPECT_EQ(draws(), (std::set<std::string>{"Helmet", "Crown"}));
    Seed<DBEquipment>({Config(4, "Relic", "armor", 100, 2)});
    // With no candidate the result is null, so a caller has to check it before use.
    EXPECT_EQ(EquipmentUtils::GetRandomEquipment(), nullptr);
}

TEST_F(EquipmentRulesTest, EquipmentNamesAndTheSkinButtonSwitch) {
    // The lookup matches the name code with its exact case and returns the config row, or null for
    // a name that is not equipment.
    EXPECT_EQ(EquipmentUtils::IsEquipment("Ring")->id, 2);
    EXPECT_EQ(EquipmentUtils::IsEquipment("ring"), nullptr);
    EXPECT_EQ(EquipmentUtils::IsEquipment("Gold"), nullptr);
    EXPECT_FALSE(EquipmentUtils::CanShowOutFit());
    DBHelper::SetUserProperty("show_skin_button", "1");
    EXPECT_TRUE(EquipmentUtils::CanShowOutFit());
}

}  // namespace
