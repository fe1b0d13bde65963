#pragma once
// Hero unlock, level-up and evolve, checked and charged by the server the way the client's hero rules
// price them, so the rows the client reloads afterwards agree with what the client showed:
// - unlock: the config's `unlock_shard` shards of the hero;
// - level-up: the "DBHeroUpgrade" row of the hero's level (gold `price`, `material` elements of the hero's
//   element with rainbow elements "element_1000" making up the rest) and the medals of the hero's
//   "DBHeroPromo" row at that level; refused at "hero_max_level" (80) or without a cost row;
// - evolve: the config's `evolve_shard` entry at the evolve (0 to 4); refused from evolve 5.
// A configuration database without hero configs prices unlock and evolve at nothing.
#include <string>

#include <nlohmann/json.hpp>

#include "server/ConfigDb.h"
#include "server/Players.h"

namespace server {

struct HeroChange {
    int errorCode = 0;  // 0 when done
    std::string message;
    nlohmann::json hero;  // the hero row after the change
};

HeroChange UnlockHeroWithShards(Players& players, const ConfigDb& config, const std::string& playerUid,
                                const std::string& nameCode);
HeroChange LevelUpHero(Players& players, const ConfigDb& config, const std::string& playerUid,
                       const std::string& heroUid);
HeroChange EvolveHero(Players& players, const ConfigDb& config, const std::string& playerUid,
                      const std::string& heroUid);

}  // namespace server
