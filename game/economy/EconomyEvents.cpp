/*
 * Keeps three replaceable callbacks in function-local statics, each built with its default on
 * first use. The accessors return references, so assigning to the result installs a callback, and
 * ResetForTests assigns the defaults back.
 */
#include "economy/EconomyEvents.h"

namespace EconomyEvents {

namespace {
float NoReduction() {
    return 0.0f;
}
PerkList NoPerks() {
    return {};
}
}  // namespace

std::function<float()>& HeroShopPriceReduce() {
    static std::function<float()> hook = NoReduction;
    return hook;
}

std::function<PerkList()>& SelectablePerks() {
    static std::function<PerkList()> hook = NoPerks;
    return hook;
}

std::function<PerkList()>& LevelUpPerks() {
    static std::function<PerkList()> hook = NoPerks;
    return hook;
}

void ResetForTests() {
    HeroShopPriceReduce() = NoReduction;
    SelectablePerks() = NoPerks;
    LevelUpPerks() = NoPerks;
}

}  // namespace EconomyEvents
