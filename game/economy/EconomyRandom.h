#pragma once
// Draws of the shop, merchant and treasure rules, from the rules' one seeded source (tests seed it).
#include "rules/RulesQueries.h"

namespace EconomyRandom {

// A whole number in [low, high); equal or inverted bounds give low.
inline int Range(int low, int high) {
    return high <= low ? low : RulesQueries::RandomInt(low, high - 1);
}

}  // namespace EconomyRandom
