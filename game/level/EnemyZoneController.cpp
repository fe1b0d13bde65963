/*
 * Runs one combat zone of a room: builds its enemies from the zone record, wakes them when the
 * hero enters, and steps through the waves until the zone is finished. GenEnemies turns the record
 * into wave and auto-spawn objects, and their spawn callbacks lead back to OnSpawnEnemy, which
 * ties each enemy to the hero and the zone. Entry goes from OnHeroJoinZone through ActiveZone to
 * StartFirstWave. NextWave then advances m_CurWaveIndex, driven by a cleared wave or by the
 * countdown in IWaveSchedule, and past the last wave calls FinishZone. Camera and wave text go out
 * through connection points, and UpdateData writes edited objects back into the record.
 */
#include "level/EnemyZoneController.h"

#include <algorithm>
#include <chrono>

#include "app/GameConfigManager.h"
#include "content/GamePrefabManager.h"
#include "enemies/ZombieController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "home/tutorial/TutorialMgr.h"
#include "level/EnemyWaveController.h"
#include "level/ZoneTriggers.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run/RoomModel.h"
#include "services/MVGameLog.h"

// --- links to the camera and the play scene -----------------------------------------------------------

engine::ConnectionPoint<std::shared_ptr<CameraProperty>()>& ZoneCameraLink::CurrentProps() {
    // The point is a function-local static, built on the first call and shared by later callers.
    // Callers therefore write two pairs of parentheses: the first fetches the point, the second
    // calls through it. The lambda here answers a null pointer, which FinishZone takes as "no
    // earlier camera to restore".
    static engine::ConnectionPoint<std::shared_ptr<CameraProperty>()> point(
        "ZoneCameraLink::CurrentProps", [] { return std::shared_ptr<CameraProperty>(); });
    return point;
}
engine::ConnectionPoint<engine::Handle<engine::GameObject>()>& ZoneCameraLink::FollowTarget() {
    static engine::ConnectionPoint<engine::Handle<engine::GameObject>()> point(
        "ZoneCameraLink::FollowTarget", [] { return engine::Handle<engine::GameObject>(); });
    return point;
}
// The bool carries the `immediate` of SetupCamera; FinishZone passes false when it puts the
// earlier properties back.
engine::ConnectionPoint<void(const CameraProperty&, bool)>& ZoneCameraLink::SetCameraProperties() {
    static engine::ConnectionPoint<void(const CameraProperty&, bool)> point("ZoneCameraLink::SetCameraProperties",
                                                                           [](const CameraProperty&, bool) {});
    return point;
}
engine::ConnectionPoint<void(engine::Handle<engine::GameObject>)>& ZoneCameraLink::StartFollow() {
    static engine::ConnectionPoint<void(engine::Handle<engine::GameObject>)> point(
        "ZoneCameraLink::StartFollow", [](engine::Handle<engine::GameObject>) {});
    return point;
}
engine::ConnectionPoint<void(bool)>& ZoneCameraLink::SetCanMoveBack() {
    static engine::ConnectionPoint<void(bool)> point("ZoneCameraLink::SetCanMoveBack", [](bool) {});
    return point;
}
engine::ConnectionPoint<void(bool)>& ZoneCameraLink::ShowWall() {
    static engine::ConnectionPoint<void(bool)> point("ZoneCameraLink::ShowWall", [](bool) {});
    return point;
}
engine::ConnectionPoint<void()>& ZoneCameraLink::StopLock() {
    static engine::ConnectionPoint<void()> point("ZoneCameraLink::StopLock", [] {});
    return point;
}
engine::ConnectionPoint<void()>& ZoneCameraLink::SetupCameraProps() {
    static engine::ConnectionPoint<void()> point("ZoneCameraLink::SetupCameraProps", [] {});
    return point;
}
// Receives finished display text: the countdown line from IWaveSchedule, or "Final wave!" once no
// further wave is scheduled.
engine::ConnectionPoint<void(const std::string&)>& ZoneRunLink::UpdateWaveInfo() {
    static engine::ConnectionPoint<void(const std::string&)> point("ZoneRunLink::UpdateWaveInfo",
                                                                  [](const std::string&) {});
    return point;
}

namespace {
void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    // Walks from the last child to the first, so the remaining indices stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->GetGameObject());
}

