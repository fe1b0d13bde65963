#pragma once
// Talent purchases: the n-th price row prices the purchase that follows n earlier ones (n is the stored
// count "upgrade_number") and asks for an account level; each purchase grants the row's forced talent
// or a random next level of any talent. The game server makes the real pick; the status here tells the
// talent scene what the next purchase costs and why it is refused.
#include <memory>
#include <string>

#include "data/tables/EquipmentTables.h"

struct UpgradeStatus {
    int number = 0;  // the purchase count after this purchase
    bool can_upgrade = false;
    int price = 0;
    int error_code = 0;
    std::shared_ptr<DBUpgrade> nextUpgrade;  // the device's own pick; none at the end of the table
};

class TalentRules {
public:
    static UpgradeStatus CheckUpgradeStatus();
    // The level-1 row of the talent when the player does not own it, else the row of its next level;
    // none at its last level or for a name without rows.
    static std::shared_ptr<DBUpgrade> GetForceUpgrade(const std::string& name);
    // One of the talents' next levels (level 1 for talents not owned), drawn uniformly at each call.
    static std::shared_ptr<DBUpgrade> GetNextRandomUpgrade();
};
