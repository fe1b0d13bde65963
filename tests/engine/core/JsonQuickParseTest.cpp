#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>

#include "engine/core/JsonLimits.h"
#include "engine/core/JsonQuickParse.h"

using engine::json::QuickParse;
using engine::json::QuickParseOrdered;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace {

// Same kinds all the way down (an unsigned 5 and a signed 5 compare equal as values, but code that
// asks is_number_unsigned would see the difference) and the same text, which tells every number apart.
template <typename J>
bool KindsMatch(const J& a, const J& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !KindsMatch(*ia, *ib)) return false;
    } else if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!KindsMatch(a[i], b[i])) return false;
    }
    return true;
}

template <typename J>
std::optional<J> Quick(const std::string& text) {
    if constexpr (std::is_same_v<J, Json>)
        return QuickParse(text);
    else
        return QuickParseOrdered(text);
}

// Both document kinds: sorted members, and members in the order of the text.
template <typename J>
void ExpectSameAs(const std::string& text, const std::string& label) {
    std::optional<J> quick = Quick<J>(text);
    ASSERT_TRUE(quick.has_value()) << label << ": not taken";
    const J general = J::parse(text);
    EXPECT_TRUE(KindsMatch(*quick, general)) << label;
    EXPECT_EQ(quick->dump(), general.dump()) << label;
}

void ExpectSameAsGeneralParser(const std::string& text, const std::string& label) {
    ExpectSameAs<Json>(text, label);
    ExpectSameAs<OrderedJson>(text, label + " (ordered)");
}

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(JsonQuickParse, BuildsWhatTheGeneralParserBuilds) {
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"nested containers", R"({"b": [1, {"c": []}, {}], "a": {"x": null, "y": true, "z": false}})"},
        {"whole numbers keep their kinds", "[0, -0, 5, -5, 18446744073709551615, -9223372036854775808]"},
        {"fractions and exponents are doubles", "[1.5, -0.0, 1e3, 2E+2, -2.5E-3, 0.1, 123456789.123456789]"},
        {"one-letter escapes", R"(["a\"b", "c\\d", "e\/f", "\b\f\n\r\t"])"},
        {"a repeated key keeps its last value", R"({"k": 1, "k": [2], "j": 0})"},
        {"members out of order", R"({"z": 1, "a": {"y": 2, "b": 3}, "m": [{"q": 0, "c": 1}]})"},
        {"space around everything", " \t\r\n{ \"a\" :\n[ 1 , 2 ] }\n "},
        {"a scalar alone", "42"},
        {"a string alone", "\"plain\""},
        {"nesting at the limit", Nested(64)},
    };
    for (const auto& c : cases) ExpectSameAsGeneralParser(c.text, c.label);
}

// The double a fraction is read as, bit for bit against the correctly rounded conversion of its text.
void ExpectCorrectlyRounded(const std::string& number) {
    std::optional<Json> quick = QuickParse("[" + number + "]");
    ASSERT_TRUE(quick.has_value()) << number;
    double expected = 0;
    ASSERT_EQ(std::from_chars(number.data(), number.data() + number.size(), expected).ec, std::errc()) << number;
    EXPECT_EQ(std::bit_cast<std::uint64_t>((*quick)[0].get<double>()), std::bit_cast<std::uint64_t>(expected))
        << number;
}

TEST(JsonQuickParse, FractionsAreTheCorrectlyRoundedDouble) {
    // Around the limits of the short exact reading: 15 digits and powers of ten up to 22 either way, and
    // just past them, where the general conversion takes over.
    for (const char* number : {"0.1", "-0.0", "0.000", "1.5e0", "0.0001234", "-12.75", "3.14159265358979",
                               "314159265358979.3", "0.123456789012345", "0.1234567890123456", "9.99999999999999e22",
                               "1e22", "1e23", "1e-22", "1e-23", "4.5e-20", "123456789012345e7", "1.7976931348623157e308",
                               "4.9e-324", "2.2250738585072014e-308", "0.30000000000000004", "1E+5", "5e-0",
                               "100000000000000000000000.5", "0.000000000000000000000000001"})
        ExpectCorrectlyRounded(number);
    // Content numbers: a few digits, a point anywhere among them, sometimes an exponent.
    std::mt19937 random(1);
    for (int i = 0; i < 20000; ++i) {
        std::string digits = std::to_string(random() % 100000000) + std::to_string(random() % 100000000);
        digits.resize(1 + random() % digits.size());
        const size_t point = 1 + random() % digits.size();
        std::string number = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." +
                             (point < digits.size() ? digits.substr(point) : "0");
        if (random() % 3 == 0) number += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        ExpectCorrectlyRounded(number);
    }
}

