#pragma once
// The stand-in's one source of chance: what a room pays, the gold and ruby of a box, the talent drawn.
// Seeded from the device unless a seed is given, so a scripted run against it repeats exactly.
#include <cstddef>
#include <cstdint>

namespace server {

void SeedDraws(uint64_t seed);

// A whole number in [low, high); equal or inverted bounds give low.
int64_t DrawBetween(int64_t low, int64_t high);

}  // namespace server
