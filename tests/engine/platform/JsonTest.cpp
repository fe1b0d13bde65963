/*
 * Checks the JSON helpers through two sample records whose members are read and written one by one
 * with Read and Write. ParseData fills a record from a parsed document and leaves a field as it
 * was when its member is absent or has the wrong type; ConvertToJSON builds the document in the
 * order of its Write calls. NullMode decides what a null means in both directions. The remaining
 * tests cover Parse, ParseOrdered and Dump on broken, deeply nested or badly encoded text.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

namespace {

using engine::json::NullMode;
using nlohmann::json;
using nlohmann::ordered_json;

// A nested record, reached through the same ParseData and ConvertToJSON pair when Record reads or
// writes it as a member.
struct Inner {
    int level = 1;
    std::string name = "none";

    // A template because the two document kinds, sorted and ordered, are different types.
    template <class J>
    void ParseData(const J& obj, NullMode mode) {
        engine::json::Read(obj, "level", level, mode);
        engine::json::Read(obj, "name", name, mode);
    }
    ordered_json ConvertToJSON(NullMode mode) const {
        ordered_json obj = ordered_json::object();
        engine::json::Write(obj, "level", level, mode);
        engine::json::Write(obj, "name", name, mode);
        return obj;
    }
};

// Has one field for each kind of value the helpers support. Several defaults are deliberately not
// zero or empty, so that a field left alone can be told from one that was reset.
struct Record {
    int count = 7;
    int64_t big = 0;
    float speed = 1.5f;
    double ratio = 0;
    bool active = false;
    std::string title = "default";
    std::optional<int> bonus = 3;
    std::vector<int> list;
    // JSON member names are strings, so the integer keys are written as text and turned back into
    // numbers on reading.
    std::map<int, std::string> names;
    std::map<std::string, int> counters;
    Inner inner;
    // Empty by default; reading an object into it creates the Inner.
    std::shared_ptr<Inner> extra;
    engine::DateTime when;

    template <class J>
    void ParseData(const J& obj, NullMode mode) {
        using engine::json::Read;
        Read(obj, "count", count, mode);
        Read(obj, "big", big, mode);
        Read(obj, "speed", speed, mode);
        Read(obj, "ratio", ratio, mode);
        Read(obj, "active", active, mode);
        Read(obj, "title", title, mode);
        Read(obj, "bonus", bonus, mode);
        Read(obj, "list", list, mode);
        Read(obj, "names", names, mode);
        Read(obj, "counters", counters, mode);
        Read(obj, "inner", inner, mode);
        Read(obj, "extra", extra, mode);
        Read(obj, "when", when, mode);
    }
    ordered_json ConvertToJSON(NullMode mode) const {
        using engine::json::Write;
        // An ordered object keeps members in the order they are added, so the calls that follow
        // fix the order of the output text.
        ordered_json obj = ordered_json::object();
        Write(obj, "count", count, mode);
        Write(obj, "big", big, mode);
        Write(obj, "speed", speed, mode);
        Write(obj, "ratio", ratio, mode);
        Write(obj, "active", active, mode);
        Write(obj, "title", title, mode);
        Write(obj, "bonus", bonus, mode);
        Write(obj, "list", list, mode);
        Write(obj, "names", names, mode);
        Write(obj, "counters", counters, mode);
        Write(obj, "inner", inner, mode);
        Write(obj, "extra", extra, mode);
        Write(obj, "when", when, mode);
        return obj;
    }
};

Record ParseRecord(std::string_view text, NullMode mode) {
    auto parsed = engine::json::Parse(text);
    // The ASSERT macros cannot be used in a function that returns a value, so a failed parse is
    // recorded here and a default record returned.
    EXPECT_TRUE(parsed.has_value()) << text;
    Record record;
    if (parsed) record.ParseData(*parsed, mode);
    return record;
}

// The numbers are picked for their types: 9000000000 does not fit in 32 bits, and a whole 3 must
// be accepted for a double. The unknown member holds nested data that has to be passed over.
TEST(JsonRead, ReadsEveryFieldTypeAndIgnoresUnknownMembers) {
    Record r = ParseRecord(R"({"count": 12, "big": 9000000000, "speed": 2.25, "ratio": 3, "active": true,
        "title": "hi", "bonus": 5, "list": [1, 2, 3], "names": {"10": "ten", "-2": "minus two"},
        "counters": {"a": 1}, "inner": {"level": 4}, "extra": {"name": "x"}, "unknown": [1, {"deep": null}],
        "when": "2024-02-29T13:45:10"})",
                           NullMode::Skip);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.big, 9000000000LL);
    EXPECT_FLOAT_EQ(r.speed, 2.25f);
    EXPECT_DOUBLE_EQ(r.ratio, 3.0);
    EXPECT_TRUE(r.active);
    EXPECT_EQ(r.title, "hi");
    EXPECT_EQ(r.bonus, 5);
    EXPECT_EQ(r.list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.names, (std::map<int, std::string>{{10, "ten"}, {-2, "minus two"}}));
    EXPECT_EQ(r.counters, (std::map<std::string, int>{{"a", 1}}));
    EXPECT_EQ(r.inner.level, 4);
    EXPECT_EQ(r.inner.name, "none") << "absent member of a nested record keeps the constructor value";
    ASSERT_NE(r.extra, nullptr);
    EXPECT_EQ(r.extra->name, "x");
    EXPECT_EQ(r.when, engine::DateTime(2024, 2, 29, 13, 45, 10));
}

// Skip treats a null like an absent member, so the defaults stay. Keep takes it as a value:
// numbers become 0, text and lists become empty, and an optional loses its value. The nested
// record shows its constructor value, not zero.
TEST(JsonRead, NullModesDifferOnNullMembers) {
    const char* text = R"({"count": null, "title": null, "bonus": null, "list": null, "inner": null})";
    Record skip = ParseRecord(text, NullMode::Skip);
    EXPECT_EQ(skip.count, 7);
    EXPECT_EQ(skip.title, "default");
    EXPECT_EQ(skip.bonus, 3);

    Record keep = ParseRecord(text, NullMode::Keep);
    EXPECT_EQ(keep.count, 0);
    EXPECT_EQ(keep.title, "");
    EXPECT_FALSE(keep.bonus.has_value());
    EXPECT_TRUE(keep.list.empty());
    EXPECT_EQ(keep.inner.level, 1);
}

// Keep mode is used so that a wrong type can be told from a null, which would reset the field.
// Values are not converted or cut to fit: 3000000000 is too large for int and 1e300 for float. One
// bad element rejects a whole list, so [1, "two"] does not leave a list holding 1.
TEST(JsonRead, WrongTypesLeaveFieldsUntouched) {
    struct Case {
        const char* text;
    };
    const Case cases[] = {
        {R"({"count": "12"})"},       {R"({"count": 1.5})"},
        {R"({"count": 3000000000})"}, {R"({"count": true})"},
        {R"({"title": 5})"},          {R"({"active": 1})"},
        {R"({"list": [1, "two"]})"},  {R"({"names": {"x": "bad"}})"},
        {R"({"inner": [1]})"},        {R"({"when": "2024-13-01"})"},
        {R"({"bonus": "5"})"},        {R"({"speed": "fast"})"},
        {R"({"count": 1e43})"},       {R"({"speed": 1e300})"},
    };
    for (const Case& c : cases) {
        Record r = ParseRecord(c.text, NullMode::Keep);
        Record fresh;
        EXPECT_EQ(r.count, fresh.count) << c.text;
        EXPECT_EQ(r.title, fresh.title) << c.text;
        EXPECT_EQ(r.active, fresh.active) << c.text;
        EXPECT_EQ(r.list, fresh.list) << c.text;
        EXPECT_EQ(r.names, fresh.names) << c.text;
        EXPECT_EQ(r.inner.level, fresh.inner.level) << c.text;
        EXPECT_EQ(r.when, fresh.when) << c.text;
        EXPECT_EQ(r.bonus, fresh.bonus) << c.text;
        EXPECT_EQ(r.speed, fresh.speed) << c.text;
    }
}

// The value counts, not the spelling: 4.0 has no fraction, while 1.5 in the table above is
// refused.
TEST(JsonRead, WholeFloatIsAnInteger) {
    Record r = ParseRecord(R"({"count": 4.0})", NullMode::Keep);
    EXPECT_EQ(r.count, 4);
}

TEST(JsonRead, NonObjectInputIsIgnored) {
    Record r;
    r.ParseData(json::array({1, 2}), NullMode::Keep);
    EXPECT_EQ(r.count, 7);
}

TEST(JsonWrite, KeepWritesNullsAndSkipOmitsThem) {
    Record r;
    r.bonus.reset();
    ordered_json keep = r.ConvertToJSON(NullMode::Keep);
    // Checked first because operator[] on a changeable object adds a null for a missing name,
    // which would then pass the next check.
    ASSERT_TRUE(keep.contains("bonus"));
    EXPECT_TRUE(keep["bonus"].is_null());
    EXPECT_TRUE(keep["extra"].is_null());

    ordered_json skip = r.ConvertToJSON(NullMode::Skip);
    EXPECT_FALSE(skip.contains("bonus"));
    EXPECT_FALSE(skip.contains("extra"));
}

TEST(JsonWrite, TextKeepsDeclarationOrderFloatPointsAndIntKeys) {
    Record r;
    // Must come out as 1.1, not as the longer digits the float has when widened to double. The
    // ratio set to 2 must keep its ".0" so that it still reads as a floating-point number.
    r.speed = 1.1f;
    r.ratio = 2;
    r.names = {{3, "c"}};
    r.when = engine::DateTime(2023, 1, 2, 3, 4, 5, engine::DateTimeKind::Utc);
    std::string text = engine::json::Dump(r.ConvertToJSON(NullMode::Keep));
    EXPECT_EQ(text,
              R"({"count":7,"big":0,"speed":1.1,"ratio":2.0,"active":false,"title":"default","bonus":3,)"
              R"("list":[],"names":{"3":"c"},"counters":{},"inner":{"level":1,"name":"none"},"extra":null,)"
              R"("when":"2023-01-02T03:04:05Z"})");
}

TEST(JsonWrite, RoundTripGivesTheSameRecord) {
    Record r;
    r.count = -5;
    r.big = -9000000000LL;
    r.list = {4, 5};
    r.names = {{1, "a"}, {22, "b"}};
    r.extra = std::make_shared<Inner>();
    r.extra->level = 9;
    std::string text = engine::json::Dump(r.ConvertToJSON(NullMode::Keep));
    Record back = ParseRecord(text, NullMode::Keep);
    // Record has no equality operator, so the two are compared by the text they produce.
    EXPECT_EQ(engine::json::Dump(back.ConvertToJSON(NullMode::Keep)), text);
}

// The list includes text that stops too early and a complete object followed by one brace too
// many, so input left after the value is an error as well.
TEST(JsonParse, BrokenTextAnswersNulloptWithAReason) {
    const char* broken[] = {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"};
    for (const char* text : broken) {
        std::string error;
        EXPECT_FALSE(engine::json::Parse(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_FALSE(engine::json::ParseOrdered(text).has_value()) << text;
    }
    EXPECT_TRUE(engine::json::Parse("{\"a\": [1, 2.5, null]}").has_value());
}

// Plain text and text with escapes or UTF-8 (which take different readers inside) parse to what the
// general parser makes, in both document kinds; text nested too deeply is refused either way.
TEST(JsonParse, EveryTextGivesTheGeneralParsersValue) {
    // 65 arrays inside each other. The last row wraps the same text together with an escape, so
    // the other reader has to refuse it too.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const struct {
        const char* label;
        std::string text;
        bool valid;
    } cases[] = {
        {"plain", R"({"z": 1, "a": [true, -2, 0.5], "m": {"k": "v"}})", true},
        {"a repeated key", R"({"k": 1, "b": 2, "k": 3})", true},
        {"a \\u escape", R"({"name": "caf\u00e9", "z": 0})", true},
        {"UTF-8 text", "{\"name\": \"caf\xc3\xa9\", \"a\": 1}", true},
        {"nested too deeply", deep, false},
        {"too deep with a \\u escape", "[\"\\u00e9\", " + deep + "]", false},
    };
    for (const auto& c : cases) {
        auto sorted = engine::json::Parse(c.text);
        auto ordered = engine::json::ParseOrdered(c.text);
        ASSERT_EQ(sorted.has_value(), c.valid) << c.label;
        ASSERT_EQ(ordered.has_value(), c.valid) << c.label;
        // A refused text has no value to compare, and reading the empty optionals would be
        // undefined.
        if (!c.valid) continue;
        // Comparing dumps also covers member order and what becomes of a repeated key, whichever
        // value the general parser keeps.
        EXPECT_EQ(sorted->dump(), json::parse(c.text).dump()) << c.label;
        EXPECT_EQ(ordered->dump(), nlohmann::ordered_json::parse(c.text).dump()) << c.label;
    }
}

// The byte 0xff cannot occur in valid UTF-8, and the library's own dump throws on it by default.
// Here the readable part of the text must survive.
TEST(JsonDump, InvalidUtf8IsReplacedNotThrown) {
    json value = {{"name", std::string("bad\xff")}};
    std::string text;
    EXPECT_NO_THROW(text = engine::json::Dump(value));
    EXPECT_NE(text.find("bad"), std::string::npos);
}

}  // namespace
