/*
 * Checks the talent purchase rules against a small database built afresh for each test. SetUp
 * writes the game record, the talent levels and the price rows, and the tests then vary the
 * purchase count, account level, gold and owned talents before asking TalentRules for a status or
 * a pick. UpgradeUtils is checked beside it, since its badge and purchase answers must agree with
 * the same state. Owned talents stay in the database until the test ends, so the order of steps
 * inside a test matters.
 */
#include "game/data/DataTestEnv.h"

#include <set>
#include <tuple>
#include <utility>

#include "data/tables/DBGameData.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "progression/TalentRules.h"
#include "progression/UpgradeUtils.h"
#include "rules/RulesQueries.h"
#include "rules/UserData.h"

namespace {

// Talents "atk" (2 levels), "hp" (1) and "crit" (3); three price rows: 100 gold forcing "atk", 200 gold
// from account level 3, 50 gold forcing "hp".
class TalentRulesTest : public DataTestEnv {
protected:
    // The database must be open before the first row is written. The fixed seed makes the random
    // picks repeat from run to run.
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        RulesQueries::SeedRandom(11);
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "gd-1";
        m_Game->level = 1;
        m_Game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(m_Game);
        int id = 0;
        for (auto [name, level] : {std::pair{"atk", 1}, std::pair{"atk", 2}, std::pair{"hp", 1},
                                   std::pair{"crit", 1}, std::pair{"crit", 2}, std::pair{"crit", 3}}) {
            auto row = std::make_shared<DBUpgrade>();
            row->id = ++id;
            row->upgrade_name = name;
            row->level = level;
            DBHelper::AddNewItem(row);
        }
        // Ids restart for the second table. The number equals the id here, so purchase 1 reads the
        // 100 gold row, purchase 2 the 200 gold row and purchase 3 the 50 gold row.
        id = 0;
        for (auto [price, unlock, force] :
             {std::tuple{100, 1, "atk"}, std::tuple{200, 3, ""}, std::tuple{50, 1, "hp"}}) {
            auto row = std::make_shared<DBUpgradePrice>();
            row->id = ++id;
            row->number = id;
            row->price = price;
            row->unlock_level = unlock;
            row->force = force;
            DBHelper::AddNewItem(row);
        }
    }

    // Looks the row up first, so a second call for the same talent changes the level of the row it
    // finds instead of making another.
    void Own(const std::string& name, int level) {
        auto row = DBHelper::GetPlayerUpgrade(name);
        if (!row) {
            row = std::make_shared<DBPlayerUpgrade>();
            row->uid = "up-" + name;
            row->upgrade_name = name;
        }
        row->level = level;
        DBHelper::AddNewItem(row);
    }

    static std::string Name(const std::shared_ptr<DBUpgrade>& row) {
        return row ? row->upgrade_name + std::to_string(row->level) : "none";
    }

    // Tests change level and gold on this object without calling ReplaceGameData again, so the
    // rules must read this very object.
    std::shared_ptr<DBGameData> m_Game;
};

TEST_F(TalentRulesTest, StatusOfTheNextPurchase) {
    struct Case {
        const char* name;
        int done, level;
        int64_t gold;
        int number;
        bool can;
        int price, code;
        const char* next;  // "random" when the pick is not forced
        // Being short of gold leaves the badge on although the purchase is refused; a level too
        // low or a missing price row turns it off.
        bool badge;
    };
    // The number is the purchase count plus one: 1 done gives 2, whose row costs 200 and needs
    // level 3. At level 2 with no gold both conditions fail and the level's code 3001 is reported.
    // A count of -2 gives number 0, not -1, and finds no price.
    const Case cases[] = {
        {"first purchase forces atk", 0, 1, 100, 1, true, 100, 0, "atk1", true},
        {"gold short by one", 0, 1, 99, 1, false, 100, 3000, "atk1", true},
        {"level too low wins over gold", 1, 2, 0, 2, false, 200, 3001, "random", false},
        {"level reached", 1, 3, 200, 2, true, 200, 0, "random", true},
        {"last price row forces hp", 2, 1, 50, 3, true, 50, 0, "hp1", true},
        {"past the last price row", 3, 9, 9999, 4, false, 0, 3002, "none", false},
        {"a negative count", -2, 1, 9999, 0, false, 0, 3002, "none", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::SetUpgradeNumber(c.done);
        m_Game->level = c.level;
        m_Game->gold = c.gold;
        UpgradeStatus s = TalentRules::CheckUpgradeStatus();
        EXPECT_EQ(s.number, c.number);
        EXPECT_EQ(s.can_upgrade, c.can);
        EXPECT_EQ(s.price, c.price);
        EXPECT_EQ(s.error_code, c.code);
        // No talent is owned in this test, so whichever one is drawn must be offered at level 1.
        if (std::string(c.next) == "random")
            EXPECT_TRUE(s.nextUpgrade && s.nextUpgrade->level == 1);
        else
            EXPECT_EQ(Name(s.nextUpgrade), c.next);
        EXPECT_EQ(UpgradeUtils::ShouldShowNotiUpgrade(), c.badge);
        EXPECT_EQ(UpgradeUtils::CanUpgrade(), c.can);
    }
}

TEST_F(TalentRulesTest, ForcedTalentIsTheNextLevelOfThatTalent) {
    struct Case {
        const char* name;
        int ownedAtk;  // 0: not owned
        const char* force;
        const char* expected;
    };
    const Case cases[] = {
        {"not owned", 0, "atk", "atk1"},
        {"owned at 1", 1, "atk", "atk2"},
        {"at its last level", 2, "atk", "none"},
        {"no such talent", 0, "speed", "none"},
    };
    // Ownership carries over between cases, and an ownedAtk of 0 removes nothing, so the unowned
    // case has to come first. The last case still owns "atk" at 2, which does not affect a request
    // for "speed".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ownedAtk > 0) Own("atk", c.ownedAtk);
        EXPECT_EQ(Name(TalentRules::GetForceUpgrade(c.force)), c.expected);
    }
}

TEST_F(TalentRulesTest, RandomPickSkipsTalentsAtTheirLastLevel) {
    Own("atk", 2);   // at its last level: never offered
    Own("crit", 1);  // offered at level 2
    std::set<std::string> seen;
    // The set drops repeated picks, and sixty draws give both remaining talents ample chance to
    // appear.
    for (int i = 0; i < 60; ++i) seen.insert(Name(TalentRules::GetNextRandomUpgrade()));
    EXPECT_EQ(seen, (std::set<std::string>{"crit2", "hp1"}));

    // A forced talent at its last level falls back to the random pick.
    UserData::SetUpgradeNumber(0);
    m_Game->gold = 100;
    std::string next = Name(TalentRules::CheckUpgradeStatus().nextUpgrade);
    EXPECT_TRUE(next == "crit2" || next == "hp1") << next;

    // With "atk" already at 2, these bring the other two to their last levels and leave nothing to
    // draw.
    Own("hp", 1);
    Own("crit", 3);
    EXPECT_EQ(TalentRules::GetNextRandomUpgrade(), nullptr);
}

TEST_F(TalentRulesTest, StartPerkIsAnOwnedTalent) {
    EXPECT_FALSE(UpgradeUtils::HasStartPerk());
    // The fixture has no talent row of this name, so owning it is enough for the perk.
    Own("StartPerk", 1);
    EXPECT_TRUE(UpgradeUtils::HasStartPerk());
}

}  // namespace
