#pragma once
// The player's main game-data row that the run tests start from: an empty user property, no currencies.
#include <memory>

#include "data/DBHelper.h"
#include "data/tables/DBGameData.h"

namespace runtest {

inline std::shared_ptr<DBGameData> SeedGameData(int64_t gold = 0) {
    auto game = std::make_shared<DBGameData>();
    game->uid = "gd-1";
    game->gold = gold;
    game->data = std::make_shared<DBUserProperty>();
    DBHelper::ReplaceGameData(game);
    return game;
}

}  // namespace runtest
