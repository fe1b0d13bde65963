/*
 * Checks what a hero upgrade screen is told: whether a hero can be unlocked, levelled up or
 * evolved, and which resource is short if not. The fixture stores the cost and promotion rows
 * once; each test then sets the player's resources with Hold, builds a HeroModel with Hero and
 * passes it to HeroUpgradeRules. The rules get only the hero as an argument and read the resources
 * from the stored game data, so Hold has to run before the check. Card badge and progress bar are
 * tested last, as they build on the same statuses.
 */
#include "game/data/DataTestEnv.h"

#include <tuple>

#include "data/tables/DBGameConfig.h"
#include "data/tables/DBGameData.h"
#include "data/tables/HeroTables.h"
#include "hero/HeroModel.h"
#include "progression/HeroUpgradeRules.h"

namespace {

// Hank (element 2) with 20 shards to unlock and the evolve needs 10, 20, 40, 80, 160; level-up costs at
// levels 1, 3, 4, 79 and 80, a medal promotion at level 4.
class HeroRulesTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        // The database has to be open before the rows below can be stored.
        OpenDb();
        m_Game = std::make_shared<DBGameData>();
        m_Game->uid = "gd-1";
        m_Game->data = std::make_shared<DBUserProperty>();
        DBHelper::ReplaceGameData(m_Game);
        int id = 0;
        // Level 2 has no row on purpose, and level 80 has one although it is the cap, so the tests
        // can tell a missing cost from a reached limit.
        for (auto [level, price, material] :
             {std::tuple{1, 100, 5}, std::tuple{3, 300, 6}, std::tuple{4, 0, 0}, std::tuple{79, 10, 0},
              std::tuple{80, 10, 0}}) {
            auto row = std::make_shared<DBHeroUpgrade>();
            row->id = ++id;
            row->level = level;
            row->price = price;
            row->material = material;
            DBHelper::AddNewItem(row);
        }
        // Level 4 costs no gold and no elements in the rows above, so the two medals are all that
        // decides there.
        auto promo = std::make_shared<DBHeroPromo>();
        promo->id = 1;
        promo->name_code = "Hank";
        promo->level = 4;
        promo->medal = 2;
        DBHelper::AddNewItem(promo);
    }

    static HeroModel Hero(bool unlocked, int level, int evolve = 1, int element = 2) {
        HeroModel hero;
        hero.m_NameCode = "Hank";
        hero.m_IsUnlock = unlocked;
        hero.m_Level = level;
        hero.m_Evolve = evolve;
        hero.m_ElementType = element;
        hero.m_Data = std::make_shared<DBHeroData>();
        hero.m_Data->unlock_shard = 20;
        // The evolve value is the index into this list: evolve 0 needs 10 shards, evolve 2 needs
        // 40 and evolve 4 needs 160.
        hero.m_Data->evolve_shard = std::vector<int>{10, 20, 40, 80, 160};
        return hero;
    }

    void Hold(int64_t gold, int own, int rainbow, int medals, int shards = 0, int ownElement = 2) {
        m_Game->gold = gold;
        // Starts from an empty map, so no element count survives from the previous case.
        m_Game->data->element = std::map<std::string, int>{};
        (*m_Game->data->element)["element_" + std::to_string(ownElement)] = own;
        // Element 1000 is the rainbow element itself. Writing rainbow for such a hero would
        // overwrite the own count set just above.
        if (ownElement != 1000) (*m_Game->data->element)["element_1000"] = rainbow;
        m_Game->data->medal = medals;
        // Shards are kept per hero name, apart from the game data fields, so they need their own
        // call.
        DBHelper::SetHeroShard("Hank", shards);
    }

    std::shared_ptr<DBGameData> m_Game;
};

