#pragma once
// Below a zone the enemies of a room come in waves: a wave runs its subwaves one after another (each
// after its own delay, once the previous one is cleared), a subwave starts all its groups together and
// counts their deaths, and a group takes its enemies from the pool and lets each appear after its own
// delay at the group's place, optionally through a portal.
//
// Object tree built in play: zone -> wave holder -> "Wave_<n>" -> "Subwave_<n>" -> group objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/NotificationCenter.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "level/SpawnRecords.h"

class EnemyZoneController;
class PortalGateController;
class ZombieController;
class ZombieTargetAttack;
namespace engine {
class LineRenderer;
class TextMesh;
}  // namespace engine

using EnemyCallback = std::function<void(ZombieController*)>;

class EnemyGroupController : public engine::Component {
public:
    ENGINE_METHODS(EnemyGroupController, engine::Component, {"OnEnemyDie", &EnemyGroupController::OnEnemyDie})

    std::shared_ptr<EnemyGroupModel> m_EnemyGroupData = std::make_shared<EnemyGroupModel>();
    bool m_UsePosDesign = false;
    engine::Vec3 m_PosDesign{};
    std::shared_ptr<engine::ObjectTemplate> m_PrefabEnemy;
    // Design display: the enemy's marker (below the editor object, mirrored by the facing), the editor
    // object (marker and height line; emptied in play), the info object (the labels below).
    engine::Handle<engine::GameObject> m_DisplayObj, m_Editor, m_UIInfo;
    engine::LayerMask m_GroundMask;
    engine::Handle<engine::TextMesh> m_LbEnemyName, m_LbGroupInfo, m_LbHeight;
    // The line of a selected group: m_Height long, straight down from the group.
    engine::Handle<engine::LineRenderer> m_HeightLine;
    engine::Handle<ZombieTargetAttack> m_TargetAttack;
    std::vector<EnemyCallback> m_OnZombieDie;
    EnemyCallback m_OnSpawnZombie;
    bool ACTIVATE_PORTAL = false;
    engine::Handle<PortalGateController> m_Portal;

    // The enemy template of this group's record: its enemy kind, or its boss class. None (and one logged
    // line) for a kind the game does not know or has no template for.
    void LoadEnemy();
    // Count and facing normalized, the object's local position taken into the record; outside play the
    // labels show the kind, the count and the timing.
    void UpdateData();
    // Takes every enemy of the group from the pool; each appears after DelayTime + DeltaTime x i.
    void StartSpawn();
    void SpawnEnemy(float delay);
    void StartGate(float x, float y, float z, float showTime);
    void EndGate();
    // The "OnEnemyDie" observer: deaths of this group's enemies go to the death callbacks.
    void OnEnemyDie(NotificationCenter::Notification& notification);
    void OnZombieDie(ZombieController* enemy);
    // Enemies this group's record spawns.
    int SpawnCount() const { return m_EnemyGroupData ? m_EnemyGroupData->SpawnCount() : 0; }
    int GroupID() const { return GetGameObject() ? GetGameObject()->GetInstanceID() : 0; }
    // Enemies of this group taken from the pool and not yet returned as dead (newest last).
    const std::vector<engine::Handle<ZombieController>>& SpawnedEnemies() const { return m_Spawned; }

    // --- level design (the room view; no effect in play) ---
    static constexpr float kRayStartAbove = 2;   // rays start this far above the group
    static constexpr float kSetHeightRay = 30;   // how far SetHeight looks down
    static constexpr float kPlaceRay = 5;        // how far UpdatePositionByHeight looks down
    // After an author moved or edited the group: facing kept non-zero, the marker mirrored by it, the
    // group snapped to m_PosDesign when asked, the record updated and the info labels filled.
    void OnValidate();
    // The group's height above the "Ground" layer below it becomes the record's m_Height ("{0} m");
    // false (nothing changed) when no ground lies within reach.
    bool SetHeight();
    // Puts the group m_Height above the platform below it, else the ground below it; false (the group
    // stays, logged) when neither lies within reach.
    bool UpdatePositionByHeight();
    // Whether the enemy template is one that keeps to the ground (physics move type Run).
    bool IsGroundEnemy() const;
    void ShowInfo();
    void HideInfo();
    void ShowUIInfo();
    void HideUIInfo();
    // Shows the info object and removes what the editor object holds (also in play, as the zone opens).
    void RemoveDisplay();
    void SetSelected(bool selected);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateHeightLabel();
    std::vector<engine::Handle<ZombieController>> m_Spawned;
    bool m_Observing = false;
    bool m_Selected = false;
};

