// Room and mission models from the world rows.
#include "run/RoomModelQueries.h"

#include <random>

#include "data/tables/WorldTables.h"
#include "engine/core/Log.h"
#include "engine/core/SharedRandom.h"

namespace {
// Uniform in [min, max); the minimum itself when the maximum is not above it.
int DrawRange(int min, int max) {
    // Empty or inverted bounds have to return here: with 5 and 5, max - 1 would be 4, below the
    // minimum, and the distribution requires its lower bound not to exceed its upper one.
    if (max <= min) return min;
    // The distribution includes both ends, hence the minus one: 10 and 20 give 10 to 19.
    return std::uniform_int_distribution<int>(min, max - 1)(engine::SharedRandom());
}

}  // namespace

std::shared_ptr<RoomModel> DBHelper::CreateFromDBRoom(const DBRoom& row) {
    // The bucket is parsed before the room is made, so a refused row never leaves a half-filled
    // room behind.
    auto bucket = ParseLevelBucket(row.level_bucket);
    if (!bucket) {
        engine::LogError("Room {}_{} has an unknown level bucket \"{}\"", row.worldId, row.room_number,
                         row.level_bucket);
        return nullptr;
    }
    auto room = std::make_shared<RoomModel>();
    room->m_WorldID = row.worldId;
    room->m_RoomNumber = row.room_number;
    room->m_Ehpi = row.ehpi;
    room->m_Edmgi = row.edmgi;
    room->m_LevelBucket = *bucket;
    // A row without data keeps the zeros of RoomModel's defaults. With data, gold and both EXP
    // values are drawn anew on every call, so two rooms built from one row can differ; the room
    // should be kept, not rebuilt, where its figures must stay the same.
    if (const auto& data = row.data) {
        room->m_DropGold = DrawRange(data->gold_min, data->gold_max);
        room->m_InGameEXP = DrawRange(data->core_xp_min, data->core_xp_max);
        room->m_AccountEXP = DrawRange(data->player_xp_min, data->player_xp_max);
        room->m_Reach = data->reach;
    }
    return room;
}

std::shared_ptr<MissionStoryModeModel> DBHelper::GetMissionModelFromMissionConfig(
    const std::shared_ptr<DBMissionConfig>& row) {
    if (!row) return nullptr;
    auto mission = std::make_shared<MissionStoryModeModel>(row->act_ref_id, row->number);
    mission->m_WorldID = row->act_ref_id;
    mission->m_MissionId = row->missionId;
    mission->m_RoomNumber = row->number;
    mission->m_PowerRequire = row->power;
    mission->m_PowerRequireHard = row->power_hard;
    mission->m_EnemyDataVersion = row->data_version;
    // Without row data the gold stays at the member's default of 0.
    if (row->data) mission->m_DropGold = row->data->drop_gold;
    return mission;
}
std::vector<std::shared_ptr<MissionStoryModeModel>> DBHelper::GetListMissionModelForActId(int actId) {
    std::vector<std::shared_ptr<MissionStoryModeModel>> models;
    // One entry is added for each row, in the order of the rows, and a null row would add a null
    // entry.
    for (const auto& row : GetListMissionConfigForAct(actId))
        models.push_back(GetMissionModelFromMissionConfig(row));
    return models;
}

std::shared_ptr<MissionStoryModeModel> DBHelper::GetMissionModelById(int missionId) {
    return GetMissionModelFromMissionConfig(GetMissionConfigById(missionId));
}

std::shared_ptr<MissionStoryModeModel> DBHelper::GetMissionModelByActAndNum(int actId, int number) {
    // A failed read ends as a logged null, the same answer as for an absent row, so callers have a
    // single case to test.
    try {
        return GetMissionModelFromMissionConfig(DB().GetMissionConfigByActAndNum(actId, number));
    } catch (const std::exception& e) {
        engine::LogError("Mission of act {} number {} not read: {}", actId, number, e.what());
        return nullptr;
    }
}
