/*
 * Checks number parsing and formatting that must give the same result whatever locale the process
 * runs in. The parsers return a flag and write through a reference, which the int and float tables
 * check is left alone on failure. The formatters give text that the parsers read back to the same
 * value. The last test repeats the main cases with a comma locale installed.
 */
#include "engine/platform/Invariant.h"

#include <clocale>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Spaces at the ends and one leading sign are allowed, but the rest must be digits to the end of
// the text. 2147483648 is one above the largest int and is refused rather than wrapped or clamped.
TEST(Invariant, ParseInt) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-17", true, -17},
        {"+5", true, 5},
        {" 12 ", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"2147483648", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"12abc", false, 0},
        {"0x10", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        // A value that no row expects, so any write on failure would show.
        int value = -999;
        EXPECT_EQ(TryParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -999) << "out is untouched on failure: " << c.text;
    }
}

TEST(Invariant, ParseLong) {
    int64_t value = 0;
    EXPECT_TRUE(TryParseLong("9223372036854775807", value));
    EXPECT_EQ(value, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(TryParseLong("-638400000000000000", value));
    EXPECT_EQ(value, -638400000000000000LL);
    EXPECT_FALSE(TryParseLong("9223372036854775808", value));
    EXPECT_FALSE(TryParseLong("1e5", value));
}

// The words inf and NaN and hexadecimal floats are refused although strtod reads them. 1e400 is
// beyond the range of double and fails instead of becoming infinity.
TEST(Invariant, ParseFloat) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1.5", true, 1.5},   {"-0.25", true, -0.25}, {"+3", true, 3},       {"10", true, 10},
        {".5", true, 0.5},    {"5.", true, 5},        {"1e3", true, 1000},   {"2.5E-2", true, 0.025},
        {" 7.5 ", true, 7.5}, {"1,5", false, 0},      {"1,000.5", false, 0}, {"", false, 0},
        {"abc", false, 0},    {"inf", false, 0},      {"NaN", false, 0},     {"0x1p3", false, 0},
        {"1e400", false, 0},  {"1.5.2", false, 0},    {"--1", false, 0},     {"1e", false, 0},
    };
    for (const Case& c : cases) {
        double value = -999;
        EXPECT_EQ(TryParseFloat(c.text, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.ok ? c.value : -999) << c.text;
    }
    float single = 0;
    EXPECT_TRUE(TryParseFloat("0.1", single));
    EXPECT_EQ(single, 0.1f);
}

// The text is the shortest that reads back as the same number, so 0.1 stays "0.1" and a third
// needs sixteen digits. 100000 is written out in full, while 1e21 takes an exponent.
TEST(Invariant, Format) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {100000, "100000"},
        {1e21, "1e+21"},
        {123.456, "123.456"},
        {1.0 / 3, "0.3333333333333333"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    // A float is formatted at its own precision; widened to double first, it would show the digits
    // 1.10000002384.
    EXPECT_EQ(FormatFloat(1.1f), "1.1");
    EXPECT_EQ(FormatFloat(3), "3");
    EXPECT_EQ(FormatInt(-9000000000LL), "-9000000000");
    // Compared for exact equality, not nearness, since the round trip must lose nothing.
    for (double v : {0.1, 1.0 / 3, 123456.789, -1e-7}) {
        double back = 0;
        ASSERT_TRUE(TryParseFloat(FormatFloat(v), back));
        EXPECT_EQ(back, v) << "round trip of " << FormatFloat(v);
    }
}

// Grouping by three with '.' would make 1234567 read 1.234.567 through a stream that uses this
// facet.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(Invariant, IgnoresTheProcessLocale) {
    // A global C++ locale with ',' as decimal point, and a C locale like it when the system has one:
    // iostreams, printf and strtod would follow them.
    std::locale savedLocale = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // Called with null, setlocale only reports the current setting. The text is copied because
    // later calls may overwrite it.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    std::string saved = previous ? previous : "C";
    // Takes the first locale that is installed. A failed call changes nothing, so on a system with
    // none of them the C++ locale alone is tested.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
        if (std::setlocale(LC_ALL, name)) break;
    }
    double value = 0;
    EXPECT_TRUE(TryParseFloat("2.5", value));
    EXPECT_EQ(value, 2.5);
    EXPECT_FALSE(TryParseFloat("2,5", value));
    EXPECT_EQ(FormatFloat(2.5), "2.5");
    EXPECT_EQ(FormatFloat(1234567.5), "1234567.5");
    EXPECT_EQ(FormatInt(1234567), "1234567");
    // Both settings are process-wide and must be put back for later tests. The checks above do not
    // end the test when they fail, so this point is still reached.
    std::setlocale(LC_ALL, saved.c_str());
    std::locale::global(savedLocale);
}

}  // namespace
