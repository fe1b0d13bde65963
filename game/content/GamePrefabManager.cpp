/*
 * Loads object templates on demand, keeps them in single fields or in tables keyed by code, and
 * registers them with the object pool so that spawns can reuse instances. Most getters go through
 * Cached or CachedField, which return a stored template at once and otherwise load, store and
 * register it. LoadPrefabs readies the common ones up front, and WarmPoolsForFight later enlarges
 * the pools of whatever is loaded by then. ClearAllPrefabs empties the tables but not the fields,
 * so table templates are loaded again on their next request.
 */
#include "content/GamePrefabManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/Pooling.h"
#include "app/Singleton.h"
#include "app/SoundManager.h"
#include "content/GameUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"

namespace {
// A template the play scene needs. One that is missing is logged once per path: the lookups that try
// again (each spawn, each room) stay quiet.
GameUtils::TemplatePtr Reported(GameUtils::TemplatePtr found, const std::string& what) {
    // Lives as long as the process, so clearing the tables does not make an old message appear
    // again. A template that is found never enters the set.
    static std::set<std::string> s_Reported;
    if (!found && s_Reported.insert(what).second) engine::LogError("template missing: {}", what);
    return found;
}

GameUtils::TemplatePtr BuiltIn(const std::string& path) {
    return Reported(GameUtils::LoadBuiltInTemplate(path), path);
}
}  // namespace

// Takes over an existing manager when there is one and otherwise creates a host object for a new
// one.
GamePrefabManager* GamePrefabManager::getInstance() {
    if (GamePrefabManager* existing = singleton_detail::Adopt<GamePrefabManager>(instance, true))
        return existing;
    engine::GameObject* host = engine::GameObject::Create("GamePrefabManager");
    GamePrefabManager* created = host->AddComponent<GamePrefabManager>();
    // Awake also registers the component, so instance may be set by now; it is filled in here only
    // if it is not. The registered manager is returned, whichever of the two steps set it.
    if (!instance) instance = created;
    return instance.Get();
}

void GamePrefabManager::Awake() {
    singleton_detail::Register<GamePrefabManager>(instance, this);
}

void GamePrefabManager::OnDestroy() {
    // A second manager being destroyed must not clear the handle to the registered one.
    if (instance.Get() == this) instance.Reset();
}

// Ignores a null template, which lets the loaders pass on a failed result unchecked.
void GamePrefabManager::CreateRecyleBin(const TemplatePtr& prefab, int amount) {
    if (!s_IsPlaying || !prefab) return;
    engine::LogInfo("CreateRecyleBin {}", prefab->GetName());
    engine::ObjectPool::Instance().Register(prefab, amount);
}

// An entry holding null counts as a miss. A failed load returns before the table is touched, so
// the next call tries again, and the pool is registered only by the call that loads. The loader
// runs before this returns, which is why callers may capture their arguments by reference.
template <typename Loader>
GamePrefabManager::TemplatePtr GamePrefabManager::Cached(Table& table, const std::string& key, int pool,
                                                         Loader load) {
    if (auto it = table.find(key); it != table.end() && it->second) return it->second;
    TemplatePtr found = load();
    if (!found) return nullptr;
    table[key] = found;
    CreateRecyleBin(found, pool);
    return found;
}

// The same for a single field. A field that is already set, for instance by the scene, returns
// without registering a pool here; a failed load leaves it null for the next try.
template <typename Loader>
GamePrefabManager::TemplatePtr GamePrefabManager::CachedField(TemplatePtr& field, int pool, Loader load) {
    if (field) return field;
    field = load();
    CreateRecyleBin(field, pool);
    return field;
}

// --- batches ---------------------------------------------------------------------------------------------

void GamePrefabManager::LoadPrefabs() {
    // The table step only registers what the tables already hold and loads nothing, so weapon and
    // enemy templates still come in through their getters.
    GetImgPerk();
    LoadSinglePrefab();
    LoadHashtablePrefab();
    LoadFXSleep();
    LoadFXBlind();
}

