// Period keys, durations, hashes and text formats of MyUtils and its helpers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "engine/core/Paths.h"

using engine::DateTime;
using engine::DateTimeKind;

namespace {

// Marks each time as UTC, so the expected keys and bounds do not hang on the time zone of the
// machine that runs the tests.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

}  // namespace

// A frame leaves out its start instant and takes in its end: with 6 hours, 06:00:00 is still index
// 0 and 06:00:01 is index 1, while 13:00 falls between 12:00 and 18:00 and gets index 2. The key
// is year, month, day and index without zero padding.
TEST(MyUtilsTest, TimeFrames) {
    struct Case {
        const char* name;
        int hours;
        DateTime time;
        int index;
        const char* key;
    };
    const Case cases[] = {
        {"boundary belongs to the earlier frame", 6, Utc(2026, 3, 7, 6, 0, 0), 0, "2026_3_7_0"},
        {"just past the boundary", 6, Utc(2026, 3, 7, 6, 0, 1), 1, "2026_3_7_1"},
        {"third frame", 6, Utc(2026, 3, 7, 13, 0, 0), 2, "2026_3_7_2"},
        {"interval not dividing the day", 5, Utc(2026, 3, 7, 21, 0, 0), 0, "2026_3_7_0"},
        {"last half second of the day", 24, Utc(2026, 3, 7, 23, 59, 59).AddMilliseconds(500), 0,
         "2026_3_7_0"},
        {"zero interval", 0, Utc(2026, 3, 7, 12, 0, 0), 0, "2026_3_7_0"},
        {"negative interval", -1, Utc(2026, 12, 31, 12, 0, 0), 0, "2026_12_31_0"},
    };
    for (const Case& c : cases) {
        TimeFrame f = MyUtils::GetTimeFrame(c.hours, c.time);
        EXPECT_EQ(f.index, c.index) << c.name;
        EXPECT_EQ(f.key, c.key) << c.name;
        // Holds for the fallback frames too, since those start at midnight of the same day.
        EXPECT_LE(f.start, c.time) << c.name;
    }
    // Four 5-hour frames end at 20:00 and a fifth would run past midnight, so 21:00 gets the whole
    // day with index 0. The end is 23:59:59, a whole second, not the next midnight.
    TimeFrame fallback = MyUtils::GetTimeFrame(5, Utc(2026, 3, 7, 21, 0, 0));
    EXPECT_EQ(fallback.start, Utc(2026, 3, 7, 0, 0, 0));
    EXPECT_EQ(fallback.end, Utc(2026, 3, 7, 23, 59, 59));
}

// Frames are counted through from 2000-01-01 00:00 and do not restart each day. 13:00 on 2 January
// is hour 37, and 37 / 6 gives frame 6, which runs from hour 36 (12:00) to hour 42 (18:00).
TEST(MyUtilsTest, HoursSince2000Frames) {
    EXPECT_EQ(MyUtils::GetTimeFrameHoursSince2000(6, Utc(2000, 1, 1, 5, 59, 0)).key, "h_0");
    TimeFrame f = MyUtils::GetTimeFrameHoursSince2000(6, Utc(2000, 1, 2, 13, 0, 0));
    EXPECT_EQ(f.key, "h_6");
    EXPECT_EQ(f.start, Utc(2000, 1, 2, 12, 0, 0));
    EXPECT_EQ(f.end, Utc(2000, 1, 2, 18, 0, 0));
    // An interval of zero must give index 0 instead of a division by zero.
    EXPECT_EQ(MyUtils::GetTimeFrameHoursSince2000(0, Utc(2010, 1, 1, 0, 0, 0)).index, 0);
}

// The result is in whole minutes: 1.5h is 1.5 * 60 = 90 and 2d is 2 * 1440 = 2880. A missing unit,
// a missing number, an unknown unit or a decimal comma gives 0, and so does 0.01m, so a caller
// cannot tell bad text from a tiny duration. A minus sign is kept.
TEST(MyUtilsTest, ParseTime) {
    struct Case {
        const char* text;
        int minutes;
    };
    const Case cases[] = {{"1.5h", 90}, {"2d", 2880}, {"30m", 30}, {"3d", 4320}, {"12h", 720}, {"30", 0},
                          {"m", 0},     {"", 0},      {"5s", 0},   {"1,5h", 0},  {"-1h", -60}, {"0.01m", 0}};
    for (const Case& c : cases) EXPECT_EQ(MyUtils::ParseTime(c.text), c.minutes) << '"' << c.text << '"';
}

