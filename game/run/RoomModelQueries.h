#pragma once
// The room and mission models built from the world rows. A null row answers null.
#include <memory>
#include <vector>

#include "data/DBHelper.h"
#include "run/RoomModel.h"

namespace DBHelper {

// Null (logged) when the level bucket names no value: the seed builder refuses such rows.
std::shared_ptr<RoomModel> CreateFromDBRoom(const DBRoom& row);
std::shared_ptr<MissionStoryModeModel> GetMissionModelFromMissionConfig(
    const std::shared_ptr<DBMissionConfig>& row);
std::vector<std::shared_ptr<MissionStoryModeModel>> GetListMissionModelForActId(int actId);
std::shared_ptr<MissionStoryModeModel> GetMissionModelById(int missionId);
// Read straight from the database, not through the cache; null without a row (or on a read error).
std::shared_ptr<MissionStoryModeModel> GetMissionModelByActAndNum(int actId, int number);

}  // namespace DBHelper
