#pragma once
// One random source for the draws whose owners keep no generator of their own (row mapping, reward
// levels, picks from a table). It starts from the device's entropy; a repeatable run seeds it once at
// start-up with SeedSharedRandom. Main thread only.
#include <cstdint>
#include <random>

namespace engine {

std::mt19937& SharedRandom();
void SeedSharedRandom(uint32_t seed);

}  // namespace engine
