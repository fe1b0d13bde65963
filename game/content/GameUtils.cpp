/*
 * Turns configuration, player data and small lookup tables into numbers and colours for the rest
 * of the game. Stats and in-run EXP come from configurable formulas, and a formula that throws is
 * logged and replaced by a fixed one, so callers still get a number. The stamina and world caps
 * start from a configured integer and are then adjusted by the data in DBHelper. Crit draws share
 * one generator, so every draw moves the sequence on for the next caller.
 */
#include "content/GameUtils.h"

#include <cmath>

#include "app/MyUtils.h"
#include "app/SimpleLog.h"
#include "data/DBHelper.h"
#include "data/tables/WorldTables.h"

namespace {

// Level 1 with evolve 1 gives the base unchanged. A base of 100 at level 2, evolve 2 gives 100 *
// 1.07 * 1.09 = 116.63.
float DefaultGrowth(float baseStat, int level, int evolve) {
    return static_cast<float>(baseStat * std::pow(1.07, level - 1) * (1 + (evolve - 1) * 0.09));
}

}  // namespace

float GameUtils::CalcStat(float baseStat, int level, int evolve) {
    try {
        CompiledFormula f = MyUtils::GetStatsFunc();
        if (!f) return DefaultGrowth(baseStat, level, evolve);
        double value = f->Evaluate({baseStat, static_cast<double>(level), static_cast<double>(evolve)});
        // A formula can evaluate without throwing and still give infinity or NaN, which would
        // spread through later arithmetic.
        if (!std::isfinite(value)) return DefaultGrowth(baseStat, level, evolve);
        return static_cast<float>(value);
    } catch (const std::exception& e) {
        SimpleLog::LogError("CalcStat: ", e.what());
        return DefaultGrowth(baseStat, level, evolve);
    }
}

float GameUtils::CalcTotalPower(float totalDmgPerShell, float rate, float reloadTime, int bullets) {
    // With no reload the whole 45 counts. Returning here also keeps an empty magazine from
    // producing 0/0 below.
    if (reloadTime == 0.0f) return 45.0f * totalDmgPerShell / 100.0f;
    // One cycle is the time to empty the magazine plus the reload, and the share of 45 spent
    // reloading is taken off. With 30 bullets, rate 10 and reload 2, a cycle is 5, reloading takes
    // 18 and 27 remain; damage 200 then gives 54.
    return (45.0f - 45.0f / (static_cast<float>(bullets) / rate + reloadTime) * reloadTime) *
           totalDmgPerShell / 100.0f;
}

std::mt19937& GameUtils::Random() {
    // Created on first use with a fixed seed, so runs repeat the same draws until SeedRandom is
    // called.
    static std::mt19937 rng(20240517u);
    return rng;
}

bool GameUtils::CalcCanCritDmg(float critChance) {
    std::uniform_int_distribution<int> draw(0, 99);
    return CalcCanCritDmg(critChance, draw(Random()));
}

float GameUtils::GetInGameEXPToLevelUp(int curLevel) {
    try {
        CompiledFormula f = MyUtils::ParseConfigFunc("core_xp_level_fn", "level*100", {"level"});
        // Truncated as a double: a float conversion first could round 1864.99 up to 1865.
        return static_cast<float>(std::trunc(f->Evaluate({static_cast<double>(curLevel)})));
    } catch (const std::exception& e) {
        SimpleLog::LogError("core_xp_level_fn: ", e.what(), "; using level*100");
        return static_cast<float>(curLevel) * 100.0f;
    }
}

int GameUtils::GetMaxStamina() {
    int cap = DBHelper::GetConfigInt("stamina_max", 45);
    auto gameData = DBHelper::GetGameData();
    if (gameData && gameData->data && gameData->data->bp_boost) {
        auto it = gameData->data->bp_boost->find("energy_add");
        // The boost is truncated before it is added: 2.9 raises the cap by 2.
        if (it != gameData->data->bp_boost->end()) cap += static_cast<int>(std::trunc(it->second));
    }
    return cap;
}

int GameUtils::GetMaxWorldAvail() {
    const int released = std::min(DBHelper::GetConfigInt("max_world", 8), 8);
    // A world without rooms cannot be played, so the worlds that count end before the first story world
    // 1..8 without room rows (a database without any room rows says nothing and leaves the setting).
    const auto& rooms = DBHelper::GetList<DBRoom>();
    if (rooms.empty()) return released;
    int withRooms = 0;
    // The scan stops at the first gap: rooms for worlds 1, 2 and 4 give 2, although world 4 has
    // rooms.
    for (int world = 1; world <= released; ++world) {
        bool any = false;
        for (const auto& room : rooms) any = any || (room && room->worldId == world);
        if (!any) break;
        withRooms = world;
    }
    return withRooms;
}

int GameUtils::GetActOfBoss(std::string_view name) {
    if (name == "Destroyer" || name == "Sheriff") return 2;
    if (name == "TheHeart" || name == "PyroBat") return 3;
    if (name == "BigSharky" || name == "PiratesCaptain") return 4;
    if (name == "Demolisher" || name == "Devastator") return 5;
    if (name == "Gremlin" || name == "Ymir") return 6;
    return 1;
}

DamType GameUtils::GetDamType(std::string_view weaponNameCode) {
    if (weaponNameCode == "Laser") return DamType::Laser;
    if (weaponNameCode == "Electric") return DamType::Electric;
    if (weaponNameCode == "Fire") return DamType::Burn;
    return DamType::Bullet;
}

std::string GameUtils::GetColorCodeOfQuality(int rarity) {
    static const char* const kColors[] = {"BFBFBF", "9DFF00", "00C0FF", "BF00FF",
                                          "FFB500", "DD191E", "000000"};
    // Only 0 to 6 index the seven-entry table; other rarities get a separate grey.
    if (rarity < 0 || rarity > 6) return "556a75";
    return kColors[rarity];
}

engine::Color GameUtils::GetColorOfQuality(int rarity) {
    return MyUtils::ParseColor(GetColorCodeOfQuality(rarity));
}

engine::Color GameUtils::GetColorFromHex(std::string_view hexCode) {
    return MyUtils::TryParseHtmlColor(hexCode).value_or(engine::Color::White());
}
