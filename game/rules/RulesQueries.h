#pragma once
// The one seedable random source of the rules (tests seed it), the look-ups that draw from it, and the
// worn-set look-up the rules use (any stored set, unlike DBHelper's, which keeps to the signed-in player).
#include <memory>
#include <random>
#include <string>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/HeroTables.h"

namespace RulesQueries {

std::mt19937& Random();
void SeedRandom(unsigned seed);
// Uniform in [low, high].
int RandomInt(int low, int high);
float RandomFloat(float low, float high);

// The worn set; a new unsaved one with empty slots and a new uid when the player has none.
std::shared_ptr<DBPlayerEquipment> GetPlayerEquipment();
// A uniformly random hero config's name code; "Hank" when there is none.
std::string GetRandomHeroNameCode();
// 1 when the player is below level 2 or has no game data, else uniform in 1 to 9.
int RandomEquipmentLevel();

}  // namespace RulesQueries
