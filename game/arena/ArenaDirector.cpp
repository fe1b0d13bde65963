/*
 * Places the hero and his control layer at the start, then watches the spawn points each frame and
 * refills those whose enemy is gone. Start collects the points, readies their enemy templates,
 * makes the hero and warms the pools, in that order. Update hands the hero control after a short
 * settling time and only then lets KeepSpawnAlive work on the points. SpawnEnemy also serves other
 * directors, and its enemies come from the object pool, so it sets their per-life state anew.
 */
#include "arena/ArenaDirector.h"

#include "content/GamePrefabManager.h"
#include "data/DBHelper.h"
#include "enemies/ZombieController.h"
#include "enemies/ZombieDamBox.h"
#include "enemies/ZombieTargetAttack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsComponents.h"
#include "hero/HeroControlEventHandler.h"
#include "hero/HeroController.h"
#include "hero/HeroModel.h"
#include "hero/HeroModelQueries.h"
#include "run/InGameManager.h"

namespace {
// Hero and control layer first settle, then the hero is handed control, as a room's start does.
constexpr float kMissionStartAfter = 0.3f;

// The player's current hero when the database has one, else the template's own record; never unarmed.
std::shared_ptr<HeroModel> ArenaHeroRecord(const HeroController& hero) {
    std::shared_ptr<HeroModel> record = DBHelper::GetCurrentHero();
    const std::string code = hero.m_HeroData ? hero.m_HeroData->m_NameCode : "Hank";
    // A current hero of another name code is passed over, so the record fits the hero the template
    // built. The last resort is a clone, which keeps the gun loaded below out of the hero's own
    // m_HeroData.
    if (!record || record->m_NameCode != code) record = DBHelper::GetHeroByNameCode(code);
    if (!record && hero.m_HeroData) record = hero.m_HeroData->Clone();
    if (record) record->LoadDefaultGunIfMissing();
    return record;
}

// Zero counts as right.
MoveDirect Facing(int sign) { return sign >= 0 ? MoveDirect::Right : MoveDirect::Left; }
}  // namespace

HeroController* ArenaDirector::GetHero() const { return m_Hero.Get(); }

// A point can arrive twice, from the search in Start and from another director that made it. Held
// twice, it would run through KeepSpawnAlive twice a frame and its clock would count double.
void ArenaDirector::AddSpawn(ArenaEnemySpawn* spawn) {
    for (const auto& known : m_Spawns)
        if (known.Get() == spawn) return;
    m_Spawns.emplace_back(spawn);
}

void ArenaDirector::Start() {
    // The shared effect, number and enemy-shot templates and their pools, as a play scene loads them.
    GamePrefabManager::getInstance()->LoadPrefabs();
    for (ArenaEnemySpawn* spawn : engine::FindObjectsOfType<ArenaEnemySpawn>()) AddSpawn(spawn);
    // Every point's enemy is readied now: the first of a kind would otherwise be read and built mid-fight.
    for (const auto& handle : m_Spawns) {
        const ArenaEnemySpawn* spawn = handle.Get();
        // The handle is empty once its point has been destroyed. The point is skipped here and in
        // Update, not removed from the list.
        if (!spawn) continue;
        auto prefab = spawn->m_NameCode.empty()
                          ? engine::Resources::Load<engine::ObjectTemplate>(spawn->m_Template)
                          : GamePrefabManager::getInstance()->GetPrefabEnemy(spawn->m_NameCode, "None");
        if (prefab) GamePrefabManager::s_LoadEnemyPrefabs(prefab);
    }
    SpawnHero();
    // One enemy a spawn point, the hero with as many bullets in the air as the game pools for a hero;
    // the hero's weapon effects are known once the hero is made.
    GamePrefabManager::getInstance()->WarmPoolsForFight(static_cast<int>(m_Spawns.size()),
                                                       GamePrefabManager::kPoolBullet);
}

void ArenaDirector::SpawnHero() {
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(m_HeroTemplate);
    auto controls = engine::Resources::Load<engine::ObjectTemplate>(m_ControlTemplate);
    // Both templates are checked before either is instantiated, so a missing one leaves nothing
    // half built. m_Hero then stays empty, and Update returns early without spawning enemies.
    if (!prefab || !controls) {
        engine::LogError("Arena: hero template '{}' or control layer '{}' is missing", m_HeroTemplate,
                         m_ControlTemplate);
        return;
    }
    engine::GameObject* layer = engine::Instantiate(controls);
    m_Control = layer ? layer->GetComponent<HeroControlEventHandler>() : nullptr;
    engine::GameObject* object = engine::Instantiate(prefab, engine::Vec3(m_HeroStart));
    HeroController* hero = object ? object->GetComponent<HeroController>() : nullptr;
    if (!hero) {
        engine::LogError("Arena: '{}' carries no hero controller", m_HeroTemplate);
        return;
    }
    m_Hero = hero;
    hero->IS_INGAME = true;
    if (HeroControlEventHandler* handler = m_Control.Get()) hero->SetHeroControl(handler);
    if (auto record = ArenaHeroRecord(*hero)) hero->SetHeroData(record);
    InGameManager::getInstance()->m_Hero = hero;
}

