/*
 * Stateless helpers for time frames, text formats, colours, player data, angles and name lookups,
 * together with a small cache of compiled game formulas. Most of them answer bad or absent input
 * with a neutral value such as 0, black or an empty string, so callers that must tell the cases
 * apart need the optional-returning variants. The formulas are the only mutable state here apart
 * from ClockText's own fields: they are compiled from configuration on first use, kept in one
 * static cache and replaced by LoadFunc.
 */
#include "app/MyUtils.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>

#include <fmt/format.h>

#include "data/DataUtils.h"
#include "app/Constants.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"
#include "engine/core/Paths.h"
#include "engine/platform/Files.h"
#include "engine/platform/Hash.h"
#include "engine/platform/Invariant.h"
#include "engine/platform/Platform.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The numbers are not zero-padded: 5 March 2024 with index 1 gives "2024_3_5_1". Such keys suit
// comparison for equality, not sorting as text.
std::string DayKey(const DateTime& day, int index) {
    return fmt::format("{}_{}_{}_{}", day.Year(), day.Month(), day.Day(), index);
}

// An empty pointer means not compiled yet; fnExpRequire and GetStatsFunc test for that.
struct FormulaCache {
    CompiledFormula fnExp;
    CompiledFormula fnCalcStats;
};

// The local static is built on first call, so the cache does not depend on the order in which
// other globals are initialised. Its members are read and replaced without a lock.
FormulaCache& Formulas() {
    static FormulaCache cache;
    return cache;
}

// Compiles a configured formula; a text that does not compile is logged and the default is used.
CompiledFormula CompileOrDefault(const std::string& name, const std::string& text,
                                 const std::string& fallback, const std::vector<std::string>& variables) {
    // Only ExpressionError is handled. The fallback is compiled inside the handler, so an error in
    // it goes on to the caller; each default text must therefore compile with the same variables.
    try {
        return MyUtils::ParseFunc(text, variables);
    } catch (const engine::ExpressionError& e) {
        SimpleLog::LogError("Func: ", name, " does not compile (", e.what(), "); using the default");
        return MyUtils::ParseFunc(fallback, variables);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One bad character rejects the whole text. Empty input gives an empty list rather than nullopt,
// so callers have to check the count as well.
std::optional<std::vector<int>> HexDigits(std::string_view hex) {
    std::vector<int> digits;
    for (char c : hex) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        digits.push_back(d);
    }
    return digits;
}

}  // namespace

// --- time frames ------------------------------------------------------------------------------------

TimeFrame MyUtils::GetTimeFrame(int hourInterval, const DateTime& time) {
    // The date fields are copied without conversion, so time is expected to be in UTC already.
    DateTime dayStart(time.Year(), time.Month(), time.Day(), 0, 0, 0, DateTimeKind::Utc);
    DateTime dayEnd(time.Year(), time.Month(), time.Day(), 23, 59, 59, DateTimeKind::Utc);
    // An interval of 8 gives 3 frames, and 09:30 falls in frame 1, from 08:00 to 16:00. Zero,
    // negative and over-24 intervals give no frames, and the whole day is returned as frame 0.
    int frames = hourInterval > 0 ? 24 / hourInterval : 0;
    for (int i = 0; i < frames; ++i) {
        DateTime start = dayStart.AddHours(static_cast<double>(i) * hourInterval);
        DateTime end = dayStart.AddHours(static_cast<double>(i + 1) * hourInterval);
        // The last frame would end at midnight of the next day; it is cut to 23:59:59 to stay
        // within its own date.
        if (end > dayEnd) end = dayEnd;
        // Both ends are inclusive and the first match wins, so with an interval of 8 the instant
        // 08:00:00 still belongs to frame 0.
        if (start <= time && time <= end) return {start, end, i, DayKey(dayStart, i)};
    }
    return {dayStart, dayEnd, 0, DayKey(dayStart, 0)};
}

