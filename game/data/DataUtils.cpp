/*
 * Turns a duration text into whole minutes by scaling its number with the factor of its last
 * letter.
 */
#include "data/DataUtils.h"

#include "engine/platform/Invariant.h"

int DataUtils::ParseMinutes(std::string_view text) {
    if (text.empty()) return 0;
    char unit = text.back();
    double factor = unit == 'd' ? 1440 : unit == 'h' ? 60 : unit == 'm' ? 1 : 0;
    if (factor == 0) return 0;
    double number = 0;
    if (!engine::TryParseFloat(text.substr(0, text.size() - 1), number)) return 0;
    // The cast cuts toward zero: "1.5m" gives 1, "0.5m" gives 0.
    return static_cast<int>(number * factor);
}