void GamePrefabManager::LoadSinglePrefab() {
    GetPrefabPortal();
    CachedField(m_PrefWarningSingle, kPoolWarning, [] { return BuiltIn("Prefabs/GamePlay/Common/WarningSingle"); });
    // Unlike CachedField, this pattern registers the pool even when the field was set beforehand.
    // The damage text, effect text and hero trail all follow it.
    if (!m_PrefTextDam) m_PrefTextDam = BuiltIn("Prefabs/UI/Common/TextDamEffect");
    CreateRecyleBin(m_PrefTextDam, kPoolTextDam);
    if (!m_PrefTextFX) m_PrefTextFX = BuiltIn("Prefabs/UI/Common/TextEffect");
    CreateRecyleBin(m_PrefTextFX, kPoolTextFX);
    if (!m_FXHeroTrail) m_FXHeroTrail = BuiltIn("Prefabs/GamePlay/Characters/CommonEffect/FXHeroTrail");
    CreateRecyleBin(m_FXHeroTrail, kPoolHeroTrail);
    LoadEnemyShotPrefabs();
    TemplatePtr* blood[] = {&m_PrefZBloodDie1, &m_PrefZBloodDie2, &m_PrefZBloodDie3, &m_PrefZBloodDie4};
    for (int i = 0; i < 4; ++i) {
        // The fields count from 0 and the assets from 1: blood[0], the first field, takes
        // BloodDie_1.
        CachedField(*blood[i], kPoolBlood, [i] {
            return BuiltIn("Prefabs/GamePlay/Characters/Enemy/Effect/BloodDie_" + std::to_string(i + 1));
        });
    }
}

void GamePrefabManager::LoadEnemyShotPrefabs() {
    CachedField(m_PrefZGunnerBullet, kPoolEnemyBullet,
                [] { return BuiltIn("Prefabs/GamePlay/Characters/Enemy/ZombieBullet/Z_GunnerBullet"); });
    CachedField(m_PrefZGunnerBBullet, kPoolEnemyBullet,
                [] { return BuiltIn("Prefabs/GamePlay/Characters/Enemy/ZombieBullet/Z_GunnerBBullet"); });
    CachedField(m_PrefZVoltrane_Medium, kPoolEnemyMuzzle,
                [] { return BuiltIn("Prefabs/GamePlay/Characters/Enemy/Effect/Z_Voltrane_Medium"); });
    CachedField(m_PrefZVoltrane_FireBat, kPoolEnemyMuzzle,
                [] { return BuiltIn("Prefabs/GamePlay/Characters/Enemy/Effect/Z_Voltrane_FireBat"); });
    // Pairs each field with its asset name so that one loop can load them; the pointer lets
    // CachedField fill the member itself.
    struct Shot {
        TemplatePtr* field;
        const char* name;
    };
    for (const Shot& shot : {Shot{&m_PrefZTurretBullet, "Z_TurretBullet"}, Shot{&m_PrefZShielderBullet, "Z_ShielderBullet"},
                             Shot{&m_PrefZFireBatBullet, "Z_FireBatBullet"}, Shot{&m_PrefZThrowerBullet, "Z_ThrowerBullet"},
                             Shot{&m_PrefZBouncerBullet, "Z_BouncerBullet"}}) {
        const std::string path = std::string("Prefabs/GamePlay/Characters/Enemy/ZombieBullet/") + shot.name;
        CachedField(*shot.field, kPoolEnemyBullet, [&path] { return BuiltIn(path); });
    }
}

void GamePrefabManager::RegisterTable(const Table& table) {
    for (const auto& [key, prefab] : table) CreateRecyleBin(prefab, kPoolTable);
}

void GamePrefabManager::LoadHashtablePrefab() {
    // PvP and Arena runs leave the enemy templates out of the pools at this step.
    if (!s_IsPvP()) RegisterTable(listPrefabEnemy);
    RegisterTable(listPrefabFireEffect);
    RegisterTable(listPrefabMainBullet);
    RegisterTable(listPrefabTailBullet);
    RegisterTable(listPrefabSideBullet);
    RegisterTable(listPrefabImpactEffect);
    RegisterTable(listPrefabDamEffect);
}