class EnemySubwaveController : public engine::Component {
public:
    ENGINE_METHODS(EnemySubwaveController, engine::Component,
                   {"CheckNextWaveForEndless", &EnemySubwaveController::CheckNextWaveForEndless})

    std::shared_ptr<EnemySubwaveModel> m_EnemySubwaveData;
    int32_t m_TotalEnemiesSpawn = 0;
    int32_t m_CountZombieDie = 0;
    bool m_IsFinish = false;
    std::vector<engine::Handle<EnemyGroupController>> m_ListGroupZombie;
    engine::Handle<ZombieTargetAttack> m_TargetAttack;
    std::function<void()> m_OnFinish;
    EnemyCallback m_OnSpawnZombie;
    engine::Handle<EnemyZoneController> m_CurZone;
    bool ACTIVATE_PORTAL = false;

    void GenarateListEnemies();
    void StartSpawn();
    void OnSpawnEnemy(ZombieController* enemy);
    void OnZombieDie(ZombieController* enemy);
    void Finish();
    bool CheckFinish() const { return m_CountZombieDie >= m_TotalEnemiesSpawn; }
    void CheckNextWaveForEndless();
    // An enemy born from one of this subwave's enemies joins its count.
    void AddBornEnemy() { m_TotalEnemiesSpawn += 1; }
    // Enemies the built groups spawn.
    int32_t CountBuiltEnemies() const;
    // Level design: the group list rebuilt from the groups below, each brought up to date and copied.
    void UpdateData();
    // Design display, handed to every group below the subwave.
    void ShowInfo();
    void HideInfo();
    void RemoveDisplay();

private:
    bool IsEndlessZone() const;
};

class EnemyWaveController : public engine::Component {
public:
    ENGINE_METHODS(EnemyWaveController, engine::Component, {"IStartSubWave", &EnemyWaveController::IStartSubWave})

    std::shared_ptr<EnemyWaveModel> m_EnemyWaveData;
    std::vector<engine::Handle<EnemySubwaveController>> m_ListSubwave;
    engine::Handle<ZombieTargetAttack> m_TargetAttack;
    int32_t m_WaveIndex = 0;
    int32_t m_CurSubwaveIndex = -1;
    std::function<void()> m_OnFinish;
    EnemyCallback m_OnSpawnZombie;
    engine::Handle<EnemyZoneController> m_CurZone;
    bool ACTIVATE_PORTAL = false;

    void GenarateSubwaves();
    void StartSpawn();
    void NextSubwave();
    void OnSpawnEnemy(ZombieController* enemy);
    void FinishWave();
    engine::Routine IStartSubWave(engine::Handle<EnemySubwaveController> subwave);
    int32_t CountBuiltEnemies() const;
    // Level design: the subwave list rebuilt from the subwaves below, each brought up to date and copied.
    void UpdateData();
    // Design display, handed to every subwave below the wave.
    void ShowInfo();
    void HideInfo();
    void RemoveDisplay();
};

// Builds a group object for a record below `parent` (the boss group template for a boss record, else the
// enemy group template); none when the template or the enemy kind is missing (logged).
EnemyGroupController* CreateEnemyGroup(const std::shared_ptr<EnemyGroupModel>& record, engine::Transform* parent);

// Re-places by height every group below `root` whose enemy template is set, keeps to the ground and whose
// object name does not contain "fly"; answers how many were moved.
int FixRunningEnemyPosition(engine::GameObject* root);