TEST_F(HeroRulesTest, LevelUpStatusNamesWhatIsShortAndWhatASuccessSpends) {
    // Columns up to shards set the scene; from status on they are the expected result.
    struct Case {
        const char* name;
        bool unlocked;
        int level;
        int64_t gold;
        int own, rainbow, medals, shards;
        HeroStatus status;
        int code;
        bool can;
        int elementNeed, rainbowNeed, goldRequire, elementRequire, medalRequire, shardRequire, currentShard;
    };
    using S = HeroStatus;
    // Elements are taken from the own stock first. With 3 own and 5 rainbow for a need of 6, 3 of
    // each are spent; with 7 own, 6 and no rainbow. If 1 own and 4 rainbow give only 5, the step
    // fails with 33 and the rainbow share stays 0. Gold is checked before elements: one gold short
    // gives 32 even when elements are short too. Code 34 stands for medals and 35 for shards.
    const Case cases[] = {
        {"locked, 7 of 20 shards", false, 0, 0, 0, 0, 0, 7, S::Unlock, 35, false, 0, 0, 0, 0, 0, 20, 7},
        {"locked, 20 of 20 shards", false, 0, 0, 0, 0, 0, 20, S::Unlock, 0, true, 0, 0, 0, 0, 0, 20, 20},
        {"own 3 and rainbow 5 of 6", true, 3, 300, 3, 5, 0, 0, S::LevelUp, 0, true, 3, 3, 300, 6, 0, 0, 0},
        {"own 7 of 6", true, 3, 300, 7, 0, 0, 0, S::LevelUp, 0, true, 6, 0, 300, 6, 0, 0, 0},
        {"own 1 and rainbow 4 of 6", true, 3, 300, 1, 4, 0, 0, S::LevelUp, 33, false, 1, 0, 300, 6, 0, 0, 0},
        {"gold and elements short", true, 3, 299, 1, 4, 0, 0, S::LevelUp, 32, false, 1, 0, 300, 6, 0, 0, 0},
        {"gold short only", true, 3, 299, 6, 0, 0, 0, S::LevelUp, 32, false, 6, 0, 300, 6, 0, 0, 0},
        {"medals short", true, 4, 0, 0, 0, 1, 0, S::LevelUp, 34, false, 0, 0, 0, 0, 2, 0, 0},
        {"medals enough", true, 4, 0, 0, 0, 2, 0, S::LevelUp, 0, true, 0, 0, 0, 0, 2, 0, 0},
        {"level 0 reads the level-1 row", true, 0, 100, 5, 0, 0, 0, S::LevelUp, 0, true, 5, 0, 100, 5, 0, 0,
         0},
        {"level 79 below the cap", true, 79, 10, 0, 0, 0, 0, S::LevelUp, 0, true, 0, 0, 10, 0, 0, 0, 0},
        {"level 80 at the cap", true, 80, 999, 9, 9, 9, 9, S::MaxLevel, 0, false, 0, 0, 0, 0, 0, 0, 0},
        {"level without a cost row", true, 2, 999, 9, 9, 9, 9, S::MaxLevel, 0, false, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.gold, c.own, c.rainbow, c.medals, c.shards);
        HeroLevelUpStatus s = HeroUpgradeRules::CheckLevelUpStatus(Hero(c.unlocked, c.level));
        EXPECT_EQ(s.hero_status, c.status);
        EXPECT_EQ(s.error_code, c.code);
        EXPECT_EQ(s.can_upgrade, c.can);
        EXPECT_EQ(s.element_need, c.elementNeed);
        EXPECT_EQ(s.element_rainbow_need, c.rainbowNeed);
        EXPECT_EQ(s.gold_require, c.goldRequire);
        EXPECT_EQ(s.element_require, c.elementRequire);
        EXPECT_EQ(s.medal_require, c.medalRequire);
        EXPECT_EQ(s.shard_require, c.shardRequire);
        EXPECT_EQ(s.current_shard, c.currentShard);
        // The element count is filled in for a level-up only, and it is the own stock without the
        // rainbow elements.
        EXPECT_EQ(s.current_element, c.status == S::LevelUp ? c.own : 0);
    }
}

TEST_F(HeroRulesTest, LevelCapComesFromConfigAndRainbowHeroesCountTheirElementsOnce) {
    auto cap = std::make_shared<DBGameConfig>();
    cap->id = 1;
    cap->name = "hero_max_level";
    // The value is stored as text. Level 3 has a cost row and the resources are plentiful, so only
    // this cap can turn it into MaxLevel.
    cap->value = "3";
    DBHelper::AddNewItem(cap);
    Hold(999, 9, 9, 9);
    EXPECT_EQ(HeroUpgradeRules::CheckLevelUpStatus(Hero(true, 3)).hero_status, HeroStatus::MaxLevel);
    EXPECT_EQ(HeroUpgradeRules::CheckLevelUpStatus(Hero(true, 1)).hero_status, HeroStatus::LevelUp);

    // A rainbow hero's own elements are the rainbow ones: 3 of them are not counted twice to reach 5.
    Hold(999, 3, 0, 0, 0, 1000);
    HeroLevelUpStatus s = HeroUpgradeRules::CheckLevelUpStatus(Hero(true, 1, 1, 1000));
    EXPECT_EQ(s.error_code, 33);
    EXPECT_EQ(s.current_element, 3);
    EXPECT_FALSE(s.can_upgrade);
}

TEST_F(HeroRulesTest, UnlockWithoutConfigDataIsRefused) {
    // 500 shards would cover the usual 20, so the refusal comes from the missing data and not from
    // the count.
    Hold(0, 0, 0, 0, 500);
    HeroModel hero = Hero(false, 0);
    hero.m_Data.reset();
    HeroLevelUpStatus s = HeroUpgradeRules::CheckLevelUpStatus(hero);
    EXPECT_EQ(s.hero_status, HeroStatus::Unlock);
    EXPECT_FALSE(s.can_upgrade);
    EXPECT_EQ(s.error_code, 35);
    EXPECT_NE(LogText().find("no config data"), std::string::npos);
}

