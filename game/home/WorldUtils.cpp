/*
 * Answers questions about world progress by combining the static room and achievement tables with
 * the player's saved counters. It keeps no state, so each call reads the current data again.
 * Achievement rows are found through the type string built from the world index, which ties the
 * card, the map and the gift check to the same rows.
 */
#include "home/WorldUtils.h"

#include <algorithm>

#include "data/DBHelper.h"
#include "data/tables/BattlePassTables.h"
#include "data/tables/WorldTables.h"
#include "liveops/AchievementUtils.h"
#include "rules/UserData.h"

int WorldUtils::GetRoomCount(int worldIndex) {
    // The size is cast to int before the subtraction, and a world without rows is clamped: 21 rows
    // give 20 rooms, no rows give 0 instead of -1.
    return std::max(0, static_cast<int>(DBHelper::GetListRoomForWorld(worldIndex).size()) - 1);
}

int WorldUtils::GetProgress(int worldIndex) { return UserData::GetWorldLevelComplete(worldIndex); }

bool WorldUtils::HasReceiveAllAchievement(const DBWorldConfig& world) {
    for (const auto& row : DBHelper::GetListAchievementByType(AchievementType(world.index))) {
        if (!AchievementUtils::GetAchievementComplete(row->achieveId)) return false;
    }
    return true;
}

// A world with a room count of 0 counts as complete as soon as progress is 0 or more.
bool WorldUtils::HasWorldComplete(int worldId) { return GetProgress(worldId) >= GetRoomCount(worldId); }

bool WorldUtils::HasGiftButNotReceive() {
    for (const auto& world : DBHelper::GetListWorldStorys()) {
        for (const auto& row : DBHelper::GetListAchievementByType(AchievementType(world->index))) {
            // Uses the row's own counter, as WorldAchievement::UpdateUI does, so a gift reported
            // here is one whose collect button is shown.
            if (UserData::GetDataInt(row->variable, 0) >= row->value &&
                !AchievementUtils::GetAchievementComplete(row->achieveId))
                return true;
        }
    }
    return false;
}

// Takes the first match in list order, so it is the nearest target only while the rows are sorted
// by rising value. With targets 5, 10 and 20 and 10 rooms done, the result is 20, because an equal
// value counts as reached.
int WorldUtils::GetNextLevel(int worldId, int roomComplete, int max) {
    for (const auto& row : DBHelper::GetListAchievementByType(AchievementType(worldId))) {
        if (row->value > roomComplete) return row->value;
    }
    return max;
}
