#pragma once
// Whole numbers read from a peer's JSON: range-checked, never wrapped, never cast from a float that an
// integer cannot hold.
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace server {

// A whole number (an integral float is accepted, as some writers send 5.0) within [low, high].
std::optional<int64_t> WholeNumber(const nlohmann::json& value, int64_t low = std::numeric_limits<int64_t>::min(),
                                   int64_t high = std::numeric_limits<int64_t>::max());

// Any number as a 64-bit integer, a fraction cut off; `fallback` for a non-number, NaN, or a float beyond
// what the integer holds.
int64_t IntOrFallback(const nlohmann::json& value, int64_t fallback);

}  // namespace server
