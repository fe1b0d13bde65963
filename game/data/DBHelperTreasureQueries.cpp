// The hidden-treasure query: a random treasure row, opened for a world.
#include "data/DBHelper.h"
#include "data/tables/RewardTables.h"
#include "economy/GachaManager.h"
#include "economy/TreasureUtils.h"
#include "engine/core/Log.h"

TreasureResult DBHelper::GetRandomTreasure(int worldId) {
    auto rows = GetList<DBTreasure>();
    // An empty table has to return here, because the draw below needs at least one index: with
    // three rows the usable ones are 0 to 2.
    if (rows.empty()) {
        engine::LogError("No treasure rows to draw for world {}", worldId);
        return {};
    }
    const auto& row = rows[GachaManager::RandomRange(0, static_cast<int>(rows.size()))];
    // A null row gives an empty result.
    if (!row) return {};
    return TreasureUtils::OpenTreasure(*row, worldId);
}
