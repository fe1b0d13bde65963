/*
 * Measures JSON nesting without recursion, both in text and in a built value, and parses text only
 * within a depth limit. Either measure answers limit + 1 as soon as the limit is passed. Refused
 * or malformed text comes back as a discarded value, not as an exception.
 */
#include "engine/core/JsonLimits.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/JsonQuickParse.h"

namespace engine::json {

size_t NestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0;
    size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped unexamined, so an escaped quote does not
            // end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return limit + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth check keeps a stray closer from wrapping the unsigned count.
            --depth;
        }
    }
    return deepest;
}

nlohmann::json ParseWithin(std::string_view text, size_t maxDepth) {
    // Our own content (scenes, tables) is what the quick reader takes; it builds the same value and keeps
    // to the same depth limit. Whatever it leaves is checked and parsed as before.
    if (std::optional<nlohmann::json> quick = QuickParse(text, maxDepth)) return std::move(*quick);
    if (NestingDepth(text, maxDepth) > maxDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

size_t ValueDepth(const nlohmann::json& value, size_t limit) {
    size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        // Copied out because pop_back destroys the entry. The depth counts the containers around
        // the node: in [1,{"a":2}] the array has 0 and the object 1, so the answer is 2.
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        size_t inner = depth + 1;
        if (inner > deepest) deepest = inner;
        if (deepest > limit) return limit + 1;
        for (const auto& child : *node) pending.emplace_back(&child, inner);
    }
    return deepest;
}

}  // namespace engine::json
