// Resource paths of the loaders and the template pools.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/Pooling.h"
#include "content/GamePrefabManager.h"
#include "content/GameUtils.h"
#include "engine/core/Paths.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Resources.h"
#include "enemies/EnemyComponents.h"
#include "enemies/ZombieController.h"
#include "engine/anim/SkeletonJson.h"
#include "level/LevelComponents.h"
#include "level/WarningSingle.h"
#include "level/ZoneTriggers.h"
#include "run_ui/EnemyHud.h"
#include "weapons/GunSideObjects.h"
#include "weapons/WeaponsComponents.h"
#include "game/app/AppTestEnv.h"

namespace {

// Builds the content each test needs from tiny files under the asset folder, so a lookup finds
// exactly what the test wrote and every other path is a miss. PathOf turns a result into text for
// comparison.
class LoadersTest : public apptest::AppTest {
protected:
    // Writes the smallest usable template, named after the last part of its path:
    // "Prefabs/GamePlay/Bullets/W1/fire_W1" gets the name "fire_W1". The pool tests look up pools
    // by this name, so templates used together need different last parts. A path without a slash
    // is used whole, because npos + 1 is 0.
    void Template(const std::string& path) {
        WriteAsset(path + ".json", "{\"name\": \"" + path.substr(path.rfind('/') + 1) + "\"}");
    }
    void Picture(const std::string& path) { WriteAsset(path + ".png", apptest::MakePng(4, 4)); }
    static std::string PathOf(const GameUtils::TemplatePtr& t) { return t ? t->GetResourcePath() : "<none>"; }
    static std::string PathOf(const GameUtils::SpritePtr& s) { return s ? s->path : "<none>"; }
};

TEST_F(LoadersTest, SpriteLookupsMissQuietlyAndFallBack) {
    // Only the fallback pictures exist. The specific ones asked for below are missing on purpose,
    // so any path that comes back was reached through the fallback.
    Picture("Images/UI/unknown_hero_ava");
    Picture("Images/EnemyGun/Rifle/Rifle");
    Picture("Images/Gears/Default/Helmet");
    EXPECT_EQ(GameUtils::LoadImage("nothing", "Images/UI/nothing"), nullptr);
    EXPECT_EQ(PathOf(GameUtils::LoadHeroAva("Tanker", "")), "Images/UI/unknown_hero_ava");
    EXPECT_EQ(GameUtils::LoadHeroBusyIcon(7), nullptr);  // an empty name under "Images/Craft/" names no file
    EXPECT_EQ(PathOf(GameUtils::LoadEnemyGunSprite("Rifle", "gun_x")), "Images/EnemyGun/Rifle/Rifle");
    // The fallback is still reported. The message carries the path that was tried first, not the
    // one that was finally used.
    EXPECT_TRUE(LogContains("Enemy gun missing - Rifle - gun_x - Path: Images/EnemyGun/Rifle/gun_x"));
    // Neither the class folder nor the piece "helm_1" exists, so the lookup ends at the Default
    // folder with the third argument, "Helmet", as the file name.
    EXPECT_EQ(PathOf(GameUtils::LoadGearSprite("Tanker", "helm_1", "Helmet")), "Images/Gears/Default/Helmet");
    // Perks have no substitute picture: the caller gets null and must cope with it, and the log
    // names the path.
    EXPECT_EQ(GameUtils::LoadImgPerk("perk_x"), nullptr);
    EXPECT_TRUE(LogContains("Perk missing - perk_x - Path: Images/Perk/perk_x"));
}

TEST_F(LoadersTest, TemplatePathsAndFallbacks) {
    // W1 has a main bullet but no side bullet, W9 has no files at all, and act 3 has only its
    // first map. Each gap drives one fallback in the table below.
    Template("Prefabs/GamePlay/Bullets/Default/bullet_side_Default");
    Template("Prefabs/GamePlay/Bullets/W1/bullet_W1");
    Template("Prefabs/GamePlay/Characters/Heroes/Tanker/Kestrun/Kestrun");
    Template("Prefabs/GamePlay/Characters/Heroes/Tanker/Kestrun/Kestrun_gold");
    Template("LevelDesign/Level/StoryMode/Act_3/A/Story_3_A_1");
    Template("Prefabs/GamePlay/Weapon/GunEffect/Sniper/CritBullet");
    struct Case {
        const char* what;
        GameUtils::TemplatePtr got;
        const char* expected;
    };
    // The loaders run while this table is being built, so their log lines already exist when the
    // loop starts. The last two rows matter for names that come from data: a path with ".." or a
    // leading slash must give nothing, even if such a file exists on the machine.
    const Case cases[] = {
        {"side bullet falls back to Default", GameUtils::LoadPrefabBulletOfWeapon("W1", "side_bullet"),
         "Prefabs/GamePlay/Bullets/Default/bullet_side_Default"},
        {"main bullet has no position part", GameUtils::LoadPrefabBulletOfWeapon("W1", "main_bullet"),
         "Prefabs/GamePlay/Bullets/W1/bullet_W1"},
        {"crit bullet falls back", GameUtils::LoadPrefabCritBullet("W9", "Sniper"),
         "Prefabs/GamePlay/Weapon/GunEffect/Sniper/CritBullet"},
        {"missing map gives the act's first map", GameUtils::LoadMapStory("LevelDesign/Level/Missing", 3, 2),
         "LevelDesign/Level/StoryMode/Act_3/A/Story_3_A_1"},
        {"a path from outside cannot climb out", GameUtils::LoadBuiltInTemplate("../secret"), "<none>"},
        {"nor be absolute", GameUtils::LoadBuiltInTemplate("/etc/passwd"), "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathOf(c.got), c.expected) << c.what;
    // The refused path is logged as it was given, which lets the bad data entry be found.
    EXPECT_TRUE(LogContains("Refused template path outside the content root: ../secret"));

    // The skin is used when its file exists and the fifth argument is true. The two calls after
    // this one break one of these conditions each.
    auto owner = GameUtils::LoadPrefabHero("Tanker", "Kestrun", "default", "", true, "Kestrun_gold");
    EXPECT_EQ(PathOf(owner.prefab), "Prefabs/GamePlay/Characters/Heroes/Tanker/Kestrun/Kestrun_gold");
    EXPECT_TRUE(owner.IS_SKIN_PREFAB);
    // The skin has no file, so the hero's base template is returned and the flag is cleared. A
    // caller must read IS_SKIN_PREFAB instead of assuming that the skin it asked for was applied.
    auto missingSkin = GameUtils::LoadPrefabHero("Tanker", "Kestrun", "default", "", true, "Kestrun_none");
    EXPECT_EQ(PathOf(missingSkin.prefab), "Prefabs/GamePlay/Characters/Heroes/Tanker/Kestrun/Kestrun");
    EXPECT_FALSE(missingSkin.IS_SKIN_PREFAB);
    // Same skin as in the first call and its file does exist. Only the ownership argument differs,
    // and that alone must keep the skin from being used.
    auto notOwner = GameUtils::LoadPrefabHero("Tanker", "Kestrun", "default", "", false, "Kestrun_gold");
    EXPECT_FALSE(notOwner.IS_SKIN_PREFAB);
}

// Tests the manager that caches templates and fills object pools for them. The manager is a
// singleton and its switches are static, so without the resets here one test's cache or mode would
// leak into the next.
class TemplatePoolsTest : public LoadersTest {
protected:
    // The base set-up comes first so that the environment is ready before the manager is touched.
    // Clearing the caches keeps templates from an earlier test from being returned in place of
    // this test's files.
    void SetUp() override {
        LoadersTest::SetUp();
        GamePrefabManager::s_IsPlaying = true;
        GamePrefabManager::s_IsPvP = nullptr;
        manager = GamePrefabManager::getInstance();
        manager->ClearAllPrefabs();
    }
    // Puts the static switches back before the base tears down. Tests below switch play off or
    // install a PvP check and rely on this instead of restoring them on each exit.
    void TearDown() override {
        GamePrefabManager::s_IsPlaying = true;
        GamePrefabManager::s_IsPvP = nullptr;
        LoadersTest::TearDown();
    }
    GamePrefabManager* manager = nullptr;
};

TEST_F(TemplatePoolsTest, CachedTemplatesAreRegisteredWithTheirPoolSizes) {
    Template("Prefabs/GamePlay/Bullets/W1/bullet_W1");
    Template("Prefabs/GamePlay/Bullets/W1/bullet_tail_W1");
    Template("Prefabs/GamePlay/Bullets/W1/fire_W1");
    Template("Prefabs/GamePlay/Characters/Enemy/Zombie");
    Template("Prefabs/GamePlay/Characters/Boss/BigBoss");
    Template("Prefabs/UI/Perk/ImgPerk");
    struct Case {
        const char* what;
        GameUtils::TemplatePtr got;
        int pool;
    };
    // Each request both loads a template and parks instances of it. The fourth and fifth rows
    // share the first argument "Zombie": with "None" the enemy is loaded and 5 are parked, while a
    // boss name as second argument takes precedence and parks 1.
    const Case cases[] = {{"main bullet", manager->GetPrefabBullet("W1", "main_bullet"), 150},
                          {"tail bullet", manager->GetPrefabBullet("W1", "tail_bullet"), 150},
                          {"muzzle", manager->GetPrefabBulletFire("W1"), 100},
                          {"enemy", manager->GetPrefabEnemy("Zombie", "None"), 5},
                          {"boss", manager->GetPrefabEnemy("Zombie", "BigBoss"), 1},
                          {"perk image", manager->GetImgPerk(), 40}};
    for (const Case& c : cases) {
        ASSERT_NE(c.got, nullptr) << c.what;
        // Pools are found by template name, not by path, so two templates with the same name would
        // share a count.
        EXPECT_EQ(engine::ObjectPool::Instance().ParkedCount(c.got->GetName()), c.pool) << c.what;
    }
    // The key is the weapon code followed directly by the bullet kind. Without the kind, the tail
    // bullet would be answered with the main bullet cached for the same weapon.
    EXPECT_NE(manager->listPrefabMainBullet.at("W1main_bullet"),
              manager->listPrefabMainBullet.at("W1tail_bullet"));
    // Comparing pointers shows that the second request was served from the cache and did not load
    // another copy.
    EXPECT_EQ(manager->GetPrefabBulletFire("W1"), cases[2].got);  // a second weapon of that code shares it
    // The boss is kept under its own name, not under the "Zombie" it was requested with.
    EXPECT_EQ(manager->FindPrefabEnemy("BigBoss"), cases[4].got);
}

TEST_F(TemplatePoolsTest, MissingTemplatesAreNeitherStoredNorRegistered) {
    EXPECT_EQ(manager->GetPrefabEnemy("Ghost", "None"), nullptr);
    // The second request checks the path after a miss. Had the first one stored a null entry, the
    // map would not be empty on the next line.
    EXPECT_EQ(manager->GetPrefabEnemy("Ghost", "None"), nullptr);
    EXPECT_TRUE(manager->listPrefabEnemy.empty());
    EXPECT_EQ(manager->GetPrefabAOEDamFX("Plasma"), nullptr);

    Template("Prefabs/GamePlay/Characters/Enemy/Zombie");
    // With play off the template is still loaded and cached, but no instances are made. The later
    // steps depend on this state: cached, yet without a pool.
    GamePrefabManager::s_IsPlaying = false;
    auto zombie = manager->GetPrefabEnemy("Zombie", "None");
    ASSERT_NE(zombie, nullptr);
    EXPECT_FALSE(engine::ObjectPool::Instance().IsRegistered(zombie->GetName()));  // outside play: no bin

    GamePrefabManager::s_IsPlaying = true;
    // In PvP, LoadHashtablePrefab must leave the cached enemies without pools even though play is
    // on again.
    GamePrefabManager::s_IsPvP = [] { return true; };
    manager->LoadHashtablePrefab();
    EXPECT_FALSE(engine::ObjectPool::Instance().IsRegistered(zombie->GetName()));
    // Only the PvP answer changes, and now the same call registers the enemy cached earlier with
    // its usual 5 instances. This shows that pools can be made later for templates loaded outside
    // play.
    GamePrefabManager::s_IsPvP = [] { return false; };
    manager->LoadHashtablePrefab();
    EXPECT_EQ(engine::ObjectPool::Instance().ParkedCount(zombie->GetName()), 5);

    manager->ClearAllPrefabs();
    EXPECT_TRUE(manager->listPrefabEnemy.empty());
}

}  // namespace

namespace {

TEST_F(TemplatePoolsTest, AMissingTemplateIsLoggedOnceHoweverOftenItIsAskedFor) {
    // Goes through both ways of loading, three times each. Templates can be requested on every
    // spawn, so a line per request would flood the log.
    for (int spawn = 0; spawn < 3; ++spawn) {
        EXPECT_EQ(manager->GetPrefabPortal(), nullptr);
        manager->LoadSinglePrefab();
    }
    int portal = 0;
    {
        // The log is shared with whatever thread writes to it, so it is read under its mutex. The
        // block ends the lock before the calls below, which may log themselves.
        std::lock_guard lock(m_LogMutex);
        // The comparison yields 0 or 1, so the sum is the number of matching lines.
        for (const std::string& line : m_Log) portal += line.find("template missing: the portal") != std::string::npos;
    }
    EXPECT_EQ(portal, 1);
    // Silencing the repeated message must not mean remembering the miss for good: the next request
    // has to look for the file again.
    Template("Prefabs/GamePlay/Effect/PortalGate/Portal");
    EXPECT_NE(manager->GetPrefabPortal(), nullptr) << "a template that appears later is still found";
}

TEST_F(TemplatePoolsTest, AFightsPoolsAreFilledForItsEnemiesAndBulletsAndNeverShrunk) {
    Template("Prefabs/GamePlay/Bullets/W1/dam_W1");
    Template("Prefabs/GamePlay/Bullets/W1/impact_W1");
    Template("Prefabs/UI/Common/TextDamEffect");
    Template("Prefabs/SoundObject");
    Template("Prefabs/GamePlay/Characters/Enemy/ZombieBullet/Z_GunnerBullet");
    // These two go through the manager during play, which parks 100 of each at once. That is where
    // the first two counts below start.
    auto dam = manager->GetPrefabBulletDam("W1");
    auto impact = manager->GetPrefabBulletImpact("W1");
    ASSERT_NE(dam, nullptr);
    ASSERT_NE(impact, nullptr);
    // Loaded directly through Resources and assigned to the field, so no pool is made yet. That is
    // why the counts for the numbers and the enemy shots start at 0.
    manager->m_PrefTextDam = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/UI/Common/TextDamEffect");
    manager->m_PrefZGunnerBullet =
        engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/ZombieBullet/Z_GunnerBullet");
    ASSERT_NE(manager->m_PrefTextDam, nullptr);
    ASSERT_NE(manager->m_PrefZGunnerBullet, nullptr);
    engine::ObjectPool& pools = engine::ObjectPool::Instance();
    // Reads the pools anew on each call, always in the same order, so whole states can be
    // compared. Sounds are counted through Pooling, the others through ObjectPool.
    auto counts = [&] {
        return std::vector<int>{pools.ParkedCount(dam->GetName()), pools.ParkedCount(impact->GetName()),
                                pools.ParkedCount(manager->m_PrefTextDam->GetName()),
                                pools.ParkedCount(manager->m_PrefZGunnerBullet->GetName()),
                                Pooling::Instance()->ParkedCount("SoundObject")};
    };
    // dam, impact, numbers, enemy shots, sounds
    EXPECT_EQ(counts(), (std::vector<int>{100, 100, 0, 0, 0})) << "as the weapon's effects are first loaded";
    // Warming tops a pool up to a target instead of adding to it. The dam pool grows from 100 to
    // 180, while the impact pool already holds enough and stays at 100.
    manager->WarmPoolsForFight(10, 40);
    EXPECT_EQ(counts(), (std::vector<int>{180, 100, 48, 40, 58}));
    manager->WarmPoolsForFight(2, 4);
    EXPECT_EQ(counts(), (std::vector<int>{180, 100, 48, 40, 58})) << "a smaller fight leaves the pools as they are";
    GamePrefabManager::s_IsPlaying = false;
    // The request is twice the first one, so unchanged counts can only come from play being off
    // and not from the pools being large enough.
    manager->WarmPoolsForFight(20, 80);
    EXPECT_EQ(counts(), (std::vector<int>{180, 100, 48, 40, 58})) << "nothing is made outside play";
}

TEST_F(TemplatePoolsTest, AnEnemyTemplateIsReadiedOnceWithItsSkeletonAndOneWokenInstance) {
    // The smallest skeleton for this test, a single root bone. The template below refers to it by
    // resource path, without the extension.
    WriteAsset("Anim/Enemies/Readied.json", R"({"bones": [{"name": "root"}]})");
    WriteAsset("Prefabs/GamePlay/Characters/Enemy/Readied.json", R"({"name": "Readied", "children": [
        {"name": "Skeleton", "components": [{"type": "SkeletonAnimation",
                                             "fields": {"skeletonData": "Anim/Enemies/Readied"}}]}]})");
    auto prefab = engine::Resources::Load<engine::ObjectTemplate>("Prefabs/GamePlay/Characters/Enemy/Readied");
    ASSERT_NE(prefab, nullptr);
    // Fills the static hook that the manager uses to ready enemies. The test calls the hook
    // directly, so only the readying itself is measured.
    ZombieController::InstallTemplateLoader();
    EXPECT_TRUE(GamePrefabManager::s_LoadEnemyPrefabs.IsInstalled());
    EXPECT_TRUE(GamePrefabManager::s_LoadEnemyPrefabs.IsDeclared()) << "the boot check covers it";
    engine::ObjectPool& pools = engine::ObjectPool::Instance();
    GamePrefabManager::s_LoadEnemyPrefabs(prefab);
    EXPECT_EQ(pools.ParkedCount("Readied"), 1);
    GamePrefabManager::s_LoadEnemyPrefabs(prefab);
    EXPECT_EQ(pools.ParkedCount("Readied"), 1) << "a pool already managed is left as it is";
    // Takes the only parked instance. An empty pool now has to be told apart from one that was
    // never made, otherwise the next call would create a second instance.
    engine::GameObject* taken = pools.Take(prefab, {});
    GamePrefabManager::s_LoadEnemyPrefabs(prefab);
    EXPECT_EQ(pools.ParkedCount("Readied"), 0) << "even when all its instances are out";
    pools.Return(taken);
    // The skeleton was read while readying: the fight finds it even once the file is gone.
    std::filesystem::remove(std::filesystem::path(engine::AssetsPath()) / "Anim/Enemies/Readied.json");
    // With the file deleted, a result can only come from the cache that readying filled. During a
    // fight this spares a file read at the first spawn.
    EXPECT_NE(engine::anim::SkeletonJson::LoadResource("Anim/Enemies/Readied"), nullptr);
    GamePrefabManager::s_LoadEnemyPrefabs(nullptr);  // a missing template readies nothing and does not crash
    // The hook is static and would stay installed for the tests that follow, so it is removed
    // here.
    GamePrefabManager::s_LoadEnemyPrefabs.Uninstall();
}

TEST_F(TemplatePoolsTest, TheShippedRunTemplatesExistWithTheirComponents) {
    // From here on paths resolve in the shipped assets and not in the test's own folder. This has
    // to come before the first load, as do the component registrations, since templates name their
    // components by type.
    engine::SetAssetsPath(GAME_ASSETS_DIR);
    RegisterLevelComponents();
    RegisterEnemyComponents();
    RegisterWeaponsComponents();
    // Must run before the table is built: m_PrefWarningSingle is read there as a plain field,
    // which loads nothing by itself.
    manager->LoadSinglePrefab();
    struct Case {
        const char* what;
        GameUtils::TemplatePtr got;
        // A plain function pointer is enough because the lambdas capture nothing. Each one fixes
        // the component type that its template must carry.
        bool (*hasComponent)(engine::GameObject*);
    };
    const Case cases[] = {
        {"portal", manager->GetPrefabPortal(),
         [](engine::GameObject* o) { return o->GetComponent<PortalGateController>() != nullptr; }},
        {"enemy marker", manager->GetPrefabEnemyMarker(),
         [](engine::GameObject* o) { return o->GetComponent<EnemyPos>() != nullptr; }},
        {"shell casing", manager->GetCartouchePrefab(),
         [](engine::GameObject* o) { return o->GetComponent<CartoucheController>() != nullptr; }},
        {"bomb landing warning", manager->m_PrefWarningSingle,
         [](engine::GameObject* o) { return o->GetComponent<WarningSingle>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.got, nullptr);
        // Checks a real instance, since a template can load and still produce an object without
        // the expected component.
        engine::GameObject* object = engine::ObjectPool::Instance().Take(c.got, {});
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(c.hasComponent(object));
    }
    // Looks through everything logged so far, so a missing template that LoadSinglePrefab came
    // across fails the test even if it has no row in the table.
    std::lock_guard lock(m_LogMutex);
    for (const std::string& line : m_Log)
        EXPECT_EQ(line.find("template missing"), std::string::npos) << line;
}

}  // namespace
