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
#include "level/SpawnRecords.h"

class EnemyZoneController;
class PortalGateController;
class ZombieController;
class ZombieTargetAttack;

using EnemyCallback = std::function<void(ZombieController*)>;

class EnemyGroupController : public engine::Component {
public:
    ENGINE_METHODS(EnemyGroupController, engine::Component, {"OnEnemyDie", &EnemyGroupController::OnEnemyDie})

    std::shared_ptr<EnemyGroupModel> m_EnemyGroupData = std::make_shared<EnemyGroupModel>();
    bool m_UsePosDesign = false;
    engine::Vec3 m_PosDesign{};
    std::shared_ptr<engine::ObjectTemplate> m_PrefabEnemy;
    engine::Handle<engine::GameObject> m_DisplayObj, m_Editor, m_UIInfo;
    engine::Handle<ZombieTargetAttack> m_TargetAttack;
    std::vector<EnemyCallback> m_OnZombieDie;
    EnemyCallback m_OnSpawnZombie;
    bool ACTIVATE_PORTAL = false;
    engine::Handle<PortalGateController> m_Portal;

    // The enemy template of this group's record: its enemy kind, or its boss class. None (and one logged
    // line) for a kind the game does not know or has no template for.
    void LoadEnemy();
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

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<engine::Handle<ZombieController>> m_Spawned;
    bool m_Observing = false;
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
};

// Builds a group object for a record below `parent` (the boss group template for a boss record, else the
// enemy group template); none when the template or the enemy kind is missing (logged).
EnemyGroupController* CreateEnemyGroup(const std::shared_ptr<EnemyGroupModel>& record, engine::Transform* parent);