std::string MyUtils::GetTimeFrameNow(int hourInterval) {
    return GetTimeFrame(hourInterval, DateTime::UtcNow()).key;
}

std::string MyUtils::GetTimeFrameStr(int hourInterval, const DateTime& time) {
    return GetTimeFrame(hourInterval, time).key;
}

// Frames are counted from 1 January 2000 and run on across days, so the interval need not divide
// 24. With 6 hours, 05:00 on 2 January 2000 is hour 29, hence frame 4, from 00:00 to 06:00 and
// with key "h_4". The key leaves out the interval, so keys made with different intervals can
// coincide.
TimeFrame MyUtils::GetTimeFrameHoursSince2000(int hoursInterval, const DateTime& time) {
    DateTime epoch(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    int hours = static_cast<int>((time - epoch).TotalHours());
    // An interval of 0 would divide by zero; it yields frame 0, whose start and end are both the
    // epoch.
    int n = hoursInterval == 0 ? 0 : hours / hoursInterval;
    DateTime start = epoch.AddHours(static_cast<double>(n) * hoursInterval);
    DateTime end = epoch.AddHours(static_cast<double>(n + 1) * hoursInterval);
    return {start, end, n, "h_" + std::to_string(n)};
}

double MyUtils::GetCurrentTimeInSeconds() {
    return GetCurrentTimeInMilliseconds() / 1000.0;
}

double MyUtils::GetCurrentTimeInMilliseconds() {
    DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return (DateTime::UtcNow() - epoch).TotalMilliseconds();
}

// Takes milliseconds since 1970, the unit of GetCurrentTimeInMilliseconds and not of
// GetCurrentTimeInSeconds, and returns local time.
DateTime MyUtils::UnixTimeStampToDateTime(double milliseconds) {
    DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    return epoch.AddMilliseconds(milliseconds).ToLocalTime();
}

int MyUtils::ParseTime(std::string_view text) { return DataUtils::ParseMinutes(text); }

long long MyUtils::WholeSecondsShown(double seconds) {
    // Rounded to whole seconds before the split, so 119.6 s reads 02:00 and never 01:60.
    return std::llround(std::max(0.0, seconds));
}

std::string MyUtils::ConvertSecondsToTime(double seconds) {
    const long long whole = WholeSecondsShown(seconds);
    // Minutes are not split into hours: 3725 s reads 62:05.
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// Rebuilds the text only when the shown second changes, so it can be called each frame without
// formatting each time. It shares its rounding with ConvertSecondsToTime; a different rounding
// here would leave a stale text on show. The returned reference points at the member and its
// content changes with a later call.
const std::string& ClockText::Of(double seconds) {
    const long long whole = MyUtils::WholeSecondsShown(seconds);
    if (whole != m_Whole) {
        m_Whole = whole;
        m_Text = MyUtils::ConvertSecondsToTime(seconds);
    }
    return m_Text;
}

// --- hashes and formats -----------------------------------------------------------------------------

std::string MyUtils::Md5Sum(std::string_view text) {
    std::string hex = engine::Md5Hex(text);
    // Pads on the left to the full 32 digits, so a digest that came without its leading zeros
    // still compares equal to a complete one.
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

std::string MyUtils::SHA256Sum(std::string_view text) {
    return engine::Sha256Hex(text);
}

std::string MyUtils::FormatTimeMinutes(int minutes) {
    if (minutes >= 60) return fmt::format("{}h{}m", minutes / 60, minutes % 60);
    return fmt::format("{}m", minutes);
}

// Hours appear only from 3600 s, while minutes and seconds are there in either case: 59 gives
// "0m59s" and 3725 gives "1h2m5s".
std::string MyUtils::FormatTimeSeconds(int seconds) {
    std::string text;
    if (seconds >= 3600) text = fmt::format("{}h", seconds / 3600);
    return text + fmt::format("{}m{}s", seconds % 3600 / 60, seconds % 60);
}

std::string MyUtils::FormatTimeDayOrHour(int minutes) {
    if (minutes < 60) return fmt::format("{}m", minutes);
    if (minutes < 1440) return fmt::format("{}h{}m", minutes / 60, minutes % 60);
    // From one day on the minutes are dropped: 1530 minutes is one day and 90 minutes, shown as
    // "1D 1h".
    return fmt::format("{}D {}h", minutes / 1440, minutes % 1440 / 60);
}

// The code carries no '#': FormatPriceColor writes one itself, and TryParseHtmlColor adds it when
// absent.
std::string MyUtils::GetPriceColorCode(bool canPay) {
    return canPay ? "FFFFFF" : "FF0000";
}
engine::Color MyUtils::GetPriceColor(bool canPay) {
    return ParseColor(GetPriceColorCode(canPay));
}

std::string MyUtils::FormatPriceColor(int value, bool canPay) {
    return FormatPriceColor(std::to_string(value), canPay);
}

std::string MyUtils::FormatPriceColor(std::string_view value, bool canPay) {
    return fmt::format("<color='#{}'>{}</color>", GetPriceColorCode(canPay), value);
}

// Accepts a colour name or 3, 4, 6 or 8 hex digits, with or without a leading '#' and in either
// case. Names are tried before digits, and anything else, an empty text included, gives nullopt.
std::optional<engine::Color> MyUtils::TryParseHtmlColor(std::string_view html) {
    static const std::map<std::string, engine::Color> kNames = {
        {"red", {1, 0, 0}},
        {"cyan", {0, 1, 1}},
        {"blue", {0, 0, 1}},
        {"darkblue", {0, 0, 0.627f}},
        {"lightblue", {0.678f, 0.847f, 0.902f}},
        {"purple", {0.502f, 0, 0.502f}},
        {"yellow", {1, 1, 0}},
        {"lime", {0, 1, 0}},
        {"fuchsia", {1, 0, 1}},
        {"white", {1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f}},
        {"grey", {0.502f, 0.502f, 0.502f}},
        {"gray", {0.502f, 0.502f, 0.502f}},
        {"black", {0, 0, 0}},
        {"orange", {1, 0.647f, 0}},
        {"brown", {0.647f, 0.165f, 0.165f}},
        {"maroon", {0.502f, 0, 0}},
        {"green", {0, 0.502f, 0}},
        {"olive", {0.502f, 0.502f, 0}},
        {"navy", {0, 0, 0.502f}},
        {"teal", {0, 0.502f, 0.502f}},
        {"aqua", {0, 1, 1}},
        {"magenta", {1, 0, 1}},
    };
    std::string text(html);
    if (text.empty() || text[0] != '#') text.insert(0, "#");
    std::string body = text.substr(1);
    if (auto it = kNames.find(ToLower(body)); it != kNames.end()) return it->second;
    auto digits = HexDigits(body);
    if (!digits) return std::nullopt;
    const std::vector<int>& d = *digits;
    // Joins two hex digits into a byte and scales it to 0..1. The short forms use each digit
    // twice, so "F80" means the same as "FF8800": 255, 136 and 0 before scaling.
    auto channel = [](int hi, int lo) { return static_cast<float>(hi * 16 + lo) / 255.0f; };
    switch (d.size()) {
        case 3:
            return engine::Color(channel(d[0], d[0]), channel(d[1], d[1]), channel(d[2], d[2]));
        case 4:
            return engine::Color(channel(d[0], d[0]), channel(d[1], d[1]), channel(d[2], d[2]),
                                 channel(d[3], d[3]));
        case 6:
            return engine::Color(channel(d[0], d[1]), channel(d[2], d[3]), channel(d[4], d[5]));
        case 8:
            return engine::Color(channel(d[0], d[1]), channel(d[2], d[3]), channel(d[4], d[5]),
                                 channel(d[6], d[7]));
        default:
            return std::nullopt;
    }
}

// Unreadable text becomes black, which cannot be told from a real black; use TryParseHtmlColor
// where that matters.
engine::Color MyUtils::ParseColor(std::string_view html) {
    return TryParseHtmlColor(html).value_or(engine::Color::Black());
}

double MyUtils::ConvertBytesToMb(int64_t bytes) {
    // Counts 1024 to the step, so 1572864 bytes are 1.5.
    return static_cast<double>(bytes) / 1024.0 / 1024.0;
}

// --- player data ------------------------------------------------------------------------------------

int MyUtils::GetMaterial(const DBGameData* gameData, const std::string& nameCode) {
    if (!gameData || !gameData->data || !gameData->data->material) return 0;
    auto it = gameData->data->material->find(nameCode);
    return it == gameData->data->material->end() ? 0 : it->second;
}

int MyUtils::GetElement(const DBGameData* gameData, int element) {
    if (!gameData || !gameData->data || !gameData->data->element) return 0;
    // The map is keyed by text, so element 3 is stored under "element_3".
    auto it = gameData->data->element->find("element_" + std::to_string(element));
    return it == gameData->data->element->end() ? 0 : it->second;
}

// --- geometry ---------------------------------------------------------------------------------------

float MyUtils::LookToTarget2D(engine::Vec2 direction, float percent) {
    // The angle runs counterclockwise from the positive x axis: direction (0, 1) gives 90 degrees,
    // or 45 with percent 0.5. A zero vector gives 0.
    return std::atan2(direction.y, direction.x) * engine::kRad2Deg * percent;
}

float MyUtils::LookToTarget2DRadians(float radians, float percent) {
    return radians * 57.29578f * percent;
}

float MyUtils::LookToTarget2D(engine::Vec2 direction, float turnRate, float currentDegrees, float deltaTime) {
    float target = LookToTarget2D(direction, 1.0f);
    // The constant turns degrees into radians, and the result is used as a share of the remaining
    // angle, not as a fixed step, so the turn slows near the target. The clamp to 1 keeps a long
    // frame from overshooting.
    float t = engine::Clamp01(deltaTime * turnRate * 0.017453292f);
    // The remainder lies within -180..180. From 350 to a target of 10 the raw difference of -340
    // becomes +20; with turnRate 180 and 0.1 s, t is about 0.314 and the result about 356.3. The
    // returned angle is not wrapped back into 0..360.
    float delta = std::remainder(target - currentDegrees, 360.0f);  // the shorter way round
    return currentDegrees + delta * t;
}

// A positive angle turns counterclockwise: (1, 0) by 90 degrees becomes (0, 1), up to rounding.
engine::Vec2 MyUtils::RotateVector2(engine::Vec2 v, float degrees) {
    float r = degrees * engine::kDeg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vec2 MyUtils::Bezier(float t, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
    // A quadratic curve by repeated interpolation: it starts at p1 and ends at p3, while p2 only
    // pulls it. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
    return engine::Vec2::Lerp(engine::Vec2::Lerp(p1, p2, t), engine::Vec2::Lerp(p2, p3, t), t);
}

std::string MyUtils::LanguageCodeOf(const std::string& systemLanguage) {
    // The game's codes of the languages it knows, keyed by the ISO code the platform reports; where the
    // game's code differs from ISO (Belarusian, Chinese, Hebrew, Indonesian, Serbo-Croatian, Vietnamese)
    // the game's code wins, and the older ISO codes of Hebrew and Indonesian are read too.
    static const std::map<std::string, std::string> kCodes = {
        {"af", "AF"}, {"ar", "AR"}, {"eu", "EU"}, {"be", "BY"}, {"bg", "BG"}, {"ca", "CA"}, {"zh", "CN"},
        {"cs", "CS"}, {"da", "DA"}, {"nl", "NL"}, {"en", "EN"}, {"et", "ET"}, {"fo", "FO"}, {"fi", "FI"},
        {"fr", "FR"}, {"de", "DE"}, {"el", "EL"}, {"he", "IW"}, {"iw", "IW"}, {"hu", "HU"}, {"is", "IS"},
        {"id", "IN"}, {"in", "IN"}, {"it", "IT"}, {"ja", "JA"}, {"ko", "KO"}, {"lv", "LV"}, {"lt", "LT"},
        {"no", "NO"}, {"nb", "NO"}, {"nn", "NO"}, {"pl", "PL"}, {"pt", "PT"}, {"ro", "RO"}, {"ru", "RU"},
        {"sh", "SH"}, {"sr", "SH"}, {"hr", "SH"}, {"bs", "SH"}, {"sk", "SK"}, {"sl", "SL"}, {"es", "ES"},
        {"sv", "SV"}, {"th", "TH"}, {"tr", "TR"}, {"uk", "UK"}, {"vi", "VN"},
    };
    auto it = kCodes.find(ToLower(systemLanguage));
    // The result is in lower case, like the "en" key LanguageUtils falls back to: "vi" gives "vn",
    // and a code not listed gives "en".
    return ToLower(it == kCodes.end() ? "EN" : it->second);
}

std::string MyUtils::GetLanguageCode() {
    std::string code = LanguageCodeOf(engine::SystemLanguage());
    SimpleLog::Log("Lang: ", ToUpper(code));
    return code;
}

// Works byte by byte, so a UTF-8 letter made of several bytes is not converted as one letter.
// LocalizeText uses this for isCap.
std::string MyUtils::ToUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string MyUtils::ToLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// --- files and platform -----------------------------------------------------------------------------

std::optional<std::string> MyUtils::ReadStringFromFile(const std::string& folder, const std::string& file) {
    return engine::ReadTextFile(engine::JoinPath(engine::JoinPath(engine::DataPath(), folder), file));
}

int MyUtils::GetAndroidVersionCode() {
    // Comes from a constant of the build; the platform is not asked.
    return Constants::APP_VERSION_CODE;
}
bool MyUtils::CheckInternet() {
    return engine::IsInternetReachable();
}

// Returns the position of the matching name, so names must be listed in the order of the enum's
// values, starting at 0 and without gaps. Text that matches nothing also gives 0, the same as the
// first name, and of duplicate names the first wins.
int MyUtils::ParseEnum(std::string_view text, std::span<const char* const> names, bool caseSensitive) {
    auto same = [caseSensitive](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i];
            char y = b[i];
            if (!caseSensitive) {
                x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
                y = static_cast<char>(std::tolower(static_cast<unsigned char>(y)));
            }
            if (x != y) return false;
        }
        return true;
    };
    for (size_t i = 0; i < names.size(); ++i)
        if (same(text, names[i])) return static_cast<int>(i);
    return 0;
}

// --- formulas ---------------------------------------------------------------------------------------

CompiledFormula MyUtils::ParseFunc(const std::string& text, const std::string& variable) {
    SimpleLog::Log("Func: ", text);
    return ParseFunc(text, std::vector<std::string>{variable});
}

CompiledFormula MyUtils::ParseFunc(const std::string& text, const std::vector<std::string>& variables) {
    // Compile throws ExpressionError on a text it cannot read. The result is shared and const, so
    // holders can keep it but not alter it.
    return std::make_shared<const engine::Expression>(engine::Expression::Compile(text, variables));
}

CompiledFormula MyUtils::ParseConfigFunc(const std::string& configName, const std::string& defaultText,
                                         const std::vector<std::string>& variables) {
    // The configured text has no fallback at this point: a compile error reaches the caller,
    // unlike in fnExpRequire and LoadFunc, which go through CompileOrDefault.
    return ParseFunc(DBHelper::GetConfigString(configName, defaultText), variables);
}

CompiledFormula MyUtils::fnExpRequire() {
    FormulaCache& f = Formulas();
    // Compiled on first use and then kept, so a later change of the configuration shows only after
    // LoadFunc.
    if (!f.fnExp) {
        std::string text = DBHelper::GetConfigString("player_level_up_func", kDefaultExpFunc);
        f.fnExp = CompileOrDefault("player_level_up_func", text, kDefaultExpFunc, {"player_level"});
    }
    return f.fnExp;
}

CompiledFormula MyUtils::GetStatsFunc() {
    // LoadFunc fills both formulas, so this also recompiles the level-up formula if it was cached
    // before.
    if (!Formulas().fnCalcStats) LoadFunc();
    return Formulas().fnCalcStats;
}

// Recompiles both formulas whether or not they are cached, which makes it the call to use after
// the configuration changes. Code that still holds an earlier formula keeps that one alive and
// goes on using it.
void MyUtils::LoadFunc() {
    FormulaCache& f = Formulas();
    std::string exp = DBHelper::GetConfigString("player_level_up_func", kDefaultExpFunc);
    SimpleLog::Log("Func: player_level_up_func - ", exp);
    f.fnExp = CompileOrDefault("player_level_up_func", exp, kDefaultExpFunc, {"player_level"});
    std::string stats = DBHelper::GetConfigString("calc_stats_func", kDefaultStatsFunc);
    SimpleLog::Log("Func: calc_stats_func -  ", stats);
    f.fnCalcStats =
        CompileOrDefault("calc_stats_func", stats, kDefaultStatsFunc, {"base_stat", "level", "evolve"});
}

void MyUtils::ResetFormulasForTests() {
    // Empties the cache, so the next getter call reads the configuration again.
    Formulas() = FormulaCache{};
}

// --- number abbreviations and currency symbols ------------------------------------------------------

namespace AbbrevationUtils {

std::string AbbreviateNumber(double number) {
    struct Step {
        double threshold;
        double divisor;
        const char* letter;
    };
    // Ordered from largest to smallest, because the first threshold reached wins. K starts at
    // 100000 although it divides by 1000: 99999 stays written out, while 123456 is floored to 123
    // before the K.
    static const Step kSteps[] = {
        {1000000000, 1000000000, "B"}, {1000000, 1000000, "M"}, {100000, 1000, "K"}};
    for (const Step& s : kSteps)
        if (std::fabs(number) >= s.threshold)
            return fmt::format("{}{}", std::floor(number / s.divisor), s.letter);
    return fmt::format("{}", number);
}

}  // namespace AbbrevationUtils

namespace CurrencyCodeMapper {

std::string GetSymbol(std::string_view isoCode) {
    // The transparent comparator lets find take the string_view directly, without building a
    // string for each lookup.
    static const std::map<std::string, std::string, std::less<>> kSymbols = {
        {"USD", "$"},   {"EUR", "€"},   {"GBP", "£"},   {"JPY", "¥"},  {"CNY", "¥"},  {"KRW", "₩"},
        {"VND", "₫"},   {"INR", "₹"},   {"RUB", "₽"}, {"THB", "฿"},  {"PHP", "₱"},  {"IDR", "Rp"},
        {"MYR", "RM"},  {"SGD", "$"},   {"AUD", "$"},   {"CAD", "$"},  {"BRL", "R$"}, {"MXN", "$"},
        {"TRY", "₺"},   {"PLN", "zł"},  {"CHF", "CHF"}, {"SEK", "kr"}, {"NOK", "kr"}, {"DKK", "kr."},
        {"HKD", "HK$"}, {"TWD", "NT$"}, {"ZAR", "R"},   {"UAH", "₴"},  {"ILS", "₪"},  {"SAR", "ر.س.‏"},
    };
    auto it = kSymbols.find(isoCode);
    // Codes match in upper case only, and an unlisted one gives an empty string, so the caller has
    // to choose what to show instead. A symbol does not identify its currency: USD, SGD, AUD, CAD
    // and MXN share one.
    return it == kSymbols.end() ? std::string() : it->second;
}

}  // namespace CurrencyCodeMapper
