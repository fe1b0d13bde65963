// Formulas stored as configuration text, and the stat and power rules built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/MyUtils.h"
#include "content/GameUtils.h"
#include "data/tables/DBGameConfig.h"
#include "game/data/DataTestEnv.h"

class FormulaTest : public DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        OpenDb();
        // Compiled formulas are kept statically. Without this reset a test could go on using the
        // formula of an earlier one, whatever rows it sets itself.
        MyUtils::ResetFormulasForTests();
    }
    void TearDown() override {
        MyUtils::ResetFormulasForTests();
        DataTestEnv::TearDown();
    }
    // Stores a formula as a configuration row. The stat formula is compiled once and then reused,
    // so its row has to be in place before the first CalcStat after a reset, or LoadFunc must be
    // called.
    void Set(const std::string& name, const std::string& value) {
        auto row = std::make_shared<DBGameConfig>();
        row->id = ++m_NextId;
        row->name = name;
        row->value = value;
        DBHelper::AddNewItem(row);
    }
    int m_NextId = 0;
};

TEST_F(FormulaTest, DefaultExperienceAndStatFormulas) {
    auto exp = MyUtils::fnExpRequire();
    EXPECT_DOUBLE_EQ(exp->Evaluate({1}), 500);
    EXPECT_DOUBLE_EQ(exp->Evaluate({11}), 600);
    struct Case {
        float base;
        int level, evolve;
        float stat;
    };
    // Level and evolve both count from 1, where they add nothing. One more level multiplies by
    // 1.07 (100 gives 107), one more evolve step adds 9 percent (109), and a base of 0 stays 0 at
    // any level.
    const Case cases[] = {{100, 1, 1, 100}, {100, 2, 1, 107}, {100, 1, 2, 109}, {0, 50, 5, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(GameUtils::CalcStat(c.base, c.level, c.evolve), c.stat, 1e-3)
            << c.level << "/" << c.evolve;
    EXPECT_NEAR(GameUtils::CalcPowerItem(100, 2, 1), 107, 1e-3);
}

TEST_F(FormulaTest, ConfiguredStatFormulaTakesEffectAtTheNextLoad) {
    EXPECT_NEAR(GameUtils::CalcStat(100, 2, 1), 107, 1e-3);  // compiles the default once
    Set("calc_stats_func", "base_stat*level");
    EXPECT_NEAR(GameUtils::CalcStat(100, 2, 1), 107, 1e-3);  // not before the next start
    // Compiles the stored text again. Until then the formula already in use stays, which is why
    // the same call above still gives 107 and not 200.
    MyUtils::LoadFunc();
    EXPECT_NEAR(GameUtils::CalcStat(100, 3, 1), 300, 1e-3);
}

TEST_F(FormulaTest, UnreadableFormulasFallBackToTheDefaultGrowth) {
    // The texts fail at different stages: some cannot be compiled, while sqrt(-1) compiles and
    // only its result is unusable. The fallback has to cover both.
    const char* broken[] = {"base_stat*", "unknown_var*2", "", "sqrt(-1)"};
    for (const char* text : broken) {
        MyUtils::ResetFormulasForTests();
        // Removes the row of the previous text, so that each pass has exactly one formula to find.
        DBHelper::ResetForTests();
        Set("calc_stats_func", text);
        EXPECT_NEAR(GameUtils::CalcStat(100, 2, 2), 100 * 1.07 * 1.09, 1e-3) << '"' << text << '"';
    }
    // The parser itself does throw; falling back to the default is the work of the callers above
    // it.
    EXPECT_THROW(MyUtils::ParseFunc("1+", "x"), engine::ExpressionError);
}

TEST_F(FormulaTest, ConfigFormulasWithTheirVariables) {
    // No row exists for this key, so the default text given in the call is used: 7 * 10 = 70.
    EXPECT_DOUBLE_EQ(
        MyUtils::ParseConfigFunc("home_ads_ruby", "player_level*10", {"player_level"})->Evaluate({7}), 70);
    Set("ruby_claim_all_perk", "count*10+5");
    // The stored row wins over the default "0": 2 * 10 + 5 = 25.
    EXPECT_DOUBLE_EQ(MyUtils::ParseConfigFunc("ruby_claim_all_perk", "0", {"count"})->Evaluate({2}), 25);
    auto f = MyUtils::ParseFunc("max(a, b)^2 + floor(PI)", std::vector<std::string>{"a", "b"});
    // Values are matched to names by position: max(2, 4) squared is 16, and floor(PI) adds 3.
    EXPECT_DOUBLE_EQ(f->Evaluate({2, 4}), 19);
}

TEST_F(FormulaTest, InRunExperience) {
    // Without a row the requirement is 100 per level, which is also the fallback for a broken
    // formula below.
    EXPECT_FLOAT_EQ(GameUtils::GetInGameEXPToLevelUp(3), 300);
    Set("core_xp_level_fn", "level*33.7");
    // 3 * 33.7 is 101.1. Unlike the stat formula, this one takes effect from the row without a
    // LoadFunc call.
    EXPECT_FLOAT_EQ(GameUtils::GetInGameEXPToLevelUp(3), 101);  // cut toward zero
    DBHelper::ResetForTests();
    Set("core_xp_level_fn", "level*");
    EXPECT_FLOAT_EQ(GameUtils::GetInGameEXPToLevelUp(3), 300);
}

// The configured in-run EXP, truncated as a double, against the same formula written out in C++.
TEST_F(FormulaTest, InRunExperienceIsTheFormulaAsWrittenCutTowardZero) {
    struct Case {
        const char* text;
        double (*direct)(double level);
    };
    // Each lambda repeats the operations of its text in the same order, because regrouping
    // doubles, such as 0.7 * 10 into 7, can change the last bit and with it the whole number after
    // the cut. The last formula is negative, which separates cutting from rounding down: -2.5
    // gives -2, not -3.
    const Case cases[] = {
        {"level*37.3", [](double l) { return l * 37.3; }},
        {"level*0.7*10", [](double l) { return l * 0.7 * 10; }},
        {"1+(level-1)*0.09*100", [](double l) { return 1 + (l - 1) * 0.09 * 100; }},
        {"level*level*1.15+3.3", [](double l) { return l * l * 1.15 + 3.3; }},
        {"0-level*2.5", [](double l) { return 0 - l * 2.5; }},
    };
    EXPECT_EQ(GameUtils::GetInGameEXPToLevelUp(50), 5000.0f);
    for (const Case& c : cases) {
        DBHelper::ResetForTests();
        Set("core_xp_level_fn", c.text);
        for (int level : {1, 3, 7, 50, 99, 250}) {
            // The cut is made on the double and the result becomes a float afterwards; the other
            // order could round a value up to the next whole number first.
            float expected = static_cast<float>(std::trunc(c.direct(level)));
            EXPECT_EQ(GameUtils::GetInGameEXPToLevelUp(level), expected) << c.text << " at level " << level;
        }
    }
    DBHelper::ResetForTests();
    Set("core_xp_level_fn", "level*37.3");
    // On paper 50 * 37.3 is 1865, but the double product lies just below it. Converted to float
    // before the cut it would become 1865.
    EXPECT_EQ(GameUtils::GetInGameEXPToLevelUp(50), 1864.0f);  // 1864.99..., never rounded up first
}

// A formula that gives no finite number takes the fallback of an unreadable one.
TEST_F(FormulaTest, FormulasWithoutAFiniteValueTakeTheirFallback) {
    // The three texts compile and fail only in their values: a division by zero, the root of a
    // negative number and the logarithm of zero.
    for (const char* text : {"level/0", "sqrt(0-level)", "ln(level-level)"}) {
        DBHelper::ResetForTests();
        MyUtils::ResetFormulasForTests();
        Set("core_xp_level_fn", text);
        // The fallback is 100 per level, so level 4 gives 400.
        EXPECT_EQ(GameUtils::GetInGameEXPToLevelUp(4), 400.0f) << text;
        // Multiplying by the base keeps the result without a finite value, so the stat falls back
        // to 100 * 1.07 * 1.09 = 116.63.
        Set("calc_stats_func", std::string("base_stat*") + text);
        EXPECT_NEAR(GameUtils::CalcStat(100, 2, 2), 100 * 1.07 * 1.09, 1e-3) << text;
    }
}

// The stat formula is evaluated as written: on random inputs it equals the default growth computed
// directly, to the last float bit, for the built-in text and for configured ones.
TEST_F(FormulaTest, StatFormulaMatchesAnIndependentEvaluationOnRandomInputs) {
    struct Case {
        const char* text;
        double (*direct)(double base, double level, double evolve);
    };
    // The lambdas work in double and follow the order of operations in the texts. A change to the
    // default formula needs the same change in the first lambda, or the exact comparison fails.
    const Case cases[] = {
        {MyUtils::kDefaultStatsFunc,
         [](double b, double l, double e) { return b * std::pow(1.07, l - 1) * (1 + (e - 1) * 0.09); }},
        {"base_stat*level*0.7*10", [](double b, double l, double) { return b * l * 0.7 * 10; }},
        {"base_stat+(evolve-1)*0.3*level", [](double b, double l, double e) { return b + (e - 1) * 0.3 * l; }},
    };
    // At level 1 the growth factor is exactly 1, so only the evolve part remains: 5.1 * 1.18,
    // about 6.018. The float base is widened to double before the multiplication.
    EXPECT_EQ(GameUtils::CalcStat(5.1f, 1, 3), static_cast<float>(5.1f * 1.0 * (1 + 2 * 0.09)));
    // A fixed seed repeats the same draws in each run with the same library, so a failure can be
    // reproduced.
    std::mt19937 rng(7u);
    std::uniform_real_distribution<float> base(0.5f, 500.0f);
    std::uniform_int_distribution<int> level(1, 120), evolve(1, 5);
    for (const Case& c : cases) {
        // The old row and the compiled formula both have to go; with either left over, the next
        // case could be checked against the previous text.
        DBHelper::ResetForTests();
        MyUtils::ResetFormulasForTests();
        Set("calc_stats_func", c.text);
        for (int i = 0; i < 200; ++i) {
            float b = base(rng);
            int l = level(rng), e = evolve(rng);
            // Narrowed to float once, at the very end. Rounding at a step in between could differ
            // in the last bit, and the comparison below allows no tolerance.
            float expected = static_cast<float>(c.direct(b, l, e));
            ASSERT_EQ(GameUtils::CalcStat(b, l, e), expected) << c.text << " with " << b << ", " << l << ", " << e;
        }
    }
}

TEST_F(FormulaTest, StaminaAndWorldCaps) {
    EXPECT_EQ(GameUtils::GetMaxStamina(), 45);
    DBHelper::SavePlayerId("p");
    auto row = std::make_shared<DBGameData>();
    row->uid = "r";
    row->playerUid = "p";
    // The boost is read from the current player's record, so the row needs the saved player id.
    // The added 5.9 is cut to 5, giving 45 + 5 = 50 where rounding would give 51.
    row->data = std::make_shared<DBUserProperty>();
    (*row->data->bp_boost)["energy_add"] = 5.9f;
    DBHelper::AddNewItem(row);
    EXPECT_EQ(GameUtils::GetMaxStamina(), 50);
    // The setting can lower the number of worlds but not raise it above 8: 12 still gives 8, while
    // 5 gives 5.
    EXPECT_EQ(GameUtils::GetMaxWorldAvail(), 8);
    Set("max_world", "12");
    EXPECT_EQ(GameUtils::GetMaxWorldAvail(), 8);
    Set("max_world", "5");
    EXPECT_EQ(GameUtils::GetMaxWorldAvail(), 5);
}

TEST(GameUtilsTest, PowerAndDamageHelpers) {
    // With damage 200 and no reload the power is 45 * 200 / 100 = 90. A reload lowers the 45
    // first: the next case takes off 45 / 6 = 7.5 and leaves 37.5 at damage 100.
    EXPECT_FLOAT_EQ(GameUtils::CalcTotalPower(200, 3, 0, 30), 90);  // no reload: 45 * dmg / 100
    EXPECT_NEAR(GameUtils::CalcTotalPower(100, 2, 1, 10), (45 - 45.0 / 6.0) * 1.0, 1e-4);
    EXPECT_FLOAT_EQ(GameUtils::CalcDPS(10, 4), 40);
    // The second argument is a bonus in percent on top of the full damage: 100 plus 50 percent is
    // 150.
    EXPECT_FLOAT_EQ(GameUtils::CalcCritDmg(100, 50), 150);
    EXPECT_FLOAT_EQ(GameUtils::CalcEnemyDetectRange(12, 99), 12);
}

// A chance of 0 never crits; 100 always does; otherwise a draw below the chance crits.
TEST(GameUtilsTest, CritDraw) {
    struct Case {
        float chance;
        int draw;
        bool crit;
    };
    // Draws run from 0 to 99 and must be strictly below the chance. A chance of 1 therefore crits
    // on 0 alone, 99 misses only on 99, and 150 acts like 100.
    const Case cases[] = {{0, 0, false},  {0, 99, false},  {1, 0, true},    {1, 1, false},
                          {99, 98, true}, {99, 99, false}, {100, 99, true}, {150, 99, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GameUtils::CalcCanCritDmg(c.chance, c.draw), c.crit) << c.chance << "/" << c.draw;
    // From here the draw is left out and made by the function itself. The seed makes the run
    // repeatable, though chances of 0 and 100 must hold for any draw.
    GameUtils::SeedRandom(1);
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(GameUtils::CalcCanCritDmg(0));
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(GameUtils::CalcCanCritDmg(100));
}

TEST(GameUtilsTest, BossActsDamageTypesAndRarityColours) {
    struct Act {
        const char* boss;
        int act;
    };
    // The last three names show the default: a name without an act of its own belongs to act 1.
    const Act acts[] = {
        {"Destroyer", 2}, {"BigSharky", 4},  {"Sheriff", 2},    {"TheHeart", 3}, {"PiratesCaptain", 4},
        {"PyroBat", 3},   {"Demolisher", 5}, {"Devastator", 5}, {"Gremlin", 6},  {"Ymir", 6},
        {"None", 1},      {"Mantys", 1},     {"Garm", 1}};
    for (const Act& a : acts) EXPECT_EQ(GameUtils::GetActOfBoss(a.boss), a.act) << a.boss;

    EXPECT_EQ(GameUtils::GetDamType("Laser"), DamType::Laser);
    EXPECT_EQ(GameUtils::GetDamType("Electric"), DamType::Electric);
    EXPECT_EQ(GameUtils::GetDamType("Fire"), DamType::Burn);
    // "Shotgun" is no damage type of its own and ends up as Bullet.
    EXPECT_EQ(GameUtils::GetDamType("Shotgun"), DamType::Bullet);

    EXPECT_EQ(GameUtils::GetColorCodeOfQuality(0), "BFBFBF");
    EXPECT_EQ(GameUtils::GetColorCodeOfQuality(6), "000000");
    // Qualities 0 to 6 are the valid range; 7 and -1 lie just outside it and share one fallback
    // colour.
    EXPECT_EQ(GameUtils::GetColorCodeOfQuality(7), "556a75");
    EXPECT_EQ(GameUtils::GetColorCodeOfQuality(-1), "556a75");
    EXPECT_EQ(GameUtils::GetColorOfQuality(2), MyUtils::ParseColor("00C0FF"));
    // Text that is not a hex colour gives white instead of an error.
    EXPECT_EQ(GameUtils::GetColorFromHex("zzz"), engine::Color::White());
}
