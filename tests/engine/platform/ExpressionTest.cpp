/*
 * Checks the formula evaluator in its two steps: Compile reads a text with a list of variable
 * names, and Evaluate takes one value for each name, in the order of that list. Bad text is
 * reported by Compile and a wrong count of values by Evaluate, both as ExpressionError. Random
 * draws come from one source that SeedRandom resets for all formulas, while copies of a formula
 * give their results independently of each other.
 */
#include "engine/platform/Expression.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using engine::Expression;
using engine::ExpressionError;

TEST(Expression, GameFormulasWithTheirDefaults) {
    // At level 11 this is 500 + 10 * 10 = 600.
    Expression exp = Expression::Compile("500+(player_level-1)*10", {"player_level"});
    EXPECT_DOUBLE_EQ(exp.Evaluate({1}), 500);
    EXPECT_DOUBLE_EQ(exp.Evaluate({11}), 600);

    Expression stats =
        Expression::Compile("base_stat*1.07^(level-1)*(1+(evolve-1)*0.09)", {"base_stat", "level", "evolve"});
    // Compared with a tolerance because 1.07 and 0.09 have no exact binary form. Level 2
    // multiplies by 1.07 once, and evolve 2 multiplies by 1.09.
    EXPECT_NEAR(stats.Evaluate({100, 1, 1}), 100, 1e-9);
    EXPECT_NEAR(stats.Evaluate({100, 2, 1}), 107, 1e-9);
    EXPECT_NEAR(stats.Evaluate({100, 1, 2}), 109, 1e-9);
}

// The rows fix the choices that differ between formula languages. Power binds tighter than a
// leading minus, so -x^2 at 3 is -9, and it groups from the right, so 2^3^2 is 2^9 = 512. Halves
// round away from zero, so -2.5 gives -3.
TEST(Expression, OperatorsConstantsAndFunctions) {
    struct Case {
        const char* text;
        double x;
        double expected;
    };
    const Case cases[] = {
        {"2+3*4", 0, 14},
        {"2*3^2", 0, 18},
        {"-x^2", 3, -9},
        {"(1+2)*(3+4)/7", 0, 3},
        {"10-4-3", 0, 3},
        {"2^3^2", 0, 512},
        {"PI", 0, M_PI},
        {"e", 0, M_E},
        {"sqrt(x)", 16, 4},
        {"abs(x)", -2.5, 2.5},
        {"ln(e^2)", 0, 2},
        {"floor(x)", -1.5, -2},
        {"ceiling(x)", 1.2, 2},
        {"round(x)", 2.5, 3},
        {"round(x)", -2.5, -3},
        {"round(x, 2)", 1.23456, 1.23},
        {"sin(PI/2)", 0, 1},
        {"cos(0)", 0, 1},
        {"tan(0)", 0, 0},
        {"asin(1)", 0, M_PI / 2},
        {"acos(1)", 0, 0},
        {"atan(1)", 0, M_PI / 4},
        {"atan2(1, 1)", 0, M_PI / 4},
        {"min(x, 3)", 5, 3},
        {"max(x, 3, 9, 4)", 5, 9},
        {"min(x)", 5, 5},
        {"x*1.5e2", 2, 300},
        {"count*10+5", 3, 35},
    };
    for (const Case& c : cases) {
        // A formula may use only the names it was compiled with, so the row's text decides which
        // one is declared.
        const char* name = std::string(c.text).find("count") != std::string::npos ? "count" : "x";
        Expression exp = Expression::Compile(c.text, {name});
        EXPECT_NEAR(exp.Evaluate({c.x}), c.expected, 1e-9) << c.text;
    }
}

// The same seed must give the same ten draws, even through a formula compiled after seeding. One
// draw taken while compiling would shift the second sequence by one.
TEST(Expression, RndIsUniformAndSeedable) {
    Expression exp = Expression::Compile("rnd()", {});
    Expression::SeedRandom(99);
    std::vector<double> first;
    for (int i = 0; i < 10; ++i) {
        double v = exp.Evaluate({});
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
        first.push_back(v);
    }
    EXPECT_NE(first[0], first[1]) << "rnd must not be folded into a constant";
    Expression::SeedRandom(99);
    Expression again = Expression::Compile("rnd()", {});  // compiling must not draw from the source
    for (double v : first) EXPECT_EQ(again.Evaluate({}), v);
}

// Calls with too few or too many arguments and names missing from the list fail here as well,
// before any value is given. "1,5" shows that a comma is not a decimal point.
TEST(Expression, UnreadableTextThrowsAtCompile) {
    const char* bad[] = {"",    "   ", "1+",     "(1+2",     "2**3",        "foo(1)", "unknown_var*2",
                         "1,5", "x y", "sqrt()", "atan2(1)", "round(1,2,3)"};
    for (const char* text : bad) EXPECT_THROW(Expression::Compile(text, {"x"}), ExpressionError) << text;
}

// A missing value is not taken as zero, and a surplus one is not ignored.
TEST(Expression, WrongNumberOfValuesThrows) {
    Expression exp = Expression::Compile("a+b", {"a", "b"});
    EXPECT_THROW(exp.Evaluate({1}), ExpressionError);
    EXPECT_THROW(exp.Evaluate({1, 2, 3}), ExpressionError);
    EXPECT_DOUBLE_EQ(exp.Evaluate({1, 2}), 3);
}

TEST(Expression, VariablesFollowTheOrderOfTheNameList) {
    // The list puts b first, so b is 1 and a is 10. Binding by first appearance in the text would
    // give -9.
    Expression exp = Expression::Compile("a-b", {"b", "a"});
    EXPECT_DOUBLE_EQ(exp.Evaluate({1, 10}), 9);
}

TEST(Expression, CopiesAndMovesKeepWorkingIndependently) {
    Expression original = Expression::Compile("x*2", {"x"});
    Expression copy = original;
    std::vector<Expression> many;
    for (int i = 0; i < 20; ++i) many.push_back(copy);  // the vector reallocates and moves them
    Expression moved = std::move(copy);
    Expression assigned = Expression::Compile("0", {});
    // Assigning over a formula that already holds another one must replace it fully.
    assigned = original;

    EXPECT_DOUBLE_EQ(original.Evaluate({1}), 2);
    EXPECT_DOUBLE_EQ(moved.Evaluate({2}), 4);
    EXPECT_DOUBLE_EQ(assigned.Evaluate({3}), 6);
    for (size_t i = 0; i < many.size(); ++i) EXPECT_DOUBLE_EQ(many[i].Evaluate({double(i)}), 2.0 * i);
    EXPECT_DOUBLE_EQ(original.Evaluate({5}), 10) << "evaluating copies does not disturb the original";
    // The moved-from object is used on purpose.
    EXPECT_THROW(copy.Evaluate({1}), ExpressionError) << "a moved-from formula reports it, not crashes";
}

}  // namespace
