/*
 * Turns JSON numbers into 64-bit integers without wrapping or an out-of-range cast. WholeNumber is
 * strict and refuses fractions, while IntOrFallback is lenient and cuts them off; both send floats
 * through FromDouble.
 */
#include "server/Numbers.h"

#include <cmath>

namespace server {

namespace {

// 2^63: the first double an int64_t cannot hold; -2^63 itself still fits.
constexpr double kInt64End = 9223372036854775808.0;

std::optional<int64_t> FromDouble(double d) {
    // Tested before the cast, because casting a double outside the integer's range is undefined
    // behaviour.
    if (!(d >= -kInt64End && d < kInt64End)) return std::nullopt;  // also NaN
    return static_cast<int64_t>(d);
}

}  // namespace

std::optional<int64_t> WholeNumber(const nlohmann::json& value, int64_t low, int64_t high) {
    int64_t number = 0;
    if (value.is_number_unsigned()) {
        // Cast unchecked, 2^63 would turn negative and could pass a caller's `low`.
        if (value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        number = static_cast<int64_t>(value.get<uint64_t>());
    } else if (value.is_number_integer()) {
        number = value.get<int64_t>();
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        // Infinity equals its own truncation, so it passes here and FromDouble refuses it.
        if (d != std::trunc(d)) return std::nullopt;  // fractions and NaN
        std::optional<int64_t> whole = FromDouble(d);
        if (!whole) return std::nullopt;
        number = *whole;
    } else {
        return std::nullopt;
    }
    if (number < low || number > high) return std::nullopt;
    return number;
}

int64_t IntOrFallback(const nlohmann::json& value, int64_t fallback) {
    // Cuts toward zero: -2.7 gives -2.
    if (value.is_number_float()) return FromDouble(std::trunc(value.get<double>())).value_or(fallback);
    return WholeNumber(value).value_or(fallback);
}

}  // namespace server
