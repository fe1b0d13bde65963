#pragma once
// A quick reader for the JSON our content files are made of: plain ASCII text with the simple escapes.
// Content is read at room loading, and the general parser spends most of that time copying each
// character into a token buffer. This reader builds the very same value (the same number kinds, the
// last of repeated keys winning) and leaves everything else to the general parser: it answers nullopt
// for text it does not take (a \u escape, a byte outside ASCII, anything malformed, nesting past
// `maxDepth`), so the caller parses that text as before and reports its errors as before.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace engine::json {

std::optional<nlohmann::json> QuickParse(std::string_view text, size_t maxDepth = kMaxNestingDepth);
// The same for a document that keeps its objects' members in the order of the text (a repeated key keeps
// the place of its first time and the value of its last, as the general parser does).
std::optional<nlohmann::ordered_json> QuickParseOrdered(std::string_view text,
                                                        size_t maxDepth = kMaxNestingDepth);

}  // namespace engine::json
