#include "run/RoomModel.h"

#include "data/OfferData.h"
#include "economy/ItemRewardData.h"
#include "engine/core/Log.h"

void RoomModel::Normalize() {
    if (m_PowerRequire <= 0) m_PowerRequire = 100;
    if (m_RoomNumber <= 0) m_RoomNumber = 1;
    if (m_WorldID < 0) m_WorldID = 1;
    std::string bucketName = LevelBucketName(m_LevelBucket);
    if (m_LevelBucket == LevelBucket::Start || m_LevelBucket == LevelBucket::Angel ||
        bucketName.find("TUT") != std::string::npos)
        m_DropGold = 0;
    m_RewardData = OfferData::FromListItemReward(m_ListReward.get());
}

namespace {
template <typename T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception& e) {
        engine::LogError("Room field {} unreadable: {}", key, e.what());
    }
}

template <typename E>
void ReadEnum(const nlohmann::json& j, const char* key, E& out) {
    int value = static_cast<int>(out);
    ReadField(j, key, value);
    out = static_cast<E>(value);
}
}  // namespace

nlohmann::json RoomModel::ToJson() const {
    return {{"m_WorldID", m_WorldID},
            {"m_LevelBucket", static_cast<int>(m_LevelBucket)},
            {"m_TowerBucket", static_cast<int>(m_TowerBucket)},
            {"m_RoomNumber", m_RoomNumber},
            {"m_Ehpi", m_Ehpi},
            {"m_Edmgi", m_Edmgi},
            {"m_FileName", m_FileName},
            {"m_FilePath", m_FilePath},
            {"m_DropGold", m_DropGold},
            {"m_InGameEXP", m_InGameEXP},
            {"m_AccountEXP", m_AccountEXP},
            {"m_Reach", m_Reach},
            {"m_MissionId", m_MissionId},
            {"m_Name", m_Name},
            {"m_Desc", m_Desc},
            {"m_PlayType", static_cast<int>(m_PlayType)},
            {"m_EvnType", static_cast<int>(m_EvnType)},
            {"m_EnemyDataVersion", m_EnemyDataVersion},
            {"m_HeroRequire", static_cast<int>(m_HeroRequire)},
            {"m_MissionType", static_cast<int>(m_MissionType)},
            {"m_EnemyData", m_EnemyData},
            {"m_IsFixedCam", m_IsFixedCam},
            {"m_PowerRequire", m_PowerRequire},
            {"m_PowerRequireHard", m_PowerRequireHard}};
}

RoomModel RoomModel::FromJson(const nlohmann::json& j) {
    RoomModel room;
    if (!j.is_object()) {
        engine::LogError("Room entry is not an object");
        return room;
    }
    ReadField(j, "m_WorldID", room.m_WorldID);
    ReadEnum(j, "m_LevelBucket", room.m_LevelBucket);
    ReadEnum(j, "m_TowerBucket", room.m_TowerBucket);
    ReadField(j, "m_RoomNumber", room.m_RoomNumber);
    ReadField(j, "m_Ehpi", room.m_Ehpi);
    ReadField(j, "m_Edmgi", room.m_Edmgi);
    ReadField(j, "m_FileName", room.m_FileName);
    ReadField(j, "m_FilePath", room.m_FilePath);
    ReadField(j, "m_DropGold", room.m_DropGold);
    ReadField(j, "m_InGameEXP", room.m_InGameEXP);
    ReadField(j, "m_AccountEXP", room.m_AccountEXP);
    ReadField(j, "m_Reach", room.m_Reach);
    ReadField(j, "m_MissionId", room.m_MissionId);
    ReadField(j, "m_Name", room.m_Name);
    ReadField(j, "m_Desc", room.m_Desc);
    ReadEnum(j, "m_PlayType", room.m_PlayType);
    ReadEnum(j, "m_EvnType", room.m_EvnType);
    ReadField(j, "m_EnemyDataVersion", room.m_EnemyDataVersion);
    ReadEnum(j, "m_HeroRequire", room.m_HeroRequire);
    ReadEnum(j, "m_MissionType", room.m_MissionType);
    ReadField(j, "m_EnemyData", room.m_EnemyData);
    ReadField(j, "m_IsFixedCam", room.m_IsFixedCam);
    ReadField(j, "m_PowerRequire", room.m_PowerRequire);
    ReadField(j, "m_PowerRequireHard", room.m_PowerRequireHard);
    return room;
}

namespace {
std::vector<RoomModel> ReadBucket(const nlohmann::json& j, const char* key) {
    std::vector<RoomModel> rooms;
    auto bucket = j.find(key);
    if (bucket == j.end()) return rooms;
    if (!bucket->is_object() || !bucket->contains("_RoomModels") || !(*bucket)["_RoomModels"].is_array()) {
        engine::LogError("Act table bucket {} has no _RoomModels list", key);
        return rooms;
    }
    for (const nlohmann::json& entry : (*bucket)["_RoomModels"]) rooms.push_back(RoomModel::FromJson(entry));
    return rooms;
}
}  // namespace

JsonActInfo JsonActInfo::FromJson(const nlohmann::json& j) {
    JsonActInfo act;
    if (!j.is_object()) {
        engine::LogError("Act table is not an object");
        return act;
    }
    act.StartBucket = ReadBucket(j, "StartBucket");
    act.ABucket = ReadBucket(j, "ABucket");
    act.BBucket = ReadBucket(j, "BBucket");
    act.CBucket = ReadBucket(j, "CBucket");
    act.ChessBucket = ReadBucket(j, "ChessBucket");
    act.BossBucket = ReadBucket(j, "BossBucket");
    act.AngelBucket = ReadBucket(j, "AngelBucket");
    return act;
}
