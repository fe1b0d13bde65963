/*
 * Draws up to takeCount perks without putting them back, each with a probability proportional to
 * its chance in the given world. Null perks and those without a positive chance are never drawn,
 * so the result can be shorter than asked.
 */
#include <map>
#include <random>
#include <string>

#include "content/GameUtils.h"
#include "perks/PerkUtils.h"
#include "run_ui/PerkModel.h"

PerkUtils::PerkList PerkUtils::RandomPerkByChance(const PerkList& listCanGet, int worldId, int takeCount) {
    std::map<std::string, int> weights;
    // Entries with the same name code share the chance of the first one, but each still counts in
    // the draw.
    for (const auto& perk : listCanGet)
        if (perk && !weights.count(perk->m_NameCode)) weights[perk->m_NameCode] = perk->GetPerkChance(worldId);
    auto weightOf = [&](const std::shared_ptr<PerkModel>& perk) { return perk ? weights[perk->m_NameCode] : 0; };

    PerkList working = listCanGet;
    PerkList result;
    for (int pass = 0; pass < takeCount && !working.empty(); ++pass) {
        int64_t total = 0;
        for (const auto& perk : working) total += std::max(0, weightOf(perk));
        if (total < 1) break;
        std::uniform_int_distribution<int64_t> roll(1, total);
        int64_t left = roll(GameUtils::Random());
        for (auto it = working.begin(); it != working.end(); ++it) {
            int weight = weightOf(*it);
            if (weight <= 0) continue;
            // With weights 5, 0 and 3 the roll is 1 to 8; a 6 leaves 1 after the first perk, skips
            // the second and picks the third.
            if (weight >= left) {
                result.push_back(*it);
                working.erase(it);
                break;
            }
            left -= weight;
        }
    }
    return result;
}
