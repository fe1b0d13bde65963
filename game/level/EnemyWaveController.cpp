/*
 * Builds enemy waves from data records and runs them: a wave holds subwaves, a subwave holds
 * groups, and a group takes its enemies from the object pool. Building goes downward through the
 * Genarate methods and CreateEnemyGroup, and must come before StartSpawn, which walks the handles
 * they stored. News goes upward through callbacks: a spawn passes from group to subwave to wave,
 * while deaths arrive as a notification, are matched by group ID and counted by the subwave, whose
 * finish makes the wave start its next subwave. The UpdateData methods go the other way, turning
 * placed objects back into records for level design.
 */
#include "level/EnemyWaveController.h"

#include <algorithm>
#include <cmath>

#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieModel.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Invariant.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "level/EnemyZoneController.h"
#include "level/ZoneTriggers.h"
#include "run/GameDataManager.h"
#include "run/InGameManager.h"
#include "run_ui/PhysicsManager.h"

namespace {
// Counts down from the last child, so the indexes still to be visited stay valid whether or not a
// destroyed child leaves the list at once.
void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    for (int i = parent->ChildCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->GetGameObject());
}

// LoadEnemy takes an empty text from here as an unknown enemy class.
std::string EnemyKindText(const EnemyGroupModel& record) { return EnemyNameCodeText(static_cast<EnemyNameCode>(record.m_EnemyClass)); }

// A group without a boss answers "None", which LoadEnemy hands on as the boss part of the template
// lookup.
std::string BossText(const EnemyGroupModel& record) {
    return record.IsBoss() ? BossClassText(static_cast<BossClass>(record.m_BossClass)) : "None";
}

void SetLabel(const engine::Handle<engine::TextMesh>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// "{0} m", to the centimetre: a cast answers float noise that an author need not read.
std::string MetresText(float height) { return engine::FormatFloat(std::round(height * 100) / 100) + " m"; }

// The physics move type an enemy template's stat record gives; Run (the record's default) when the
// template carries no stat record or no move type.
ZombiePhysicMoveType TemplateMoveType(const engine::ObjectTemplate& prefab) {
    // The root's own components are searched, not those of its children, and the first one with an
    // m_ZombieData object decides; later components are not looked at.
    for (const engine::TemplateComponent& component : prefab.Root().components) {
        auto record = component.fields.find("m_ZombieData");
        if (record == component.fields.end() || !record->is_object()) continue;
        auto move = record->find("m_PhysicsMoveType");
        if (move == record->end()) return ZombiePhysicMoveType::Run;
        // The move type can be stored as a number or as a name. A number is cast as it stands,
        // with no range check, while a name other than Fly or Guard falls through to Run.
        if (move->is_number_integer()) return static_cast<ZombiePhysicMoveType>(move->get<int>());
        if (move->is_string()) {
            const std::string text = move->get<std::string>();
            if (text == "Fly") return ZombiePhysicMoveType::Fly;
            if (text == "Guard") return ZombiePhysicMoveType::Guard;
        }
        return ZombiePhysicMoveType::Run;
    }
    return ZombiePhysicMoveType::Run;
}
}  // namespace

// Puts the ground groups under root, inactive ones included, back at their stored height and
// returns how many were placed. A group with nothing below it stays where it is and is not
// counted.
int FixRunningEnemyPosition(engine::GameObject* root) {
    if (!root) return 0;
    int moved = 0;
    for (EnemyGroupController* group : root->GetComponentsInChildren<EnemyGroupController>(true)) {
        if (!group->m_PrefabEnemy || !group->IsGroundEnemy()) continue;
        // An object name containing "fly" in lower case keeps a group at its authored place even
        // when its template's move type is Run.
        if (group->GetGameObject()->GetName().find("fly") != std::string::npos) continue;
        if (group->UpdatePositionByHeight()) ++moved;
    }
    return moved;
}

