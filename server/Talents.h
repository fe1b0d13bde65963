#pragma once
// Talent upgrades, chosen and applied by the server: the n-th price row (n = upgrades done) sets the price
// and the account level needed; the talent is the row's forced one or a random next level.
#include <string>

#include <nlohmann/json.hpp>

#include "server/ConfigDb.h"
#include "server/Players.h"

namespace server {

struct TalentUpgrade {
    int errorCode = 0;  // 0 when done
    int64_t gold = 0;   // the gold held after the upgrade
    nlohmann::json talent;
};

TalentUpgrade UpgradeTalent(Players& players, const ConfigDb& config, const std::string& playerUid);

}  // namespace server
