/*
 * Checks DateTime and TimeSpan against worked values: calendar fields, arithmetic, the 64-bit
 * binary form, text and parsing, and the replaceable clock. Instants are counted in ticks of 100
 * nanoseconds from 0001-01-01. A kind travels beside the ticks but takes no part in comparison, so
 * the round-trip tests check ticks and kind separately. Conversions to and from local time depend
 * on the process time zone, so tests that make them first hold a ZoneGuard. The clock tests
 * replace a process-wide time source and end by clearing it.
 */
#include "engine/platform/DateTime.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// Runs the test body in a fixed time zone, restoring the previous one.
class ZoneGuard {
public:
    // TZ belongs to the whole process and tzset makes the C library read it again, so the zone
    // holds for all code that runs until the guard is destroyed.
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        // An unset TZ is not the same as an empty one, so the flag tells the destructor whether to
        // put a value back or remove the variable.
        m_HadZone = old != nullptr;
        // Copied before setenv runs, because that call may invalidate the pointer getenv returned.
        if (old) m_Old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (m_HadZone) {
            ::setenv("TZ", m_Old.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    bool m_HadZone = false;
    std::string m_Old;
};

// Builds each date from its fields and reads them back. Monday is weekday 1 and day of year starts
// at 1. Both 1 March 1900 and 29 February 2000 are day 60: 31 + 28 + 1 because 1900 is no leap
// year, and 31 + 29 because 2000 is one.
TEST(DateTime, CalendarFieldsFromTicks) {
    struct Case {
        int y, mo, d, h, mi, s;
        int dayOfWeek, dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},           {1970, 1, 1, 0, 0, 0, 4, 1},  {2000, 2, 29, 23, 59, 59, 2, 60},
        {2024, 12, 31, 12, 30, 15, 2, 366}, {1900, 3, 1, 0, 0, 0, 4, 60}, {9999, 12, 31, 23, 59, 59, 5, 365},
        {2023, 3, 1, 8, 0, 0, 3, 60},
    };
    for (const Case& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << t.ToDbText();
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << t.ToDbText();
    }
    // 719162 days lie between 0001-01-01 and 1970-01-01, and at 864000000000 ticks a day they make
    // this number.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000LL);
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds(), 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(86400).ToDbText(), "1970-01-02 00:00:00");
}

// A date that does not exist neither throws nor rolls over into the next month; the result equals
// the default value. 1900-02-29 is in the list because a century year is a leap year only when 400
// divides it.
TEST(DateTime, ImpossibleDatesGiveTheMinimum) {
    const int bad[][3] = {{2023, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
                          {2024, 0, 10}, {0, 1, 1},     {1900, 2, 29}};
    for (const auto& b : bad)
        EXPECT_EQ(DateTime(b[0], b[1], b[2]), DateTime()) << b[0] << "-" << b[1] << "-" << b[2];
    // Hour 24 is out of range too, and is not read as midnight of the next day.
    EXPECT_EQ(DateTime(2024, 1, 1, 24, 0, 0), DateTime());
}

TEST(DateTime, ArithmeticAndSpans) {
    // Two hours before midnight at the end of February in a leap year, so adding 3 hours crosses
    // into the 29th and adding 2 days reaches 1 March.
    DateTime start(2024, 2, 28, 22, 0, 0);
    EXPECT_EQ(start.AddHours(3).ToDbText(), "2024-02-29 01:00:00");
    EXPECT_EQ(start.AddDays(2).ToDbText(), "2024-03-01 22:00:00");
    EXPECT_EQ(start.AddMinutes(-90).ToDbText(), "2024-02-28 20:30:00");
    // Fractions of a unit count: half a second is 5000000 ticks.
    EXPECT_EQ(start.AddSeconds(0.5).Millisecond(), 500);
    // When the target month is too short the day is cut to its last one, so 31 January plus a
    // month is 29 February, and 29 February plus a year is the 28th.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1).ToDbText(), "2024-02-29 00:00:00");
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).ToDbText(), "2025-02-28 00:00:00");
    EXPECT_EQ(start.Date().ToDbText(), "2024-02-28 00:00:00");
    EXPECT_EQ(DateTime().AddDays(-1), DateTime()) << "clamped at the minimum";
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());

    // The span is 36 hours. The Total functions give all of it in one unit, 1.5 days or 2160
    // minutes, while Days and Hours split it into 1 whole day and the 12 hours left over.
    TimeSpan span = DateTime(2024, 3, 2, 12, 0, 0) - DateTime(2024, 3, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 2160);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 129600);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 12);
    // Spans are signed: an earlier date minus a later one is below zero.
    EXPECT_LT((DateTime(2024, 1, 1) - DateTime(2024, 1, 2)).TotalSeconds(), 0);
    EXPECT_TRUE(DateTime(2024, 1, 1) < DateTime(2024, 1, 2));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc),
              DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local))
        << "comparison looks at the ticks only";
}

