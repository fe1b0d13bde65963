#pragma once
// One enemy zone in play: builds the zone's waves and auto-spawned groups from its record, sets up the
// play camera for the zone, activates it (optionally behind a tutorial), starts its waves one after
// another on a schedule, hands every spawned enemy the zone's limits and the hero, and finishes when its
// last wave is cleared. The play scene drives only the room's last zone and decides the room's clear by
// counting kills against that zone's m_ZoneData->m_TotalEnemies.
//
// Templates: "LevelDesign/ZoneDesign/LockZone" for LockScene zones, "LevelDesign/ZoneDesign/RunningZone"
// for the others; each carries the controller, a wave holder "Waves", the trigger object "Trigger"
// (ColliderZoneController with the trigger sprite) and optionally an info label.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ConnectionPoint.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "level/SpawnRecords.h"

class ColliderZoneController;
class EnemyGroupController;
class EnemyWaveController;
class GameCameraController;
class HeroController;
class RoomModel;
class ZombieController;
struct RoomLogInfo;
namespace engine {
class SpriteRenderer;
class TextMesh;
}  // namespace engine

// The analytics description of a room (world, number, bucket, file and its enemy factors); empty for none.
RoomLogInfo RoomLog(const RoomModel* room);

// What a zone asks of the play camera (the camera sits above the level content and installs these).
struct ZoneCameraLink {
    // The camera's current settings and follow target, kept so that a lock zone can give them back.
    static engine::ConnectionPoint<std::shared_ptr<CameraProperty>()>& CurrentProps();
    static engine::ConnectionPoint<engine::Handle<engine::GameObject>()>& FollowTarget();
    // Applies a copy of the settings, at once or at the camera's zoom speed.
    static engine::ConnectionPoint<void(const CameraProperty&, bool immediate)>& SetCameraProperties();
    static engine::ConnectionPoint<void(engine::Handle<engine::GameObject>)>& StartFollow();
    static engine::ConnectionPoint<void(bool)>& SetCanMoveBack();
    // Shows or hides the left and right camera walls.
    static engine::ConnectionPoint<void(bool)>& ShowWall();
    static engine::ConnectionPoint<void()>& StopLock();
    static engine::ConnectionPoint<void()>& SetupCameraProps();
};

// The wave text of the play scene, which the play scene installs.
struct ZoneRunLink {
    static engine::ConnectionPoint<void(const std::string&)>& UpdateWaveInfo();
};

class EnemyZoneController : public engine::Component {
public:
    ENGINE_METHODS(EnemyZoneController, engine::Component, {"NextWave", &EnemyZoneController::NextWave},
                   {"IWaveSchedule", &EnemyZoneController::IWaveSchedule},
                   {"ISetupCamera", &EnemyZoneController::ISetupCamera})

    static constexpr float kMinWaveTime = 10;

    bool CAN_START_FIRST_WAVE = true;
    int32_t m_ZoneNumber = 0;
    float m_DelaySpawnEnemies = 0;
    std::shared_ptr<EnemyZoneModel> m_ZoneData;
    std::shared_ptr<RoomModel> m_MissionData;
    std::shared_ptr<CameraProperty> m_LastCamProps;
    engine::Handle<engine::GameObject> m_LastFollowTarget;
    engine::Handle<engine::TextMesh> m_LbZoneInfo;
    engine::Handle<HeroController> m_Hero;
    int32_t m_CurWaveIndex = -1;
    std::vector<engine::Handle<EnemyWaveController>> m_ListWave;
    std::vector<engine::Handle<EnemyGroupController>> m_ListEnemiesAutoSpawn;
    std::vector<engine::Handle<ZombieController>> m_ListZombies;
    engine::Handle<engine::GameObject> m_WavesParent;
    engine::Handle<engine::GameObject> m_EnemiesAutoSpawnParent;
    engine::Handle<ColliderZoneController> m_TriggerZone;
    engine::Handle<engine::SpriteRenderer> m_SprTrigger;
    float m_BoundingOriginSize = 1;
    std::function<void()> m_OnFinish;
    std::function<void(EnemyZoneController*)> m_OnUpdateLastZone;
    std::function<void(EnemyWaveController*)> m_OnNextWave;
    std::function<void(EnemyWaveController*)> m_OnFinishWave;
    // Told the zone's new enemy total when enemies born in play raise it.
    std::function<void(int32_t)> m_OnTotalChanged;
    float m_TimeWaitWave = 0.5f;
    bool IS_ACTIVE = false;
    bool ACTIVATE_PORTAL = false;
    bool IS_FINISHED = false;

    // Builds the waves and the auto-spawned groups; the record's total becomes what the built groups
    // will spawn (groups of an unknown kind are left out).
    void GenEnemies();
    void Normalize();
    float GetCamWidth();
    void ApplyData();
    void ApplyTriggerSize();
    void GenEnemiesByWaves();
    void GenEnemiesAutoSpawn();
    void OnSpawnEnemy(ZombieController* enemy);
    // An enemy born in play from `parent` (split on death, summoned by an attack): it joins the count of
    // the subwave `parent` belongs to and the zone's total, so the room neither locks nor clears early.
    void AddBornEnemy(ZombieController* parent, ZombieController* child);

    void SetupCamera(bool immediate);
    engine::Routine ISetupCamera(bool immediate);
    void OnHeroJoinZone();
    void OnHeroLeftZone();
    void ActiveZone();
    void StartSpawnEnemies();
    void ActiveAutoSpawnZombies();
    void StartFirstWave();
    void NextWave();
    engine::Routine IWaveSchedule();
    void OnFinishWave(EnemyWaveController* wave);
    void FinishZone();

    void ShowWallSprite();
    void HideWallSprite();
    // Level design: the info of every wave group and auto-spawned group shown or hidden; the design
    // display of every wave removed; the zone's ground groups put on what lies below them (how many moved).
    void ShowInfo();
    void HideInfo();
    void RemoveDisplay();
    int FixRunningEnemyPosition();
    // The zone's record written from the objects under it: its place, its trigger's place, its waves and
    // its auto-spawned groups, each brought up to date and copied.
    void UpdateData();
    // Tells the room tool, when this zone is flagged last, that it is the room's last zone.
    void UpdateLastZone();
    bool IsLastZone() const { return m_ZoneData && m_ZoneData->IS_LAST_ZONE; }
    ZoneType GetZoneType() const { return m_ZoneData ? m_ZoneData->m_ZoneType : ZoneType::MoveAll; }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Coroutine m_WaveSchedule;
    bool m_Enabled = false;
};
