#pragma once
// The hub's own screens and presenters behind its links: what the start-up installs into HomeLinks for
// the links the home kit fills itself (the reward presenter, the ruby confirmation, the perk cells, the
// flying-icon targets and the scene openers).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeLinks.h"

namespace HomeScreens {

void ShowReward(HomeLinks::Reward reward, HomeLinks::Done done);
void ConfirmRuby(engine::GameObject* icon, const ConfirmItemData& data, std::function<void(bool)> done);
// One icon and name per perk, laid out by the panel's own layout group.
void ShowPerkCells(engine::GameObject* panel, const std::vector<std::shared_ptr<PerkModel>>& perks);
void EnsureCountFx();
void SetCountTarget(const std::string& kind, engine::GameObject* target);
// A scene behind the loading popup (the shop, event and leaderboard scenes).
void OpenSceneBehindLoading(const std::string& scene);
// The play scene behind the loading screen, counting the play of the account's level.
void OpenStoryMode(bool fromTut);

}  // namespace HomeScreens
