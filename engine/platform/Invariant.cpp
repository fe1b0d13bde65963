#include "engine/platform/Invariant.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    const char* spaces = " \t\r\n";
    size_t first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(spaces);
    return text.substr(first, last - first + 1);
}

// from_chars accepts '-' but not '+'; a '+' is dropped here, and a sign followed by another sign is not.
std::string_view DropPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

template <class Int>
bool ParseInteger(std::string_view text, Int& out) {
    text = DropPlus(Trim(text));
    if (text.empty()) return false;
    Int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool IsFloatChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

template <class Float>
bool ParseFloating(std::string_view text, Float& out) {
    text = DropPlus(Trim(text));
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsFloatChar(c)) return false;  // rules out "inf", "nan", hexadecimal and ','
    }
    Float value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

template <class Float>
std::string FormatFloating(Float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // fmt's shortest round-trip form switches to an exponent only for very large or small magnitudes,
    // unlike to_chars, which writes 100000 as "1e+05".
    return fmt::format("{}", value);
}

}  // namespace

std::string FormatFloat(double value) {
    return FormatFloating(value);
}
std::string FormatFloat(float value) {
    return FormatFloating(value);
}

std::string FormatInt(int64_t value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    (void)ec;  // 32 characters always hold an int64
    return std::string(buffer, end);
}

bool TryParseInt(std::string_view text, int& out) {
    return ParseInteger(text, out);
}
bool TryParseLong(std::string_view text, int64_t& out) {
    return ParseInteger(text, out);
}
bool TryParseFloat(std::string_view text, double& out) {
    return ParseFloating(text, out);
}
bool TryParseFloat(std::string_view text, float& out) {
    return ParseFloating(text, out);
}

}  // namespace engine