void GamePrefabManager::LoadFXSleep() {
    if (!m_PrefSleepFX) m_PrefSleepFX = BuiltIn("Prefabs/GamePlay/Characters/CommonEffect/FX_Sleep");
    CreateRecyleBin(m_PrefSleepFX, kPoolStatusFX);
}

void GamePrefabManager::LoadFXBlind() {
    if (!m_PrefBlind) m_PrefBlind = BuiltIn("Prefabs/GamePlay/Characters/CommonEffect/FX_Blind");
    CreateRecyleBin(m_PrefBlind, kPoolStatusFX);
}

void GamePrefabManager::LoadAllPrefabs() {
    // Passes each loaded enemy to the installed hook. It works on the table as it stands, so
    // enemies have to be fetched with GetPrefabEnemy beforehand.
    for (const auto& [key, prefab] : listPrefabEnemy)
        if (prefab) s_LoadEnemyPrefabs(prefab);
}

namespace {
// How many of each per-hit object are out at once, per bullet in the air or per enemy, as measured in
// the densest fight the game is tuned for (a hundred enemies under six hundred bullets): every hit
// shows an effect for most of a second, and a bullet that passes through hits several enemies. A
// gunner's volley keeps several shots in the air at once: with a third of that crowd gunners, up to
// four enemy shots an enemy are out at the peak of the fight. The gunners of a crowd made at once fire
// their volleys together, each shot with its sound, on top of the sounds of the hero's hits.
constexpr float kHitEffectsPerBullet = 4.5f, kImpactsPerBullet = 2.5f, kNumbersPerBullet = 1.2f,
                kSoundsPerBullet = 1.2f, kSoundsPerEnemy = 1.0f, kEnemyShotsPerEnemy = 4.0f;

// Rounds up so that a small fight still gets whole objects: 2.5 impacts for each of 3 bullets is
// 7.5, which becomes 8.
int Share(float perUnit, int units) { return static_cast<int>(std::ceil(perUnit * static_cast<float>(units))); }
}  // namespace

// Sizes pools from the templates loaded so far, so the weapons' effects and the enemy shots must
// be loaded first; a missing one is skipped. Negative counts are taken as 0.
void GamePrefabManager::WarmPoolsForFight(int enemies, int bullets) {
    if (!s_IsPlaying) return;
    enemies = std::max(enemies, 0);
    bullets = std::max(bullets, 0);
    engine::ObjectPool& pools = engine::ObjectPool::Instance();
    // Prefill finds the pool by the template's name, so the template is registered first.
    auto fill = [&pools](const TemplatePtr& prefab, int count) {
        if (!prefab) return;
        pools.Register(prefab);
        pools.Prefill(prefab->GetName(), count);
    };
    // Every loaded weapon code gets the full share, not a part of it: 600 bullets at 4.5 each ask
    // for 2700 instances per template.
    for (const auto& [code, prefab] : listPrefabDamEffect) fill(prefab, Share(kHitEffectsPerBullet, bullets));
    for (const auto& [code, prefab] : listPrefabImpactEffect) fill(prefab, Share(kImpactsPerBullet, bullets));
    fill(m_PrefTextDam, Share(kNumbersPerBullet, bullets));
    // Each of the seven shot templates is filled for the whole crowd, as any one of them may be
    // the kind in use: 100 enemies ask for 400 of each.
    for (const TemplatePtr& shot : {m_PrefZGunnerBullet, m_PrefZGunnerBBullet, m_PrefZTurretBullet, m_PrefZShielderBullet,
                                    m_PrefZFireBatBullet, m_PrefZThrowerBullet, m_PrefZBouncerBullet})
        fill(shot, Share(kEnemyShotsPerEnemy, enemies));
    // Hits and enemy shots draw on the same sound objects, so their shares are added into one
    // request. These sit in Pooling, not in the engine's ObjectPool.
    const int sounds = Share(kSoundsPerBullet, bullets) + Share(kSoundsPerEnemy, enemies);
    if (Pooling* pool = Pooling::Instance()) pool->Prefill(SoundManager::objectName, sounds);
}

