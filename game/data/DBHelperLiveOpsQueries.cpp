// The leaderboard entries.
#include "data/DBHelper.h"
#include "data/tables/LeaderBoardTables.h"

// Rows come back in the order GetList gives them, neither filtered nor sorted.
RowList<DBLeaderBoardUser> DBHelper::GetLeaderBoard() {
    return GetList<DBLeaderBoardUser>();
}
