// Built-in configuration objects: the shipped hero, enemy and weapon configs load cleanly and agree with
// the seed, the loaders hand out copies, and broken files are refused or skipped with errors that name
// the file and the field. Also the gun record loader over the enemy weapon table.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/BuiltInConfig.h"
#include "content/GameUtils.h"
#include "data/DBHelper.h"
#include "data/tables/EnemyTables.h"
#include "enemies/EnemyGunModel.h"
#include "enemies/ZombieModel.h"
#include "engine/core/Paths.h"
#include "game/app/AppTestEnv.h"
#include "hero/HeroClass.h"
#include "hero/HeroModel.h"
#include "weapons/WeaponModel.h"

namespace {

// Runs the GameUtils loaders against two content sources: the shipped asset folder, once a test
// calls UseShippedContent, and small JSON files that a test writes itself through WriteAsset. What
// the loaders log gathers in m_Log, so a test can demand silence as well as a certain message.
// Tests that touch the weapon tables call OpenDb before their first load.
class BuiltInConfigTest : public apptest::AppTest {
protected:
    void UseShippedContent() { engine::SetAssetsPath(GAME_ASSETS_DIR); }
};

TEST_F(BuiltInConfigTest, TheSeedHeroConfigIsHankWithHisStarZeroValues) {
    UseShippedContent();
    auto hero = GameUtils::LoadHeroBaseConfig("Hank");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_NameCode, "Hank");
    EXPECT_EQ(hero->m_HeroClass, HeroClass::Assault);
    EXPECT_FLOAT_EQ(hero->m_HP, 300);
    EXPECT_FLOAT_EQ(hero->m_Dmg, 20);
    EXPECT_EQ(hero->m_JumpCount, 2);
    auto again = GameUtils::LoadHeroBaseConfig("Hank");
    EXPECT_NE(again, hero);  // a copy per call: changing one hero never reaches the next
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(m_Log.empty()) << m_Log.front();
}

TEST_F(BuiltInConfigTest, EveryShippedEnemyConfigLoadsCleanlyUnderItsOwnNameCode) {
    UseShippedContent();
    int count = 0;
    // The codes come from the file names, so a new enemy file is checked without editing the test.
    // stem() drops the extension: odd.json would give the code "odd".
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(GAME_ASSETS_DIR) / "Config" / "Enemy")) {
        const std::string code = entry.path().stem().string();
        auto enemy = GameUtils::LoadZombieBaseConfig(code);
        ASSERT_NE(enemy, nullptr) << code;
        EXPECT_EQ(EnemyNameCodeText(enemy->m_EnemyNameCode), code);
        // Gunners carry their gun record; melee enemies none.
        EXPECT_EQ(enemy->m_Gun != nullptr, enemy->m_AttackType == AttackType::Gunner) << code;
        ++count;
    }
    // Keeps the loop from passing on an empty folder, where no expectation would run. The lower
    // bound leaves room for more enemies.
    EXPECT_GE(count, 8);
    auto gunner = GameUtils::LoadZombieBaseConfig("gun_1_1_1");
    ASSERT_NE(gunner->m_Gun, nullptr);
    EXPECT_EQ(gunner->m_Gun->m_NameCode, "e_gun_1");
    EXPECT_EQ(gunner->m_Gun->m_FireType, FireType::AimShot);
    EXPECT_EQ(gunner->m_Gun->m_BulletSize, EnemyBulletSize::Medium);
    EXPECT_TRUE(m_Log.empty()) << m_Log.front();
}

