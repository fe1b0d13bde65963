/*
 * Draws the rules' random values from one shared generator and finds the worn equipment set. Both
 * range helpers go through Random(), so a SeedRandom call fixes the sequence of the draws made
 * here after it.
 */
#include "rules/RulesQueries.h"

#include "engine/platform/Guid.h"

namespace RulesQueries {

std::mt19937& Random() {
    static std::mt19937 rng(std::random_device{}());
    return rng;
}

void SeedRandom(unsigned seed) {
    Random().seed(seed);
}

int RandomInt(int low, int high) {
    // std::uniform_int_distribution needs low <= high, so a reversed range answers low without a
    // draw.
    if (high < low) return low;
    return std::uniform_int_distribution<int>(low, high)(Random());
}

float RandomFloat(float low, float high) {
    if (!(high > low)) return low;
    return std::uniform_real_distribution<float>(low, high)(Random());
}

std::shared_ptr<DBPlayerEquipment> GetPlayerEquipment() {
    auto rows = DBHelper::GetList<DBPlayerEquipment>();
    for (const auto& row : rows)
        if (row) return row;
    auto set = std::make_shared<DBPlayerEquipment>();
    set->uid = engine::NewGuid();
    set->playerUid = DBHelper::GetPlayerId();
    return set;
}

std::string GetRandomHeroNameCode() {
    auto heroes = DBHelper::GetListHeroConfigs();
    // Checked first because RandomInt(0, -1) would answer 0 and index an empty list.
    if (heroes.empty()) return "Hank";
    const auto& pick = heroes[static_cast<size_t>(RandomInt(0, static_cast<int>(heroes.size()) - 1))];
    return pick ? pick->hero_name_code : "Hank";
}

int RandomEquipmentLevel() {
    auto gameData = DBHelper::GetGameData();
    if (!gameData || gameData->level < 2) return 1;
    return RandomInt(1, 9);
}

}  // namespace RulesQueries
