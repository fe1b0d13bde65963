#pragma once
// Connection points between the shop rules and the run in play, which is built beside them. Each has a safe
// default so the rules work alone; the owning subsystem installs the real one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PerkModel;

namespace EconomyEvents {

using PerkList = std::vector<std::shared_ptr<PerkModel>>;

// The current shop price reduction of the hero in play (a fraction, 0.2 = 20 % off). Default: 0.
std::function<float()>& HeroShopPriceReduce();

// The perks the run would let the player select now. Default: none.
std::function<PerkList()>& SelectablePerks();

// The run's list of level-up perks. Default: none.
std::function<PerkList()>& LevelUpPerks();

// Puts every connection back to its default (tests).
void ResetForTests();

}  // namespace EconomyEvents
