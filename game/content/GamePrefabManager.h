#pragma once
// One loaded copy of every template a run spawns many times, each registered once with the object
// pool under its name with a number of preallocated instances. Tables are emptied when a play scene
// ends; the single templates stay loaded. A template that cannot be found is neither stored nor
// registered, so the next call tries again.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ConnectionPoint.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

class GamePrefabManager : public engine::Component {
public:
    using TemplatePtr = std::shared_ptr<engine::ObjectTemplate>;
    using Table = std::map<std::string, TemplatePtr>;

    static constexpr int kPoolImgPerk = 40, kPoolPortal = 12, kPoolTextDam = 50, kPoolTextFX = 50,
                         kPoolHeroTrail = 5, kPoolBlood = 50, kPoolStatusFX = 5, kPoolZBomb = 5,
                         kPoolElectric = 50, kPoolAOE = 20, kPoolAOENormal = 25, kPoolCartouche = 15,
                         kPoolEnemyPos = 30, kPoolTable = 5, kPoolBoss = 1, kPoolEnemy = 5, kPoolDamFX = 8,
                         kPoolBullet = 150, kPoolCritBullet = 5, kPoolMuzzle = 100, kPoolSpecialMuzzle = 5,
                         kPoolImpact = 100, kPoolDam = 100, kPoolEnemyMuzzle = 40, kPoolEnemyBullet = 40,
                         kPoolWarning = 10;

    TemplatePtr m_ImgPerk, m_PrePortal, m_PrefTextDam, m_PrefTextFX, m_FXHeroTrail;
    TemplatePtr m_PrefZBloodDie1, m_PrefZBloodDie2, m_PrefZBloodDie3, m_PrefZBloodDie4;
    TemplatePtr m_PrefSleepFX, m_PrefBlind, m_PrefZTransDeadBomb, m_PrefabElectric, m_PrefabElectricDamFX;
    TemplatePtr m_PrefAOE_Fire, m_PrefAOE_Ice, m_PrefAOE_Poison, m_PrefAOE_Electric, m_PrefAOE_SmallElectric,
        m_PrefAOE_Firework, m_PrefAOE_Normal;
    TemplatePtr m_Cartouche, m_EnemyPos;
    // Set on the manager placed in the play scene; only read by other code.
    TemplatePtr m_PrefWarningSingle, m_PrefZVoltrane_Medium, m_PrefZVoltrane_FireBat, m_PrefZGunnerBullet,
        m_PrefZGunnerBBullet, m_PrefZTurretBullet, m_PrefZShielderBullet, m_PrefZFireBatBullet,
        m_PrefZThrowerBullet, m_PrefZBouncerBullet, m_PrefDartBullet;

    Table listPrefabEnemy, listPrefabFireEffect, listPrefabDamEffect, listPrefabImpactEffect,
        listPrefabMainBullet, listPrefabSideBullet, listPrefabTailBullet, listPrefabSpecialEffect;

    // False outside play (editor tools); registration is then skipped.
    static inline bool s_IsPlaying = true;
    // Whether the current run is PvP or Arena; the run state installs it.
    static inline engine::ConnectionPoint<bool()> s_IsPvP{"GamePrefabManager.s_IsPvP", [] { return false; }};

    static GamePrefabManager* getInstance();
    static void CreateRecyleBin(const TemplatePtr& prefab, int amount);

    void LoadPrefabs();
    void LoadSinglePrefab();
    // The enemy shot templates (the gunner, turret, shielder and fire-bat bullets, the thrown bombs and
    // the muzzle flashes) when the scene's manager did not set them: the built-in ones, each with its pool.
    void LoadEnemyShotPrefabs();
    void LoadHashtablePrefab();
    void LoadFXSleep();
    void LoadFXBlind();
    void LoadUIPrefabs() { GetImgPerk(); }
    // Readies an enemy template ahead of its first spawn (what it animates, shoots and spawns); the
    // enemies layer installs it at boot. On the fallback enemies still load their own when they wake.
    static inline engine::ConnectionPoint<void(const TemplatePtr&)> s_LoadEnemyPrefabs{
        "GamePrefabManager.s_LoadEnemyPrefabs", [](const TemplatePtr&) {}, engine::Declaration::ByInstaller};
    void LoadAllPrefabs();
    void ClearAllPrefabs();
    // Fills the pools that a fight takes from on every hit (the loaded weapons' hit and impact effects,
    // the damage numbers, the sound objects, the enemy shots) to what a room of `enemies` enemies with
    // `bullets` of the hero's bullets in the air needs, so the fight itself makes none. Called once the
    // room's fighters are known, before its first frame; pools already that large are left as they are.
    void WarmPoolsForFight(int enemies, int bullets);

    TemplatePtr GetImgPerk();
    // bossClass "None" (or empty) takes the enemy template of enemyClass.
    TemplatePtr GetPrefabEnemy(const std::string& enemyClass, const std::string& bossClass);
    TemplatePtr FindPrefabEnemy(const std::string& nameCode) const;
    TemplatePtr GetZTransDeadBomb();
    TemplatePtr GetZombieBloodFX(int type) const;
    TemplatePtr GetPrefabDamFX(const std::string& damEffect, bool bigSize);
    TemplatePtr GetPrefabElectric();
    TemplatePtr GetPrefabElectricDamFX();
    TemplatePtr GetPrefabAOEDamFX(const std::string& damEffect);
    TemplatePtr GetPrefabBullet(const std::string& weaponCode, const std::string& positionType);
    TemplatePtr GetPrefabCritBullet(const std::string& weaponCode, const std::string& heroClass);
    TemplatePtr GetPrefabBulletFire(const std::string& weaponCode);
    TemplatePtr GetPrefabBulletFireSpecial(const std::string& weaponCode, const std::string& heroClass);
    TemplatePtr GetPrefabBulletImpact(const std::string& weaponCode);
    TemplatePtr GetPrefabBulletDam(const std::string& weaponCode);
    TemplatePtr GetCartouchePrefab();
    TemplatePtr GetPrefabEnemyBulletFireEffect(const std::string& gunType, const std::string& gunNameCode);
    TemplatePtr GetPrefabEnemyMarker();
    // The gate an enemy spawns through, loaded on first use (alone, not with the whole list).
    TemplatePtr GetPrefabPortal();

    void Awake() override;
    void OnDestroy() override;

private:
    template <typename Loader>
    TemplatePtr Cached(Table& table, const std::string& key, int pool, Loader load);
    template <typename Loader>
    TemplatePtr CachedField(TemplatePtr& field, int pool, Loader load);
    static void RegisterTable(const Table& table);

    static inline engine::Handle<GamePrefabManager> instance;
};