void SetLabel(const engine::Handle<engine::TextMesh>& label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

// A null room gives a default-filled record, so the zone status can be logged before m_MissionData
// is set.
RoomLogInfo RoomLog(const RoomModel* room) {
    RoomLogInfo info;
    if (!room) return info;
    info.worldId = room->m_WorldID;
    info.roomNumber = room->m_RoomNumber;
    info.levelBucket = LevelBucketName(room->m_LevelBucket);
    info.fileName = room->m_FileName;
    info.edmgi = room->m_Edmgi;
    info.ehpi = room->m_Ehpi;
    return info;
}

// --- creation ----------------------------------------------------------------------------------------

void EnemyZoneController::Awake() {
    // A trigger or sprite that was already assigned is kept; the search fills only what is empty.
    // The sprite is looked for on the trigger's own object, so the trigger has to be resolved
    // first.
    if (!m_TriggerZone) m_TriggerZone = GetGameObject()->GetComponentInChildren<ColliderZoneController>(true);
    if (!m_SprTrigger && m_TriggerZone)
        m_SprTrigger = m_TriggerZone->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    // An existing "Waves" child is reused, so a zone that already has its holder does not get a
    // second one. GenEnemiesByWaves uses the holder without a null check and relies on this step.
    if (!m_WavesParent) {
        if (engine::Transform* holder = GetTransform()->Find("Waves"))
            m_WavesParent = holder->GetGameObject();
        else
            m_WavesParent = engine::GameObject::Create("Waves", GetTransform());
    }
    // Has to follow the sprite lookup above; without a sprite it only logs a warning.
    HideWallSprite();
    if (!m_ZoneData) m_ZoneData = std::make_shared<EnemyZoneModel>();
    Normalize();
    // Outside play a zone previews what its record builds.
    if (!GamePrefabManager::s_IsPlaying) {
        RemoveDisplay();
        GenEnemies();
    }
}

// Does nothing while m_Enabled is set, so repeated enables do not hand out the portal flag or
// strip the displays again.
void EnemyZoneController::OnEnable() {
    if (m_Enabled) return;
    m_Enabled = true;
    if (!m_Hero) {
        if (InGameManager* play = InGameManager::getInstance()) m_Hero = play->m_Hero;
    }
    if (GamePrefabManager::s_IsPlaying) {
        // Covers waves that already exist in play: they get the zone's current portal flag and
        // lose their design markers.
        for (const auto& wave : m_ListWave) {
            if (!wave) continue;
            wave->ACTIVATE_PORTAL = ACTIVATE_PORTAL;
            wave->RemoveDisplay();
        }
    }
    Normalize();
}

// The order matters. The enemy list is emptied first because auto-spawn groups start spawning
// during the build and their callback refills it. Normalize then guarantees the record and the
// auto-spawn holder that the later steps use without checks.
void EnemyZoneController::GenEnemies() {
    m_ListZombies.clear();
    Normalize();
    ApplyData();
    GenEnemiesByWaves();
    GenEnemiesAutoSpawn();
    // What the room waits for is what the built groups will spawn: groups of an unknown kind were left out.
    int32_t total = 0;
    // For example, two waves of 6 and 4 built enemies plus an auto-spawn group of 3 give 13.
    // AddBornEnemy raises this number later, during play.
    for (const auto& wave : m_ListWave)
        if (wave) total += wave->CountBuiltEnemies();
    for (const auto& group : m_ListEnemiesAutoSpawn)
        if (group) total += group->SpawnCount();
    m_ZoneData->m_TotalEnemies = total;
}

// Can be called again at any time: it creates only what is missing, then cleans the record and
// clamps the camera width. Callers rely on m_ZoneData and m_EnemiesAutoSpawnParent being set
// afterwards.
void EnemyZoneController::Normalize() {
    if (!m_ZoneData) m_ZoneData = std::make_shared<EnemyZoneModel>();
    m_ZoneData->Normalize();
    if (!m_EnemiesAutoSpawnParent) {
        if (engine::Transform* holder = GetTransform()->Find("Enemies_AutoSpawn"))
            m_EnemiesAutoSpawnParent = holder->GetGameObject();
        else
            m_EnemiesAutoSpawnParent = engine::GameObject::Create("Enemies_AutoSpawn", GetTransform());
    }
    // Keeps the holder at the zone's origin, so a group's local position below it is also its
    // offset from the zone.
    m_EnemiesAutoSpawnParent->GetTransform()->SetLocalPosition({0, 0, 0});
    GetCamWidth();
}

// Not a plain getter: the clamped width is written back into the record, and OnSpawnEnemy later
// reads it from there. Without a record the answer is 0.
float EnemyZoneController::GetCamWidth() {
    if (!m_ZoneData) return 0;
    m_ZoneData->Normalize();
    const GameConfigManager& config = GameConfigManager::getInstance();
    // std::clamp needs a lower bound that does not exceed the upper one, hence the std::max. With
    // a configured minimum of 20 and maximum of 15, the upper bound becomes 20 and the width is
    // 20.
    float width = std::clamp(m_ZoneData->m_CamProps->m_CameraWidth, config.CF_MIN_CAM_WIDTH,
                             std::max(config.CF_MIN_CAM_WIDTH, config.CF_MAX_CAM_WIDTH));
    m_ZoneData->m_CamProps->m_CameraWidth = width;
    return width;
}

// The zone type overrides what the record says about moving back, and LockScene also fixes the
// damping. Types not listed keep the record's own camera values.
void EnemyZoneController::ApplyData() {
    ApplyTriggerSize();
    CameraProperty& camera = *m_ZoneData->m_CamProps;
    switch (m_ZoneData->m_ZoneType) {
        case ZoneType::LockScene:
            camera.m_CanMoveBack = false;
            camera.m_Damping = 0.3f;
            break;
        case ZoneType::MoveRight:
            camera.m_CanMoveBack = false;
            break;
        case ZoneType::MoveAll:
            camera.m_CanMoveBack = true;
            break;
        default:
            break;
    }
}

void EnemyZoneController::ApplyTriggerSize() {
    if (!m_SprTrigger) {
        engine::LogWarning("Khong co trigger: zone {}", GetGameObject()->GetName());
        return;
    }
    auto sprite = m_SprTrigger->GetSprite();
    // A missing sprite or one of zero width counts as size 1, which keeps the divisions below from
    // dividing by zero.
    const float width = sprite ? sprite->WorldSize().x : 0;
    m_BoundingOriginSize = width > 0 ? width : 1;
    engine::Transform* trigger = m_SprTrigger->GetTransform();
    trigger->SetLocalPosition({m_ZoneData->m_TriggerPos.x, m_ZoneData->m_TriggerPos.y, 0});
    // m_TriggerH is a half extent, hence the doubling: with m_TriggerH 3 and a sprite 2 wide the
    // scale is 3 and the trigger spans 6 units. Both axes are divided by the sprite's width.
    trigger->SetLocalScale({m_ZoneData->m_TriggerH * 2 / m_BoundingOriginSize,
                            m_ZoneData->m_TriggerV * 2 / m_BoundingOriginSize, 1});
}

void EnemyZoneController::GenEnemiesByWaves() {
    DestroyChildren(m_WavesParent->GetTransform());
    m_ListWave.clear();
    // Portals are used as soon as the record lists more than one wave. The flag is set before the
    // loop because each wave copies it.
    ACTIVATE_PORTAL = m_ZoneData->m_ListWaveData.size() > 1;
    int index = 0;
    for (const auto& record : m_ZoneData->m_ListWaveData) {
        // An empty record is skipped without using up a number, so the built waves are numbered 1,
        // 2, 3 without gaps.
        if (!record) continue;
        record->m_WaveNumber = index + 1;
        engine::GameObject* object = engine::GameObject::Create("Wave", m_WavesParent->GetTransform());
        object->GetTransform()->SetLocalPosition({0, 0, 0});
        auto* wave = object->AddComponent<EnemyWaveController>();
        m_ListWave.emplace_back(wave);
        // The wave works on a clone, so the wave number NextWave writes during play does not reach
        // the zone's record. Record, zone and portal flag are all in place before GenarateSubwaves
        // builds from them.
        wave->m_EnemyWaveData = record->Clone();
        wave->m_CurZone = this;
        wave->ACTIVATE_PORTAL = ACTIVATE_PORTAL;
        wave->GenarateSubwaves();
        ++index;
    }
}

void EnemyZoneController::GenEnemiesAutoSpawn() {
    DestroyChildren(m_EnemiesAutoSpawnParent->GetTransform());
    m_ListEnemiesAutoSpawn.clear();
    // The callback holds a handle and tests it, so an enemy that appears after the zone is gone is
    // ignored instead of reaching a dead object.
    engine::Handle<EnemyZoneController> self = this;
    for (const auto& record : m_ZoneData->m_ListEnemiesAutoSpawn) {
        if (!record || !record->AUTO_SPAWN) continue;
        EnemyGroupController* group = CreateEnemyGroup(record, m_EnemiesAutoSpawnParent->GetTransform());
        // A group whose template or enemy kind is missing is left out here, and so is not part of
        // the total in GenEnemies either.
        if (!group) continue;
        m_ListEnemiesAutoSpawn.emplace_back(group);
        if (m_Hero) group->m_TargetAttack = m_Hero->m_ZombieTargetAttack;
        group->m_OnSpawnZombie = [self](ZombieController* enemy) {
            if (self) self->OnSpawnEnemy(enemy);
        };
        // Comes last, because the target and the callback must be set before the group begins to
        // spawn.
        group->StartSpawn();
    }
}

// The common entry for wave, auto-spawn and born enemies. An enemy that skipped it would lack its
// hero, zone and movement bounds, and ActiveAutoSpawnZombies would not find it in m_ListZombies.
void EnemyZoneController::OnSpawnEnemy(ZombieController* enemy) {
    if (!enemy) return;
    const float x = GetTransform()->GetPosition().x;
    const float halfWidth = m_ZoneData->m_CamProps->m_CameraWidth * 0.5f;
    // Enemies may go 20 units beyond each side of the camera width. A zone at x 100 with a width
    // of 30 gives bounds of 65 and 135.
    enemy->m_MinPosX = x - halfWidth - 20;
    enemy->m_MaxPosX = x + halfWidth + 20;
    if (m_Hero) m_Hero->AddEnemyToList(enemy);
    enemy->m_Hero = m_Hero;
    enemy->m_CurZone = this;
    if (m_MissionData) enemy->m_PlayType = m_MissionData->m_PlayType;
    enemy->CAN_ATTACK_OVER_SCREEN = m_ZoneData->m_ZoneType == ZoneType::LockScene;
    m_ListZombies.emplace_back(enemy);
    GameDataManager* run = GameDataManager::getInstance();
    // In Strike mode an auto-spawned enemy wakes at once, unless it is marked to wait for the
    // zone; such an enemy is woken by ActiveAutoSpawnZombies when the zone starts.
    if (enemy->IS_AUTO_SPAWN && !enemy->ACTIVE_WITH_ZONE && InGameManager::CAN_SPAWN_ENEMY && run &&
        run->m_GameMode == GameMode::Strike)
        enemy->DoActive();
}

// Without a parent no subwave count changes and only the zone total grows. The same holds for a
// parent from an auto-spawn group, since only groups inside waves are compared.
void EnemyZoneController::AddBornEnemy(ZombieController* parent, ZombieController* child) {
    if (!child) return;
    if (parent) child->m_GroupID = parent->m_GroupID;
    // The child dies into its parent's group, so the parent's subwave waits for it too.
    for (const auto& wave : m_ListWave) {
        if (!wave) continue;
        for (const auto& subwave : wave->m_ListSubwave) {
            if (!subwave) continue;
            for (const auto& group : subwave->m_ListGroupZombie)
                if (group && parent && group->GroupID() == parent->m_GroupID) subwave->AddBornEnemy();
        }
    }
    // Raised before the child is registered and before the listener is told, so both already see
    // the new total.
    m_ZoneData->m_TotalEnemies += 1;
    OnSpawnEnemy(child);
    if (m_OnTotalChanged) m_OnTotalChanged(m_ZoneData->m_TotalEnemies);
}

// --- camera ------------------------------------------------------------------------------------------

void EnemyZoneController::SetupCamera(bool immediate) {
    // With this flag the earlier camera is not saved either, so this zone adds nothing for
    // FinishZone to restore.
    if (m_ZoneData->DONT_UPDATE_CAM) return;
    StartCoroutine(ISetupCamera(immediate));
}

engine::Routine EnemyZoneController::ISetupCamera(bool immediate) {
    // Properties and follow target are saved before anything is replaced; FinishZone hands them
    // back when a locked zone ends.
    m_LastCamProps = ZoneCameraLink::CurrentProps()();
    m_LastFollowTarget = ZoneCameraLink::FollowTarget()();
    CameraProperty& camera = *m_ZoneData->m_CamProps;
    // The offsets and height limit are reset in the record itself, so values stored there do not
    // survive the first camera setup.
    camera.m_DeltaX = 0;
    camera.m_DeltaY = 0;
    m_ZoneData->m_RequireMinHeight = false;
    camera.m_MinHeight = -100;
    GetCamWidth();
    ZoneCameraLink::SetCameraProperties()(camera, immediate);
    if (m_ZoneData->m_ZoneType == ZoneType::LockScene) {
        // A locked zone makes the camera follow the zone's own object instead of its previous
        // target, which holds the view in place.
        ZoneCameraLink::StartFollow()(engine::Handle<engine::GameObject>(GetGameObject()));
        ZoneCameraLink::SetCanMoveBack()(true);
        ZoneCameraLink::ShowWall()(true);
        if (m_MissionData && m_MissionData->m_PlayType == PlayType::JetRace) ZoneCameraLink::SetupCameraProps()();
    }
    co_return;
}

// --- activation and waves ----------------------------------------------------------------------------

void EnemyZoneController::OnHeroJoinZone() {
    MVGameLog::SetZoneStatus(RoomLog(m_MissionData.get()), m_ZoneNumber, IsLastZone(), false);
    if (IsLastZone() && m_ZoneData->m_ZoneType == ZoneType::TriggerFinish) {
        FinishZone();
        return;
    }
    // With KEEP_CAM_PROPS the camera is set on each entry, because ActiveZone returns early from
    // the second entry on. Otherwise ActiveZone sets it once.
    if (m_ZoneData->KEEP_CAM_PROPS) SetupCamera(false);
    ActiveZone();
}

void EnemyZoneController::ActiveZone() {
    if (IS_ACTIVE) return;
    IS_ACTIVE = true;
    if (m_Hero && m_Hero->m_HeroControlEventHandler) m_Hero->m_HeroControlEventHandler->HideGoArrow();
    if (!m_ZoneData->KEEP_CAM_PROPS) {
        SetupCamera(false);
        // The camera needs no further setup in this case, so later entries are no longer reported
        // through this callback.
        if (m_TriggerZone) m_TriggerZone->m_OnHeroJoinZone = nullptr;
    }
    if (m_Hero) m_Hero->m_CurZone = this;
    if (!m_ZoneData->m_TutNameCode.empty()) {
        engine::Handle<EnemyZoneController> self = this;
        // If a tutorial starts, the enemies wait for its closing callback, and the return below
        // keeps them from being started twice. If none starts, the code falls through and they
        // start now.
        bool started = TutorialMgr::ShowTutorial(
            m_ZoneData->m_TutNameCode, [] { InGameManager::PauseGame(); },
            [self] {
                // Resumed before the zone is tested, so the game does not stay paused if the zone
                // vanished during the tutorial.
                InGameManager::ResumeGame(0);
                if (!self) return;
                self->ActiveAutoSpawnZombies();
                self->StartFirstWave();
            });
        if (started) return;
    }
    ActiveAutoSpawnZombies();
    StartFirstWave();
}

void EnemyZoneController::StartSpawnEnemies() {
    ActiveAutoSpawnZombies();
    StartFirstWave();
}

void EnemyZoneController::ActiveAutoSpawnZombies() {
    for (const auto& enemy : m_ListZombies)
        if (enemy && !enemy->IsDie()) enemy->DoActive();
}

void EnemyZoneController::StartFirstWave() {
    if (!CAN_START_FIRST_WAVE) return;
    // NextWave adds 1 before it picks a wave, so -1 leads to index 0.
    m_CurWaveIndex = -1;
    Invoke("NextWave", m_DelaySpawnEnemies);
}

// Reached from the delayed call, from a countdown that ran out and from a cleared wave. While
// spawning is off it returns before touching the index, so no wave is lost.
void EnemyZoneController::NextWave() {
    if (!InGameManager::CAN_SPAWN_ENEMY) return;
    const auto started = std::chrono::steady_clock::now();
    // The old countdown and a pending delayed call are both dropped; otherwise one of them could
    // fire later and advance a second time.
    if (m_WaveSchedule.IsRunning()) StopCoroutine(m_WaveSchedule);
    CancelInvoke("NextWave");
    m_CurWaveIndex += 1;
    const int32_t count = static_cast<int32_t>(m_ListWave.size());
    if (m_CurWaveIndex >= count) {
        // With 3 waves, index 2 becomes 3: a normal zone finishes, an endless one starts again at
        // 0. An empty list finishes even an endless zone, since there is no wave 0 to take.
        if (!m_ZoneData->IS_END_LESS || count == 0) {
            FinishZone();
            return;
        }
        m_CurWaveIndex = 0;
    }
    engine::Handle<EnemyWaveController> wave = m_ListWave[static_cast<size_t>(m_CurWaveIndex)];
    if (!wave) {
        // A wave object that no longer exists is passed over after a pause; its index is already
        // used up, so the next call takes the one after it.
        Invoke("NextWave", m_TimeWaitWave);
        return;
    }
    SetLabel(m_LbZoneInfo, "Wave: " + std::to_string(m_CurWaveIndex + 1));
    engine::Handle<EnemyZoneController> self = this;
    // OnFinishWave compares this index with the current one, so it must be set before the wave
    // starts.
    wave->m_WaveIndex = m_CurWaveIndex;
    EnemyWaveController* raw = wave.Get();
    wave->m_OnFinish = [self, raw] {
        if (self) self->OnFinishWave(raw);
    };
    if (m_Hero) wave->m_TargetAttack = m_Hero->m_ZombieTargetAttack;
    wave->m_EnemyWaveData->m_WaveNumber = m_CurWaveIndex + 1;
    wave->m_OnSpawnZombie = [self](ZombieController* enemy) {
        if (self) self->OnSpawnEnemy(enemy);
    };
    wave->m_CurZone = this;
    wave->StartSpawn();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::LogInfo("Next wave time: {} ms", elapsed.count());
    if (m_OnNextWave) m_OnNextWave(raw);
    // The last wave in the list gets no countdown. In an endless zone the next round therefore
    // begins only when that wave is cleared.
    if (m_CurWaveIndex < count - 1)
        m_WaveSchedule = StartCoroutine(IWaveSchedule());
    else
        ZoneRunLink::UpdateWaveInfo()("Final wave!");
}

// Starts the next wave when time runs out, even if enemies of the current one are still alive. The
// configured time cannot go below kMinWaveTime.
engine::Routine EnemyZoneController::IWaveSchedule() {
    int timer = std::max(static_cast<int>(kMinWaveTime), GameConfigManager::getInstance().CF_TIME_NEXT_WAVE);
    // The index at the start identifies the wave this countdown belongs to. If another call has
    // moved on during a one-second wait, the countdown ends without starting anything.
    const int remembered = m_CurWaveIndex;
    while (timer > 0) {
        if (m_CurWaveIndex != remembered) co_return;
        const int count = static_cast<int>(m_ListWave.size());
        if (remembered + 1 >= count) {
            ZoneRunLink::UpdateWaveInfo()("Final wave!");
            co_return;
        }
        ZoneRunLink::UpdateWaveInfo()("Wave " + std::to_string(remembered + 1) + "/" + std::to_string(count) +
                                      ", next wave in " + std::to_string(timer) + " s.");
        co_await engine::WaitForSeconds(1);
        timer -= 1;
    }
    if (m_CurWaveIndex != remembered) co_return;
    NextWave();
}

void EnemyZoneController::OnFinishWave(EnemyWaveController* wave) {
    if (m_OnFinishWave) m_OnFinishWave(wave);
    // The listener hears of every finished wave, but only the current one moves the zone on. If
    // wave 0 is cleared after the countdown has already started wave 1, 0 differs from 1 and
    // nothing more happens.
    if (!wave || wave->m_WaveIndex != m_CurWaveIndex) return;
    if (m_WaveSchedule.IsRunning()) StopCoroutine(m_WaveSchedule);
    NextWave();
}

void EnemyZoneController::FinishZone() {
    IS_FINISHED = true;
    SetLabel(m_LbZoneInfo, "Finish Zone");
    // Only a locked zone with another zone after it gives the camera back and shows the arrow; a
    // locked last zone keeps its camera.
    const bool lockedPassage = m_ZoneData->m_ZoneType == ZoneType::LockScene && !IsLastZone();
    if (lockedPassage) {
        ZoneCameraLink::StopLock()();
        // Null when the camera was never saved or no source answered; the lock is still released,
        // but nothing is restored.
        if (m_LastCamProps) {
            ZoneCameraLink::SetCameraProperties()(*m_LastCamProps, false);
            ZoneCameraLink::SetupCameraProps()();
            ZoneCameraLink::StartFollow()(m_LastFollowTarget);
        }
    }
    if (m_OnFinish) m_OnFinish();
    if (lockedPassage && m_Hero && m_Hero->m_HeroControlEventHandler)
        m_Hero->m_HeroControlEventHandler->ShowGoArrow(static_cast<int>(m_ZoneData->m_NextMoveDirect), 3);
    MVGameLog::SetZoneStatus(RoomLog(m_MissionData.get()), m_ZoneNumber, IsLastZone(), true);
}

void EnemyZoneController::OnHeroLeftZone() {
    if (m_Hero && m_Hero->m_HeroControlEventHandler) m_Hero->m_HeroControlEventHandler->HideGoArrow();
}

void EnemyZoneController::ShowWallSprite() {
    if (!m_SprTrigger) {
        engine::LogWarning("Khong co trigger: zone {}", GetGameObject()->GetName());
        return;
    }
    m_SprTrigger->SetEnabled(true);
}

void EnemyZoneController::HideWallSprite() {
    if (!m_SprTrigger) {
        engine::LogWarning("Khong co trigger: zone {}", GetGameObject()->GetName());
        return;
    }
    m_SprTrigger->SetEnabled(false);
}

// --- level design ------------------------------------------------------------------------------------

void EnemyZoneController::ShowInfo() {
    for (const auto& wave : m_ListWave)
        if (wave) wave->ShowInfo();
    for (const auto& group : m_ListEnemiesAutoSpawn)
        if (group) group->ShowInfo();
}

void EnemyZoneController::HideInfo() {
    for (const auto& wave : m_ListWave)
        if (wave) wave->HideInfo();
    for (const auto& group : m_ListEnemiesAutoSpawn)
        if (group) group->HideInfo();
}

// Reaches only the groups inside waves; the auto-spawn groups keep their display.
void EnemyZoneController::RemoveDisplay() {
    for (const auto& wave : m_ListWave)
        if (wave) wave->RemoveDisplay();
}

// The leading :: picks the free function. Without it the name would find this member, which takes
// no argument, and the call would not compile.
int EnemyZoneController::FixRunningEnemyPosition() { return ::FixRunningEnemyPosition(GetGameObject()); }

// The reverse of GenEnemies: the scene objects are the source and the record's lists are rebuilt
// from them. The trigger's position is read back, but its size is not, so m_TriggerH and
// m_TriggerV keep the record's values.
void EnemyZoneController::UpdateData() {
    Normalize();
    m_ZoneData->m_CamProps->m_DeltaX = 0;
    m_ZoneData->m_CamProps->m_DeltaY = 0;
    m_ZoneData->m_Pos = GetTransform()->GetLocalPosition();
    engine::Transform* trigger = m_SprTrigger   ? m_SprTrigger->GetTransform()
                                 : m_TriggerZone ? m_TriggerZone->GetTransform()
                                                 : nullptr;
    if (trigger) m_ZoneData->m_TriggerPos = trigger->GetLocalPosition().xy();
    m_ZoneData->m_ListWaveData.clear();
    if (m_WavesParent)
        for (EnemyWaveController* wave : m_WavesParent->GetComponentsInChildren<EnemyWaveController>(true)) {
            // Each wave has to refresh its own record before it is cloned, or the zone would store
            // the state from before the edit.
            wave->UpdateData();
            m_ZoneData->m_ListWaveData.push_back(wave->m_EnemyWaveData->Clone());
        }
    m_ZoneData->m_ListEnemiesAutoSpawn.clear();
    for (EnemyGroupController* group : m_EnemiesAutoSpawnParent->GetComponentsInChildren<EnemyGroupController>(true)) {
        // The same filter as in GenEnemiesAutoSpawn, so what is stored here is what the next build
        // accepts.
        if (!group->m_EnemyGroupData->AUTO_SPAWN) continue;
        group->UpdateData();
        m_ZoneData->m_ListEnemiesAutoSpawn.push_back(group->m_EnemyGroupData->Clone());
    }
}

void EnemyZoneController::UpdateLastZone() {
    if (IsLastZone() && m_OnUpdateLastZone) m_OnUpdateLastZone(this);
}
