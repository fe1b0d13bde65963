#pragma once
// Repository look-ups the local rules need that the repository does not offer, read through DBHelper,
// and the one seedable random source of the rules (tests seed it).
#include <memory>
#include <random>
#include <string>

#include "data/DBHelper.h"
#include "data/tables/DBPlayerEquipment.h"
#include "data/tables/DBPlayerUpgrade.h"
#include "data/tables/EquipmentTables.h"
#include "data/tables/HeroTables.h"
#include "data/tables/WorldTables.h"

namespace RulesQueries {

std::mt19937& Random();
void SeedRandom(unsigned seed);
// Uniform in [low, high].
int RandomInt(int low, int high);
float RandomFloat(float low, float high);

// The worn set; a new unsaved one with empty slots and a new uid when the player has none.
std::shared_ptr<DBPlayerEquipment> GetPlayerEquipment();
std::shared_ptr<DBPlayerUpgrade> GetPlayerUpgrade(const std::string& upgradeName);
std::shared_ptr<DBSkin> GetSkinByNameCode(const std::string& nameCode);
std::shared_ptr<DBHeroConfig> GetHeroConfigByNameCode(const std::string& nameCode);
// A uniformly random hero config's name code; "Hank" when there is none.
std::string GetRandomHeroNameCode();
std::shared_ptr<DBWorldConfig> GetWorldByIndex(int index);
std::shared_ptr<DBPlayerLevel> GetPlayerLevel(int level);
// 1 when the player is below level 2 or has no game data, else uniform in 1 to 9.
int RandomEquipmentLevel();

}  // namespace RulesQueries