TEST_F(HeroRulesTest, EvolveStatusByEvolveAndShards) {
    struct Case {
        const char* name;
        bool unlocked;
        int evolve;
        int shards;
        bool isLock, can;
        int code, need, currentEvolve;
    };
    // A locked hero is refused with 37 even with enough shards, and shows the first need, 10, with
    // evolve 0 whatever the model holds. Having exactly the need is enough. The index is kept
    // within the list: -1 reads entry 0, and evolve 5, the top, reads entry 4 but is refused with
    // 39.
    const Case cases[] = {
        {"locked", false, 3, 50, true, false, 37, 10, 0},
        {"evolve 0 with exactly 10", true, 0, 10, false, true, 0, 10, 0},
        {"evolve 2 one short of 40", true, 2, 39, false, false, 35, 40, 2},
        {"evolve 4 with 160", true, 4, 160, false, true, 0, 160, 4},
        {"evolve 5 shows the need of index 4", true, 5, 999, false, false, 39, 160, 4},
        {"negative evolve reads index 0", true, -1, 10, false, true, 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(0, 0, 0, 0, c.shards);
        HeroEvolveStatus s = HeroUpgradeRules::CheckEvolveStatus(Hero(c.unlocked, 1, c.evolve));
        EXPECT_EQ(s.isLock, c.isLock);
        EXPECT_EQ(s.can_evolve, c.can);
        EXPECT_EQ(s.error_code, c.code);
        EXPECT_EQ(s.need_shard, c.need);
        EXPECT_EQ(s.current_evolve, c.currentEvolve);
        EXPECT_EQ(s.current_shard, c.shards);
    }
}

TEST_F(HeroRulesTest, EvolveWithoutAShardNeedIsRefusedNotFree) {
    Hold(0, 0, 0, 0, 1000);
    HeroModel hero = Hero(true, 1, 3);
    // Only evolve 0 and 1 have an entry, while the hero is at evolve 3. The need is reported as 0,
    // and comparing 1000 shards with that 0 would let the hero evolve for nothing.
    hero.m_Data->evolve_shard = std::vector<int>{10, 20};
    HeroEvolveStatus s = HeroUpgradeRules::CheckEvolveStatus(hero);
    EXPECT_FALSE(s.can_evolve);
    EXPECT_EQ(s.error_code, 35);
    EXPECT_EQ(s.need_shard, 0);
    EXPECT_NE(LogText().find("no evolve shard need"), std::string::npos);
}

TEST_F(HeroRulesTest, CardBadgeAndLevelUpBar) {
    struct Case {
        const char* name;
        bool unlocked;
        int level, evolve;
        int64_t gold;
        int own, rainbow, medals, shards;
        bool badge;
        HeroLevelUpProgress::Kind kind;
        int current, required;
    };
    using K = HeroLevelUpProgress::Kind;
    // The badge lights up if any one step is possible: unlock, level-up or evolve. In the
    // evolve-only case there is no gold, but evolve 1 needs 20 shards and 20 are held. The bar
    // adds own and rainbow elements, 2 + 4 = 6 of 6, and stays at 0 of 0 for a locked hero. At
    // level 4 it switches to medals, 1 of 2.
    const Case cases[] = {
        {"locked with enough shards", false, 0, 0, 0, 0, 0, 0, 20, true, K::Element, 0, 0},
        {"locked, short of shards", false, 0, 0, 0, 0, 0, 0, 19, false, K::Element, 0, 0},
        {"can level up: own plus rainbow", true, 3, 1, 300, 2, 4, 0, 0, true, K::Element, 6, 6},
        {"can only evolve", true, 3, 1, 0, 0, 0, 0, 20, true, K::Element, 0, 6},
        {"nothing possible", true, 3, 1, 0, 0, 0, 0, 0, false, K::Element, 0, 6},
        {"medal level shows medals", true, 4, 1, 0, 0, 0, 1, 0, false, K::Medal, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(c.gold, c.own, c.rainbow, c.medals, c.shards);
        HeroModel hero = Hero(c.unlocked, c.level, c.evolve);
        EXPECT_EQ(HeroUpgradeRules::ShouldShowNotice(hero), c.badge);
        // The bar is worked out from a status already computed, so both arguments must come from
        // the same hero and the same resources.
        HeroLevelUpProgress bar =
            HeroUpgradeRules::LevelUpProgress(HeroUpgradeRules::CheckLevelUpStatus(hero), hero);
        EXPECT_EQ(bar.kind, c.kind);
        EXPECT_EQ(bar.current, c.current);
        EXPECT_EQ(bar.required, c.required);
    }
}

}  // namespace
