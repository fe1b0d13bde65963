#pragma once
// The weighted perk draw shared by every perk offer.
#include <memory>
#include <vector>

class PerkModel;

class PerkUtils {
public:
    using PerkList = std::vector<std::shared_ptr<PerkModel>>;

    // At most takeCount distinct perks drawn one after the other, each with the chance of its weight for
    // the world among the perks not yet drawn (candidates sharing a code share one weight). A perk whose
    // weight is 0 or less is never drawn and takes no share of the others' chances. The input is not
    // changed.
    static PerkList RandomPerkByChance(const PerkList& listCanGet, int worldId, int takeCount);
};
