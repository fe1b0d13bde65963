#pragma once
// Connection points between the repository and subsystems built beside it. Each has a safe default so the
// repository works alone; the owning subsystem installs the real one at start-up.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ConnectionPoint.h"

class DBGameData;
class DBPlayerHero;
class HeroModel;

namespace DataEvents {

// A currency of the game data changed ("gold", "ruby", "bp_token"); the event bus posts "OnUpdateMoney".
engine::ConnectionPoint<void(const std::string& currency, const DBGameData& data)>& OnCurrencyChanged();

// The hero model of an owned-hero row (null when its config row is missing). Default: no model.
engine::ConnectionPoint<std::shared_ptr<HeroModel>(const DBPlayerHero&)>& GetHeroFromPlayerHero();

// Remote-configuration integer of a key, or the given default while remote configuration is absent.
engine::ConnectionPoint<int(const std::string& key, int defaultValue)>& RemoteConfigInt();

// Remote-configuration text of a key, or the given default while remote configuration is absent.
engine::ConnectionPoint<std::string(const std::string& key, const std::string& defaultValue)>& RemoteConfigString();

// Summed current power of the owned heroes and the best single power. Default: (0, 0).
engine::ConnectionPoint<std::pair<float, float>()>& HeroTotalPower();

}  // namespace DataEvents
