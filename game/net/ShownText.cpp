#include "net/ShownText.h"

namespace net_text {

std::string Shown(std::string_view text) {
    if (text.size() <= kMaxShownChars) return std::string(text);
    size_t cut = kMaxShownChars;
    // Back up over continuation bytes (10xxxxxx) to the start of the character that does not fit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

}  // namespace net_text
