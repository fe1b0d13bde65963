#pragma once
// Hidden treasures of a run: whether a room offers one (none does) and what a treasure row wins.
#include <memory>

#include "data/OfferData.h"

class DBTreasure;
class PerkModel;

// A treasure won: a reward bundle or a perk, at most one of them.
struct TreasureResult {
    std::shared_ptr<OfferData> offer;
    std::shared_ptr<PerkModel> perk;
};

class TreasureUtils {
public:
    // The treasure row the current room offers: none, every time.
    static std::shared_ptr<DBTreasure> CanShowTreasure();
    // "Perk" wins a random level-up perk of the run, a perk's name code that perk, a reward item name its
    // amount for the world; an unknown item wins nothing.
    static TreasureResult OpenTreasure(const DBTreasure& row, int worldId);
};

namespace DBHelper {
// A uniformly drawn treasure row (weights not applied) opened for the world; wins nothing (logged)
// when the table is empty.
TreasureResult GetRandomTreasure(int worldId);
}  // namespace DBHelper
