#pragma once
// Text from a server (a refusal's "msg", a hub message) shown in a popup: cut to a length a player can read
// and a text layout handles at once, whatever the server sent.
#include <cstddef>
#include <string>
#include <string_view>

namespace net_text {

inline constexpr size_t kMaxShownChars = 300;

// The text, or its first kMaxShownChars bytes (never splitting a UTF-8 character) followed by "...".
std::string Shown(std::string_view text);

}  // namespace net_text
