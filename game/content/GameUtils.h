#pragma once
// Stat and power formulas, in-run EXP, the stamina cap, the playable world cap, boss acts, gun damage
// types and rarity colours.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

enum class DamType { Bullet = 0, Electric = 2, Laser = 3, Burn = 4 };

class GameUtils {
public:
    // The configured "calc_stats_func" of (base_stat, level, evolve); when it cannot be compiled or
    // evaluated, the default growth baseStat * 1.07^(level-1) * (1 + (evolve-1) * 0.09).
    static float CalcStat(float baseStat, int level, int evolve);
    static float CalcPowerItem(float basePower, int level, int evolve) {
        return CalcStat(basePower, level, evolve);
    }
    static float CalcTotalPower(float totalDmgPerShell, float rate, float reloadTime, int bullets);
    static float CalcDPS(float dmgPerShell, float rate) { return dmgPerShell * rate; }
    static float CalcCritDmg(float dmg, float crit) { return (crit / 100.0f + 1.0f) * dmg; }
    // A whole number from 0 to 99 is drawn; a crit when it is below the chance in percent, so a chance of 0
    // never crits and 100 always does.
    static bool CalcCanCritDmg(float critChance);
    static bool CalcCanCritDmg(float critChance, int draw) { return static_cast<float>(draw) < critChance; }
    static float CalcEnemyDetectRange(float weaponRange, float /*heroDetectRange*/) { return weaponRange; }
    // "core_xp_level_fn" of level (default "level*100"), cut toward zero.
    static float GetInGameEXPToLevelUp(int curLevel);
    // "stamina_max" (default 45) plus the battle-pass boost "energy_add", cut toward zero.
    static int GetMaxStamina();
    // The smaller of "max_world" (default 8) and 8.
    static int GetMaxWorldAvail();
    // The act of a boss by its BossClass name; 1 for any other name.
    static int GetActOfBoss(std::string_view bossClass);
    static DamType GetDamType(std::string_view weaponNameCode);
    static std::string GetColorCodeOfQuality(int rarity);
    static engine::Color GetColorOfQuality(int rarity);
    // White when the text is not a colour.
    static engine::Color GetColorFromHex(std::string_view hexCode);

    // The generator behind the crit draw; seeded for deterministic runs.
    static std::mt19937& Random();
    static void SeedRandom(uint32_t seed) { Random().seed(seed); }
};
