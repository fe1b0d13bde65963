#pragma once
// The spawn records of a room's data: a zone with its camera set-up, its waves, each wave's subwaves and
// each subwave's enemy groups, plus the zone's auto-spawned groups. A nested record is stored as a JSON
// string holding the child's own JSON text ("CamProps" is a string, the lists are arrays of strings).
//
// Readers never throw: a text that is not a JSON object logs one warning and leaves the record as it was
// read so far. Values are bounded at load (counts, delays, scales, enumeration values), so a hand-edited
// or corrupt room cannot ask for ten thousand enemies or a negative delay.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "level/CameraProperty.h"

enum class ZoneType : int32_t { MoveAll = 0, MoveRight = 1, LockScene = 2, MoveUp = 3, TriggerFinish = 4 };

// Limits applied when records are read; anything outside is pulled to the nearest bound.
struct SpawnLimits {
    static constexpr int kMaxEnemiesPerGroup = 50;
    static constexpr float kMaxDelay = 600;
    static constexpr float kMinScale = 0.01f, kMaxScale = 100;
    static constexpr float kMaxCameraWidth = 200;
    static constexpr float kMaxTriggerHalfSize = 500;
    static constexpr float kMaxCoordinate = 100000;
};

class EnemyGroupModel {
public:
    // Facing at spawn: Left -1, None 0, Right 1 (the sign of the horizontal speed).
    int32_t m_EnemyClass = 0;  // an EnemyNameCode value
    int32_t m_BossClass = 0;   // a BossClass value; 0 (None) is an ordinary enemy
    int32_t m_Direct = -1;
    float m_Height = 0;
    float m_DelayTime = 0;
    int32_t m_NumberEnemy = 1;
    float m_DeltaTime = 1;
    engine::Vec3 m_PositionSpawn{};
    float m_ScaleHP = 1;
    float m_ScaleDam = 1;
    float m_ScaleSpeed = 1;
    float m_CustomRange = 0;
    bool AUTO_SPAWN = false;
    bool ACTIVE_WITH_ZONE = false;
    bool NEED_WARNING = true;

    SpawnJson ConvertToJSON() const;
    void ParseData(const std::string& text);
    // A normalized member-wise copy.
    std::shared_ptr<EnemyGroupModel> Clone() const;
    // Count of 0 or less becomes 1, facing None becomes Left.
    void Normalize();
    // Enemies this record spawns when it runs: a stored count of 0 still spawns one.
    int SpawnCount() const { return m_NumberEnemy <= 0 ? 1 : m_NumberEnemy; }
    bool IsBoss() const { return m_BossClass != 0; }
};

class EnemySubwaveModel {
public:
    int32_t m_SubWaveNumber = 1;
    float m_DelayTime = 0;
    int32_t m_TotalEnemies = 0;
    std::vector<std::shared_ptr<EnemyGroupModel>> m_ListGroupData;

    SpawnJson ConvertToJSON() const;
    void ParseData(const std::string& text);
    // Member-wise: the copy shares the group list.
    std::shared_ptr<EnemySubwaveModel> Clone() const { return std::make_shared<EnemySubwaveModel>(*this); }
};

class EnemyWaveModel {
public:
    int32_t m_WaveNumber = 1;
    std::vector<std::shared_ptr<EnemySubwaveModel>> m_ListSubwaveData;
    int32_t m_TotalEnemies = 0;

    SpawnJson ConvertToJSON() const;
    void ParseData(const std::string& text);
    std::shared_ptr<EnemyWaveModel> Clone() const { return std::make_shared<EnemyWaveModel>(*this); }
};

class EnemyZoneModel {
public:
    // Where the hero is sent after the zone: Left 0, Right 1, Up 2, Down 3.
    enum class MoveDirect : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

    MoveDirect m_NextMoveDirect = MoveDirect::Right;
    std::string m_TutNameCode;
    bool IS_LAST_ZONE = false;
    bool IS_END_LESS = false;
    bool KEEP_CAM_PROPS = false;
    bool DONT_UPDATE_CAM = false;
    ZoneType m_ZoneType = ZoneType::MoveAll;
    std::shared_ptr<CameraProperty> m_CamProps;
    bool m_RequireMinHeight = true;
    engine::Vec3 m_Pos{};
    float m_TriggerH = 10;
    float m_TriggerV = 6;
    engine::Vec2 m_TriggerPos{};
    // Enemies the zone's data spawns: every wave group and every auto-spawned group, each counted as it
    // spawns (a stored count of 0 is one enemy; an auto-spawn entry not flagged to spawn is none).
    int32_t m_TotalEnemies = 0;
    std::vector<std::shared_ptr<EnemyWaveModel>> m_ListWaveData;
    std::vector<std::shared_ptr<EnemyGroupModel>> m_ListEnemiesAutoSpawn;

    SpawnJson ConvertToJSON() const;
    void ParseData(const std::string& text);
    // Member-wise (camera record and lists shared), then normalized.
    std::shared_ptr<EnemyZoneModel> Clone() const;
    // Creates the camera record when missing, trigger half sizes at least 0.1, camera dead zones at most 0.6.
    void Normalize();
    // The total the records above give, recounted.
    int32_t CountEnemies() const;
};

// Enemies one subwave and one auto-spawn list spawn (the rule the zone total uses).
int32_t CountSubwaveEnemies(const EnemySubwaveModel& subwave);
int32_t CountAutoSpawnEnemies(const std::vector<std::shared_ptr<EnemyGroupModel>>& groups);