// Drops only this manager's references; the pools themselves are not touched.
void GamePrefabManager::ClearAllPrefabs() {
    for (Table* table :
         {&listPrefabEnemy, &listPrefabFireEffect, &listPrefabDamEffect, &listPrefabImpactEffect,
          &listPrefabMainBullet, &listPrefabSideBullet, &listPrefabTailBullet, &listPrefabSpecialEffect}) {
        table->clear();
    }
}

// --- getters ---------------------------------------------------------------------------------------------

GamePrefabManager::TemplatePtr GamePrefabManager::GetImgPerk() {
    if (!m_ImgPerk) m_ImgPerk = BuiltIn("Prefabs/UI/Perk/ImgPerk");
    CreateRecyleBin(m_ImgPerk, kPoolImgPerk);
    return m_ImgPerk;
}

// The boss class, when given, is both the key and the name to load, and enemyClass is then
// ignored. With "Gunner" and "None" the key is "Gunner". A boss gets a pool of 1, other enemies 5.
// A failed load is not stored, so it is tried again at the next request.
GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabEnemy(const std::string& enemyClass,
                                                                 const std::string& bossClass) {
    const bool boss = !bossClass.empty() && bossClass != "None";
    const std::string key = boss ? bossClass : enemyClass;
    if (auto it = listPrefabEnemy.find(key); it != listPrefabEnemy.end() && it->second) return it->second;
    TemplatePtr found = boss ? GameUtils::LoadPrefabBoss(bossClass) : GameUtils::LoadPrefabZombie(enemyClass);
    if (!found) return nullptr;
    listPrefabEnemy.emplace(key, found);
    CreateRecyleBin(found, boss ? kPoolBoss : kPoolEnemy);
    return found;
}