TEST(JsonQuickParse, LeavesEverythingElseToTheGeneralParser) {
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"a \\u escape", R"(["caf\u00e9"])"},
        {"a byte outside ASCII", "[\"caf\xc3\xa9\"]"},
        {"a raw control character", "[\"a\tb\"]"},
        {"an unknown escape", R"(["\q"])"},
        {"nesting past the limit", Nested(65)},
        {"a whole number too large", "[18446744073709551616]"},
        {"a negative number too large", "[-9223372036854775809]"},
        {"a double out of range", "[1e400]"},
        {"a leading zero", "[01]"},
        {"a bare point", "[1.]"},
        {"no digit before the point", "[.5]"},
        {"a lone minus", "[-]"},
        {"an empty exponent", "[1e]"},
        {"a trailing comma", "[1, 2,]"},
        {"a trailing comma in an object", R"({"a": 1,})"},
        {"a key that is not a string", "{a: 1}"},
        {"a missing colon", R"({"a" 1})"},
        {"text after the value", "{} x"},
        {"two values", "1 2"},
        {"an unterminated string", "[\"abc"},
        {"an unclosed array", "[1, 2"},
        {"a misspelt literal", "[tru]"},
        {"a comment", "[1] // note"},
        {"nothing at all", ""},
        {"only space", "  \n"},
        {"a byte-order mark", "\xef\xbb\xbf{}"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(QuickParse(c.text).has_value()) << c.label;
        EXPECT_FALSE(QuickParseOrdered(c.text).has_value()) << c.label;
    }
}

// The game's own content is what this reader is for: every file of it must come out exactly as the
// general parser makes it.
TEST(JsonQuickParse, ReadsEveryContentFileAsTheGeneralParserDoes) {
    namespace fs = std::filesystem;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(GAME_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!Json::accept(text.str())) continue;
        ExpectSameAsGeneralParser(text.str(), entry.path().string());
        ++files;
    }
    EXPECT_GT(files, 0u);
}

// The guarded parse takes the quick way where it can and the general one for the rest: the same value
// either way, and the same refusal of text that is not JSON or nests too deeply.
TEST(JsonQuickParse, GuardedParseGivesTheGeneralParsersValue) {
    const struct {
        const char* label;
        std::string text;
        bool valid;
    } cases[] = {
        {"plain content", R"({"b": [1, -2, 3.5], "a": {"k": "v", "k": null}})", true},
        {"a \\u escape (general parser)", R"(["caf\u00e9", 1])", true},
        {"a byte outside ASCII (general parser)", "[\"caf\xc3\xa9\"]", true},
        {"nesting at the limit", Nested(64), true},
        {"nesting past the limit", Nested(65), false},
        {"past the limit with a \\u escape", "[\"\\u00e9\"," + Nested(65) + "]", false},
        {"malformed", "{\"a\": }", false},
        {"nothing at all", "", false},
    };
    for (const auto& c : cases) {
        const Json parsed = engine::json::ParseWithin(c.text);
        if (!c.valid) {
            EXPECT_TRUE(parsed.is_discarded()) << c.label;
            continue;
        }
        const Json general = Json::parse(c.text);
        EXPECT_TRUE(KindsMatch(parsed, general)) << c.label;
        EXPECT_EQ(parsed.dump(), general.dump()) << c.label;
    }
}