// The local value is converted to UTC on writing and back on reading, so both steps must see the
// same zone. The extra 1234567 ticks show that the part below a second survives as well.
TEST(DateTime, BinaryFormRoundTripsTicksAndKind) {
    ZoneGuard zone("UTC-7");
    const DateTime values[] = {
        DateTime(),
        DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc),
        DateTime(2024, 5, 6, 7, 8, 9, DateTimeKind::Local).AddTicks(1234567),
        DateTime(1999, 12, 31, 23, 59, 59),
        DateTime::MaxValue(),
    };
    for (const DateTime& v : values) {
        DateTime back = DateTime::FromBinary(v.ToBinary());
        EXPECT_EQ(back.Ticks(), v.Ticks()) << v.ToIso8601();
        EXPECT_EQ(back.Kind(), v.Kind()) << v.ToIso8601();
    }
}

// The two top bits of the number carry the kind and the lower 62 the ticks, which fit because even
// the year 9999 stays below 2 to the power of 62.
TEST(DateTime, BinaryFormBitLayout) {
    ZoneGuard zone("UTC-7");
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 1, 1).ToBinary(), utc.Ticks()) << "unspecified: the ticks alone";
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (int64_t(1) << 62));
    int64_t local = utc.ToLocalTime().ToBinary();
    EXPECT_LT(local, 0) << "a local time's text is a negative number";
    // In this zone the local clock reads 07:00, yet the stored ticks are those of 00:00 UTC.
    EXPECT_EQ(local & ((int64_t(1) << 62) - 1), utc.Ticks()) << "the low bits hold the UTC instant";
    EXPECT_EQ(DateTime::FromBinary(local).Kind(), DateTimeKind::Local);
}

// Writes under one zone and reads under another. 12:00 UTC is 19:00 where it is written and 09:00
// where it is read, so the clock reading changes while the instant does not.
TEST(DateTime, LocalBinaryKeepsTheInstantAcrossTimeZoneChanges) {
    int64_t stored = 0;
    DateTime instant(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    {
        // The inner scope ends the first zone before the second begins; only the number is carried
        // across.
        ZoneGuard zone("UTC-7");
        stored = instant.ToLocalTime().ToBinary();
    }
    ZoneGuard zone("UTC+3");  // three hours west of UTC
    DateTime back = DateTime::FromBinary(stored);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.ToDbText(), "2024-06-01 09:00:00");
    EXPECT_EQ(back.ToUniversalTime(), instant);
}

TEST(DateTime, TextForms) {
    ZoneGuard zone("UTC-7");  // POSIX sign: seven hours east of UTC
    DateTime plain(2024, 3, 5, 6, 7, 8);
    EXPECT_EQ(plain.ToDbText(), "2024-03-05 06:07:08");
    EXPECT_EQ(plain.ToIso8601(), "2024-03-05T06:07:08");
    // 1500000 ticks are 0.15 seconds; the ISO form writes the fraction without trailing zeros.
    EXPECT_EQ(plain.AddTicks(1500000).ToIso8601(), "2024-03-05T06:07:08.15");
    EXPECT_EQ(plain.AddTicks(1500000).ToDbText(), "2024-03-05 06:07:08") << "no fraction in database text";
    EXPECT_EQ(DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind::Utc).ToIso8601(), "2024-03-05T06:07:08Z");
    EXPECT_EQ(DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind::Local).ToIso8601(), "2024-03-05T06:07:08+07:00");
    EXPECT_EQ(DateTime(1, 1, 1).ToDbText(), "0001-01-01 00:00:00");
}

// Text with no zone is Unspecified, Z gives Utc, and a numeric offset gives Local, converted to
// the zone of this process. So 06:07:08 at +00:00 becomes 13:07:08, and 06:07:08 at -01:30 is
// 07:37:08 UTC, which becomes 14:37:08.
TEST(DateTime, ParseAcceptsDatabaseAndIsoText) {
    ZoneGuard zone("UTC-7");
    struct Case {
        const char* text;
        const char* db;
        DateTimeKind kind;
        // Ticks left over below a whole second, since the database text in the column before it
        // drops them: .25 gives 2500000.
        int64_t fractionTicks;
    };
    const Case cases[] = {
        {"2024-03-05 06:07:08", "2024-03-05 06:07:08", DateTimeKind::Unspecified, 0},
        {"2024-03-05T06:07:08", "2024-03-05 06:07:08", DateTimeKind::Unspecified, 0},
        {"2024-03-05", "2024-03-05 00:00:00", DateTimeKind::Unspecified, 0},
        {"2024-03-05T06:07:08.1234567", "2024-03-05 06:07:08", DateTimeKind::Unspecified, 1234567},
        {"2024-03-05T06:07:08.5Z", "2024-03-05 06:07:08", DateTimeKind::Utc, 5000000},
        {"2024-03-05T06:07:08Z", "2024-03-05 06:07:08", DateTimeKind::Utc, 0},
        {"2024-03-05T06:07:08+07:00", "2024-03-05 06:07:08", DateTimeKind::Local, 0},
        {"2024-03-05T06:07:08+00:00", "2024-03-05 13:07:08", DateTimeKind::Local, 0},
        {"2024-03-05T06:07:08.25-01:30", "2024-03-05 14:37:08", DateTimeKind::Local, 2500000},
    };
    for (const Case& c : cases) {
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToDbText(), c.db) << c.text;
        EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
        EXPECT_EQ(parsed->Ticks() % TimeSpan::kTicksPerSecond, c.fractionTicks) << c.text;
    }
}