// Returns a group that is ready to spawn, or null when the record is null, the template has no
// controller or no enemy template is found. In the failing cases the half-built object is
// destroyed, so callers need not tidy up.
EnemyGroupController* CreateEnemyGroup(const std::shared_ptr<EnemyGroupModel>& record, engine::Transform* parent) {
    if (!record) return nullptr;
    // A boss record first tries the group template named after its boss class; an ordinary record
    // goes straight to the one named after its enemy kind.
    auto groupTemplate = record->IsBoss() ? GameUtils::LoadPrefabBossGroup(BossText(*record)) : nullptr;
    // A boss without a group template of its own stands in the common one, design display and all.
    if (!groupTemplate) groupTemplate = GameUtils::LoadPrefabEnemyGroup(EnemyKindText(*record));
    engine::GameObject* object = nullptr;
    if (groupTemplate) {
        object = engine::Instantiate(groupTemplate, parent);
    } else {
        // A group needs no more than its controller: build one when the template is missing.
        object = engine::GameObject::Create("EnemyGroup", parent);
        object->AddComponent<EnemyGroupController>();
    }
    auto* group = object ? object->GetComponent<EnemyGroupController>() : nullptr;
    if (!group) {
        engine::LogError("Enemy group template has no EnemyGroupController");
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // The group gets its own copy, because loading, moving and spawning write to the record and
    // would otherwise change the caller's data.
    group->m_EnemyGroupData = record->Clone();
    // The position has to be set before LoadEnemy, whose UpdateData reads the transform back into
    // m_PositionSpawn; the other way round, the authored spawn point would be overwritten.
    object->GetTransform()->SetLocalPosition(group->m_EnemyGroupData->m_PositionSpawn);
    group->LoadEnemy();
    if (!group->m_PrefabEnemy) {
        engine::Destroy(object);
        return nullptr;
    }
    return group;
}

// --- EnemyGroupController ----------------------------------------------------------------------------

void EnemyGroupController::Awake() {
    m_GroundMask = engine::LayerMask::GetMask({PhysicsLayerName::Ground});
    // With a gap of 0 the delays of all enemies in the group would be equal; 1 spreads them out.
    if (m_EnemyGroupData && m_EnemyGroupData->m_DeltaTime == 0) m_EnemyGroupData->m_DeltaTime = 1;
    if (m_EnemyGroupData) m_EnemyGroupData->m_PositionSpawn = GetTransform()->GetLocalPosition();
    if (m_HeightLine) m_HeightLine->SetEnabled(false);
    // While a room is authored the group stays in view with its marker and labels.
    if (!GamePrefabManager::s_IsPlaying) return;
    // In play the group hides its authoring objects and goes inactive until StartSpawn turns it on
    // again.
    if (m_Editor) m_Editor->SetActive(false);
    GetGameObject()->SetActive(false);
}

// The flag allows one registration per group, however often it is switched on. Disabling the group
// does not undo it; OnDestroy does, so that a death is not reported to a destroyed group.
void EnemyGroupController::OnEnable() {
    if (m_Observing) return;
    m_Observing = true;
    NotificationCenter::DefaultCenter()->AddObserver(this, "OnEnemyDie");
}

void EnemyGroupController::OnDestroy() {
    if (m_Observing)
        if (auto* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnEnemyDie");
}

// Brings the record in line with the object: values are normalised, then the spawn position is
// taken from the transform, so a moved group must pass through here before its record is copied.
// m_EnemyGroupData must be set.
void EnemyGroupController::UpdateData() {
    EnemyGroupModel& record = *m_EnemyGroupData;
    record.Normalize();
    record.m_PositionSpawn = GetTransform()->GetLocalPosition();
    // The labels are for the author; in play they stay empty, so nothing of them shows in a fight.
    if (GamePrefabManager::s_IsPlaying) return;
    SetLabel(m_LbGroupInfo, " Amount: " + std::to_string(record.m_NumberEnemy) + "\n Delay: " +
                                engine::FormatFloat(record.m_DelayTime) + " s \n DeltaTime: " +
                                engine::FormatFloat(record.m_DeltaTime) + " s");
    SetLabel(m_LbEnemyName, record.IsBoss() ? BossText(record) : EnemyKindText(record));
}

// Finds the enemy template for the record. On failure m_PrefabEnemy is left null, which
// CreateEnemyGroup reads as a reason to drop the group and SpawnEnemy as a reason to do nothing.
void EnemyGroupController::LoadEnemy() {
    UpdateData();
    const std::string kind = EnemyKindText(*m_EnemyGroupData);
    const std::string boss = BossText(*m_EnemyGroupData);
    // An unknown enemy class stops an ordinary group here, but a boss may go on, as its boss text
    // still takes part in the lookup.
    if (!m_EnemyGroupData->IsBoss() && kind.empty()) {
        engine::LogError("Enemy group: unknown enemy class {}, group skipped", m_EnemyGroupData->m_EnemyClass);
        m_PrefabEnemy = nullptr;
        return;
    }
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    m_PrefabEnemy = prefabs ? prefabs->GetPrefabEnemy(kind, boss) : nullptr;
    if (!m_PrefabEnemy)
        engine::LogError("Enemy group: no template for enemy class {} (boss {}), group skipped", kind, boss);
}

void EnemyGroupController::StartSpawn() {
    if (!GamePrefabManager::s_IsPlaying) return;
    GetGameObject()->SetActive(true);
    // All enemies are taken from the pool in this one loop and differ in the delay before they
    // appear. With a delay of 2, a gap of 0.5 and three enemies, the delays are 2, 2.5 and 3
    // seconds.
    for (int i = 0; i < m_EnemyGroupData->m_NumberEnemy; ++i)
        SpawnEnemy(m_EnemyGroupData->m_DelayTime + m_EnemyGroupData->m_DeltaTime * static_cast<float>(i));
}

void EnemyGroupController::SpawnEnemy(float delay) {
    const EnemyGroupModel& record = *m_EnemyGroupData;
    // AUTO_SPAWN lets a group spawn even while spawning is switched off for the game.
    if (!InGameManager::CAN_SPAWN_ENEMY && !record.AUTO_SPAWN) return;
    if (!m_PrefabEnemy) return;
    engine::Vec3 at = GetTransform()->GetPosition();
    engine::GameObject* object = engine::ObjectPool::Instance().Take(m_PrefabEnemy, at);
    auto* enemy = object ? object->GetComponent<ZombieController>() : nullptr;
    if (!enemy) {
        engine::LogError("Enemy group: the template of {} carries no enemy", EnemyKindText(record));
        if (object) engine::ObjectPool::Instance().Return(object);
        return;
    }
    // A pooled enemy may carry values from an earlier use, so the group writes its own. The ID is
    // what OnEnemyDie later compares to find the owner, and the scales and range are in place
    // before ResetData runs.
    enemy->m_GroupID = GroupID();
    enemy->m_ScaleHP = record.m_ScaleHP;
    enemy->m_ScaleDam = record.m_ScaleDam;
    enemy->m_ScaleSpeed = record.m_ScaleSpeed;
    enemy->m_CustomRange = record.m_CustomRange;
    enemy->ResetData();
    object->GetTransform()->SetPosition(at);
    enemy->m_TargetAttack = m_TargetAttack;
    // The damage box is off and the body is out of the simulation and frozen before DoAppear gets
    // its delay, so a waiting enemy starts out neither hurting the hero nor falling.
    if (auto* box = enemy->m_ZombieDamBox.Get()) box->DisableDamBox();
    if (auto* body = enemy->m_RigidBody.Get()) {
        body->SetSimulated(false);
        body->SetConstraints(engine::BodyConstraints::FreezeAll);
    }
    enemy->DoAppear(delay);
    const MoveDirect facing = record.m_Direct > 0 ? MoveDirect::Right : MoveDirect::Left;
    enemy->SetDirectToward(facing, true);
    enemy->m_SpawnedDirect = facing;
    enemy->IS_AUTO_SPAWN = record.AUTO_SPAWN;
    enemy->ACTIVE_WITH_ZONE = record.ACTIVE_WITH_ZONE;
    enemy->NEED_WARNING = record.NEED_WARNING;
    if (engine::Transform* parent = InGameManager::GetEnemyParent()) object->GetTransform()->SetParent(parent);
    if (ACTIVATE_PORTAL) {
        // The portal opens at the enemy's hit box, or at the group's position when it has none.
        engine::Vec3 hit = enemy->m_HitBox ? enemy->m_HitBox->GetTransform()->GetPosition() : at;
        StartGate(hit.x, hit.y, hit.z, record.m_DelayTime);
    }
    // The enemy is listed before the callback runs, so a listener that looks at the group already
    // finds it there.
    m_Spawned.emplace_back(enemy);
    if (m_OnSpawnZombie) m_OnSpawnZombie(enemy);
}

void EnemyGroupController::StartGate(float x, float y, float z, float showTime) {
    GamePrefabManager* prefabs = GamePrefabManager::getInstance();
    auto portalTemplate = prefabs ? prefabs->GetPrefabPortal() : nullptr;
    if (!portalTemplate) return;
    engine::GameObject* object = engine::ObjectPool::Instance().Take(portalTemplate, {x, y, z});
    auto* portal = object ? object->GetComponent<PortalGateController>() : nullptr;
    if (!portal) return;
    m_Portal = portal;
    object->SetActive(true);
    portal->StartGate(showTime);
}

void EnemyGroupController::EndGate() {
    if (!m_Portal) return;
    m_Portal->GetGameObject()->SetActive(false);
    engine::ObjectPool::Instance().Return(m_Portal->GetGameObject());
}

void EnemyGroupController::OnEnemyDie(NotificationCenter::Notification& notification) {
    auto* const* entry = notification.Get<ZombieController*>("enemy");
    ZombieController* enemy = entry ? *entry : nullptr;
    // The notification reaches the groups of other subwaves too, so a death with a foreign group
    // ID is ignored. The alive test comes before the ID is read, since the notification carries a
    // raw pointer.
    if (!enemy || !engine::Object::IsAlive(enemy) || enemy->m_GroupID != GroupID()) return;
    OnZombieDie(enemy);
}

void EnemyGroupController::OnZombieDie(ZombieController* enemy) {
    // Besides the dead enemy, this drops handles whose enemy no longer exists.
    std::erase_if(m_Spawned, [enemy](const auto& h) { return !h || h.Get() == enemy; });
    // The loop runs over a copy, so a callback may add or remove callbacks without upsetting it.
    auto callbacks = m_OnZombieDie;
    for (auto& callback : callbacks)
        if (callback) callback(enemy);
}

// --- level design ---

bool EnemyGroupController::IsGroundEnemy() const {
    return m_PrefabEnemy && TemplateMoveType(*m_PrefabEnemy) == ZombiePhysicMoveType::Run;
}

// Applies values edited by the author to the object. A direction of 0 becomes -1, which faces
// left.
void EnemyGroupController::OnValidate() {
    EnemyGroupModel& record = *m_EnemyGroupData;
    if (record.m_Direct == 0) record.m_Direct = -1;
    if (m_DisplayObj) {
        engine::Transform* display = m_DisplayObj->GetTransform();
        engine::Vec3 scale = display->GetLocalScale();
        // Taking the absolute value first makes repeated calls give the same facing: a scale of -2
        // facing right becomes 2 and stays 2.
        scale.x = std::abs(scale.x) * (record.m_Direct > 0 ? 1.0f : -1.0f);
        display->SetLocalScale(scale);
    }
    // The design position must be applied before UpdateData, which copies the transform into the
    // record.
    if (m_UsePosDesign) GetTransform()->SetLocalPosition(m_PosDesign);
    UpdateData();
    UpdateHeightLabel();
}

// Measures the group's height above the ground and stores it. The ray starts above the group so
// that one standing on the ground, or slightly sunk into it, still finds the surface. With no hit
// the old height is kept. For a group at y = 3 over ground at y = 1 the height is 2.
bool EnemyGroupController::SetHeight() {
    const engine::Vec3 at = GetTransform()->GetPosition();
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({at.x, at.y + kRayStartAbove}, {0, -1}, kSetHeightRay, m_GroundMask);
    if (!hit) return false;
    // The height is the group's own distance to the ground, not the ray's, which starts above it.
    m_EnemyGroupData->m_Height = at.y - hit.point.y;
    UpdateHeightLabel();
    return true;
}

// The reverse of SetHeight: keeps the stored height and moves the group to fit what lies below. A
// surface at y = 4 and a height of 1.5 put it at y = 5.5; without a hit nothing changes.
bool EnemyGroupController::UpdatePositionByHeight() {
    engine::Vec3 at = GetTransform()->GetPosition();
    const engine::Vec2 from{at.x, at.y + kRayStartAbove};
    PhysicsManager* physics = PhysicsManager::getInstance();
    const engine::LayerMask platforms =
        physics ? physics->m_LayerPlatform : engine::LayerMask::GetMask({PhysicsLayerName::Platform});
    const engine::LayerMask ground = physics ? physics->m_LayerGround : m_GroundMask;
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, {0, -1}, kPlaceRay, platforms);
    // Ground is tried when no platform is within reach, so a platform wins even if ground lies
    // closer.
    if (!hit) hit = engine::Physics2D::Raycast(from, {0, -1}, kPlaceRay, ground);
    if (!hit) {
        engine::LogWarning("Enemy group {} at ({}, {}): no platform or ground within {} below it; left where it is",
                           GetGameObject()->GetName(), at.x, at.y, kPlaceRay - kRayStartAbove);
        return false;
    }
    at.y = hit.point.y + m_EnemyGroupData->m_Height;
    GetTransform()->SetPosition(at);
    // The group has moved, so its record must take over the new spawn position.
    UpdateData();
    UpdateHeightLabel();
    return true;
}

void EnemyGroupController::UpdateHeightLabel() {
    const float height = m_EnemyGroupData->m_Height;
    SetLabel(m_LbHeight, MetresText(height));
    if (!m_HeightLine) return;
    // In local space the line starts at the group and runs down by the height, so it follows the
    // group when that is moved.
    m_HeightLine->SetUseWorldSpace(false);
    m_HeightLine->SetPositionCount(2);
    m_HeightLine->SetPosition(0, {0, 0, 0});
    m_HeightLine->SetPosition(1, {0, -height, 0});
    // The line shows for a selected group above the ground; at height 0 or below there is nothing
    // to draw.
    m_HeightLine->SetEnabled(m_Selected && height > 0);
}

void EnemyGroupController::SetSelected(bool selected) {
    m_Selected = selected;
    UpdateHeightLabel();
}

void EnemyGroupController::ShowInfo() {
    if (m_UIInfo) m_UIInfo->SetActive(true);
}

void EnemyGroupController::HideInfo() {
    if (m_UIInfo) m_UIInfo->SetActive(false);
}

void EnemyGroupController::ShowUIInfo() {
    if (m_Editor) m_Editor->SetActive(true);
}

void EnemyGroupController::HideUIInfo() {
    if (m_Editor) m_Editor->SetActive(false);
}

void EnemyGroupController::RemoveDisplay() {
    ShowInfo();
    // Only the children go; m_Editor itself stays, so ShowUIInfo and HideUIInfo can still switch
    // it.
    if (m_Editor) DestroyChildren(m_Editor->GetTransform());
}

// --- EnemySubwaveController --------------------------------------------------------------------------

void EnemySubwaveController::GenarateListEnemies() {
    // Rebuilds the groups from the records, removing those of an earlier build first so that none
    // stand twice. Null records and groups that could not be created are left out.
    GetGameObject()->SetName("Subwave_" + std::to_string(m_EnemySubwaveData->m_SubWaveNumber));
    DestroyChildren(GetTransform());
    m_ListGroupZombie.clear();
    // The callbacks hold a handle rather than a bare pointer, so a group that outlives this
    // subwave finds it empty and does nothing.
    engine::Handle<EnemySubwaveController> self = this;
    for (const auto& record : m_EnemySubwaveData->m_ListGroupData) {
        if (!record) continue;
        EnemyGroupController* group = CreateEnemyGroup(record, GetTransform());
        if (!group) continue;
        // The death callback is added here and not in StartSpawn, because it goes into a list:
        // adding it at each start would count one death several times. m_OnSpawnZombie is a single
        // slot and can be set again without harm.
        group->m_OnZombieDie.push_back([self](ZombieController* enemy) {
            if (self) self->OnZombieDie(enemy);
        });
        group->m_TargetAttack = m_TargetAttack;
        group->m_OnSpawnZombie = [self](ZombieController* enemy) {
            if (self) self->OnSpawnEnemy(enemy);
        };
        m_ListGroupZombie.emplace_back(group);
    }
}

int32_t EnemySubwaveController::CountBuiltEnemies() const {
    int32_t total = 0;
    for (const auto& group : m_ListGroupZombie)
        if (group) total += group->SpawnCount();
    return total;
}

// Throws away the stored group records and collects them anew from the child groups, inactive ones
// included. Copies are stored, so later changes to a group do not reach this data until the next
// call.
void EnemySubwaveController::UpdateData() {
    if (!m_EnemySubwaveData) m_EnemySubwaveData = std::make_shared<EnemySubwaveModel>();
    m_EnemySubwaveData->m_ListGroupData.clear();
    for (EnemyGroupController* group : GetGameObject()->GetComponentsInChildren<EnemyGroupController>(true)) {
        group->UpdateData();
        m_EnemySubwaveData->m_ListGroupData.push_back(group->m_EnemyGroupData->Clone());
    }
}

void EnemySubwaveController::ShowInfo() {
    for (EnemyGroupController* group : GetGameObject()->GetComponentsInChildren<EnemyGroupController>(true)) group->ShowInfo();
}

void EnemySubwaveController::HideInfo() {
    for (EnemyGroupController* group : GetGameObject()->GetComponentsInChildren<EnemyGroupController>(true)) group->HideInfo();
}

void EnemySubwaveController::RemoveDisplay() {
    for (EnemyGroupController* group : GetGameObject()->GetComponentsInChildren<EnemyGroupController>(true))
        group->RemoveDisplay();
}

// A subwave without a zone, or whose zone has no data, counts as not endless.
bool EnemySubwaveController::IsEndlessZone() const {
    return m_CurZone && m_CurZone->m_ZoneData && m_CurZone->m_ZoneData->IS_END_LESS;
}

void EnemySubwaveController::StartSpawn() {
    if (!InGameManager::CAN_SPAWN_ENEMY) return;
    // Outside an endless zone a finished subwave does not run again; in an endless one it may be
    // restarted, so the flag and both counters begin afresh.
    if (!IsEndlessZone() && m_IsFinish) return;
    m_IsFinish = false;
    m_CountZombieDie = 0;
    m_TotalEnemiesSpawn = 0;
    GetGameObject()->SetActive(true);
    engine::Handle<EnemySubwaveController> self = this;
    for (const auto& group : m_ListGroupZombie) {
        if (!group) continue;
        if (ACTIVATE_PORTAL) {
            // A portal needs at least 1 second before the first enemy: a delay of 0.3 becomes 1,
            // while 2.5 stays. The raised delay remains in the group's record.
            group->m_EnemyGroupData->m_DelayTime = std::max(group->m_EnemyGroupData->m_DelayTime, 1.0f);
            group->ACTIVATE_PORTAL = true;
        }
        group->m_TargetAttack = m_TargetAttack;
        group->m_OnSpawnZombie = [self](ZombieController* enemy) {
            if (self) self->OnSpawnEnemy(enemy);
        };
        m_TotalEnemiesSpawn += group->m_EnemyGroupData->m_NumberEnemy;
        group->StartSpawn();
    }
    // The check is scheduled for any subwave but does its work in endless zones alone.
    Invoke("CheckNextWaveForEndless", 8);
}

void EnemySubwaveController::OnSpawnEnemy(ZombieController* enemy) {
    if (m_OnSpawnZombie) m_OnSpawnZombie(enemy);
}

void EnemySubwaveController::OnZombieDie(ZombieController*) {
    m_CountZombieDie += 1;
    if (m_CountZombieDie >= m_TotalEnemiesSpawn) Finish();
}

// Can be reached from the last death and from the endless check; the flag lets the first one
// through and turns later calls away until StartSpawn clears it.
void EnemySubwaveController::Finish() {
    if (m_IsFinish) return;
    // The state is settled before m_OnFinish runs, so a restart made from inside that callback is
    // not undone afterwards.
    m_IsFinish = true;
    m_CountZombieDie = 0;
    // An endless zone keeps its groups because the subwave may start again; elsewhere the handles
    // are no longer needed. The group objects themselves are not destroyed here.
    if (!IsEndlessZone()) m_ListGroupZombie.clear();
    if (m_OnFinish) m_OnFinish();
}

// In story mode an endless zone moves on when at most one enemy is left, so a single straggler
// does not hold it up. With 10 enemies, 9 deaths finish the subwave, while 8 lead to another look
// 3 seconds later.
void EnemySubwaveController::CheckNextWaveForEndless() {
    if (m_IsFinish || !IsEndlessZone()) return;
    GameDataManager* run = GameDataManager::getInstance();
    if (!run || run->m_GameMode != GameMode::StoryMode) return;
    if (m_TotalEnemiesSpawn <= 0 || m_CountZombieDie < m_TotalEnemiesSpawn - 1) {
        Invoke("CheckNextWaveForEndless", 3);
        return;
    }
    Finish();
}

// --- EnemyWaveController -----------------------------------------------------------------------------

void EnemyWaveController::GenarateSubwaves() {
    // Rebuilds the subwaves and their groups from the wave's records, after removing those of an
    // earlier build.
    GetGameObject()->SetName("Wave_" + std::to_string(m_EnemyWaveData->m_WaveNumber));
    DestroyChildren(GetTransform());
    m_ListSubwave.clear();
    int index = 0;
    for (const auto& record : m_EnemyWaveData->m_ListSubwaveData) {
        if (!record) continue;
        // Numbers start at 1 and leave no gap for a null record: a valid, a null and a valid
        // record give 1 and 2. The number is written before the copy is made, so source and copy
        // agree.
        record->m_SubWaveNumber = index + 1;
        engine::GameObject* object = engine::GameObject::Create("Subwave", GetTransform());
        object->GetTransform()->SetLocalPosition({0, 0, 0});
        auto* subwave = object->AddComponent<EnemySubwaveController>();
        subwave->m_EnemySubwaveData = record->Clone();
        // Target and zone are set before the groups are built, because GenarateListEnemies hands
        // the target on to them.
        subwave->m_TargetAttack = m_TargetAttack;
        subwave->m_CurZone = m_CurZone;
        subwave->GenarateListEnemies();
        m_ListSubwave.emplace_back(subwave);
        ++index;
    }
}

int32_t EnemyWaveController::CountBuiltEnemies() const {
    int32_t total = 0;
    for (const auto& subwave : m_ListSubwave)
        if (subwave) total += subwave->CountBuiltEnemies();
    return total;
}

// Rebuilds the subwave records from the child objects. Each subwave refreshes itself first, so its
// copy holds the groups as they stand now.
void EnemyWaveController::UpdateData() {
    if (!m_EnemyWaveData) m_EnemyWaveData = std::make_shared<EnemyWaveModel>();
    m_EnemyWaveData->m_ListSubwaveData.clear();
    for (EnemySubwaveController* subwave : GetGameObject()->GetComponentsInChildren<EnemySubwaveController>(true)) {
        subwave->UpdateData();
        m_EnemyWaveData->m_ListSubwaveData.push_back(subwave->m_EnemySubwaveData->Clone());
    }
}

void EnemyWaveController::ShowInfo() {
    for (EnemySubwaveController* subwave : GetGameObject()->GetComponentsInChildren<EnemySubwaveController>(true))
        subwave->ShowInfo();
}

void EnemyWaveController::HideInfo() {
    for (EnemySubwaveController* subwave : GetGameObject()->GetComponentsInChildren<EnemySubwaveController>(true))
        subwave->HideInfo();
}

void EnemyWaveController::RemoveDisplay() {
    for (EnemySubwaveController* subwave : GetGameObject()->GetComponentsInChildren<EnemySubwaveController>(true))
        subwave->RemoveDisplay();
}

void EnemyWaveController::StartSpawn() {
    GetGameObject()->SetActive(true);
    // NextSubwave adds 1 before it looks, so -1 makes it begin with the first subwave.
    m_CurSubwaveIndex = -1;
    NextSubwave();
}

// Starts one subwave and returns; that subwave's finish callback leads back here. The loop repeats
// just to pass over subwaves that no longer exist. If spawning is switched off, the chain stops
// without reporting the wave as finished.
void EnemyWaveController::NextSubwave() {
    while (InGameManager::CAN_SPAWN_ENEMY) {
        m_CurSubwaveIndex += 1;
        // Past the last subwave the wave is done. An empty wave gets here on the first call and
        // finishes at once.
        if (m_CurSubwaveIndex >= static_cast<int32_t>(m_ListSubwave.size())) {
            if (m_OnFinish) m_OnFinish();
            return;
        }
        engine::Handle<EnemySubwaveController> subwave = m_ListSubwave[static_cast<size_t>(m_CurSubwaveIndex)];
        if (!subwave) continue;
        StartCoroutine(IStartSubWave(subwave));
        return;
    }
}

engine::Routine EnemyWaveController::IStartSubWave(engine::Handle<EnemySubwaveController> subwave) {
    if (!subwave) co_return;
    co_await engine::WaitForSeconds(subwave->m_EnemySubwaveData->m_DelayTime);
    // The subwave may have been destroyed during the wait, so the handle is tested again before
    // use.
    if (!subwave) co_return;
    engine::Handle<EnemyWaveController> self = this;
    // The callbacks must be in place before StartSpawn, or spawns would go unreported and the wave
    // would not move on.
    subwave->m_OnFinish = [self] {
        if (self) self->NextSubwave();
    };
    subwave->m_TargetAttack = m_TargetAttack;
    subwave->m_EnemySubwaveData->m_SubWaveNumber = m_CurSubwaveIndex + 1;
    subwave->m_OnSpawnZombie = [self](ZombieController* enemy) {
        if (self) self->OnSpawnEnemy(enemy);
    };
    subwave->m_CurZone = m_CurZone;
    // The flag is passed on when set but not cleared when unset, so a subwave with its own portal
    // setting keeps it.
    if (ACTIVATE_PORTAL) subwave->ACTIVATE_PORTAL = true;
    subwave->StartSpawn();
}

void EnemyWaveController::OnSpawnEnemy(ZombieController* enemy) {
    if (m_OnSpawnZombie) m_OnSpawnZombie(enemy);
}

// Reports the wave as finished straight away, without looking at subwaves still to come or
// stopping one that is running.
void EnemyWaveController::FinishWave() {
    if (m_OnFinish) m_OnFinish();
}
