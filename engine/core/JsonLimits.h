#pragma once
// Guards for JSON from outside (a peer's body or reply, a stored row): text nested too deeply or grown too
// large is refused before it is parsed, so nothing later walks it recursively (copy, dump, compare) and
// runs out of stack.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json {

// Deeper than any record the game or the server writes; far below what recursion can survive.
inline constexpr size_t kMaxNestingDepth = 64;

// The deepest nesting of arrays and objects in the text (0 for a scalar), scanning without recursion and
// stopping as soon as `limit` is passed (then answers limit + 1). Brackets inside strings do not count.
size_t NestingDepth(std::string_view text, size_t limit = kMaxNestingDepth);

// Parses without exceptions; text that is not JSON or nests past `maxDepth` gives a discarded value.
nlohmann::json ParseWithin(std::string_view text, size_t maxDepth = kMaxNestingDepth);

// The nesting of a value already built (iterative); used to refuse storing a value past the limit.
size_t ValueDepth(const nlohmann::json& value, size_t limit = kMaxNestingDepth);

}  // namespace engine::json
