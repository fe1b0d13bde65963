#include "engine/platform/Json.h"

#include <charconv>
#include <cstdlib>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/JsonQuickParse.h"
#include "engine/core/Log.h"
#include "engine/platform/Invariant.h"
#include "engine/platform/JsonLimits.h"

namespace engine::json {
namespace detail {

void LogWrongType(std::string_view key, std::string_view expected, std::string_view found) {
    LogError("json: member \"{}\" should be {} but is {}; the field keeps its value", key, expected, found);
}

double FloatToJsonDouble(float value) {
    if (!std::isfinite(value)) return double(value);
    double result = 0;
    std::string text = fmt::format("{}", value);
    if (!TryParseFloat(text, result)) return double(value);
    return result;
}

std::optional<int> ParseIntKey(std::string_view text) {
    int value = 0;
    if (!TryParseInt(text, value)) return std::nullopt;
    return value;
}

}  // namespace detail

namespace {

// The one reader of JSON from outside (replies, stored texts, run saves, maps, templates): text nested
// past the limit is refused before it is parsed, so nothing later walks a value deep enough to run out of
// stack.
template <class J>
std::optional<J> ParseAs(std::string_view text, std::string* error) {
    // Replies and stored rows are plain ASCII nearly always: the quick reader builds the same value under
    // the same depth limit, and whatever it leaves is checked and parsed (and its error told) as before.
    if constexpr (std::is_same_v<J, nlohmann::json>) {
        if (auto quick = QuickParse(text)) return quick;
    } else {
        if (auto quick = QuickParseOrdered(text)) return quick;
    }
    if (NestingDepth(text) > kMaxNestingDepth) {
        if (error) *error = fmt::format("the text nests deeper than {} levels", kMaxNestingDepth);
        return std::nullopt;
    }
    try {
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {  // the parser reports where it failed only through its exception
        if (error) *error = e.what();
        return std::nullopt;
    }
}

template <class J>
std::string DumpAs(const J& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text, std::string* error) {
    return ParseAs<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<nlohmann::ordered_json>(text, error);
}

std::string Dump(const nlohmann::json& value) {
    return DumpAs(value);
}
std::string Dump(const nlohmann::ordered_json& value) {
    return DumpAs(value);
}

}  // namespace engine::json