TEST(MyUtilsTest, TimeTexts) {
    EXPECT_EQ(MyUtils::ConvertSecondsToTime(75), "01:15");
    EXPECT_EQ(MyUtils::ConvertSecondsToTime(5), "00:05");
    // A fraction that rounds up carries into the minutes instead of showing a 60th second.
    EXPECT_EQ(MyUtils::ConvertSecondsToTime(119.6), "02:00");
    // The half rounds up, so 59.5 becomes 60 seconds and carries over; 3599.4 below rounds down to
    // 3599, which is 59 * 60 + 59.
    EXPECT_EQ(MyUtils::ConvertSecondsToTime(59.5), "01:00");
    EXPECT_EQ(MyUtils::ConvertSecondsToTime(3599.4), "59:59");
    // The argument is in minutes here: 125 is 2 * 60 + 5. Below one hour the hour part is left
    // out.
    EXPECT_EQ(MyUtils::FormatTimeMinutes(125), "2h5m");
    EXPECT_EQ(MyUtils::FormatTimeMinutes(59), "59m");
    // The argument is in seconds, and the minutes stay even when they are zero; only the hours are
    // dropped.
    EXPECT_EQ(MyUtils::FormatTimeSeconds(59), "0m59s");
    EXPECT_EQ(MyUtils::FormatTimeSeconds(3661), "1h1m1s");
    // Takes minutes again: 1500 is 1440 + 60, one day and one hour. The day form has a space and a
    // capital D, the shorter forms have neither.
    EXPECT_EQ(MyUtils::FormatTimeDayOrHour(1500), "1D 1h");
    EXPECT_EQ(MyUtils::FormatTimeDayOrHour(61), "1h1m");
    EXPECT_EQ(MyUtils::FormatTimeDayOrHour(5), "5m");
}

TEST(MyUtilsTest, AClockTextReadsAsTheFormatOfEachTime) {
    // A clock read frame by frame, jumping back (a new room) and past the rounding edges: the kept text is
    // the one formatted afresh every time.
    ClockText clock;
    // The steps around 0.5 and 59.5 change the shown second within a tiny move, 3.0 comes twice to
    // ask for an unchanged text, and -2.0 covers a time below zero.
    for (double seconds : {0.0, 0.2, 0.49, 0.5, 0.51, 1.4, 59.49, 59.5, 60.0, 119.6, 3.0, 3.0, -2.0, 3599.4, 3599.5}) {
        SCOPED_TRACE(seconds);
        // One clock serves the whole loop, so a text kept too long from an earlier step would show
        // up here.
        EXPECT_EQ(clock.Of(seconds), MyUtils::ConvertSecondsToTime(seconds));
    }
}

