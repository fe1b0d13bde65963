#pragma once
// One room of a run: the map template it uses and the values the tables give it (enemy scales, gold,
// EXP, rewards). Also the act tables that list the maps of each act by bucket.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hero/HeroClass.h"
#include "run/GameDataManager.h"
#include "level/TrapController.h"
#include "run/LevelBucket.h"

struct ItemRewardData;
struct OfferData;
struct RoomInRunModel;
class EnemyZoneModel;
class ItemSupportModel;

enum class PlayType { Normal = 0, JetRace = 1 };
enum class MissionType {
    StoryMode = 0,
    DailyMission = 1,
    Bunker = 2,
    Survival = 3,
    Challenge = 4,
    Strike = 5
};
enum class EvnType { Normal = 0, Desert = 1, Water = 2, City = 3, Cave = 4 };

class RoomModel {
public:
    virtual ~RoomModel() = default;

    int m_WorldID = 0;
    LevelBucket m_LevelBucket = LevelBucket::A;
    LevelBucket m_TowerBucket = LevelBucket::None;
    int m_RoomNumber = 0;
    float m_Ehpi = 0;
    float m_Edmgi = 0;
    std::string m_FileName;
    std::string m_FilePath;
    int m_DropGold = 0;
    int m_InGameEXP = 0;
    int m_AccountEXP = 0;
    int m_Reach = 0;
    int m_MissionId = 0;
    std::string m_Name;
    std::string m_Desc;
    PlayType m_PlayType = PlayType::Normal;
    EvnType m_EvnType = EvnType::Normal;
    int m_EnemyDataVersion = 0;
    HeroClass m_HeroRequire = HeroClass::None;
    MissionType m_MissionType = MissionType::StoryMode;
    std::string m_EnemyData;
    bool m_IsFixedCam = false;
    int m_PowerRequire = 0;
    int m_PowerRequireHard = 0;
    // The room's spawn zones, traps and placed items. A copy of the room holds its own lists of the same
    // records.
    std::vector<std::shared_ptr<EnemyZoneModel>> m_ListZoneData;
    std::vector<std::shared_ptr<TrapController::TrapModel>> m_ListTrapData;
    std::vector<std::shared_ptr<ItemSupportModel>> m_ListItemsData;
    std::shared_ptr<std::vector<ItemRewardData>> m_ListReward;
    std::shared_ptr<OfferData> m_RewardData;

    // Shallow copy: the reward list and bundle and the zone, trap and item records are shared with the
    // source room.
    virtual std::shared_ptr<RoomModel> Clone() const { return std::make_shared<RoomModel>(*this); }
    // Power 100 when not positive, room number at least 1, a negative world becomes 1, no gold in the
    // start, tutorial and angel rooms, and the reward bundle rebuilt from the reward list.
    virtual void Normalize();
    virtual std::string GetFullFilePath() const { return m_FilePath + "/" + m_FileName; }
    virtual int GetPowerRequire() const { return m_PowerRequire; }
    // "<world>_<room>".
    virtual std::string GetMissionLogId() const;

    // The room JSON: the main data (act, room, buckets by name, scales, file, gold and EXP), then, unless
    // `justMainData`, the zone records as texts, the trap and item data texts and "FixedCam".
    nlohmann::ordered_json ConvertToJSON(bool justMainData) const;
    // Reads a room JSON text; false (one warning, fields read so far kept) when it does not read. Zones
    // and items are rebuilt from the text; traps keep the records stored with the map template. An item
    // of a kind the game does not know is logged and left out.
    bool ParseData(const std::string& text);
    // Takes the server's values of a room entry (scales, gold, EXP, rewards), then normalizes; an absent
    // entry changes nothing.
    void CopyValue(const RoomInRunModel* entry);
    // Enemies the room's last zone spawns (0 without zones).
    int CountLastZoneEnemies() const;

    // The act tables' room entries: field names as keys, enumerations as integers. A missing key keeps
    // the constructor's value; a value of the wrong kind is logged and skipped.
    nlohmann::json ToJson() const;
    static RoomModel FromJson(const nlohmann::json& j);
};

// A story-mode mission of an act.
class MissionStoryModeModel : public RoomModel {
public:
    MissionStoryModeModel(int act, int number) {
        m_MissionType = MissionType::StoryMode;
        m_WorldID = act;
        m_RoomNumber = number;
        MissionStoryModeModel::Normalize();
    }
    int hard_mode_require = 0;
    int normal_require = 0;
    MissionDifficulty m_Difficulty = MissionDifficulty::Normal;

    std::shared_ptr<RoomModel> Clone() const override;
    // World and room at least 1; nothing else.
    void Normalize() override;
    int GetPowerRequire() const override;
    // "<world>_<room>_<mission type>_<difficulty>".
    std::string GetMissionLogId() const override;
};

// The maps of one act by bucket, read from its act table text.
struct JsonActInfo {
    std::vector<RoomModel> StartBucket;
    std::vector<RoomModel> ABucket;
    std::vector<RoomModel> BBucket;
    std::vector<RoomModel> CBucket;
    std::vector<RoomModel> ChessBucket;
    std::vector<RoomModel> BossBucket;
    std::vector<RoomModel> AngelBucket;

    // Copies of the rooms of the A, B, C, chest, boss and angel buckets, in that order (not Start).
    std::vector<std::shared_ptr<RoomModel>> GetAllRoom() const;

    // Each bucket key holds {"_RoomModels": [room, ...]}; a missing or malformed bucket is logged and
    // read as empty.
    static JsonActInfo FromJson(const nlohmann::json& j);
};
