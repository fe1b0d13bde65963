/*
 * Converts between 100-ns tick counts, calendar fields, Unix time, a tagged 64-bit form and text.
 * Calendar work goes through DaysFromCivil and its inverse CivilFromDays; the rest is integer
 * arithmetic on ticks. FromTicks clamps what it is given, so a stored tick count is never negative
 * and plain division and remainder split it into day and time. The only shared state is the
 * replaceable clock behind a mutex, which UtcNow reads and Now and Today build on. Zone
 * conversions ask the C library for the device's offset at a given instant.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = kDaysTo1970 * TimeSpan::kTicksPerDay;
// Entry 12 is there so that DaysInMonth can subtract neighbours for December too: 365 - 334 = 31.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

struct Civil {
    int year, month, day;
};

// Counts whole years before this one, with their leap days, then the days within the year. The
// month indexes the table unchecked, so callers pass a valid date. For 1970-01-01, y is 1969 and
// 718685 + 492 - 19 + 4 gives 719162.
int64_t DaysFromCivil(int year, int month, int day) {
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + day - 1;
    if (month > 2 && DateTime::IsLeapYear(year)) ++days;
    return days;
}

// Days since 0001-01-01 to a calendar date, on 400-year cycles counted from 0000-03-01.
Civil CivilFromDays(int64_t daysSince0001) {
    // Starting the year in March puts the leap day last, so it never shifts the month arithmetic
    // below. Day 0 traces as z 306, yoe 0, doy 306, mp 10, which comes out as 1 January of year 1.
    int64_t z = daysSince0001 + 306;  // 0000-03-01 is 306 days before 0001-01-01
    int64_t era = z / 146097;
    int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far so that dividing by 365 gives the year of the cycle,
    // 0 to 399. The last term matters only on the final day: 146096 would otherwise give year 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March run in groups of five with 153 days, which this line and the next invert
    // without a table.
    int64_t mp = (5 * doy + 2) / 153;
    int day = int(doy - (153 * mp + 2) / 5 + 1);
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year that began before them, hence the added
    // 1.
    int year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

int64_t ClampTicks(int64_t ticks) {
    if (ticks < 0) return 0;
    if (ticks > DateTime::kMaxTicks) return DateTime::kMaxTicks;
    return ticks;
}

// Rounds to the nearest tick and saturates, because casting an out-of-range double to int64_t is
// undefined. The limits sit a little inside the int64_t range, and infinities end up there as
// well. NaN fails both comparisons, so it needs its own test before the cast.
int64_t TicksFromDouble(double value, double ticksPerUnit) {
    double ticks = std::round(value * ticksPerUnit);
    if (std::isnan(ticks)) return 0;
    if (ticks >= 9.2e18) return INT64_MAX;
    if (ticks <= -9.2e18) return INT64_MIN;
    return int64_t(ticks);
}

// Offset of local wall time from UTC, in seconds, at the instant given as UTC ticks.
int64_t LocalOffsetSecondsAtUtc(int64_t utcTicks) {
    std::time_t seconds = std::time_t((utcTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    // A failed lookup counts as offset 0, so local time then equals UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

struct ClockHolder {
    std::mutex mutex;
    std::function<DateTime()> overrideClock;
};

// The holder is built on first use, so the clock also works when called during static
// initialization elsewhere.
ClockHolder& Clock() {
    static ClockHolder holder;
    return holder;
}

DateTime SystemUtcNow() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime::FromTicks(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

// A tiny cursor over the text being parsed.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    bool Accept(char c) {
        if (AtEnd() || text[pos] != c) return false;
        ++pos;
        return true;
    }
    bool Digits(int count, int& out) {
        out = 0;
        for (int i = 0; i < count; ++i, ++pos) {
            if (AtEnd() || text[pos] < '0' || text[pos] > '9') return false;
            out = out * 10 + (text[pos] - '0');
        }
        return true;
    }
    // 1 to 7 digits of a second, as ticks.
    bool Fraction(int64_t& ticks) {
        ticks = 0;
        int count = 0;
        while (!AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is refused, not rounded, since a tick is the seventh decimal place.
            if (++count > 7) return false;
            ticks = ticks * 10 + (text[pos++] - '0');
        }
        if (count == 0) return false;
        // Pads to seven places: ".5" reads 5 and becomes 5,000,000 ticks.
        for (; count < 7; ++count) ticks *= 10;
        return true;
    }
};

bool ReadTime(Reader& r, int& hour, int& minute, int& second, int64_t& fraction) {
    if (!r.Digits(2, hour) || !r.Accept(':') || !r.Digits(2, minute) || !r.Accept(':') ||
        !r.Digits(2, second))
        return false;
    // Without a point the caller's fraction stays as it was, so it must start at 0. A point with
    // no digit after it is an error.
    if (r.Accept('.') && !r.Fraction(fraction)) return false;
    return hour < 24 && minute < 60 && second < 60;
}

// "Z" or "+hh:mm" / "-hh:mm"; answers false for a malformed zone.
bool ReadZone(Reader& r, DateTimeKind& kind, int64_t& offsetSeconds) {
    // No zone is valid too and leaves the caller's kind and offset untouched.
    if (r.AtEnd()) return true;
    if (r.Accept('Z')) {
        kind = DateTimeKind::Utc;
        return true;
    }
    int sign = r.Accept('+') ? 1 : (r.Accept('-') ? -1 : 0);
    int hours = 0, minutes = 0;
    if (sign == 0 || !r.Digits(2, hours) || !r.Accept(':') || !r.Digits(2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    kind = DateTimeKind::Local;
    // Positive means ahead of UTC: "-05:30" gives -(18000 + 1800) = -19800.
    offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return TimeSpan(TicksFromDouble(value, kTicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return TimeSpan(TicksFromDouble(value, kTicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return TimeSpan(TicksFromDouble(value, kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double value) {
    return TimeSpan(TicksFromDouble(value, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double value) {
    return TimeSpan(TicksFromDouble(value, kTicksPerDay));
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    // Zero days makes IsValidDate refuse every day of such a month, and the test keeps the table
    // index in bounds.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    bool validTime = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    // Returning here keeps the member defaults, so the requested kind is dropped along with the
    // fields.
    if (!IsValidDate(year, month, day) || !validTime) return;
    m_Ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
              minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond;
    m_Kind = kind;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    DateTime value;
    value.m_Ticks = ClampTicks(ticks);
    value.m_Kind = kind;
    return value;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    if (seconds > (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond) return FromTicks(kMaxTicks);
    if (seconds < -kUnixEpochTicks / TimeSpan::kTicksPerSecond) return FromTicks(0, DateTimeKind::Utc);
    // The limits above are tested in seconds because this product could overflow int64_t before
    // FromTicks had a chance to clamp it.
    return FromTicks(kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t delta = m_Ticks - kUnixEpochTicks;
    int64_t seconds = delta / TimeSpan::kTicksPerSecond;
    if (delta % TimeSpan::kTicksPerSecond < 0) --seconds;  // floor for times before 1970
    return seconds;
}

int64_t DateTime::ToUnixMilliseconds() const {
    int64_t delta = m_Ticks - kUnixEpochTicks;
    int64_t millis = delta / TimeSpan::kTicksPerMillisecond;
    // Floors as in ToUnixSeconds: one tick before 1970 gives -1, not 0.
    if (delta % TimeSpan::kTicksPerMillisecond < 0) --millis;
    return millis;
}

DateTime DateTime::UtcNow() {
    ClockHolder& clock = Clock();
    std::function<DateTime()> current;
    {
        std::lock_guard lock(clock.mutex);
        // Copied under the lock but called outside it, so a replacement clock may itself call
        // SetClockOverride without deadlock, and it stays alive if another thread replaces it
        // meanwhile.
        current = clock.overrideClock;
    }
    if (!current) return SystemUtcNow();
    DateTime now = current();
    // The ticks are taken as UTC whatever kind the replacement returned; nothing is converted.
    return FromTicks(now.m_Ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

void DateTime::SetClockOverride(std::function<DateTime()> utcClock) {
    ClockHolder& clock = Clock();
    std::lock_guard lock(clock.mutex);
    clock.overrideClock = std::move(utcClock);
}

void DateTime::StartClockAt(DateTime utcStart) {
    const auto startedAt = std::chrono::steady_clock::now();
    // A value without a zone is read as UTC, so the same text starts every machine at one instant.
    const int64_t ticks = utcStart.m_Kind == DateTimeKind::Local ? utcStart.ToUniversalTime().m_Ticks : utcStart.m_Ticks;
    const DateTime start = FromTicks(ticks, DateTimeKind::Utc);
    // Both captures are values, so the clock depends on no outside object. Elapsed time comes from
    // the steady clock, so changing the system time does not move it.
    SetClockOverride([start, startedAt] {
        auto elapsed = std::chrono::steady_clock::now() - startedAt;
        return start.AddTicks(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100);
    });
}

// The two top bits are free for the kind because kMaxTicks, about 3.16e18, is below 2^62, about
// 4.61e18. Midnight 1970-01-01 UTC is stored as 621355968000000000 + 2^62 = 5233041986427387904.
int64_t DateTime::ToBinary() const {
    constexpr uint64_t kLocalBit = uint64_t(1) << 63;
    constexpr uint64_t kUtcBit = uint64_t(1) << 62;
    // A local time is kept as its UTC instant, so it reads back as the same instant after the device's
    // time zone changed.
    if (m_Kind == DateTimeKind::Local) return int64_t(uint64_t(ToUniversalTime().m_Ticks) | kLocalBit);
    if (m_Kind == DateTimeKind::Utc) return int64_t(uint64_t(m_Ticks) | kUtcBit);
    return m_Ticks;
}

DateTime DateTime::FromBinary(int64_t binary) {
    uint64_t bits = uint64_t(binary);
    auto ticks = int64_t(bits & ((uint64_t(1) << 62) - 1));
    // Bit 63 is tested first, so it decides when both bits are set. Tick counts beyond the
    // calendar are clamped by FromTicks.
    if (bits >> 63) return FromTicks(ticks, DateTimeKind::Utc).ToLocalTime();
    if ((bits >> 62) & 1) return FromTicks(ticks, DateTimeKind::Utc);
    return FromTicks(ticks, DateTimeKind::Unspecified);
}

int DateTime::Year() const {
    return CivilFromDays(m_Ticks / TimeSpan::kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(m_Ticks / TimeSpan::kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(m_Ticks / TimeSpan::kTicksPerDay).day;
}

int DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday; 1970-01-01 gives 719163 % 7 = 4, Thursday.
    return int((m_Ticks / TimeSpan::kTicksPerDay + 1) % 7);  // 0001-01-01 was a Monday
}

int DateTime::DayOfYear() const {
    Civil c = CivilFromDays(m_Ticks / TimeSpan::kTicksPerDay);
    return int(m_Ticks / TimeSpan::kTicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return FromTicks(m_Ticks - m_Ticks % TimeSpan::kTicksPerDay, m_Kind);
}

DateTime DateTime::Add(TimeSpan span) const {
    int64_t result = 0;
    // Handles only a sum that does not fit in int64_t; one that fits but leaves the calendar is
    // clamped by FromTicks.
    if (__builtin_add_overflow(m_Ticks, span.Ticks(), &result)) result = span.Ticks() > 0 ? kMaxTicks : 0;
    return FromTicks(result, m_Kind);
}

DateTime DateTime::AddMonths(int months) const {
    Civil c = CivilFromDays(m_Ticks / TimeSpan::kTicksPerDay);
    // Months are numbered from year 0, so January of year 1 is 12. For 2024-01-31 plus one month
    // the index is 24289, which splits into year 2024 and month 2, and the day drops from 31 to
    // 29. The 64-bit sum keeps large month counts from overflowing.
    int64_t index = int64_t(c.year) * 12 + (c.month - 1) + months;
    if (index < 12) return FromTicks(0, m_Kind);
    if (index >= 10000LL * 12) return FromTicks(kMaxTicks, m_Kind);
    int year = int(index / 12);
    int month = int(index % 12) + 1;
    int day = std::min(c.day, DaysInMonth(year, month));
    return FromTicks(DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + TimeOfDay().Ticks(), m_Kind);
}

DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    // The ticks are read as the UTC instant itself, so one lookup is enough, unlike in
    // ToUniversalTime.
    int64_t offset = LocalOffsetSecondsAtUtc(m_Ticks);
    return FromTicks(m_Ticks + offset * TimeSpan::kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) return *this;
    // The offset belongs to the UTC instant we are looking for; guess with the wall time, then refine.
    int64_t guess = m_Ticks - LocalOffsetSecondsAtUtc(m_Ticks) * TimeSpan::kTicksPerSecond;
    int64_t utc = m_Ticks - LocalOffsetSecondsAtUtc(guess) * TimeSpan::kTicksPerSecond;
    return FromTicks(utc, DateTimeKind::Utc);
}

std::string DateTime::ToDbText() const {
    Civil c = CivilFromDays(m_Ticks / TimeSpan::kTicksPerDay);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, Hour(), Minute(),
                       Second());
}

std::string DateTime::ToIso8601() const {
    std::string text = ToDbText();
    // Position 10 is the space because years stay within 1 to 9999 and so fill exactly four
    // digits.
    text[10] = 'T';
    int64_t fraction = m_Ticks % TimeSpan::kTicksPerSecond;
    if (fraction != 0) {
        // Leading zeros carry the place value: 1200 ticks become "0001200", then ".00012".
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    if (m_Kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (m_Kind == DateTimeKind::Local) {
        // The offset is worked out for this value's own instant, so it follows daylight saving.
        // The sign is split off first so that -330 minutes prints as "-05:30".
        int64_t offsetMinutes = (m_Ticks - ToUniversalTime().m_Ticks) / TimeSpan::kTicksPerMinute;
        char sign = offsetMinutes < 0 ? '-' : '+';
        int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += fmt::format("{}{:02}:{:02}", sign, magnitude / 60, magnitude % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    Reader r{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    if (!r.Digits(4, year) || !r.Accept('-') || !r.Digits(2, month) || !r.Accept('-') || !r.Digits(2, day))
        return std::nullopt;
    if (!IsValidDate(year, month, day)) return std::nullopt;
    // With no separator the time stays at midnight and reading goes on with the zone, so a zone
    // may directly follow a bare date.
    if ((r.Accept(' ') || r.Accept('T')) && !ReadTime(r, hour, minute, second, fraction)) return std::nullopt;
    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetSeconds = 0;
    // The end test refuses trailing text after an otherwise valid value.
    if (!ReadZone(r, kind, offsetSeconds) || !r.AtEnd()) return std::nullopt;

    DateTime wall(year, month, day, hour, minute, second);
    int64_t ticks = wall.m_Ticks + fraction;
    if (kind != DateTimeKind::Local) return FromTicks(ticks, kind);
    // A value with an offset names an instant; it is read back as that instant in local time.
    return FromTicks(ticks - offsetSeconds * TimeSpan::kTicksPerSecond, DateTimeKind::Utc).ToLocalTime();
}

}  // namespace engine