// Only looks and never loads. The name must be the key GetPrefabEnemy stored: the boss class for a
// boss, the enemy class otherwise.
GamePrefabManager::TemplatePtr GamePrefabManager::FindPrefabEnemy(const std::string& nameCode) const {
    auto it = listPrefabEnemy.find(nameCode);
    return it == listPrefabEnemy.end() ? nullptr : it->second;
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetZTransDeadBomb() {
    return CachedField(m_PrefZTransDeadBomb, kPoolZBomb, [] {
        return BuiltIn("Prefabs/GamePlay/Characters/Enemy/ZombieBullet/Z_TransDeathBomb");
    });
}

// Does not load anything: the result is null until LoadSinglePrefab has run or the scene has set
// the fields. Types other than 2, 3 and 4 get the first effect.
GamePrefabManager::TemplatePtr GamePrefabManager::GetZombieBloodFX(int type) const {
    switch (type) {
        case 2:
            return m_PrefZBloodDie2;
        case 3:
            return m_PrefZBloodDie3;
        case 4:
            return m_PrefZBloodDie4;
        default:
            return m_PrefZBloodDie1;
    }
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabDamFX(const std::string& damEffect, bool bigSize) {
    // The key is also the asset's file name: "Fire" with bigSize gives "FX_Fire_medium", so the
    // two sizes are separate entries with their own pools.
    const std::string key = "FX_" + damEffect + "_" + (bigSize ? "medium" : "small");
    return Cached(listPrefabSpecialEffect, key, kPoolDamFX,
                  [&key] { return BuiltIn("Prefabs/GamePlay/Effect/PerkFX/" + key); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabElectric() {
    return CachedField(m_PrefabElectric, kPoolElectric,
                       [] { return BuiltIn("Prefabs/GamePlay/Weapon/Effect/LightingBolt"); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabElectricDamFX() {
    return CachedField(m_PrefabElectricDamFX, kPoolElectric,
                       [] { return BuiltIn("Prefabs/GamePlay/Weapon/Effect/DamElectric"); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabAOEDamFX(const std::string& damEffect) {
    // Maps each effect name to its own field. The comparison is exact, letter case included, and a
    // name not listed here gives null without a load or a log entry.
    const std::pair<const char*, TemplatePtr*> kinds[] = {
        {"Fire", &m_PrefAOE_Fire},        {"Ice", &m_PrefAOE_Ice},
        {"Poison", &m_PrefAOE_Poison},    {"Electric", &m_PrefAOE_Electric},
        {"Normal", &m_PrefAOE_Normal},    {"SmallElectric", &m_PrefAOE_SmallElectric},
        {"Firework", &m_PrefAOE_Firework}};
    for (const auto& [name, field] : kinds) {
        if (damEffect != name) continue;
        const int pool = damEffect == "Normal" ? kPoolAOENormal : kPoolAOE;
        return CachedField(*field, pool, [&damEffect] {
            return BuiltIn("Prefabs/GamePlay/Bullets/AOE/AOEDamFX_" + damEffect);
        });
    }
    return nullptr;
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabBullet(const std::string& weaponCode,
                                                                  const std::string& positionType) {
    // The position is part of the key because one weapon can have a different bullet for each
    // position.
    return Cached(listPrefabMainBullet, weaponCode + positionType, kPoolBullet,
                  [&] { return GameUtils::LoadPrefabBulletOfWeapon(weaponCode, positionType); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabCritBullet(const std::string& weaponCode,
                                                                      const std::string& heroClass) {
    // Critical bullets share the table of the main bullets; the prefix keeps the two kinds apart
    // for the same weapon.
    return Cached(listPrefabMainBullet, "CritBullet_" + weaponCode, kPoolCritBullet,
                  [&] { return GameUtils::LoadPrefabCritBullet(weaponCode, heroClass); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabBulletFire(const std::string& weaponCode) {
    return Cached(listPrefabFireEffect, weaponCode, kPoolMuzzle,
                  [&] { return GameUtils::LoadPrefabBulletFireEffect(weaponCode); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabBulletFireSpecial(const std::string& weaponCode,
                                                                             const std::string& heroClass) {
    // Shares the table of the normal muzzle effects, and the suffix keeps this entry from
    // replacing the weapon's normal one.
    return Cached(listPrefabFireEffect, weaponCode + "_special", kPoolSpecialMuzzle,
                  [&] { return GameUtils::LoadPrefabBulletFireEffectSpecial(weaponCode, heroClass); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabBulletImpact(const std::string& weaponCode) {
    return Cached(listPrefabImpactEffect, weaponCode, kPoolImpact,
                  [&] { return GameUtils::LoadPrefabBulletImpactEffect(weaponCode); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabBulletDam(const std::string& weaponCode) {
    return Cached(listPrefabDamEffect, weaponCode, kPoolDam,
                  [&] { return GameUtils::LoadPrefabBulletDamEffect(weaponCode); });
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetCartouchePrefab() {
    // The loader takes no path, so the log entry for a missing template uses a plain description.
    // The marker and the portal do the same.
    return CachedField(m_Cartouche, kPoolCartouche,
                       [] { return Reported(GameUtils::LoadCartouche(), "the shell casing"); });
}

// Keeps no copy in this class: every call goes to the loader and registers the result again. A
// missing effect comes back as null and registers nothing.
GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabEnemyBulletFireEffect(
    const std::string& gunType, const std::string& gunNameCode) {
    TemplatePtr found = GameUtils::LoadPrefabEnemyBulletFireEffect(gunType, gunNameCode);
    CreateRecyleBin(found, kPoolEnemyMuzzle);
    return found;
}

GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabEnemyMarker() {
    return CachedField(m_EnemyPos, kPoolEnemyPos, [] { return Reported(GameUtils::LoadEnemyMarker(), "the enemy marker"); });
}

// LoadSinglePrefab calls this too, so whichever comes first loads the portal and the other finds
// it in the field.
GamePrefabManager::TemplatePtr GamePrefabManager::GetPrefabPortal() {
    return CachedField(m_PrePortal, kPoolPortal, [] { return Reported(GameUtils::LoadPortal(), "the portal"); });
}
