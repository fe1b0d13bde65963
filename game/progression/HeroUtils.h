#pragma once
// Rules over the player's heroes that the progression screens and the repository's hero-stat update
// share: the current power of a hero with its worn equipment, and the summed and best power of them all.
#include <memory>
#include <utility>

class HeroModel;

class HeroUtils {
public:
    // 0 for a locked hero; else the total power of a copy of the hero wearing its equipment, its stats
    // calculated. The given hero is left as it was.
    static float CalcCurrentPower(const HeroModel& hero);
    // (sum, max) of CalcCurrentPower over the player's unlocked heroes.
    static std::pair<float, float> TotalPower();
};
