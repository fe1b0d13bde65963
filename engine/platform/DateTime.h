#pragma once
// Calendar date-time and time span on 100-ns ticks counted from 0001-01-01 00:00:00 (proleptic
// Gregorian). A value carries a kind: unspecified, UTC or local wall time. Comparison and differences
// use the ticks only, whatever the kind. The current time comes through one clock that tests replace
// with SetClockOverride, so no test waits for real time to pass.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
    static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
    static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}

    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr int64_t Ticks() const { return m_Ticks; }
    double TotalMilliseconds() const { return double(m_Ticks) / kTicksPerMillisecond; }
    double TotalSeconds() const { return double(m_Ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return double(m_Ticks) / kTicksPerMinute; }
    double TotalHours() const { return double(m_Ticks) / kTicksPerHour; }
    double TotalDays() const { return double(m_Ticks) / kTicksPerDay; }

    // Whole components, truncated toward zero (a span of -90 s has Minutes() -1 and Seconds() -30).
    int Days() const { return int(m_Ticks / kTicksPerDay); }
    int Hours() const { return int(m_Ticks / kTicksPerHour % 24); }
    int Minutes() const { return int(m_Ticks / kTicksPerMinute % 60); }
    int Seconds() const { return int(m_Ticks / kTicksPerSecond % 60); }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_Ticks + other.m_Ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-m_Ticks); }

private:
    int64_t m_Ticks = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 23:59:59.9999999

    // 0001-01-01 00:00:00, unspecified: the value of a field that was never set.
    constexpr DateTime() = default;
    // An invalid calendar value (month 13, 31 April, hour 24...) gives DateTime().
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }
    static DateTime FromUnixSeconds(int64_t seconds);  // UTC
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // The current time. The clock answers UTC; Now() is its local wall time.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    // Replaces the system clock (tests); an empty function restores it.
    static void SetClockOverride(std::function<DateTime()> utcClock);
    // From now on the clock reads `utcStart` and runs on in real time from there: a run that must meet the
    // same dated rows (seasons, daily resets) on any day starts every process at one instant.
    static void StartClockAt(DateTime utcStart);

    // The 64-bit form stored in preferences: unspecified values as their ticks; UTC values as their ticks
    // with bit 62 set; local values as their UTC instant in ticks with bit 63 set (so their text is a
    // negative number). FromBinary gives local values back in the current local time zone.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t binary);

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    int64_t ToUnixSeconds() const;  // of the value read as UTC wall time; convert local values first
    int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(m_Ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return int(m_Ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return int(m_Ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return int(m_Ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    int DayOfWeek() const;  // 0 = Sunday ... 6 = Saturday
    int DayOfYear() const;  // 1-based
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::kTicksPerDay); }

    // Results are clamped to the representable range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double value) const { return Add(TimeSpan::FromMilliseconds(value)); }
    DateTime AddSeconds(double value) const { return Add(TimeSpan::FromSeconds(value)); }
    DateTime AddMinutes(double value) const { return Add(TimeSpan::FromMinutes(value)); }
    DateTime AddHours(double value) const { return Add(TimeSpan::FromHours(value)); }
    DateTime AddDays(double value) const { return Add(TimeSpan::FromDays(value)); }
    DateTime AddMonths(int months) const;  // day clamped to the length of the target month
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Unspecified values are taken as local by ToUniversalTime and as UTC by ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // "yyyy-MM-dd HH:mm:ss" — database columns: no fraction, no zone.
    std::string ToDbText() const;
    // "yyyy-MM-ddTHH:mm:ss", then ".fffffff" (trailing zeros dropped) when the second has a fraction,
    // then "Z" for UTC, the offset ("+07:00") for local, nothing for unspecified.
    std::string ToIso8601() const;

    // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss", optionally followed by a fraction
    // of up to 7 digits and by "Z" (gives UTC) or an offset "+hh:mm" / "-hh:mm" (gives local time).
    // Anything else, including an impossible date, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);

    bool operator==(const DateTime& other) const { return m_Ticks == other.m_Ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_Ticks <=> other.m_Ticks; }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(m_Ticks - other.m_Ticks); }

private:
    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

}  // namespace engine