TEST_F(BuiltInConfigTest, WithoutDatabaseRowsTheDefaultWeaponsComeFromTheBuiltInConfigs) {
    UseShippedContent();
    // The database is open but the test saves no weapon row, so the loader has to go on to the
    // config files.
    OpenDb();
    auto assault = GameUtils::LoadDefaultWeapon(HeroClass::Assault);
    ASSERT_NE(assault, nullptr);
    EXPECT_EQ(assault->m_NameCode, "Assault");
    EXPECT_EQ(assault->m_HeroClass, HeroClass::Assault);
    EXPECT_EQ(assault->m_BulletColor, WeaponModel::BulletColor::orange);
    // This overload takes a name instead of a class. An unknown name gives the weapon called
    // "Default", not null, unlike the hero loader, which answers null for the same "Nobody".
    auto fallback = GameUtils::LoadDefaultWeapon(std::string("Nobody"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->m_NameCode, "Default");
    EXPECT_FLOAT_EQ(fallback->m_Dmg, 10);
    EXPECT_EQ(fallback->m_Bullets, 30);
}

TEST_F(BuiltInConfigTest, MissingOrRefusedFilesGiveNothing) {
    WriteAsset("Config/Heroes/Broken.json", "{ not json");
    // Valid JSON in the right folder is still refused when its 'type' names another kind of
    // config.
    WriteAsset("Config/Heroes/Enemy.json", R"({"type": "EnemyConfig", "zombieData": {}})");
    WriteAsset("Config/Heroes/NoData.json", R"({"type": "HeroConfig", "heroData": 3})");
    const struct {
        const char* code;
        const char* logged;  // nullptr: a plain miss, nothing logged
    } cases[] = {
        {"Nobody", nullptr},
        {"Broken", "Broken.json: not a valid configuration object"},
        {"Enemy", "Enemy.json: 'type': expected \"HeroConfig\""},
        {"NoData", "NoData.json: 'heroData': expected an object of record fields"},
        {"../../outside", "Refused configuration path outside the content root"},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty log; otherwise a message from an earlier case could
        // satisfy this one or spoil the plain miss.
        m_Log.clear();
        // The result is null in every case, so the log is the one thing that tells an absent file
        // from a refused one.
        EXPECT_EQ(GameUtils::LoadHeroBaseConfig(c.code), nullptr) << c.code;
        if (c.logged)
            EXPECT_TRUE(LogContains(c.logged)) << c.code;
        else
            EXPECT_TRUE(m_Log.empty()) << c.code;
    }
}

TEST_F(BuiltInConfigTest, BadFieldsAreLoggedWithFileAndFieldAndKeepTheirDefaults) {
    // Good and bad fields are mixed at three levels: the top of the file, zombieData and the
    // nested m_Gun. A bad field costs only itself, so the enemy still loads and its valid
    // neighbours still apply.
    WriteAsset("Config/Enemy/odd.json", R"({"type": "EnemyConfig", "extra": 1, "zombieData": {
        "m_HP": "lots", "m_Speed": 3, "m_EnemyRank": "Captain", "m_EnemyClass": 5, "m_AttackType": "gunner",
        "m_DamShot": 14, "m_Gun": {"m_GunType": "rifle", "m_BulletsPerShot": 2.5, "m_Homing": true}}})");
    auto enemy = GameUtils::LoadZombieBaseConfig("odd");
    ASSERT_NE(enemy, nullptr);
    // Comparing with a fresh model instead of literals keeps the test valid when a default
    // changes.
    const ZombieModel defaults;
    EXPECT_FLOAT_EQ(enemy->m_HP, defaults.m_HP);
    EXPECT_EQ(enemy->m_EnemyRank, defaults.m_EnemyRank);
    EXPECT_EQ(enemy->m_EnemyClass, EnemyClass::gun);     // an enumerator by number
    EXPECT_EQ(enemy->m_AttackType, AttackType::Gunner);  // by name, letter case ignored
    EXPECT_FLOAT_EQ(enemy->m_DamShot, 14);
    ASSERT_NE(enemy->m_Gun, nullptr);
    EXPECT_EQ(enemy->m_Gun->m_GunType, EnemyGunType::Rifle);
    // 2.5 is neither cut to 2 nor rounded to 3: the whole value is dropped and the field stays at
    // 1, while the gun's type and homing flag are still read.
    EXPECT_EQ(enemy->m_Gun->m_BulletsPerShot, 1);
    EXPECT_TRUE(enemy->m_Gun->m_Homing);
    // The prefix follows the nesting. A field of the gun is reported under "zombieData: m_Gun:",
    // while the top-level 'extra' has only the file name before it.
    for (const char* logged :
         {"odd.json: zombieData: 'm_HP': expected a number", "odd.json: zombieData: 'm_Speed': unknown field",
          "odd.json: zombieData: 'm_EnemyRank': no enumerator named 'Captain'",
          "odd.json: zombieData: m_Gun: 'm_BulletsPerShot': expected an integer",
          "odd.json: 'extra': unknown key"})
        EXPECT_TRUE(LogContains(logged)) << logged;
}

TEST_F(BuiltInConfigTest, TheGunLoaderReadsTheTableAndAnswersNothingForAnEmptyCode) {
    OpenDb();
    auto row = std::make_shared<DBEnemyWeapon>();
    row->id = 1;
    row->name_code = "e_gun_1";
    // The gun's own fields sit in a separate object behind row->data, which has to exist before
    // gun_type can be set through it.
    row->data = std::make_shared<EnemyWeaponData>();
    row->data->gun_type = "Rocket";
    RowList<DBEnemyWeapon> rows{row};
    DBHelper::SaveConfigs<DBEnemyWeapon>(&rows);
    // The table already holds a row here, so these two nulls come from the codes asked for and not
    // from an empty table.
    EXPECT_EQ(GameUtils::LoadEnemyGunModel(""), nullptr);
    EXPECT_EQ(GameUtils::LoadEnemyGunModel("e_none"), nullptr);
    auto gun = GameUtils::LoadEnemyGunModel("e_gun_1");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->m_GunType, EnemyGunType::Rocket);
    // The first gun is still held, so the second cannot reuse its address: different pointers
    // prove a new object per call.
    EXPECT_NE(GameUtils::LoadEnemyGunModel("e_gun_1"), gun);
}

}  // namespace