void ArenaDirector::Update() {
    m_Age += engine::Time::deltaTime();
    HeroController* hero = m_Hero.Get();
    if (!hero) return;
    if (!m_MissionStarted && m_Age >= kMissionStartAfter) {
        m_MissionStarted = true;
        hero->StartMission();
    }
    // Spawn clocks stand still until the mission starts, so a point with m_Delay 0.5 brings its
    // first enemy about 0.3 + 0.5 = 0.8 seconds into the scene.
    if (!m_MissionStarted) return;
    for (const auto& spawn : m_Spawns)
        if (ArenaEnemySpawn* point = spawn.Get()) KeepSpawnAlive(*point);
}

// Counts how long the point has been without a living enemy and spawns the next one when the wait
// is over. The first wait is the point's own m_Delay, later ones the director's m_RespawnDelay.
// With a respawn delay of 3 and a death that takes 4 seconds to leave the scene, the next enemy
// comes after 4, since the clock runs on while the dying one is still active.
void ArenaDirector::KeepSpawnAlive(ArenaEnemySpawn& spawn) {
    ZombieController* enemy = spawn.m_Enemy.Get();
    const bool gone = !enemy || !enemy->GetGameObject()->activeInHierarchy() || enemy->IsDie();
    if (!gone) {
        spawn.m_DeadFor = 0;
        return;
    }
    spawn.m_DeadFor += engine::Time::deltaTime();
    const float wait = spawn.m_Started ? m_RespawnDelay : spawn.m_Delay;
    if (spawn.m_DeadFor < wait) return;
    // A dying enemy finishes its death before its point spawns the next one.
    if (enemy && enemy->GetGameObject()->activeInHierarchy()) return;
    // Set before the spawn is tried, so a point whose template is missing tries again only after
    // m_RespawnDelay and does not log its error every frame.
    spawn.m_Started = true;
    spawn.m_DeadFor = 0;
    const engine::Vec3 at = spawn.GetTransform()->GetPosition();
    if (!spawn.m_NameCode.empty()) {
        spawn.m_Enemy = SpawnEnemyByName(spawn.m_NameCode, {at.x, at.y}, 0, spawn.m_Facing, spawn.m_ScaleHP);
        return;
    }
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>(spawn.m_Template);
    spawn.m_Enemy = SpawnEnemy(prefab, {at.x, at.y}, 0, spawn.m_Facing, spawn.m_ScaleHP);
}

ZombieController* ArenaDirector::SpawnEnemyByName(const std::string& nameCode, engine::Vec2 at, float delay,
                                                  int facing, float scaleHP) {
    auto prefab = GamePrefabManager::getInstance()->GetPrefabEnemy(nameCode, "None");
    if (!prefab) {
        engine::LogError("Arena: no enemy template for the name code '{}'", nameCode);
        return nullptr;
    }
    return SpawnEnemy(prefab, at, delay, facing, scaleHP);
}

ZombieController* ArenaDirector::SpawnEnemy(const std::shared_ptr<engine::ObjectTemplate>& prefab, engine::Vec2 at,
                                            float delay, int facing, float scaleHP) {
    if (!prefab) {
        engine::LogError("Arena: an enemy spawn names a missing template");
        return nullptr;
    }
    engine::GameObject* object = engine::ObjectPool::Instance().Take(prefab, engine::Vec3(at));
    ZombieController* enemy = object ? object->GetComponent<ZombieController>() : nullptr;
    if (!enemy) {
        engine::LogError("Arena: '{}' is no enemy", prefab->GetName());
        // The object was already taken from the pool, so it goes back instead of staying in the
        // scene with nobody holding it.
        if (object) engine::ObjectPool::Instance().Return(object);
        return nullptr;
    }
    HeroController* hero = m_Hero.Get();
    // A pooled enemy keeps the factor of its last life until told otherwise.
    enemy->m_ScaleHP = scaleHP;
    enemy->ResetData();
    object->GetTransform()->SetPosition(engine::Vec3(at));
    if (hero) enemy->m_TargetAttack = hero->m_ZombieTargetAttack;
    if (ZombieDamBox* box = enemy->m_ZombieDamBox.Get()) box->DisableDamBox();
    if (engine::Rigidbody2D* body = enemy->m_RigidBody.Get()) {
        // Out of the simulation and with its constraints frozen, the body neither falls nor gets
        // pushed. This method does not switch it back on.
        body->SetSimulated(false);
        body->SetConstraints(engine::BodyConstraints::FreezeAll);
    }
    enemy->DoAppear(delay);
    enemy->SetDirectToward(Facing(facing), true);
    enemy->m_SpawnedDirect = Facing(facing);
    if (engine::Transform* parent = InGameManager::GetEnemyParent()) object->GetTransform()->SetParent(parent);
    // The limits are measured from the director's own position, not from the spawn point: a
    // director at x 0 with m_HalfWidth 11 gives -11 to 11.
    const float centre = GetTransform()->GetPosition().x;
    enemy->m_MinPosX = centre - m_HalfWidth;
    enemy->m_MaxPosX = centre + m_HalfWidth;
    if (hero) {
        hero->AddEnemyToList(enemy);
        enemy->m_Hero = hero;
    }
    enemy->CAN_ATTACK_OVER_SCREEN = true;
    return enemy;
}
