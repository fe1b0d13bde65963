#pragma once
// Number text in the invariant culture: '.' is the decimal point, there is no thousands separator, and
// nothing here depends on the process locale. Config values, preferences and server fields all travel
// through these functions.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Shortest text that reads back as the same value: 1.0 gives "1", 0.1 gives "0.1", 1e21 gives "1e+21",
// 100000.0 gives "100000".
// NaN gives "NaN", infinities "Infinity" and "-Infinity".
std::string FormatFloat(double value);
// Same for a float, so 1.1f gives "1.1" rather than the digits of its double widening.
std::string FormatFloat(float value);
template <std::integral T>
std::string FormatFloat(T value) {
    return FormatFloat(double(value));
}
std::string FormatInt(int64_t value);

// Optional surrounding spaces, an optional sign, then decimal digits only. Overflow fails.
bool TryParseInt(std::string_view text, int& out);
bool TryParseLong(std::string_view text, int64_t& out);
// Optional surrounding spaces, an optional sign, digits with an optional '.' fraction and an optional
// exponent. "1,5" fails, as do hexadecimal, infinities, NaN and values out of range.
// `out` is written only on success.
bool TryParseFloat(std::string_view text, double& out);
bool TryParseFloat(std::string_view text, float& out);

}  // namespace engine