TEST(MyUtilsTest, HashesOfUtf8Text) {
    EXPECT_EQ(MyUtils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MyUtils::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MyUtils::SHA256Sum("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // MD5 gives 16 bytes, written as 32 hex digits whatever the input length; the digest itself is
    // not checked for this non-ASCII text.
    EXPECT_EQ(MyUtils::Md5Sum("\xc3\xa9").size(), 32u);
}

// Shortening starts at 100000, so 99999 and 1000 stay in full. The size without the sign picks the
// letter, which gives -150K for -150000, and 2500000 reads 2M, not 3M. The 3200000000 case is
// beyond a 32-bit int.
TEST(MyUtilsTest, AbbreviateNumber) {
    struct Case {
        double number;
        const char* text;
    };
    const Case cases[] = {{99999, "99999"},   {100000, "100K"}, {150000, "150K"},   {2500000, "2M"},
                          {-150000, "-150K"}, {1000, "1000"},   {3200000000, "3B"}, {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(AbbrevationUtils::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST(MyUtilsTest, ColoursAndPrices) {
    // The flag picks white for true and red for false; the price may come as a number or as ready
    // text.
    EXPECT_EQ(MyUtils::FormatPriceColor(50, true), "<color='#FFFFFF'>50</color>");
    EXPECT_EQ(MyUtils::FormatPriceColor("50", false), "<color='#FF0000'>50</color>");
    EXPECT_EQ(MyUtils::ParseColor("FF0000"), engine::Color(1, 0, 0));
    // The leading hash is optional, and in the three-digit form each digit stands for a doubled
    // pair, so f00 equals FF0000.
    EXPECT_EQ(MyUtils::ParseColor("#f00"), engine::Color(1, 0, 0));
    // With eight digits the last pair is the alpha: hex 80 is 128, out of 255.
    EXPECT_EQ(MyUtils::ParseColor("00000080").a, 128.0f / 255.0f);
    EXPECT_EQ(MyUtils::ParseColor("red"), engine::Color(1, 0, 0));
    // Unknown names and a wrong digit count both give black, so a failed parse looks the same as a
    // real black.
    EXPECT_EQ(MyUtils::ParseColor("nonsense"), engine::Color::Black());
    EXPECT_EQ(MyUtils::ParseColor("#12345"), engine::Color::Black());
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("USD"), "$");
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("XXX"), "");
    EXPECT_DOUBLE_EQ(MyUtils::ConvertBytesToMb(3 * 1024 * 1024), 3.0);
}

TEST(MyUtilsTest, CaseChangesTouchOnlyAsciiLetters) {
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"Retry", "RETRY", "retry"},
        {"ic_Hero_07", "IC_HERO_07", "ic_hero_07"},
        {"", "", ""},
        // UTF-8 bytes pass through unchanged.
        {"caf\xc3\xa9 Zo\xc3\xab", "CAF\xc3\xa9 ZO\xc3\xab", "caf\xc3\xa9 zo\xc3\xab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MyUtils::ToUpper(c.text), c.upper) << c.text;
        EXPECT_EQ(MyUtils::ToLower(c.text), c.lower) << c.text;
    }
    EXPECT_EQ(MyUtils::ParseColor("#RED"), engine::Color(1, 0, 0));  // colour names in any case
}

TEST(MyUtilsTest, ReadStringFromFileReadsUnderTheDataFolder) {
    // The data path is shared by the whole process, so the old value is kept and put back for the
    // tests that follow.
    const std::string previous = engine::DataPath();
    const auto dir = std::filesystem::temp_directory_path() / ("myutils_read_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "saves");
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // read. Binary mode keeps the line ending as written.
    std::ofstream(dir / "saves" / "note.txt", std::ios::binary) << "line one\r\nline two";
    engine::SetDataPath(dir.string());
    auto text = MyUtils::ReadStringFromFile("saves", "note.txt");
    auto missing = MyUtils::ReadStringFromFile("saves", "absent.txt");
    // The path and the folder are restored before any assertion, because a failing ASSERT leaves
    // the test at once and would skip this cleanup.
    engine::SetDataPath(previous);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "line one\r\nline two");  // bytes as stored
    EXPECT_FALSE(missing.has_value());
}

TEST(MyUtilsTest, GeometryHelpers) {
    // Angles are in degrees and turn counter-clockwise: (1, 0) turned by 90 becomes (0, 1).
    engine::Vec2 r = MyUtils::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);
    // Straight up is 90 degrees, and the factor 0.5 gives half of it.
    EXPECT_NEAR(MyUtils::LookToTarget2D(engine::Vec2{0, 1}, 0.5f), 45.0f, 1e-4);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 2 = 1 and y is 0.5 *
    // 2 = 1. The middle point pulls the curve but is not on it.
    engine::Vec2 mid = MyUtils::Bezier(0.5f, {0, 0}, {1, 2}, {2, 0});
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
    std::vector<int> last = TakeLast(std::vector<int>{1, 2, 3, 4}, 2);
    EXPECT_EQ(last, (std::vector<int>{3, 4}));
    // Asking for more items than there are gives the whole list.
    EXPECT_EQ(TakeLast(std::vector<int>{1}, 5).size(), 1u);
    std::vector<int> shuffled{1, 2, 3, 4, 5};
    std::mt19937 rng(7);
    MyUtils::MixRandom(shuffled, rng);
    // Sorting first means the test asks only that the shuffle loses and repeats nothing, not for a
    // certain order.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The result is the index in the name list. Case is ignored unless the third argument is true, and
// a text without a match gives 0, the same as the first name, so that entry has to be the neutral
// one.
TEST(MyUtilsTest, EnumTexts) {
    static const char* const kNames[] = {"None", "Laser", "Electric"};
    EXPECT_EQ(MyUtils::ParseEnum("laser", kNames), 1);
    EXPECT_EQ(MyUtils::ParseEnum("ELECTRIC", kNames), 2);
    EXPECT_EQ(MyUtils::ParseEnum("laser", kNames, true), 0);
    EXPECT_EQ(MyUtils::ParseEnum("plasma", kNames), 0);
}

TEST(MyUtilsTest, LogTags) {
    using namespace StringLoggingExtensions;
    EXPECT_EQ(Colored("hi", Colors::lightblue), "<color=lightblue>hi</color>");
    EXPECT_EQ(Colored("hi", "#ff0000"), "<color=#ff0000>hi</color>");
    EXPECT_EQ(Sized("hi", 12), "<size=12>hi</size>");
    // The inner call runs first, so its tags end up inside the outer ones.
    EXPECT_EQ(Bold(Italics("x")), "<b><i>x</i></b>");
    EXPECT_EQ(ColorName(Colors::yellow), std::string("yellow"));
    // The parts are joined with nothing between them.
    EXPECT_EQ(SimpleLog::Join("a", 1, 2.5), "a12.5");
}