// Parsing is strict: fields keep their full width, seconds may not be left out after a time, a
// fraction has one to seven digits, an offset needs its full form, and spaces around the text are
// refused rather than trimmed.
TEST(DateTime, ParseRejectsMalformedText) {
    const char* bad[] = {
        "",
        "2024-3-5",
        "2024-02-30 00:00:00",
        "2024-03-05 24:00:00",
        "2024-03-05 06:07",
        "05/03/2024",
        "2024-03-05T06:07:08.",
        "2024-03-05T06:07:08.12345678",
        "2024-03-05T06:07:08X",
        "2024-03-05T06:07:08+7",
        " 2024-03-05",
        "2024-03-05 06:07:08 ",
        "abcd-ef-gh",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

// Covers one value of each kind, all with the guard's fixed zone, because the local text carries
// an offset that must lead back to the same clock reading. Ten ticks are one microsecond, which
// tests the zeros at the front of a fraction.
TEST(DateTime, IsoTextRoundTrips) {
    ZoneGuard zone("UTC-7");
    const DateTime values[] = {
        DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind::Utc).AddTicks(10),
        DateTime(2024, 3, 5, 6, 7, 8, DateTimeKind::Local),
        DateTime(2024, 3, 5, 6, 7, 8).AddMilliseconds(123),
    };
    for (const DateTime& v : values) {
        auto back = DateTime::Parse(v.ToIso8601());
        ASSERT_TRUE(back.has_value()) << v.ToIso8601();
        EXPECT_EQ(back->Ticks(), v.Ticks()) << v.ToIso8601();
        EXPECT_EQ(back->Kind(), v.Kind()) << v.ToIso8601();
    }
}

TEST(DateTime, ClockOverrideDrivesNowAndUtcNow) {
    ZoneGuard zone("UTC-7");
    DateTime fixed(2030, 6, 1, 20, 30, 0, DateTimeKind::Utc);
    // The function captures the variable by reference, so changing it later moves the clock. The
    // override must be cleared before this local variable goes out of scope.
    DateTime::SetClockOverride([&] { return fixed; });
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 20:30 UTC plus seven hours is 03:30 on the next day, so Now and Today show a different date
    // from UtcNow.
    EXPECT_EQ(DateTime::Now().ToDbText(), "2030-06-02 03:30:00");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().ToDbText(), "2030-06-02 00:00:00");
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), fixed);
    fixed = fixed.AddMinutes(5);
    EXPECT_EQ(DateTime::UtcNow().Minute(), 35) << "the override is asked every time";
    DateTime::SetClockOverride(nullptr);
    // With the override cleared the real clock answers again.
    EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST(DateTime, ClockStartedAtAnInstantRunsOnFromIt) {
    ZoneGuard zone("UTC-7");
    struct Case {
        const char* text;
        const char* utcText;
    } cases[] = {
        {"2026-12-28T12:00:00Z", "2026-12-28 12:00:00"},
        {"2026-12-28 12:00:00", "2026-12-28 12:00:00"},        // no zone: read as UTC on every machine
        {"2026-12-28T12:00:00+07:00", "2026-12-28 05:00:00"},  // an offset names its own instant
    };
    for (const Case& c : cases) {
        // Each start replaces the clock of the row before it, so no clearing is needed between
        // rows.
        DateTime::StartClockAt(*DateTime::Parse(c.text));
        DateTime first = DateTime::UtcNow();
        EXPECT_EQ(first.Kind(), DateTimeKind::Utc) << c.text;
        // The clock moves on between starting and reading, so the test allows five seconds. The
        // difference is signed and this bounds it only from above; the text comparison after it
        // gives the lower bound, since zero-padded dates sort in time order.
        EXPECT_LT((first - *DateTime::Parse(std::string(c.utcText) + "Z")).TotalSeconds(), 5) << c.text;
        EXPECT_GE(first.ToDbText(), c.utcText) << c.text;
        EXPECT_GE(DateTime::UtcNow(), first) << "the started clock runs on";
    }
    // 20815 days and a half after 1970-01-01, in milliseconds.
    EXPECT_EQ(DateTime(2026, 12, 28, 12, 0, 0, DateTimeKind::Utc).ToUnixMilliseconds(), 1798459200000);
    DateTime::SetClockOverride(nullptr);
}

}  // namespace
